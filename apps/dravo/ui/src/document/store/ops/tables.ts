// Tables on the selection: inserting one, the cell range the commands act
// on, selecting and editing cells and moving between them, resizing rows
// and columns, the rows, columns, merges and splits of the table menu,
// styles with their preview and look, and cell properties.
import { Cmd, type Table, type TableLook } from "../../../platform/model/generated";
import { sameValue } from "../../../platform/model/same_value";
import type { StoreCore } from "../store_core";
import { editTextOf } from "../edit_text";
import {
  anchorOf, caretAfterMove, expandRange, mergeable, moveTarget, rangeFits, resizedTracks, spanOf, splitAllowed,
  type CellMove, type CellPos, type CellRange,
} from "../table_cells";
import { select, topShapeOf } from "./arrange";
import { intoPlaceholder } from "./content_placeholder";
import { currentSlide, oneStep, realId, runAfterEdit, selectedShapes, shapeById } from "./context";
import { commitCommand } from "./edit";

export async function insertTable(store: StoreCore, rows: number, cols: number): Promise<number | null> {
  const slide = currentSlide(store);
  if (!slide || !(rows >= 1) || !(cols >= 1)) return null;
  const newId = store.nextTempId();
  const r = await runAfterEdit(store, intoPlaceholder(store, "table", Cmd.insertTable({ slide: slide.id, rows: Math.trunc(rows), cols: Math.trunc(cols), newId })));
  if (!r) return null;
  const id = realId(r, newId);
  store.set({ selection: [id] });
  return id;
}

export function selectedTable(store: StoreCore): { shape: number; table: Table } | null {
  const sel = selectedShapes(store);
  if (sel.length !== 1 || sel[0].kind.kind !== "table") return null;
  return { shape: sel[0].id, table: sel[0].kind.value };
}

export type { CellRange } from "../table_cells";

/** The cells table commands act on: the cell selection, the edited cell with its spans, or the whole table. */
export function cellRange(store: StoreCore): CellRange | null {
  const t = selectedTable(store);
  if (!t) return null;
  const s = store.getState();
  if (s.cellSel && s.cellSel.shape === t.shape) return s.cellSel.range;
  const cell = s.editing?.shape === t.shape ? s.editing.cell : undefined;
  if (cell) {
    const span = spanOf(t.table, cell.row, cell.col);
    return { r0: cell.row, c0: cell.col, r1: cell.row + span.rowSpan - 1, c1: cell.col + span.colSpan - 1 };
  }
  return { r0: 0, c0: 0, r1: t.table.rows.length - 1, c1: t.table.cols.length - 1 };
}

/** The selected table with its cell range grown over merged cells. */
function expandedRange(store: StoreCore): { shape: number; table: Table; range: CellRange } | null {
  const t = selectedTable(store);
  const r = cellRange(store);
  return t && r ? { ...t, range: expandRange(t.table, r) } : null;
}

function tableShape(store: StoreCore, id: number): Table | null {
  const s = shapeById(store, id);
  return s?.kind.kind === "table" ? s.kind.value : null;
}

/** Selects a range of a table's cells (the table alone becomes the selection), or clears the cell selection. */
export async function selectCells(store: StoreCore, shape: number, range: CellRange | null): Promise<void> {
  const table = tableShape(store, shape);
  if (!table) return;
  await store.finishTextEdit();
  const s = store.getState();
  if (s.selection.length !== 1 || s.selection[0] !== shape) await select(store, [shape]);
  if (!store.getState().selection.includes(shape)) return;
  const fit = range && rangeFits(table, range) ? range : null;
  const now = store.getState().cellSel;
  if (fit === null ? now === null : now?.shape === shape && sameValue(now.range, fit)) return;
  store.set({ cellSel: fit ? { shape, range: fit } : null });
}

export type CellCaret = "end" | "start" | "all";

/** Opens a cell of a table for typing (a covered cell opens its anchor); the cell becomes the cell selection. */
export async function startCellEdit(store: StoreCore, shape: number, row: number, col: number, caret: CellCaret = "end"): Promise<void> {
  const slide = currentSlide(store);
  let table = tableShape(store, shape);
  if (!slide || !table) return;
  let at = anchorOf(table, row, col);
  const open = store.getState().editing;
  const same = open?.shape === shape && open.cell?.row === at.row && open.cell?.col === at.col;
  if (open && !same) {
    await store.finishTextEdit();
    table = tableShape(store, shape);
    if (!table) return;
    at = anchorOf(table, row, col);
  }
  const cell = table.cells[at.row]?.[at.col];
  if (!cell) return;
  const e = store.getState().editing;
  const keep = e?.shape === shape && e.cell?.row === at.row && e.cell?.col === at.col ? e : null;
  const text = keep?.text ?? editTextOf(cell.text);
  const [start, end] = caret === "end" ? [text.length, text.length] : caret === "start" ? [0, 0] : [0, text.length];
  const span = spanOf(table, at.row, at.col);
  const top = topShapeOf(slide.shapes ?? [], shape) ?? shape;
  store.set({
    selection: [top],
    editing: keep ? { ...keep, text, start, end } : { shape, cell: { row: at.row, col: at.col }, text, start, end },
    cellSel: { shape, range: { r0: at.row, c0: at.col, r1: at.row + span.rowSpan - 1, c1: at.col + span.colSpan - 1 } },
    editPoints: null,
    handleFocus: null,
  });
}

/**
 * Moves the cell edit to a neighbouring cell, committing the edited text;
 * Tab in the last cell commits, then appends a row (a step of its own) and opens
 * its first cell. Nothing happens where there is no cell to go to; a
 * refused commit leaves the edit open where it was.
 */
export async function moveCellEdit(store: StoreCore, move: CellMove): Promise<void> {
  const e = store.getState().editing;
  const table = e?.cell ? tableShape(store, e.shape) : null;
  if (!e?.cell || !table) return;
  const target = moveTarget(table, e.cell, move);
  if (target === null) return;
  const pending = commitCommand(store, e);
  const before = store.getState().cellSel;
  if (target === "newRow") {
    const rows = table.rows.length;
    store.set({ editing: null });
    // The typed text and the new row are two steps, undone one at a time.
    for (const cmd of [...(pending ? [pending] : []), Cmd.insertTableRow({ shape: e.shape, index: rows })]) {
      if (await store.run(store.withAutofit(cmd))) continue;
      if (store.getState().editing === null) store.set({ editing: e, cellSel: before });
      return;
    }
    await startCellEdit(store, e.shape, rows, 0, caretAfterMove(move));
    return;
  }
  // The next cell opens at once so that typing goes on there; the commit follows.
  store.set({ editing: null });
  await startCellEdit(store, e.shape, target.row, target.col, caretAfterMove(move));
  if (!pending) return;
  const opened = store.getState().editing;
  const r = await store.run(store.withAutofit(pending));
  if (!r && store.getState().editing === opened) store.set({ editing: e, cellSel: before });
}

/** Moves a column or row boundary by `delta` EMU (columns trade width with their right neighbour); one setTableGrid, nothing when unchanged. */
export async function resizeTrack(store: StoreCore, shape: number, axis: "cols" | "rows", index: number, delta: number): Promise<void> {
  const table = tableShape(store, shape);
  const sizes = table && resizedTracks(table, axis, index, delta);
  if (!sizes) return;
  await runAfterEdit(store, Cmd.setTableGrid(axis === "cols" ? { shape, colWidths: sizes } : { shape, rowHeights: sizes }));
}

export async function setCellProps(store: StoreCore, patch: Record<string, unknown>): Promise<void> {
  const t = selectedTable(store);
  const range = cellRange(store);
  if (!t || !range) return;
  await runAfterEdit(
    store,
    Cmd.setTableCellProps({
      shape: t.shape,
      row: range.r0,
      col: range.c0,
      rowSpan: range.r1 - range.r0 + 1,
      colSpan: range.c1 - range.c0 + 1,
      patch,
    }),
  );
}

export function setCellVert(store: StoreCore, vert: string): Promise<void> {
  return setCellProps(store, { vert });
}

export function previewTableStyle(store: StoreCore, id: string | null): void {
  store.set({ tablePreview: id });
}

export async function setTableStyle(store: StoreCore, styleId: string | null): Promise<void> {
  store.set({ tablePreview: null });
  const t = selectedTable(store);
  if (!t) return;
  await store.run(Cmd.setTableStyle({ shape: t.shape, styleId, look: t.table.look ?? {} }));
}

export async function setTableLook(store: StoreCore, flag: keyof TableLook, on: boolean): Promise<void> {
  const t = selectedTable(store);
  if (!t || (t.table.look?.[flag] ?? false) === on) return;
  await store.run(Cmd.setTableStyle({ shape: t.shape, styleId: t.table.styleId ?? null, look: { ...(t.table.look ?? {}), [flag]: on } }));
}

/** No table style, and no fill or borders in any cell; one step. */
export async function clearTable(store: StoreCore): Promise<void> {
  const t = selectedTable(store);
  if (!t) return;
  await store.run(
    Cmd.compound({
      commands: [
        Cmd.setTableStyle({ shape: t.shape, styleId: null, look: t.table.look ?? {} }),
        Cmd.setTableCellProps({
          shape: t.shape,
          row: 0,
          col: 0,
          rowSpan: t.table.rows.length,
          colSpan: t.table.cols.length,
          patch: { fill: null, left: null, top: null, right: null, bottom: null },
        }),
      ],
    }),
  );
}

/** Splits the cell at the top-left of the range into rows × cols when the split rule allows it. */
export async function splitCellGrid(store: StoreCore, rows: number, cols: number): Promise<void> {
  const t = selectedTable(store);
  const range = cellRange(store);
  if (!t || !range) return;
  const at = anchorOf(t.table, range.r0, range.c0);
  if (!t.table.cells[at.row]?.[at.col]) return;
  const span = spanOf(t.table, at.row, at.col);
  if (!splitAllowed(span, rows, cols)) return;
  await runAfterEdit(store, Cmd.splitTableCellGrid({ shape: t.shape, row: at.row, col: at.col, rows, cols }));
}

/** Rows inserted below (or above) the range, one per row of the range; one step. */
export async function insertRows(store: StoreCore, below = true): Promise<void> {
  const t = expandedRange(store);
  if (!t) return;
  const { r0, r1 } = t.range;
  const index = below ? r1 + 1 : r0;
  await runAfterEdit(store, oneStep(Array.from({ length: r1 - r0 + 1 }, () => Cmd.insertTableRow({ shape: t.shape, index }))));
}

export async function insertCols(store: StoreCore, right = true): Promise<void> {
  const t = expandedRange(store);
  if (!t) return;
  const { c0, c1 } = t.range;
  const index = right ? c1 + 1 : c0;
  await runAfterEdit(store, oneStep(Array.from({ length: c1 - c0 + 1 }, () => Cmd.insertTableCol({ shape: t.shape, index }))));
}

/** Deletes the range's rows, the last first (the whole table when that is every row); one step. */
export async function deleteRows(store: StoreCore): Promise<void> {
  const t = expandedRange(store);
  if (!t) return;
  const { r0, r1 } = t.range;
  if (r0 <= 0 && r1 >= t.table.rows.length - 1) return deleteTable(store);
  await runAfterEdit(store, oneStep(Array.from({ length: r1 - r0 + 1 }, (_, i) => Cmd.deleteTableRow({ shape: t.shape, index: r1 - i }))));
}

export async function deleteCols(store: StoreCore): Promise<void> {
  const t = expandedRange(store);
  if (!t) return;
  const { c0, c1 } = t.range;
  if (c0 <= 0 && c1 >= t.table.cols.length - 1) return deleteTable(store);
  await runAfterEdit(store, oneStep(Array.from({ length: c1 - c0 + 1 }, (_, i) => Cmd.deleteTableCol({ shape: t.shape, index: c1 - i }))));
}

/** Deletes the selected table; a cell edit in it is dropped, not committed. */
export async function deleteTable(store: StoreCore): Promise<void> {
  const t = selectedTable(store);
  if (!t) return;
  if (store.getState().editing?.shape === t.shape) store.set({ editing: null });
  await store.run(Cmd.deleteShapes({ ids: [t.shape] }));
}

/** Merges the range, grown over merged cells, when it holds more than one cell; the merged area stays selected. */
export async function mergeCells(store: StoreCore): Promise<void> {
  const t = expandedRange(store);
  if (!t || !mergeable(t.table, t.range)) return;
  const { r0, c0, r1, c1 } = t.range;
  const r = await runAfterEdit(store, Cmd.mergeTableCells({ shape: t.shape, row: r0, col: c0, rowSpan: r1 - r0 + 1, colSpan: c1 - c0 + 1 }));
  if (r && store.getState().selection.includes(t.shape)) store.set({ cellSel: { shape: t.shape, range: t.range } });
}

/** The merged cell at the start of the range, when there is one. */
function mergedFirstCell(t: { table: Table; range: CellRange }): CellPos | null {
  const at = anchorOf(t.table, t.range.r0, t.range.c0);
  const span = spanOf(t.table, at.row, at.col);
  return t.table.cells[at.row]?.[at.col] && span.rowSpan * span.colSpan > 1 ? at : null;
}

/** Splits the merged cell at the start of the range back into single cells. */
export async function splitCell(store: StoreCore): Promise<void> {
  const t = expandedRange(store);
  const at = t && mergedFirstCell(t);
  if (!t || !at) return;
  await runAfterEdit(store, Cmd.splitTableCell({ shape: t.shape, row: at.row, col: at.col }));
}

/** Which table menu entries apply to the current range. */
export function tableMenuState(store: StoreCore): { table: boolean; merge: boolean; split: boolean; range: boolean } {
  const t = expandedRange(store);
  return { table: t !== null, merge: !!t && mergeable(t.table, t.range), split: !!t && mergedFirstCell(t) !== null, range: t !== null };
}
export function setCellShading(store: StoreCore, color: unknown | null): Promise<void> {
  return setCellProps(store, { fill: color === null ? null : { kind: "solid", value: color } });
}

export function setCellAnchor(store: StoreCore, anchor: string): Promise<void> {
  return setCellProps(store, { anchor });
}

export function setCellMargins(store: StoreCore, margins: { left: number; top: number; right: number; bottom: number }): Promise<void> {
  return setCellProps(store, { margins });
}
