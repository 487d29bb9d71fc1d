// The canvas back end: paints a chart scene on a 2D context. Images come
// from a cache owned by the document's view; when one finishes loading the
// cache's redraw callback runs.
import { cssFont } from "./font";
import type { ChartScene, PathItem, RectItem, SceneGradient, TextItem } from "./types";

type Ctx2D = CanvasRenderingContext2D;

/** Where a chart's pictures come from: the decoded image of a data URL, or null while it decodes. */
export interface ChartImages {
  get(url: string): HTMLImageElement | null;
}

/** Decoded images of one document's charts, by data URL. */
export class ChartImageCache implements ChartImages {
  private readonly images = new Map<string, HTMLImageElement>();
  /** Called when an image finishes loading (the page redraws). */
  onLoad: (() => void) | null = null;

  constructor(private readonly makeImage: () => HTMLImageElement = () => new Image()) {}

  /** The image for a URL once it has loaded, else null (loading starts on first ask). */
  get(url: string): HTMLImageElement | null {
    let img = this.images.get(url);
    if (!img) {
      img = this.makeImage();
      img.onload = () => this.onLoad?.();
      img.src = url;
      this.images.set(url, img);
    }
    return img.complete && img.naturalWidth > 0 ? img : null;
  }

  has(url: string): boolean {
    return this.images.has(url);
  }

  get size(): number {
    return this.images.size;
  }

  /**
   * A document replaces the one shown: entries whose media is not in the
   * new document's media map are dropped.
   */
  replaceDocument(media: Iterable<{ contentType: string; data: string }>) {
    const keep = new Set<string>();
    for (const m of media) keep.add(`data:${m.contentType || "image/png"};base64,${m.data}`);
    for (const url of [...this.images.keys()]) if (!keep.has(url)) this.images.delete(url);
  }
}

function gradientOf(c: Ctx2D, g: SceneGradient): CanvasGradient {
  const grad = g.radial ? c.createRadialGradient(g.x0, g.y0, 0, g.x0, g.y0, Math.max(0, g.r)) : c.createLinearGradient(g.x0, g.y0, g.x1, g.y1);
  for (const s of g.stops) grad.addColorStop(Math.min(1, Math.max(0, s.pos)), s.color);
  return grad;
}

/**
 * The context's drawing state as last set, so that a property is set only
 * when it changes (setting a font or colour parses CSS text every time).
 * A save/restore pair takes a copy and puts it back.
 */
interface PaintState {
  fill?: string;
  stroke?: string;
  width?: number;
  dash?: string;
  join?: CanvasLineJoin;
  cap?: CanvasLineCap;
  font?: string;
  align?: CanvasTextAlign;
  baseline?: CanvasTextBaseline;
}

const noDash: number[] = [];

class Painter {
  st: PaintState = {};
  constructor(readonly c: Ctx2D, readonly images: ChartImages | undefined) {}

  save() {
    this.c.save();
    return { ...this.st };
  }

  restore(saved: PaintState) {
    this.c.restore();
    this.st = saved;
  }

  fillStyle(v: string | CanvasGradient | CanvasPattern) {
    if (typeof v !== "string") {
      this.c.fillStyle = v;
      this.st.fill = undefined;
    } else if (this.st.fill !== v) {
      this.c.fillStyle = v;
      this.st.fill = v;
    }
  }

  strokeWith(stroke: string, width: number, dash: number[] | undefined, join: CanvasLineJoin, cap: CanvasLineCap) {
    const c = this.c, st = this.st;
    if (st.stroke !== stroke) { c.strokeStyle = stroke; st.stroke = stroke; }
    if (st.width !== width) { c.lineWidth = width; st.width = width; }
    const key = dash && dash.length ? dash.join(",") : "";
    if (st.dash !== key) { c.setLineDash(dash && dash.length ? dash : noDash); st.dash = key; }
    if (st.join !== join) { c.lineJoin = join; st.join = join; }
    if (st.cap !== cap) { c.lineCap = cap; st.cap = cap; }
  }

  textStyle(font: string, color: string, align: CanvasTextAlign, baseline: CanvasTextBaseline) {
    const c = this.c, st = this.st;
    if (st.font !== font) { c.font = font; st.font = font; }
    this.fillStyle(color);
    if (st.align !== align) { c.textAlign = align; st.align = align; }
    if (st.baseline !== baseline) { c.textBaseline = baseline; st.baseline = baseline; }
  }
}

function roundedRect(c: Ctx2D, i: RectItem) {
  const r = Math.max(0, Math.min(i.radius ?? 0, Math.abs(i.w) / 2, Math.abs(i.h) / 2));
  c.beginPath();
  c.moveTo(i.x + r, i.y);
  c.lineTo(i.x + i.w - r, i.y);
  if (r) c.arcTo(i.x + i.w, i.y, i.x + i.w, i.y + r, r);
  c.lineTo(i.x + i.w, i.y + i.h - r);
  if (r) c.arcTo(i.x + i.w, i.y + i.h, i.x + i.w - r, i.y + i.h, r);
  c.lineTo(i.x + r, i.y + i.h);
  if (r) c.arcTo(i.x, i.y + i.h, i.x, i.y + i.h - r, r);
  c.lineTo(i.x, i.y + r);
  if (r) c.arcTo(i.x, i.y, i.x + r, i.y, r);
  c.closePath();
}

function paintRect(p: Painter, i: RectItem) {
  const c = p.c;
  if (!i.gradient && !i.image && !i.shadow && !i.radius) {
    if (i.fill) {
      p.fillStyle(i.fill);
      c.fillRect(i.x, i.y, i.w, i.h);
    }
    if (i.stroke) {
      p.strokeWith(i.stroke, i.lineWidth ?? 1, i.dash, "miter", "butt");
      c.strokeRect(i.x, i.y, i.w, i.h);
    }
    return;
  }
  roundedRect(c, i);
  const fill = i.gradient ? gradientOf(c, i.gradient) : i.fill;
  if (fill) {
    const saved = p.save();
    if (i.shadow) {
      c.shadowColor = "rgba(0,0,0,0.4)";
      c.shadowBlur = 4;
      c.shadowOffsetX = 2;
      c.shadowOffsetY = 2;
    }
    p.fillStyle(fill);
    c.fill();
    p.restore(saved);
  }
  const img = i.image && p.images ? p.images.get(i.image) : null;
  if (img) {
    const saved = p.save();
    c.clip();
    if (i.tile) {
      const pattern = c.createPattern(img, "repeat");
      if (pattern) {
        p.fillStyle(pattern);
        c.fillRect(i.x, i.y, i.w, i.h);
      }
    } else c.drawImage(img, i.x, i.y, i.w, i.h);
    p.restore(saved);
    roundedRect(c, i);
  }
  if (i.stroke) {
    p.strokeWith(i.stroke, i.lineWidth ?? 1, i.dash, "miter", "butt");
    c.stroke();
  }
}

/** Circles straight onto the context's path (no path text to parse). */
function dotsPath({ r, at }: { r: number; at: number[] }): Path2D {
  const path = new Path2D();
  const rr = Math.max(0, r);
  for (let k = 0; k + 1 < at.length; k += 2) {
    path.moveTo(at[k] + rr, at[k + 1]);
    path.arc(at[k], at[k + 1], rr, 0, 2 * Math.PI);
  }
  return path;
}

function paintPath(p: Painter, i: PathItem) {
  const c = p.c;
  const path = i.dots ? dotsPath(i.dots) : new Path2D(i.d);
  let saved: PaintState | undefined;
  if (i.clip) {
    saved = p.save();
    c.beginPath();
    c.rect(i.clip.x, i.clip.y, i.clip.w, i.clip.h);
    c.clip();
  }
  const fill = i.gradient ? gradientOf(c, i.gradient) : i.fill;
  if (fill) {
    p.fillStyle(fill);
    c.fill(path, i.rule ?? "evenodd");
  }
  if (i.stroke) {
    p.strokeWith(i.stroke, i.lineWidth ?? 1, i.dash, i.join ?? "miter", i.cap ?? "butt");
    c.stroke(path);
  }
  if (saved) p.restore(saved);
}

// The SVG back end sets top-anchored text on its hanging baseline; so does the canvas.
const canvasBaseline = { top: "hanging", middle: "middle", bottom: "bottom" } as const;

function paintText(p: Painter, t: TextItem) {
  const font = cssFont(t.size, t.bold, t.italic, t.font);
  const baseline = canvasBaseline[t.baseline] ?? "hanging";
  if (!t.rotate) {
    p.textStyle(font, t.color, t.align, baseline);
    p.c.fillText(t.text, t.x, t.y);
    return;
  }
  const saved = p.save();
  p.c.translate(t.x, t.y);
  p.c.rotate((t.rotate * Math.PI) / 180);
  p.textStyle(font, t.color, t.align, baseline);
  p.c.fillText(t.text, 0, 0);
  p.restore(saved);
}

/** Paints every item of the scene in order inside one save/restore pair. */
export function drawChartScene(c: Ctx2D, scene: ChartScene, images?: ChartImages) {
  c.save();
  try {
    const p = new Painter(c, images);
    for (const item of scene.items) {
      if (item.t === "rect") paintRect(p, item);
      else if (item.t === "path") paintPath(p, item);
      else paintText(p, item);
    }
  } finally {
    c.restore();
  }
}
