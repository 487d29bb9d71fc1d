// Drawing data from evaluated paths: SVG path text, the points a path names
// and where a shape's text goes.
import type { PathCmd, PathQuery, Shape } from "../../platform/model/generated";
import { shapeQueryOf } from "./shape_path_cache";
import type { Point } from "./frames";
import type { ShapePathAnswer } from "./shape_path";
import { EMU_PER_PX } from "./units";

const num = (v: number, unit: number) => String(Math.round((v / unit) * 100) / 100 + 0);

/** The SVG path text of the commands, each coordinate divided by `unit` and rounded to 2 decimals. */
export function svgPathData(commands: readonly PathCmd[], unit = EMU_PER_PX): string {
  const n = (v: number) => num(v, unit);
  let out = "";
  for (const c of commands) {
    switch (c.kind) {
      case "moveTo":
        out += `M${n(c.x)} ${n(c.y)}`;
        break;
      case "lineTo":
        out += `L${n(c.x)} ${n(c.y)}`;
        break;
      case "quadTo":
        out += `Q${n(c.x1)} ${n(c.y1)} ${n(c.x)} ${n(c.y)}`;
        break;
      case "cubicTo":
        out += `C${n(c.x1)} ${n(c.y1)} ${n(c.x2)} ${n(c.y2)} ${n(c.x)} ${n(c.y)}`;
        break;
      case "close":
        out += "Z";
        break;
      case "arcTo":
        break;
    }
  }
  return out;
}

/** Every point the commands name: end points and control points. */
export function pathControlPoints(commands: readonly PathCmd[]): Point[] {
  const out: Point[] = [];
  for (const c of commands) {
    switch (c.kind) {
      case "moveTo":
      case "lineTo":
        out.push({ x: c.x, y: c.y });
        break;
      case "quadTo":
        out.push({ x: c.x1, y: c.y1 }, { x: c.x, y: c.y });
        break;
      case "cubicTo":
        out.push({ x: c.x1, y: c.y1 }, { x: c.x2, y: c.y2 }, { x: c.x, y: c.y });
        break;
      default:
        break;
    }
  }
  return out;
}

export type ShapeAnswers = { peek(q: PathQuery): unknown };

/** Where text is laid out in the shape drawn at width × height: its text rectangle scaled to that size. */
export function shapeTextBox(
  shape: Shape,
  width: number,
  height: number,
  cache: ShapeAnswers,
): { x: number; y: number; width: number; height: number } {
  const whole = { x: 0, y: 0, width, height };
  const { w, h } = shape.transform;
  if (!(w > 0 && h > 0)) return whole;
  const q = shapeQueryOf(shape);
  const answer = q ? (cache.peek(q) as ShapePathAnswer | null | undefined) : undefined;
  if (!answer?.textRect) return whole;
  const sx = width / w;
  const sy = height / h;
  const { l, t, r, b } = answer.textRect;
  return { x: l * sx, y: t * sy, width: Math.max(0, (r - l) * sx), height: Math.max(0, (b - t) * sy) };
}
