// Effect appearances put on the drawn slide. The scene names what may be
// animated: each top-level shape is the group "shape-" + id, and every
// text fragment carries the index of its paragraph ("para"). A node's base
// (how the scene drew it) is taken the first time it is animated and kept
// for the node's lifetime; every appearance is relative to it.

import type Konva from "konva";

import { clipCoverage, mixColour, type Frame } from "./frames";
import { revealMask, traceMask } from "./masks";
import type { ShapeState } from "./timeline";

const NO_FILL = "rgba(0,0,0,0)";

export type { Frame };

export type FilterKind = "gray" | "darken" | "lighten";

export type { ShapeState };

interface PartBase {
  node: Konva.Node;
  text: boolean;
  para: number | undefined;
  fill: string | undefined;
  stroke: string | undefined;
  x: number;
  y: number;
  visible: boolean;
  opacity: number;
  fontStyle: string | undefined;
  textDecoration: string | undefined;
}

export interface NodeBase {
  x: number;
  y: number;
  w: number;
  h: number;
  rotation: number;
  scale: number;
  opacity: number;
  parts: PartBase[];
}

const bases = new WeakMap<Konva.Node, NodeBase>();

function str(v: unknown): string | undefined {
  return typeof v === "string" ? v : undefined;
}

/** The node's base, taken now when it has none. */
export function baseOf(node: Konva.Node): NodeBase {
  let b = bases.get(node);
  if (b) return b;
  const parts: PartBase[] = [];
  const walk = (n: Konva.Node) => {
    const kids = (n as Konva.Container).getChildren?.() ?? [];
    for (const c of kids) {
      const text = c.getClassName() === "Text";
      const para = c.getAttr("para") as number | undefined;
      parts.push({
        node: c, text, para: typeof para === "number" ? para : undefined,
        fill: str(c.getAttr("fill")), stroke: str(c.getAttr("stroke")), x: c.x(), y: c.y(), visible: c.visible(), opacity: c.opacity(),
        fontStyle: text ? str(c.getAttr("fontStyle")) : undefined, textDecoration: text ? str(c.getAttr("textDecoration")) : undefined,
      });
      walk(c);
    }
  };
  walk(node);
  b = {
    x: node.x(), y: node.y(), w: node.offsetX() * 2, h: node.offsetY() * 2, rotation: node.rotation(), scale: node.scaleX(),
    opacity: node.opacity(), parts,
  };
  bases.set(node, b);
  return b;
}

/** The top-level node of a shape in a drawn slide, or null. */
export function shapeNodeOf(root: Konva.Container, shape: number): Konva.Group | null {
  return (root.findOne(`#shape-${shape}`) as Konva.Group | undefined) ?? null;
}

// Colours ------------------------------------------------------------------

/** Whether a fill is drawn at all (the scene's clear fills take no tint). */
function tintable(fill: string | undefined): fill is string {
  if (fill === undefined || fill === NO_FILL) return false;
  const m = /^rgba\(.*,\s*([\d.]+)\s*\)$/.exec(fill.replace(/\s+/g, ""));
  return !(m && Number(m[1]) === 0);
}

// Filters ------------------------------------------------------------------

/** Desaturation as a hue-saturation-lightness filter with saturation −2t: chroma scaled by 2^(−2t) about the luma. */
export function grayPixels(data: Uint8ClampedArray, t: number): void {
  const s = Math.pow(2, -2 * t);
  for (let i = 0; i < data.length; i += 4) {
    const r = data[i], g = data[i + 1], b = data[i + 2];
    const y = 0.299 * r + 0.587 * g + 0.114 * b;
    data[i] = y + s * (r - y);
    data[i + 1] = y + s * (g - y);
    data[i + 2] = y + s * (b - y);
  }
}

/** Additive brightness: `amount` × 255 added to every channel. */
export function brightenPixels(data: Uint8ClampedArray, amount: number): void {
  const add = amount * 255;
  for (let i = 0; i < data.length; i += 4) {
    data[i] = data[i] + add;
    data[i + 1] = data[i + 1] + add;
    data[i + 2] = data[i + 2] + add;
  }
}

function showFilter(this: Konva.Node, image: ImageData): void {
  const kind = this.getAttr("showFilter") as FilterKind | undefined;
  const t = (this.getAttr("showFilterT") as number | undefined) ?? 0;
  if (kind === "gray") grayPixels(image.data, t);
  else if (kind === "darken") brightenPixels(image.data, -0.3 * t);
  else if (kind === "lighten") brightenPixels(image.data, 0.3 * t);
}

function setFilter(node: Konva.Node, f: { kind: FilterKind; t: number } | undefined): void {
  const had = node.getAttr("showFilter") !== undefined;
  if (!f || f.t <= 0) {
    if (!had) return;
    node.setAttr("showFilter", undefined);
    node.filters([]);
    node.clearCache();
    return;
  }
  node.setAttrs({ showFilter: f.kind, showFilterT: f.t });
  try {
    // The filter works on a cached image of the node, made again as t changes.
    node.cache();
    node.filters([showFilter]);
  } catch {
    // a node that cannot be cached (empty, or too large) gets no filter
    node.filters([]);
  }
}

// Frames -------------------------------------------------------------------

function setClip(node: Konva.Group, frame: Pick<Frame, "clip" | "reveal"> | null, w = 0, h = 0): void {
  if (frame?.clip) {
    const c = frame.clip;
    node.clipFunc(undefined as never);
    node.clip({ x: c.x, y: c.y, width: c.width, height: c.height });
  } else if (frame?.reveal) {
    const mask = revealMask(frame.reveal, w, h);
    node.clip({ x: undefined as never, y: undefined as never, width: undefined as never, height: undefined as never });
    node.clipFunc(((ctx: Konva.Context) => {
      traceMask(ctx._context, mask);
      return mask.evenOdd ? ["evenodd"] : undefined;
    }) as never);
  } else {
    node.clipFunc(undefined as never);
    node.clip({ x: undefined as never, y: undefined as never, width: undefined as never, height: undefined as never });
  }
}

function styleWith(base: string | undefined, bold: boolean | undefined): string | undefined {
  if (!bold) return base;
  const s = base ?? "normal";
  return /bold/.test(s) ? s : s === "normal" ? "bold" : `${s} bold`;
}

function decorationWith(base: string | undefined, underline: boolean | undefined): string | undefined {
  if (!underline) return base;
  return /underline/.test(base ?? "") ? base : `${base ? base + " " : ""}underline`.trim();
}

function tintParts(b: NodeBase, tint: Frame["tint"] | undefined, only?: ReadonlySet<number>): void {
  for (const p of b.parts) {
    if (only && (p.para === undefined || !only.has(p.para))) continue;
    if (!tint || tint.t <= 0) {
      if (p.fill !== undefined) p.node.setAttr("fill", p.fill);
      if (p.stroke !== undefined) p.node.setAttr("stroke", p.stroke);
      continue;
    }
    if (tint.target === "font") {
      if (p.text && p.fill !== undefined) p.node.setAttr("fill", mixColour(p.fill, tint.color, tint.t));
    } else if (tint.target === "fill") {
      if (!p.text && tintable(p.fill)) p.node.setAttr("fill", mixColour(p.fill, tint.color, tint.t));
    } else if (!p.text && p.stroke !== undefined) {
      p.node.setAttr("stroke", mixColour(p.stroke, tint.color, tint.t));
    }
  }
}

function textLook(b: NodeBase, bold: boolean | undefined, underline: boolean | undefined): void {
  for (const p of b.parts) {
    if (!p.text) continue;
    p.node.setAttr("fontStyle", styleWith(p.fontStyle, bold));
    p.node.setAttr("textDecoration", decorationWith(p.textDecoration, underline));
  }
}

/** Puts an item's frame on a whole shape. */
export function applyShapeFrame(node: Konva.Group, f: Frame): void {
  const b = baseOf(node);
  node.position({ x: f.x, y: f.y });
  node.rotation(f.rotation);
  node.scaleX(f.scaleX ?? f.scale);
  node.scaleY(f.scaleY ?? f.scale);
  node.opacity(f.opacity * b.opacity);
  setClip(node, f.clip || f.reveal ? f : null, b.w, b.h);
  if (f.tint) tintParts(b, f.tint);
  if (f.bold !== undefined || f.underline !== undefined) textLook(b, f.bold, f.underline);
  setFilter(node, f.filter);
}

/** Puts an item's frame on some paragraphs of a shape. */
export function applyParagraphFrame(node: Konva.Group, paras: readonly number[], f: Frame): void {
  const b = baseOf(node);
  const only = new Set(paras);
  const m = clipCoverage(f, b.w, b.h);
  const sx = (f.x - b.x) / (b.scale || 1), sy = (f.y - b.y) / (b.scale || 1);
  for (const p of b.parts) {
    if (p.para === undefined || !only.has(p.para)) continue;
    p.node.visible(p.visible);
    p.node.opacity(f.opacity * m);
    p.node.position({ x: p.x + sx, y: p.y + sy });
  }
  if (f.tint?.target === "font") tintParts(b, f.tint, only);
}

/** Shows or hides a shape's paragraphs (all of them when `paras` is undefined). */
export function showParagraphs(node: Konva.Group, paras: readonly number[], shown: boolean): void {
  const b = baseOf(node);
  const only = new Set(paras);
  for (const p of b.parts) if (p.para !== undefined && only.has(p.para)) p.node.visible(shown && p.visible);
}

/** Sets a shape's node to a resting state, without animation. W, H: the slide's size in pixels. */
export function applyShapeState(node: Konva.Group, s: ShapeState, W: number, H: number): void {
  const b = baseOf(node);
  node.visible(s.visible);
  node.position({ x: b.x + (s.dx ?? 0) * W, y: b.y + (s.dy ?? 0) * H });
  node.rotation(b.rotation + (s.rotation ?? 0));
  node.scale({ x: b.scale * s.scale, y: b.scale * s.scale });
  node.opacity(b.opacity * (s.opacity ?? 1));
  setClip(node, null);
  const hidden = new Set(s.hiddenParas ?? []);
  for (const p of b.parts) {
    p.node.setAttr("fill", p.fill);
    if (p.stroke !== undefined) p.node.setAttr("stroke", p.stroke);
    p.node.position({ x: p.x, y: p.y });
    p.node.opacity(p.opacity);
    p.node.visible(p.visible && !(p.para !== undefined && hidden.has(p.para)));
  }
  textLook(b, s.bold, s.underline);
  if (s.fill) tintParts(b, { target: "fill", color: s.fill, t: 1 });
  if (s.line) tintParts(b, { target: "line", color: s.line, t: 1 });
  if (s.font) tintParts(b, { target: "font", color: s.font, t: 1 });
  setFilter(node, s.filter ? { kind: s.filter, t: 1 } : undefined);
}

/** Removes a finished item's clip from its group. */
export function dropClip(node: Konva.Group): void {
  setClip(node, null);
}
