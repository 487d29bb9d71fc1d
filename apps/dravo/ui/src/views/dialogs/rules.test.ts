import { describe, expect, it } from "vitest";

import type { TableCell } from "../../platform/model/generated";
import {
  cellLayoutOf, cellLayoutPatch, dialogCount, layoutChangesCells, MAX_INSERT_COUNT, MAX_SPLIT_COUNT, splitAllowed, splitInitial,
} from "./rules";
import { DEFAULT_INSETS } from "../../document/store/ops/text";

describe("counts typed in the table dialogs", () => {
  it.each([
    [100, MAX_INSERT_COUNT, 75],
    [0, MAX_INSERT_COUNT, 1],
    [2.5, MAX_INSERT_COUNT, 3],
    [Number.NaN, MAX_INSERT_COUNT, 1],
    [51, MAX_SPLIT_COUNT, 50],
  ])("%f with the limit %i gives %i", (typed, max, used) => {
    expect(dialogCount(typed, max)).toBe(used);
  });
});

describe("the split rule", () => {
  it.each([
    ["a 4 × 2 merged cell into 2 × 2", { rowSpan: 4, colSpan: 2 }, 2, 2, true],
    ["a 4 × 2 merged cell into 3 × 2", { rowSpan: 4, colSpan: 2 }, 3, 2, false],
    ["a 4 × 2 merged cell into 1 × 1", { rowSpan: 4, colSpan: 2 }, 1, 1, true],
    ["a single cell into 1 × 1", { rowSpan: 1, colSpan: 1 }, 1, 1, false],
    ["a single cell into 3 × 1", { rowSpan: 1, colSpan: 1 }, 3, 1, true],
    ["zero rows", { rowSpan: 1, colSpan: 1 }, 0, 2, false],
  ])("%s: %s", (_, spans, rows, cols, allowed) => {
    expect(splitAllowed(spans, rows, cols)).toBe(allowed);
  });

  it("opens with a merged cell's spans, else 1 × 2", () => {
    expect(splitInitial({ rowSpan: 4, colSpan: 2 })).toEqual({ rows: 4, cols: 2 });
    expect(splitInitial({ rowSpan: 1, colSpan: 1 })).toEqual({ rows: 1, cols: 2 });
  });
});

describe("the cell text layout", () => {
  it("reads defaults in inches and writes all three back in EMU, never negative", () => {
    const values = cellLayoutOf({ text: { paragraphs: [] } }, 914400);
    expect(values).toEqual({ anchor: "top", vert: "horizontal", margins: { left: 0.1, top: 0.05, right: 0.1, bottom: 0.05 } });
    expect(cellLayoutPatch({ ...values, vert: "rotate90", margins: { ...values.margins, left: -1 } }, 914400)).toEqual({
      anchor: "top", vert: "rotate90", margins: { left: 0, right: 91440, top: 45720, bottom: 45720 },
    });
  });

  it("keeps a margin left as shown at the cell's own length, where centimetres would round it", () => {
    const cell = { text: { paragraphs: [] } } as TableCell;
    const values = cellLayoutOf(cell, 360000);
    expect(values.margins.left).toBe(0.25);
    const shown = { values, insets: DEFAULT_INSETS };
    const patch = cellLayoutPatch({ ...values, margins: { ...values.margins, top: 1 } }, 360000, shown);
    expect(patch.margins).toEqual({ left: 91440, right: 91440, top: 360000, bottom: 45720 });
    expect(layoutChangesCells([cell], cellLayoutPatch(values, 360000, shown))).toBe(false);
    expect(layoutChangesCells([cell, { text: { props: { anchor: "bottom" }, paragraphs: [] } }], cellLayoutPatch(values, 360000, shown))).toBe(true);
  });
});
