// Pictures on the canvas: the page-wide image cache, the cache of processed
// (cropped, recoloured, adjusted) pictures, the pixel rules they follow and
// the CSS forms of the same adjustments for previews in the page.
import type { Color, Crop, PictureProps, Recolor, Theme } from "../../platform/model/generated";
import { backgroundColour } from "./colour";
import { EMU_PER_PX } from "../geometry/units";

export const MAX_PROCESSED_SIDE = 1600;
export const PROCESSED_CAPACITY = 200;
export const SEPIA_LIGHT = "D9C3A5";
export const MISSING_PICTURE_GREY = "#e5e7eb";

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

export interface CropRect { x: number; y: number; width: number; height: number }

/** The part of a W × H image a crop keeps (negative crops reach past the image). */
export function cropRect(crop: Crop | undefined, w: number, h: number): CropRect {
  if (!crop) return { x: 0, y: 0, width: 0, height: 0 };
  const l = crop.left ?? 0, t = crop.top ?? 0, r = crop.right ?? 0, b = crop.bottom ?? 0;
  return { x: l * w, y: t * h, width: (1 - l - r) * w, height: (1 - t - b) * h };
}

/** The slope and offset of a picture's contrast and brightness, per channel in 0..1. */
export function contrastBrightness(p: Pick<PictureProps, "contrast" | "brightness">): { slope: number; offset: number } {
  const e = clamp(p.contrast ?? 0, -1, 0.99);
  const slope = e > 0 ? 1 / (1 - e) : 1 + e;
  return { slope, offset: 0.5 - 0.5 * slope + clamp(p.brightness ?? 0, -1, 1) };
}

function rgbOf(hex: string): [number, number, number] {
  const n = parseInt(/^#?([0-9a-fA-F]{6})$/.exec(hex)?.[1] ?? "000000", 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

/** Recolours RGBA pixels in place (alpha untouched), then applies contrast and brightness. */
export function recolourPixels(data: Uint8ClampedArray, p: Pick<PictureProps, "recolor" | "contrast" | "brightness">): void {
  const rc: Recolor = p.recolor ?? { kind: "none" };
  const { slope, offset } = contrastBrightness(p);
  const adjust = slope !== 1 || offset !== 0;
  const tone = rc.kind === "sepia" ? { dark: [0, 0, 0], light: rgbOf(SEPIA_LIGHT) }
    : rc.kind === "duotone" ? { dark: rgbOf(rc.value.dark), light: rgbOf(rc.value.light) } : null;
  const threshold = rc.kind === "blackWhite" ? rc.value.threshold * 255 : 0;
  for (let i = 0; i + 3 < data.length; i += 4) {
    let r = data[i], g = data[i + 1], b = data[i + 2];
    const v = 0.299 * r + 0.587 * g + 0.114 * b;
    if (rc.kind === "grayscale") r = g = b = v;
    else if (rc.kind === "blackWhite") r = g = b = v < threshold ? 0 : 255;
    else if (tone) {
      const x = v / 255;
      r = tone.dark[0] + x * (tone.light[0] - tone.dark[0]);
      g = tone.dark[1] + x * (tone.light[1] - tone.dark[1]);
      b = tone.dark[2] + x * (tone.light[2] - tone.dark[2]);
    }
    if (adjust) {
      r = (slope * r / 255 + offset) * 255;
      g = (slope * g / 255 + offset) * 255;
      b = (slope * b / 255 + offset) * 255;
    }
    data[i] = clamp(Math.round(r), 0, 255);
    data[i + 1] = clamp(Math.round(g), 0, 255);
    data[i + 2] = clamp(Math.round(b), 0, 255);
  }
}

/** A 53-bit hash of a whole text (two 32-bit FNV-1a lanes). */
export function textHash(s: string): string {
  let a = 0x811c9dc5, b = 0x01000193 ^ s.length;
  for (let i = 0; i < s.length; i++) {
    const c = s.charCodeAt(i);
    a = Math.imul(a ^ c, 0x01000193);
    b = Math.imul(b ^ c, 0x5bd1e995) ^ (b >>> 15);
  }
  return (a >>> 0).toString(36) + (b >>> 0).toString(36);
}

/**
 * The processed-picture key: the medium's id when known, else a hash of
 * the whole URL with its length, then the adjustments that change pixels.
 */
export function processedKey(source: { media?: number | null; url: string }, p: PictureProps | undefined): string {
  const who = source.media != null ? `m${source.media}` : `u${source.url.length}:${textHash(source.url)}`;
  return [
    who, JSON.stringify(p?.crop ?? null), JSON.stringify(p?.recolor ?? null), String(p?.brightness ?? 0), String(p?.contrast ?? 0),
  ].join("|");
}

export interface ImageLike { readonly naturalWidth: number; readonly naturalHeight: number; readonly width?: number; readonly height?: number }

export interface CanvasLike {
  width: number;
  height: number;
  getContext(kind: "2d"): {
    drawImage(...args: unknown[]): void;
    getImageData(x: number, y: number, w: number, h: number): { data: Uint8ClampedArray };
    putImageData(d: unknown, x: number, y: number): void;
  } | null;
}

/** Where the processed picture's canvas draws from: sizes, scale and the image part inside the crop. */
export function processingPlan(natW: number, natH: number, crop: Crop | undefined) {
  const c = crop ? cropRect(crop, natW, natH) : { x: 0, y: 0, width: natW, height: natH };
  const k = Math.min(1, MAX_PROCESSED_SIDE / Math.max(c.width, c.height, 1));
  const sx = Math.max(0, c.x), sy = Math.max(0, c.y);
  const ex = Math.min(natW, c.x + c.width), ey = Math.min(natH, c.y + c.height);
  return {
    width: Math.max(1, Math.round(c.width * k)),
    height: Math.max(1, Math.round(c.height * k)),
    scale: k,
    source: { x: sx, y: sy, width: Math.max(0, ex - sx), height: Math.max(0, ey - sy) },
    dest: { x: (sx - c.x) * k, y: (sy - c.y) * k, width: Math.max(0, ex - sx) * k, height: Math.max(0, ey - sy) * k },
  };
}

/** Processed pictures by key, the oldest dropped past the capacity; failures are kept as null. */
export class ProcessedPictures<C = CanvasLike> {
  private readonly entries = new Map<string, { url: string; canvas: C | null }>();

  constructor(private readonly make: (w: number, h: number) => C & CanvasLike) {}

  get size(): number {
    return this.entries.size;
  }

  get(image: ImageLike, source: { media?: number | null; url: string }, p: PictureProps | undefined): C | null {
    const key = processedKey(source, p);
    const hit = this.entries.get(key);
    // Media ids are a document's own: the same id in the next document
    // names another picture, so an entry counts only for its own URL.
    if (hit && hit.url === source.url) return hit.canvas;
    if (hit) this.entries.delete(key);
    let canvas: C | null = null;
    try {
      const plan = processingPlan(image.naturalWidth || image.width || 0, image.naturalHeight || image.height || 0, p?.crop);
      const cv = this.make(plan.width, plan.height);
      cv.width = plan.width;
      cv.height = plan.height;
      const ctx = cv.getContext("2d");
      if (!ctx) throw new Error("no canvas");
      const s = plan.source, d = plan.dest;
      if (s.width > 0 && s.height > 0) ctx.drawImage(image, s.x, s.y, s.width, s.height, d.x, d.y, d.width, d.height);
      const rc = p?.recolor?.kind ?? "none";
      if (rc !== "none" || (p?.brightness ?? 0) !== 0 || (p?.contrast ?? 0) !== 0) {
        const px = ctx.getImageData(0, 0, plan.width, plan.height);
        recolourPixels(px.data, p ?? {});
        ctx.putImageData(px, 0, 0);
      }
      canvas = cv;
    } catch {
      canvas = null;
    }
    if (this.entries.size > PROCESSED_CAPACITY) {
      const oldest = this.entries.keys().next().value;
      if (oldest !== undefined) this.entries.delete(oldest);
    }
    this.entries.set(key, { url: source.url, canvas });
    return canvas;
  }

  /** Drops the pictures whose URL is not among those kept. */
  retain(urls: ReadonlySet<string>): void {
    for (const [k, e] of this.entries) if (!urls.has(e.url)) this.entries.delete(k);
  }
}

/** Loaded images by URL, for the whole page; emptied of another document's media when it goes. */
export class ImageCache<I extends { src: string } = HTMLImageElement> {
  private readonly images = new Map<string, I>();

  constructor(private readonly create: (url: string) => I) {}

  get size(): number {
    return this.images.size;
  }

  /** The image element of a URL, created (and so loading) on first use. */
  image(url: string): I {
    let img = this.images.get(url);
    if (!img) {
      img = this.create(url);
      this.images.set(url, img);
    }
    return img;
  }

  has(url: string): boolean {
    return this.images.has(url);
  }

  /** Keeps only the images of these URLs (the media map of the presentation now shown). */
  retain(urls: ReadonlySet<string>): void {
    for (const url of [...this.images.keys()]) if (!urls.has(url)) this.images.delete(url);
  }
}

const num3 = (v: number) => {
  const r = Math.round(v * 1000) / 1000;
  return String(r === 0 ? 0 : r);
};

/** The CSS filter of a picture's adjustments, for previews; colour resolves a shadow's colour. */
export function cssFilter(p: PictureProps | undefined, colour: (c: Color) => string = () => "000000"): string {
  if (!p) return "";
  const out: string[] = [];
  const rc = p.recolor?.kind ?? "none";
  if (rc === "grayscale") out.push("grayscale(1)");
  if (rc === "sepia" || rc === "duotone") out.push("sepia(1)");
  if (rc === "blackWhite") out.push("grayscale(1)", "contrast(100)");
  const b = p.brightness ?? 0;
  if (b !== 0) out.push(`brightness(${num3(1 + b)})`);
  if ((p.contrast ?? 0) !== 0) out.push(`contrast(${num3(contrastBrightness(p).slope)})`);
  const t = p.transparency ?? 0;
  if (t !== 0) out.push(`opacity(${num3(1 - clamp(t, 0, 1))})`);
  if (p.shadow) {
    const s = p.shadow;
    const a = (s.directionDeg * Math.PI) / 180;
    const [r, g, bl] = rgbOf(colour(s.color));
    out.push(`drop-shadow(${num3((s.distance * Math.cos(a)) / EMU_PER_PX)}px ${num3((s.distance * Math.sin(a)) / EMU_PER_PX)}px ${num3(s.blur / EMU_PER_PX / 2)}px rgba(${r}, ${g}, ${bl}, ${num3(s.alpha)}))`);
  }
  return out.join(" ");
}

/** The shadow colour of a picture against the theme. */
export function pictureShadowColour(theme: Theme | null | undefined): (c: Color) => string {
  return (c) => backgroundColour(c, theme);
}

/** The SVG colour matrix of a duotone or sepia recolour, or null. */
export function colourMatrix(rc: Recolor | undefined): string | null {
  if (!rc || (rc.kind !== "duotone" && rc.kind !== "sepia")) return null;
  const dark = rc.kind === "sepia" ? [0, 0, 0] : rgbOf(rc.value.dark);
  const light = rc.kind === "sepia" ? rgbOf(SEPIA_LIGHT) : rgbOf(rc.value.light);
  const rows: string[] = [];
  for (let i = 0; i < 3; i++) {
    const k = (light[i] - dark[i]) / 255;
    rows.push([0.299 * k, 0.587 * k, 0.114 * k, 0, dark[i] / 255].map(num3).join(" "));
  }
  rows.push("0 0 0 1 0");
  return rows.join(" ");
}

/** The page's one image cache and processed-picture cache. */
export const pageImages = new ImageCache<HTMLImageElement>((url) => {
  const img = new Image();
  img.src = url;
  return img;
});
export const pagePictures = new ProcessedPictures<HTMLCanvasElement>((w, h) => {
  const c = document.createElement("canvas");
  c.width = w;
  c.height = h;
  return c;
});

/** Forgets the images of media the presentation now shown does not hold. */
export function retainPageMedia(urls: Iterable<string>): void {
  const keep = new Set(urls);
  pageImages.retain(keep);
  pagePictures.retain(keep);
}

/** Resolves once the page's image of a URL has loaded or failed. */
export function imageLoaded(url: string): Promise<void> {
  const img = pageImages.image(url);
  if (img.complete) return Promise.resolve();
  return new Promise((done) => {
    img.addEventListener("load", () => done(), { once: true });
    img.addEventListener("error", () => done(), { once: true });
  });
}
