// Path data and hit shapes: polylines, smooth curves and circles as path
// text, points as flat lists, and polylines thinned where points crowd.
import type { ClipRect, HitShape } from "./types";
import { type Rect, r2 } from "./scene_units";

/** Points as a flat coordinate list rounded to 0.01 px. */
export function flatPoints(pts: readonly [number, number][]): number[] {
  const out = new Array<number>(pts.length * 2);
  for (let i = 0; i < pts.length; i++) {
    out[2 * i] = r2(pts[i][0]);
    out[2 * i + 1] = r2(pts[i][1]);
  }
  return out;
}

/** Path data of a polyline (optionally closed). */
export function polyPath(pts: [number, number][], close = false): string {
  if (pts.length === 0) return "";
  let d = "";
  for (let i = 0; i < pts.length; i++) d += `${i === 0 ? "M" : "L"}${r2(pts[i][0])} ${r2(pts[i][1])}`;
  return close ? d + "Z" : d;
}

/** Path data through the points with cubic Bézier segments (straight below three points). */
export function smoothPath(pts: [number, number][]): string {
  if (pts.length < 3) return polyPath(pts);
  let d = `M${r2(pts[0][0])} ${r2(pts[0][1])}`;
  for (let i = 0; i < pts.length - 1; i++) {
    const p0 = pts[Math.max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1], p3 = pts[Math.min(pts.length - 1, i + 2)];
    const c1x = p1[0] + (p2[0] - p0[0]) / 6, c1y = p1[1] + (p2[1] - p0[1]) / 6;
    const c2x = p2[0] - (p3[0] - p1[0]) / 6, c2y = p2[1] - (p3[1] - p1[1]) / 6;
    d += `C${r2(c1x)} ${r2(c1y)} ${r2(c2x)} ${r2(c2y)} ${r2(p2[0])} ${r2(p2[1])}`;
  }
  return d;
}

/** A circle as two arcs, drawn the same way round every time. */
export function circlePath(x: number, y: number, r: number): string {
  const x0 = r2(x - r), x1 = r2(x + r), yy = r2(y), rr = r2(r);
  return `M${x0} ${yy}A${rr} ${rr} 0 1 0 ${x1} ${yy}A${rr} ${rr} 0 1 0 ${x0} ${yy}Z`;
}

export function clipOf(r: Rect): ClipRect {
  return { x: r.x, y: r.y, w: r.w, h: r.h };
}

export function rectHit(r: Rect, grow = 0): HitShape {
  return { type: "rect", x: r2(r.x - grow), y: r2(r.y - grow), w: r2(r.w + 2 * grow), h: r2(r.h + 2 * grow) };
}

/** How far (px) a thinned polyline may stray from the full one. */
export const LINE_TOLERANCE = 0.1;
/** Points a thinning step looks across at most (keeps the work linear). */
const THIN_WINDOW = 8;

function segmentDistance(px: number, py: number, ax: number, ay: number, bx: number, by: number): number {
  const dx = bx - ax, dy = by - ay;
  const len2 = dx * dx + dy * dy;
  let t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const ex = ax + t * dx - px, ey = ay + t * dy - py;
  return Math.sqrt(ex * ex + ey * ey);
}

/**
 * The indices of the points (flat x, y pairs) to keep when each point left
 * out lies within `tolerance` of the segment between its kept neighbours,
 * less `slack(segment length)`; null when nothing can go. First and last
 * are always kept. Greedy over a bounded window: one pass, linear.
 */
export function thinPoints(xy: readonly number[], tolerance: number, slack: (len: number) => number): number[] | null {
  const n = xy.length / 2;
  if (n < 3) return null;
  const keep: number[] = [0];
  let a = 0;
  while (a < n - 1) {
    let b = a + 1;
    for (let j = a + 2; j < n && j - a <= THIN_WINDOW; j++) {
      const ax = xy[2 * a], ay = xy[2 * a + 1], jx = xy[2 * j], jy = xy[2 * j + 1];
      const room = tolerance - slack(Math.hypot(jx - ax, jy - ay));
      if (!(room >= 0)) break;
      let ok = true;
      for (let i = a + 1; i < j && ok; i++) ok = segmentDistance(xy[2 * i], xy[2 * i + 1], ax, ay, jx, jy) <= room;
      if (!ok) break;
      b = j;
    }
    keep.push(b);
    a = b;
  }
  return keep.length < n ? keep : null;
}

/**
 * A polyline without the points that lie within a tenth of a pixel of the
 * line through their neighbours: the same stroke, far fewer segments when
 * points crowd (thousands of values across a few hundred pixels).
 */
export function simplifyRun(pts: [number, number][]): [number, number][] {
  if (pts.length < 64) return pts;
  const keep = thinPoints(flatPoints(pts), LINE_TOLERANCE, () => 0);
  return keep ? keep.map((i) => pts[i]) : pts;
}
