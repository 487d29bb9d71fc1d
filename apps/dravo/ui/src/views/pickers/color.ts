// Colour values of the formatting pickers: the theme slots, the tint a theme
// cell shows, the 70-cell grid's order and key moves, and the hex entry.

export type ThemeSlot =
  | "light1" | "dark1" | "light2" | "dark2"
  | "accent1" | "accent2" | "accent3" | "accent4" | "accent5" | "accent6"
  | "hyperlink" | "followedHyperlink";

export type ColorValue =
  | { readonly kind: "auto" }
  | { readonly kind: "rgb"; readonly value: string }
  | { readonly kind: "theme"; readonly value: { readonly slot: ThemeSlot; readonly tint: number } };

export type ThemeMap = Readonly<Partial<Record<string, string>>>;

export const DEFAULT_THEME: Readonly<Record<ThemeSlot, string>> = {
  light1: "FFFFFF", dark1: "000000", light2: "E7E6E6", dark2: "44546A",
  accent1: "4472C4", accent2: "ED7D31", accent3: "A5A5A5", accent4: "FFC000",
  accent5: "5B9BD5", accent6: "70AD47", hyperlink: "0563C1", followedHyperlink: "954F72",
};

export const GRID_SLOTS: readonly ThemeSlot[] = [
  "light1", "dark1", "light2", "dark2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6",
];
export const GRID_TINTS: readonly number[] = [0, 0.8, 0.6, 0.4, -0.25, -0.5];
export const STANDARD_COLORS: readonly string[] = [
  "C00000", "FF0000", "FFC000", "FFFF00", "92D050", "00B050", "00B0F0", "0070C0", "002060", "7030A0",
];
export const GRID_COLUMNS = 10;

export interface ThemeCell {
  readonly slot: ThemeSlot;
  readonly tint: number;
}

/** The 60 theme cells row by row: one row per tint, one column per slot. */
export function themeCells(): ThemeCell[] {
  return GRID_TINTS.flatMap((tint) => GRID_SLOTS.map((slot) => ({ slot, tint })));
}

const clamp01 = (v: number) => Math.min(1, Math.max(0, v));

function rgbToHsl(r: number, g: number, b: number): [number, number, number] {
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const l = (max + min) / 2;
  if (max === min) return [0, 0, l];
  const d = max - min;
  const s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
  let h: number;
  if (max === r) h = (g - b) / d + (g < b ? 6 : 0);
  else if (max === g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  return [h / 6, s, l];
}

function hueToRgb(p: number, q: number, t: number): number {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1 / 6) return p + (q - p) * 6 * t;
  if (t < 1 / 2) return q;
  if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
  return p;
}

function hslToRgb(h: number, s: number, l: number): [number, number, number] {
  if (s === 0) return [l, l, l];
  const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  return [hueToRgb(p, q, h + 1 / 3), hueToRgb(p, q, h), hueToRgb(p, q, h - 1 / 3)];
}

const hex2 = (v: number) => Math.min(255, Math.max(0, Math.floor(v * 255 + 0.5))).toString(16).toUpperCase().padStart(2, "0");

/** Six hex digits with a tint applied to their lightness (negative darkens, positive lightens). */
export function applyTint(hex: string, tint: number): string {
  const n = Number.parseInt(hex, 16);
  const [h, s, l] = rgbToHsl(((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255);
  const lt = clamp01(tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint);
  const [r, g, b] = hslToRgb(h, s, lt);
  return hex2(r) + hex2(g) + hex2(b);
}

/** The CSS colour a value shows, or undefined for automatic, none or an unknown slot. */
export function resolveColor(value: ColorValue | null | undefined, theme: ThemeMap = DEFAULT_THEME): string | undefined {
  if (!value || value.kind === "auto") return undefined;
  if (value.kind === "rgb") return `#${value.value}`;
  const base = theme[value.value.slot] ?? (DEFAULT_THEME as ThemeMap)[value.value.slot];
  if (base === undefined) return undefined;
  return `#${applyTint(base, value.value.tint)}`;
}

/** The digits of a hex entry after one leading "#", when exactly six hex digits; else undefined. */
export function parseHexEntry(text: string): string | undefined {
  const digits = text.startsWith("#") ? text.slice(1) : text;
  return /^[0-9A-Fa-f]{6}$/.test(digits) ? digits.toUpperCase() : undefined;
}

/** The cell a key moves to in the 70-cell sequence, or undefined when the key is not a move or leads out. */
export function gridMove(index: number, key: string, count = GRID_SLOTS.length * GRID_TINTS.length + STANDARD_COLORS.length): number | undefined {
  const step = key === "ArrowRight" ? 1 : key === "ArrowLeft" ? -1 : key === "ArrowDown" ? GRID_COLUMNS : key === "ArrowUp" ? -GRID_COLUMNS : 0;
  if (step === 0) return undefined;
  const next = index + step;
  return next < 0 || next >= count ? undefined : next;
}
