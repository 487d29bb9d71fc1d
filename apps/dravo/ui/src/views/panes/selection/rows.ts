// What the selection pane lists: the shapes from the top of the stacking
// order down, each group followed by its children (also from the top
// down), with their depth and top-level shape; what the arrow buttons may
// do; and where a dragged top-level row lands as a stacking index.

import type { Shape } from "../../../platform/model/generated";

export interface SelectionRow {
  readonly id: number;
  readonly name: string;
  readonly depth: number;
  readonly top: number;
  readonly hidden: boolean;
  /** The row's place among the top-level rows (0 = topmost); null for nested rows. */
  readonly place: number | null;
}

/** The rows for a list of top-level shapes (bottom first, as stored). */
export function selectionRows(shapes: readonly Shape[]): SelectionRow[] {
  const rows: SelectionRow[] = [];
  // An explicit stack, topmost first, so deep groups need no recursion.
  const stack: { shape: Shape; depth: number; top: number; place: number | null }[] = [];
  for (let i = 0; i < shapes.length; i++) stack.push({ shape: shapes[i], depth: 0, top: shapes[i].id, place: shapes.length - 1 - i });
  while (stack.length > 0) {
    const { shape, depth, top, place } = stack.pop()!;
    rows.push({ id: shape.id, name: shape.name ?? "", depth, top, hidden: shape.hidden === true, place });
    if (shape.kind.kind === "group") for (const child of shape.kind.value.children) stack.push({ shape: child, depth: depth + 1, top, place: null });
  }
  return rows;
}

/** Which arrow buttons work: exactly one selected shape that is top-level, not already at that end. */
export function arrowsEnabled(shapes: readonly Shape[], selection: readonly number[]): { forward: boolean; backward: boolean } {
  if (selection.length !== 1) return { forward: false, backward: false };
  const at = shapes.findIndex((s) => s.id === selection[0]);
  if (at < 0) return { forward: false, backward: false };
  return { forward: at < shapes.length - 1, backward: at > 0 };
}

/** What a click on a row does to the selection: its top-level shape, toggled with a modifier. */
export function rowClick(row: Pick<SelectionRow, "top">, modifier: boolean): { ids: number[]; mode: "replace" | "toggle" } {
  return { ids: [row.top], mode: modifier ? "toggle" : "replace" };
}

/**
 * The stacking index a top-level row dragged from place `own` to drop place
 * `before` goes to (0 the bottom), or null when it stays where it is.
 */
export function dropStackIndex(own: number, before: number, count: number): number | null {
  const target = before > own ? before - 1 : before;
  if (target === own || target < 0 || target >= count) return null;
  return count - 1 - target;
}
