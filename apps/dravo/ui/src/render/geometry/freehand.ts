// Drawing freeform shapes (corners clicked one by one, free-hand stretches
// dragged in between) and scribbles (one drag), and turning the drawing into
// a custom path: free-hand stretches are thinned out and drawn as smooth
// cubic curves through what is left.
import type { GeomPath, PathCmd, Transform } from "../../platform/model/generated";
import type { Box, Point } from "./frames";
import { commandBounds, moveCommands } from "./path_bounds";
import { EMU_PER_PX } from "./units";

export type FreehandMode = "freeform" | "scribble";
export type FreehandPoint = { x: number; y: number; free: boolean };

export type FreehandDraw = {
  readonly mode: FreehandMode;
  readonly points: readonly FreehandPoint[];
  readonly down: boolean;
  readonly downAt: Point | null;
  readonly dragged: boolean;
  readonly cursor: Point | null;
  readonly done: null | { closed: boolean };
};

/** Distances in slide EMU at the current zoom: closing snaps within `snap`, free points are `step` apart. */
export type FreehandDistances = { snap: number; step: number };

export const SNAP_PX = 8;
export const STEP_PX = 3;
/** A second click within this time on the spot of the previous one finishes a freeform drawing. */
export const DOUBLE_CLICK_MS = 500;

/** A click as the editor remembers it, to tell a finishing double click. */
export type FreehandClick = { at: Point; time: number; afterDrag: boolean };

/** Whether a click finishes a freeform drawing: on the spot of the previous click (not a drag's end), soon after. */
export function isFinishingClick(previous: FreehandClick | null, at: Point, time: number, d: FreehandDistances): boolean {
  return (
    previous !== null &&
    !previous.afterDrag &&
    time - previous.time < DOUBLE_CLICK_MS &&
    dist(previous.at, at) <= d.snap
  );
}

export function freehandDistances(zoom: number): FreehandDistances {
  return { snap: (SNAP_PX * EMU_PER_PX) / zoom, step: (STEP_PX * EMU_PER_PX) / zoom };
}

export function newFreehand(mode: FreehandMode): FreehandDraw {
  return { mode, points: [], down: false, downAt: null, dragged: false, cursor: null, done: null };
}

const dist = (a: Point, b: Point) => Math.hypot(a.x - b.x, a.y - b.y);

export function freehandPointerDown(s: FreehandDraw, p: Point): FreehandDraw {
  if (s.done) return s;
  const points = s.points.length === 0 ? [{ x: p.x, y: p.y, free: false }] : s.points;
  return { ...s, points, down: true, downAt: p, dragged: false, cursor: p };
}

export function freehandPointerMove(s: FreehandDraw, p: Point, d: FreehandDistances): FreehandDraw {
  if (s.done) return s;
  if (!s.down) return { ...s, cursor: p };
  const last = s.points[s.points.length - 1];
  if (last && dist(last, p) < d.step) return { ...s, cursor: p };
  return { ...s, points: [...s.points, { x: p.x, y: p.y, free: true }], dragged: true, cursor: p };
}

const closesOn = (points: readonly FreehandPoint[], p: Point, snap: number) =>
  points.length >= 3 && dist(points[0], p) <= snap;

export function freehandPointerUp(s: FreehandDraw, p: Point, d: FreehandDistances): FreehandDraw {
  if (s.done) return s;
  const up = { ...s, down: false, cursor: p };
  if (s.mode === "scribble") {
    if (!s.dragged) return newFreehand(s.mode);
    return { ...up, dragged: false, done: { closed: closesOn(s.points, s.points[s.points.length - 1], d.snap) } };
  }
  if (s.dragged) return { ...up, dragged: false };
  if (closesOn(s.points, p, d.snap)) return { ...up, done: { closed: true } };
  const last = s.points[s.points.length - 1];
  if (last && dist(last, p) <= d.step / 4) return up;
  return { ...up, points: [...s.points, { x: p.x, y: p.y, free: false }] };
}

/** Ends the drawing (Enter, Escape, a double click): near-duplicate points dropped, closed when it ends at its start. */
export function freehandFinish(s: FreehandDraw, d: FreehandDistances): FreehandDraw {
  if (s.done) return s;
  const kept: FreehandPoint[] = [];
  for (const p of s.points) if (kept.length === 0 || dist(kept[kept.length - 1], p) > d.step / 4) kept.push(p);
  if (kept.length < 2) return newFreehand(s.mode);
  const closed = kept.length >= 3 && dist(kept[kept.length - 1], kept[0]) <= d.snap;
  return { ...s, points: closed ? kept.slice(0, -1) : kept, down: false, dragged: false, done: { closed } };
}

/** What the drawing shows: its points, and for a freeform drawing not pressed the rubber band to the cursor. */
export function freehandPreviewPoints(s: FreehandDraw): Point[] {
  const pts = s.points.map((p) => ({ x: p.x, y: p.y }));
  if (s.mode === "freeform" && !s.down && !s.done && s.cursor && pts.length > 0) pts.push(s.cursor);
  return pts;
}

/** Douglas–Peucker: the points that keep the polyline within `tolerance`. */
export function simplifyPolyline(points: readonly Point[], tolerance: number): Point[] {
  const n = points.length;
  if (n <= 2) return points.slice();
  const keep = new Array<boolean>(n).fill(false);
  keep[0] = keep[n - 1] = true;
  // Ranges still to split, without recursion (a drag may collect many points).
  const ranges: [number, number][] = [[0, n - 1]];
  while (ranges.length > 0) {
    const [a, b] = ranges.pop()!;
    if (b - a < 2) continue;
    const p = points[a];
    const q = points[b];
    const len = dist(p, q);
    let far = -1;
    let farDist = -1;
    for (let i = a + 1; i < b; i++) {
      const r = points[i];
      const dd = len === 0 ? dist(r, p) : Math.abs((q.x - p.x) * (p.y - r.y) - (p.x - r.x) * (q.y - p.y)) / len;
      if (dd > farDist) {
        farDist = dd;
        far = i;
      }
    }
    if (farDist <= tolerance) continue;
    keep[far] = true;
    ranges.push([a, far], [far, b]);
  }
  return points.filter((_, i) => keep[i]);
}

/** The path commands of a drawing: lines to corners, smooth curves through free-hand stretches. */
export function freehandCommands(points: readonly FreehandPoint[], closed: boolean, tolerance: number): PathCmd[] {
  if (points.length === 0) return [];
  const out: PathCmd[] = [{ kind: "moveTo", x: points[0].x, y: points[0].y }];
  let i = 1;
  while (i < points.length) {
    const p = points[i];
    if (!p.free) {
      out.push({ kind: "lineTo", x: p.x, y: p.y });
      i++;
      continue;
    }
    const run: Point[] = [points[i - 1]];
    while (i < points.length && points[i].free) run.push(points[i++]);
    const l = simplifyPolyline(run, tolerance);
    const m = l.length - 1;
    for (let c = 1; c <= m; c++) {
      const u = l[c === 1 ? 0 : c - 2];
      const h = l[c - 1];
      const e = l[c];
      const next = l[c === m ? c : c + 1];
      out.push({
        kind: "cubicTo",
        x1: h.x + (e.x - u.x) / 6,
        y1: h.y + (e.y - u.y) / 6,
        x2: e.x - (next.x - h.x) / 6,
        y2: e.y - (next.y - h.y) / 6,
        x: e.x,
        y: e.y,
      });
    }
  }
  if (closed) out.push({ kind: "close" });
  return out;
}

export type FreehandResult = { commands: PathCmd[]; bounds: Box; frame: Transform; path: GeomPath };

/** The shape a finished drawing makes (the editor passes half the step as tolerance); null when not finished. */
export function freehandResult(s: FreehandDraw, tolerance: number): FreehandResult | null {
  if (!s.done || s.points.length < 2) return null;
  const closed = s.done.closed;
  const commands = freehandCommands(s.points, closed, tolerance);
  const bounds = commandBounds(commands);
  return {
    commands,
    bounds,
    frame: { x: bounds.x, y: bounds.y, w: bounds.w, h: bounds.h, rotationDeg: 0 },
    path: { w: bounds.w, h: bounds.h, fill: closed, stroke: true, commands: moveCommands(commands, -bounds.x, -bounds.y) },
  };
}
