// The bounds of path commands and moving commands onto whole units.
import type { PathCmd } from "../../platform/model/generated";
import { pathControlPoints } from "./drawing";
import type { Box } from "./frames";

/** The whole-unit box around every point the commands name, control points included; (0, 0, 1, 1) for none. */
export function commandBounds(commands: readonly PathCmd[]): Box {
  const pts = pathControlPoints(commands);
  if (pts.length === 0) return { x: 0, y: 0, w: 1, h: 1 };
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const p of pts) {
    minX = Math.min(minX, p.x);
    minY = Math.min(minY, p.y);
    maxX = Math.max(maxX, p.x);
    maxY = Math.max(maxY, p.y);
  }
  const x = Math.floor(minX);
  const y = Math.floor(minY);
  return { x, y, w: Math.max(1, Math.ceil(maxX - x)), h: Math.max(1, Math.ceil(maxY - y)) };
}

/** The commands moved by (dx, dy), every coordinate rounded to a whole unit. */
export function moveCommands(commands: readonly PathCmd[], dx: number, dy: number): PathCmd[] {
  const X = (v: number) => Math.round(v + dx) + 0;
  const Y = (v: number) => Math.round(v + dy) + 0;
  return commands.map((c): PathCmd => {
    switch (c.kind) {
      case "moveTo":
      case "lineTo":
        return { kind: c.kind, x: X(c.x), y: Y(c.y) };
      case "quadTo":
        return { kind: "quadTo", x1: X(c.x1), y1: Y(c.y1), x: X(c.x), y: Y(c.y) };
      case "cubicTo":
        return { kind: "cubicTo", x1: X(c.x1), y1: Y(c.y1), x2: X(c.x2), y2: Y(c.y2), x: X(c.x), y: Y(c.y) };
      default:
        return { ...c };
    }
  });
}
