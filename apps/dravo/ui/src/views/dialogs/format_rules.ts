// What the format pane's fields send, decided without the store: the size
// rule with aspect locks, rotation and column counts, the common value of
// a multiple selection, and the cell range it shows.

import type { Table, TableCell, TextAnchor, TextVert, Transform } from "../../platform/model/generated";
import type { CellRange } from "../../document/store/ops/tables";
import { EMU_PER_CM, EMU_PER_INCH } from "../../render/geometry/units";

export const EMU_PER_UNIT = { in: EMU_PER_INCH, cm: EMU_PER_CM } as const;
export type LengthUnit = keyof typeof EMU_PER_UNIT;

/** The vertical alignments with their catalogue keys, and the text directions (keys "dravo.fmtPane.dir." and the value). */
export const ANCHOR_CHOICES: readonly (readonly [TextAnchor, string])[] = [
  ["top", "fmt.alignTop"],
  ["middle", "fmt.alignMiddle"],
  ["bottom", "fmt.alignBottom"],
];
export const TEXT_DIRECTIONS: readonly TextVert[] = ["horizontal", "rotate90", "rotate270", "stacked"];

/** The value every item has (compared by JSON form), or undefined when they differ or there are none. */
export function commonValue<T>(values: readonly T[]): T | undefined {
  if (values.length === 0) return undefined;
  const first = JSON.stringify(values[0]);
  return values.every((v) => JSON.stringify(v) === first) ? values[0] : undefined;
}

export interface SizedShape {
  readonly id: number;
  readonly transform: Transform;
  readonly locked: boolean;
}

/**
 * A typed width or height for every shape: that length becomes
 * max(1, round(value × EMU)); when every shape is aspect-locked each also
 * scales its other length by its own ratio.
 */
export function sizeTransforms(shapes: readonly SizedShape[], side: "w" | "h", value: number, emuPerUnit: number): [number, Transform][] {
  const length = Math.max(1, Math.round(value * emuPerUnit));
  const other = side === "w" ? "h" : "w";
  const locked = shapes.length > 0 && shapes.every((s) => s.locked);
  return shapes.map((s) => {
    const t: Transform = { ...s.transform, [side]: length };
    if (locked) t[other] = Math.max(1, Math.round((s.transform[other] * length) / Math.max(1, s.transform[side])));
    return [s.id, t];
  });
}

/** A typed rotation brought into 0 … 360. */
export function paneRotation(value: number): number {
  const r = ((value % 360) + 360) % 360;
  return r === 0 ? 0 : r;
}

/** A typed column count: whole, 1 … 16. */
export function columnCount(value: number): number {
  return Math.round(Math.min(16, Math.max(1, value)));
}

/** The cells whose top-left corner lies in the range, covered cells skipped. */
export function cellsOfRange(table: Table, range: CellRange): TableCell[] {
  const out: TableCell[] = [];
  for (let r = range.r0; r <= range.r1; r++)
    for (let c = range.c0; c <= range.c1; c++) {
      const cell = table.cells[r]?.[c];
      if (cell && !cell.covered) out.push(cell);
    }
  return out;
}
