// Chart colours: model colours resolved to CSS text against a theme, and the
// automatic colour of each series or point under a chart style.
import type { Color, ThemeColorSlot } from "../../platform/model/generated";

export type ThemeColors = Partial<Record<string, string>>;

export const defaultThemeColors: Readonly<Record<ThemeColorSlot, string>> = Object.freeze({
  light1: "FFFFFF",
  dark1: "000000",
  light2: "E7E6E6",
  dark2: "44546A",
  accent1: "4472C4",
  accent2: "ED7D31",
  accent3: "A5A5A5",
  accent4: "FFC000",
  accent5: "5B9BD5",
  accent6: "70AD47",
  hyperlink: "0563C1",
  followedHyperlink: "954F72",
});

const hexRe = /^[0-9A-Fa-f]{6}$/;

function hexToRgb(hex: string): [number, number, number] {
  const n = parseInt(hex, 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

function rgbToHex(r: number, g: number, b: number): string {
  const h = (v: number) => Math.min(255, Math.max(0, Math.round(v))).toString(16).toUpperCase().padStart(2, "0");
  return h(r) + h(g) + h(b);
}

/** Lightens (t > 0) or darkens (t < 0) a colour "RRGGBB" in HSL. */
export function applyTint(hex: string, t: number): string {
  if (t === 0 || !Number.isFinite(t)) return hex.toUpperCase();
  t = Math.max(-1, Math.min(1, t));
  const [r0, g0, b0] = hexToRgb(hex);
  const r = r0 / 255, g = g0 / 255, b = b0 / 255;
  const max = Math.max(r, g, b), min = Math.min(r, g, b);
  let h = 0, s = 0;
  let l = (max + min) / 2;
  const d = max - min;
  if (d > 0) {
    s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
    if (max === r) h = (g - b) / d + (g < b ? 6 : 0);
    else if (max === g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    h /= 6;
  }
  l = t < 0 ? l * (1 + t) : l * (1 - t) + t;
  l = Math.max(0, Math.min(1, l));
  if (s === 0) return rgbToHex(l * 255, l * 255, l * 255);
  const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  const hue = (x: number) => {
    if (x < 0) x += 1;
    if (x > 1) x -= 1;
    if (x < 1 / 6) return p + (q - p) * 6 * x;
    if (x < 1 / 2) return q;
    if (x < 2 / 3) return p + (q - p) * (2 / 3 - x) * 6;
    return p;
  };
  return rgbToHex(hue(h + 1 / 3) * 255, hue(h) * 255, hue(h - 1 / 3) * 255);
}

function themeHex(theme: ThemeColors | undefined, slot: string): string {
  const own = theme?.[slot];
  if (own !== undefined && hexRe.test(own)) return own.toUpperCase();
  return (defaultThemeColors as Record<string, string>)[slot] ?? "000000";
}

/** A model colour as "#RRGGBB"; automatic (or nothing) gives `fallback`. */
export function resolveChartColor(color: Color | null | undefined, theme?: ThemeColors, fallback = "#000000"): string {
  if (!color || color.kind === "auto") return fallback;
  if (color.kind === "rgb") return "#" + (hexRe.test(color.value) ? color.value.toUpperCase() : "000000");
  return "#" + applyTint(themeHex(theme, color.value.slot), color.value.tint ?? 0);
}

const round3 = (v: number) => Math.round(v * 1000) / 1000;
const style2Tints = [0, -0.4, 0.2, -0.2, 0.4, -0.5, 0.3, -0.3, 0.5];
const accents: ThemeColorSlot[] = ["accent1", "accent2", "accent3", "accent4", "accent5", "accent6"];

function theme(slot: ThemeColorSlot, tint: number): Color {
  return { kind: "theme", value: { slot, tint: tint === 0 ? 0 : tint } };
}

/** The automatic colour of series (or point) `index` of `count` under chart style `style`. */
export function seriesAutoColor(style: number | null | undefined, index: number, count: number): Color {
  const s = style ?? 2;
  const k = s >= 1 && s <= 48 ? (Math.floor(s) - 1) % 8 : 1;
  const spread = (a: number, b: number) =>
    round3(count <= 1 ? (a + b) / 2 : a + ((b - a) * Math.min(index, count - 1)) / (count - 1));
  if (k === 0) return theme("dark1", spread(0.15, 0.85));
  if (k === 1) return theme(accents[index % 6], style2Tints[Math.floor(index / 6) % 9]);
  return theme(accents[k - 2], count <= 1 ? 0 : spread(-0.5, 0.4));
}
