// The dialog host's dialogs and the format pane in Chromium over a real
// dravo-core: what each OK or committed field sends (one command, or
// nothing), what the document holds after it, and the pane's fields in
// English and German.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";

import { CoreProcess } from "./harness.mjs";
import { entryCaller, refusal, startEntryPage, stopEntryPage } from "./entry_page";

let browser: Browser;
let page: Page;
let core: CoreProcess;
/** Every "apply" command the page sent since the last mount. */
let applied: Record<string, unknown>[] = [];
/** Refuses the next "apply" of a chosen type. */
const refuse = refusal();

beforeAll(async () => {
  ({ browser, page, core } = await startEntryPage({ entry: "dialogs-entry.tsx", name: "DialogsPage", binding: "__dialogsDispatch", viewport: { width: 1200, height: 900 }, onApply: (command: Record<string, unknown>) => {
    applied.push(command);
    return refuse.answer(command);
  } }));
});
afterAll(() => stopEntryPage({ browser, core }));
beforeEach(() => {
  refuse.clear();
});

const call = entryCaller(() => page, "DialogsPage");

const IN = 914400;
const CM = 360000;
const box = (id: number, t: { x?: number; y?: number; w: number; h: number; rotationDeg?: number }, extra: Record<string, unknown> = {}) => ({
  id,
  name: `Box ${id}`,
  transform: { x: 0, y: 0, rotationDeg: 0, ...t },
  kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "Hi" }] }] } } },
  ...extra,
});

async function mount(shapes: unknown[], options: { commands?: unknown[]; language?: string } = {}) {
  const slide = await call<number>("mount", shapes, options.commands ?? [], options.language ?? "en");
  await call("settled");
  applied = [];
  return slide;
}
const settle = async () => {
  await call("settled");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
};
type ShapeJson = { id: number; alt?: string | null; fill?: unknown; transform: Record<string, number>; lockAspect?: boolean; kind: { kind: string; value: Record<string, unknown> } };
const shapesNow = () => call<ShapeJson[]>("shapes");
const shapeNow = async (id: number) => (await shapesNow()).find((s) => s.id === id)!;
/** A table shape of rows × cols cells 1 in square; `merged` gives spans by "row,col" (the cells they cover marked). */
function table(id: number, rows: number, cols: number, merged: Record<string, { rowSpan: number; colSpan: number }> = {}) {
  const cells = Array.from({ length: rows }, () => Array.from({ length: cols }, () => ({ text: { paragraphs: [{}] } }) as Record<string, unknown>));
  for (const [at, span] of Object.entries(merged)) {
    const [r, c] = at.split(",").map(Number);
    for (let i = r; i < r + span.rowSpan; i++) for (let j = c; j < c + span.colSpan; j++) cells[i][j].covered = true;
    cells[r][c] = { ...cells[r][c], ...span, covered: undefined };
  }
  return {
    id,
    name: `Table ${id}`,
    transform: { x: 0, y: 0, w: cols * IN, h: rows * IN, rotationDeg: 0 },
    kind: { kind: "table", value: { rows: Array.from({ length: rows }, () => ({ height: IN })), cols: Array.from({ length: cols }, () => ({ width: IN })), cells } },
  };
}
const typeInto = async (testId: string, text: string) => {
  await page.fill(`[data-testid=${testId}]`, text);
};

describe("Format Shape", () => {
  it("sends nothing for OK without changes", async () => {
    await mount([box(5, { x: IN, y: IN, w: 2 * IN, h: IN, rotationDeg: 30 }, { fill: { kind: "solid", value: { kind: "rgb", value: "FF0000" } } })]);
    await call("set", { selection: [5] });
    await call("openDialog", { kind: "format" });
    expect(await page.isVisible("[data-testid=dialog-format]")).toBe(true);
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([]);
    expect((await call<{ dialog: unknown }>("state")).dialog).toBeNull();
  });

  it("keeps a fill that is not solid through an OK that changes the rotation, and one undo gives the document back", async () => {
    await mount([box(5, { w: 2 * CM, h: CM })]);
    const before = await call<string>("presentationText");
    const fill = (await shapeNow(5)).fill;
    expect(fill).not.toMatchObject({ kind: "solid" });
    await call("set", { selection: [5] });
    await call("openDialog", { kind: "format" });
    expect(await page.isChecked("[data-testid=fmt-fill-none]")).toBe(true);
    expect(await page.isDisabled("[data-testid=fmt-fill-color]")).toBe(true);
    await typeInto("fmt-dlg-rotation", "370");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    const s = await shapeNow(5);
    expect(s.transform.rotationDeg).toBe(10);
    expect(s.fill).toEqual(fill);
    await call("undo");
    expect(await call<string>("presentationText")).toBe(before);
  });

  it("lets a shape turned by a fraction of a degree be moved", async () => {
    await mount([box(5, { w: 2 * CM, h: CM, rotationDeg: 30.5 })]);
    await call("set", { selection: [5] });
    await call("openDialog", { kind: "format" });
    await typeInto("fmt-dlg-x", "1.5");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([{ type: "setTransform", shapes: [[5, { x: 540000, y: 0, w: 2 * CM, h: CM, rotationDeg: 30.5 }]] }]);
  });

  it("turns no fill off into a solid fill of the swatch colour", async () => {
    await mount([box(5, { w: 2 * CM, h: CM })]);
    await call("set", { selection: [5] });
    await call("openDialog", { kind: "format" });
    await page.uncheck("[data-testid=fmt-fill-none]");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([{ type: "setShapeStyle", shapes: [5], fill: { kind: "solid", value: { kind: "rgb", value: "4472C4" } } }]);
  });
});

describe("Alt Text", () => {
  it.each([
    ["spaces only remove the alt text", "   ", [{ type: "setAltText", shape: 5, alt: null }], undefined],
    ["a text is stored trimmed", "  A red box ", [{ type: "setAltText", shape: 5, alt: "A red box" }], "A red box"],
    ["the same text sends nothing", "Logo", [], "Logo"],
  ])("%s", async (_, typed, sent, stored) => {
    await mount([box(5, { w: CM, h: CM }, { alt: "Logo" })]);
    await call("openDialog", { kind: "alt", shape: 5 });
    expect(await page.inputValue("[data-testid=alt-text]")).toBe("Logo");
    await typeInto("alt-text", typed);
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual(sent);
    expect((await shapeNow(5)).alt ?? undefined).toBe(stored);
  });
});

describe("the table dialogs", () => {
  it("inserts 75 columns for 100 typed, the new table selected", async () => {
    await mount([]);
    await call("openDialog", { kind: "insertTable" });
    expect(await page.inputValue("[data-testid=table-cols]")).toBe("5");
    expect(await page.inputValue("[data-testid=table-rows]")).toBe("2");
    await typeInto("table-cols", "100");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "insertTable", rows: 2, cols: 75 });
    const shapes = await shapesNow();
    const table = shapes.find((s) => s.kind.kind === "table")!;
    expect((table.kind.value.cols as unknown[]).length).toBe(75);
    expect((await call<{ selection: number[] }>("state")).selection).toEqual([table.id]);
  });

  it("refuses to submit a count below one", async () => {
    await mount([]);
    await call("openDialog", { kind: "insertTable" });
    await typeInto("table-rows", "0");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([]);
    expect(await page.isVisible("[data-testid=dialog-insertTable]")).toBe(true);
  });

  it.each([
    ["2 × 2", "2", "2", true],
    ["3 × 2", "3", "2", false],
  ])("splits a 4 × 2 merged cell into %s: %s", async (_, rows, cols, allowed) => {
    await mount([table(91, 4, 3, { "0,0": { rowSpan: 4, colSpan: 2 } })]);
    await call("set", { selection: [91], cellSel: { shape: 91, range: { r0: 0, c0: 0, r1: 0, c1: 0 } } });
    await call("openDialog", { kind: "splitCells" });
    expect([await page.inputValue("[data-testid=split-rows]"), await page.inputValue("[data-testid=split-cols]")]).toEqual(["4", "2"]);
    await typeInto("split-rows", rows);
    await typeInto("split-cols", cols);
    expect(await page.isDisabled("[data-testid=dialog-ok]")).toBe(!allowed);
    expect(await page.isVisible("[data-testid=split-invalid]")).toBe(!allowed);
    if (!allowed) return;
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([{ type: "splitTableCellGrid", shape: 91, row: 0, col: 0, rows: 2, cols: 2 }]);
    const cells = (await shapeNow(91)).kind.value.cells as { rowSpan?: number; colSpan?: number }[][];
    expect([cells[0][0].rowSpan ?? 1, cells[0][0].colSpan ?? 1]).toEqual([2, 1]);
  });

  it("opens Split Cells with the spans of the merged cell covering a range that starts on a covered cell", async () => {
    await mount([table(91, 4, 3, { "0,0": { rowSpan: 4, colSpan: 2 } })]);
    await call("set", { selection: [91], cellSel: { shape: 91, range: { r0: 1, c0: 1, r1: 1, c1: 1 } } });
    await call("openDialog", { kind: "splitCells" });
    expect([await page.inputValue("[data-testid=split-rows]"), await page.inputValue("[data-testid=split-cols]")]).toEqual(["4", "2"]);
    await typeInto("split-rows", "2");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([{ type: "splitTableCellGrid", shape: 91, row: 0, col: 0, rows: 2, cols: 2 }]);
  });

  it("gives every cell of the range the cell text layout in one command", async () => {
    await mount([table(91, 2, 2)]);
    await call("set", { selection: [91] });
    await call("openDialog", { kind: "cellLayout" });
    expect(await page.inputValue("[data-testid=cell-layout-left]")).toBe("0.1");
    await page.selectOption("[data-testid=cell-layout-anchor]", "bottom");
    await typeInto("cell-layout-left", "0.5");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([
      {
        type: "setTableCellProps", shape: 91, row: 0, col: 0, rowSpan: 2, colSpan: 2,
        patch: { anchor: "bottom", vert: "horizontal", margins: { left: 457200, right: 91440, top: 45720, bottom: 45720 } },
      },
    ]);
  });

  it("sends nothing for OK without changes in centimetres, where the margins show rounded", async () => {
    await mount([table(91, 2, 2)], { language: "de" });
    await call("set", { selection: [91] });
    await call("openDialog", { kind: "cellLayout" });
    expect(await page.inputValue("[data-testid=cell-layout-left]")).toBe("0.25");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([]);
    expect((await call<{ dialog: unknown }>("state")).dialog).toBeNull();
  });
});

describe("Rename Section", () => {
  it("opens with the name selected and sends the trimmed new name", async () => {
    await mount([], { commands: [{ type: "addSection", name: "Intro", firstSlide: "$slide" }] });
    await call("openDialog", { kind: "renameSection", index: 0 });
    const selected = await page.$eval("[data-testid=section-name]", (e) => {
      const el = e as HTMLInputElement;
      return [document.activeElement === el, el.value.slice(el.selectionStart ?? 0, el.selectionEnd ?? 0)];
    });
    expect(selected).toEqual([true, "Intro"]);
    await page.keyboard.type("  Results ");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toEqual([{ type: "renameSection", index: 0, name: "Results" }]);
    expect((await call<{ name: string }[]>("sections"))[0].name).toBe("Results");
  });

  it("keeps OK off for a blank name and sends nothing for the same one", async () => {
    await mount([], { commands: [{ type: "addSection", name: "Intro", firstSlide: "$slide" }] });
    await call("openDialog", { kind: "renameSection", index: 0 });
    await typeInto("section-name", "   ");
    expect(await page.isDisabled("[data-testid=dialog-ok]")).toBe(true);
    await typeInto("section-name", " Intro");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([]);
  });
});

// Two 1 × 1 PNGs.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";
const OTHER_PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

describe("the replace-picture chooser", () => {
  it("replaces the picture it was opened for with the chosen file's bytes and type", async () => {
    await mount([], { commands: [{ type: "insertPicture", slide: "$slide", contentType: "image/png", bytesBase64: PNG, newId: -1 }] });
    const id = (await shapesNow()).find((s) => s.kind.kind === "picture")!.id;
    const chooser = page.waitForEvent("filechooser");
    await call("openDialog", { kind: "replacePicture", shape: id });
    await (await chooser).setFiles([{ name: "new.png", mimeType: "image/png", buffer: Buffer.from(OTHER_PNG, "base64") }]);
    await expect.poll(() => applied.length).toBe(1);
    await settle();
    expect(applied).toEqual([{ type: "replacePicture", shape: id, contentType: "image/png", bytesBase64: OTHER_PNG }]);
    expect((await call<{ dialog: unknown; toasts: string[] }>("state"))).toMatchObject({ dialog: null, toasts: [] });
  });

  it("closes the dialog state at once and changes nothing when no file is chosen", async () => {
    await mount([box(5, { w: CM, h: CM })]);
    const chooser = page.waitForEvent("filechooser");
    await call("openDialog", { kind: "replacePicture", shape: 5 });
    await (await chooser).setFiles([]);
    await settle();
    expect((await call<{ dialog: unknown }>("state")).dialog).toBeNull();
    expect(applied).toEqual([]);
  });
});

describe("the format pane's number fields", () => {
  it.each([
    ["en", "fmt-x", { x: 1234 * IN }, "1234"],
    ["de", "fmt-x", { x: 1234 * CM }, "1234"],
    ["en", "fmt-height", { h: 2.5 * IN }, "2.5"],
    ["de", "fmt-height", { h: 2.5 * CM }, "2,5"],
    ["de", "fmt-width", { w: Math.round(1.23456 * CM) }, "1,23"],
  ])("in %s, %s showing its value survives focus and blur: %j", async (language, field, t, text) => {
    await mount([box(5, { w: CM, h: CM, ...t })], { language });
    await call("set", { selection: [5], formatPane: "size" });
    const before = await call<string>("presentationText");
    expect(await page.inputValue(`[data-testid=${field}]`)).toBe(text);
    await page.focus(`[data-testid=${field}]`);
    await page.focus("[data-testid=fmt-rotation]");
    await page.focus(`[data-testid=${field}]`);
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toEqual([]);
    expect(await page.inputValue(`[data-testid=${field}]`)).toBe(text);
    expect(await call<string>("presentationText")).toBe(before);
  });

  it.each([
    ["de", "3,75", 3.75 * CM],
    ["de", "3.75", 3.75 * CM],
    ["en", "3.75", 3.75 * IN],
  ])("in %s reads %s as a length", async (language, typed, emu) => {
    await mount([box(5, { w: CM, h: CM })], { language });
    await call("set", { selection: [5], formatPane: "size" });
    await typeInto("fmt-height", typed);
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toMatchObject([{ type: "setTransform", shapes: [[5, { x: 0, y: 0, w: CM, h: emu }]] }]);
  });

  it.each([
    ["en", "1,5"],
    ["en", "abc"],
    ["de", "1.234,5"],
    ["en", ""],
  ])("in %s restores the field for the unreadable %j and sends nothing", async (language, typed) => {
    await mount([box(5, { w: CM, h: CM })], { language });
    await call("set", { selection: [5], formatPane: "size" });
    const shown = await page.inputValue("[data-testid=fmt-width]");
    await typeInto("fmt-width", typed);
    await page.focus("[data-testid=fmt-rotation]");
    await settle();
    expect(applied).toEqual([]);
    expect(await page.inputValue("[data-testid=fmt-width]")).toBe(shown);
  });
});

describe("the format pane's size page", () => {
  it("scales two locked shapes by their own ratios in one command that one undo takes back", async () => {
    await mount([box(11, { w: 2 * IN, h: IN }, { lockAspect: true }), box(12, { x: 3 * IN, w: IN, h: IN }, { lockAspect: true })]);
    await call("set", { selection: [11, 12], formatPane: "size" });
    const before = await call<string>("presentationText");
    expect(await page.inputValue("[data-testid=fmt-height]")).toBe("1");
    expect(await page.inputValue("[data-testid=fmt-width]")).toBe("");
    expect(await page.inputValue("[data-testid=fmt-x]")).toBe("");
    expect(await page.isChecked("[data-testid=fmt-lock]")).toBe(true);
    await typeInto("fmt-height", "2");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    const sizes = (await shapesNow()).filter((s) => s.id > 10).map((s) => [s.transform.w / IN, s.transform.h / IN]);
    expect(sizes).toEqual([[4, 2], [2, 2]]);
    await call("undo");
    expect(await call<string>("presentationText")).toBe(before);
  });

  it("moves every selected shape to a typed horizontal position", async () => {
    await mount([box(11, { x: IN, w: IN, h: IN }), box(12, { x: 3 * IN, y: IN, w: IN, h: 2 * IN })]);
    await call("set", { selection: [11, 12], formatPane: "size" });
    await typeInto("fmt-x", "0.5");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    expect((await shapesNow()).filter((s) => s.id > 10).map((s) => [s.transform.x, s.transform.y])).toEqual([[457200, 0], [457200, IN]]);
    expect(await page.inputValue("[data-testid=fmt-x]")).toBe("");
  });

  it("shows the unchanged value with one toast when the core refuses the change", async () => {
    await mount([box(5, { w: CM, h: CM })], { language: "de" });
    await call("set", { selection: [5], formatPane: "size" });
    const before = await call<string>("presentationText");
    refuse.next("setTransform");
    await typeInto("fmt-rotation", "450");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setTransform"]);
    expect((await call<{ toasts: string[] }>("state")).toasts).toEqual([expect.stringContaining("refused for the test")]);
    expect(await page.inputValue("[data-testid=fmt-rotation]")).toBe("0");
    expect(await call<string>("presentationText")).toBe(before);
  });

  it("stores a typed rotation of 450 as 90", async () => {
    await mount([box(5, { w: CM, h: CM })]);
    await call("set", { selection: [5], formatPane: "size" });
    await typeInto("fmt-rotation", "450");
    await page.keyboard.press("Enter");
    await settle();
    expect((await shapeNow(5)).transform.rotationDeg).toBe(90);
    expect(await page.inputValue("[data-testid=fmt-rotation]")).toBe("90");
  });
});

describe("the format pane's text and cell pages", () => {
  it("shows that a picture-less selection without text boxes has no text, and changes only the text box of a mixed one", async () => {
    const line = { ...box(7, { w: IN, h: 0 }), kind: { kind: "auto", value: { geometry: "line" } } };
    await mount([line, box(8, { x: IN, w: IN, h: IN })]);
    await call("set", { selection: [7], formatPane: "text" });
    expect(await page.textContent("[data-testid=format-pane]")).toContain("The selection holds no text box.");
    await call("set", { selection: [7, 8] });
    await typeInto("fmt-columns", "17");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied.map((c) => [c.type, c.shapes])).toEqual([["setBodyProps", [8]]]);
    expect((applied[0].props as { columns: number }).columns).toBe(16);
  });

  it("shows a shrunk text box's scale and drops it for Do not Autofit", async () => {
    const shrunk = box(5, { w: 2 * IN, h: IN });
    (shrunk.kind.value.text as Record<string, unknown>).props = { autofit: "shrink", fontScale: 62500, lineReduction: 10000 };
    await mount([shrunk]);
    await call("set", { selection: [5], formatPane: "text" });
    expect(await page.textContent("[data-testid=fmt-font-scale]")).toBe("Text shrunk to 62.5 %");
    // The radio follows the model: it shows the choice once the core's reply is in.
    await page.click("[data-testid=fmt-autofit] input[value=none]");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setBodyProps"]);
    expect(applied[0].props).toMatchObject({ autofit: "none" });
    expect(applied[0].props).not.toHaveProperty("fontScale");
    expect(applied[0].props).not.toHaveProperty("lineReduction");
    expect(await page.$("[data-testid=fmt-font-scale]")).toBeNull();
  });

  it("gives every cell of a range of mixed margins the top-left cell's other margins with the edited one", async () => {
    const t = table(91, 1, 2);
    const cells = t.kind.value.cells;
    cells[0][0].text = { props: { insets: { left: 1000, top: 2000, right: 3000, bottom: 4000 } }, paragraphs: [{}] };
    await mount([t]);
    await call("set", { selection: [91], formatPane: "text" });
    expect(await page.inputValue("[data-testid=fmt-cell-left]")).toBe("");
    await typeInto("fmt-cell-left", "1");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toEqual([
      { type: "setTableCellProps", shape: 91, row: 0, col: 0, rowSpan: 1, colSpan: 2, patch: { margins: { left: IN, top: 2000, right: 3000, bottom: 4000 } } },
    ]);
  });

  it("sends nothing for inside horizontal borders on one row, and a solid border for a weight on none", async () => {
    await mount([table(91, 3, 3)]);
    await call("set", { selection: [91], formatPane: "cell", cellSel: { shape: 91, range: { r0: 1, c0: 0, r1: 1, c1: 2 } } });
    await page.selectOption("[data-testid=fmt-border-side]", "insideH");
    await page.selectOption("[data-testid=fmt-border-dash]", "dash");
    await settle();
    expect(applied).toEqual([]);
    await page.selectOption("[data-testid=fmt-border-side]", "left");
    await typeInto("fmt-border-weight", "2");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toEqual([
      {
        type: "setTableCellProps", shape: 91, row: 1, col: 0, rowSpan: 1, colSpan: 1,
        patch: { left: { fill: { kind: "solid", value: { kind: "rgb", value: "000000" } }, width: 25400, dash: "solid" } },
      },
    ]);
    const cells = (await shapeNow(91)).kind.value.cells as { borders?: { left?: { width?: number } } }[][];
    expect(cells[1][0].borders?.left?.width).toBe(25400);
  });
});
