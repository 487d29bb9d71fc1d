import { describe, expect, it } from "vitest";

import type { Line, Table, TableCell, TableStyleDef, Theme } from "../../platform/model/generated";
import { builtInTableStyles } from "./builtin_table_styles";
import { cellAt, cellLookOf, cellStyleOf, layOutTable, partsAt, tableStyleOf } from "./table";
import { estimateMeasure } from "./text_style";

const rgb = (value: string) => ({ kind: "rgb", value }) as const;
const solidFill = (value: string) => ({ kind: "solid", value: rgb(value) }) as const;
const line = (value: string, width = 9525): Line => ({ fill: solidFill(value), width });
const noInsets = { left: 0, top: 0, right: 0, bottom: 0 };
const cell = (text = "", extra: Partial<TableCell> = {}): TableCell => ({
  text: { props: { insets: noInsets }, paragraphs: [{ runs: [{ text, props: { size: 1200 } }] }] }, ...extra,
});
const grid = (rows: number, cols: number, look: Table["look"] = {}): Table => ({
  rows: Array.from({ length: rows }, () => ({ height: 20 * 9525 })),
  cols: Array.from({ length: cols }, () => ({ width: 100 * 9525 })),
  cells: Array.from({ length: rows }, () => Array.from({ length: cols }, () => cell())),
  styleId: "{S}",
  look,
});
const all = { firstRow: true, firstCol: true, lastRow: true, lastCol: true, bandRows: true, bandCols: true };

describe("style parts of a cell", () => {
  it.each<[string, number, number, Table["look"], number, number, string[]]>([
    ["1 × 1 with every flag", 1, 1, all, 0, 0, ["whole", "firstCol", "firstRow", "nwCell"]],
    ["banded rows below a header: row 1", 4, 1, { firstRow: true, bandRows: true }, 1, 0, ["whole", "band1H"]],
    ["banded rows below a header: row 2", 4, 1, { firstRow: true, bandRows: true }, 2, 0, ["whole", "band2H"]],
    ["last row and column meet", 3, 3, all, 2, 2, ["whole", "lastCol", "lastRow", "seCell"]],
    ["first row, last column", 3, 3, all, 0, 2, ["whole", "lastCol", "firstRow", "neCell"]],
    ["inner banded cell", 4, 4, all, 1, 2, ["whole", "band2V", "band1H"]],
    ["no flags", 2, 2, {}, 1, 1, ["whole"]],
  ])("%s", (_n, rows, cols, look, r, c, want) => {
    expect(partsAt({ look }, rows, cols, r, c).map((p) => p.name)).toEqual(want);
  });
});

describe("cell styles", () => {
  const style: TableStyleDef = {
    id: "{S}", name: "s",
    whole: { fill: solidFill("EEEEEE"), insideH: line("111111"), insideV: line("222222"), left: line("333333") },
    firstRow: { fill: solidFill("0000FF"), bold: true, textColor: rgb("FFFFFF"), bottom: line("FF0000", 28575) },
    band1H: { fill: { kind: "none" } },
  };
  it("the header's bottom border wins over the inside border of the row below", () => {
    const t = grid(3, 2, { firstRow: true });
    expect(cellStyleOf(t, style, 1, 0).borders.top).toEqual({ color: rgb("FF0000"), width: 28575 });
    expect(cellStyleOf(t, style, 0, 0).borders.bottom).toEqual({ color: rgb("FF0000"), width: 28575 });
    expect(cellStyleOf(t, style, 1, 0).borders.bottom).toEqual({ color: rgb("111111"), width: 9525 });
    expect(cellStyleOf(t, style, 1, 0).borders.left).toEqual({ color: rgb("333333"), width: 9525 });
    expect(cellStyleOf(t, style, 1, 1).borders.left).toEqual({ color: rgb("222222"), width: 9525 });
    expect(cellStyleOf(t, style, 1, 1).borders.right).toBeNull();
  });
  it("fills, bold and text colour follow the cascade", () => {
    const t = grid(3, 2, { firstRow: true });
    expect(cellStyleOf(t, style, 0, 0)).toMatchObject({ fill: solidFill("0000FF"), bold: true, textColor: rgb("FFFFFF") });
    expect(cellStyleOf(t, style, 2, 0)).toMatchObject({ fill: solidFill("EEEEEE"), bold: false, textColor: null });
  });
  it("a cascade without a solid fill shows the style's background", () => {
    const t = grid(3, 1, { firstRow: true, bandRows: true });
    expect(cellStyleOf(t, { ...style, background: solidFill("ABABAB") }, 1, 0).fill).toEqual(solidFill("ABABAB"));
    expect(cellStyleOf(t, style, 1, 0).fill).toBeNull();
  });
  it("a cell's own fill of none stays unfilled; without its own fill it shows the style's", () => {
    const cs = cellStyleOf(grid(2, 2), style, 1, 1);
    expect(cellLookOf(cell("", { fill: { kind: "none" } }), cs).fill).toBeNull();
    expect(cellLookOf(cell(""), cs).fill).toEqual(solidFill("EEEEEE"));
  });
  it("a cell's own side replaces the style's, a side without a solid fill removes it, diagonals are the cell's", () => {
    const cs = cellStyleOf(grid(2, 2), style, 1, 1);
    const look = cellLookOf(cell("", { borders: { top: { fill: { kind: "none" } }, right: line("00FF00"), diagUp: line("0F0F0F") } }), cs);
    expect(look.borders).toEqual({ left: { color: rgb("222222"), width: 9525 }, right: { color: rgb("00FF00"), width: 9525 }, top: null, bottom: null });
    expect(look.diagUp).toEqual({ color: rgb("0F0F0F"), width: 9525 });
    expect(look.diagDown).toBeNull();
  });
  it("no style gives nothing", () => {
    expect(cellStyleOf(grid(1, 1), null, 0, 0)).toEqual({ fill: null, borders: { left: null, right: null, top: null, bottom: null }, bold: false, textColor: null });
  });
  it("the built-in styles are all there; a lower-case id finds Medium Style 2 - Accent 1", () => {
    expect(builtInTableStyles).toHaveLength(74);
    expect(new Set(builtInTableStyles.map((s) => s.id.toUpperCase())).size).toBe(74);
    const s = tableStyleOf({ styleId: "{5c22544a-7ee6-4342-b048-85bdc9fd1c3a}" }, [], builtInTableStyles);
    expect(s?.name).toBe("Medium Style 2 - Accent 1");
    // Its header row is accent 1 with bold light text, over a band of tinted accent.
    const t = grid(3, 2, { firstRow: true, bandRows: true });
    expect(cellStyleOf(t, s, 0, 0)).toMatchObject({ bold: true, fill: { kind: "solid", value: { kind: "theme", value: { slot: "accent1" } } } });
  });
  it("the document's styles come first; ids match ignoring case", () => {
    const builtIn = [{ id: "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}", name: "builtin" }];
    const own = [{ id: "{X}", name: "own" }];
    expect(tableStyleOf({ styleId: "{5c22544a-7ee6-4342-b048-85bdc9fd1c3a}" }, own, builtIn)?.name).toBe("builtin");
    expect(tableStyleOf({ styleId: "{x}" }, own, [{ id: "{X}", name: "b" }])?.name).toBe("own");
    expect(tableStyleOf({ styleId: "{nope}" }, own, builtIn)).toBeNull();
    expect(tableStyleOf({}, own, builtIn)).toBeNull();
  });
});

describe("table layout", () => {
  const ctx = { theme: null as Theme | null };
  it("a row grows to its text; a cell spanning two rows does not grow them", () => {
    const t = grid(3, 2);
    t.cells[0][0] = cell("a\nb\nc\nd\ne");
    t.cells[1][1] = cell("a\nb\nc\nd\ne\nf\ng\nh", { rowSpan: 2 });
    t.cells[2][1] = cell("", { covered: true });
    const l = layOutTable(t, null, ctx, estimateMeasure);
    // Five lines of 12 pt text are 5 × 1.2 × 16 pixels high.
    expect(l.rowEdges[1]).toBeCloseTo(96, 9);
    expect(l.rowEdges[2] - l.rowEdges[1]).toBe(20);
    expect(l.rowEdges[3] - l.rowEdges[2]).toBe(20);
    expect(l.cells.map((c) => [c.row, c.col])).toEqual([[0, 0], [0, 1], [1, 0], [1, 1], [2, 0]]);
    expect(l.cells[3]).toMatchObject({ rowSpan: 2, h: 40 });
  });
  it("styled text takes the style's colour and bold", () => {
    const t = grid(1, 1, { firstRow: true });
    t.cells[0][0] = cell("x");
    const s: TableStyleDef = { id: "{S}", name: "s", firstRow: { bold: true, textColor: rgb("FFFFFF") } };
    const f = layOutTable(t, s, ctx, estimateMeasure).cells[0].text.fragments[0];
    expect(f).toMatchObject({ fill: "#FFFFFF", fontStyle: "bold" });
  });
  it.each<[number, number, { row: number; col: number }]>([
    [-5, 10, { row: 0, col: 0 }],
    [150, 10, { row: 0, col: 1 }],
    [50, 25, { row: 1, col: 0 }],
    [50, 999, { row: 1, col: 0 }],
    [999, -1, { row: 0, col: 1 }],
  ])("the cell at (%d, %d)", (x, y, want) => {
    expect(cellAt({ colEdges: [0, 100, 200], rowEdges: [0, 20, 40] }, x, y)).toEqual(want);
  });
});
