// What the stage's gestures compute apart from the canvas: selection
// boxes, the transform each moved node stands for, the transformer's
// anchors and their touch hit areas, and the pinch of two fingers.
import type { Shape, Transform } from "../../platform/model/generated";
import { frameBoundsPx, nodeToFrame, sameFrame, type Box, type Point } from "../../render/geometry/frames";

/** The union of the shapes' rotated bounding boxes, slide pixels; null for none. */
export function selectionBox(shapes: readonly Shape[]): Box | null {
  if (shapes.length === 0) return null;
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (const s of shapes) {
    const b = frameBoundsPx(s.transform);
    x0 = Math.min(x0, b.x);
    y0 = Math.min(y0, b.y);
    x1 = Math.max(x1, b.x + b.w);
    y1 = Math.max(y1, b.y + b.h);
  }
  return { x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
}

/** A node as the transformer left it: its centre in slide pixels, rotation and scale. */
export interface NodePlacement {
  readonly id: number;
  readonly x: number;
  readonly y: number;
  readonly rotation: number;
  readonly scaleX: number;
  readonly scaleY: number;
}

/**
 * The [id, transform] pairs of the placed nodes whose transform changed:
 * whole EMU, rotation in [0, 360) to 3 decimals, flips kept; in slide
 * order. Nodes of shapes not on the slide are skipped.
 */
export function changedTransforms(placed: readonly NodePlacement[], shapes: readonly Shape[]): [number, Transform][] {
  const byId = new Map(placed.map((n) => [n.id, n]));
  const out: [number, Transform][] = [];
  for (const s of shapes) {
    const n = byId.get(s.id);
    if (!n) continue;
    const t = nodeToFrame({ x: n.x, y: n.y }, { x: n.scaleX, y: n.scaleY }, n.rotation, s.transform);
    if (!sameFrame(t, s.transform)) out.push([n.id, t]);
  }
  return out;
}

export const ALL_ANCHORS = [
  "top-left", "top-center", "top-right", "middle-right", "middle-left", "bottom-left", "bottom-center", "bottom-right",
] as const;
export const CORNER_ANCHORS = ["top-left", "top-right", "bottom-left", "bottom-right"] as const;

/** The anchors offered for a selection box of that screen size. */
export function enabledAnchors(touch: boolean, screenW: number, screenH: number): readonly string[] {
  return touch && Math.min(screenW, screenH) < 88 ? CORNER_ANCHORS : ALL_ANCHORS;
}

export const ROTATION_SNAPS = [0, 45, 90, 135, 180, 225, 270, 315];

/** The transformer's rule for a new box (screen pixels): one that comes within a pixel of nothing keeps the old box. */
export function acceptBox<T extends { width: number; height: number }>(old: T, next: T): T {
  if (Math.abs(next.width) < 1 || Math.abs(next.height) < 1) return old;
  return next;
}

/** Keep-ratio settings: locked selections keep it unless Shift is held, others only while it is. */
export function ratioSettings(shapes: readonly Shape[]): { keepRatio: boolean; shiftBehavior: "default" | "inverted" } {
  const locked = shapes.length > 0 && shapes.every((s) => s.lockAspect === true);
  return locked ? { keepRatio: true, shiftBehavior: "inverted" } : { keepRatio: false, shiftBehavior: "default" };
}

/**
 * A touch anchor's hit rectangle relative to its own top-left (its size
 * `size`), in screen pixels: 22 outward and up to a quarter of the box
 * (at most 22) inward on an axis where it sits at an edge, up to that
 * quarter to both sides on an axis where it sits in the middle.
 */
export function touchHitRect(name: string, size: number, box: { width: number; height: number }): Box {
  if (name === "rotater") return { x: size / 2 - 22, y: size / 2 - 22, w: 44, h: 44 };
  const axis = (lo: boolean, hi: boolean, len: number) => {
    const inward = Math.min(22, Math.abs(len) / 4);
    const c = size / 2;
    if (lo) return { a: c - 22, b: c + inward };
    if (hi) return { a: c - inward, b: c + 22 };
    return { a: c - inward, b: c + inward };
  };
  const hx = axis(name.includes("left"), name.includes("right"), box.width);
  const hy = axis(name.startsWith("top"), name.startsWith("bottom"), box.height);
  return { x: hx.a, y: hy.a, w: hx.b - hx.a, h: hy.b - hy.a };
}

/** The turn of a pinch: wrapped into −180..180 and pulled onto a multiple of 90 within 3° for the first node. */
export function pinchTurn(firstAngle: number, angle: number, startRotation: number): number {
  let t = angle - firstAngle;
  t = ((((t + 180) % 360) + 360) % 360) - 180;
  const r = startRotation + t;
  const nearest = Math.round(r / 90) * 90;
  if (Math.abs(r - nearest) <= 3) t = nearest - startRotation;
  return t;
}

/** The pinch's scale factor, never below 5 %. */
export function pinchFactor(firstDistance: number, distance: number): number {
  return firstDistance > 0 ? Math.max(0.05, distance / firstDistance) : 1;
}

/** A node's place under a pinch: about the selection centre, moved with the midpoint, scaled by k, turned by t. */
export function pinchPlace(start: Point, centre: Point, moved: Point, k: number, t: number): Point {
  const r = (t * Math.PI) / 180;
  const dx = (start.x - centre.x) * k;
  const dy = (start.y - centre.y) * k;
  return {
    x: centre.x + moved.x + dx * Math.cos(r) - dy * Math.sin(r),
    y: centre.y + moved.y + dx * Math.sin(r) + dy * Math.cos(r),
  };
}

/** The marquee's rectangle from its corners, or null for a click (under 2 slide pixels both ways). */
export function marqueeBox(m: { x0: number; y0: number; x1: number; y1: number }): Box | null {
  const w = Math.abs(m.x1 - m.x0);
  const h = Math.abs(m.y1 - m.y0);
  if (w < 2 && h < 2) return null;
  return { x: Math.min(m.x0, m.x1), y: Math.min(m.y0, m.y1), w, h };
}
