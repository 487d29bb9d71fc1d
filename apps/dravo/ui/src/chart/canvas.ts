// The canvas back end: paints a chart scene on a 2D context. Images come
// from a cache owned by the document's view; when one finishes loading the
// cache's redraw callback runs.
import { cssFont } from "./font";
import type { ChartScene, PathItem, RectItem, SceneGradient, TextItem } from "./types";

type Ctx2D = CanvasRenderingContext2D;

/** Decoded images of one document's charts, by data URL. */
export class ChartImageCache {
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

function strokeWith(c: Ctx2D, i: RectItem | PathItem) {
  if (!i.stroke) return;
  c.strokeStyle = i.stroke;
  c.lineWidth = i.lineWidth ?? 1;
  c.setLineDash(i.dash ?? []);
  c.stroke();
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

function paintRect(c: Ctx2D, i: RectItem, images: ChartImageCache | undefined) {
  if (!i.gradient && !i.image && !i.shadow && !i.radius) {
    if (i.fill) {
      c.fillStyle = i.fill;
      c.fillRect(i.x, i.y, i.w, i.h);
    }
    if (i.stroke) {
      c.beginPath();
      c.rect(i.x, i.y, i.w, i.h);
      strokeWith(c, i);
    }
    return;
  }
  roundedRect(c, i);
  const fill = i.gradient ? gradientOf(c, i.gradient) : i.fill;
  if (fill) {
    c.save();
    if (i.shadow) {
      c.shadowColor = "rgba(0,0,0,0.4)";
      c.shadowBlur = 4;
      c.shadowOffsetX = 2;
      c.shadowOffsetY = 2;
    }
    c.fillStyle = fill;
    c.fill();
    c.restore();
  }
  const img = i.image && images ? images.get(i.image) : null;
  if (img) {
    c.save();
    c.clip();
    if (i.tile) {
      const pattern = c.createPattern(img, "repeat");
      if (pattern) {
        c.fillStyle = pattern;
        c.fillRect(i.x, i.y, i.w, i.h);
      }
    } else c.drawImage(img, i.x, i.y, i.w, i.h);
    c.restore();
    roundedRect(c, i);
  }
  strokeWith(c, i);
}

function paintPath(c: Ctx2D, i: PathItem) {
  const p = new Path2D(i.d);
  if (i.clip) {
    c.save();
    c.beginPath();
    c.rect(i.clip.x, i.clip.y, i.clip.w, i.clip.h);
    c.clip();
  }
  const fill = i.gradient ? gradientOf(c, i.gradient) : i.fill;
  if (fill) {
    c.fillStyle = fill;
    c.fill(p, "evenodd");
  }
  if (i.stroke) {
    c.strokeStyle = i.stroke;
    c.lineWidth = i.lineWidth ?? 1;
    c.setLineDash(i.dash ?? []);
    c.lineJoin = i.join ?? "miter";
    c.lineCap = i.cap ?? "butt";
    c.stroke(p);
  }
  if (i.clip) c.restore();
}

// The SVG back end sets top-anchored text on its hanging baseline; so does the canvas.
const canvasBaseline = { top: "hanging", middle: "middle", bottom: "bottom" } as const;

function paintText(c: Ctx2D, t: TextItem) {
  c.save();
  c.translate(t.x, t.y);
  if (t.rotate) c.rotate((t.rotate * Math.PI) / 180);
  c.font = cssFont(t.size, t.bold, t.italic, t.font);
  c.fillStyle = t.color;
  c.textAlign = t.align;
  c.textBaseline = canvasBaseline[t.baseline] ?? "top";
  c.fillText(t.text, 0, 0);
  c.restore();
}

/** Paints every item of the scene in order inside one save/restore pair. */
export function drawChartScene(c: Ctx2D, scene: ChartScene, images?: ChartImageCache) {
  c.save();
  try {
    for (const item of scene.items) {
      if (item.t === "rect") paintRect(c, item, images);
      else if (item.t === "path") paintPath(c, item);
      else paintText(c, item);
    }
  } finally {
    c.restore();
  }
}
