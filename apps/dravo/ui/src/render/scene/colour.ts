// Colours of the page: a model colour against the theme becomes six
// upper-case hexadecimal digits "RRGGBB" (an alpha kept apart), and a
// colour handed to the canvas or to CSS is "#RRGGBB" or an "rgba(" form.
import { tintColour } from "../geometry/path_fill";
import type { Color, StyleColor, Theme, ThemeColorSlot } from "../../platform/model/generated";

export const SLOTS: readonly ThemeColorSlot[] = [
  "dark1", "light1", "dark2", "light2", "accent1", "accent2", "accent3",
  "accent4", "accent5", "accent6", "hyperlink", "followedHyperlink",
];

export const DEFAULT_PALETTE: Readonly<Record<ThemeColorSlot, string>> = {
  dark1: "000000", light1: "FFFFFF", dark2: "44546A", light2: "E7E6E6",
  accent1: "4472C4", accent2: "ED7D31", accent3: "A5A5A5", accent4: "FFC000",
  accent5: "5B9BD5", accent6: "70AD47", hyperlink: "0563C1", followedHyperlink: "954F72",
};

export type Palette = Partial<Record<ThemeColorSlot, string>>;

/** The theme's colours under their slot names; no theme, no colours. */
export function paletteOf(theme: Theme | null | undefined): Palette {
  const out: Palette = {};
  const colours = theme?.colors?.colors ?? [];
  SLOTS.forEach((slot, i) => {
    const c = colours[i];
    if (typeof c === "string") out[slot] = c.replace(/^#/, "").toUpperCase();
  });
  return out;
}

function slotColour(palette: Palette, slot: ThemeColorSlot): string | undefined {
  return palette[slot] ?? DEFAULT_PALETTE[slot];
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

function tinted(rgb: string, tint: number): string {
  const t = Number.isFinite(tint) ? clamp(tint, -1, 1) : 0;
  return tintColour(rgb.toUpperCase(), t).toUpperCase();
}

/** The colour a shape fill, outline or text draws with, or null for the caller's own default. */
export function drawingColour(color: Color | null | undefined, palette: Palette): string | null {
  if (!color || color.kind === "auto") return null;
  if (color.kind === "rgb") return `#${color.value.toUpperCase()}`;
  const base = slotColour(palette, color.value.slot);
  if (!base) return null;
  return `#${tinted(base, color.value.tint)}`;
}

/** A background's colour "RRGGBB", never nothing: automatic is the theme's dark1. */
export function backgroundColour(color: Color | null | undefined, theme: Theme | null | undefined): string {
  const palette = paletteOf(theme);
  if (!color || color.kind === "auto") return slotColour(palette, "dark1") ?? "000000";
  if (color.kind === "rgb") return color.value.toUpperCase();
  const base = slotColour(palette, color.value.slot) ?? "000000";
  return tinted(base, color.value.tint);
}

type Rgb3 = [number, number, number];
type Hsl = [number, number, number];

function parseRgb(hex: string): Rgb3 {
  const m = /^#?([0-9a-fA-F]{6})$/.exec(hex);
  const n = m ? parseInt(m[1], 16) : 0;
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

const hex2 = (v: number) => clamp(Math.round(v), 0, 255).toString(16).toUpperCase().padStart(2, "0");
const toHex = ([r, g, b]: Rgb3) => hex2(r) + hex2(g) + hex2(b);

function rgbToHsl([r8, g8, b8]: Rgb3): Hsl {
  const r = r8 / 255, g = g8 / 255, b = b8 / 255;
  const max = Math.max(r, g, b), min = Math.min(r, g, b);
  const l = (max + min) / 2;
  if (max === min) return [0, 0, l];
  const d = max - min;
  const s = l <= 0.5 ? d / (max + min) : d / (2 - max - min);
  let h = r === max ? (g - b) / d : g === max ? 2 + (b - r) / d : 4 + (r - g) / d;
  h /= 6;
  if (h < 0) h += 1;
  return [h, s, l];
}

function hue(p: number, q: number, t: number): number {
  t = t - Math.floor(t);
  if (t < 1 / 6) return p + (q - p) * 6 * t;
  if (t < 1 / 2) return q;
  if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
  return p;
}

function hslToRgb([h, s, l]: Hsl): Rgb3 {
  if (s === 0) return [l * 255, l * 255, l * 255];
  const q = l <= 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  return [hue(p, q, h + 1 / 3) * 255, hue(p, q, h) * 255, hue(p, q, h - 1 / 3) * 255];
}

export interface StyleRgb { rgb: string; alpha: number }

/** A theme style colour with its modifications applied, the placeholder colour handed in. */
export function styleColour(sc: StyleColor, theme: Theme | null | undefined, placeholder: string): StyleRgb {
  const palette = paletteOf(theme);
  const base = sc.base;
  const start = base.kind === "placeholder" ? placeholder
    : base.kind === "scheme" ? slotColour(palette, base.value) ?? "000000"
    : base.value;
  let rgb: Rgb3 = parseRgb(start);
  let pending: Hsl | null = null;
  let alpha = 1;
  const settle = () => {
    if (pending) { rgb = hslToRgb(pending); pending = null; }
  };
  for (const mod of sc.mods ?? []) {
    const v = mod.value / 100000;
    switch (mod.kind) {
      case "tint":
        settle();
        rgb = rgb.map((c) => Math.round(255 - (255 - c) * clamp(v, 0, 1))) as Rgb3;
        break;
      case "shade":
        settle();
        rgb = rgb.map((c) => Math.round(c * clamp(v, 0, 1))) as Rgb3;
        break;
      case "alpha":
        alpha = clamp(v, 0, 1);
        break;
      default: {
        const [h, s, l]: Hsl = pending ?? rgbToHsl(rgb);
        let next: Hsl = [h, s, l];
        if (mod.kind === "satMod") next = [h, s * v, l];
        else if (mod.kind === "satOff") next = [h, s + v, l];
        else if (mod.kind === "lumMod") next = [h, s, l * v];
        else if (mod.kind === "lumOff") next = [h, s, l + v];
        else if (mod.kind === "hueMod") { const x = h * v; next = [x - Math.floor(x), s, l]; }
        pending = [next[0], clamp(next[1], 0, 1), clamp(next[2], 0, 1)];
      }
    }
  }
  settle();
  return { rgb: toHex(rgb), alpha };
}

/** "#RRGGBB" when opaque, else "rgba(r, g, b, a)" with a rounded to three decimals. */
export function colourString(rgb: string, alpha = 1): string {
  const hex = rgb.replace(/^#/, "").toUpperCase();
  if (!(alpha < 1)) return `#${hex}`;
  const [r, g, b] = parseRgb(hex);
  return `rgba(${r}, ${g}, ${b}, ${Math.round(Math.max(0, alpha) * 1000) / 1000})`;
}

/** A preset sub-path's fill: the shape's colour lightened or darkened by the path's darken value. */
export function darkenedFill(fill: string, darken: number | undefined): string {
  const m = /^#([0-9a-fA-F]{6})$/.exec(fill);
  if (!m || !darken) return fill;
  return `#${tinted(m[1], -darken)}`;
}
