// Outlines of shapes, the strokes of compound borders, arrowheads at the
// ends of lines and the theme shadow of a shape.
import type { ArrowEnd, ArrowSize, CompoundLine, Fill, Line, LineDash, Shape, Theme } from "../../platform/model/generated";
import { drawingColour, paletteOf, styleColour, type Palette } from "./colour";
import { EMU_PER_PX } from "../geometry/units";


/** The colour of a solid fill, or null (shape fills carry no alpha). */
export function shapeFillColour(fill: Fill | null | undefined, palette: Palette): string | null {
  if (!fill || fill.kind !== "solid") return null;
  return drawingColour(fill.value, palette);
}

export function lineWidthPx(width: number | undefined): number {
  return Math.max(0.5, (width ?? 0) / EMU_PER_PX);
}

export function dashArray(dash: LineDash | undefined, w: number): number[] | undefined {
  if (dash === "dash") return [4 * w, 3 * w];
  if (dash === "dot") return [w, w];
  return undefined;
}

export interface Outline {
  color: string | null;
  width: number;
  attrs: { stroke?: string; strokeWidth?: number; dash?: number[] };
}

/** A shape's outline: its colour (null when none is drawn), width in pixels and stroke attributes. */
export function outlineOf(line: Line | null | undefined, palette: Palette): Outline {
  const width = lineWidthPx(line?.width);
  const color = line?.fill?.kind === "solid" ? drawingColour(line.fill.value, palette) : null;
  if (!color) return { color: null, width, attrs: {} };
  const dash = dashArray(line?.dash, width);
  return { color, width, attrs: dash ? { stroke: color, strokeWidth: width, dash } : { stroke: color, strokeWidth: width } };
}

export interface Stroke { width: number; offset: number; dash?: number[] }

/** The strokes of a border of width w pixels, each offset from the border's centre line. */
export function compoundStrokes(compound: CompoundLine | undefined, w: number, dash?: LineDash): Stroke[] {
  const pairs: [number, number][] =
    compound === "double" ? [[w / 3, -w / 3], [w / 3, w / 3]]
    : compound === "thickThin" ? [[w / 2, -w / 4], [w / 6, (5 * w) / 12]]
    : compound === "thinThick" ? [[w / 6, (-5 * w) / 12], [w / 2, w / 4]]
    : compound === "triple" ? [[w / 5, (-2 * w) / 5], [w / 5, 0], [w / 5, (2 * w) / 5]]
    : [[w, 0]];
  return pairs.map(([width, offset]) => {
    const d = dashArray(dash, width);
    return d ? { width, offset, dash: d } : { width, offset };
  });
}

export interface Vec { x: number; y: number }

function unitTowards(from: Vec, to: Vec): Vec {
  const dx = to.x - from.x, dy = to.y - from.y;
  const len = Math.hypot(dx, dy);
  if (len < 1e-9) return { x: 1, y: 0 };
  return { x: dx / len, y: dy / len };
}

/** The outward directions at both ends of a point list, or null with fewer than two points. */
export function endDirections(points: readonly Vec[]): { start: Vec; end: Vec } | null {
  if (points.length < 2) return null;
  const first = points[0], last = points[points.length - 1];
  const far = (a: Vec, b: Vec) => Math.hypot(a.x - b.x, a.y - b.y) > 1e-6;
  const s = points.find((p) => far(p, first)) ?? last;
  let e: Vec = first;
  for (let i = points.length - 1; i >= 0; i--) {
    if (far(points[i], last)) { e = points[i]!; break; }
  }
  return { start: unitTowards(s, first), end: unitTowards(e, last) };
}

const SIZES: Record<ArrowSize, number> = { small: 2, medium: 3, large: 5 };
const sizeOf = (s: ArrowSize | undefined) => (s && Object.hasOwn(SIZES, s) ? SIZES[s] : 3);

export type ArrowHead =
  | { kind: "polygon"; closed: boolean; points: number[] }
  | { kind: "ellipse"; x: number; y: number; radiusX: number; radiusY: number };

/** The arrowhead drawn at tip t with outward direction d, or null for none. */
export function arrowHead(end: ArrowEnd | null | undefined, tip: Vec, d: Vec, outlineWidth: number): ArrowHead | null {
  const kind = end?.kind ?? "none";
  if (kind === "none") return null;
  const u = Math.max(outlineWidth, 1);
  const lh = sizeOf(end?.length) * u;
  const wh = sizeOf(end?.width) * u;
  const n = { x: -d.y, y: d.x };
  const at = (p: Vec, v: Vec, k: number) => ({ x: p.x + v.x * k, y: p.y + v.y * k });
  const b = at(tip, d, -lh);
  const flat = (...ps: Vec[]) => ps.flatMap((p) => [p.x, p.y]);
  switch (kind) {
    case "triangle":
      return { kind: "polygon", closed: true, points: flat(tip, at(b, n, wh / 2), at(b, n, -wh / 2)) };
    case "stealth":
      return { kind: "polygon", closed: true, points: flat(tip, at(b, n, wh / 2), at(tip, d, -0.6 * lh), at(b, n, -wh / 2)) };
    case "arrow":
      return { kind: "polygon", closed: false, points: flat(at(b, n, wh / 2), tip, at(b, n, -wh / 2)) };
    case "diamond":
      return { kind: "polygon", closed: true, points: flat(at(tip, d, lh / 2), at(tip, n, wh / 2), at(tip, d, -lh / 2), at(tip, n, -wh / 2)) };
    case "oval":
      return { kind: "ellipse", x: tip.x, y: tip.y, radiusX: lh / 2, radiusY: wh / 2 };
  }
  return null;
}

export interface ShadowAttrs {
  shadowColor: string;
  shadowOpacity: number;
  shadowBlur: number;
  shadowOffsetX: number;
  shadowOffsetY: number;
  shadowForStrokeEnabled: false;
}

const r3 = (v: number) => {
  const r = Math.round(v * 1000) / 1000;
  return r === 0 ? 0 : r;
};

/** The theme shadow of a shape through its effect reference, or null. */
export function shapeShadow(shape: Pick<Shape, "effectRef">, theme: Theme | null | undefined): ShadowAttrs | null {
  const ref = shape.effectRef ?? 0;
  const styles = theme?.format?.effectStyles ?? [];
  if (!(ref >= 1) || styles.length === 0) return null;
  const shadow = styles[Math.min(ref - 1, styles.length - 1)]?.shadow;
  if (!shadow) return null;
  const accent1 = paletteOf(theme).accent1 ?? "4472C4";
  const c = styleColour(shadow.color, theme, accent1);
  const dist = shadow.distance / EMU_PER_PX;
  const t = (shadow.directionDeg * Math.PI) / 180;
  return {
    shadowColor: `#${c.rgb}`,
    shadowOpacity: c.alpha,
    shadowBlur: r3(shadow.blur / EMU_PER_PX),
    shadowOffsetX: r3(dist * Math.cos(t)),
    shadowOffsetY: r3(dist * Math.sin(t)),
    shadowForStrokeEnabled: false,
  };
}
