import { describe, expect, it } from "vitest";

import { DRAVO_ENGLISH, SHARED_ENGLISH } from "../../platform/i18n/catalogues";
import { Translator } from "../../platform/i18n/translator";
import type { Table, TableCell, TableStyleDef } from "../../platform/model/generated";
import { builtInTableStyles } from "../../render/scene/builtin_table_styles";
import {
  builtInGroup, canMergeCells, penPointsText, penWidthEmu, PEN_WEIGHTS_PT, tablePreview, tableStyleDisplayName, tableStyleSections,
} from "./table_styles";

const translator = new Translator();
translator.extend({ en: { ...SHARED_ENGLISH, ...DRAVO_ENGLISH } });
const t = (key: string, params?: Record<string, unknown>) => translator.translate("en", key, params);
const byName = (name: string) => builtInTableStyles.find((s) => s.name === name)!;

describe("table style names", () => {
  it.each([
    ["Medium Style 2 - Accent 1", "Medium Style 2 – Accent 1"],
    ["Dark Style 2 - Accent 5/Accent 6", "Dark Style 2 – Accent 5/Accent 6"],
    ["Themed Style 1 - Accent 3", "Themed Style 1 – Accent 3"],
    ["Light Style 3", "Light Style 3"],
    ["No Style, Table Grid", "No Style, Table Grid"],
    ["No Style, No Grid", "No Style, No Grid"],
    ["Medium Style 12", "Medium Style 12"],
    ["Corporate - Accent 1", "Corporate - Accent 1"],
    ["medium style 2 - accent 1", "medium style 2 - accent 1"],
  ])("%s reads %s", (name, shown) => {
    expect(tableStyleDisplayName(name, t)).toBe(shown);
  });

  it("gives every built-in style a name of the known form", () => {
    for (const s of builtInTableStyles) expect(tableStyleDisplayName(s.name, t)).toBe(s.name.replace(" - Accent", " – Accent"));
  });
});

describe("table style groups", () => {
  it("shows a Document section only for a document with styles, and then first", () => {
    expect(tableStyleSections(undefined, builtInTableStyles).map((s) => s.id)).toEqual(["best", "light", "medium", "dark"]);
    expect(tableStyleSections([], builtInTableStyles).map((s) => s.id)).toEqual(["best", "light", "medium", "dark"]);
    const own: TableStyleDef = { id: "{ABC}", name: "Ours" };
    const sections = tableStyleSections([own], builtInTableStyles);
    expect(sections.map((s) => s.id)).toEqual(["custom", "best", "light", "medium", "dark"]);
    expect(sections[0].styles).toEqual([own]);
  });

  it("puts every built-in style into exactly one of Light, Medium and Dark, and the first accents into Best Match", () => {
    const light = builtInGroup("light", builtInTableStyles), medium = builtInGroup("medium", builtInTableStyles), dark = builtInGroup("dark", builtInTableStyles);
    expect(light.length + medium.length + dark.length).toBe(builtInTableStyles.length);
    expect(new Set([...light, ...medium, ...dark]).size).toBe(builtInTableStyles.length);
    expect(builtInGroup("best", builtInTableStyles).map((s) => s.name)).toEqual([
      "Themed Style 1 - Accent 1", "Themed Style 2 - Accent 1", "Light Style 1 - Accent 1", "Light Style 2 - Accent 1",
      "Light Style 3 - Accent 1", "Medium Style 1 - Accent 1", "Medium Style 2 - Accent 1", "Medium Style 3 - Accent 1",
      "Medium Style 4 - Accent 1", "Dark Style 1 - Accent 1", "Dark Style 2 - Accent 1/Accent 2",
    ]);
  });
});

describe("table style preview", () => {
  const palette = { accent1: "112233", light1: "FFFFFF", dark1: "000000" };
  const medium2 = byName("Medium Style 2 - Accent 1");

  it("lays a 5 × 4 sample of equal cells over the picture from (1, 1)", () => {
    const p = tablePreview(medium2, {}, palette);
    expect(p.cells).toHaveLength(20);
    const last = p.cells.at(-1)!;
    expect([last.row, last.col]).toEqual([4, 3]);
    expect(last.x + last.w).toBeCloseTo(43);
    expect(last.y + last.h).toBeCloseTo(29);
    expect(p.cells[5]).toMatchObject({ row: 1, col: 1, x: 11.5, y: 6.6 });
  });

  it("follows the look: a header row in the accent with light text bars, bands alternating", () => {
    const plain = tablePreview(medium2, {}, palette);
    const looked = tablePreview(medium2, { firstRow: true, bandRows: true }, palette);
    const rowColour = (p: typeof plain, r: number) => [...new Set(p.cells.filter((c) => c.row === r).map((c) => c.color))];
    expect(rowColour(looked, 0)).toEqual(["#112233"]);
    expect(new Set([0, 1, 2, 3, 4].map((r) => rowColour(plain, r)[0])).size).toBe(1);
    expect(rowColour(looked, 1)).toEqual(rowColour(looked, 3));
    expect(rowColour(looked, 1)).not.toEqual(rowColour(looked, 2));
    const headerBars = looked.bars.filter((b) => b.y < 6.6);
    expect(headerBars.map((b) => b.color)).toEqual(["#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF"]);
    expect(headerBars[0]).toMatchObject({ x: 1 + 10.5 * 0.25, w: 10.5 * 0.5, h: 0.9 });
    expect(headerBars[0].y).toBeCloseTo(1 + 5.6 * 0.4);
  });

  it("fills white where the style gives no fill and draws borders by their weight", () => {
    const grid = tablePreview(byName("No Style, Table Grid"), {}, palette);
    expect(new Set(grid.cells.map((c) => c.color))).toEqual(new Set(["#FFFFFF"]));
    expect(grid.lines.length).toBeGreaterThan(0);
    expect(new Set(grid.lines.map((l) => l.width))).toEqual(new Set([0.6]));
    // Dark Style 2's total row has a 4 pt top border.
    const dark = tablePreview(byName("Dark Style 2 - Accent 1/Accent 2"), { lastRow: true }, palette);
    const totalTop = dark.lines.filter((l) => l.y1 === l.y2 && Math.abs(l.y1 - (1 + 4 * 5.6)) < 1e-9);
    expect(totalTop.length).toBeGreaterThan(0);
    expect(totalTop.every((l) => l.width === 1.4)).toBe(true);
  });
});

describe("border pen weights", () => {
  it.each([[0.25, 3175, "0.25"], [1, 12700, "1"], [2.25, 28575, "2.25"], [4.5, 57150, "4.5"]])("%s pt is %s EMU and reads %s", (pt, emu, text) => {
    expect(penWidthEmu(pt)).toBe(emu);
    expect(penPointsText(pt)).toBe(text);
  });
  it("offers exactly one weight equal to the initial 1 pt pen", () => {
    expect(PEN_WEIGHTS_PT.filter((p) => penWidthEmu(p) === 12700)).toEqual([1]);
  });
});

describe("merging cells", () => {
  const cell = (extra: Partial<TableCell> = {}): TableCell => ({ text: {}, ...extra });
  // 3 × 3 with the top-left 2 × 2 merged.
  const merged = {
    rows: [{ height: 1 }, { height: 1 }, { height: 1 }],
    cols: [{ width: 1 }, { width: 1 }, { width: 1 }],
    cells: [
      [cell({ rowSpan: 2, colSpan: 2 }), cell({ covered: true }), cell()],
      [cell({ covered: true }), cell({ covered: true }), cell()],
      [cell(), cell(), cell()],
    ],
  } as unknown as Table;
  it.each([
    ["no range", null, false],
    ["one plain cell", { r0: 2, c0: 2, r1: 2, c1: 2 }, false],
    ["two plain cells", { r0: 2, c0: 1, r1: 2, c1: 2 }, true],
    ["the merged cell's anchor", { r0: 0, c0: 0, r1: 0, c1: 0 }, false],
    ["a covered part of the merged cell", { r0: 1, c0: 1, r1: 1, c1: 1 }, false],
    ["the whole merged cell", { r0: 0, c0: 0, r1: 1, c1: 1 }, false],
    ["a covered part and its neighbour", { r0: 1, c0: 1, r1: 1, c1: 2 }, true],
    ["the merged cell and the row below", { r0: 1, c0: 0, r1: 2, c1: 0 }, true],
  ])("%s: %s", (_, range, allowed) => {
    expect(canMergeCells(merged, range)).toBe(allowed);
  });
});
