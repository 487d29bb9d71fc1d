// What the small table dialogs decide before anything is sent: the counts
// they accept, whether a cell may be split so, and the cell text layout
// they read and write.

import type { Insets, TableCell, TextAnchor, TextVert } from "../../platform/model/generated";
import { DEFAULT_INSETS } from "../../document/store/ops/text";

export const MAX_INSERT_COUNT = 75;
export const MAX_SPLIT_COUNT = 50;

/** A typed count rounded and brought into 1 … max (1 when it is no number). */
export function dialogCount(value: number, max: number): number {
  if (!Number.isFinite(value)) return 1;
  return Math.min(max, Math.max(1, Math.round(value)));
}

export interface Spans {
  readonly rowSpan: number;
  readonly colSpan: number;
}

export const spansOf = (cell: Pick<TableCell, "rowSpan" | "colSpan"> | null | undefined): Spans => ({
  rowSpan: cell?.rowSpan ?? 1,
  colSpan: cell?.colSpan ?? 1,
});

/** The split rule the store's split applies too. */
export { splitAllowed } from "../../document/store/table_cells";

/** The counts Split Cells opens with: a merged cell's own spans, else 1 row and 2 columns. */
export function splitInitial(cell: Spans): { rows: number; cols: number } {
  return cell.rowSpan * cell.colSpan > 1 ? { rows: cell.rowSpan, cols: cell.colSpan } : { rows: 1, cols: 2 };
}

export interface CellLayoutValues {
  readonly anchor: TextAnchor;
  readonly vert: TextVert;
  /** In the display unit. */
  readonly margins: Insets;
}

/** A cell's text layout in a unit of `emuPerUnit` EMU, the defaults where it has none. */
export function cellLayoutOf(cell: TableCell | null | undefined, emuPerUnit: number): CellLayoutValues {
  const props = cell?.text?.props;
  const m = props?.insets ?? DEFAULT_INSETS;
  const u = (emu: number) => Math.round((emu / emuPerUnit) * 100) / 100;
  return {
    anchor: props?.anchor ?? "top",
    vert: props?.vert ?? "horizontal",
    margins: { left: u(m.left), top: u(m.top), right: u(m.right), bottom: u(m.bottom) },
  };
}

/**
 * The patch that gives every cell of the range the layout, all three at
 * once. A margin left as shown keeps the top-left cell's own length (the
 * dialog shows it rounded to two decimals).
 */
export function cellLayoutPatch(
  values: CellLayoutValues,
  emuPerUnit: number,
  shown?: { readonly values: CellLayoutValues; readonly insets: Insets },
): { anchor: TextAnchor; vert: TextVert; margins: Insets } {
  const m = values.margins;
  const e = (k: keyof Insets) => {
    if (shown && shown.values.margins[k] === m[k]) return shown.insets[k];
    return Number.isFinite(m[k]) ? Math.max(0, Math.round(m[k] * emuPerUnit)) : 0;
  };
  return { anchor: values.anchor, vert: values.vert, margins: { left: e("left"), right: e("right"), top: e("top"), bottom: e("bottom") } };
}

/** Whether the patch changes any of the cells (their own layout, the defaults where they have none). */
export function layoutChangesCells(cells: readonly TableCell[], patch: ReturnType<typeof cellLayoutPatch>): boolean {
  return cells.some((c) => {
    const p = c.text?.props;
    const m = p?.insets ?? DEFAULT_INSETS;
    return (
      (p?.anchor ?? "top") !== patch.anchor ||
      (p?.vert ?? "horizontal") !== patch.vert ||
      m.left !== patch.margins.left || m.right !== patch.margins.right || m.top !== patch.margins.top || m.bottom !== patch.margins.bottom
    );
  });
}
