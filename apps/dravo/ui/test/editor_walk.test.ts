// What a user meets walking the document window with pointer and keys, in
// chromium over the real document core: the ribbon's colour pickers open
// over the canvas, its galleries and its backstage over the slide list, the
// slide and the status bar, a drag in a table selects cells at every zoom, a chart,
// table or picture takes the empty content placeholder's place, keys typed
// fast stay in the box they were typed into and those typed right after a
// double-click go into the box it opens, Tab in a table's last cell and
// the typing before it are two undo steps, the slide Ctrl+Z puts back on
// the stage takes a click on its shapes at once, a file that is not a
// presentation is named in a notice that stays until dismissed, and a
// presentation opened with Ctrl+O is opened by the shell in the window's
// core, shown whole and saved back to its file.
import type { Browser, CDPSession, Page } from "playwright-core";
import { PNG as PngFile } from "pngjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { cloneDir, hasShellCommandMode, launchBrowser } from "./harness.mjs";
import { appliedSince, pressFileShortcut, withWindow, type Opened } from "./window_page";

let browser: Browser;
let scratch: string;
beforeAll(async () => {
  browser = await launchBrowser();
  scratch = mkdtempSync(join(tmpdir(), "dravo-walk-"));
});
afterAll(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const WIDE = { width: 1800, height: 900 };
const withPage = <T,>(f: (o: Opened) => Promise<T>, options: Parameters<typeof withWindow>[2] = {}) =>
  withWindow(browser, f, { viewport: WIDE, ...options });

interface Frame { x: number; y: number; w: number; h: number }
interface CoreRun { text?: string; props?: Record<string, unknown> }
interface CoreBody { paragraphs?: { runs?: CoreRun[] }[] }
interface CoreShape {
  id: number;
  placeholder?: string;
  transform: Frame;
  fill?: unknown;
  kind: { kind: string; value: { text?: CoreBody; rows?: { height: number }[]; cells?: { text?: CoreBody }[][] } };
}
interface CorePres { slides: { id: number; shapes?: CoreShape[] }[] }

/** The core's own presentation, asked through the window's dispatch. */
async function corePresentation(p: Page): Promise<CorePres> {
  const answer = await p.evaluate(() =>
    (window as unknown as { __corvaneHarnessCall(c: string, a: unknown): Promise<{ ok: string }> }).__corvaneHarnessCall("dispatch", { request: '{"type":"getPresentation"}' }));
  return (JSON.parse(answer.ok) as { ok: { presentation: CorePres } }).ok.presentation;
}
const shapesOf = async (p: Page, slide = 0) => (await corePresentation(p)).slides[slide]?.shapes ?? [];
const bodyText = (b: CoreBody | undefined) => (b?.paragraphs ?? []).map((q) => (q.runs ?? []).map((r) => r.text ?? "").join("")).join("\n");
const placeholderText = async (p: Page, kind: string) => bodyText((await shapesOf(p)).find((s) => s.placeholder === kind)?.kind.value.text);

const tab = (p: Page, id: string) => p.locator(`[data-ribbon-tab=${id}]`);

// The contrast ratio of an element's text against the first background
// behind it that is not transparent (the page's own when none is).
function contrastOf(el: Element): number {
  const rgb = (c: string) => (c.match(/[\d.]+/g) ?? []).map(Number);
  const luminance = ([r, g, b]: number[]) => {
    const lin = (v: number) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
    return 0.2126 * lin(r!) + 0.7152 * lin(g!) + 0.0722 * lin(b!);
  };
  let bg = "rgb(255, 255, 255)";
  for (let e: Element | null = el; e; e = e.parentElement) {
    const c = rgb(getComputedStyle(e).backgroundColor);
    if (c.length >= 3 && (c.length < 4 || c[3]! > 0)) { bg = getComputedStyle(e).backgroundColor; break; }
  }
  const [a, b] = [luminance(rgb(getComputedStyle(el).color)), luminance(rgb(bg))];
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}
const stage = (p: Page) => p.getByTestId("editor-stage");

/** A point of the stage at fractions of its width and height, in page pixels. */
async function stagePoint(p: Page, fx: number, fy: number) {
  const b = (await stage(p).boundingBox())!;
  return { x: b.x + b.width * fx, y: b.y + b.height * fy };
}
// Where the first slide's title and subtitle placeholders are.
const TITLE = [0.5, 0.27] as const;
const SUBTITLE = [0.5, 0.6] as const;

async function insertTable(p: Page, rows: number, cols: number) {
  await tab(p, "insert").click();
  await p.getByRole("button", { name: "Table", exact: true }).click();
  await p.getByRole("button", { name: `${rows} × ${cols} table` }).click();
  await tab(p, "tableDesign").waitFor();
}

/** Whether the element is what a pointer at its centre meets, and wholly inside the window. */
async function reachable(p: Page, selector: string): Promise<boolean> {
  return p.evaluate((sel) => {
    const el = document.querySelector<HTMLElement>(sel);
    if (!el) return false;
    const r = el.getBoundingClientRect();
    const inside = r.left >= 0 && r.top >= 0 && r.right <= window.innerWidth && r.bottom <= window.innerHeight && r.width > 0 && r.height > 0;
    return inside && document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === el;
  }, selector);
}

describe("the ribbon's colour pickers", () => {
  it("open over the canvas at 1200 × 800, and the colours picked there colour the title's text and fill", async () => {
    await withPage(async (o) => {
      const p = o.page;
      const at = await stagePoint(p, ...TITLE);
      await p.mouse.dblclick(at.x, at.y);
      await p.getByTestId("text-overlay").waitFor();
      await p.keyboard.type("Review");
      await p.keyboard.press("Escape");
      await expect.poll(() => placeholderText(p, "centeredTitle")).toBe("Review");
      await expect.poll(() => stage(p).getAttribute("data-selection-count")).toBe("1");

      await tab(p, "home").click();
      const text = p.getByRole("button", { name: "Text color", exact: true });
      await text.click();
      await p.getByTestId("color-theme-grid").waitFor({ state: "visible" });
      expect(await reachable(p, '[data-testid=color-theme-grid] [data-cell]')).toBe(true);
      expect(await reachable(p, '[aria-label="Color C00000"]')).toBe(true);
      await p.getByRole("button", { name: "Color C00000" }).click();
      await expect.poll(async () => JSON.stringify((await shapesOf(p)).find((s) => s.placeholder === "centeredTitle"))).toContain('"C00000"');
      // The picker closed and its swatch shows the colour.
      expect(await p.getByTestId("color-theme-grid").count()).toBe(0);
      expect(await text.locator("span[aria-hidden=true]").evaluate((e: Element) => getComputedStyle(e).backgroundColor)).toBe("rgb(192, 0, 0)");

      await tab(p, "shapeFormat").click();
      await p.getByRole("button", { name: "Shape fill", exact: true }).click();
      await p.getByTestId("color-theme-grid").waitFor({ state: "visible" });
      expect(await reachable(p, '[aria-label="accent2, tint 0.4"]')).toBe(true);
      await p.getByRole("button", { name: "accent2, tint 0.4" }).click();
      await expect.poll(async () => (await shapesOf(p)).find((s) => s.placeholder === "centeredTitle")?.fill)
        .toEqual({ kind: "solid", value: { kind: "theme", value: { slot: "accent2", tint: 0.4 } } });
    }, { viewport: { width: 1200, height: 800 } });
  });
});

describe("a folded ribbon group", () => {
  it("opens its popup wholly inside a 1200 px window, its fill and outline pickers reachable", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await tab(p, "home").click();
      const group = p.locator('[data-testid=ribbon-panel] [data-folded][data-group="Drawing"] > button');
      await group.click();
      const popup = p.getByTestId("ribbon-group-popup");
      await popup.waitFor();
      await expect.poll(() => popup.evaluate((e: Element) => getComputedStyle(e).visibility)).toBe("visible");
      const box = await popup.evaluate((e: Element) => e.getBoundingClientRect().toJSON() as DOMRect);
      expect(box.left).toBeGreaterThanOrEqual(0);
      expect(box.right).toBeLessThanOrEqual(1200);
      // Every tool of the popup lies inside it and is what a pointer at its centre meets.
      const tools = await popup.evaluate((e: Element) => {
        const r = e.getBoundingClientRect();
        return [...e.querySelectorAll("button")].map((b) => {
          const c = b.getBoundingClientRect();
          const hit = document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2);
          return { name: b.getAttribute("aria-label") ?? b.textContent, inside: c.left >= r.left - 0.5 && c.right <= r.right + 0.5, hit: hit !== null && b.contains(hit) };
        });
      });
      expect(tools.map((x: { name: string | null }) => x.name)).toEqual(expect.arrayContaining(["Shape fill", "Shape outline"]));
      expect(tools.filter((x: { inside: boolean; hit: boolean }) => !x.inside || !x.hit)).toEqual([]);
    }, { viewport: { width: 1200, height: 800 } });
  });
});

describe("a drag inside a table", () => {
  // Fit in a 1200 × 800 window draws the rows about 27 px high.
  const zooms: [number | "fit", { width: number; height: number }][] = [[0.5, WIDE], [1, WIDE], [2, WIDE], ["fit", { width: 1200, height: 800 }]];
  it.each(zooms)("selects the four cells from (0, 0) to (1, 1) at a zoom of %s and resizes no row", async (zoom, viewport) => {
    await withPage(async (o) => {
      const p = o.page;
      await insertTable(p, 3, 3);
      const overlay = p.getByTestId("table-overlay");
      const width = async () => (await overlay.boundingBox())?.width ?? 0;
      await overlay.waitFor();
      if (zoom !== "fit") {
        await tab(p, "view").click();
        await p.getByRole("combobox", { name: "Zoom" }).selectOption(String(zoom));
        // The table as wide as the zoom draws it (two thirds of a 1280 px slide, less the overlay's inset).
        await expect.poll(async () => Math.abs((await width()) - ((1280 * 2) / 3) * zoom + 10) < 2).toBe(true);
      }
      const heights = (await shapesOf(p)).find((s) => s.kind.kind === "table")!.kind.value.rows!.map((r) => r.height);

      const from = o.calls.length;
      const c00 = p.locator('[data-testid=table-cell][data-cell="0,0"]');
      const c11 = p.locator('[data-testid=table-cell][data-cell="1,1"]');
      await c00.scrollIntoViewIfNeeded();
      const a = (await c00.boundingBox())!, b = (await c11.boundingBox())!;
      await p.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
      await p.mouse.down();
      for (let i = 1; i <= 8; i++) await p.mouse.move(a.x + a.width / 2 + ((b.x - a.x) * i) / 8, a.y + a.height / 2 + ((b.y - a.y) * i) / 8);
      await p.mouse.up();

      await expect.poll(() => p.evaluate(() => [...document.querySelectorAll("[data-testid=table-cell][aria-selected=true]")].map((c) => c.getAttribute("data-cell"))))
        .toEqual(["0,0", "0,1", "1,0", "1,1"]);
      expect(appliedSince(o, from).filter((c) => c.type === "setTableGrid")).toEqual([]);
      expect((await shapesOf(p)).find((s) => s.kind.kind === "table")!.kind.value.rows!.map((r) => r.height)).toEqual(heights);
    }, { viewport });
  });

  it("then a double-click on a cell puts the caret there: the keys typed land in it and Tab goes to the next cell", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await insertTable(p, 3, 3);
      const cell = (rc: string) => p.locator(`[data-testid=table-cell][data-cell="${rc}"]`);
      await cell("0,0").waitFor();
      const a = (await cell("0,0").boundingBox())!, b = (await cell("1,1").boundingBox())!;
      await p.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
      await p.mouse.down();
      for (let i = 1; i <= 8; i++) await p.mouse.move(a.x + a.width / 2 + ((b.x - a.x) * i) / 8, a.y + a.height / 2 + ((b.y - a.y) * i) / 8);
      await p.mouse.up();
      await expect.poll(() => p.locator("[data-testid=table-cell][aria-selected=true]").count()).toBe(4);

      const c = (await cell("1,0").boundingBox())!;
      await p.mouse.dblclick(c.x + c.width / 2, c.y + c.height / 2);
      await p.keyboard.type("in");
      await p.keyboard.press("Tab");
      await p.keyboard.type("next");
      await p.keyboard.press("Escape");
      const cells = async () => (await shapesOf(p)).find((s) => s.kind.kind === "table")!.kind.value.cells!.map((r) => r.map((x) => bodyText(x.text)));
      await expect.poll(cells).toEqual([["", "", ""], ["in", "next", ""], ["", "", ""]]);
    });
  });
});

/** A picture of one pixel. */
const PIXEL = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");

describe("inserting into a Title and Content slide", () => {
  const inserts: [string, string, (p: Page) => Promise<void>][] = [
    ["a chart", "chart", async (p) => {
      await tab(p, "insert").click();
      await p.getByRole("button", { name: "Chart", exact: true }).click();
      await p.getByTestId("dialog-ok").click();
    }],
    ["a table", "table", (p) => insertTable(p, 3, 3)],
    ["a picture", "picture", async (p) => {
      await tab(p, "insert").click();
      await p.getByTestId("image-input").setInputFiles({ name: "dot.png", mimeType: "image/png", buffer: PIXEL });
    }],
  ];
  it.each(inserts)("puts %s in the place and frame of the empty content placeholder", async (_, kind, insert) => {
    await withPage(async (o) => {
      const p = o.page;
      await tab(p, "home").click();
      await p.getByTestId("ribbon-panel").getByRole("button", { name: "New slide", exact: true }).click();
      await expect.poll(async () => (await corePresentation(p)).slides.length).toBe(2);
      const body = (await shapesOf(p, 1)).find((s) => s.placeholder === "body")!;
      expect(body).toBeDefined();
      await insert(p);
      await expect.poll(async () => (await shapesOf(p, 1)).some((s) => s.kind.kind === kind)).toBe(true);
      const shapes = await shapesOf(p, 1);
      const inserted = shapes.find((s) => s.kind.kind === kind)!;
      const { x, y, w, h } = inserted.transform;
      expect({ x, y, w, h }).toEqual({ x: body.transform.x, y: body.transform.y, w: body.transform.w, h: body.transform.h });
      // The placeholder, its prompt with it, is gone; the title stays.
      expect(shapes.some((s) => s.id === body.id)).toBe(false);
      expect(shapes.filter((s) => s.placeholder === "title")).toHaveLength(1);
      // The new shape is what is selected, drawn in that frame.
      expect(await stage(p).getAttribute("data-selection-count")).toBe("1");
    });
  });
});

const TYPED = "quarterly highlights for the board and the whole teams today";
const LETTERS = TYPED.length;

/** A key press as the window's input gives it, stamped with the time it was typed at. */
async function cdpKey(cdp: CDPSession, c: string, timestamp: number) {
  const code = c === " " ? "Space" : `Key${c.toUpperCase()}`;
  const windowsVirtualKeyCode = c === " " ? 32 : c.toUpperCase().charCodeAt(0);
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: c, code, text: c, unmodifiedText: c, windowsVirtualKeyCode, timestamp });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: c, code, windowsVirtualKeyCode, timestamp });
}

async function cdpDoubleClick(cdp: CDPSession, at: { x: number; y: number }, timestamp: number) {
  for (const clickCount of [1, 2]) {
    const t = timestamp + (clickCount - 1) * 0.05;
    await cdp.send("Input.dispatchMouseEvent", { type: "mousePressed", x: at.x, y: at.y, button: "left", buttons: 1, clickCount, timestamp: t });
    await cdp.send("Input.dispatchMouseEvent", { type: "mouseReleased", x: at.x, y: at.y, button: "left", buttons: 0, clickCount, timestamp: t + 0.01 });
  }
}

describe("keys typed fast, then a double-click on the next box", () => {
  // Nothing typed after the double-click, or a word typed 30 ms a key right after it (before the box it opens is ready).
  it.each([
    [`keeps all ${LETTERS} keys typed 5 ms apart in the title`, ""],
    ["puts the keys typed 30 ms apart right after it into the box it opens, in order", "Body"],
  ])("%s", async (_, after) => {
    expect(LETTERS).toBe(60);
    await withPage(async (o) => {
      const p = o.page;
      const title = await stagePoint(p, ...TITLE), subtitle = await stagePoint(p, ...SUBTITLE);
      await p.mouse.dblclick(title.x, title.y);
      await p.getByTestId("text-overlay").waitFor();
      await p.keyboard.type(TYPED, { delay: 5 });
      await p.mouse.dblclick(subtitle.x, subtitle.y);
      await p.keyboard.type(after, { delay: 30 });
      await expect.poll(() => p.getByTestId("text-overlay").textContent()).toBe(after);
      await p.keyboard.press("Escape");
      await expect.poll(() => placeholderText(p, "centeredTitle")).toBe(TYPED);
      expect(await placeholderText(p, "subtitle")).toBe(after);
    });
  });

  it("keeps the keys in the title when the double-click reaches the page ahead of the last of them", async () => {
    await withPage(async (o) => {
      const p = o.page;
      const title = await stagePoint(p, ...TITLE), subtitle = await stagePoint(p, ...SUBTITLE);
      await p.mouse.dblclick(title.x, title.y);
      await p.getByTestId("text-overlay").waitFor();
      const cdp = await p.context().newCDPSession(p);
      // Typed 5 ms apart, the double-click after the last key; a busy page
      // is handed the double-click while 20 keys still wait in the queue.
      const start = Date.now() / 1000 - 0.5;
      const typedAt = (i: number) => start + i * 0.005;
      for (let i = 0; i < 40; i++) await cdpKey(cdp, TYPED[i]!, typedAt(i));
      await cdpDoubleClick(cdp, subtitle, typedAt(LETTERS));
      for (let i = 40; i < LETTERS; i++) await cdpKey(cdp, TYPED[i]!, typedAt(i));
      await expect.poll(() => placeholderText(p, "centeredTitle")).toBe(TYPED);
      await expect.poll(() => p.getByTestId("text-overlay").textContent()).toBe("");
      // Typing goes on in the subtitle.
      await p.keyboard.type("next");
      await p.keyboard.press("Escape");
      await expect.poll(() => placeholderText(p, "subtitle")).toBe("next");
      expect(await placeholderText(p, "centeredTitle")).toBe(TYPED);
    });
  });
});

/** A Title and Content slide added after the first from the slide list's button; answers the list's thumbnails once it shows. */
async function addTitleContentSlide(p: Page) {
  const list = p.getByTestId("slide-list");
  const thumbs = list.getByTestId("thumbnail");
  await list.getByTestId("slide-list-add").click();
  await p.getByTestId("context-add-titleContent").click();
  await expect.poll(() => thumbs.count()).toBe(2);
  await expect.poll(() => thumbs.nth(1).getAttribute("aria-current")).toBe("true");
  return thumbs;
}
/** A shape's frame as the stage's data-selection-box gives it. */
const frameText = (s: CoreShape) => [s.transform.x, s.transform.y, s.transform.w, s.transform.h, 0].join(",");

describe("the slide Ctrl+Z puts back on the stage", () => {
  it("selects the shape a click meets on it at once, before its bitmaps are made", async () => {
    await withPage(async (o) => {
      const p = o.page;
      const thumbs = await addTitleContentSlide(p);
      const [first, added] = (await corePresentation(p)).slides;
      // The undo takes the added slide away: the first slide comes back on
      // the stage, drawn by the nodes kept from when it was shown last.
      await p.getByTestId("canvas-area").click({ position: { x: 5, y: 5 } });
      await p.keyboard.press("Control+z");
      await expect.poll(() => thumbs.count()).toBe(1);
      // The first slide's subtitle, where the added slide had its content placeholder.
      const at = await stagePoint(p, ...SUBTITLE);
      await p.mouse.click(at.x, at.y);
      await expect.poll(() => stage(p).getAttribute("data-selection-count")).toBe("1");
      const selected = await stage(p).getAttribute("data-selection-box");
      expect((first?.shapes ?? []).map(frameText)).toContain(selected);
      expect((added?.shapes ?? []).map(frameText)).not.toContain(selected);
    });
  });
});

type Picture = ReturnType<typeof PngFile.sync.read>;

/** The stage as it shows once two pictures of it, taken one after the other, are alike. */
async function steadyStage(p: Page): Promise<Picture> {
  let last = PngFile.sync.read(await stage(p).screenshot());
  for (;;) {
    const next = PngFile.sync.read(await stage(p).screenshot());
    if (pixelsApart(last, next) === 0) return next;
    last = next;
  }
}
/** How many pixels of two pictures of one size differ by more than a rounding's worth in a channel. */
function pixelsApart(a: Picture, b: Picture): number {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let apart = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (Math.abs(a.data[i]! - b.data[i]!) > 24 || Math.abs(a.data[i + 1]! - b.data[i + 1]!) > 24 || Math.abs(a.data[i + 2]! - b.data[i + 2]!) > 24) apart++;
  }
  return apart;
}

describe("Ctrl+Z pressed in the slide list", () => {
  it("brings back the slide deleted there, and Ctrl+Y takes it away again", async () => {
    await withPage(async (o) => {
      const p = o.page;
      const thumbs = await addTitleContentSlide(p);
      await thumbs.nth(1).click();
      await p.keyboard.press("Delete");
      await expect.poll(() => thumbs.count()).toBe(1);
      await thumbs.nth(0).click();
      // The keys go to the list, not to the stage.
      expect(await p.evaluate(() => document.activeElement?.closest("[data-testid=slide-list]") !== null)).toBe(true);
      await p.keyboard.press("Control+z");
      await expect.poll(() => thumbs.count()).toBe(2);
      await p.keyboard.press("Control+y");
      await expect.poll(() => thumbs.count()).toBe(1);
    });
  });
});

describe("a slide next to the one shown", () => {
  it("comes on the stage as it is drawn when built on showing it: clicked in the list, and after an undo that takes away the slide before it", async () => {
    await withPage(async (o) => {
      const p = o.page;
      const thumbs = await addTitleContentSlide(p);
      const second = await steadyStage(p);
      const [, added] = (await corePresentation(p)).slides;
      // A fresh page over the deck shows the first slide; the second has
      // never been on its stage.
      await p.reload();
      await expect.poll(() => thumbs.count()).toBe(2);
      const first = await steadyStage(p);
      expect(pixelsApart(first, second)).toBeGreaterThan(1000);
      // Once the page is idle the second slide's nodes are on the stage, not shown.
      const ids = (added?.shapes ?? []).map((s) => `shape-${s.id}`);
      await expect.poll(() => p.evaluate((ids: string[]) => {
        const konva = (window as unknown as { Konva: { stages: { container(): HTMLElement; find(sel: string): { id(): string; isVisible(): boolean }[] }[] } }).Konva;
        const editor = konva.stages.find((st) => st.container().closest("[data-testid=editor-stage]"));
        const nodes = editor?.find(".shape").filter((n) => ids.includes(n.id())) ?? [];
        return nodes.length === ids.length && nodes.every((n) => !n.isVisible());
      }, ids)).toBe(true);
      await thumbs.nth(1).click();
      await expect.poll(() => thumbs.nth(1).getAttribute("aria-current")).toBe("true");
      expect(pixelsApart(await steadyStage(p), second)).toBeLessThan(200);
      // Its title takes a click.
      const at = await stagePoint(p, 0.5, 0.12);
      await p.mouse.click(at.x, at.y);
      await expect.poll(() => stage(p).getAttribute("data-selection-count")).toBe("1");
      expect((added?.shapes ?? []).map(frameText)).toContain(await stage(p).getAttribute("data-selection-box"));
      // Back on the first slide, a slide added after it and undone: the
      // second slide takes the added one's place on the stage.
      await thumbs.nth(0).click();
      await expect.poll(() => thumbs.nth(0).getAttribute("aria-current")).toBe("true");
      expect(pixelsApart(await steadyStage(p), first)).toBeLessThan(200);
      await p.getByTestId("ribbon-panel").getByRole("button", { name: "New slide", exact: true }).click();
      await expect.poll(() => thumbs.count()).toBe(3);
      await p.getByTestId("canvas-area").click({ position: { x: 5, y: 5 } });
      await p.keyboard.press("Control+z");
      await expect.poll(() => thumbs.count()).toBe(2);
      await expect.poll(() => thumbs.nth(1).getAttribute("aria-current")).toBe("true");
      expect(pixelsApart(await steadyStage(p), second)).toBeLessThan(200);
    });
  });
});

describe("Tab in a table's last cell", () => {
  it("adds the row as an undo step of its own, after the step of the text typed", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await insertTable(p, 2, 2);
      const cells = p.getByTestId("table-cell");
      const last = (await p.locator('[data-testid=table-cell][data-cell="1,1"]').boundingBox())!;
      await p.mouse.click(last.x + last.width / 2, last.y + last.height / 2);
      await p.getByTestId("text-overlay").waitFor();
      await p.keyboard.type("110");
      await p.keyboard.press("Tab");
      await expect.poll(() => cells.count()).toBe(6);
      const cellText = async () => bodyText((await shapesOf(p)).find((s) => s.kind.kind === "table")!.kind.value.cells![1]![1]!.text);
      await expect.poll(cellText).toBe("110");
      await p.keyboard.press("Escape");
      await p.keyboard.press("Control+z");
      await expect.poll(() => cells.count()).toBe(4);
      expect(await cellText()).toBe("110");
      await p.keyboard.press("Control+z");
      await expect.poll(cellText).toBe("");
      expect(await cells.count()).toBe(4);
    });
  });
});

describe.skipIf(!hasShellCommandMode())("a file that is not a presentation", () => {
  const corpus = join(process.env.DRAVO_SHARED_DIR ?? join(cloneDir, "..", "shared"), "corpus", "pptx");
  const files: [string, () => Buffer][] = [
    ["fake.pptx", () => Buffer.from("Meeting notes, not a slide deck.\n")],
    ["truncated.pptx", () => {
      const deck = join(corpus, "minimal.pptx");
      if (!existsSync(deck)) throw new Error(`this test needs ${deck}`);
      const bytes = readFileSync(deck);
      return bytes.subarray(0, bytes.length >> 1);
    }],
  ];
  it.each(files)("opened with Ctrl+O: %s is named in a notice that stays until dismissed, and the document stays", async (name, bytes) => {
    const path = join(scratch, name);
    writeFileSync(path, bytes());
    await withPage(async (o) => {
      const p = o.page;
      const notice = p.getByRole("alert").filter({ hasText: name });
      await pressFileShortcut(p, "Control+o", notice);
      expect(await notice.locator("span > span").first().textContent())
        .toBe(`“${name}” could not be opened: it is not a presentation, or the file is damaged.`);
      expect(await notice.getByTestId("toast-detail").textContent()).toMatch(/^cannot read \.pptx: /);
      expect(await p.getByTestId("doc-name").textContent()).toBe("Untitled");
      expect((await corePresentation(p)).slides).toHaveLength(1);
      // Longer than a passing notice shows, it is still there.
      const shown = await p.evaluate(() => performance.now());
      await p.waitForFunction((t: number) => performance.now() - t > 7000, shown, { timeout: 20000 });
      expect(await notice.isVisible()).toBe(true);
      await notice.getByRole("button", { name: "Dismiss" }).click();
      await expect.poll(() => notice.count()).toBe(0);
    }, { dialogAnswers: [path] as never[] });
  }, 40000);
});

describe.skipIf(!hasShellCommandMode())("a presentation opened with Ctrl+O", () => {
  it("is opened by the shell in the window's core: its slides are listed and drawn, the window names it, and Ctrl+S writes it back without a dialog", async () => {
    const corpus = join(process.env.DRAVO_SHARED_DIR ?? join(cloneDir, "..", "shared"), "corpus", "pptx", "ph-populated-placeholders.pptx");
    if (!existsSync(corpus)) throw new Error(`this test needs ${corpus}`);
    const path = join(scratch, "Quarterly.pptx");
    writeFileSync(path, readFileSync(corpus));
    const before = readFileSync(path);
    await withPage(async (o) => {
      const p = o.page;
      await pressFileShortcut(p, "Control+o", p.getByTestId("doc-name").filter({ hasText: "Quarterly.pptx" }));
      // The deck was last seen in the slide sorter: it opens there, its slides drawn.
      await p.locator("[data-testid=slide-sorter] [data-testid=slide-thumbnail-image] canvas").first().waitFor();
      expect(await p.getByTestId("slide-count").textContent()).toBe("Slide 1 of 9");
      await expect.poll(() => o.titles.get("main") ?? "").toContain("Quarterly.pptx");
      expect((await corePresentation(p)).slides).toHaveLength(9);
      // The file's bytes never came to the page: it sent no open of its own.
      const sent = o.calls.filter((c) => c.command === "dispatch").map((c) => (JSON.parse((c.args as { request: string }).request) as { type: string }).type);
      expect(sent).not.toContain("openPptx");
      // The window is bound to the file: the shell writes it without asking (no dialog answer is left).
      await p.keyboard.press("Control+s");
      await expect.poll(() => !readFileSync(path).equals(before), { timeout: 20000 }).toBe(true);
    }, { dialogAnswers: [path] as never[] });
  }, 40000);
});

describe("the smaller things", () => {
  it("at 1200 px cuts no ribbon label, not even the zoom box's Fit to window", async () => {
    await withPage(async (o) => {
      const p = o.page;
      for (const id of ["home", "insert", "view"]) {
        await tab(p, id).click();
        // Cut across, or below the button that holds it.
        const cut = await p.evaluate(() => [...document.querySelectorAll<HTMLElement>("[data-testid=ribbon-panel] button span")]
          .filter((s) => s.offsetParent !== null && s.textContent && (s.scrollWidth > s.clientWidth + 1
            || s.getBoundingClientRect().bottom > s.closest("button")!.getBoundingClientRect().bottom + 0.5)).map((s) => s.textContent));
        expect(cut, id).toEqual([]);
      }
      // The shown option's text beside the drop-down arrow (about 20 px) inside the box.
      const room = await p.getByRole("combobox", { name: "Zoom" }).evaluate((s: HTMLSelectElement) => {
        const style = getComputedStyle(s);
        const g = document.createElement("canvas").getContext("2d")!;
        g.font = `${style.fontSize} ${style.fontFamily}`;
        return s.clientWidth - parseFloat(style.paddingLeft) - 20 - g.measureText(s.selectedOptions[0]!.text).width;
      });
      expect(room).toBeGreaterThanOrEqual(0);
    }, { viewport: { width: 1200, height: 800 } });
  });

  it("shows the size at the caret in the font size box while a text box is edited", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await tab(p, "insert").click();
      await p.getByTestId("ribbon-panel").getByRole("button", { name: "Text box", exact: true }).click();
      const a = await stagePoint(p, 0.1, 0.8), b = await stagePoint(p, 0.3, 0.9);
      await p.mouse.move(a.x, a.y);
      await p.mouse.down();
      await p.mouse.move(b.x, b.y, { steps: 5 });
      await p.mouse.up();
      await p.getByTestId("text-overlay").waitFor();
      await p.keyboard.type("Plain words");
      await tab(p, "home").click();
      await expect.poll(() => p.getByTestId("font-size").inputValue()).toBe("18");
      await p.keyboard.press("Escape");
    });
  });

  it("draws the ribbon's galleries and its backstage over the slide list, the slide and the status bar", async () => {
    await withPage(async (o) => {
      const p = o.page;
      // Whether a pointer at the centre of where `cover` lies over `region` meets an element of `cover`.
      const covers = (cover: string, region: string) => p.evaluate(([c, r]: [string, string]) => {
        const over = document.querySelector(c)!.getBoundingClientRect();
        const under = document.querySelector(r)!.getBoundingClientRect();
        const x0 = Math.max(over.left, under.left), x1 = Math.min(over.right, under.right);
        const y0 = Math.max(over.top, under.top), y1 = Math.min(over.bottom, under.bottom);
        if (x1 <= x0 || y1 <= y0) return `${c} does not reach over ${r}`;
        const hit = document.elementFromPoint((x0 + x1) / 2, (y0 + y1) / 2);
        return !!hit && !!hit.closest(c);
      }, [cover, region] as [string, string]);
      await p.getByRole("button", { name: "Slide layouts" }).click();
      await p.getByTestId("layout-gallery").waitFor();
      expect(await covers("[data-testid=layout-gallery]", "[data-testid=slide-list-items]")).toBe(true);
      expect(await covers("[data-testid=layout-gallery]", "[data-testid=editor-stage]")).toBe(true);
      await p.keyboard.press("Escape");
      await p.getByTestId("layout-gallery").waitFor({ state: "detached" });

      await tab(p, "file").click();
      await p.getByTestId("backstage").waitFor();
      for (const region of ["slide-list-items", "editor-stage", "status-bar"]) {
        expect(await covers("[data-testid=backstage]", `[data-testid=${region}]`)).toBe(true);
      }
    }, { viewport: { width: 1200, height: 800 } });
  });

  it("keeps the language picker of the backstage inside its column, its label shown", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await tab(p, "file").click();
      await p.getByTestId("backstage").waitFor();
      const picker = p.locator("[data-testid=backstage] [data-testid=language-select]");
      const [select, column, label] = await Promise.all([
        picker.locator("select").boundingBox(),
        p.locator("[data-testid=backstage] nav").boundingBox(),
        picker.getByText(/^Language/).boundingBox(),
      ]);
      expect(select!.x + select!.width).toBeLessThanOrEqual(column!.x + column!.width);
      expect(label!.width).toBeGreaterThan(20);
      expect(label!.x).toBeGreaterThanOrEqual(column!.x);
      expect(await picker.getByText(/^Language/).evaluate(contrastOf)).toBeGreaterThanOrEqual(4.5);
    }, { viewport: { width: 1200, height: 800 } });
  });

  it("shows the backstage's language picker and the Options dialog's chosen page in legible colours", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await tab(p, "file").click();
      const picker = p.locator("[data-testid=backstage] [data-testid=language-select] select");
      expect(await picker.evaluate(contrastOf)).toBeGreaterThanOrEqual(4.5);
      await p.getByTestId("backstage").getByText("Options", { exact: true }).click();
      const chosen = p.locator("[data-testid=settings-dialog] [role=tab][aria-selected=true]");
      await chosen.waitFor();
      expect(await chosen.evaluate(contrastOf)).toBeGreaterThanOrEqual(4.5);
    });
  });

  it("lines the shortcut help's combos and names up in two columns across its sections", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await stage(p).click({ position: { x: 5, y: 5 } });
      await p.keyboard.press("Control+/");
      const help = p.getByTestId("shortcut-help");
      await help.waitFor();
      const lefts = await help.evaluate((h: Element) => ({
        sections: h.querySelectorAll("h3").length,
        combos: new Set([...h.querySelectorAll("dt")].map((e) => Math.round(e.getBoundingClientRect().left))).size,
        names: new Set([...h.querySelectorAll("dd")].map((e) => Math.round(e.getBoundingClientRect().left))).size,
      }));
      expect(lefts).toEqual({ sections: lefts.sections, combos: 1, names: 1 });
      expect(lefts.sections).toBeGreaterThan(3);
    });
  });
});
