// The cells of a table as editing sees them: anchor cells and the covered
// cells they own, ranges grown over merged areas, the cell a move from the
// edited cell goes to, the keys that move, track resizes with their minimum
// size and the rule for splitting a cell into a grid.
import type { Table } from "../../platform/model/generated";

export interface CellRange {
  readonly r0: number;
  readonly c0: number;
  readonly r1: number;
  readonly c1: number;
}

export interface CellPos {
  readonly row: number;
  readonly col: number;
}

export type CellMove = "next" | "prev" | "up" | "down" | "left" | "right";

/** The smallest column width and row height a resize leaves (0.1 inch). */
export const MIN_TRACK_EMU = 91440;

/** How often growing a range over merged cells is repeated at most. */
const EXPAND_ROUNDS = 100;

const rowsOf = (t: Table) => t.rows.length;
const colsOf = (t: Table) => t.cols.length;

/** A cell's spans, each at least 1 and kept inside the table. */
export function spanOf(t: Table, row: number, col: number): { rowSpan: number; colSpan: number } {
  const cell = t.cells[row]?.[col];
  return {
    rowSpan: Math.max(1, Math.min(cell?.rowSpan ?? 1, rowsOf(t) - row)),
    colSpan: Math.max(1, Math.min(cell?.colSpan ?? 1, colsOf(t) - col)),
  };
}

const isAnchor = (t: Table, row: number, col: number) => {
  const cell = t.cells[row]?.[col];
  return !!cell && !cell.covered;
};

/** The anchor cell owning a cell: itself, or the nearest one above-left whose spans reach it. */
export function anchorOf(t: Table, row: number, col: number): CellPos {
  if (isAnchor(t, row, col)) return { row, col };
  for (let r = row; r >= 0; r--) {
    for (let c = col; c >= 0; c--) {
      if (!isAnchor(t, r, c)) continue;
      const s = spanOf(t, r, c);
      if (r + s.rowSpan > row && c + s.colSpan > col) return { row: r, col: c };
    }
  }
  return { row, col };
}

/** The anchor cells in reading order: row by row, left to right. */
export function anchorCells(t: Table): CellPos[] {
  const out: CellPos[] = [];
  for (let r = 0; r < rowsOf(t); r++) for (let c = 0; c < colsOf(t); c++) if (isAnchor(t, r, c)) out.push({ row: r, col: c });
  return out;
}

/** The range spanned by two corner cells, in order and inside the table. */
export function rangeOf(t: Table, a: CellPos, b: CellPos): CellRange {
  const clampR = (v: number) => Math.max(0, Math.min(v, rowsOf(t) - 1));
  const clampC = (v: number) => Math.max(0, Math.min(v, colsOf(t) - 1));
  return {
    r0: clampR(Math.min(a.row, b.row)),
    c0: clampC(Math.min(a.col, b.col)),
    r1: clampR(Math.max(a.row, b.row)),
    c1: clampC(Math.max(a.col, b.col)),
  };
}

/** A range grown until every merged area it touches lies wholly inside it. */
export function expandRange(t: Table, range: CellRange): CellRange {
  let { r0, c0, r1, c1 } = range;
  for (let round = 0; round < EXPAND_ROUNDS; round++) {
    let changed = false;
    for (let r = r0; r <= r1; r++) {
      for (let c = c0; c <= c1; c++) {
        const a = anchorOf(t, r, c);
        const s = spanOf(t, a.row, a.col);
        const nr0 = Math.min(r0, a.row), nc0 = Math.min(c0, a.col);
        const nr1 = Math.max(r1, a.row + s.rowSpan - 1), nc1 = Math.max(c1, a.col + s.colSpan - 1);
        if (nr0 !== r0 || nc0 !== c0 || nr1 !== r1 || nc1 !== c1) {
          [r0, c0, r1, c1] = [nr0, nc0, nr1, nc1];
          changed = true;
        }
      }
    }
    if (!changed) break;
  }
  return { r0, c0, r1, c1 };
}

/** How many anchor cells a range holds. */
export function anchorsIn(t: Table, range: CellRange): number {
  let n = 0;
  for (let r = range.r0; r <= range.r1; r++) for (let c = range.c0; c <= range.c1; c++) if (isAnchor(t, r, c)) n++;
  return n;
}

/** Whether a range, grown over merges, holds more than one anchor cell (what merging needs). */
export function mergeable(t: Table, range: CellRange): boolean {
  return anchorsIn(t, expandRange(t, range)) > 1;
}

/** Whether a range lies inside the table's rows and columns. */
export function rangeFits(t: Table, range: CellRange): boolean {
  return range.r0 >= 0 && range.c0 >= 0 && range.r0 <= range.r1 && range.c0 <= range.c1 && range.r1 < rowsOf(t) && range.c1 < colsOf(t);
}

/**
 * The anchor cell a move from the edited cell goes to: "newRow" when Tab
 * leaves the last cell (a row is appended and its first cell opens), null
 * when there is nowhere to go.
 */
export function moveTarget(t: Table, from: CellPos, move: CellMove): CellPos | "newRow" | null {
  const cell = anchorOf(t, from.row, from.col);
  const order = anchorCells(t);
  const i = order.findIndex((p) => p.row === cell.row && p.col === cell.col);
  const next = () => (i >= 0 && i + 1 < order.length ? order[i + 1] : null);
  const prev = () => (i > 0 ? order[i - 1] : null);
  const span = spanOf(t, cell.row, cell.col);
  switch (move) {
    case "next":
      return next() ?? "newRow";
    case "prev":
      return prev();
    case "up":
      return cell.row > 0 ? anchorOf(t, cell.row - 1, cell.col) : null;
    case "down":
      return cell.row + span.rowSpan < rowsOf(t) ? anchorOf(t, cell.row + span.rowSpan, cell.col) : null;
    case "left":
      return cell.col > 0 ? anchorOf(t, cell.row, cell.col - 1) : prev();
    case "right":
      return cell.col + span.colSpan < colsOf(t) ? anchorOf(t, cell.row, cell.col + span.colSpan) : next();
  }
}

/** Where the caret goes in the cell a move opens. */
export function caretAfterMove(move: CellMove): "all" | "start" | "end" {
  if (move === "next" || move === "prev") return "all";
  return move === "right" ? "start" : "end";
}

export interface MoveKey {
  readonly key: string;
  readonly shiftKey: boolean;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly altKey: boolean;
}

/**
 * The move a key asks for while a cell is edited, given the edit text and
 * its selection (UTF-16 offsets); null when the key belongs to the text.
 * Paragraphs are separated by "\n" in the edit text.
 */
export function moveForKey(k: MoveKey, text: string, start: number, end: number): CellMove | null {
  if (k.ctrlKey || k.metaKey || k.altKey) return null;
  if (k.key === "Tab") return k.shiftKey ? "prev" : "next";
  if (k.shiftKey || start !== end) return null;
  switch (k.key) {
    case "ArrowUp":
      return text.slice(0, start).includes("\n") ? null : "up";
    case "ArrowDown":
      return text.slice(start).includes("\n") ? null : "down";
    case "ArrowLeft":
      return start === 0 ? "left" : null;
    case "ArrowRight":
      return start === text.length ? "right" : null;
    default:
      return null;
  }
}

/**
 * A column or row boundary moved by `delta` EMU: a column gives to (or
 * takes from) its right neighbour so the table keeps its width, neither
 * going below the minimum (the last column alone grows or shrinks the
 * table down to the minimum); a row grows or shrinks down to the minimum and
 * the rows below move. Null when no size changes.
 */
export function resizedTracks(t: Table, axis: "cols" | "rows", index: number, delta: number): number[] | null {
  const before = axis === "cols" ? t.cols.map((c) => c.width) : t.rows.map((r) => r.height);
  if (!Number.isInteger(index) || index < 0 || index >= before.length || !Number.isFinite(delta)) return null;
  const after = [...before];
  const d = Math.round(delta);
  if (axis === "cols") {
    const own = after[index];
    if (index + 1 >= after.length) after[index] = Math.max(MIN_TRACK_EMU, own + d);
    else {
      const right = after[index + 1];
      const limited = Math.max(MIN_TRACK_EMU - own, Math.min(right - MIN_TRACK_EMU, d));
      after[index] = own + limited;
      after[index + 1] = right - limited;
    }
  } else {
    after[index] = Math.max(MIN_TRACK_EMU, after[index] + d);
  }
  return after.every((v, i) => v === before[i]) ? null : after;
}

/**
 * Whether a cell spanning R × C cells splits into r rows and c columns: a
 * merged cell only into counts its spans divide by, a single cell into more
 * than one part.
 */
export function splitAllowed(cell: { readonly rowSpan: number; readonly colSpan: number }, rows: number, cols: number): boolean {
  if (!Number.isInteger(rows) || !Number.isInteger(cols) || rows < 1 || cols < 1) return false;
  if (cell.rowSpan * cell.colSpan > 1) return cell.rowSpan % rows === 0 && cell.colSpan % cols === 0;
  return rows * cols > 1;
}
