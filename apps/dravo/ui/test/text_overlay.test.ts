// Typing on the canvas in Chromium over a real dravo-core: real key
// presses, input-method compositions and clipboard contents reach the text
// overlay through the browser's input pipeline, and every commit is one
// recorded step that one document undo takes back.
import { resolve } from "node:path";
import type { Browser, CDPSession, Page } from "playwright-core";
import { PNG } from "pngjs";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";

import { CoreProcess, launchBrowser, openEntryPage } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";
import { EMU_PER_PX } from "../src/render/geometry/units";

const EMU = EMU_PER_PX;

let browser: Browser;
let page: Page;
let cdp: CDPSession;
let core: CoreProcess;
let applied: Record<string, unknown>[] = [];

beforeAll(async () => {
  const { js, css } = await uiBundle(resolve(__dirname, "text-entry.tsx"), "TextPage");
  browser = await launchBrowser();
  core = new CoreProcess();
  const context = await browser.newContext({ deviceScaleFactor: 1, viewport: { width: 1400, height: 900 } });
  page = await context.newPage();
  await openEntryPage(page, { js, css, binding: "__stageDispatch", core, rootStyle: "position:absolute;left:40px;top:30px", onApply: (command: Record<string, unknown>) => void applied.push(command) });
  cdp = await context.newCDPSession(page);
});
afterAll(async () => {
  await browser?.close();
  core?.close();
});
beforeEach(() => {
  applied = [];
});

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the page's test hook on window is untyped
const call = <T = unknown>(name: string, ...args: unknown[]) => page.evaluate(([n, a]) => (window as any).TextPage[n as string](...(a as unknown[])), [name, args] as const) as Promise<T>;
const settle = async () => {
  await call("settled");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
};

type Box = { x: number; y: number; w: number; h: number };
type Run = { text: string; props?: Record<string, unknown> };
const textBox = (id: number, b: Box, paragraphs: { props?: Record<string, unknown>; runs?: Run[] }[], props: Record<string, unknown> = {}, rotationDeg = 0) => ({
  id,
  name: `Text ${id}`,
  transform: { x: b.x * EMU, y: b.y * EMU, w: b.w * EMU, h: b.h * EMU, rotationDeg },
  kind: { kind: "auto", value: { geometry: "rect", text: { props: { anchor: "top", wrap: true, autofit: "none", ...props }, paragraphs } } },
});

type Edit = { shape: number; text?: string; start?: number; end?: number } | null;
const editing = () => call<Edit>("editing");
const presentation = () => call<string>("presentationText");
type Shape = { id: number; transform: Box; kind: { value: { text?: { paragraphs?: { props?: Record<string, unknown>; runs?: Run[] }[] } } } };
const shapeOf = async (id: number) => (await call<Shape[]>("shapes")).find((s) => s.id === id)!;

/** Mounts one slide at scale 1 and opens the text of the shape `open`. */
async function openOn(shapes: unknown[], open: number) {
  await call("mount", shapes, [], 1280, 720, 1, false);
  await settle();
  await call("edit", open);
  await settle();
  applied = [];
}

async function typeKeys(text: string) {
  await page.keyboard.type(text);
  await settle();
}

/** Undoes the last document step and expects the presentation text as it was. */
async function undoneTo(before: string) {
  await call("undo");
  await settle();
  expect(await presentation()).toBe(before);
}

describe("typing", () => {
  it("takes the caret at the end, types through the store, and undoes locally in steps split at a space", async () => {
    await openOn([textBox(21, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "x" }] }])], 21);
    expect(await call("focused")).toBe("text-overlay");
    await typeKeys("ab c");
    expect(await editing()).toMatchObject({ text: "xab c", start: 5, end: 5 });
    expect(await page.getByTestId("text-overlay").textContent()).toBe("xab c");
    expect(applied).toEqual([]);
    await page.keyboard.press("Control+z");
    await settle();
    expect(await editing()).toMatchObject({ text: "xab", start: 3 });
    await page.keyboard.press("Control+z");
    await settle();
    expect(await editing()).toMatchObject({ text: "x", start: 1 });
    await page.keyboard.press("Control+z");
    await page.keyboard.press("Control+y");
    await settle();
    expect(await editing()).toMatchObject({ text: "xab" });
    expect(applied).toEqual([]);
  });

  it("commits with Escape as one setTextBody that one document undo takes back", async () => {
    await openOn([textBox(22, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "Hi", props: { bold: true } }] }])], 22);
    const before = await presentation();
    await typeKeys("!");
    await page.keyboard.press("Enter");
    await typeKeys("two");
    await page.keyboard.press("Escape");
    await settle();
    expect(await editing()).toBeNull();
    expect(applied.map((c) => c.type)).toEqual(["setTextBody"]);
    expect((await shapeOf(22)).kind.value.text!.paragraphs).toEqual([
      { runs: [{ text: "Hi!", props: { bold: true } }] },
      { runs: [{ text: "two", props: { bold: true } }] },
    ]);
    await undoneTo(before);
  });

  it("types fast into the middle of a formatted run: each key shows in its run at once, the caret stays after it", async () => {
    await openOn([textBox(25, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "Hello ", props: { bold: true } }, { text: "world" }] }])], 25);
    await page.keyboard.press("Home");
    for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowRight");
    await page.keyboard.type("XYZ");
    expect(await page.getByTestId("text-overlay").textContent()).toBe("HelXYZlo world");
    await page.keyboard.type("!");
    await settle();
    expect(await editing()).toMatchObject({ text: "HelXYZ!lo world", start: 7, end: 7 });
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.type("-");
    await settle();
    expect(await editing()).toMatchObject({ text: "HelXYZ-!lo world", start: 7, end: 7 });
    await page.keyboard.press("Escape");
    await settle();
    expect((await shapeOf(25)).kind.value.text!.paragraphs).toEqual([{ runs: [{ text: "HelXYZ-!lo ", props: { bold: true } }, { text: "world" }] }]);
  });

  it("grows a box that fits its text while typing and commits the text and the size as one step", async () => {
    await openOn([textBox(23, { x: 100, y: 100, w: 300, h: 40 }, [{ runs: [{ text: "one" }] }], { autofit: "resize" })], 23);
    const before = await presentation();
    const h0 = (await page.getByTestId("text-overlay-box").boundingBox())!.height;
    await page.keyboard.press("Enter");
    await typeKeys("two");
    await page.keyboard.press("Enter");
    await typeKeys("three");
    expect((await page.getByTestId("text-overlay-box").boundingBox())!.height).toBeGreaterThan(h0 + 30);
    await page.keyboard.press("Control+Enter");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "compound", commands: [{ type: "setTextBody", shape: 23 }, { type: "setTransform" }] });
    expect((await shapeOf(23)).transform.h).toBeGreaterThan(40 * EMU);
    await undoneTo(before);
  });

  it.each([
    ["Ctrl+Backspace deletes the word before the caret", "hello world", "Control+Backspace", "hello "],
    ["Backspace after an emoji removes both its code units", "a\u{1F600}", "Backspace", "a"],
    ["Shift+Enter breaks the line inside the paragraph", "ab", "Shift+Enter", "ab\u000b"],
    ["Delete at the end changes nothing", "ab", "Delete", "ab"],
  ])("%s", async (_, text, key, after) => {
    await openOn([textBox(24, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text }] }])], 24);
    await page.keyboard.press(key);
    await settle();
    expect(await editing()).toMatchObject({ text: after, start: after.length, end: after.length });
  });

  it("makes a new bulleted paragraph at the same level with Enter", async () => {
    const props = { level: 1, bullet: { kind: "char", value: "•" } };
    await openOn([textBox(25, { x: 100, y: 100, w: 400, h: 200 }, [{ props, runs: [{ text: "item" }] }])], 25);
    await page.keyboard.press("Enter");
    await typeKeys("next");
    const blocks = page.getByTestId("text-overlay").locator("[data-p]");
    expect(await blocks.count()).toBe(2);
    expect(await blocks.nth(1).getAttribute("data-bullet")).toBe("•");
    expect(await blocks.nth(1).getAttribute("data-level")).toBe("1");
    await call("commit");
    await settle();
    expect((await shapeOf(25)).kind.value.text!.paragraphs).toEqual([{ props, runs: [{ text: "item" }] }, { props, runs: [{ text: "next" }] }]);
  });

  it("pastes a carriage return and line feed as two paragraphs", async () => {
    await openOn([textBox(26, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "" }] }])], 26);
    await page.evaluate(() => {
      const dt = new DataTransfer();
      dt.setData("text/plain", "a\r\nb");
      dt.setData("text/html", "<b>rich</b>");
      document.querySelector('[data-testid="text-overlay"]')!.dispatchEvent(new ClipboardEvent("paste", { clipboardData: dt, bubbles: true, cancelable: true }));
    });
    await settle();
    expect(await editing()).toMatchObject({ text: "a\nb", start: 3 });
  });
});

/** The box around the dark pixels of a screenshot of the page region. */
async function inkBox(clip: Box) {
  const png = PNG.sync.read(await page.screenshot({ clip: { x: clip.x, y: clip.y, width: clip.w, height: clip.h } }));
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (let y = 0; y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      const i = (y * png.width + x) * 4;
      if (png.data[i] + png.data[i + 1] + png.data[i + 2] < 3 * 100) {
        x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
      }
    }
  }
  return [x0, y0, x1, y1];
}

describe("the overlay's layout", () => {
  const centredAndBulleted = [
    { props: { alignment: "center" }, runs: [{ text: "Hello ", props: { size: 2800, bold: true } }, { text: "world of text", props: { size: 2000 } }] },
    { props: { bullet: { kind: "char", value: "•" }, level: 1 }, runs: [{ text: "a bulleted line that wraps around the box edge twice", props: { size: 1800 } }] },
  ];
  it.each<[string, Record<string, unknown>, number]>([
    ["anchored in the middle, centred, indented and bulleted", { anchor: "middle" }, 0],
    ["turned for vertical text", { anchor: "bottom", vert: "rotate270" }, 0],
    ["in a turned shape", { anchor: "top" }, 30],
  ])("puts the text where the canvas draws it: %s", async (_, props, rotation) => {
    await call("mount", [textBox(35, { x: 100, y: 100, w: 400, h: 200 }, centredAndBulleted, props, rotation)], [], 1280, 720, 1, false);
    await settle();
    const inside = { x: 40 + 60, y: 30 + 30, w: 480, h: 340 };
    const drawn = await inkBox(inside);
    await call("edit", 35);
    await settle();
    // The caret blinks; the box's outline and the transformer are too light to count.
    expect(await editing()).toMatchObject({ shape: 35 });
    const hidden = await page.addStyleTag({ content: "[data-testid=text-overlay] { caret-color: transparent !important; }" });
    const typed = await inkBox(inside);
    await hidden.evaluate((n) => (n as Element).remove());
    for (let i = 0; i < 4; i++) expect(Math.abs(typed[i] - drawn[i]), `edge ${i}: ${typed} against ${drawn}`).toBeLessThanOrEqual(3);
  });
});

describe("a table cell", () => {
  it("is typed into over the cell, Enter making a paragraph, and committed as the cell's text in one step", async () => {
    await call("mount", [], [], 1280, 720, 1, false);
    await settle();
    const id = await call<number>("table", 2, 2);
    await settle();
    const before = await presentation();
    applied = [];
    await call("edit", id);
    await settle();
    expect(await page.getByTestId("text-overlay-box").getAttribute("data-cell")).toBe("0,0");
    await typeKeys("a");
    await page.keyboard.press("Enter");
    await typeKeys("b");
    expect(await editing()).toMatchObject({ shape: id, cell: { row: 0, col: 0 }, text: "a\nb" });
    const grown = (await page.getByTestId("text-overlay-box").boundingBox())!;
    await page.keyboard.press("Escape");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "setTableCellText", shape: id, row: 0, col: 0 });
    const t = (await shapeOf(id)) as unknown as { kind: { value: { cells: { text: { paragraphs: { runs?: Run[] }[] } }[][]; rows: { height: number }[] } } };
    expect(t.kind.value.cells[0][0].text.paragraphs.map((p) => p.runs?.map((r) => r.text).join(""))).toEqual(["a", "b"]);
    // The cell grew with its second line while it was typed.
    expect(grown.height).toBeGreaterThan(t.kind.value.rows[0].height / EMU + 10);
    await undoneTo(before);
  });
});

describe("the clipboard", () => {
  it("cuts the selection with line breaks as line feeds and pastes them back as paragraphs, each a step of its own", async () => {
    await openOn([textBox(34, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "a\nb c" }] }])], 34);
    await page.keyboard.press("Control+a");
    await page.keyboard.press("Control+x");
    await settle();
    expect(await editing()).toMatchObject({ text: "", start: 0, end: 0 });
    await page.keyboard.press("Control+v");
    await page.keyboard.press("Control+v");
    await settle();
    expect(await editing()).toMatchObject({ text: "a\nb ca\nb c" });
    await page.keyboard.press("Control+z");
    await settle();
    expect(await editing()).toMatchObject({ text: "a\nb c" });
    await page.keyboard.press("Control+z");
    await page.keyboard.press("Control+z");
    await settle();
    expect(await editing()).toMatchObject({ text: "a\u000bb c" });
  });
});

describe("compositions", () => {
  it("leaves text and caret as they were when a three-character composition is cancelled", async () => {
    await openOn([textBox(27, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "abcd" }] }])], 27);
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    await settle();
    expect(await editing()).toMatchObject({ start: 2, end: 2 });
    await cdp.send("Input.imeSetComposition", { text: "にほん", selectionStart: 3, selectionEnd: 3 });
    // The page's own editing shows the composition; the store waits for its end.
    expect(await page.getByTestId("text-overlay").textContent()).toBe("abにほんcd");
    expect(await editing()).toMatchObject({ text: "abcd" });
    await cdp.send("Input.imeSetComposition", { text: "", selectionStart: 0, selectionEnd: 0 });
    await settle();
    expect(await editing()).toMatchObject({ text: "abcd", start: 2, end: 2 });
    expect(await page.getByTestId("text-overlay").textContent()).toBe("abcd");
    await typeKeys("x");
    expect(await editing()).toMatchObject({ text: "abxcd", start: 3 });
  });

  it("takes a finished composition into the edit, undone as one step", async () => {
    await openOn([textBox(28, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "ab", props: { italic: true } }] }])], 28);
    await cdp.send("Input.imeSetComposition", { text: "にほん", selectionStart: 3, selectionEnd: 3 });
    await cdp.send("Input.insertText", { text: "日本" });
    await settle();
    expect(await editing()).toMatchObject({ text: "ab日本", start: 4, end: 4 });
    await page.keyboard.press("Control+z");
    await settle();
    expect(await editing()).toMatchObject({ text: "ab" });
    await cdp.send("Input.imeSetComposition", { text: "にほん", selectionStart: 3, selectionEnd: 3 });
    await cdp.send("Input.insertText", { text: "日本" });
    await call("commit");
    await settle();
    expect((await shapeOf(28)).kind.value.text!.paragraphs).toEqual([{ runs: [{ text: "ab日本", props: { italic: true } }] }]);
  });
});

describe("formatting and leaving", () => {
  it("keeps the edit and its caret through Ctrl+B, sent with the typing as one step", async () => {
    await openOn([textBox(29, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "ab" }] }])], 29);
    const before = await presentation();
    await typeKeys("c");
    await page.keyboard.press("Shift+ArrowLeft");
    await page.keyboard.press("Control+b");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({
      type: "compound",
      commands: [{ type: "setTextBody", shape: 29 }, { type: "setRunProps", shape: 29, paragraph: 0, from: 2, to: 3, patch: { bold: true } }],
    });
    expect(await editing()).toMatchObject({ shape: 29, text: "abc", start: 2, end: 3 });
    expect(await call("focused")).toBe("text-overlay");
    await page.keyboard.press("ArrowRight");
    await typeKeys("d");
    await call("commit");
    await settle();
    expect((await shapeOf(29)).kind.value.text!.paragraphs).toEqual([{ runs: [{ text: "ab" }, { text: "cd", props: { bold: true } }] }]);
    await call("undo");
    await undoneTo(before);
  });

  it("commits on a press on empty slide area and on losing the focus", async () => {
    await openOn([textBox(30, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "a" }] }])], 30);
    await typeKeys("b");
    await page.mouse.click(40 + 900, 30 + 600);
    await settle();
    expect(await editing()).toBeNull();
    expect(applied.map((c) => c.type)).toEqual(["setTextBody"]);
    await call("edit", 30);
    await settle();
    await typeKeys("c");
    await page.evaluate(() => (document.activeElement as HTMLElement).blur());
    await settle();
    expect(await editing()).toBeNull();
    expect(applied.map((c) => c.type)).toEqual(["setTextBody", "setTextBody"]);
    expect((await shapeOf(30)).kind.value.text!.paragraphs![0].runs![0].text).toBe("abc");
  });

  it("sends nothing for an edit left unchanged, and Tab on a level-0 paragraph sends nothing but Shift+Tab after it does", async () => {
    await openOn([textBox(31, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "a" }] }])], 31);
    await page.keyboard.press("Shift+Tab");
    await settle();
    expect(applied).toEqual([]);
    await page.keyboard.press("Tab");
    await settle();
    expect(applied).toEqual([{ type: "setParagraphProps", shape: 31, paragraphs: [0], patch: { level: 1 } }]);
    expect(await editing()).toMatchObject({ shape: 31 });
    applied = [];
    await page.keyboard.press("Escape");
    await settle();
    expect(applied).toEqual([]);
  });

  it("edits vertical text turned by -90 degrees, the box turned with its shape", async () => {
    await openOn([textBox(32, { x: 200, y: 100, w: 100, h: 300 }, [{ runs: [{ text: "up" }] }], { vert: "rotate270" }, 30)], 32);
    expect(await page.getByTestId("text-overlay-box").getAttribute("data-rotation")).toBe("30");
    const frame = page.getByTestId("text-overlay-frame");
    expect(await frame.getAttribute("data-vert")).toBe("rotate270");
    const m = await frame.evaluate((n) => new DOMMatrix(getComputedStyle(n).transform));
    // rotate(-90deg) after a move down by the rectangle's height.
    expect([Math.round(m.a), Math.round(m.b), Math.round(m.c), Math.round(m.d)]).toEqual([0, -1, 1, 0]);
    expect(Math.round(m.f)).toBe(300);
    await typeKeys("!");
    expect(await editing()).toMatchObject({ text: "up!" });
  });

  it("keeps the edit through a press on a control marked to keep it, and takes the focus back after the reply", async () => {
    await openOn([textBox(33, { x: 100, y: 100, w: 400, h: 100 }, [{ runs: [{ text: "ab" }] }])], 33);
    await page.evaluate(() => {
      const b = Object.assign(document.createElement("button"), { textContent: "B" });
      b.dataset.keepEdit = "";
      b.dataset.testid = "keep";
      b.style.cssText = "position:fixed;right:10px;top:10px";
      // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the page's test hook on window is untyped
      b.onclick = () => void (window as any).TextPage.bold();
      document.body.appendChild(b);
    });
    await page.keyboard.press("ArrowLeft");
    await page.getByTestId("keep").click();
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setRunProps"]);
    expect(await editing()).toMatchObject({ shape: 33, start: 1, end: 1 });
    expect(await call("focused")).toBe("text-overlay");
    await typeKeys("x");
    expect(await editing()).toMatchObject({ text: "axb", start: 2 });
    await page.evaluate(() => document.querySelector('[data-testid="keep"]')!.remove());
  });

  it("shows a placeholder's prompt behind the caret while its text is empty", async () => {
    await call("mount", [], [], 1280, 720, 1, false);
    await settle();
    const title = (await call<Shape[]>("shapes")).find((s) => (s as unknown as { placeholder?: string }).placeholder?.toLowerCase().includes("title"))!;
    await call("edit", title.id);
    await settle();
    expect(await page.getByTestId("text-overlay-prompt").textContent()).toBe("Click to add title");
    await typeKeys("T");
    expect(await page.getByTestId("text-overlay-prompt").count()).toBe(0);
    await page.keyboard.press("Backspace");
    await settle();
    expect(await page.getByTestId("text-overlay-prompt").count()).toBe(1);
  });
});

describe("the autofit options button", () => {
  it("shows under a box whose text runs over, and fits the box to its text as one step", async () => {
    const lines = Array.from({ length: 6 }, (_, i) => ({ runs: [{ text: `line ${i}` }] }));
    await call("mount", [textBox(40, { x: 100, y: 100, w: 300, h: 40 }, lines)], [], 1280, 720, 1, false);
    await call("selectShapes", [40]);
    await settle();
    const before = await presentation();
    applied = [];
    const button = page.getByTestId("autofit-button");
    expect(await button.getAttribute("data-state")).toBe("overflow");
    const at = (await button.boundingBox())!;
    expect([Math.round(at.x - 40), Math.round(at.y - 30), at.width]).toEqual([100, 144, 32]);
    await button.click();
    await page.getByTestId("menu-autofit-resize").click();
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "compound", commands: [{ type: "setBodyProps", shapes: [40] }, { type: "setTransform" }] });
    expect(await button.count()).toBe(0);
    await undoneTo(before);
  });
});
