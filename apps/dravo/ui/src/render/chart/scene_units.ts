// The scene builder's units and plain values: points to pixels, rounding,
// the shapes of rectangles, text and stroke styles, dash patterns and the
// text a title's source gives.
import type { ChartLineDash } from "../../platform/model/generated";
import { EMU_PER_PX } from "../geometry/units";

export const PT = 4 / 3;
export { EMU_PER_PX };
export const FONT_FAMILIES = "Calibri, Carlito, 'Liberation Sans', Arial, sans-serif";
export const GRID_MAJOR = "#D9D9D9";
export const GRID_MINOR = "#F2F2F2";
export const AXIS_LINE = "#BFBFBF";
export const LEADER = "#A6A6A6";

const FAR = 1e7;

/**
 * A coordinate rounded to 0.01 px. Values a file can push out of range
 * (huge magnitudes, a division by a zero span) stay finite: beyond 10^7 px
 * they are held there, and a value that is not a number is 0.
 */
export const r2 = (v: number) => (v >= -FAR && v <= FAR ? Math.round(v * 100) / 100 : v > FAR ? FAR : v < -FAR ? -FAR : 0);

/** A line width in EMU from a file as px (at most 1000), or undefined when it is no usable width. */
export function lineWidthPx(v: number | null | undefined): number | undefined {
  return typeof v === "number" && Number.isFinite(v) && v > 0 ? Math.min(v / EMU_PER_PX, 1000) : undefined;
}

/** A size in points from a file, or undefined when it is no usable size. */
export function pointSize(v: number | null | undefined): number | undefined {
  return typeof v === "number" && Number.isFinite(v) && v > 0 ? Math.min(v, 4000) : undefined;
}

/** A manual layout with finite fractions, else undefined. */
export function usableLayout<T extends { x: number; y: number; w?: number | null; h?: number | null }>(l: T | null | undefined): T | undefined {
  if (!l || !Number.isFinite(l.x) || !Number.isFinite(l.y)) return undefined;
  const ok = (v: number | null | undefined) => v == null || Number.isFinite(v);
  return ok(l.w) && ok(l.h) ? l : undefined;
}

/** The largest of f over a list (0 for none), without spreading the list into arguments. */
export function maxOf<T>(list: readonly T[], f: (x: T) => number): number {
  let m = 0;
  for (const x of list) {
    const v = f(x);
    if (v > m) m = v;
  }
  return m;
}

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface TextStyle {
  size: number;
  bold: boolean;
  italic: boolean;
  color: string;
  font?: string;
}

export interface StrokeStyle {
  stroke?: string;
  width: number;
  dash?: number[];
}

/** Replaces {name} placeholders by name; unknown ones stay. */
export function fillTemplate(template: string, values: Record<string, string>): string {
  return template.replace(/\{(\w+)\}/g, (m, k: string) => (Object.prototype.hasOwnProperty.call(values, k) ? values[k] : m));
}

const dashUnits: Partial<Record<ChartLineDash, number[]>> = {
  dot: [1, 3],
  dash: [4, 3],
  lgDash: [8, 3],
  dashDot: [4, 3, 1, 3],
  lgDashDot: [8, 3, 1, 3],
  lgDashDotDot: [8, 3, 1, 3, 1, 3],
  sysDash: [3, 1],
  sysDot: [1, 1],
  sysDashDot: [3, 1, 1, 1],
  sysDashDotDot: [3, 1, 1, 1, 1, 1],
};

export function dashPattern(dash: ChartLineDash | null | undefined, width: number): number[] | undefined {
  const u = dash ? dashUnits[dash] : undefined;
  return u?.map((v) => r2(v * width));
}

export function textOfSource(src: { type: "literal"; text: string } | { type: "ref"; formula: string; cache?: string | null } | null | undefined): string | undefined {
  if (!src) return undefined;
  if (src.type === "literal") return src.text;
  return src.cache ?? undefined;
}
