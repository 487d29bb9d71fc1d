// Adjust handles on the page: where to draw a handle for the current adjust
// values and which values a drag sets, from the axes the document core
// sends with each handle (a sampled relation between an adjust value and the
// handle's coordinate, with a straight-line fit near the current value).
import type { Transform } from "../../platform/model/generated";
import { fromSlidePoint, toSlidePoint, type Point } from "./frames";
import type { AdjustHandle, HandleAxis } from "./shape_path";

export type AdjustValues = { readonly [name: string]: number };
export type Size = { w: number; h: number };

const FULL_CIRCLE = 21_600_000;

/** The coordinate of an adjust value on the axis. */
export function axisCoordinate(axis: HandleAxis, value: number): number {
  const s = axis.samples ?? [];
  if (s.length >= 2 && value >= s[0][0] && value <= s[s.length - 1][0]) {
    for (let i = 0; i + 1 < s.length; i++) {
      const [s1, c1] = s[i];
      const [s2, c2] = s[i + 1];
      if (s1 <= value && value <= s2) return s1 === s2 ? c1 : c1 + ((value - s1) / (s2 - s1)) * (c2 - c1);
    }
  }
  return axis.base + axis.k * value;
}

const clampRound = (axis: HandleAxis, v: number) => Math.round(Math.min(axis.max, Math.max(axis.min, v)));

/** The adjust value of a coordinate on the axis, clamped into its range. */
export function axisValue(axis: HandleAxis, coordinate: number): number {
  const s = axis.samples ?? [];
  const linear = () => (axis.k === 0 ? 0 : (coordinate - axis.base) / axis.k);
  if (s.length < 2) return clampRound(axis, linear());
  for (let i = 0; i + 1 < s.length; i++) {
    const [s1, c1] = s[i];
    const [s2, c2] = s[i + 1];
    if (Math.min(c1, c2) <= coordinate && coordinate <= Math.max(c1, c2))
      return clampRound(axis, c1 === c2 ? s1 : s1 + ((coordinate - c1) / (c2 - c1)) * (s2 - s1));
  }
  if (axis.k !== 0) {
    const v = linear();
    if (v < s[0][0] || v > s[s.length - 1][0]) return clampRound(axis, v);
  }
  let nearest = s[0];
  for (const p of s) if (Math.abs(p[1] - coordinate) < Math.abs(nearest[1] - coordinate)) nearest = p;
  return clampRound(axis, nearest[0]);
}

const valueOf = (axis: HandleAxis | undefined, adjust: AdjustValues) =>
  axis && Object.hasOwn(adjust, axis.adj) ? adjust[axis.adj] : undefined;

// The geometry pins an adjust value into its handle's range before placing
// anything, so the handle of an out-of-range value sits at the range's end.
const pinned = (axis: HandleAxis, v: number) => Math.min(axis.max, Math.max(axis.min, v));

const DEG = 180 / Math.PI;

// The drawn direction of a polar handle's angle value, in degrees. An angle
// adjust does not always name the direction from the centre (an arrowhead's
// sweep, the slant of a stroke, an angle on a stretched ellipse), so when the
// values the handle was evaluated with are known, the handle's own point
// gives the direction for those and other values turn it by their
// difference.
function polarDirection(handle: AdjustHandle, value: number, answered: AdjustValues | undefined, c: Point): number {
  const at = valueOf(handle.yAxis, answered ?? {});
  if (at === undefined) return value / 60000;
  return Math.atan2(handle.y - c.y, handle.x - c.x) * DEG + (value - pinned(handle.yAxis!, at)) / 60000;
}

/**
 * Where to draw the handle, in the shape's own coordinates, for the adjust
 * values; `answered` are the values the handle was evaluated with (the
 * shape's, defaults included), when known.
 */
export function handlePosition(handle: AdjustHandle, adjust: AdjustValues, size: Size, answered?: AdjustValues): Point {
  if (handle.polar) {
    const c = { x: size.w / 2, y: size.h / 2 };
    const rv = valueOf(handle.xAxis, adjust);
    const av = valueOf(handle.yAxis, adjust);
    const radius =
      rv !== undefined ? axisCoordinate(handle.xAxis!, pinned(handle.xAxis!, rv)) : Math.hypot(handle.x - c.x, handle.y - c.y);
    const angle =
      av !== undefined ? polarDirection(handle, pinned(handle.yAxis!, av), answered, c) / DEG : Math.atan2(handle.y - c.y, handle.x - c.x);
    return { x: c.x + radius * Math.cos(angle), y: c.y + radius * Math.sin(angle) };
  }
  const xv = valueOf(handle.xAxis, adjust);
  const yv = valueOf(handle.yAxis, adjust);
  return {
    x: xv !== undefined ? axisCoordinate(handle.xAxis!, pinned(handle.xAxis!, xv)) : handle.x,
    y: yv !== undefined ? axisCoordinate(handle.yAxis!, pinned(handle.yAxis!, yv)) : handle.y,
  };
}

/** The adjust values that dragging the handle to the point (shape coordinates) sets; `answered` as for `handlePosition`. */
export function adjustFromHandlePoint(
  handle: AdjustHandle,
  point: Point,
  size: Size,
  answered?: AdjustValues,
): Record<string, number> {
  const out: Record<string, number> = {};
  if (handle.polar) {
    const c = { x: size.w / 2, y: size.h / 2 };
    const dx = point.x - c.x;
    const dy = point.y - c.y;
    if (handle.yAxis) {
      const axis = handle.yAxis;
      const at = valueOf(axis, answered ?? {});
      const deg =
        at === undefined
          ? Math.atan2(dy, dx) * DEG
          : (pinned(axis, at) / 60000 + Math.atan2(dy, dx) * DEG - Math.atan2(handle.y - c.y, handle.x - c.x) * DEG);
      let a = Math.round((((deg * 60000) % FULL_CIRCLE) + FULL_CIRCLE) % FULL_CIRCLE);
      if (a >= FULL_CIRCLE) a -= FULL_CIRCLE;
      if (a < axis.min && a + FULL_CIRCLE <= axis.max) a += FULL_CIRCLE;
      else if (a > axis.max && a - FULL_CIRCLE >= axis.min) a -= FULL_CIRCLE;
      out[axis.adj] = clampRound(axis, a);
    }
    if (handle.xAxis) out[handle.xAxis.adj] = axisValue(handle.xAxis, Math.hypot(dx, dy));
    return out;
  }
  if (handle.xAxis) out[handle.xAxis.adj] = axisValue(handle.xAxis, point.x);
  if (handle.yAxis) out[handle.yAxis.adj] = axisValue(handle.yAxis, point.y);
  return out;
}

/** Where to draw the handle on the slide. */
export function handleSlidePosition(
  handle: AdjustHandle,
  adjust: AdjustValues,
  frame: Transform,
  answered?: AdjustValues,
): Point {
  const p = handlePosition(handle, adjust, frame, answered);
  return toSlidePoint(frame, p.x, p.y);
}

/** The adjust values that dragging the handle to a slide point sets. */
export function adjustFromSlidePoint(
  handle: AdjustHandle,
  point: Point,
  frame: Transform,
  answered?: AdjustValues,
): Record<string, number> {
  return adjustFromHandlePoint(handle, fromSlidePoint(frame, point), frame, answered);
}

/**
 * The adjust values after moving the handle from where it is drawn by (dx,
 * dy) on the slide; the handle is the one evaluated for `adjust` unless
 * `answered` says otherwise.
 */
export function adjustFromHandleDrag(
  handle: AdjustHandle,
  adjust: AdjustValues,
  frame: Transform,
  dx: number,
  dy: number,
  answered: AdjustValues = adjust,
): Record<string, number> {
  const at = handleSlidePosition(handle, adjust, frame, answered);
  return adjustFromSlidePoint(handle, { x: at.x + dx, y: at.y + dy }, frame, answered);
}

/** The one handle of an elbow connector: its middle segment, driven by adj1 (50000 when unset). */
export function elbowConnectorHandle(w: number, h: number, adjust: AdjustValues): AdjustHandle {
  const adj1 = Object.hasOwn(adjust, "adj1") ? adjust.adj1 : 50000;
  return {
    x: (w * adj1) / 100000,
    y: h / 2,
    polar: false,
    xAxis: { adj: "adj1", base: 0, k: w / 100000, min: -1_000_000, max: 1_000_000 },
  };
}
