// A shape's frame (its transform, EMU) and the conversions between slide
// coordinates and the shape's own coordinates, whose origin is the frame's
// top-left before flips and rotation.
import type { Shape, SlideSize, Transform } from "../../platform/model/generated";
import { EMU_PER_PX } from "./units";

export type Point = { x: number; y: number };
export type Box = { x: number; y: number; w: number; h: number };

const rad = (deg: number) => (deg * Math.PI) / 180;

function rotateAbout(p: Point, c: Point, deg: number): Point {
  if (!deg) return p;
  const cos = Math.cos(rad(deg));
  const sin = Math.sin(rad(deg));
  const dx = p.x - c.x;
  const dy = p.y - c.y;
  return { x: c.x + dx * cos - dy * sin, y: c.y + dx * sin + dy * cos };
}

const centreOf = (f: Transform): Point => ({ x: f.x + f.w / 2, y: f.y + f.h / 2 });

/** The slide point of (x, y) in the shape's own coordinates: flips, then rotation about the centre. */
export function toSlidePoint(frame: Transform, x: number, y: number): Point {
  const lx = frame.flipH ? frame.w - x : x;
  const ly = frame.flipV ? frame.h - y : y;
  return rotateAbout({ x: frame.x + lx, y: frame.y + ly }, centreOf(frame), frame.rotationDeg ?? 0);
}

/** The shape-local point of a slide point (the inverse of `toSlidePoint`). */
export function fromSlidePoint(frame: Transform, p: Point): Point {
  const q = rotateAbout(p, centreOf(frame), -(frame.rotationDeg ?? 0));
  const lx = q.x - frame.x;
  const ly = q.y - frame.y;
  return { x: frame.flipH ? frame.w - lx : lx, y: frame.flipV ? frame.h - ly : ly };
}

/** The axis-aligned bounding box of the rotated frame, in pixels. */
export function frameBoundsPx(frame: Transform): Box {
  const r = rad(frame.rotationDeg ?? 0);
  const w = Math.abs(frame.w * Math.cos(r)) + Math.abs(frame.h * Math.sin(r));
  const h = Math.abs(frame.w * Math.sin(r)) + Math.abs(frame.h * Math.cos(r));
  const c = centreOf(frame);
  return { x: (c.x - w / 2) / EMU_PER_PX, y: (c.y - h / 2) / EMU_PER_PX, w: w / EMU_PER_PX, h: h / EMU_PER_PX };
}

const INSIDE_TOLERANCE_PX = 0.01;

/** The ids of the shapes whose bounding boxes lie inside the box (pixels). */
export function shapesInside(shapes: readonly Shape[], box: Box): number[] {
  const t = INSIDE_TOLERANCE_PX;
  return shapes
    .filter((s) => {
      const b = frameBoundsPx(s.transform);
      return b.x >= box.x - t && b.y >= box.y - t && b.x + b.w <= box.x + box.w + t && b.y + b.h <= box.y + box.h + t;
    })
    .map((s) => s.id);
}

/** A frame of that size centred on the slide. */
export function centredFrame(size: SlideSize, w: number, h: number): Transform {
  return { x: Math.round((size.width - w) / 2), y: Math.round((size.height - h) / 2), w, h, rotationDeg: 0 };
}

/** A connector's start and end: the slide points of (0, 0) and (w, h). */
export function connectorEnds(frame: Transform): { start: Point; end: Point } {
  return { start: toSlidePoint(frame, 0, 0), end: toSlidePoint(frame, frame.w, frame.h) };
}

/** The connector frame running from start to end. */
export function frameFromEnds(start: Point, end: Point): Transform {
  return {
    x: Math.round(Math.min(start.x, end.x)),
    y: Math.round(Math.min(start.y, end.y)),
    w: Math.round(Math.abs(end.x - start.x)),
    h: Math.round(Math.abs(end.y - start.y)),
    rotationDeg: 0,
    flipH: end.x < start.x,
    flipV: end.y < start.y,
  };
}

/** The rectangle a drag spans; with `square` both sides are the larger one, growing away from the start. */
export function dragBox(start: Point, end: Point, square: boolean): Box {
  let w = Math.abs(end.x - start.x);
  let h = Math.abs(end.y - start.y);
  if (square) w = h = Math.max(w, h);
  const x = end.x >= start.x ? start.x : start.x - w;
  const y = end.y >= start.y ? start.y : start.y - h;
  return { x: Math.round(x), y: Math.round(y), w: Math.round(w), h: Math.round(h) };
}

/** The end moved onto the nearest multiple of 45° around the start, at the same distance. */
export function snapToAngle(start: Point, end: Point): Point {
  const dx = end.x - start.x;
  const dy = end.y - start.y;
  const dist = Math.hypot(dx, dy);
  const step = Math.PI / 4;
  const a = Math.round(Math.atan2(dy, dx) / step) * step;
  return { x: Math.round(start.x + dist * Math.cos(a)), y: Math.round(start.y + dist * Math.sin(a)) };
}

/** Degrees into [0, 360), to 3 decimals. */
export function normaliseRotation(deg: number): number {
  const r = Math.round((((deg % 360) + 360) % 360) * 1000) / 1000;
  return r >= 360 || r === 0 ? 0 : r;
}

/** How the drawing places a shape: centre and size in pixels, rotation about the centre. */
export type FrameNode = { x: number; y: number; width: number; height: number; rotation: number };

export function frameToNode(frame: Transform): FrameNode {
  return {
    x: (frame.x + frame.w / 2) / EMU_PER_PX,
    y: (frame.y + frame.h / 2) / EMU_PER_PX,
    width: frame.w / EMU_PER_PX,
    height: frame.h / EMU_PER_PX,
    rotation: frame.rotationDeg ?? 0,
  };
}

/** The frame after a resize or rotate gesture; flips stay as they were. */
export function nodeToFrame(centre: Point, scale: Point, rotation: number, old: Transform): Transform {
  const w = Math.max(0, Math.round(old.w * Math.abs(scale.x)));
  const h = Math.max(0, Math.round(old.h * Math.abs(scale.y)));
  return {
    ...old,
    x: Math.round(centre.x * EMU_PER_PX - w / 2),
    y: Math.round(centre.y * EMU_PER_PX - h / 2),
    w,
    h,
    rotationDeg: normaliseRotation(rotation),
  };
}

export function sameFrame(a: Transform, b: Transform): boolean {
  return (
    a.x === b.x &&
    a.y === b.y &&
    a.w === b.w &&
    a.h === b.h &&
    (a.rotationDeg ?? 0) === (b.rotationDeg ?? 0) &&
    (a.flipH ?? false) === (b.flipH ?? false) &&
    (a.flipV ?? false) === (b.flipV ?? false)
  );
}
