// What the Design tab offers, as plain data and functions: the colour
// variants of the current theme, the font and effect scheme presets, the
// slide size presets and the custom size in centimetres, and the twelve
// background styles.

import type { Background, ColorScheme, EffectStyle, FontScheme, SlideSize, Theme } from "../../platform/model/generated";
import { DEFAULT_SLIDE_SIZE, EMU_PER_CM, EMU_PER_PT } from "../../render/geometry/units";

/** Two schemes are the same when they have as many colours and each is equal, letter case aside. */
export function schemesEqual(a: ColorScheme | null | undefined, b: ColorScheme | null | undefined): boolean {
  if (!a || !b || a.colors.length !== b.colors.length) return false;
  return a.colors.every((c, i) => c.toUpperCase() === b.colors[i].toUpperCase());
}

/** A built-in theme as the document core lists it. */
export interface BuiltinTheme {
  readonly id: string;
  readonly theme: Theme;
  readonly background?: Background | null;
}

/** The list the store holds, as built-in theme records (anything else left out). */
export function builtinThemes(list: readonly unknown[] | null | undefined): BuiltinTheme[] {
  return (list ?? []).filter((x): x is BuiltinTheme => {
    const t = (x as BuiltinTheme | null)?.theme;
    return typeof (x as BuiltinTheme | null)?.id === "string" && !!t && Array.isArray(t.colors?.colors);
  });
}

/** The first accent's place among the twelve scheme colours. */
const ACCENT1 = 4;
export const VARIANT_COUNT = 4;

/** The scheme the variants turn: the built-in theme of the same name's colours, else the theme's own. */
export function variantBase(theme: Theme, builtins: readonly BuiltinTheme[]): ColorScheme {
  return builtins.find((b) => b.theme.name === theme.name)?.theme.colors ?? theme.colors;
}

/** Variant k (0 to 3) of a scheme: its six accents turned by k, named with k + 1 after the first. */
export function schemeVariant(base: ColorScheme, k: number): ColorScheme {
  if (k === 0) return base;
  const colors = base.colors.map((c, i) => {
    if (i < ACCENT1 || i >= ACCENT1 + 6) return c;
    return base.colors[ACCENT1 + ((i - ACCENT1 + k) % 6)];
  });
  return { name: `${base.name} ${k + 1}`, colors };
}

export function themeVariants(theme: Theme, builtins: readonly BuiltinTheme[]): ColorScheme[] {
  const base = variantBase(theme, builtins);
  return Array.from({ length: VARIANT_COUNT }, (_, k) => schemeVariant(base, k));
}

export interface FontPreset {
  readonly name: string;
  readonly heading: string;
  readonly body: string;
}

export const FONT_PRESETS: readonly FontPreset[] = [
  { name: "Office", heading: "Calibri Light", body: "Calibri" },
  { name: "Corvane Classic", heading: "Cambria", body: "Calibri" },
  { name: "Corvane Sans", heading: "Arial", body: "Arial" },
  { name: "Corvane Serif", heading: "Georgia", body: "Georgia" },
  { name: "Corvane Editorial", heading: "Georgia", body: "Verdana" },
  { name: "Corvane Humanist", heading: "Trebuchet MS", body: "Trebuchet MS" },
  { name: "Corvane Geometric", heading: "Century Gothic", body: "Century Gothic" },
  { name: "Corvane Gothic", heading: "Franklin Gothic Medium", body: "Franklin Gothic Book" },
  { name: "Corvane Compact", heading: "Tahoma", body: "Verdana" },
  { name: "Corvane Book", heading: "Garamond", body: "Garamond" },
];

export function fontSchemeOf(p: FontPreset): FontScheme {
  return {
    name: p.name, majorLatin: p.heading, minorLatin: p.body,
    majorEastAsian: "", minorEastAsian: "", majorComplexScript: "", minorComplexScript: "",
  };
}

export function fontPresetChecked(p: FontPreset, fonts: FontScheme | null | undefined): boolean {
  return !!fonts && fonts.majorLatin === p.heading && fonts.minorLatin === p.body;
}

export interface EffectPreset {
  readonly id: string;
  readonly name: string;
  readonly styles: readonly EffectStyle[];
}

/** An outer black shadow: blur and distance in points, direction in degrees, alpha in thousandths of a percent. */
function shadow(blur: number, distance: number, directionDeg: number, alpha: number): EffectStyle {
  return {
    shadow: {
      blur: Math.round(blur * EMU_PER_PT), distance: Math.round(distance * EMU_PER_PT), directionDeg,
      color: { base: { kind: "rgb", value: "000000" }, mods: [{ kind: "alpha", value: alpha }] },
    },
  };
}

const NONE: EffectStyle = {};

export const EFFECT_PRESETS: readonly EffectPreset[] = [
  { id: "office", name: "Office", styles: [NONE, NONE, shadow(4, 2, 90, 63000)] },
  { id: "flat", name: "Corvane Flat", styles: [NONE, NONE, NONE] },
  { id: "subtle", name: "Corvane Subtle Shadows", styles: [shadow(2, 1, 90, 30000), shadow(3, 2, 90, 35000), shadow(5, 3, 90, 40000)] },
  { id: "moderate", name: "Corvane Soft Shadows", styles: [shadow(3, 2, 90, 40000), shadow(6, 3, 90, 45000), shadow(9, 5, 90, 50000)] },
  { id: "intense", name: "Corvane Strong Shadows", styles: [shadow(4, 3, 45, 50000), shadow(8, 5, 45, 55000), shadow(14, 8, 45, 60000)] },
  { id: "lifted", name: "Corvane Lifted", styles: [NONE, shadow(10, 6, 90, 35000), shadow(18, 10, 90, 40000)] },
];

/** The preset whose styles are exactly the theme's effect styles, or null. */
export function currentEffectPreset(theme: Theme | null | undefined): EffectPreset | null {
  const styles = JSON.stringify(theme?.format?.effectStyles ?? null);
  return EFFECT_PRESETS.find((p) => JSON.stringify(p.styles) === styles) ?? null;
}

export interface SizePreset {
  readonly id: "standard" | "widescreen";
  readonly labelKey: string;
  readonly size: SlideSize;
}

export const SIZE_PRESETS: readonly SizePreset[] = [
  { id: "standard", labelKey: "dravo.size.standard", size: { width: 9144000, height: 6858000 } },
  { id: "widescreen", labelKey: "dravo.size.widescreen", size: DEFAULT_SLIDE_SIZE },
];

export const sameSize = (a: SlideSize | null | undefined, b: SlideSize): boolean => !!a && a.width === b.width && a.height === b.height;

export const CM_MIN = 2.54;
export const CM_MAX = 142.24;
/** Slack for values typed to the bound whose binary form lies a hair beyond it. */
const CM_SLACK = 1e-9;

/** The size the custom dialog starts from, in centimetres with two decimals. */
export function sizeInCm(size: SlideSize | null | undefined): { width: number; height: number } {
  const s = size ?? DEFAULT_SLIDE_SIZE;
  const cm = (emu: number) => Math.round((emu / EMU_PER_CM) * 100) / 100;
  return { width: cm(s.width), height: cm(s.height) };
}

export const cmInBounds = (cm: number): boolean => Number.isFinite(cm) && cm >= CM_MIN - CM_SLACK && cm <= CM_MAX + CM_SLACK;

/** The size of a custom width and height in centimetres, or null when either lies outside the bounds. */
export function customSize(widthCm: number, heightCm: number): SlideSize | null {
  if (!cmInBounds(widthCm) || !cmInBounds(heightCm)) return null;
  return { width: Math.round(widthCm * EMU_PER_CM), height: Math.round(heightCm * EMU_PER_CM) };
}

export interface BackgroundStyle {
  readonly id: string;
  /** 1 to 12, for its label. */
  readonly n: number;
  readonly background: Background;
}

const STYLE_INDICES = [1001, 1002, 1003] as const;
const STYLE_COLOURS = ["light1", "light2", "dark2", "dark1"] as const;

/** The twelve background styles: each background fill style of the theme with four colours. */
export const BACKGROUND_STYLES: readonly BackgroundStyle[] = STYLE_INDICES.flatMap((index, row) =>
  STYLE_COLOURS.map((slot, col) => ({
    id: `${index}-${slot}`,
    n: row * STYLE_COLOURS.length + col + 1,
    background: { kind: "style", value: { index, color: { kind: "theme", value: { slot, tint: 0 } } } },
  })),
);
