import { describe, expect, it } from "vitest";

import type { Table, TableCell } from "../../platform/model/generated";
import {
  anchorOf, expandRange, mergeable, moveForKey, moveTarget, rangeOf, resizedTracks, splitAllowed, MIN_TRACK_EMU,
  type CellMove, type CellRange,
} from "./table_cells";

const body = { paragraphs: [{}] } as TableCell["text"];

/**
 * A table from a plan: one string per row, one letter per cell; a letter
 * repeated right or down is one merged cell anchored at its top-left.
 */
function table(plan: string[], width = 914400): Table {
  const rows = plan.length, cols = plan[0].length;
  const cells: TableCell[][] = plan.map(() => []);
  const seen = new Set<string>();
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c < cols; c++) {
      const ch = plan[r][c];
      if (seen.has(ch)) { cells[r][c] = { text: body, covered: true }; continue; }
      seen.add(ch);
      let rs = 1, cs = 1;
      while (r + rs < rows && plan[r + rs][c] === ch) rs++;
      while (c + cs < cols && plan[r][c + cs] === ch) cs++;
      cells[r][c] = { text: body, ...(rs > 1 ? { rowSpan: rs } : {}), ...(cs > 1 ? { colSpan: cs } : {}) };
    }
  }
  return { rows: plan.map(() => ({ height: 370840 })), cols: [...plan[0]].map(() => ({ width })), cells };
}

describe("anchor cells and ranges", () => {
  it("a covered cell belongs to the merged cell whose spans reach it", () => {
    const t = table(["abb", "dbb", "eff"]);
    expect(anchorOf(t, 1, 2)).toEqual({ row: 0, col: 1 });
    expect(anchorOf(t, 2, 2)).toEqual({ row: 2, col: 1 });
    expect(anchorOf(t, 1, 0)).toEqual({ row: 1, col: 0 });
  });

  it.each<[string, string[], CellRange, CellRange]>([
    ["a plain range stays", ["abc", "def"], { r0: 0, c0: 0, r1: 1, c1: 1 }, { r0: 0, c0: 0, r1: 1, c1: 1 }],
    ["a range touching a merge takes all of it", ["abb", "dbb", "efg"], { r0: 1, c0: 0, r1: 1, c1: 1 }, { r0: 0, c0: 0, r1: 1, c1: 2 }],
    ["merges reached through other merges", ["abc", "add", "efg"], { r0: 0, c0: 0, r1: 0, c1: 1 }, { r0: 0, c0: 0, r1: 1, c1: 2 }],
    ["a covered cell alone grows to its anchor", ["aab", "aac"], { r0: 1, c0: 1, r1: 1, c1: 1 }, { r0: 0, c0: 0, r1: 1, c1: 1 }],
  ])("%s", (_name, plan, range, expanded) => {
    expect(expandRange(table(plan), range)).toEqual(expanded);
  });

  it("corners in any order give one range inside the table", () => {
    expect(rangeOf(table(["ab", "cd"]), { row: 1, col: 5 }, { row: 0, col: -2 })).toEqual({ r0: 0, c0: 0, r1: 1, c1: 1 });
  });

  it.each<[string, string[], CellRange, boolean]>([
    ["two cells", ["ab", "cd"], { r0: 0, c0: 0, r1: 0, c1: 1 }, true],
    ["one cell", ["ab", "cd"], { r0: 1, c0: 1, r1: 1, c1: 1 }, false],
    ["inside one merged cell", ["aab", "aac"], { r0: 0, c0: 0, r1: 1, c1: 1 }, false],
    ["a covered cell and its neighbour", ["aab", "aac"], { r0: 1, c0: 1, r1: 1, c1: 2 }, true],
  ])("merging %s: %s", (_name, plan, range, can) => {
    expect(mergeable(table(plan), range)).toBe(can);
  });
});

describe("moving between cells", () => {
  // Row 0: a, then b merged over two columns; row 1: three cells.
  const t = table(["abb", "cde"]);
  it.each<[CellMove, [number, number], [number, number] | "newRow" | null]>([
    ["next", [0, 0], [0, 1]],
    ["next", [0, 1], [1, 0]],
    ["next", [0, 2], [1, 0]],
    ["next", [1, 2], "newRow"],
    ["prev", [1, 0], [0, 1]],
    ["prev", [0, 0], null],
    ["up", [1, 2], [0, 1]],
    ["up", [0, 1], null],
    ["down", [0, 1], [1, 1]],
    ["down", [1, 0], null],
    ["left", [0, 1], [0, 0]],
    ["left", [1, 0], [0, 1]],
    ["left", [0, 0], null],
    ["right", [0, 0], [0, 1]],
    ["right", [0, 1], [1, 0]],
    ["right", [1, 2], null],
  ])("%s from %j goes to %j", (move, [row, col], to) => {
    const target = moveTarget(t, { row, col }, move);
    expect(target === null || target === "newRow" ? target : [target.row, target.col]).toEqual(to);
  });

  it("down leaves from below a merged cell's whole span", () => {
    expect(moveTarget(table(["ab", "ac", "de"]), { row: 0, col: 0 }, "down")).toEqual({ row: 2, col: 0 });
  });

  const key = (k: string, mods: Partial<{ shift: boolean; ctrl: boolean; meta: boolean; alt: boolean }> = {}) => ({
    key: k, shiftKey: !!mods.shift, ctrlKey: !!mods.ctrl, metaKey: !!mods.meta, altKey: !!mods.alt,
  });
  it.each<[string, ReturnType<typeof key>, string, number, number, CellMove | null]>([
    ["Tab", key("Tab"), "ab", 1, 1, "next"],
    ["Tab over a selection", key("Tab"), "ab", 0, 2, "next"],
    ["Shift+Tab", key("Tab", { shift: true }), "ab", 1, 1, "prev"],
    ["Ctrl+Tab", key("Tab", { ctrl: true }), "ab", 1, 1, null],
    ["Alt+ArrowUp", key("ArrowUp", { alt: true }), "ab", 0, 0, null],
    ["ArrowUp in the first paragraph", key("ArrowUp"), "ab\ncd", 1, 1, "up"],
    ["ArrowUp in the second paragraph", key("ArrowUp"), "ab\ncd", 4, 4, null],
    ["ArrowUp after a line break inside the paragraph", key("ArrowUp"), "ab\u000bcd", 4, 4, "up"],
    ["ArrowDown in the first of two paragraphs", key("ArrowDown"), "ab\ncd", 1, 1, null],
    ["ArrowDown in the last paragraph", key("ArrowDown"), "ab\ncd", 4, 4, "down"],
    ["Shift+ArrowDown", key("ArrowDown", { shift: true }), "ab", 1, 1, null],
    ["ArrowDown over a selection", key("ArrowDown"), "ab", 0, 1, null],
    ["ArrowLeft at the start", key("ArrowLeft"), "ab", 0, 0, "left"],
    ["ArrowLeft inside", key("ArrowLeft"), "ab", 1, 1, null],
    ["ArrowRight at the end", key("ArrowRight"), "ab", 2, 2, "right"],
    ["ArrowRight inside", key("ArrowRight"), "ab", 1, 1, null],
    ["ArrowRight in an empty cell", key("ArrowRight"), "", 0, 0, "right"],
    ["a letter", key("a"), "", 0, 0, null],
  ])("%s", (_name, k, text, start, end, move) => {
    expect(moveForKey(k, text, start, end)).toBe(move);
  });
});

describe("resizing tracks", () => {
  const t = table(["ab", "cd"]);
  it.each<[string, "cols" | "rows", number, number, number[] | null]>([
    ["a column shrunk below the minimum stops there; its neighbour takes the rest", "cols", 0, -900000, [MIN_TRACK_EMU, 1828800 - MIN_TRACK_EMU]],
    ["a column grown past its neighbour leaves the neighbour the minimum", "cols", 0, 10_000_000, [1828800 - MIN_TRACK_EMU, MIN_TRACK_EMU]],
    ["a column moved a little", "cols", 0, 9525, [923925, 904875]],
    ["the last column alone changes the table's width", "cols", 1, -9525, [914400, 904875]],
    ["a row shrunk below the minimum", "rows", 1, -1_000_000, [370840, MIN_TRACK_EMU]],
    ["a row grown", "rows", 0, 95250, [466090, 370840]],
    ["no movement", "cols", 0, 0, null],
    ["a row shrunk by more than its height", "rows", 0, -400000, [MIN_TRACK_EMU, 370840]],
    ["a boundary that does not exist", "cols", 2, 9525, null],
    ["not a number", "rows", 0, Number.NaN, null],
  ])("%s", (_name, axis, index, delta, sizes) => {
    expect(resizedTracks(t, axis, index, delta)).toEqual(sizes);
  });

  it("a row at its minimum shrunk further changes nothing", () => {
    const low = { ...t, rows: [{ height: MIN_TRACK_EMU }, { height: MIN_TRACK_EMU }] };
    expect(resizedTracks(low, "rows", 0, -9525)).toBeNull();
  });
});

describe("splitting a cell into a grid", () => {
  it.each<[string, number, number, number, number, boolean]>([
    ["a 4 × 2 merged cell into 2 × 2", 4, 2, 2, 2, true],
    ["a 4 × 2 merged cell into 3 × 2", 4, 2, 3, 2, false],
    ["a 4 × 2 merged cell into 4 × 1", 4, 2, 4, 1, true],
    ["a merged cell into 1 × 1 (unmerging)", 2, 2, 1, 1, true],
    ["a single cell into 1 × 1", 1, 1, 1, 1, false],
    ["a single cell into 1 × 2", 1, 1, 1, 2, true],
    ["a single cell into 3 × 1", 1, 1, 3, 1, true],
    ["no rows", 2, 2, 0, 2, false],
    ["a fraction", 4, 2, 1.5, 2, false],
  ])("%s: %s", (_name, rowSpan, colSpan, rows, cols, ok) => {
    expect(splitAllowed({ rowSpan, colSpan }, rows, cols)).toBe(ok);
  });
});
