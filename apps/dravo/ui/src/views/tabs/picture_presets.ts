// The Picture Format tab's presets and the commands they become:
// corrections, recolours, transparencies, shadows, picture styles and
// border weights, with the item labels and what each gallery preview
// draws.

import type { Translate } from "../../platform/i18n/translator";
import type { Line, PictureProps, Recolor, Shadow, Theme } from "../../platform/model/generated";
import { paletteOf, DEFAULT_PALETTE } from "../../render/scene/colour";
import type { PictureStyle } from "../../document/store/ops/media";
import { EMU_PER_PT } from "../../render/geometry/units";

export { pictureStyleCommand, type PictureStyle } from "../../document/store/ops/media";

export const CORRECTION_STEPS: readonly number[] = [-0.4, -0.2, 0, 0.2, 0.4];

/** A correction value as shown: "+" or "−" (none for 0), the rounded percentage and " %". */
export function signedPercent(v: number): string {
  const n = Math.round(Math.abs(v) * 100);
  const sign = n === 0 ? "" : v > 0 ? "+" : "\u2212";
  return `${sign}${n} %`;
}

export interface CorrectionItem {
  readonly id: string;
  readonly brightness: number;
  readonly contrast: number;
}

/** The 5 × 5 corrections: one row per contrast, one column per brightness; id = brightness "|" contrast. */
export function correctionItems(): CorrectionItem[] {
  return CORRECTION_STEPS.flatMap((contrast) => CORRECTION_STEPS.map((brightness) => ({ id: `${brightness}|${contrast}`, brightness, contrast })));
}

export const correctionLabel = (t: Translate, item: Pick<CorrectionItem, "brightness" | "contrast">): string =>
  t("dravo.pic.correctionItem", { brightness: signedPercent(item.brightness), contrast: signedPercent(item.contrast) });

/** The item of the picture's current pair, when it is one of the steps. */
export function currentCorrection(p: PictureProps | undefined): string {
  return `${p?.brightness ?? 0}|${p?.contrast ?? 0}`;
}

export interface RecolorPreset {
  readonly id: string;
  readonly recolor: Recolor;
  readonly labelKey: string;
  readonly params?: Record<string, string | number>;
}

const hex2 = (v: number) => Math.min(255, Math.max(0, Math.round(v))).toString(16).toUpperCase().padStart(2, "0");

/** A theme colour darkened for a duotone: each channel × 0.35, rounded. */
export function duotoneDark(rgb: string): string {
  const n = parseInt(rgb, 16);
  return hex2(((n >> 16) & 255) * 0.35) + hex2(((n >> 8) & 255) * 0.35) + hex2((n & 255) * 0.35);
}

/** The recolour presets in gallery order, the duotones' dark colours from the theme's accents. */
export function recolorPresets(theme: Theme | null | undefined): RecolorPreset[] {
  const palette = { ...DEFAULT_PALETTE, ...paletteOf(theme) };
  const bw = (pct: number): RecolorPreset => ({ id: `bw${pct}`, recolor: { kind: "blackWhite", value: { threshold: pct / 100 } }, labelKey: `dravo.pic.bw${pct}` });
  return [
    { id: "none", recolor: { kind: "none" }, labelKey: "dravo.pic.noRecolor" },
    { id: "grayscale", recolor: { kind: "grayscale" }, labelKey: "dravo.pic.grayscale" },
    { id: "sepia", recolor: { kind: "sepia" }, labelKey: "dravo.pic.sepia" },
    bw(25), bw(50), bw(75),
    ...[1, 2, 3, 4, 5, 6].map((n): RecolorPreset => ({
      id: `duo${n}`,
      recolor: { kind: "duotone", value: { dark: duotoneDark(palette[`accent${n}` as "accent1"]), light: "FFFFFF" } },
      labelKey: "dravo.pic.duotoneN",
      params: { n },
    })),
  ];
}

/** The preset the picture's recolour is, or "" for none of them. */
export function currentRecolor(presets: readonly RecolorPreset[], p: PictureProps | undefined): string {
  const rc = JSON.stringify(p?.recolor ?? { kind: "none" });
  return presets.find((x) => JSON.stringify(x.recolor) === rc)?.id ?? "";
}

export const TRANSPARENCY_PRESETS: readonly number[] = [0, 0.15, 0.3, 0.5, 0.65, 0.8];

export const transparencyLabel = (t: Translate, v: number): string => t("dravo.pic.transparencyN", { n: Math.round(v * 100) });

export interface ShadowPreset {
  readonly id: string;
  readonly labelKey: string;
  readonly shadow: Shadow | null;
}

const black = { kind: "rgb", value: "000000" } as const;
const offset = (alpha: number, blur: number, distance: number, directionDeg: number): Shadow => ({ color: black, alpha, blur, distance, directionDeg });

export const SHADOW_PRESETS: readonly ShadowPreset[] = [
  { id: "none", labelKey: "dravo.pic.noShadow", shadow: null },
  { id: "br", labelKey: "dravo.pic.shadowBR", shadow: offset(0.4, 50800, 38100, 45) },
  { id: "b", labelKey: "dravo.pic.shadowB", shadow: offset(0.4, 50800, 38100, 90) },
  { id: "bl", labelKey: "dravo.pic.shadowBL", shadow: offset(0.4, 50800, 38100, 135) },
  { id: "r", labelKey: "dravo.pic.shadowR", shadow: offset(0.4, 50800, 38100, 0) },
  { id: "c", labelKey: "dravo.pic.shadowC", shadow: offset(0.4, 127000, 0, 0) },
  { id: "far", labelKey: "dravo.pic.shadowFar", shadow: offset(0.35, 152400, 114300, 45) },
];

const shadowOf = (id: string): Shadow | null => SHADOW_PRESETS.find((s) => s.id === id)!.shadow;

/** Whether a preset is the picture's shadow (no shadow matches "none"). */
export function shadowMatches(preset: ShadowPreset, p: PictureProps | undefined): boolean {
  return JSON.stringify(preset.shadow) === JSON.stringify(p?.shadow ?? null);
}

/** A solid border line of an RGB colour and a width in points. */
const border = (rgb: string, pt: number): Line => ({ fill: { kind: "solid", value: { kind: "rgb", value: rgb } }, width: Math.round(pt * EMU_PER_PT), dash: "solid" });

export const PICTURE_STYLES: readonly PictureStyle[] = [
  { id: "plain", line: null, shadow: null },
  { id: "frame", line: border("FFFFFF", 6), shadow: shadowOf("br") },
  { id: "thinBlack", line: border("000000", 1.5), shadow: null },
  { id: "rounded", geometry: "roundRect", line: null, shadow: shadowOf("b") },
  { id: "roundedFrame", geometry: "roundRect", line: border("FFFFFF", 4.5), shadow: shadowOf("br") },
  { id: "oval", geometry: "ellipse", line: null, shadow: null },
  { id: "ovalFrame", geometry: "ellipse", line: border("FFFFFF", 4.5), shadow: shadowOf("c") },
  { id: "soft", line: null, shadow: shadowOf("far") },
  { id: "snip", geometry: "snip1Rect", line: border("404040", 2.25), shadow: null },
  { id: "hexagon", geometry: "hexagon", line: null, shadow: shadowOf("br") },
];

export const BORDER_WEIGHTS_PT: readonly number[] = [0.75, 1.5, 2.25, 3, 4.5, 6];

const solidLine = (line: Line | undefined): line is Line & { fill: { kind: "solid" } } => line?.fill?.kind === "solid";

/** The Picture Border colour's line: that colour, the current width when solid and wider than 0 (else 1 pt), the current dash. */
export function borderColourLine(current: Line | undefined, colour: unknown | null): Line | null {
  if (colour === null) return null;
  const width = solidLine(current) && (current.width ?? 0) > 0 ? current.width! : EMU_PER_PT;
  return { fill: { kind: "solid", value: colour } as Line["fill"], width, dash: current?.dash ?? "solid" };
}

/** The Border Weight entry's line: the current solid fill (black when none), the weight, the current dash. */
export function borderWeightLine(current: Line | undefined, pt: number): Line {
  const fill = solidLine(current) ? current.fill : { kind: "solid" as const, value: black };
  return { fill, width: Math.round(pt * EMU_PER_PT), dash: current?.dash ?? "solid" };
}

/** Whether a weight is checked: the line is solid and within 1 EMU of it. */
export const weightChecked = (current: Line | undefined, pt: number): boolean =>
  solidLine(current) && Math.abs((current.width ?? 0) - pt * EMU_PER_PT) <= 1;

/** The line colour the Picture Border button shows: the line's when solid. */
export const borderColour = (current: Line | undefined): unknown => (solidLine(current) ? current.fill.value : undefined);

/** What a picture-style preview draws besides the picture: its outline, border and shadow in preview pixels. */
export interface StylePreview {
  /** CSS border radius for ellipse and rounded rectangle, or none. */
  readonly radius?: string;
  /** CSS clip polygon for the snipped corner and the hexagon, or none. */
  readonly clip?: string;
  /** Border width in pixels and its colour "RRGGBB", or none. */
  readonly border?: { readonly width: number; readonly colour: string };
  /** Drop shadow: offset in pixels along the direction, blur in points, black at the alpha. */
  readonly shadow?: { readonly dx: number; readonly dy: number; readonly blur: number; readonly alpha: number };
}

export function stylePreview(style: PictureStyle): StylePreview {
  const out: { -readonly [K in keyof StylePreview]: StylePreview[K] } = {};
  if (style.geometry === "ellipse") out.radius = "50%";
  if (style.geometry === "roundRect") out.radius = "18%";
  if (style.geometry === "snip1Rect") out.clip = "polygon(0 0, 78% 0, 100% 22%, 100% 100%, 0 100%)";
  if (style.geometry === "hexagon") out.clip = "polygon(25% 0, 75% 0, 100% 50%, 75% 100%, 25% 100%, 0 50%)";
  if (style.line?.fill?.kind === "solid") {
    const c = style.line.fill.value;
    out.border = { width: Math.max(1, Math.round((style.line.width ?? 0) / EMU_PER_PT / 3)), colour: c.kind === "rgb" ? c.value : "000000" };
  }
  if (style.shadow) {
    const a = (style.shadow.directionDeg * Math.PI) / 180;
    const r = (v: number) => Math.round(v * 1000) / 1000 || 0;
    out.shadow = { dx: r(3 * Math.cos(a)), dy: r(3 * Math.sin(a)), blur: style.shadow.blur / EMU_PER_PT, alpha: style.shadow.alpha };
  }
  return out;
}
