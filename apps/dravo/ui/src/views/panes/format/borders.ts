// Cell borders of a range: the one command that draws a line on a choice
// of sides, the line the pane shows for a choice, and the line an edit of
// its style, weight or colour makes.

import { Cmd, type Color, type DravoCommand, type Line, type LineDash, type TableCell } from "../../../platform/model/generated";
import type { CellRange } from "../../../document/store/ops/tables";
import { oneStep } from "../../../document/store/ops/context";
import { EMU_PER_PT } from "../../../render/geometry/units";

export type BorderChoice =
  | "all" | "none" | "outside" | "inside" | "top" | "bottom" | "left" | "right" | "insideH" | "insideV" | "diagDown" | "diagUp";

/** The choices the pane offers, in its order. */
export const PANE_BORDER_CHOICES: readonly BorderChoice[] = [
  "all", "outside", "top", "bottom", "left", "right", "insideH", "insideV", "diagDown", "diagUp",
];

type Side = "left" | "right" | "top" | "bottom" | "diagDown" | "diagUp";
interface Part {
  readonly r0: number;
  readonly r1: number;
  readonly c0: number;
  readonly c1: number;
  readonly patch: Partial<Record<Side, Line | null>>;
}

const NO_LINE: Line = Object.freeze({ fill: { kind: "none" } as const, width: EMU_PER_PT, dash: "solid" as const });

function parts(choice: BorderChoice, r: CellRange, line: Line): Part[] {
  const whole = (patch: Part["patch"]): Part => ({ ...r, patch });
  const top: Part = { ...r, r1: r.r0, patch: { top: line } };
  const bottom: Part = { ...r, r0: r.r1, patch: { bottom: line } };
  const left: Part = { ...r, c1: r.c0, patch: { left: line } };
  const right: Part = { ...r, c0: r.c1, patch: { right: line } };
  const insideH: Part[] = [
    { ...r, r1: r.r1 - 1, patch: { bottom: line } },
    { ...r, r0: r.r0 + 1, patch: { top: line } },
  ];
  const insideV: Part[] = [
    { ...r, c1: r.c1 - 1, patch: { right: line } },
    { ...r, c0: r.c0 + 1, patch: { left: line } },
  ];
  switch (choice) {
    case "all":
      return [whole({ left: line, right: line, top: line, bottom: line })];
    case "none":
      return [whole({ left: NO_LINE, right: NO_LINE, top: NO_LINE, bottom: NO_LINE, diagDown: null, diagUp: null })];
    case "top":
      return [top];
    case "bottom":
      return [bottom];
    case "left":
      return [left];
    case "right":
      return [right];
    case "outside":
      return [top, bottom, left, right];
    case "insideH":
      return insideH;
    case "insideV":
      return insideV;
    case "inside":
      return [...insideH, ...insideV];
    case "diagDown":
      return [whole({ diagDown: line })];
    case "diagUp":
      return [whole({ diagUp: line })];
  }
}

/** The one step that draws `line` on the chosen sides of the range; null when no cells take part. */
export function borderCommand(shape: number, choice: BorderChoice, range: CellRange, line: Line): DravoCommand | null {
  const list = parts(choice, range, line)
    .filter((p) => p.r1 >= p.r0 && p.c1 >= p.c0)
    .map((p) =>
      Cmd.setTableCellProps({ shape, row: p.r0, col: p.c0, rowSpan: p.r1 - p.r0 + 1, colSpan: p.c1 - p.c0 + 1, patch: { ...p.patch } }),
    );
  return oneStep(list);
}

/** The side of the range's top-left cell whose line the pane shows for a choice. */
export function shownSide(choice: BorderChoice): Side {
  switch (choice) {
    case "bottom":
    case "insideH":
      return "bottom";
    case "right":
    case "insideV":
      return "right";
    case "left":
      return "left";
    case "diagDown":
      return "diagDown";
    case "diagUp":
      return "diagUp";
    default:
      return "top";
  }
}

export type PenStyle = "none" | LineDash;

export interface Pen {
  readonly style: PenStyle;
  /** In points. */
  readonly weight: number;
  readonly color: Color;
}

const BLACK: Color = Object.freeze({ kind: "rgb", value: "000000" });

/** The pen the pane shows for the range's top-left cell and a choice. */
export function currentPen(cell: TableCell | null | undefined, choice: BorderChoice): Pen {
  const line = cell?.borders?.[shownSide(choice)] ?? null;
  if (!line) return { style: "none", weight: 1, color: BLACK };
  return {
    style: !line.fill || line.fill.kind === "none" ? "none" : (line.dash ?? "solid"),
    weight: line.width !== undefined ? line.width / EMU_PER_PT : 1,
    color: line.fill?.kind === "solid" ? line.fill.value : BLACK,
  };
}

/**
 * The line an edit of one pen value makes, the others taken from the
 * current pen. A weight or colour edited while the current style is
 * "none" draws a solid line.
 */
export function penLine(current: Pen, edit: { style?: PenStyle; weight?: number; color?: Color }): Line {
  const style: PenStyle = edit.style ?? (current.style === "none" ? "solid" : current.style);
  const weight = edit.weight ?? current.weight;
  const color = edit.color ?? current.color;
  return {
    fill: style === "none" ? { kind: "none" } : { kind: "solid", value: color },
    width: Math.round(weight * EMU_PER_PT),
    dash: style === "none" ? "solid" : style,
  };
}
