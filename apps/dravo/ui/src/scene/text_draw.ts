// Drawing a text fragment. Konva's own text drawing measures the letter "M"
// and rebuilds the font string on every frame; a slide of a few hundred
// text boxes spends most of its frame there. This draws the same pixels —
// the same font, baseline, decoration lines and fill calls — with the font
// string kept per node and the font's ascent and descent kept per font.
import Konva from "konva";
import type { Context } from "konva/lib/Context";

interface TextInternals {
  textArr: { text: string; width: number }[];
  _partialText: string;
  _partialTextX: number;
  _partialTextY: number;
  _getTextTop(): number;
  _getUnderlineOffset(): number;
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

/** Draws a text node as Konva would, without its per-frame measuring; spaced, justified or per-character text goes to Konva. */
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
  let translateY = (m.ascent - m.descent) / 2 + lineHeightPx / 2;
  const direction = t.direction();
  if (direction !== "inherit") context.setAttr("direction", direction);
  context.setAttr("font", font);
  context.setAttr("textBaseline", "alphabetic");
  context.setAttr("textAlign", "left");
  context.translate(padding, t._getTextTop());
  const decorate = (x: number, y: number, width: number) => {
    context.save();
    context.beginPath();
    context.moveTo(x, y);
    context.lineTo(x + Math.round(width), y);
    context.lineWidth = fontSize / 15;
    if ((context as Context & { _applyDecorationStyle(s: Konva.Shape): boolean })._applyDecorationStyle(t)) context.stroke();
    context.restore();
  };
  for (const line of lines) {
    context.save();
    let x = 0;
    if (align === "right") x += totalWidth - line.width - padding * 2;
    else if (align === "center") x += (totalWidth - line.width - padding * 2) / 2;
    if (underline) decorate(x, translateY + t._getUnderlineOffset(), line.width);
    t._partialTextX = x;
    t._partialTextY = translateY;
    t._partialText = line.text;
    context.fillStrokeShape(t);
    if (lineThrough) decorate(x, translateY - Math.round(fontSize / 4), line.width);
    context.restore();
    if (lines.length > 1) translateY += lineHeightPx;
  }
}
