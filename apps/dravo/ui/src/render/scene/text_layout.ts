// Paragraph layout: runs become words, words fill lines inside the text
// box, and each line becomes positioned text fragments.
import type { RunProperties, TextBody, TextField, TextParagraphProps, TextSpacing } from "../../platform/model/generated";
import { bulletLabels, cssFont, linkedStyle, type Margins, type Measure, type RunStyle } from "./text_style";
import { symbolFontText } from "./symbol_text";
import { EMU_PER_PX, PX_PER_PT } from "../geometry/units";

export const ASCENT = 0.85;
export const LINE_FACTOR = 1.2;
export const SCRIPT_FACTOR = 0.65;
export const LEVEL_INDENT_PX = 48;
/**
 * How far a measure may pass its room and still count as fitting: text
 * widths and line heights come from the font's own metrics in fractions of
 * a pixel, and a line as wide as its box (749 px in 748.8) must not wrap.
 */
export const MEASURE_TOLERANCE_PX = 0.5;

export interface TextEnvironment {
  width: number;
  height: number;
  measure: Measure;
  runStyle: (p: RunProperties | undefined, level: number) => RunStyle;
  paragraphProps: (p: TextParagraphProps | undefined) => TextParagraphProps;
  fieldText?: (field: TextField, stored: string) => string;
  linkColour?: string;
  margins?: (level: number) => Margins;
}

export interface TextFragment {
  x: number;
  y: number;
  text: string;
  fontFamily: string;
  fontSize: number;
  fontStyle: string;
  textDecoration: string;
  fill: string;
  width: number;
  highlight?: string;
  link?: RunStyle["link"];
  para: number;
}

export interface ParagraphRecord {
  level: number;
  indent: number;
  textX: number;
  bullet: string | null;
  bulletStyle: RunStyle;
  baseSize: number;
  spaceBefore: number;
  spaceAfter: number;
  lineHeight: { fixed: number } | { factor: number };
  alignment: "left" | "center" | "right";
}

export interface TextLayout {
  fragments: TextFragment[];
  paragraphs: ParagraphRecord[];
  height: number;
  fontScale: number;
  lineReduction: number;
}

export function fontStyleOf(s: Pick<RunStyle, "bold" | "italic">): string {
  if (s.italic && s.bold) return "italic bold";
  if (s.italic) return "italic";
  if (s.bold) return "bold";
  return "normal";
}

export function decorationOf(s: Pick<RunStyle, "underline" | "strike">): string {
  return [s.underline ? "underline" : "", s.strike ? "line-through" : ""].filter(Boolean).join(" ");
}


function spacingPx(sp: TextSpacing | null | undefined, s: number, d: number): number {
  if (!sp) return 0;
  if (sp.kind === "points") return (sp.value / 100) * PX_PER_PT * s;
  return (sp.value / 100000) * LINE_FACTOR * d;
}

type Token =
  | { kind: "break"; style: RunStyle }
  | { kind: "space" | "word"; text: string; style: RunStyle; width: number; size: number };

interface Piece { text: string; style: RunStyle; width: number; size: number; space: boolean }

/** A watcher of paragraph lay-outs (the text bench counts them); none by default. */
export const layoutWatch: { onLayout: ((body: TextBody) => void) | null } = { onLayout: null };

/** Lays a body's paragraphs out in the environment's box at a font scale and line reduction. */
export function layOutParagraphs(body: TextBody, env: TextEnvironment, s = 1, r = 0): TextLayout {
  layoutWatch.onLayout?.(body);
  const props = body.props ?? {};
  const insets = props.insets ?? { left: 91440, top: 45720, right: 91440, bottom: 45720 };
  const lp = insets.left / EMU_PER_PX, tp = insets.top / EMU_PER_PX, rp = insets.right / EMU_PER_PX, bp = insets.bottom / EMU_PER_PX;
  const wrap = props.wrap !== false;
  const contentW = Math.max(1, env.width - lp - rp);
  const paragraphs = body.paragraphs ?? [];
  const labels = bulletLabels(paragraphs, env.paragraphProps);
  const fragments: TextFragment[] = [];
  const records: ParagraphRecord[] = [];
  let v = 0;

  const scaledSize = (st: RunStyle) => st.sizePx * s * (st.verticalAlign ? SCRIPT_FACTOR : 1);
  // One font text per style, so that measuring many words of a run builds it once.
  const fonts = new Map<RunStyle, string>();
  const fontOf = (st: RunStyle) => {
    let f = fonts.get(st);
    if (f === undefined) fonts.set(st, (f = cssFont(st, scaledSize(st))));
    return f;
  };
  const widthOf = (text: string, st: RunStyle) => env.measure(text, fontOf(st));
  // The longest prefix of chars from i that fits in room, found by doubling
  // then halving, so a very long word costs a few measures per line.
  const longestFit = (chars: string[], i: number, room: number, st: RunStyle): [number, number] => {
    const fits = (n: number) => widthOf(chars.slice(i, i + n).join(""), st);
    const left = chars.length - i;
    let lo = 0, loW = 0, hi = 1;
    while (hi <= left) {
      const w = fits(hi);
      if (w > room + MEASURE_TOLERANCE_PX) break;
      lo = hi; loW = w;
      hi = Math.min(left + 1, hi * 2);
      if (lo === left) return [lo, loW];
    }
    hi = Math.min(hi, left + 1);
    while (hi - lo > 1) {
      const mid = (lo + hi) >> 1;
      const w = fits(mid);
      if (w <= room + MEASURE_TOLERANCE_PX) { lo = mid; loW = w; } else hi = mid;
    }
    return [lo, loW];
  };

  paragraphs.forEach((para, pi) => {
    const pp = env.paragraphProps(para.props);
    const level = pp.level ?? 0;
    const runs = (para.runs ?? []).map((run) => {
      const raw = run.field && env.fieldText ? env.fieldText(run.field, run.text) : run.text;
      let style = env.runStyle(run.props, level);
      const text = style.symbolFont ? symbolFontText(style.symbolFont, raw) : raw;
      if (run.hyperlink) style = linkedStyle(style, run.hyperlink, env.linkColour ?? style.color);
      return { text, style };
    });
    const base = runs[0]?.style ?? env.runStyle(undefined, level);
    const d = base.sizePx * s;
    const ls = pp.lineSpacing;
    const factor = ls?.kind === "percent" ? ls.value / 100000 : 1;
    const fixed = ls?.kind === "points" ? (ls.value / 100) * PX_PER_PT * s : null;
    const m = env.margins ? env.margins(level) : {};
    const ml = m.marginLeft;
    const ind = m.indent ?? 0;
    const x0 = ml !== undefined ? Math.max(0, ml + ind) : level * LEVEL_INDENT_PX;
    // Space before separates a paragraph from the one above it: the first
    // paragraph of a body starts at the top inset, as PowerPoint and
    // LibreOffice both place it.
    const before = pi === 0 ? 0 : spacingPx(pp.spacingBefore, s, d);
    const after = spacingPx(pp.spacingAfter, s, d);
    v += before;

    const label = labels[pi] ?? null;
    let firstX: number, x1: number;
    let bulletFrag: TextFragment | null = null;
    const alignment = pp.alignment ?? "left";
    if (label !== null) {
      const bw = env.measure(label, cssFont(base, d));
      const slot = Math.max(bw + 0.4 * d, 1.1 * d);
      if (runs.some((rn) => rn.text.length > 0)) {
        bulletFrag = {
          x: lp + x0, y: 0, text: label, fontFamily: base.family, fontSize: d, fontStyle: fontStyleOf(base),
          textDecoration: "", fill: base.color, width: bw, para: pi,
        };
      }
      x1 = ml !== undefined && ind < 0 ? Math.max(ml, x0 + bw + 0.1 * d) : x0 + slot;
      firstX = x1;
    } else {
      firstX = x0;
      x1 = ml !== undefined && ind > 0 ? ml : x0;
    }
    const k0 = Math.max(1, contentW - firstX);
    const k = Math.max(1, contentW - x1);

    // Tokens: hard breaks, words and runs of whitespace.
    const tokens: Token[] = [];
    for (const rn of runs) {
      const pieces = rn.text.split(/([\n\v])/);
      for (const piece of pieces) {
        if (piece === "") continue;
        if (piece === "\n" || piece === "\u000B") { tokens.push({ kind: "break", style: rn.style }); continue; }
        for (const part of piece.match(/\s+|\S+/g) ?? []) {
          const space = /^\s/.test(part);
          tokens.push({ kind: space ? "space" : "word", text: part, style: rn.style, width: widthOf(part, rn.style), size: rn.style.sizePx });
        }
      }
    }

    interface LineAcc { pieces: Piece[]; width: number; breakStyle: RunStyle | null; wrapped: boolean }
    const lines: LineAcc[] = [{ pieces: [], width: 0, breakStyle: null, wrapped: false }];
    let cur = lines[0];
    const open = (wrapped: boolean, breakStyle: RunStyle | null = null) => {
      cur = { pieces: [], width: 0, breakStyle, wrapped };
      lines.push(cur);
    };
    const avail = () => (cur === lines[0] ? k0 : k);
    const put = (text: string, style: RunStyle, width: number, size: number, space: boolean) => {
      cur.pieces.push({ text, style, width, size, space });
      cur.width += width;
    };
    for (const t of tokens) {
      if (t.kind === "break") { open(false, t.style); continue; }
      if (!wrap || t.kind === "space" || cur.width + t.width <= avail() + MEASURE_TOLERANCE_PX) {
        if (t.kind === "space" && wrap && cur.wrapped && cur.pieces.length === 0) continue;
        put(t.text, t.style, t.width, t.size, t.kind === "space");
        continue;
      }
      if (t.width > k + MEASURE_TOLERANCE_PX) {
        const chars = [...t.text];
        let i = 0;
        while (i < chars.length) {
          const room = avail() - cur.width;
          const [take0, w0] = longestFit(chars, i, room, t.style);
          let take = take0, w = w0;
          if (take === 0) {
            if (cur.pieces.length > 0) { open(true); continue; }
            take = 1;
            w = widthOf(chars[i], t.style);
          }
          put(chars.slice(i, i + take).join(""), t.style, w, t.size, false);
          i += take;
          if (i < chars.length) open(true);
        }
        continue;
      }
      open(true);
      put(t.text, t.style, t.width, t.size, false);
    }

    lines.forEach((line, li) => {
      while (line.pieces.length && line.pieces[line.pieces.length - 1].space) line.width -= line.pieces.pop()!.width;
      const merged: Piece[] = [];
      for (const p of line.pieces) {
        const last = merged[merged.length - 1];
        if (last && last.style === p.style) {
          last.text += p.text;
          last.width += p.width;
        } else merged.push({ ...p });
      }
      const z = merged.length ? Math.max(...merged.map((p) => p.size)) * s
        : line.breakStyle ? line.breakStyle.sizePx * s : d;
      const h = (fixed ?? z * LINE_FACTOR * factor) * (1 - r);
      const baseline = v + (h - z) / 2 + ASCENT * z;
      const lineAvail = li === 0 ? k0 : k;
      const offset = alignment === "center" ? (lineAvail - line.width) / 2 : alignment === "right" ? lineAvail - line.width : 0;
      // A body that does not wrap still aligns its lines in the box: a
      // centred line longer than the room runs past both edges, a
      // right-aligned one past the left.
      let x = lp + (li === 0 ? firstX : x1) + (wrap ? Math.max(0, offset) : offset);
      if (li === 0 && bulletFrag) {
        if (alignment === "center" || alignment === "right") bulletFrag.x += offset;
        bulletFrag.y = tp + baseline - ASCENT * d;
        fragments.push(bulletFrag);
      }
      for (const p of merged) {
        const st = p.style;
        const size = st.sizePx * s * (st.verticalAlign ? SCRIPT_FACTOR : 1);
        const shift = st.verticalAlign === "superscript" ? -0.35 * z : st.verticalAlign === "subscript" ? 0.12 * z : 0;
        const f: TextFragment = {
          x, y: tp + baseline - ASCENT * size + shift, text: p.text, fontFamily: st.family, fontSize: size,
          fontStyle: fontStyleOf(st), textDecoration: decorationOf(st), fill: st.color, width: p.width, para: pi,
        };
        if (st.highlight) f.highlight = st.highlight;
        if (st.link) f.link = st.link;
        fragments.push(f);
        x += p.width;
      }
      v += h;
    });
    v += after;
    records.push({
      level, indent: x0, textX: x1, bullet: label, bulletStyle: base, baseSize: d, spaceBefore: before, spaceAfter: after,
      lineHeight: fixed !== null ? { fixed: fixed * (1 - r) } : { factor: LINE_FACTOR * factor * (1 - r) },
      alignment: alignment === "center" || alignment === "right" ? alignment : "left",
    });
  });
  return { fragments, paragraphs: records, height: v + tp + bp, fontScale: s, lineReduction: r };
}
