import { describe, expect, it } from "vitest";

import type { Table, TableCell, Transform } from "../../platform/model/generated";
import { commitFieldText } from "../../platform/i18n/number_field";
import { cellsOfRange, columnCount, commonValue, EMU_PER_UNIT, paneRotation, sizeTransforms } from "./format_rules";
import { expandRange } from "../../document/store/table_cells";

const IN = EMU_PER_UNIT.in;
const box = (w: number, h: number): Transform => ({ x: 10, y: 20, w: w * IN, h: h * IN, rotationDeg: 15 });

describe("the size rule", () => {
  it("scales each locked shape by its own ratio", () => {
    const shapes = [
      { id: 1, transform: box(2, 1), locked: true },
      { id: 2, transform: box(1, 1), locked: true },
    ];
    expect(sizeTransforms(shapes, "h", 2, IN)).toEqual([
      [1, { ...box(4, 2) }],
      [2, { ...box(2, 2) }],
    ]);
  });

  it("changes only the typed length when one shape is not locked", () => {
    const shapes = [
      { id: 1, transform: box(2, 1), locked: true },
      { id: 2, transform: box(1, 1), locked: false },
    ];
    expect(sizeTransforms(shapes, "w", 3, IN).map(([, t]) => [t.w / IN, t.h / IN])).toEqual([
      [3, 1],
      [3, 1],
    ]);
  });

  it("never makes a length below one EMU, nor divides by a zero length", () => {
    const [[, t]] = sizeTransforms([{ id: 1, transform: { x: 0, y: 0, w: 0, h: 500 }, locked: true }], "w", 0, IN);
    expect([t.w, t.h]).toEqual([1, 500]);
    const [[, u]] = sizeTransforms([{ id: 1, transform: { x: 0, y: 0, w: 1000, h: 1 }, locked: true }], "w", 0.0000001, IN);
    expect([u.w, u.h]).toEqual([1, 1]);
  });

  it("sets both of two shapes of different heights to a typed 2 in", () => {
    const shapes = [
      { id: 1, transform: box(1, 1), locked: false },
      { id: 2, transform: box(1, 3), locked: false },
    ];
    expect(sizeTransforms(shapes, "h", 2, IN).map(([, t]) => t.h)).toEqual([1828800, 1828800]);
  });
});

describe("rotation and columns as typed", () => {
  const rotation = { decimals: 1, min: -3600, max: 3600 };
  it.each([
    ["450", 90],
    ["-90", 270],
    ["5000", 0],
    ["-3600", 0],
    ["359.5", 359.5],
  ])("a rotation of %s stores %f", (typed, stored) => {
    expect(paneRotation(commitFieldText("en", rotation, null, typed)!)).toBe(stored);
  });

  it.each([
    ["0", 1],
    ["17", 16],
    ["2.6", 3],
    ["1.4", 1],
  ])("a column count of %s sends %i", (typed, sent) => {
    expect(columnCount(commitFieldText("en", { decimals: 0, min: 1, max: 16 }, null, typed)!)).toBe(sent);
  });
});

describe("common values", () => {
  it.each<[unknown[], unknown]>([
    [[{ a: 1, b: 2 }, { a: 1, b: 2 }], { a: 1, b: 2 }],
    [[1, 2], undefined],
    [[], undefined],
    [["top"], "top"],
  ])("of %j is %j", (values, common) => {
    expect(commonValue(values)).toEqual(common);
  });
});

const cell = (extra: Partial<TableCell> = {}): TableCell => ({ text: { paragraphs: [] }, ...extra });

/** A 3 × 3 table whose cell (0,1) spans two rows and two columns. */
function mergedTable(): Table {
  const cells = [
    [cell(), cell({ rowSpan: 2, colSpan: 2 }), cell({ covered: true })],
    [cell(), cell({ covered: true }), cell({ covered: true })],
    [cell(), cell(), cell()],
  ];
  return { rows: cells.map(() => ({ height: 1 })), cols: [{ width: 1 }, { width: 1 }, { width: 1 }], cells };
}

describe("the cell range shown", () => {
  it.each([
    ["a covered cell to its merged cell", { r0: 1, c0: 2, r1: 1, c1: 2 }, { r0: 0, c0: 1, r1: 1, c1: 2 }],
    ["a range meeting the merged cell to all of it", { r0: 1, c0: 0, r1: 1, c1: 1 }, { r0: 0, c0: 0, r1: 1, c1: 2 }],
    ["a range clear of merged cells as it is", { r0: 2, c0: 0, r1: 2, c1: 2 }, { r0: 2, c0: 0, r1: 2, c1: 2 }],
  ])("widens %s", (_, range, widened) => {
    expect(expandRange(mergedTable(), range)).toEqual(widened);
  });

  it("takes each merged cell once, skipping the cells it covers", () => {
    const t = mergedTable();
    expect(cellsOfRange(t, { r0: 0, c0: 0, r1: 1, c1: 2 })).toEqual([t.cells[0][0], t.cells[0][1], t.cells[1][0]]);
  });
});
