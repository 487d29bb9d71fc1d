// Tables on the selection: inserting one, the cell range the commands act
// on, styles with their preview and look, and cell properties.
import type { Table, TableLook } from "../../model/generated";
import type { EditorStore } from "../editor_store";
import { command, currentSlide, oneStep, realId, runAfterEdit, selectedShapes } from "./context";

export async function insertTable(store: EditorStore, rows: number, cols: number): Promise<number | null> {
  const slide = currentSlide(store);
  if (!slide || !(rows >= 1) || !(cols >= 1)) return null;
  const newId = store.nextTempId();
  const r = await runAfterEdit(store, command("insertTable", { slide: slide.id, rows: Math.trunc(rows), cols: Math.trunc(cols), newId }));
  if (!r) return null;
  const id = realId(r, newId);
  store.set({ selection: [id] });
  return id;
}

export function selectedTable(store: EditorStore): { shape: number; table: Table } | null {
  const sel = selectedShapes(store);
  if (sel.length !== 1 || sel[0].kind.kind !== "table") return null;
  return { shape: sel[0].id, table: sel[0].kind.value };
}

export interface CellRange {
  readonly r0: number;
  readonly c0: number;
  readonly r1: number;
  readonly c1: number;
}

/** The cells table commands act on: the cell selection, the edited cell with its spans, or the whole table. */
export function cellRange(store: EditorStore): CellRange | null {
  const t = selectedTable(store);
  if (!t) return null;
  const s = store.getState();
  if (s.cellSel && s.cellSel.shape === t.shape) {
    const { r1, c1, r2, c2 } = s.cellSel.range;
    return { r0: Math.min(r1, r2), c0: Math.min(c1, c2), r1: Math.max(r1, r2), c1: Math.max(c1, c2) };
  }
  const cell = s.editing?.shape === t.shape ? s.editing.cell : undefined;
  if (cell) {
    const c = t.table.cells[cell.row]?.[cell.col];
    return { r0: cell.row, c0: cell.col, r1: cell.row + (c?.rowSpan ?? 1) - 1, c1: cell.col + (c?.colSpan ?? 1) - 1 };
  }
  return { r0: 0, c0: 0, r1: t.table.rows.length - 1, c1: t.table.cols.length - 1 };
}

export async function setCellProps(store: EditorStore, patch: Record<string, unknown>): Promise<void> {
  const t = selectedTable(store);
  const range = cellRange(store);
  if (!t || !range) return;
  await runAfterEdit(
    store,
    command("setTableCellProps", {
      shape: t.shape,
      row: range.r0,
      col: range.c0,
      rowSpan: range.r1 - range.r0 + 1,
      colSpan: range.c1 - range.c0 + 1,
      patch,
    }),
  );
}

export function setCellVert(store: EditorStore, vert: string): Promise<void> {
  return setCellProps(store, { vert });
}

export function previewTableStyle(store: EditorStore, id: string | null): void {
  store.set({ tablePreview: id });
}

export async function setTableStyle(store: EditorStore, styleId: string | null): Promise<void> {
  store.set({ tablePreview: null });
  const t = selectedTable(store);
  if (!t) return;
  await store.run(command("setTableStyle", { shape: t.shape, styleId, look: t.table.look ?? {} }));
}

export async function setTableLook(store: EditorStore, flag: keyof TableLook, on: boolean): Promise<void> {
  const t = selectedTable(store);
  if (!t || (t.table.look?.[flag] ?? false) === on) return;
  await store.run(command("setTableStyle", { shape: t.shape, styleId: t.table.styleId ?? null, look: { ...(t.table.look ?? {}), [flag]: on } }));
}

/** No table style, and no fill or borders in any cell; one step. */
export async function clearTable(store: EditorStore): Promise<void> {
  const t = selectedTable(store);
  if (!t) return;
  await store.run(
    command("compound", {
      commands: [
        command("setTableStyle", { shape: t.shape, styleId: null, look: t.table.look ?? {} }),
        command("setTableCellProps", {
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

/** Splits the top-left cell of the range into rows × cols when its spans allow it. */
export async function splitCellGrid(store: EditorStore, rows: number, cols: number): Promise<void> {
  const t = selectedTable(store);
  const range = cellRange(store);
  if (!t || !range || rows < 1 || cols < 1) return;
  const cell = t.table.cells[range.r0]?.[range.c0];
  const rs = cell?.rowSpan ?? 1;
  const cs = cell?.colSpan ?? 1;
  if (!cell || rows * cols < 2) return;
  if ((rs > 1 || cs > 1) && (rs % rows !== 0 || cs % cols !== 0)) return;
  await runAfterEdit(store, command("splitTableCellGrid", { shape: t.shape, row: range.r0, col: range.c0, rows, cols }));
}

/** Rows inserted below (or above) the range, one per row of the range; one step. */
export async function insertRows(store: EditorStore, below = true): Promise<void> {
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r) return;
  const count = r.r1 - r.r0 + 1;
  const index = below ? r.r1 + 1 : r.r0;
  await runAfterEdit(store, oneStep(Array.from({ length: count }, () => command("insertTableRow", { shape: t.shape, index }))));
}

export async function insertCols(store: EditorStore, right = true): Promise<void> {
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r) return;
  const count = r.c1 - r.c0 + 1;
  const index = right ? r.c1 + 1 : r.c0;
  await runAfterEdit(store, oneStep(Array.from({ length: count }, () => command("insertTableCol", { shape: t.shape, index }))));
}

/** Deletes the range's rows (the whole table when that is every row); one step. */
export async function deleteRows(store: EditorStore): Promise<void> {
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r) return;
  if (r.r1 - r.r0 + 1 >= t.table.rows.length) return deleteTable(store);
  await runAfterEdit(store, oneStep(Array.from({ length: r.r1 - r.r0 + 1 }, () => command("deleteTableRow", { shape: t.shape, index: r.r0 }))));
}

export async function deleteCols(store: EditorStore): Promise<void> {
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r) return;
  if (r.c1 - r.c0 + 1 >= t.table.cols.length) return deleteTable(store);
  await runAfterEdit(store, oneStep(Array.from({ length: r.c1 - r.c0 + 1 }, () => command("deleteTableCol", { shape: t.shape, index: r.c0 }))));
}

/** Deletes the selected table; a cell edit in it is dropped, not committed. */
export async function deleteTable(store: EditorStore): Promise<void> {
  const t = selectedTable(store);
  if (!t) return;
  if (store.getState().editing?.shape === t.shape) store.set({ editing: null });
  await store.run(command("deleteShapes", { ids: [t.shape] }));
}

export async function mergeCells(store: EditorStore): Promise<void> {
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r || (r.r0 === r.r1 && r.c0 === r.c1)) return;
  await runAfterEdit(store, command("mergeTableCells", { shape: t.shape, row: r.r0, col: r.c0, rowSpan: r.r1 - r.r0 + 1, colSpan: r.c1 - r.c0 + 1 }));
}

export async function splitCell(store: EditorStore): Promise<void> {
  const t = selectedTable(store);
  const r = cellRange(store);
  if (!t || !r) return;
  const cell = t.table.cells[r.r0]?.[r.c0];
  if (!cell || ((cell.rowSpan ?? 1) === 1 && (cell.colSpan ?? 1) === 1)) return;
  await runAfterEdit(store, command("splitTableCell", { shape: t.shape, row: r.r0, col: r.c0 }));
}

export function setCellShading(store: EditorStore, color: unknown | null): Promise<void> {
  return setCellProps(store, { fill: color === null ? null : { kind: "solid", value: color } });
}

export function setCellAnchor(store: EditorStore, anchor: string): Promise<void> {
  return setCellProps(store, { anchor });
}

export function setCellMargins(store: EditorStore, margins: { left: number; top: number; right: number; bottom: number }): Promise<void> {
  return setCellProps(store, { margins });
}
