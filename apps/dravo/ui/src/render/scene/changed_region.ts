// A layer drawn again only where its drawing changed. A Konva layer clears
// and draws every node each time it draws; the editor's slide layer is drawn
// after every edit, and on a slide of a few hundred shapes most of that time
// goes to rasterising shapes that did not move. Here each draw first notes,
// for every node that paints (a leaf shape, or a node drawn from its cached
// bitmap), where it paints and what it paints with; the nodes whose note
// changed since the last draw, and those that came or went, mark the
// rectangles to clear and draw again, clipped to them. The pixels inside
// are those a whole draw gives: every node is still drawn in order, the clip
// only keeps the rest of the canvas as it was.
//
// A node whose drawing its attributes do not fix (a custom scene function,
// a picture of a video or a canvas) is drawn again every time, unless it
// says otherwise with the attribute `pureDrawing` (its scene function or
// bitmap is made anew whenever what it draws changes). A draw into
// another canvas (a cache, an export), a resized canvas, fonts that finished
// loading and changes over a large share of the layer draw everything.
import Konva from "konva";
import { konvaInternals, konvaOwnInternals } from "../../platform/model/unchecked";
import { TextBody } from "./text_body_node";

/** A rectangle of device pixels: [x0, y0) to [x1, y1). */
interface Box { x0: number; y0: number; x1: number; y1: number }

const EVERYWHERE: Box = { x0: -1e9, y0: -1e9, x1: 1e9, y1: 1e9 };

interface Note {
  /** The node painted just before: a change of order changes what covers what. */
  before: Konva.Node | null;
  /** The cached bitmap it is drawn from, if any. */
  cache: object | null;
  opacity: number;
  m0: number; m1: number; m2: number; m3: number; m4: number; m5: number;
  /** The clips of the groups it lies in, then (a shape not drawn from a bitmap) its attributes, key by key. */
  rest: unknown[];
  /** Drawn again on every draw. */
  always: boolean;
  /** Whether it differs from the node's note of the last draw (or the node is new). */
  changed: boolean;
  /** Where it paints; worked out only when the note changed. */
  box: Box;
}

export type DrawKind = "whole" | "region" | "none";

export interface ChangedRegionOptions {
  /** Told how each draw of the layer's own canvas was made. */
  onDraw?: (kind: DrawKind) => void;
}

interface LayerInternals {
  drawScene(can?: unknown, top?: unknown): Konva.Layer;
}

// A region over this share of the canvas is drawn as a whole draw.
const MAX_SHARE = 0.5;

// Konva's shapes whose pixels follow from their attributes alone.
const PURE = new Set(["Rect", "Circle", "Ellipse", "Line", "Path", "Text", "TextPath", "Arrow", "RegularPolygon", "Star", "Ring", "Arc", "Wedge", "Tag"]);

/** Makes `layer` draw only where its drawing changed; answers the function that undoes it. */
export function drawChangedOnly(layer: Konva.Layer, options: ChangedRegionOptions = {}): () => void {
  const own = konvaOwnInternals<LayerInternals>(layer);
  const proto = Object.getPrototypeOf(layer) as LayerInternals;
  const containerDraw = Konva.Container.prototype.drawScene as (this: Konva.Layer, can: unknown, top?: unknown) => unknown;
  let last: Map<Konva.Node, Note> | null = null;
  let lastSize = "";
  const forget = () => { last = null; };
  const fonts = typeof document !== "undefined" ? document.fonts : undefined;
  fonts?.addEventListener?.("loadingdone", forget);

  own.drawScene = function (this: Konva.Layer, can?: unknown, top?: unknown) {
    if (can || top) return proto.drawScene.call(this, can, top);
    const canvas = this.getCanvas();
    const ratio = canvas.getPixelRatio();
    const size = `${canvas.width}x${canvas.height}x${ratio}`;
    const notes = notesOf(this, last, ratio);
    const region = last && size === lastSize && this.clearBeforeDraw() ? changedBoxes(last, notes, canvas.width, canvas.height) : null;
    last = notes;
    lastSize = size;
    if (region && region.length === 0) {
      options.onDraw?.("none");
      return this;
    }
    if (!region || region.reduce((s, b) => s + (b.x1 - b.x0) * (b.y1 - b.y0), 0) > MAX_SHARE * canvas.width * canvas.height) {
      options.onDraw?.("whole");
      return proto.drawScene.call(this);
    }
    const raw = canvas.getContext()._context;
    raw.save();
    const base = raw.getTransform();
    raw.setTransform(1, 0, 0, 1, 0, 0);
    raw.beginPath();
    for (const b of region) raw.rect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    raw.clip();
    for (const b of region) raw.clearRect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    raw.setTransform(base);
    this._fire("beforeDraw", { node: this });
    try {
      containerDraw.call(this, canvas);
    } finally {
      raw.restore();
    }
    konvaInternals<{ _trimIsolationCanvas(): void }>(canvas)._trimIsolationCanvas?.();
    this._fire("draw", { node: this });
    options.onDraw?.("region");
    return this;
  };
  return () => {
    fonts?.removeEventListener?.("loadingdone", forget);
    delete (own as Partial<LayerInternals>).drawScene;
  };
}

/** The notes of the nodes that paint, in drawing order; a note equal to the last one keeps its box. */
function notesOf(layer: Konva.Layer, last: Map<Konva.Node, Note> | null, ratio: number): Map<Konva.Node, Note> {
  const out = new Map<Konva.Node, Note>();
  let before: Konva.Node | null = null;
  // The clips of the groups a node lies in belong to what it paints.
  const visit = (node: Konva.Node, clips: readonly unknown[]) => {
    if (!node.visible()) return;
    const attrs = node.attrs as Record<string, unknown>;
    const cache = konvaOwnInternals<{ _getCanvasCache(): CanvasCache | undefined }>(node)._getCanvasCache() ?? null;
    if (!cache && node instanceof Konva.Container) {
      const inner = attrs.clipFunc !== undefined || attrs.clipWidth !== undefined
        ? [...clips, attrs.clipFunc, attrs.clipX, attrs.clipY, attrs.clipWidth, attrs.clipHeight]
        : clips;
      for (const child of node.getChildren()) visit(child, inner);
      return;
    }
    const m = node.getAbsoluteTransform().getMatrix();
    let always = false;
    let rest: unknown[];
    if (cache) {
      // A bitmap is drawn as it is, through the node's opacity, compositing and filters.
      rest = clips.length ? [...clips, attrs.globalCompositeOperation] : [attrs.globalCompositeOperation];
      always = attrs.filters !== undefined;
    } else {
      rest = [...clips];
      for (const k in attrs) rest.push(k, attrs[k]);
      const kind = node.getClassName();
      const pure = attrs.pureDrawing === true;
      if (kind === "Image") {
        const image = (node as Konva.Image).image();
        if (typeof HTMLImageElement !== "undefined" && image instanceof HTMLImageElement) rest.push(image.complete, image.naturalWidth);
        else always = !pure;
      } else if (!PURE.has(kind) || attrs.sceneFunc !== undefined) always = !pure;
    }
    const note: Note = {
      before, cache, opacity: node.getAbsoluteOpacity(), m0: m[0], m1: m[1], m2: m[2], m3: m[3], m4: m[4], m5: m[5],
      rest, always, changed: true, box: EVERYWHERE,
    };
    const was = last?.get(node);
    note.changed = !was || !sameNote(was, note);
    if (!note.changed) note.box = was!.box;
    else if (cache) note.box = cacheBox(cache, m, ratio);
    // A scene function can paint past the shape's own rectangle: its box
    // stays the whole canvas, so that its change draws everything.
    else if (attrs.sceneFunc === undefined) note.box = shapeBox(node as Konva.Shape, ratio);
    out.set(node, note);
    before = node;
  };
  const a = layer.attrs as Record<string, unknown>;
  const clips = a.clipFunc !== undefined || a.clipWidth !== undefined ? [a.clipFunc, a.clipX, a.clipY, a.clipWidth, a.clipHeight] : [];
  for (const child of layer.getChildren()) visit(child, clips);
  return out;
}

function sameNote(a: Note, b: Note): boolean {
  return a.before === b.before && a.cache === b.cache && a.opacity === b.opacity && a.m0 === b.m0 && a.m1 === b.m1 && a.m2 === b.m2
    && a.m3 === b.m3 && a.m4 === b.m4 && a.m5 === b.m5 && !a.always && !b.always && same(a.rest, b.rest);
}

interface CanvasCache {
  x: number;
  y: number;
  scene: { width: number; height: number; pixelRatio: number };
}

/** Where a node drawn from its cached bitmap paints. */
function cacheBox(cache: CanvasCache, m: number[], ratio: number): Box {
  const w = cache.scene.width / cache.scene.pixelRatio, h = cache.scene.height / cache.scene.pixelRatio;
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (let i = 0; i < 4; i++) {
    const px = cache.x + (i & 1 ? w : 0), py = cache.y + (i & 2 ? h : 0);
    const x = (m[0] * px + m[2] * py + m[4]) * ratio, y = (m[1] * px + m[3] * py + m[5]) * ratio;
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  return grown(x0, y0, x1, y1, 1);
}

/**
 * Where a shape paints: its client rectangle (stroke and shadow included),
 * with room for what it leaves out — mitred corners of thick lines and the
 * parts of glyphs above and below a text line.
 */
function shapeBox(shape: Konva.Shape, ratio: number): Box {
  const r = shape.getClientRect();
  const scale = Math.max(Math.abs(shape.getAbsoluteScale().x), Math.abs(shape.getAbsoluteScale().y));
  const a = shape.attrs as Record<string, unknown>;
  const stroke = typeof a.strokeWidth === "number" && a.stroke !== undefined ? a.strokeWidth : 0;
  const kind = shape.getClassName();
  const text = kind === "Text" || kind === "TextPath" ? (typeof a.fontSize === "number" ? a.fontSize : 12) * 0.5
    : shape instanceof TextBody ? shape.largestFontSize() * 0.5 : 0;
  const room = (5 * stroke + text) * scale;
  return grown((r.x - room) * ratio, (r.y - room) * ratio, (r.x + r.width + room) * ratio, (r.y + r.height + room) * ratio, 2);
}

function grown(x0: number, y0: number, x1: number, y1: number, by: number): Box {
  if (![x0, y0, x1, y1].every(Number.isFinite)) return EVERYWHERE;
  return { x0: Math.floor(x0) - by, y0: Math.floor(y0) - by, x1: Math.ceil(x1) + by, y1: Math.ceil(y1) + by };
}

/** The boxes to draw again, within the canvas: `now` was noted against `last`. */
function changedBoxes(last: Map<Konva.Node, Note>, now: Map<Konva.Node, Note>, width: number, height: number): Box[] {
  const boxes: Box[] = [];
  const add = (b: Box) => {
    const c = { x0: Math.max(0, b.x0), y0: Math.max(0, b.y0), x1: Math.min(width, b.x1), y1: Math.min(height, b.y1) };
    if (c.x1 > c.x0 && c.y1 > c.y0) boxes.push(c);
  };
  for (const [node, note] of now) {
    if (!note.changed) continue;
    add(note.box);
    const was = last.get(node);
    if (was) add(was.box);
  }
  for (const [node, was] of last) if (!now.has(node)) add(was.box);
  return boxes;
}

function same(a: readonly unknown[], b: readonly unknown[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i] && !(Number.isNaN(a[i]) && Number.isNaN(b[i]))) return false;
  return true;
}
