// The document window's session manager in chromium, over the desktop host:
// real Web Locks between pages of one origin, the recovery banner and the
// backstage's recent list. The storage commands are answered here (the
// shell's command mode has no window to keep them for).
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser, openPage, personDoubleClick } from "./harness.mjs";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const DAY = 86_400_000;

interface Recent {
  name: string;
  path: string | null;
  blobId: null;
  openedAt: number;
}

/** The shell's storage commands over an in-memory recovery list and recent list. */
function storage(recoveries: { id: string; name: string | null; savedAt: number }[], recent: Recent[] = []) {
  const state = { recoveries: [...recoveries], recent: [...recent], removed: [] as string[], recentLists: 0 };
  const commands = {
    recovery_list: () => ({ ok: [...state.recoveries].sort((a, b) => b.savedAt - a.savedAt).map((r) => ({ ...r, revision: 1 })) }),
    recovery_remove: (args: { id: string }) => {
      state.removed.push(args.id);
      state.recoveries = state.recoveries.filter((r) => r.id !== args.id);
      return { ok: null };
    },
    recovery_put: () => ({ ok: null }),
    recent_list: () => {
      state.recentLists++;
      return { ok: state.recent };
    },
  };
  return { state, commands };
}

/** Holds the session lock of `id` from another page of the page's origin, until the answer is called. */
async function holdElsewhere(page: Page, origin: string, id: string): Promise<() => Promise<void>> {
  const other = await page.context().newPage();
  await other.goto(`${origin}/lock-holder`);
  await other.evaluate(
    (name) =>
      new Promise<void>((held) => {
        void navigator.locks.request(name, () => {
          held();
          return new Promise(() => undefined);
        });
      }),
    `corvane-session-${id}`,
  );
  return () => other.close();
}

const bannerNames = (page: Page) =>
  page.evaluate(() => [...document.querySelectorAll("[data-testid=recovery-entry] b")].map((e) => e.textContent));

describe("recovery snapshots of other pages", () => {
  it("a snapshot whose lock another page holds is neither offered nor pruned, however old", async () => {
    const now = Date.now();
    const s = storage([]);
    const o = await openPage(browser, { commands: s.commands });
    try {
      const releases = [await holdElsewhere(o.page, o.origin, "held-old"), await holdElsewhere(o.page, o.origin, "held-new")];
      s.state.recoveries = [
        { id: "held-old", name: "held-old.pptx", savedAt: now - 30 * DAY },
        { id: "held-new", name: "held-new.pptx", savedAt: now - 60_000 },
        { id: "ended", name: "ended.pptx", savedAt: now - 120_000 },
        { id: "ended-old", name: "ended-old.pptx", savedAt: now - 8 * DAY },
      ];
      // Each page removes its own clean snapshot as it goes: only these count.
      const removed = () => s.state.removed.filter((id) => ["held-old", "held-new", "ended", "ended-old"].includes(id));
      await o.page.reload();
      await o.page.getByTestId("recovery-entry").first().waitFor();
      expect(await bannerNames(o.page)).toEqual(["ended.pptx"]);
      expect(removed()).toEqual(["ended-old"]);
      // Once the other pages are gone their snapshots count as left behind.
      for (const release of releases) await release();
      await o.page.reload();
      await o.page.getByTestId("recovery-entry").nth(1).waitFor();
      expect(await bannerNames(o.page)).toEqual(["held-new.pptx", "ended.pptx"]);
      expect(removed()).toEqual(["ended-old", "held-old"]);
    } finally {
      await o.close();
    }
  });
});

describe("a recovery snapshot gone before its restore", () => {
  it("shows the catalogue's message and takes the row away", async () => {
    const s = storage([{ id: "gone", name: "gone.pptx", savedAt: Date.now() - 60_000 }]);
    // Another page restored or removed it meanwhile: the shell has no entry.
    const o = await openPage(browser, { commands: { ...s.commands, recovery_get: () => ({ ok: null }) } });
    try {
      await o.page.getByRole("button", { name: "Restore gone.pptx" }).click();
      await expect.poll(() => o.page.getByTestId("toasts").textContent()).toContain("This recovered document is no longer available.");
      await o.page.getByTestId("recovery-entry").waitFor({ state: "detached" });
    } finally {
      await o.close();
    }
  });
});

describe("the recent-documents view", () => {
  async function showHome(page: Page) {
    await page.locator("[data-ribbon-tab=file]").click();
    await page.getByTestId("recent-documents").waitFor();
  }
  async function hideHome(page: Page) {
    await page.getByTestId("backstage-back").click();
    await page.getByTestId("backstage").waitFor({ state: "detached" });
  }
  const rows = (page: Page) =>
    page.getByTestId("recent-documents").evaluate((el) =>
      [...el.querySelectorAll("li button")].map((b) => [...b.querySelectorAll(".block"), b.lastElementChild].map((s) => s?.textContent)),
    );

  it("reads No recent files when empty, refreshes each time it shows, and gives today's stamp as hour and minute", async () => {
    const s = storage([]);
    const o = await openPage(browser, { commands: s.commands });
    try {
      await o.page.getByTestId("canvas-area").waitFor();
      await showHome(o.page);
      await expect.poll(() => o.page.getByTestId("recent-documents").locator("p").textContent()).toBe("No recent files");
      await hideHome(o.page);

      const today = new Date();
      today.setHours(9, 5, 0, 0);
      const older = new Date(2024, 2, 7, 16, 30);
      s.state.recent = [
        { name: "talk.pptx", path: "/docs/talk.pptx", blobId: null, openedAt: today.getTime() },
        { name: "old.pptx", path: "/docs/old.pptx", blobId: null, openedAt: older.getTime() },
      ];
      const before = s.state.recentLists;
      await showHome(o.page);
      await expect.poll(() => rows(o.page)).toEqual([
        // today's: the hour and minute only; another day's with its date
        ["talk.pptx", "/docs/talk.pptx", "09:05 AM"],
        ["old.pptx", "/docs/old.pptx", "Mar 7, 04:30 PM"],
      ]);
      expect(s.state.recentLists).toBe(before + 1);
      await hideHome(o.page);
      s.state.recent = [];
      await showHome(o.page);
      await expect.poll(() => o.page.getByTestId("recent-documents").locator("p").textContent()).toBe("No recent files");
    } finally {
      await o.close();
    }
  });

  it("a double click on an entry opens it once, and its second press does not reach the editor that comes up under it", async () => {
    const recent = Array.from({ length: 16 }, (_, i) => ({ name: `gone-${i}.pptx`, path: `/docs/gone-${i}.pptx`, blobId: null, openedAt: Date.now() - i * DAY }));
    const s = storage([], recent);
    const opens: string[] = [];
    // The file has gone: the editor stays with its slide, and the backstage closes over it.
    const o = await openPage(browser, { commands: { ...s.commands, recent_open: (a: { path: string }) => (opens.push(a.path), { err: "No such file" }) } });
    try {
      const page: Page = o.page;
      await page.getByTestId("canvas-area").waitFor();
      // A point on the slide's title: a click there selects it.
      const slide = (await page.getByTestId("stage-host").boundingBox())!;
      const at = { x: slide.x + slide.width / 2, y: slide.y + slide.height * 0.44 };
      await page.mouse.click(at.x, at.y);
      await expect.poll(() => page.getByTestId("editor-stage").getAttribute("data-selection-count")).toBe("1");
      await page.keyboard.press("Escape");
      await expect.poll(() => page.getByTestId("editor-stage").getAttribute("data-selection-count")).toBe("0");

      await showHome(page);
      const entries = page.getByTestId("recent-documents").locator("li button");
      await expect.poll(() => entries.count()).toBe(16);
      const boxes = await entries.evaluateAll((els) => els.map((e) => e.getBoundingClientRect()).map((r) => ({ top: r.top, bottom: r.bottom })));
      const over = boxes.findIndex((b) => b.top <= at.y && at.y < b.bottom);
      expect(over).toBeGreaterThanOrEqual(0);
      await personDoubleClick(page, at.x, at.y, () => page.getByTestId("backstage").waitFor({ state: "detached" }));
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
      expect(await page.getByTestId("editor-stage").getAttribute("data-selection-count")).toBe("0");
      expect(opens).toEqual([`/docs/gone-${over}.pptx`]);
    } finally {
      await o.close();
    }
  });
});

describe("the window's own snapshot when the window goes", () => {
  /**
   * The shell's side of closing: a guarded window's close is handed to its
   * page as a close request; an unguarded one is destroyed at once, and its
   * page gets no further command through.
   */
  function shellWindow() {
    const s = storage([]);
    const w = { guard: false, gone: false, page: null as Page | null, puts: [] as string[] };
    const commands = {
      ...s.commands,
      recovery_put: (args: { entry: { id: string; name: string | null; savedAt: number } }) => {
        if (w.gone) return { err: { code: "gone", message: "the window is gone" } };
        w.puts.push(args.entry.id);
        s.state.recoveries = [...s.state.recoveries.filter((r) => r.id !== args.entry.id), args.entry];
        return { ok: null };
      },
      recovery_remove: (args: { id: string }) => (w.gone ? { err: { code: "gone", message: "the window is gone" } } : s.commands.recovery_remove(args)),
      set_close_guard: (args: { on: boolean }) => {
        w.guard = args.on;
        return { ok: null };
      },
      close_cancelled: () => ({ ok: null }),
      "plugin:window|close": () => {
        if (w.guard) void w.page?.evaluate(() => (window as unknown as { __corvaneHarnessEvent(n: string, p: unknown): void }).__corvaneHarnessEvent("corvane://close-requested", null));
        else w.gone = true;
        return { ok: null };
      },
    };
    return { s, w, commands };
  }

  const TITLE_AT = [0.5, 0.27] as const;

  it.each([
    ["undone back to its saved point", true, 0],
    ["closed with its changes thrown away", false, 1],
  ] as const)("is removed only when the document is clean: %s", async (_case, undo, left) => {
    const { s, w, commands } = shellWindow();
    const o = await openPage(browser, { commands });
    try {
      const p = o.page;
      w.page = p;
      await p.clock.install();
      await p.reload();
      const stage = p.getByTestId("editor-stage");
      await stage.waitFor();
      const b = (await stage.boundingBox())!;
      await p.mouse.dblclick(b.x + b.width * TITLE_AT[0], b.y + b.height * TITLE_AT[1]);
      await p.getByTestId("text-overlay").waitFor();
      await p.keyboard.type("Draft");
      await p.keyboard.press("Escape");
      await expect.poll(() => o.titles.get("main") ?? "").toMatch(/^• /);
      // The autosave's tick stores the snapshot.
      await p.clock.fastForward(31_000);
      await expect.poll(() => s.state.recoveries.length).toBe(1);
      if (undo) {
        await p.keyboard.press("Control+z");
        await expect.poll(() => o.titles.get("main") ?? "").not.toMatch(/^• /);
      }
      await p.keyboard.press("Control+w");
      if (!undo) await p.getByRole("button", { name: "Don't save" }).click();
      await expect.poll(() => w.gone).toBe(true);
      expect(s.state.recoveries.length).toBe(left);
      expect(w.puts.length).toBe(1);
    } finally {
      await o.close();
    }
  });
});
