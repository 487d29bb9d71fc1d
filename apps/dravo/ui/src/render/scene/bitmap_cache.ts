// What the stage's shape bitmaps are kept by and where they are drawn.
import type Konva from "konva";

import type { SceneNode } from "./slide";

/** Whether two descriptors draw the same, leaving out the top group's own placement (x, y, rotation). */
export function sameContent(a: SceneNode, b: SceneNode): boolean {
  if (a === b) return true;
  if (a.type !== b.type) return false;
  for (const k of new Set([...Object.keys(a.attrs), ...Object.keys(b.attrs)])) {
    if (k === "x" || k === "y" || k === "rotation") continue;
    if (!sameValue(a.attrs[k], b.attrs[k])) return false;
  }
  return sameChildren(a.children, b.children);
}

function sameChildren(a: readonly SceneNode[] | undefined, b: readonly SceneNode[] | undefined): boolean {
  if (a === b) return true;
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    if (!sameNode(a[i], b[i])) return false;
  }
  return true;
}

function sameNode(a: SceneNode, b: SceneNode): boolean {
  if (a === b) return true;
  if (a.type !== b.type) return false;
  const ka = Object.keys(a.attrs), kb = Object.keys(b.attrs);
  if (ka.length !== kb.length) return false;
  for (const k of ka) {
    if (!(k in b.attrs) || !sameValue(a.attrs[k], b.attrs[k])) return false;
  }
  return sameChildren(a.children, b.children);
}

/** Plain data compared by value (arrays and records entered); anything else by identity. */
function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return Number.isNaN(a) && Number.isNaN(b);
  if (Array.isArray(a)) {
    if (!Array.isArray(b) || a.length !== b.length) return false;
    return a.every((x, i) => sameValue(x, b[i]));
  }
  if (Array.isArray(b) || Object.getPrototypeOf(a) !== Object.prototype || Object.getPrototypeOf(b) !== Object.prototype) return false;
  const ra = a as Record<string, unknown>, rb = b as Record<string, unknown>;
  const ka = Object.keys(ra);
  if (ka.length !== Object.keys(rb).length) return false;
  return ka.every((k) => k in rb && sameValue(ra[k], rb[k]));
}

/**
 * The cached area of a group, in its own coordinates: its box grown by
 * `offset`, with the corner moved out to a whole device pixel when the
 * group is only moved and scaled. Drawn there the bitmap's pixels fall on
 * the canvas's pixels one to one — the browser copies them instead of
 * resampling every one — and hold what drawing the shape directly would.
 */
export function alignedBox(group: Konva.Group, box: { x: number; y: number; width: number; height: number }, offset: number) {
  const plain = { offset };
  const [a = 1, b = 0, c = 0, d = 1, e = 0, f = 0] = group.getAbsoluteTransform().getMatrix();
  const pr = group.getLayer()?.getCanvas().getPixelRatio() ?? 1;
  if (b !== 0 || c !== 0 || !(a > 0) || !(d > 0)) return plain;
  const x0 = (Math.floor(pr * (a * (box.x - offset) + e)) / pr - e) / a;
  const y0 = (Math.floor(pr * (d * (box.y - offset) + f)) / pr - f) / d;
  if (!Number.isFinite(x0) || !Number.isFinite(y0)) return plain;
  return { x: x0, y: y0, width: box.x + box.width + offset - x0, height: box.y + box.height + offset - y0 };
}

