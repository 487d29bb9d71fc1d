// The document window's root, frame and shortcuts in chromium, with the real
// document core behind the bridge.
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { PNG as PngFile } from "pngjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { appContext, cloneDir, distDir, hasShellCommandMode, launchBrowser, openPage, serveDist } from "./harness.mjs";
import { pressFileShortcut, withWindow, type Opened } from "./window_page";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});


const withPage = <T,>(f: (o: Opened) => Promise<T>, options: Record<string, unknown> = {}, init?: string) =>
  withWindow(browser, f, { ...options, ...(init !== undefined ? { init } : {}) });

const compactFlag = (p: Page) => p.evaluate(() => document.documentElement.hasAttribute("data-compact"));

describe("start-up", () => {
  it.each([
    ["?audience=abc123", "audience"],
    ["?audience=", "document"],
    ["?audience=a-b", "document"],
    ["", "document"],
  ])("the address %j mounts the %s role", async (query, role) => {
    const o = await openPage(browser);
    try {
      await o.page.goto(new URL(`/index.html${query}`, o.page.url()).href);
      await o.page.getByTestId(role === "audience" ? "audience-view" : "canvas-area").waitFor();
      expect(await o.page.getByTestId(role === "audience" ? "canvas-area" : "audience-view").count()).toBe(0);
    } finally {
      await o.close();
    }
  });

  it("leaves the root empty without the shell's bridge, showing no error", async () => {
    const context = appContext();
    const server = await serveDist(distDir, context.contentSecurityPolicy);
    const c = await browser.newContext();
    try {
      const page = await c.newPage();
      const errors: string[] = [];
      page.on("pageerror", (e) => errors.push(String(e)));
      await page.goto(`${server.origin}/index.html`);
      await page.waitForLoadState("networkidle");
      await page.waitForTimeout(300);
      expect(await page.evaluate(() => document.getElementById("root")?.innerHTML)).toBe("");
      expect(errors).toEqual([]);
    } finally {
      await c.close();
      await server.close();
    }
  });

  it("titles a new document window", async () => {
    await withPage(async (o) => {
      await expect.poll(() => o.titles.get("main")).toBe("Untitled – Corvane Dravo");
    });
  });
});

describe("the stylesheet", () => {
  it("follows the system's dark preference without a reload", async () => {
    await withPage(async (o) => {
      const read = () =>
        o.page.evaluate(() => {
          const probe = document.createElement("p");
          probe.className = "text-red-700 dark:text-red-400";
          // Colours compared as the screen gets them: one pixel each.
          const ctx = document.createElement("canvas").getContext("2d")!;
          const rgb = (c: string) => {
            ctx.clearRect(0, 0, 1, 1);
            ctx.fillStyle = c;
            ctx.fillRect(0, 0, 1, 1);
            return [...ctx.getImageData(0, 0, 1, 1).data.slice(0, 3)];
          };
          const near = (a: number[], b: number[]) => a.every((v, i) => Math.abs(v - b[i]) <= 2);
          document.body.append(probe);
          const color = rgb(getComputedStyle(probe).color);
          probe.remove();
          const red = near(color, rgb("oklch(70.4% 0.191 22.216)")) ? "red 400" : near(color, rgb("oklch(50.5% 0.213 27.518)")) ? "red 700" : color.join(",");
          return { bg: getComputedStyle(document.documentElement).getPropertyValue("--ui-bg").trim(), error: red };
        });
      await o.page.emulateMedia({ colorScheme: "dark" });
      const dark = await read();
      expect(dark.bg).toBe("#1e1f22");
      expect(dark.error).toBe("red 400");
      await o.page.emulateMedia({ colorScheme: "light" });
      const light = await read();
      expect(light.bg).toBe("#fff");
      expect(light.error).toBe("red 700");
    });
  });

  it("draws the interface text in the fonts of its full list, with the families the browser lacks left out of it", async () => {
    const css = readFileSync(resolve(__dirname, "../src/app/styles.css"), "utf8");
    const full = /--font-sans:([^;]*);/.exec(css)![1].replace(/\s+/g, " ").trim();
    await withPage(async (o) => {
      await o.page.getByTestId("ribbon").waitFor();
      const seen = await o.page.evaluate((full: string) => {
        const widths = (fontFamily: string) =>
          ["9px", "11px", "12px", "14px"].flatMap((fontSize) =>
            ["400", "700"].map((fontWeight) => {
              const span = document.createElement("span");
              Object.assign(span.style, { fontFamily, fontSize, fontWeight, whiteSpace: "pre" });
              span.textContent = "Corvane Dravo – Slide 1 of 1 ▾ ▴ • × ✓ 😀";
              document.body.append(span);
              const w = span.getBoundingClientRect().width;
              span.remove();
              return w;
            }),
          );
        const set = document.documentElement.style.getPropertyValue("--font-sans");
        return { set, full: widths(full), trimmed: widths("var(--font-sans)") };
      }, full);
      const entries = (list: string) => list.split(",").map((e) => e.trim());
      // Some of the list is never there in this browser (the other systems' own fonts).
      expect(seen.set).not.toBe("");
      expect(entries(seen.set).length).toBeLessThan(entries(full).length);
      expect(entries(full).filter((e) => entries(seen.set).includes(e))).toEqual(entries(seen.set));
      expect(seen.trimmed).toEqual(seen.full);
    });
  });

  it("hides the compact command bar while a show runs", async () => {
    await withPage(
      async (o) => {
        const bar = o.page.getByTestId("command-bar");
        await bar.waitFor({ state: "attached" });
        expect(await bar.evaluate((el: Element) => getComputedStyle(el).display)).not.toBe("none");
        await o.page.evaluate(() => document.documentElement.setAttribute("data-presenting", ""));
        expect(await bar.evaluate((el: Element) => getComputedStyle(el).display)).toBe("none");
      },
      { viewport: { width: 600, height: 800 } },
    );
  });
});

describe("the layout", () => {
  it("draws the slide white on its shadow, which falls below and right of it", async () => {
    await withPage(async (o) => {
      const host = o.page.getByTestId("stage-host");
      await host.locator("canvas").first().waitFor();
      const box = (await host.boundingBox())!;
      const shot = PngFile.sync.read(await o.page.screenshot());
      const px = (x: number, y: number) => {
        const i = (Math.round(y) * shot.width + Math.round(x)) * 4;
        return [...shot.data.subarray(i, i + 3)];
      };
      // The area's background is white too: the shadow is what tells the slide from it.
      expect(px(box.x + box.width / 2, box.y + 4)).toEqual([255, 255, 255]);
      for (const [x, y] of [[box.x + box.width / 2, box.y + box.height + 4], [box.x + box.width + 2, box.y + box.height / 2]])
        expect(Math.max(...px(x, y))).toBeLessThan(255);
      expect(px(box.x + box.width / 2, box.y + box.height + 30)).toEqual([255, 255, 255]);
    });
  });

  it.each([
    [899, true],
    [900, false],
  ])("a %d px window is compact: %s", async (width, compact) => {
    await withPage(async (o) => expect(await compactFlag(o.page)).toBe(compact), { viewport: { width, height: 700 } });
  });

  it("keeps the status bar whole along the window's bottom as the window narrows into the compact layout and widens back", async () => {
    await withPage(async (o) => {
      const p = o.page;
      // What lies between the bar and the command bar under it (the window's
      // bottom in the wide layout), and whether points just inside its top and
      // bottom meet it.
      const bar = () => p.evaluate(() => {
        const r = document.querySelector("[data-testid=status-bar]")!.getBoundingClientRect();
        const floor = document.querySelector("[data-testid=command-bar]")?.getBoundingClientRect().top ?? innerHeight;
        const met = [r.top + 1, r.bottom - 1].every((y) => !!document.elementFromPoint(r.left + r.width / 2, y)?.closest("[data-testid=status-bar]"));
        return { gap: Math.round((floor - r.bottom) * 10) / 10, tall: r.height > 40, met };
      });
      for (const [width, compact] of [[1200, false], [400, true], [1200, false]] as const) {
        await p.setViewportSize({ width, height: 700 });
        await expect.poll(() => compactFlag(p)).toBe(compact);
        await expect.poll(bar).toEqual({ gap: 0, tall: compact, met: true });
      }
    }, { viewport: { width: 1200, height: 700 } });
  });

  it("keeps a narrow window wide while the switch says false", async () => {
    await withPage(
      async (o) => {
        expect(await compactFlag(o.page)).toBe(false);
        await o.page.evaluate(() => {
          (window as unknown as { __CORVANE_FORCE_COMPACT__: boolean }).__CORVANE_FORCE_COMPACT__ = false;
          window.dispatchEvent(new Event("corvane:force-compact"));
        });
        expect(await compactFlag(o.page)).toBe(false);
        await o.page.evaluate(() => {
          delete (window as unknown as { __CORVANE_FORCE_COMPACT__?: boolean }).__CORVANE_FORCE_COMPACT__;
          window.dispatchEvent(new Event("corvane:force-compact"));
        });
        await expect.poll(() => compactFlag(o.page)).toBe(true);
      },
      { viewport: { width: 400, height: 700 } },
      "window.__CORVANE_FORCE_COMPACT__ = false;",
    );
  });

  it("writes the keyboard's inset from the visual viewport", async () => {
    await withPage(
      async (o) => {
        const read = () =>
          o.page.evaluate(() => ({
            inset: document.documentElement.style.getPropertyValue("--cv-kb-inset"),
            keyboard: document.documentElement.hasAttribute("data-keyboard"),
          }));
        await expect.poll(read).toEqual({ inset: "300px", keyboard: true });
        await o.page.evaluate(() => {
          (window as unknown as { __CORVANE_VISUAL_VIEWPORT__: unknown }).__CORVANE_VISUAL_VIEWPORT__ = { height: 760 };
          window.dispatchEvent(new Event("corvane:visualviewport"));
        });
        expect(await read()).toEqual({ inset: "40px", keyboard: false });
      },
      { viewport: { width: 600, height: 800 } },
      "window.__CORVANE_VISUAL_VIEWPORT__ = { height: 500 };",
    );
  });
});

describe("the shortcut help", () => {
  it("opens on Ctrl+Shift+/ and gives focus back when Escape closes it", async () => {
    await withPage(async (o) => {
      await o.page.evaluate(() => {
        const b = document.createElement("button");
        b.id = "before";
        document.body.append(b);
        b.focus();
      });
      await o.page.keyboard.press("Control+Shift+Slash");
      const help = o.page.getByRole("dialog", { name: "Keyboard shortcuts" });
      await help.waitFor();
      expect(await o.page.getByTestId("shortcut-help").textContent()).toContain("Ctrl+Shift+S");
      // Tab stays inside the dialog.
      for (let i = 0; i < 3; i++) await o.page.keyboard.press("Tab");
      expect(await help.evaluate((d: Element) => d.contains(document.activeElement))).toBe(true);
      await o.page.keyboard.press("Escape");
      await help.waitFor({ state: "detached" });
      expect(await o.page.evaluate(() => document.activeElement?.id)).toBe("before");
    });
  });

  it("answers a synthetic Mod+N by asking the shell for a new window, with no question, and shows its failure", async () => {
    await withPage(async (o) => {
      const taken = await o.page.evaluate(() => {
        const e = new KeyboardEvent("keydown", { key: "n", code: "KeyN", ctrlKey: true, bubbles: true, cancelable: true });
        window.dispatchEvent(e);
        return e.defaultPrevented;
      });
      expect(taken).toBe(true);
      await expect.poll(() => o.calls.map((c) => c.command)).toContain("window_new");
      expect(await o.page.getByRole("dialog").count()).toBe(0);
      // The command mode has no windows to open: the failure is a toast, not an unhandled rejection.
      await o.page.getByRole("alert").filter({ hasText: "window_new" }).waitFor();
    });
  });

  it("keeps error notices until 6 s after the last of them arrived", async () => {
    await withPage(async (o) => {
      await o.page.clock.install();
      await o.page.reload();
      await o.page.getByTestId("canvas-area").waitFor();
      const failNewWindow = () =>
        o.page.evaluate(() => window.dispatchEvent(new KeyboardEvent("keydown", { key: "n", code: "KeyN", ctrlKey: true, bubbles: true, cancelable: true })));
      const notices = o.page.getByRole("alert").filter({ hasText: "window_new" });
      await failNewWindow();
      await expect.poll(() => notices.count()).toBe(1);
      await o.page.clock.runFor(5000);
      await failNewWindow();
      await expect.poll(() => notices.count()).toBe(2);
      await o.page.clock.runFor(5900);
      expect(await notices.count()).toBe(2);
      await o.page.clock.runFor(200);
      await expect.poll(() => notices.count()).toBe(0);
    });
  });

  it("closes its compact sheet on an 80 px drag of the handle or a tap, not on 79 px", async () => {
    await withPage(
      async (o) => {
        const open = async () => {
          await o.page.keyboard.press("Control+/");
          await o.page.getByTestId("dialog-sheet").waitFor();
        };
        const drag = async (dy: number) => {
          const box = (await o.page.getByTestId("sheet-handle").boundingBox())!;
          const x = box.x + box.width / 2;
          const y = box.y + box.height / 2;
          await o.page.mouse.move(x, y);
          await o.page.mouse.down();
          await o.page.mouse.move(x, y + dy, { steps: 4 });
          await o.page.mouse.up();
        };
        await open();
        await drag(79);
        await o.page.waitForTimeout(100);
        expect(await o.page.getByTestId("dialog-sheet").count()).toBe(1);
        await drag(80);
        await o.page.getByTestId("dialog-sheet").waitFor({ state: "detached" });
        await open();
        await o.page.getByTestId("sheet-handle").click();
        await o.page.getByTestId("dialog-sheet").waitFor({ state: "detached" });
        // The backdrop of a dialog's sheet does not close it.
        await open();
        await o.page.getByTestId("dialog-sheet-backdrop").click({ position: { x: 10, y: 10 } });
        expect(await o.page.getByTestId("dialog-sheet").count()).toBe(1);
      },
      { viewport: { width: 600, height: 800 } },
    );
  });
});

describe("the slide list", () => {
  it("draws a thumbnail per slide beside the canvas, adds a slide of a chosen layout and keeps its keys from the editor's", async () => {
    await withPage(async (o) => {
      const list = o.page.getByTestId("slide-list");
      const thumbs = list.getByTestId("thumbnail");
      await expect.poll(() => thumbs.count()).toBe(1);
      await thumbs.first().locator("canvas").waitFor();
      await list.getByTestId("slide-list-add").click();
      await o.page.getByTestId("context-add-blank").click();
      await expect.poll(() => thumbs.count()).toBe(2);
      expect(await thumbs.nth(1).getAttribute("aria-current")).toBe("true");
      // ArrowUp in the list selects the slide before; the canvas's own arrow keys stay out of it.
      await thumbs.nth(1).click();
      await o.page.keyboard.press("ArrowUp");
      await expect.poll(() => thumbs.nth(0).getAttribute("aria-current")).toBe("true");
      // The window's undo takes the added slide back.
      await o.page.getByTestId("canvas-area").click({ position: { x: 5, y: 5 } });
      await o.page.keyboard.press("Control+z");
      await expect.poll(() => thumbs.count()).toBe(1);
    });
  });

  it("adds a section from the slide menu and renames it in the dialog it opens, one step each", async () => {
    await withPage(async (o) => {
      const list = o.page.getByTestId("slide-list");
      await list.getByTestId("thumbnail").first().click({ button: "right" });
      await o.page.getByTestId("context-addSection").click();
      const dialog = o.page.getByTestId("dialog-renameSection");
      await dialog.waitFor();
      await dialog.getByTestId("section-name").fill("Intro");
      await dialog.getByTestId("section-name").press("Enter");
      const header = list.getByTestId("section-header");
      await expect.poll(() => header.textContent()).toContain("Intro");
      await o.page.getByTestId("canvas-area").click({ position: { x: 5, y: 5 } });
      await o.page.keyboard.press("Control+z");
      await expect.poll(() => header.textContent()).toContain("Untitled Section");
      await o.page.keyboard.press("Control+z");
      await expect.poll(() => header.count()).toBe(0);
    });
  });

  it("sizes touch controls and bottom-sheet colour cells for fingers in the compact layout", async () => {
    await withPage(
      async (o) => {
        const p = o.page;
        const panel = p.getByTestId("command-panel");
        const text = panel.getByRole("button", { name: "Text color", exact: true });
        // The small buttons of the command strip take a finger's size.
        for (const b of [text, panel.getByRole("button", { name: "Bold", exact: true })]) {
          const box = (await b.boundingBox())!;
          expect(Math.min(box.width, box.height)).toBeGreaterThanOrEqual(44);
        }
        // The picker works on the title, selected with a click.
        const stage = p.getByTestId("editor-stage");
        const b = (await stage.boundingBox())!;
        await p.mouse.click(b.x + b.width / 2, b.y + b.height * 0.27);
        await expect.poll(() => stage.getAttribute("data-selection-count")).toBe("1");
        await text.click();
        const grid = p.locator("[data-bottom-sheet] [data-testid=color-theme-grid]");
        await grid.waitFor();
        const laid = await grid.evaluate((g: Element) => {
          const css = getComputedStyle(g);
          const cells = [...g.querySelectorAll("button[data-cell]")].map((c) => c.getBoundingClientRect());
          return {
            columns: css.gridTemplateColumns.split(" ").map((w) => Math.round(parseFloat(w))),
            gap: [css.columnGap, css.rowGap],
            width: Math.round(g.getBoundingClientRect().width),
            heights: [...new Set(cells.map((c) => Math.round(c.height)))],
            firstRow: cells.filter((c) => Math.round(c.top) === Math.round(cells[0]!.top)).length,
          };
        });
        expect(laid.columns).toHaveLength(5);
        expect(new Set(laid.columns).size).toBe(1);
        expect(laid.columns[0]! * 5 + 3 * 4).toBeGreaterThanOrEqual(laid.width - 5);
        expect(laid.gap).toEqual(["3px", "3px"]);
        expect(laid.heights).toEqual([40]);
        expect(laid.firstRow).toBe(5);
      },
      { viewport: { width: 600, height: 800 } },
    );
  });

  it("gives way to the strip in the compact layout", async () => {
    await withPage(
      async (o) => {
        await o.page.getByTestId("slide-strip").waitFor();
        expect(await o.page.getByTestId("slide-list").count()).toBe(0);
        expect(await o.page.getByTestId("strip-thumb").count()).toBe(1);
      },
      { viewport: { width: 600, height: 800 } },
    );
  });
});

describe("touch", () => {
  const sessions = new WeakMap<Page, Promise<import("playwright-core").CDPSession>>();
  async function touch(page: Page, type: "touchStart" | "touchMove" | "touchEnd", points: { x: number; y: number }[]) {
    if (!sessions.has(page)) sessions.set(page, page.context().newCDPSession(page));
    const cdp = await sessions.get(page)!;
    await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p, id) => ({ ...p, id })) });
  }

  it("pinches the fitted stage between 0.5 and 3", async () => {
    await withPage(async (o) => {
      const area = o.page.getByTestId("canvas-area");
      const factor = () => area.getAttribute("data-touch-zoom");
      // On the slide's empty lower band: fingers on a shape select it and pinch the shape instead.
      const stage = (await o.page.getByTestId("stage-host").boundingBox())!;
      const y = Math.round(stage.y + stage.height * 0.9);
      await touch(o.page, "touchStart", [{ x: 580, y }, { x: 620, y }]);
      await touch(o.page, "touchMove", [{ x: 400, y }, { x: 800, y }]);
      await expect.poll(factor).toBe("3.00");
      await touch(o.page, "touchEnd", []);
      await touch(o.page, "touchStart", [{ x: 400, y }, { x: 800, y }]);
      await touch(o.page, "touchMove", [{ x: 590, y }, { x: 610, y }]);
      await expect.poll(factor).toBe("0.50");
      await touch(o.page, "touchEnd", []);
    });
  });

  it("shows the drawing scale in the zoom item while a pinch zooms the fitted slide", async () => {
    await withPage(async (o) => {
      const area = o.page.getByTestId("canvas-area");
      const zoom = o.page.getByTestId("status-bar").getByTestId("zoom");
      await expect.poll(() => zoom.textContent()).toBe("Fit");
      const stage = (await o.page.getByTestId("stage-host").boundingBox())!;
      const y = Math.round(stage.y + stage.height * 0.9);
      await touch(o.page, "touchStart", [{ x: 580, y }, { x: 620, y }]);
      await touch(o.page, "touchMove", [{ x: 576, y }, { x: 624, y }]);
      await expect.poll(() => area.getAttribute("data-touch-zoom")).toBe("1.20");
      await touch(o.page, "touchEnd", []);
      const scale = Number(await area.getAttribute("data-stage-scale"));
      expect(scale).toBeGreaterThan(0);
      await expect.poll(() => zoom.textContent()).toBe(`${Math.round(scale * 100)} %`);
    });
  });

  it("turns a long press into a context menu and swallows the lift's click", async () => {
    await withPage(async (o) => {
      await o.page.evaluate(() => {
        const t = document.createElement("div");
        t.id = "target";
        t.style.cssText = "position:fixed;left:100px;top:100px;width:100px;height:100px;z-index:99";
        document.body.append(t);
        const w = window as unknown as { seen: string[] };
        w.seen = [];
        t.addEventListener("contextmenu", (e) => w.seen.push(`contextmenu ${e.isTrusted ? "native" : "made"} ${e.clientX},${e.clientY}`));
        t.addEventListener("click", () => w.seen.push("click"));
      });
      await touch(o.page, "touchStart", [{ x: 150, y: 150 }]);
      await o.page.waitForTimeout(600);
      await touch(o.page, "touchEnd", []);
      await o.page.waitForTimeout(100);
      const seen = await o.page.evaluate(() => (window as unknown as { seen: string[] }).seen);
      expect(seen.filter((s: string) => s.startsWith("contextmenu made"))).toEqual(["contextmenu made 150,150"]);
      expect(seen).not.toContain("click");
      expect(seen.filter((s: string) => s.startsWith("contextmenu native"))).toEqual([]);
    });
  });
});

describe.skipIf(!hasShellCommandMode())("Save As", () => {
  const dir = mkdtempSync(join(tmpdir(), "dravo-save-as-"));
  afterAll(() => rmSync(dir, { recursive: true, force: true }));
  it("saves under the typed name with the extension completed, and ignores blanks", async () => {
    await withPage(
      async (o) => {
        await expect.poll(() => o.titles.get("main")).toBe("Untitled – Corvane Dravo");
        const field = o.page.getByLabel("File name");
        await pressFileShortcut(o.page, "F12", field);
        expect(await field.inputValue()).toBe("Presentation.pptx");
        await field.fill("   ");
        await field.press("Enter");
        expect(await o.page.getByTestId("save-as").count()).toBe(1);
        await field.fill("  talk ");
        await field.press("Enter");
        await o.page.getByTestId("save-as").waitFor({ state: "detached" });
        await expect.poll(() => o.titles.get("main")).toBe("talk.pptx – Corvane Dravo");
        // The save dialog was offered the completed name.
        expect(o.calls.some((c) => c.command !== "dispatch" && JSON.stringify(c.args).includes('"talk.pptx"'))).toBe(true);
        expect(existsSync(join(dir, "talk.pptx"))).toBe(true);
      },
      { dialogAnswers: [join(dir, "talk.pptx")] },
    );
  });
});

describe.skipIf(!hasShellCommandMode())("a document's last view", () => {
  const corpus = join(process.env.DRAVO_SHARED_DIR ?? join(cloneDir, "..", "shared"), "corpus", "pptx");
  it("opens a document last seen on its notes pages in the notes page view, in place of the list and the stage", async () => {
    await withPage(
      async (o) => {
        await o.page.getByTestId("slide-list").waitFor();
        await pressFileShortcut(o.page, "Control+o", o.page.getByTestId("notes-page"));
        expect(await o.page.getByTestId("canvas-area").getAttribute("data-view")).toBe("notesPage");
        expect(await o.page.getByTestId("slide-list").count()).toBe(0);
        expect(await o.page.getByTestId("stage-host").isHidden()).toBe(true);
        const area = (await o.page.getByTestId("canvas-area").boundingBox())!;
        const sheet = (await o.page.getByTestId("notes-page-sheet").boundingBox())!;
        // The page stands centred in the area at the largest scale that leaves 16 px around it.
        expect(Math.abs(sheet.x + sheet.width / 2 - (area.x + area.width / 2))).toBeLessThan(1);
        expect(Math.min((area.width - 32) / 7.5, (area.height - 32) / 10)).toBeCloseTo(sheet.width / 7.5, 1);
      },
      { dialogAnswers: [join(corpus, "ph-inherit-props.pptx")] },
    );
  });
});
