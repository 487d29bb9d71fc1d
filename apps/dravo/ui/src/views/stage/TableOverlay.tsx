// The table overlay: a page element over the single selected table that
// takes presses inside it. A click opens a cell for typing, a drag selects
// a range of cells, the grips on the boundaries resize columns and rows,
// and a right-click offers the table menu. A band along the table's edge
// is left to the stage, so the table itself is still dragged there.
import { useRef, useState, type PointerEvent as ReactPointerEvent } from "react";

import type { Translate } from "../../platform/i18n/translator";
import type { Shape, Table } from "../../platform/model/generated";
import type { TableLayout } from "../../render/scene/table";
import { cellAt } from "../../render/scene/table";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import { anchorsIn, expandRange, rangeOf, type CellPos, type CellRange } from "../../document/store/table_cells";
import { cellRange, moveCellEdit, resizeTrack, selectCells, startCellEdit } from "../../document/store/ops/tables";
import { updateEdit } from "../../document/store/ops/edit";
import { moveForKey } from "../../document/store/table_cells";
import type { CellKeyContext } from "./TextOverlay";
import { readSelection } from "./text_overlay_selection";
import type { ContextEntry } from "../controls/Menu";
import { tableMenu } from "./menus";
import { EMU_PER_PX } from "../../render/geometry/units";

/** Screen pixels along the table's edge where presses reach the stage. */
export const OVERLAY_INSET = 5;
/** Largest screen thickness of a resize grip. */
const GRIP = 32;

/**
 * The band a grip takes on either side of its boundary, in screen pixels:
 * half the grip's thickness, but never more than a third of the track on
 * that side, so the cells beside a boundary stay clickable and a drag inside
 * them selects cells however small the rows are drawn. `before` and `after`
 * are the screen sizes of the tracks either side (`after` is absent at the
 * table's last row, where the band lies outside the cells).
 */
export function gripBand(before: number, after: number | undefined): { readonly before: number; readonly after: number } {
  const side = (size: number | undefined) => Math.max(0, Math.min(GRIP / 2, size === undefined ? GRIP / 2 : size / 3));
  return { before: side(before), after: side(after) };
}
const ACCENT = "rgb(0, 120, 215)";

export interface TableOverlayProps {
  readonly store: EditorStore;
  readonly state: EditorState;
  readonly shape: Shape & { kind: { kind: "table"; value: Table } };
  readonly layout: TableLayout;
  readonly scale: number;
  readonly t: Translate;
  readonly onMenu: (at: { x: number; y: number }, entries: ContextEntry[]) => void;
}

interface Press {
  readonly pointer: number;
  readonly cell: CellPos;
  last: CellPos;
  dragged: boolean;
}

interface Resize {
  readonly pointer: number;
  readonly axis: "cols" | "rows";
  readonly index: number;
  readonly start: number;
  offset: number;
}

/**
 * Tab, Shift+Tab and the arrows in a cell's text: when the key asks to
 * leave the cell, the edit takes the caret from the page and moves to the
 * cell the key names (nothing happens where there is none); answers whether
 * the key was taken.
 */
export function tableCellKey(store: EditorStore, ev: KeyboardEvent, at: CellKeyContext): boolean {
  // The caret as the page has it: keys the page handled itself (an arrow inside the text) may not have reached the store yet.
  const root = ev.currentTarget instanceof Element ? ev.currentTarget : null;
  const page = root ? readSelection(root) : null;
  const start = page?.start ?? at.start;
  const end = page?.end ?? at.end;
  const move = moveForKey(ev, at.text, start, end);
  if (!move) return false;
  updateEdit(store, at.text, start, end);
  void moveCellEdit(store, move);
  return true;
}

const inside = (r: CellRange, row: number, col: number) => row >= r.r0 && row <= r.r1 && col >= r.c0 && col <= r.c1;

export function TableOverlay({ store, state, shape, layout, scale, t, onMenu }: TableOverlayProps) {
  const table = shape.kind.value;
  const el = useRef<HTMLDivElement>(null);
  const press = useRef<Press | null>(null);
  const [resize, setResize] = useState<Resize | null>(null);
  const resizing = useRef<Resize | null>(null);

  const left = (shape.transform.x / EMU_PER_PX) * scale + OVERLAY_INSET;
  const top = (shape.transform.y / EMU_PER_PX) * scale + OVERLAY_INSET;
  const width = Math.max(0, layout.width * scale - 2 * OVERLAY_INSET);
  const height = Math.max(0, layout.height * scale - 2 * OVERLAY_INSET);

  /** The cell under a pointer, from the overlay's place on the page. */
  const cellUnder = (e: { clientX: number; clientY: number }): CellPos => {
    const box = el.current!.getBoundingClientRect();
    const x = (e.clientX - box.left + OVERLAY_INSET) / scale;
    const y = (e.clientY - box.top + OVERLAY_INSET) / scale;
    const at = cellAt(layout, x, y);
    return { row: Math.max(0, at.row), col: Math.max(0, at.col) };
  };

  const onPointerDown = (e: ReactPointerEvent<HTMLDivElement>) => {
    e.stopPropagation();
    if (e.button !== 0) return;
    const cell = cellUnder(e);
    press.current = { pointer: e.pointerId, cell, last: cell, dragged: false };
    el.current?.setPointerCapture?.(e.pointerId);
  };
  const onPointerMove = (e: ReactPointerEvent<HTMLDivElement>) => {
    const p = press.current;
    if (!p || p.pointer !== e.pointerId) return;
    const cell = cellUnder(e);
    if (!p.dragged && cell.row === p.cell.row && cell.col === p.cell.col) return;
    if (p.dragged && cell.row === p.last.row && cell.col === p.last.col) return;
    p.dragged = true;
    p.last = cell;
    void selectCells(store, shape.id, rangeOf(table, p.cell, cell));
  };
  const onPointerUp = (e: ReactPointerEvent<HTMLDivElement>) => {
    const p = press.current;
    if (!p || p.pointer !== e.pointerId) return;
    press.current = null;
    if (!p.dragged) void startCellEdit(store, shape.id, p.cell.row, p.cell.col, "end");
  };

  const onContextMenu = (e: React.MouseEvent<HTMLDivElement>) => {
    e.preventDefault();
    e.stopPropagation();
    const at = { x: e.clientX, y: e.clientY };
    const cell = cellUnder(e);
    void (async () => {
      const s = store.getState();
      const current = s.cellSel?.shape === shape.id ? expandRange(table, s.cellSel.range) : null;
      if (!s.editing && !(current && inside(current, cell.row, cell.col))) {
        await selectCells(store, shape.id, { r0: cell.row, c0: cell.col, r1: cell.row, c1: cell.col });
      }
      onMenu(at, tableMenu(store, t));
    })();
  };

  // ---- Grips ----
  const gripDown = (axis: "cols" | "rows", index: number) => (e: ReactPointerEvent<HTMLDivElement>) => {
    e.stopPropagation();
    if (e.button !== 0) return;
    const r: Resize = { pointer: e.pointerId, axis, index, start: axis === "cols" ? e.clientX : e.clientY, offset: 0 };
    resizing.current = r;
    setResize(r);
    e.currentTarget.setPointerCapture?.(e.pointerId);
  };
  const gripMove = (e: ReactPointerEvent<HTMLDivElement>) => {
    const r = resizing.current;
    if (!r || r.pointer !== e.pointerId) return;
    e.stopPropagation();
    const offset = (r.axis === "cols" ? e.clientX : e.clientY) - r.start;
    if (offset === r.offset) return;
    const next = { ...r, offset };
    resizing.current = next;
    setResize(next);
  };
  const gripUp = (e: ReactPointerEvent<HTMLDivElement>) => {
    const r = resizing.current;
    if (!r || r.pointer !== e.pointerId) return;
    e.stopPropagation();
    resizing.current = null;
    setResize(null);
    if (Math.abs(r.offset) >= 1) {
      void resizeTrack(store, shape.id, r.axis, r.index, Math.round((r.offset / scale) * EMU_PER_PX));
      return;
    }
    const cell = cellUnder(e);
    void startCellEdit(store, shape.id, cell.row, cell.col, "end");
  };

  // ---- Highlight ----
  const range = cellRange(store);
  const own = state.cellSel?.shape === shape.id && range ? expandRange(table, range) : null;
  const tinted = own && anchorsIn(table, own) > 1 ? own : null;

  /** Overlay coordinates of a place of the table (slide pixels). */
  const px = (v: number) => v * scale - OVERLAY_INSET;
  /** Screen size of track `i` between the edges `edges`. */
  const trackPx = (edges: readonly number[], i: number) => (edges[i + 1] - edges[i]) * scale;
  const rows: { row: number; cells: TableLayout["cells"] }[] = [];
  for (const c of layout.cells) {
    const last = rows[rows.length - 1];
    if (last && last.row === c.row) last.cells.push(c);
    else rows.push({ row: c.row, cells: [c] });
  }

  const boundary = resize
    ? (resize.axis === "cols" ? layout.colEdges[resize.index + 1] : layout.rowEdges[resize.index + 1]) * scale - OVERLAY_INSET + resize.offset
    : null;

  return (
    <div
      ref={el}
      data-testid="table-overlay"
      data-shape={shape.id}
      role="grid"
      aria-label={t("dravo.table.cells")}
      style={{ position: "absolute", left, top, width, height, overflow: "visible", touchAction: "none" }}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={() => { press.current = null; }}
      onDoubleClick={(e) => e.stopPropagation()}
      onContextMenu={onContextMenu}
    >
      {rows.map((r) => (
        <div key={r.row} role="row" style={{ display: "contents" }}>
          {r.cells.map((c) => {
            const selected = !!tinted && inside(tinted, c.row, c.col);
            return (
              <div
                key={`${c.row},${c.col}`}
                data-testid="table-cell"
                role="gridcell"
                data-cell={`${c.row},${c.col}`}
                aria-selected={selected}
                style={{
                  position: "absolute",
                  left: px(c.x),
                  top: px(c.y),
                  width: c.w * scale,
                  height: c.h * scale,
                  background: selected ? "rgba(0, 120, 215, 0.25)" : undefined,
                  pointerEvents: "none",
                }}
              />
            );
          })}
        </div>
      ))}
      {layout.colEdges.slice(1, -1).map((edge, i) => {
        const band = gripBand(trackPx(layout.colEdges, i), trackPx(layout.colEdges, i + 1));
        return (
        <div
          key={`c${i}`}
          data-testid={`table-grip-cols-${i}`}
          aria-hidden="true"
          style={{ position: "absolute", left: px(edge) - band.before, top: 0, width: band.before + band.after, height, cursor: "col-resize" }}
          onPointerDown={gripDown("cols", i)}
          onPointerMove={gripMove}
          onPointerUp={gripUp}
        />
        );
      })}
      {layout.rowEdges.slice(1).map((edge, i) => {
        const band = gripBand(trackPx(layout.rowEdges, i), i + 2 < layout.rowEdges.length ? trackPx(layout.rowEdges, i + 1) : undefined);
        return (
        <div
          key={`r${i}`}
          data-testid={`table-grip-rows-${i}`}
          aria-hidden="true"
          style={{ position: "absolute", left: 0, top: px(edge) - band.before, width, height: band.before + band.after, cursor: "row-resize" }}
          onPointerDown={gripDown("rows", i)}
          onPointerMove={gripMove}
          onPointerUp={gripUp}
        />
        );
      })}
      {resize && boundary !== null && (
        <div
          data-testid="table-resize-line"
          aria-hidden="true"
          style={
            resize.axis === "cols"
              ? { position: "absolute", left: boundary, top: -OVERLAY_INSET, height: layout.height * scale, borderLeft: `1px dashed ${ACCENT}`, pointerEvents: "none" }
              : { position: "absolute", top: boundary, left: -OVERLAY_INSET, width: layout.width * scale, borderTop: `1px dashed ${ACCENT}`, pointerEvents: "none" }
          }
        />
      )}
    </div>
  );
}
