// The table, View and Slide Show tabs in chromium over the real document
// core: inserting a table from the size grid and undoing it, a style shown
// on the stage while pointed at and applied when chosen, the merge rule on
// the Layout tab, guides and the narration switch written to the document,
// and the Monitors menu over the shell's monitor list.
import type { Browser, Page } from "playwright-core";
import { PNG } from "pngjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser, openPage } from "./harness.mjs";
import { withWindow, appliedSince, type Opened } from "./window_page";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

type Options = Parameters<typeof openPage>[1];

const withPage = <T,>(f: (o: Opened) => Promise<T>, options: Options = {}, init?: string) =>
  withWindow(browser, f, { viewport: { width: 1800, height: 900 }, ...options, ...(init !== undefined ? { init } : {}) });

const applied = appliedSince;

interface CoreShape { id: number; kind: { kind: string; value: { rows: unknown[]; cols: unknown[]; styleId?: string; look?: Record<string, boolean> } } }
interface CorePres {
  slides: { id: number; shapes?: CoreShape[] }[];
  view?: { showGuides?: boolean; guides?: { orient: string; pos: number }[] };
  showSettings?: { withoutNarration?: boolean };
}

/** The core's own presentation, asked through the window's dispatch. */
async function corePresentation(p: Page): Promise<CorePres> {
  const answer = await p.evaluate(() =>
    (window as unknown as { __corvaneHarnessCall(c: string, a: unknown): Promise<{ ok: string }> }).__corvaneHarnessCall("dispatch", { request: '{"type":"getPresentation"}' }));
  return (JSON.parse(answer.ok) as { ok: { presentation: CorePres } }).ok.presentation;
}

const tables = async (p: Page) => (await corePresentation(p)).slides[0]!.shapes!.filter((s) => s.kind.kind === "table");

const tab = (p: Page, name: string) => p.locator(`[data-ribbon-tab]`, { hasText: name }).first();

/** Inserts a table from the Insert tab's size grid and waits for the table tabs. */
async function insertTable(p: Page, rows: number, cols: number) {
  await tab(p, "Insert").click();
  await p.getByRole("button", { name: "Table", exact: true }).click();
  await p.getByRole("button", { name: `${rows} × ${cols} table` }).click();
  await tab(p, "Table Design").waitFor();
}

async function stagePicture(p: Page): Promise<Buffer> {
  return p.getByTestId("stage-host").screenshot({ animations: "disabled" });
}

const samePicture = (a: Buffer, b: Buffer) => {
  const x = PNG.sync.read(a), y = PNG.sync.read(b);
  return x.width === y.width && x.height === y.height && x.data.equals(y.data);
};

describe("tables from the ribbon", () => {
  it("inserts one 3 × 4 table from the size grid, and Ctrl+Z removes it", async () => {
    await withPage(async (o) => {
      const from = o.calls.length;
      await insertTable(o.page, 3, 4);
      const sent = applied(o, from).filter((c) => c.type === "insertTable");
      expect(sent).toHaveLength(1);
      expect(sent[0]).toMatchObject({ rows: 3, cols: 4 });
      const [t] = await tables(o.page);
      expect([t!.kind.value.rows.length, t!.kind.value.cols.length]).toEqual([3, 4]);

      await o.page.keyboard.press("Control+z");
      await expect.poll(async () => (await tables(o.page)).length).toBe(0);
      await expect.poll(() => tab(o.page, "Table Design").count()).toBe(0);
    });
  });

  it("shows a pointed-at style on the stage without a command, restores on leaving, and applies a chosen one in one command", async () => {
    await withPage(async (o) => {
      await insertTable(o.page, 3, 4);
      await tab(o.page, "Table Design").click();
      const [t] = await tables(o.page);
      const own = t!.kind.value.styleId;
      const gallery = o.page.getByTestId("table-style-gallery");
      const other = gallery.getByRole("button", { name: "Dark Style 1 – Accent 1" });
      await other.waitFor();
      // The pointer rests away from the gallery first.
      await o.page.mouse.move(5, 890);
      const before = await stagePicture(o.page);
      const from = o.calls.length;

      await other.hover();
      await expect.poll(async () => samePicture(await stagePicture(o.page), before)).toBe(false);
      await o.page.mouse.move(5, 890);
      await expect.poll(async () => samePicture(await stagePicture(o.page), before)).toBe(true);
      expect(applied(o, from)).toEqual([]);
      expect((await tables(o.page))[0]!.kind.value.styleId).toBe(own);

      await o.page.getByRole("button", { name: "More table styles" }).click();
      const menu = o.page.getByTestId("table-styles-menu");
      await menu.getByRole("button", { name: "Medium Style 4 – Accent 2" }).hover();
      expect(applied(o, from)).toEqual([]);
      const dark = (await o.page.evaluate(() => document.querySelector('[data-testid=table-styles-menu] [aria-label="Dark Style 2 – Accent 3/Accent 4"] [data-style-id]')?.getAttribute("data-style-id")))!;
      await menu.getByRole("button", { name: "Dark Style 2 – Accent 3/Accent 4" }).click();
      await expect.poll(() => applied(o, from).length).toBe(1);
      expect(applied(o, from)[0]).toMatchObject({ type: "setTableStyle", styleId: dark, look: t!.kind.value.look ?? {} });
      expect(await menu.count()).toBe(0);
      expect((await tables(o.page))[0]!.kind.value.styleId).toBe(dark);
    });
  });

  it("previews a style focused in the gallery and restores the table when focus leaves it", async () => {
    await withPage(async (o) => {
      await insertTable(o.page, 3, 4);
      await tab(o.page, "Table Design").click();
      await o.page.mouse.move(5, 890);
      const before = await stagePicture(o.page);
      const from = o.calls.length;
      await o.page.getByTestId("table-style-gallery").getByRole("button", { name: "Medium Style 4 – Accent 1" }).focus();
      await expect.poll(async () => samePicture(await stagePicture(o.page), before)).toBe(false);
      await o.page.getByRole("button", { name: "Clear table" }).focus();
      await expect.poll(async () => samePicture(await stagePicture(o.page), before)).toBe(true);
      expect(applied(o, from)).toEqual([]);
    });
  });

  it("closes a ribbon menu with Escape and keeps the table selected", async () => {
    await withPage(async (o) => {
      await insertTable(o.page, 2, 2);
      await tab(o.page, "Table Design").click();
      for (const [button, popup] of [["Borders", "menu"], ["More table styles", "table-styles-menu"]] as const) {
        await o.page.getByRole("button", { name: button }).click();
        const opened = popup === "menu" ? o.page.getByRole("menu") : o.page.getByTestId(popup);
        await opened.waitFor();
        // The menu holds the focus once it is open.
        await expect.poll(() => o.page.evaluate(() => !!document.activeElement?.closest("[data-popup]"))).toBe(true);
        await o.page.keyboard.press("Escape");
        await expect.poll(() => opened.count()).toBe(0);
        expect(await tab(o.page, "Table Design").count()).toBe(1);
      }
    });
  });

  it("opens the Insert Table dialog from the Table menu and the Split Cells dialog from the Layout tab", async () => {
    await withPage(async (o) => {
      await tab(o.page, "Insert").click();
      await o.page.getByRole("button", { name: "Table", exact: true }).click();
      await o.page.getByRole("button", { name: "Insert table…" }).click();
      await o.page.getByTestId("dialog-insertTable").waitFor();
      await o.page.keyboard.press("Escape");
      await expect.poll(() => o.page.getByTestId("dialog-insertTable").count()).toBe(0);
      await insertTable(o.page, 2, 2);
      await tab(o.page, "Layout").click();
      await o.page.getByRole("button", { name: "Split Cells…" }).click();
      await o.page.getByTestId("dialog-splitCells").waitFor();
    });
  });

  it("offers Merge cells only while the range is more than one cell", async () => {
    await withPage(async (o) => {
      const merge = () => o.page.getByRole("button", { name: "Merge cells" });
      await insertTable(o.page, 1, 1);
      await tab(o.page, "Layout").click();
      expect(await merge().isDisabled()).toBe(true);

      await o.page.keyboard.press("Control+z");
      await insertTable(o.page, 2, 2);
      await tab(o.page, "Layout").click();
      expect(await merge().isDisabled()).toBe(false);
      const from = o.calls.length;
      await merge().click();
      await expect.poll(() => applied(o, from).map((c) => c.type)).toEqual(["mergeTableCells"]);
      // The whole table is now one merged cell.
      await expect.poll(() => merge().isDisabled()).toBe(true);
    });
  });
});

describe("the View and Slide Show tabs", () => {
  it("turns guides on with one guide across each middle of a deck without guides", async () => {
    await withPage(async (o) => {
      await tab(o.page, "View").click();
      // The box follows the document, so it turns ticked once the core answers.
      const guides = o.page.getByRole("checkbox", { name: "Guides", exact: true });
      await guides.click();
      await expect.poll(() => guides.isChecked()).toBe(true);
      await expect.poll(async () => (await corePresentation(o.page)).view?.showGuides).toBe(true);
      expect((await corePresentation(o.page)).view?.guides).toEqual([
        { orient: "vertical", pos: 6096000 },
        { orient: "horizontal", pos: 3429000 },
      ]);
    });
  });

  it("stores withoutNarration when Play Narrations is unticked, and clears it when ticked again", async () => {
    await withPage(async (o) => {
      await tab(o.page, "Slide Show").click();
      const box = o.page.getByLabel("Play Narrations");
      expect(await box.isChecked()).toBe(true);
      await box.click();
      await expect.poll(async () => (await corePresentation(o.page)).showSettings?.withoutNarration).toBe(true);
      await expect.poll(() => box.isChecked()).toBe(false);
      await box.click();
      await expect.poll(async () => (await corePresentation(o.page)).showSettings?.withoutNarration ?? false).toBe(false);
    });
  });

  const monitors = [
    { index: 0, name: "Built-in", primary: true, x: 0, y: 0, width: 1920, height: 1080 },
    { index: 1, name: "", primary: false, x: 1920, y: 0, width: 2560, height: 1440 },
  ];

  it.each([
    ["a screen the shell no longer lists", "5", "Monitor: Automatic"],
    ["a listed screen", "1", "Monitor: Monitor 2"],
    ["the primary screen", "primary", "Monitor: Primary Monitor"],
  ])("reads the stored choice of %s", async (_, stored, shown) => {
    await withPage(async (o) => {
      await tab(o.page, "Slide Show").click();
      const button = o.page.getByRole("button", { name: shown });
      await button.waitFor();
      await button.click();
      const menu = o.page.getByRole("menu");
      await menu.waitFor();
      const items: (readonly [string, string | null])[] = await menu.locator("[role^=menuitem]").evaluateAll((els: Element[]) => els.map((e) => [e.textContent?.trim() ?? "", e.getAttribute("aria-checked")] as const));
      expect(items.map((i) => i[0])).toEqual(["Automatic", "Primary Monitor", "Built-in (1920 × 1080)", "Monitor 2 (2560 × 1440)"]);
      expect(items.filter((i) => i[1] === "true").map((i) => i[0])).toEqual([shown.replace("Monitor: ", "").replace("Monitor 2", "Monitor 2 (2560 × 1440)")]);
    }, { commands: { show_monitors: () => ({ ok: monitors }) } }, `localStorage.setItem("corvane.dravo.audienceScreen", ${JSON.stringify(stored)})`);
  });

  it("stores the chosen screen, and Automatic by removing the key", async () => {
    await withPage(async (o) => {
      await tab(o.page, "Slide Show").click();
      await o.page.getByRole("button", { name: "Monitor: Automatic" }).click();
      await o.page.getByText("Monitor 2 (2560 × 1440)").click();
      await o.page.getByRole("button", { name: "Monitor: Monitor 2" }).waitFor();
      expect(await o.page.evaluate(() => localStorage.getItem("corvane.dravo.audienceScreen"))).toBe("1");
      await o.page.getByRole("button", { name: "Monitor: Monitor 2" }).click();
      await o.page.getByText("Automatic", { exact: true }).click();
      await o.page.getByRole("button", { name: "Monitor: Automatic" }).waitFor();
      expect(await o.page.evaluate(() => localStorage.getItem("corvane.dravo.audienceScreen"))).toBeNull();
    }, { commands: { show_monitors: () => ({ ok: monitors }) } });
  });
});
