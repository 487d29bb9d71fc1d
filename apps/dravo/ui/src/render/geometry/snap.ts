// Snapping on the editor stage, in slide pixels: edges and centres to the
// slide, the other shapes and the drawing guides; equal spacing between
// neighbours; anchors of a resize; the grid. Also the drawing guides' drop
// rules and the rulers' ticks. Targets are built once per gesture.
import type { Box, Point } from "./frames";
import { EMU_PER_CM, EMU_PER_INCH, EMU_PER_PX } from "./units";

export interface SnapTargets {
  readonly xs: readonly number[];
  readonly ys: readonly number[];
  /** The other shapes' boxes, for equal spacing. */
  readonly others: readonly Box[];
}

export interface SpacingMark {
  readonly axis: "x" | "y";
  readonly at: number;
  readonly segments: readonly (readonly [number, number])[];
}

export interface SnapGuides {
  readonly v: readonly number[];
  readonly h: readonly number[];
  readonly spacing: readonly SpacingMark[];
}

export const NO_GUIDES: SnapGuides = Object.freeze({ v: [], h: [], spacing: [] });

/** The snap threshold in screen pixels. */
export const SNAP_SCREEN_PX = 4;
const COINCIDENT_PX = 0.01;

const round2 = (v: number) => Math.round(v * 100) / 100;

/** The three snap lines of a box on one axis: start, middle, end. */
export function boxLines(box: Box, axis: "x" | "y"): [number, number, number] {
  const s = axis === "x" ? box.x : box.y;
  const l = axis === "x" ? box.w : box.h;
  return [s, s + l / 2, s + l];
}

/** The offset target − value of smallest size within the threshold (the first found on a tie), else 0. */
export function nearestOffset(values: readonly number[], targets: readonly number[], threshold: number): number {
  let best: number | null = null;
  for (const v of values) {
    for (const t of targets) {
      const d = t - v;
      if (Math.abs(d) <= threshold && (best === null || Math.abs(d) < Math.abs(best))) best = d;
    }
  }
  return best ?? 0;
}

/** The targets lying on one of the lines, rounded to 2 decimals, without duplicates, ascending. */
export function coincidentGuides(targets: readonly number[], lines: readonly number[]): number[] {
  const hit = targets.filter((t) => lines.some((l) => Math.abs(t - l) <= COINCIDENT_PX)).map(round2);
  return [...new Set(hit)].sort((a, b) => a - b);
}

/** A grid step in slide pixels, or 0 when there is no usable grid (off, or a step below one EMU). */
export function gridStepPx(gridSpacingEmu: number | undefined, on: boolean): number {
  if (!on) return 0;
  const g = gridSpacingEmu ?? 76200;
  return Number.isFinite(g) && g >= 1 ? g / EMU_PER_PX : 0;
}

export interface TargetInput {
  /** The slide size in slide pixels. */
  readonly slide: { readonly w: number; readonly h: number };
  /** The boxes of the other top-level shapes that are neither hidden nor moved. */
  readonly others: readonly Box[];
  /** Smart guides: the slide's and the other shapes' lines. */
  readonly smart: boolean;
  /** Guide positions in EMU when guides are shown, else null. */
  readonly guides: { readonly vertical: readonly number[]; readonly horizontal: readonly number[] } | null;
}

export function snapTargets(i: TargetInput): SnapTargets {
  const xs: number[] = [];
  const ys: number[] = [];
  if (i.smart) {
    xs.push(0, i.slide.w / 2, i.slide.w);
    ys.push(0, i.slide.h / 2, i.slide.h);
    for (const b of i.others) {
      xs.push(...boxLines(b, "x"));
      ys.push(...boxLines(b, "y"));
    }
  }
  if (i.guides) {
    xs.push(...i.guides.vertical.map((p) => p / EMU_PER_PX));
    ys.push(...i.guides.horizontal.map((p) => p / EMU_PER_PX));
  }
  return { xs, ys, others: i.others };
}

interface Extent { s: number; e: number }

/** The equal-spacing snap of a box along one axis: the offset (0 for none) and the mark to show. */
export function equalSpacing(box: Box, others: readonly Box[], axis: "x" | "y", threshold: number): { offset: number; mark: SpacingMark | null } {
  const along = (b: Box): Extent => (axis === "x" ? { s: b.x, e: b.x + b.w } : { s: b.y, e: b.y + b.h });
  const across = (b: Box): Extent => (axis === "x" ? { s: b.y, e: b.y + b.h } : { s: b.x, e: b.x + b.w });
  const me = along(box);
  const cross = across(box);
  const L = me.e - me.s;
  const row = others
    .filter((o) => { const c = across(o); return c.s < cross.e && cross.s < c.e; })
    .map(along)
    .sort((a, b) => a.s - b.s);
  const g = me.s + L / 2;
  const before = row.filter((o) => o.e <= g);
  const after = row.filter((o) => o.s >= g);
  const B = before.reduce<Extent | null>((m, o) => (m === null || o.e > m.e ? o : m), null);
  const A = after.reduce<Extent | null>((m, o) => (m === null || o.s < m.s ? o : m), null);
  const candidates: { start: number; segments: [number, number][] }[] = [];
  if (B) {
    const C = before.filter((o) => o !== B && o.e <= B.s).reduce<Extent | null>((m, o) => (m === null || o.e > m.e ? o : m), null);
    if (C) {
      const gap = B.s - C.e;
      candidates.push({ start: B.e + gap, segments: [[C.e, B.s], [B.e, B.e + gap]] });
    }
  }
  if (A) {
    const D = after.filter((o) => o !== A && o.s >= A.e).reduce<Extent | null>((m, o) => (m === null || o.s < m.s ? o : m), null);
    if (D) {
      const gap = D.s - A.e;
      candidates.push({ start: A.s - gap - L, segments: [[A.s - gap, A.s], [A.e, D.s]] });
    }
  }
  if (A && B && A.s - B.e > L) {
    const start = (B.e + A.s - L) / 2;
    candidates.push({ start, segments: [[B.e, start], [start + L, A.s]] });
  }
  let best: { offset: number; segments: [number, number][] } | null = null;
  for (const c of candidates) {
    const offset = c.start - me.s;
    if (Math.abs(offset) <= threshold && (best === null || Math.abs(offset) < Math.abs(best.offset))) best = { offset, segments: c.segments };
  }
  if (!best) return { offset: 0, mark: null };
  const at = round2(cross.s + (cross.e - cross.s) / 2);
  return { offset: best.offset, mark: { axis, at, segments: best.segments.map(([a, b]) => [round2(a), round2(b)] as const) } };
}

const shifted = (b: Box, dx: number, dy: number): Box => ({ x: b.x + dx, y: b.y + dy, w: b.w, h: b.h });

export interface DragSnapOptions {
  /** Smart guides on. */
  readonly shapes: boolean;
  /** The grid step in slide pixels, 0 for none. */
  readonly grid: number;
  readonly threshold: number;
}

/** Where a moved box snaps: the extra offset in slide pixels and the guides to show. */
export function dragSnap(box: Box, targets: SnapTargets, o: DragSnapOptions): { dx: number; dy: number; guides: SnapGuides } {
  let dx = nearestOffset(boxLines(box, "x"), targets.xs, o.threshold);
  let dy = nearestOffset(boxLines(box, "y"), targets.ys, o.threshold);
  const snappedX = dx !== 0;
  const snappedY = dy !== 0;
  const at = shifted(box, dx, dy);
  const v = coincidentGuides(targets.xs, boxLines(at, "x"));
  const h = coincidentGuides(targets.ys, boxLines(at, "y"));
  const spacing: SpacingMark[] = [];
  if (o.shapes) {
    const sx = equalSpacing(at, targets.others, "x", o.threshold);
    const sy = equalSpacing(at, targets.others, "y", o.threshold);
    if (dx === 0 && sx.offset !== 0) dx = sx.offset;
    if (dy === 0 && sy.offset !== 0) dy = sy.offset;
    if (!snappedX && sx.mark) spacing.push(sx.mark);
    if (!snappedY && sy.mark) spacing.push(sy.mark);
  }
  if (o.grid > 0) {
    if (dx === 0 && v.length === 0 && !spacing.some((m) => m.axis === "x")) dx = Math.round(box.x / o.grid) * o.grid - box.x;
    if (dy === 0 && h.length === 0 && !spacing.some((m) => m.axis === "y")) dy = Math.round(box.y / o.grid) * o.grid - box.y;
  }
  return { dx, dy, guides: { v, h, spacing } };
}

/** The axes a transformer anchor moves on, from its name. */
export function anchorAxes(name: string): { x: boolean; y: boolean } {
  return { x: name.includes("left") || name.includes("right"), y: name.includes("top") || name.includes("bottom") };
}

/** A resize anchor's snapped position (slide pixels) and the guides it meets. */
export function anchorSnap(
  p: Point,
  targets: SnapTargets,
  threshold: number,
  axes: { x: boolean; y: boolean },
  grid: number,
): { point: Point; guides: SnapGuides } {
  let { x, y } = p;
  let v: number[] = [];
  let h: number[] = [];
  if (axes.x) {
    x += nearestOffset([x], targets.xs, threshold);
    v = coincidentGuides(targets.xs, [x]);
    if (grid > 0 && v.length === 0) x = Math.round(x / grid) * grid;
  }
  if (axes.y) {
    y += nearestOffset([y], targets.ys, threshold);
    h = coincidentGuides(targets.ys, [y]);
    if (grid > 0 && h.length === 0) y = Math.round(y / grid) * grid;
  }
  return { point: { x, y }, guides: { v, h, spacing: [] } };
}

export function sameGuides(a: SnapGuides, b: SnapGuides): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

// ---- Drawing guides ----

export interface Guide {
  readonly orient: "vertical" | "horizontal";
  readonly pos: number;
  readonly color?: string | null;
}

/** A new guide at the position given, else across the slide's middle. */
export function newGuide(orient: Guide["orient"], slide: { width: number; height: number }, pos?: number): Guide {
  return { orient, pos: Math.round(pos ?? (orient === "vertical" ? slide.width / 2 : slide.height / 2)) };
}

export type GuideDrop = "moved" | "deleted" | "copied" | "unchanged";

/** A guide dropped at `pos` (EMU): off the slide deletes it, with `copy` a copy is added there, else it moves. */
export function dropGuide(
  guides: readonly Guide[],
  index: number,
  pos: number,
  slide: { width: number; height: number },
  copy: boolean,
): { guides: Guide[]; result: GuideDrop } {
  const g = guides[index];
  if (!Number.isInteger(index) || !g) return { guides: [...guides], result: "unchanged" };
  const limit = g.orient === "vertical" ? slide.width : slide.height;
  const at = Math.round(pos);
  if (at < 0 || at > limit) return { guides: guides.filter((_, i) => i !== index), result: "deleted" };
  if (copy) return { guides: [...guides, { ...g, pos: at }], result: "copied" };
  return { guides: guides.map((x, i) => (i === index ? { ...x, pos: at } : x)), result: "moved" };
}

// ---- Gridlines and rulers ----

/** The gridlines' positions in slide pixels: at least 6 screen pixels apart; none without a usable grid. */
export function gridlines(slide: { w: number; h: number }, gridSpacingEmu: number | undefined, scale: number): { xs: number[]; ys: number[] } {
  const step = gridStepPx(gridSpacingEmu, true);
  if (step <= 0 || !(scale > 0)) return { xs: [], ys: [] };
  const m = Math.max(1, Math.ceil(6 / Math.max(0.01, step * scale)));
  const d = step * m;
  const along = (len: number) => {
    const out: number[] = [];
    for (let k = 1; k * d < len; k++) out.push(k * d);
    return out;
  };
  return { xs: along(slide.w), ys: along(slide.h) };
}

export type RulerUnit = "in" | "cm";
export const RULER_UNIT_EMU: Record<RulerUnit, number> = { in: EMU_PER_INCH, cm: EMU_PER_CM };

export function rulerUnit(language: string): RulerUnit {
  return language.toLowerCase().startsWith("en") ? "in" : "cm";
}

export interface RulerTick {
  /** EMU from the slide's edge. */
  readonly pos: number;
  readonly kind: "major" | "half" | "minor";
  readonly label?: string;
}

/** The ticks along a slide length, counted from its centre. */
export function rulerTicks(lengthEmu: number, unit: RulerUnit): RulerTick[] {
  if (!(lengthEmu > 0)) return [];
  const n = unit === "in" ? 8 : 4;
  const step = RULER_UNIT_EMU[unit] / n;
  const origin = lengthEmu / 2;
  const c = Math.floor(origin / step);
  const out: RulerTick[] = [];
  for (let k = -c; k <= c; k++) {
    const pos = origin + k * step;
    if (pos < 0 || pos > lengthEmu) continue;
    const r = ((k % n) + n) % n;
    if (r === 0) out.push({ pos, kind: "major", label: String(Math.abs(k / n)) });
    else out.push({ pos, kind: r === n / 2 ? "half" : "minor" });
  }
  return out;
}
