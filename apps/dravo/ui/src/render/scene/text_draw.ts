// Drawing a text fragment. Konva's own text drawing measures the letter "M"
// and rebuilds the font string on every frame; a slide of a few hundred
// text boxes spends most of its frame there. This draws with the same font
// and fill calls, with the font string kept per node, and puts the
// baseline and the underline where the paragraph layout counts them to be
// rather than where Konva would (its baseline follows the font's own ascent
// and descent, its underline lies a quarter of the size down).
import Konva from "konva";
import type { Context } from "konva/lib/Context";

import { ASCENT } from "./text_layout";

interface TextInternals {
  textArr: { text: string; width: number }[];
  _partialText: string;
  _partialTextX: number;
  _partialTextY: number;
  _getTextTop(): number;
  _getContextFont(): string;
  _sceneFunc(context: Context): void;
}

type DrawnText = Konva.Text & TextInternals;

interface Metrics { readonly ascent: number; readonly descent: number }

// Both are memos of what the browser answers for a font: they hold nothing
// the page could set. A web font that finishes loading changes the answer
// for its names, so the metrics go when any font finishes loading.
const fonts = new WeakMap<Konva.Text, { key: string; font: string }>();
const metrics = new Map<string, Metrics>();
let measuring: CanvasRenderingContext2D | null = null;
let watching = false;

function fontOf(t: DrawnText): string {
  const key = `${t.fontStyle()}|${t.fontVariant()}|${t.fontSize()}|${t.fontFamily()}`;
  const last = fonts.get(t);
  if (last && last.key === key) return last.font;
  const font = t._getContextFont();
  fonts.set(t, { key, font });
  return font;
}

function metricsOf(font: string): Metrics | null {
  const known = metrics.get(font);
  if (known) return known;
  if (!watching && typeof document !== "undefined" && document.fonts) {
    watching = true;
    document.fonts.addEventListener("loadingdone", () => metrics.clear());
  }
  measuring ??= document.createElement("canvas").getContext("2d");
  if (!measuring) return null;
  measuring.font = font;
  const m = measuring.measureText("M");
  const found = { ascent: m.fontBoundingBoxAscent ?? m.actualBoundingBoxAscent, descent: m.fontBoundingBoxDescent ?? m.actualBoundingBoxDescent };
  if (metrics.size > 512) metrics.clear();
  metrics.set(font, found);
  return found;
}

/**
 * How far below the baseline a CSS line box of a font puts (half its leading
 * and the font's own ascent above it) the drawn baseline lies: the canvas
 * draws on the layout's, ASCENT × the size below a line's text top. Pixels
 * for the font text's size; 0 where the page cannot measure the font.
 */
export function baselineBelowCss(font: string, sizePx: number): number {
  const m = typeof document === "undefined" ? null : metricsOf(font);
  if (!m || !Number.isFinite(m.ascent) || !Number.isFinite(m.descent)) return 0;
  return ASCENT * sizePx - ((m.ascent - m.descent) / 2 + sizePx / 2);
}

// An underline sits a tenth of the size below the baseline, a twentieth of
// it thick, where text fonts put theirs (Konva's own lies a quarter of the
// size down, below the descenders of most fonts).
export const UNDERLINE_OFFSET = 0.1;
export const UNDERLINE_THICKNESS = 0.05;

/** Draws a text node without Konva's per-frame measuring, on the layout's baseline; spaced, justified or per-character text goes to Konva. */
export function drawText(context: Context, shape: Konva.Shape): void {
  const t = shape as DrawnText;
  const align = t.align();
  if (Konva.legacyTextRendering || t.letterSpacing() !== 0 || align === "justify" || t.charRenderFunc()) {
    t._sceneFunc(context);
    return;
  }
  if (!t.text()) return;
  const font = fontOf(t);
  const m = metricsOf(font);
  if (!m) {
    t._sceneFunc(context);
    return;
  }
  const lines = t.textArr;
  const fontSize = t.fontSize(), lineHeightPx = t.lineHeight() * fontSize, padding = t.padding(), totalWidth = t.getWidth();
  const decoration = t.textDecoration();
  const underline = decoration.indexOf("underline") !== -1, lineThrough = decoration.indexOf("line-through") !== -1;
  // The baseline sits where the paragraph layout put it, ASCENT × the size
  // below the node's top (half the leading above it), whatever the font's
  // own ascent and descent: Carlito's would put it a tenth of the size higher.
  let translateY = ASCENT * fontSize + (lineHeightPx - fontSize) / 2;
  const direction = t.direction();
  if (direction !== "inherit") context.setAttr("direction", direction);
  context.setAttr("font", font);
  context.setAttr("textBaseline", "alphabetic");
  context.setAttr("textAlign", "left");
  context.translate(padding, t._getTextTop());
  const decorate = (x: number, y: number, width: number, thickness: number) => {
    context.save();
    context.beginPath();
    context.moveTo(x, y);
    context.lineTo(x + Math.round(width), y);
    context.lineWidth = thickness;
    if ((context as Context & { _applyDecorationStyle(s: Konva.Shape): boolean })._applyDecorationStyle(t)) context.stroke();
    context.restore();
  };
  for (const line of lines) {
    context.save();
    let x = 0;
    if (align === "right") x += totalWidth - line.width - padding * 2;
    else if (align === "center") x += (totalWidth - line.width - padding * 2) / 2;
    if (underline) decorate(x, translateY + UNDERLINE_OFFSET * fontSize, line.width, UNDERLINE_THICKNESS * fontSize);
    t._partialTextX = x;
    t._partialTextY = translateY;
    t._partialText = line.text;
    context.fillStrokeShape(t);
    if (lineThrough) decorate(x, translateY - Math.round(fontSize / 4), line.width, fontSize / 15);
    context.restore();
    if (lines.length > 1) translateY += lineHeightPx;
  }
}
