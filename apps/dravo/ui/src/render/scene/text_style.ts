// Run styles of text: the placeholder a shape inherits from, the level
// styles of the master, fonts, sizes and colours; bullet labels; and the
// one canvas context of the page that measures text.
import type {
  AutoNumScheme, Color, Hyperlink, LevelStyle, PlaceholderDef, PlaceholderKind, RunProperties,
  Shape, SlideMaster, TextParagraph, TextParagraphProps, Theme, ThemeColorSlot,
} from "../../platform/model/generated";
import { drawingColour, paletteOf, type Palette } from "./colour";
import { symbolFontOf, type SymbolFont } from "./symbol_text";
import { EMU_PER_PX, PX_PER_PT } from "../geometry/units";

export const DEFAULT_RUN_SIZE = 1800;
export { PX_PER_PT };

export interface RunStyle {
  family: string;
  sizePx: number;
  bold: boolean;
  italic: boolean;
  underline: boolean;
  strike: boolean;
  color: string;
  highlight: string | null;
  verticalAlign: "superscript" | "subscript" | null;
  link?: Hyperlink;
  /** The run's font is a symbol font: its text is drawn as the characters it stands for, in `family`. */
  symbolFont?: SymbolFont;
}

type PlaceholderClass = "title" | "body" | "other";

export function placeholderClass(kind: PlaceholderKind | null | undefined): PlaceholderClass {
  if (kind === "title" || kind === "centeredTitle") return "title";
  if (kind === "subtitle" || kind === "body" || kind === "picture" || kind === "chart" || kind === "table") return "body";
  return "other";
}

function kindsMatch(a: PlaceholderKind, b: PlaceholderKind): boolean {
  const only = (k: PlaceholderKind) => k === "dateTime" || k === "footer" || k === "slideNumber";
  if (only(a) || only(b)) return a === b;
  return placeholderClass(a) === placeholderClass(b);
}

/** The placeholder definition a shape inherits from among the candidates, or null. */
export function placeholderDefOf(
  shape: Pick<Shape, "placeholder" | "placeholderIdx">, candidates: readonly PlaceholderDef[],
): PlaceholderDef | null {
  const kind = shape.placeholder;
  if (!kind) return null;
  const idx = shape.placeholderIdx;
  if (idx != null && idx !== 0) {
    const byIdx = candidates.find((d) => (d.idx ?? 0) === idx && kindsMatch(d.kind, kind));
    if (byIdx) return byIdx;
  }
  return candidates.find((d) => d.kind === kind) ?? candidates.find((d) => kindsMatch(d.kind, kind)) ?? null;
}

/** A copy of a with every field of b that is set (neither null nor absent) laid over it. */
export function overlay<T extends object>(a: T | null | undefined, b: T | null | undefined): T {
  const out: Record<string, unknown> = { ...(a ?? {}) };
  for (const [k, v] of Object.entries(b ?? {})) if (v !== null && v !== undefined) out[k] = v;
  return out as T;
}

function withoutLevel(p: TextParagraphProps | undefined): TextParagraphProps | undefined {
  if (!p) return p;
  const { level: _level, ...rest } = p;
  return rest;
}

function levelEntry(list: readonly LevelStyle[] | undefined, n: number): LevelStyle | undefined {
  if (!list || list.length === 0) return undefined;
  return list[Math.min(n, list.length - 1)];
}

export interface LevelStyles { run: RunProperties; paragraph: TextParagraphProps }

/** The run and paragraph defaults of level n inside a placeholder definition. */
export function levelStylesOf(def: PlaceholderDef | null, master: SlideMaster | null | undefined, n: number): LevelStyles {
  if (!def) return { run: {}, paragraph: {} };
  if (n <= 0 || def.kind === "subtitle") return { run: { ...(def.runDefaults ?? {}) }, paragraph: { ...(def.paragraphDefaults ?? {}) } };
  const styles = master?.textStyles?.[placeholderClass(def.kind)];
  const e = levelEntry(styles, n);
  const own = def.levels?.[n - 1];
  return {
    run: overlay(overlay(def.runDefaults, e?.run), own?.run),
    paragraph: overlay(overlay(def.paragraphDefaults, withoutLevel(e?.paragraph)), withoutLevel(own?.paragraph)),
  };
}

export interface Margins { marginLeft?: number; indent?: number }

/** The left margin and first-line indent of level n, in pixels; either may be absent. */
export function marginsOf(
  def: PlaceholderDef | null, shapeKind: PlaceholderKind | null | undefined,
  master: SlideMaster | null | undefined, n: number,
): Margins {
  const styles = master?.textStyles?.[placeholderClass(def?.kind ?? shapeKind)];
  const e = levelEntry(styles, Math.max(0, n));
  const own = n >= 1 ? def?.levels?.[n - 1] : undefined;
  const out: Margins = {};
  const ml = own?.marginLeft ?? e?.marginLeft;
  const ind = own?.indent ?? e?.indent;
  if (ml != null) out.marginLeft = ml / EMU_PER_PX;
  if (ind != null) out.indent = ind / EMU_PER_PX;
  return out;
}

/** A CSS font-family list: the name, Carlito beside Calibri, then sans-serif. */
export function familyList(name: string): string {
  const plain = /^[A-Za-z0-9_-]+$/.test(name);
  const written = plain ? name : `"${name.replace(/\\/g, "\\\\").replace(/"/g, '\\"')}"`;
  const carlito = name.toLowerCase().startsWith("calibri") ? ", Carlito" : "";
  return `${written}${carlito}, sans-serif`;
}

export function fontName(p: RunProperties, theme: Theme | null | undefined): string {
  const f = p.font;
  if (f?.kind === "named") return f.value;
  if (f?.kind === "theme") {
    const own = theme?.fonts?.[f.value];
    if (own) return own;
    return f.value.startsWith("major") ? "Calibri Light" : "Calibri";
  }
  return theme?.fonts?.minorLatin || "Calibri";
}

export interface RunOverride { color?: Color | null; bold?: boolean }

export interface StyleContext {
  theme: Theme | null | undefined;
  palette?: Palette;
  /** The slot of text with no colour of its own (tx1 of the colour map in force); dark1 by default. */
  textSlot?: ThemeColorSlot;
}

/** The drawn style of run properties over a level's run defaults, with an override. */
export function runStyleOf(
  p: RunProperties | undefined, defaults: RunProperties | undefined, ctx: StyleContext, o: RunOverride = {},
): RunStyle {
  const palette = ctx.palette ?? paletteOf(ctx.theme);
  const m = overlay(overlay<RunProperties>({ size: DEFAULT_RUN_SIZE }, defaults), p);
  const color = drawingColour(m.color, palette) ?? drawingColour(o.color, palette)
    ?? drawingColour({ kind: "theme", value: { slot: ctx.textSlot ?? "dark1", tint: 0 } }, palette) ?? "#000000";
  const name = fontName(m, ctx.theme);
  const symbol = symbolFontOf(name);
  return {
    family: familyList(symbol ? fontName({}, ctx.theme) : name),
    ...(symbol ? { symbolFont: symbol } : {}),
    sizePx: ((m.size ?? DEFAULT_RUN_SIZE) / 100) * PX_PER_PT,
    bold: m.bold ?? o.bold ?? false,
    italic: m.italic ?? false,
    underline: m.underline != null && m.underline !== "none",
    strike: m.strike ?? false,
    color,
    highlight: drawingColour(m.highlight, palette),
    verticalAlign: m.verticalAlign === "superscript" || m.verticalAlign === "subscript" ? m.verticalAlign : null,
  };
}

/** The style of a hyperlinked run: underlined, in the link colour, with the link. */
export function linkedStyle(style: RunStyle, link: Hyperlink, linkColour: string): RunStyle {
  return { ...style, underline: true, color: linkColour, link };
}

export function cssFont(style: Pick<RunStyle, "bold" | "italic" | "family">, sizePx: number): string {
  return `${style.italic ? "italic " : ""}${style.bold ? "bold " : ""}${sizePx}px ${style.family}`;
}

export type Measure = (text: string, font: string) => number;

/** The width estimate used where no canvas can measure: half the font size per code point. */
export const estimateMeasure: Measure = (text, font) => {
  const m = /(\d+(?:\.\d+)?)px/.exec(font);
  const size = m ? Number(m[1]) : 16;
  let n = 0;
  for (const _ of text) n++;
  return n * size * 0.5;
};

let shared: CanvasRenderingContext2D | null | undefined;
/** The font last given to the shared context: the context reads its font back normalised, so comparing with that would set it every time. */
let sharedFont = "";
/** Widths already measured, by font and text; emptied when it grows past its bound. */
const widths = new Map<string, Map<string, number>>();
let widthCount = 0;
const WIDTH_CACHE_LIMIT = 50000;

/** Text width measured with the page's one shared canvas context, else the estimate. */
export const canvasMeasure: Measure = (text, font) => {
  if (shared === undefined) {
    try {
      shared = typeof document === "undefined" ? null : document.createElement("canvas").getContext("2d");
    } catch {
      shared = null;
    }
  }
  if (!shared) return estimateMeasure(text, font);
  let byText = widths.get(font);
  const known = byText?.get(text);
  if (known !== undefined) return known;
  if (sharedFont !== font) {
    shared.font = font;
    sharedFont = font;
  }
  const w = shared.measureText(text).width;
  if (widthCount >= WIDTH_CACHE_LIMIT) {
    widths.clear();
    widthCount = 0;
    byText = undefined;
  }
  if (!byText) widths.set(font, (byText = new Map()));
  byText.set(text, w);
  widthCount++;
  return w;
};

function alphaLabel(n: number): string {
  let s = "";
  while (n > 0) {
    n--;
    s = String.fromCharCode(97 + (n % 26)) + s;
    n = Math.floor(n / 26);
  }
  return s;
}

const ROMAN: [number, string][] = [
  [1000, "m"], [900, "cm"], [500, "d"], [400, "cd"], [100, "c"], [90, "xc"],
  [50, "l"], [40, "xl"], [10, "x"], [9, "ix"], [5, "v"], [4, "iv"], [1, "i"],
];

function romanLabel(n: number): string {
  let s = "";
  for (const [v, t] of ROMAN) while (n >= v) { s += t; n -= v; }
  return s;
}

/** The label of number n in an automatic numbering scheme, or null. */
export function numberLabel(scheme: AutoNumScheme | string, n: number): string | null {
  switch (scheme) {
    case "arabicPeriod": return `${n}.`;
    case "arabicParenR": return `${n})`;
    case "alphaLcPeriod": return `${alphaLabel(n)}.`;
    case "alphaUcPeriod": return `${alphaLabel(n).toUpperCase()}.`;
    case "romanLcPeriod": return `${romanLabel(n)}.`;
    case "romanUcPeriod": return `${romanLabel(n).toUpperCase()}.`;
    default: return null;
  }
}

/** The bullet label of each paragraph, numbering kept per level. */
export function bulletLabels(
  paragraphs: readonly TextParagraph[], propsOf: (p: TextParagraphProps | undefined) => TextParagraphProps,
): (string | null)[] {
  const counters = new Map<number, { scheme: string; n: number }>();
  return paragraphs.map((para) => {
    const props = propsOf(para.props);
    const level = props.level ?? 0;
    for (const k of [...counters.keys()]) if (k > level) counters.delete(k);
    const b = props.bullet;
    if (!b || b.kind === "none") { counters.delete(level); return null; }
    if (b.kind === "char") { counters.delete(level); return b.value; }
    const prev = counters.get(level);
    const n = prev && prev.scheme === b.value ? prev.n + 1 : 1;
    counters.set(level, { scheme: b.value, n });
    return numberLabel(b.value, n);
  });
}
