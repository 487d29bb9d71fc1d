// Cell selection, cell editing with its moves, track resizes and the table
// menu's commands over a real core: what each sends, the state after the
// reply, one undo giving the document back.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand, Table, TextBody } from "../../../platform/model/generated";
import { coreHasShapeCommands, pageAgrees, startStore, undoable as harnessUndoable, type Harness } from "../testing/store_harness";
import { select } from "./arrange";
import { editSelection } from "./start_edit";
import { updateEdit } from "./edit";
import * as tables from "./tables";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const undoable = (op: () => Promise<unknown>) => harnessUndoable(h, op);
const apply = (type: string, fields: Record<string, unknown>) => ({ type, ...fields }) as unknown as DravoCommand;
const body = (text: string): TextBody => ({ paragraphs: [{ runs: [{ text }] }] });
const tableNow = (id: number): Table => {
  const s = h.store.getState().pres!.slides[0].shapes!.find((x) => x.id === id)!;
  if (s.kind.kind !== "table") throw new Error("not a table");
  return s.kind.value;
};

/** A selected table of that size with the merges ([row, col, rowSpan, colSpan]) and cell texts ([row, col, text]) applied. */
async function table(rows: number, cols: number, merges: number[][] = [], texts: [number, number, string][] = []): Promise<number> {
  const id = (await tables.insertTable(h.store, rows, cols))!;
  await h.fixture(
    ...merges.map(([row, col, rowSpan, colSpan]) => apply("mergeTableCells", { shape: id, row, col, rowSpan, colSpan })),
    ...texts.map(([row, col, text]) => apply("setTableCellText", { shape: id, row, col, body: body(text) })),
  );
  await select(h.store, [id]);
  return id;
}

const shapeCommands = await coreHasShapeCommands();

describe.runIf(shapeCommands)("selecting and editing cells", () => {
  it.each([
    ["end", 5, 5],
    ["start", 0, 0],
    ["all", 0, 5],
  ] as const)("a covered cell opens its anchor with the caret at %s", async (caret, start, end) => {
    const id = await table(3, 3, [[0, 1, 2, 2]], [[0, 1, "Merge"]]);
    await select(h.store, []);
    await tables.startCellEdit(h.store, id, 1, 2, caret);
    const s = h.store.getState();
    expect(s.editing).toEqual({ shape: id, cell: { row: 0, col: 1 }, text: "Merge", start, end });
    expect(s.selection).toEqual([id]);
    expect(s.cellSel).toEqual({ shape: id, range: { r0: 0, c0: 1, r1: 1, c1: 2 } });
    expect(tables.cellRange(h.store)).toEqual({ r0: 0, c0: 1, r1: 1, c1: 2 });
  });

  it("Enter or F2 on a selected table opens its first cell", async () => {
    const id = await table(2, 2, [], [[0, 0, "first"]]);
    expect(await editSelection(h.store)).toBe(true);
    expect(h.store.getState().editing).toEqual({ shape: id, cell: { row: 0, col: 0 }, text: "first", start: 5, end: 5 });
  });

  it("selecting cells commits the open edit and keeps the table alone selected", async () => {
    const id = await table(2, 2);
    await tables.startCellEdit(h.store, id, 0, 0);
    updateEdit(h.store, "x", 1, 1);
    h.mark();
    await tables.selectCells(h.store, id, { r0: 0, c0: 0, r1: 1, c1: 1 });
    expect(h.sent().map((c) => c.type)).toEqual(["setTableCellText"]);
    expect(h.store.getState()).toMatchObject({ editing: null, selection: [id], cellSel: { shape: id, range: { r0: 0, c0: 0, r1: 1, c1: 1 } } });
    await tables.selectCells(h.store, id, null);
    expect(h.store.getState().cellSel).toBeNull();
    expect(await pageAgrees(h)).toBe("");
  });

  it("Tab in the last cell commits the text and appends a row as two steps, then opens its first cell", async () => {
    const id = await table(2, 2);
    await tables.startCellEdit(h.store, id, 1, 1);
    updateEdit(h.store, "last", 4, 4);
    h.mark();
    await tables.moveCellEdit(h.store, "next");
    expect(h.store.getState().editing).toEqual({ shape: id, cell: { row: 2, col: 0 }, text: "", start: 0, end: 0 });
    expect(h.sent()).toMatchObject([{ type: "setTableCellText", shape: id, row: 1, col: 1 }, { type: "insertTableRow", shape: id, index: 2 }]);
    expect(await pageAgrees(h)).toBe("");
    const lastText = () => tableNow(id).cells[1][1].text?.paragraphs?.[0]?.runs?.[0]?.text ?? "";
    expect(tableNow(id).rows).toHaveLength(3);
    await h.store.undo();
    expect(tableNow(id).rows).toHaveLength(2);
    expect(lastText()).toBe("last");
    await h.store.undo();
    expect(lastText()).toBe("");
  });

  it("Tab in an unchanged last cell sends only the new row and opens it", async () => {
    const id = await table(1, 2, [], [[0, 1, "b"]]);
    await tables.startCellEdit(h.store, id, 0, 1);
    h.mark();
    await tables.moveCellEdit(h.store, "next");
    expect(h.sent()).toEqual([{ type: "insertTableRow", shape: id, index: 1 }]);
    expect(h.store.getState().editing).toEqual({ shape: id, cell: { row: 1, col: 0 }, text: "", start: 0, end: 0 });
    expect(await pageAgrees(h)).toBe("");
  });

  it.each([
    ["next", { row: 0, col: 1 }, 0, 2],
    ["right", { row: 0, col: 1 }, 0, 0],
    ["down", { row: 1, col: 0 }, 2, 2],
  ] as const)("%s commits the edited cell with one setTableCellText and opens the target", async (move, cell, start, end) => {
    const id = await table(2, 2, [], [[0, 1, "bb"], [1, 0, "cc"]]);
    await tables.startCellEdit(h.store, id, 0, 0);
    updateEdit(h.store, "a", 1, 1);
    const sent = await undoable(async () => {
      await tables.moveCellEdit(h.store, move);
      expect(h.store.getState().editing).toMatchObject({ shape: id, cell, start, end });
    });
    expect(sent).toMatchObject([{ type: "setTableCellText", shape: id, row: 0, col: 0 }]);
  });

  it("a move with nowhere to go sends nothing and keeps the edit", async () => {
    const id = await table(2, 2);
    await tables.startCellEdit(h.store, id, 0, 0);
    updateEdit(h.store, "a", 1, 1);
    const open = h.store.getState().editing;
    h.mark();
    for (const move of ["prev", "up"] as const) await tables.moveCellEdit(h.store, move);
    expect(h.requests()).toEqual([]);
    expect(h.store.getState().editing).toBe(open);
  });

  it.each([
    ["a move to the next cell", 0],
    ["Tab in the last cell, with its new row", 1],
  ])("a refused commit of %s leaves the edit open in its cell and the model as it was", async (_name, at) => {
    const id = await table(2, 2);
    await tables.startCellEdit(h.store, id, at, at);
    updateEdit(h.store, "a", 1, 1);
    const open = h.store.getState().editing;
    // The core loses the table behind the page's back, so the commit is refused.
    await h.store.client.apply(apply("deleteShapes", { ids: [id] }));
    const before = await h.document();
    await tables.moveCellEdit(h.store, "next");
    expect(h.store.getState().toasts).toHaveLength(1);
    expect(h.store.getState().editing).toEqual(open);
    expect(await h.document()).toBe(before);
  });
});

describe.runIf(shapeCommands)("the cell selection after a reply", () => {
  it.each([
    ["stays while the range fits", apply("insertTableRow", { shape: 0, index: 0 }), true],
    ["goes when the rows it covers are gone", apply("deleteTableRow", { shape: 0, index: 2 }), false],
    ["goes when its last column is gone", apply("deleteTableCol", { shape: 0, index: 2 }), false],
  ] as const)("%s", async (_name, change, kept) => {
    const id = await table(3, 3);
    await tables.selectCells(h.store, id, { r0: 1, c0: 1, r1: 2, c1: 2 });
    await h.store.run({ ...change, shape: id } as DravoCommand);
    expect(h.store.getState().cellSel).toEqual(kept ? { shape: id, range: { r0: 1, c0: 1, r1: 2, c1: 2 } } : null);
  });

  it("goes when another shape joins the selection", async () => {
    const id = await table(2, 2);
    const other = (await tables.insertTable(h.store, 1, 1))!;
    await select(h.store, [id]);
    await tables.selectCells(h.store, id, { r0: 0, c0: 0, r1: 1, c1: 1 });
    h.store.set({ selection: [id, other] });
    await h.store.run(apply("insertTableRow", { shape: id, index: 0 }));
    expect(h.store.getState().cellSel).toBeNull();
  });
});

describe.runIf(shapeCommands)("resizing rows and columns", () => {
  it("a column shrunk past the minimum stops at 91440 EMU and its neighbour takes the rest", async () => {
    const id = await table(2, 3);
    const widths = tableNow(id).cols.map((c) => c.width);
    const sent = await undoable(() => tables.resizeTrack(h.store, id, "cols", 1, -50_000_000));
    const after = [widths[0], 91440, widths[1] + widths[2] - 91440];
    expect(sent).toEqual([{ type: "setTableGrid", shape: id, colWidths: after }]);
    expect(tableNow(id).cols.map((c) => c.width)).toEqual(after);
  });

  it("a row grows and nothing is sent for a resize that changes nothing", async () => {
    const id = await table(2, 2);
    const heights = tableNow(id).rows.map((r) => r.height);
    expect(await undoable(() => tables.resizeTrack(h.store, id, "rows", 0, 95250))).toEqual([
      { type: "setTableGrid", shape: id, rowHeights: [heights[0] + 95250, heights[1]] },
    ]);
    h.mark();
    await tables.resizeTrack(h.store, id, "cols", 0, 0);
    await tables.resizeTrack(h.store, id, "cols", 7, 9525);
    expect(h.requests()).toEqual([]);
  });
});

describe.runIf(shapeCommands)("the table menu over a range", () => {
  it.each([
    // A range touching the merged cell at (0, 1) (two rows, two columns) takes all of it.
    ["insert above", () => tables.insertRows(h.store, false), (id: number) => [{ type: "compound", commands: [{ type: "insertTableRow", shape: id, index: 0 }, { type: "insertTableRow", shape: id, index: 0 }] }]],
    ["insert right", () => tables.insertCols(h.store, true), (id: number) => [{ type: "compound", commands: [{ type: "insertTableCol", shape: id, index: 3 }, { type: "insertTableCol", shape: id, index: 3 }, { type: "insertTableCol", shape: id, index: 3 }] }]],
    ["delete rows, the last first", () => tables.deleteRows(h.store), (id: number) => [{ type: "compound", commands: [{ type: "deleteTableRow", shape: id, index: 1 }, { type: "deleteTableRow", shape: id, index: 0 }] }]],
    ["merge", () => tables.mergeCells(h.store), (id: number) => [{ type: "mergeTableCells", shape: id, row: 0, col: 0, rowSpan: 2, colSpan: 3 }]],
  ] as const)("%s", async (_name, op, sent) => {
    const id = await table(3, 3, [[0, 1, 2, 2]]);
    await tables.selectCells(h.store, id, { r0: 1, c0: 0, r1: 1, c1: 1 });
    expect(await undoable(op)).toEqual(sent(id));
  });

  it("merging keeps the grown range selected", async () => {
    const id = await table(3, 3, [[0, 1, 2, 2]]);
    await tables.selectCells(h.store, id, { r0: 1, c0: 0, r1: 1, c1: 1 });
    await tables.mergeCells(h.store);
    expect(h.store.getState().cellSel).toEqual({ shape: id, range: { r0: 0, c0: 0, r1: 1, c1: 2 } });
  });

  it("merge is off inside one merged cell, split on; a covered cell splits its anchor", async () => {
    const id = await table(3, 3, [[0, 1, 2, 2]]);
    await tables.selectCells(h.store, id, { r0: 1, c0: 2, r1: 1, c1: 2 });
    expect(tables.tableMenuState(h.store)).toMatchObject({ merge: false, split: true });
    h.mark();
    await tables.mergeCells(h.store);
    expect(h.requests()).toEqual([]);
    expect(await undoable(() => tables.splitCell(h.store))).toEqual([{ type: "splitTableCell", shape: id, row: 0, col: 1 }]);
    await tables.selectCells(h.store, id, { r0: 2, c0: 0, r1: 2, c1: 0 });
    expect(tables.tableMenuState(h.store)).toMatchObject({ merge: false, split: false });
  });

  it.each([
    ["rows", [0, 1, 2, 1], () => tables.deleteRows(h.store)],
    ["columns", [0, 0, 1, 2], () => tables.deleteCols(h.store)],
  ])("deleting every one of the %s deletes the table, dropping an open cell edit", async (_name, merge, op) => {
    // The edited merged cell reaches across the whole table.
    const id = await table(2, 2, [merge]);
    await tables.startCellEdit(h.store, id, merge[0], merge[1]);
    updateEdit(h.store, "dropped", 7, 7);
    expect(await undoable(op)).toEqual([{ type: "deleteShapes", ids: [id] }]);
    expect(h.store.getState().editing).toBeNull();
  });

  it.each([
    ["a 4 × 2 merged cell into 2 × 2", [[0, 0, 4, 2]], 2, 2, true],
    ["a 4 × 2 merged cell into 3 × 2", [[0, 0, 4, 2]], 3, 2, false],
    ["a single cell into 1 × 1", [], 1, 1, false],
    ["a single cell into 1 × 3", [], 1, 3, true],
  ])("split cells: %s (%s)", async (_name, merges, rows, cols, allowed) => {
    const id = await table(4, 3, merges);
    // A range starting on a covered cell splits the merged cell covering it.
    await tables.selectCells(h.store, id, merges.length ? { r0: 1, c0: 1, r1: 1, c1: 1 } : { r0: 0, c0: 0, r1: 0, c1: 0 });
    if (!allowed) {
      h.mark();
      await tables.splitCellGrid(h.store, rows, cols);
      expect(h.requests()).toEqual([]);
      return;
    }
    expect(await undoable(() => tables.splitCellGrid(h.store, rows, cols))).toEqual([
      { type: "splitTableCellGrid", shape: id, row: 0, col: 0, rows, cols },
    ]);
  });
});
