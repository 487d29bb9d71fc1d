// The fill colour of one evaluated path: a preset may shade some of its
// paths (a cube's sides, a folded corner), each with a darken value that
// tints the shape's fill colour towards black.
import type { EvaluatedPath } from "./shape_path";

const byte = (v: number) => Math.min(255, Math.max(0, Math.round(v * 255)));
const hex2 = (v: number) => byte(v).toString(16).toUpperCase().padStart(2, "0");

function unitMod(h: number): number {
  const m = h % 1;
  const r = m < 0 ? m + 1 : m;
  return r >= 1 ? 0 : r;
}

function hueChannel(p: number, q: number, h: number): number {
  h = unitMod(h);
  if (h < 1 / 6) return p + (q - p) * 6 * h;
  if (h < 1 / 2) return q;
  if (h < 2 / 3) return p + (q - p) * (2 / 3 - h) * 6;
  return p;
}

/**
 * A colour "RRGGBB" tinted: its HSL lightness moved towards black for a
 * negative tint and towards white for a positive one (tint clamped to −1…1),
 * as the document core tints theme colours.
 */
export function tintColour(rgb: string, tint: number): string {
  const m = /^#?([0-9a-fA-F]{6})$/.exec(rgb);
  if (!m || !tint || Number.isNaN(tint)) return rgb;
  const n = parseInt(m[1], 16);
  const r = ((n >> 16) & 255) / 255;
  const g = ((n >> 8) & 255) / 255;
  const b = (n & 255) / 255;
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const l = (max + min) / 2;
  let s = 0;
  let h = 0;
  if (max !== min) {
    const d = max - min;
    s = l <= 0.5 ? d / (max + min) : d / (2 - max - min);
    const rc = (max - r) / d;
    const gc = (max - g) / d;
    const bc = (max - b) / d;
    const h6 = r === max ? bc - gc : g === max ? rc + 2 - bc : gc + 4 - rc;
    h = unitMod(h6 / 6);
  }
  const t = Math.min(1, Math.max(-1, tint));
  const lt = Math.min(1, Math.max(0, t < 0 ? l * (1 + t) : l * (1 - t) + t));
  if (s === 0) return hex2(lt).repeat(3);
  const q = lt <= 0.5 ? lt * (1 + s) : lt + s - lt * s;
  const p = 2 * lt - q;
  return hex2(hueChannel(p, q, h + 1 / 3)) + hex2(hueChannel(p, q, h)) + hex2(hueChannel(p, q, h - 1 / 3));
}

/** The colour a path is filled with, or null when it is not filled. */
export function pathFillColour(path: EvaluatedPath, fillRgb: string): string | null {
  if (!path.fill) return null;
  return path.darken ? tintColour(fillRgb, -path.darken) : fillRgb;
}
