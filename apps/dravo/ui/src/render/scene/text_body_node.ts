// One node for a laid-out text body: its highlights and its text fragments
// drawn by one scene function, instead of a Konva.Text node a fragment. A
// slide of a few hundred text boxes spent a good part of its first paint
// making, measuring and drawing those nodes one by one (a transform, a saved
// state and a font string each). The calls here are the ones the fragment
// nodes made — a highlight's rectangle, each fragment's font, fill and text
// on the layout's baseline, its underline and strike-through — so the pixels
// are the same; the hit area is each fragment's box, as it was.
import Konva from "konva";
import type { Context } from "konva/lib/Context";

import { registerKonvaNode } from "../../platform/model/unchecked";
import { contextFont, lineWidth } from "./fragment_text";
import type { SceneNode } from "./slide";
import { UNDERLINE_OFFSET, UNDERLINE_THICKNESS } from "./text_draw";
import { ASCENT } from "./text_layout";

/** A text fragment or a highlight as the body draws it. */
interface Piece {
  kind: "text" | "highlight";
  x: number;
  y: number;
  width: number;
  height: number;
  text: string;
  font: string;
  fontSize: number;
  fill: string | undefined;
  underline: boolean;
  lineThrough: boolean;
}

// A Konva.Text that only answers its canvas font: Konva's own string for a style, size and family.
let fontMaker: Konva.Text | null = null;
function fontOf(fontStyle: string, fontSize: number, fontFamily: string): string {
  return contextFont(fontStyle, fontSize, fontFamily, () => {
    fontMaker ??= new Konva.Text();
    Object.assign(fontMaker.attrs, { fontStyle, fontSize, fontFamily, fontVariant: "normal" });
    return Konva.Text.prototype._getContextFont.call(fontMaker);
  });
}

const str = (v: unknown, d: string) => (typeof v === "string" ? v : d);
const num = (v: unknown, d: number) => (typeof v === "number" && Number.isFinite(v) ? v : d);

/** Whether a group's children are a text body's fragments (text, and highlights under it) that one body node can draw. */
export function isFragmentList(children: readonly SceneNode[] | undefined): children is SceneNode[] {
  if (!children || children.length === 0) return false;
  for (const c of children) {
    if (c.children) return false;
    if (c.type === "Text") {
      const a = c.attrs;
      // Only plain single-line fragments: anything Konva would space, wrap or align itself stays a node.
      if ((a.letterSpacing ?? 0) !== 0 || (a.align ?? "left") !== "left" || a.width !== undefined || a.height !== undefined || (a.padding ?? 0) !== 0) return false;
      if ((a.lineHeight ?? 1) !== 1 || a.opacity !== undefined || a.stroke !== undefined || a.shadowColor !== undefined) return false;
    } else if (c.type !== "Rect" || !("para" in c.attrs) || c.attrs.stroke !== undefined || c.attrs.opacity !== undefined || c.attrs.cornerRadius !== undefined) {
      return false;
    }
  }
  return true;
}

// The pieces of each fragment list, worked out once (widths measured) and
// kept with it until fonts finish loading (the widths are others then).
const piecesOf = new WeakMap<readonly SceneNode[], { fonts: number; pieces: Piece[] }>();
let fontsLoaded = 0;
let watching = false;

function pieces(list: readonly SceneNode[]): Piece[] {
  if (!watching && typeof document !== "undefined" && document.fonts?.addEventListener) {
    watching = true;
    document.fonts.addEventListener("loadingdone", () => { fontsLoaded++; });
  }
  const kept = piecesOf.get(list);
  if (kept && kept.fonts === fontsLoaded) return kept.pieces;
  const out: Piece[] = [];
  for (const n of list) {
    const a = n.attrs;
    if (n.type === "Rect") {
      out.push({ kind: "highlight", x: num(a.x, 0), y: num(a.y, 0), width: num(a.width, 0), height: num(a.height, 0), text: "", font: "", fontSize: 0,
        fill: typeof a.fill === "string" ? a.fill : undefined, underline: false, lineThrough: false });
      continue;
    }
    const fontSize = num(a.fontSize, 12);
    const font = fontOf(str(a.fontStyle, "normal"), fontSize, str(a.fontFamily, "Arial"));
    const text = a.text === undefined || a.text === null ? "" : String(a.text);
    const decoration = str(a.textDecoration, "");
    // Fragments are single lines; a line break would be a line of its own below.
    const lines = text.split("\n");
    lines.forEach((line, i) => {
      out.push({
        kind: "text", x: num(a.x, 0), y: num(a.y, 0) + i * fontSize, width: lineWidth(font, line), height: fontSize, text: line, font, fontSize,
        fill: typeof a.fill === "string" && a.fill !== "" ? a.fill : undefined,
        underline: decoration.includes("underline"), lineThrough: decoration.includes("line-through"),
      });
    });
  }
  piecesOf.set(list, { fonts: fontsLoaded, pieces: out });
  return out;
}

/** A decoration line of a piece, from its origin. */
function decorate(context: Context, p: Piece, y: number, thickness: number): void {
  context.save();
  context.beginPath();
  context.moveTo(0, y);
  context.lineTo(Math.round(p.width), y);
  context.lineWidth = thickness;
  context.strokeStyle = p.fill!;
  context.stroke();
  context.restore();
}

export class TextBody extends Konva.Shape {
  fragments(): readonly SceneNode[] {
    return (this.attrs.fragments as SceneNode[] | undefined) ?? [];
  }

  // Each piece is drawn from its own origin, as its node was (a translation,
  // then the rectangle or the text at the same offsets): a glyph's baseline
  // is snapped to the device's pixels, and the same sums keep it on the same one.
  _sceneFunc(context: Context): void {
    const list = pieces(this.fragments());
    for (const p of list) {
      if (p.kind !== "highlight" || !p.fill) continue;
      context.setAttr("fillStyle", p.fill);
      context.save();
      context.translate(p.x, p.y);
      context.beginPath();
      context.rect(0, 0, p.width, p.height);
      context.closePath();
      context.fill();
      context.restore();
    }
    let font = "";
    for (const p of list) {
      if (p.kind !== "text" || !p.text || !p.fill) continue;
      if (p.font !== font) {
        context.setAttr("font", p.font);
        context.setAttr("textBaseline", "alphabetic");
        context.setAttr("textAlign", "left");
        font = p.font;
      }
      context.setAttr("fillStyle", p.fill);
      context.save();
      context.translate(p.x, p.y);
      // The baseline where the paragraph layout put it, ASCENT × the size below the fragment's top.
      const baseline = ASCENT * p.fontSize;
      if (p.underline) decorate(context, p, baseline + UNDERLINE_OFFSET * p.fontSize, UNDERLINE_THICKNESS * p.fontSize);
      context.fillText(p.text, 0, baseline);
      if (p.lineThrough) decorate(context, p, baseline - Math.round(p.fontSize / 4), p.fontSize / 15);
      context.restore();
    }
  }

  // The hit area: each fragment's box and each highlight, as their own nodes gave.
  _hitFunc(context: Context): void {
    context.beginPath();
    for (const p of pieces(this.fragments())) context.rect(p.x, p.y, p.width, p.height);
    context.closePath();
    context.fillStrokeShape(this);
  }

  /** The largest font size of its fragments (0 without text): glyphs can reach past their boxes by a part of it. */
  largestFontSize(): number {
    let m = 0;
    for (const p of pieces(this.fragments())) if (p.fontSize > m) m = p.fontSize;
    return m;
  }

  override getSelfRect(): { x: number; y: number; width: number; height: number } {
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (const p of pieces(this.fragments())) {
      const bottom = p.underline ? Math.max(p.y + p.height, p.y + (ASCENT + UNDERLINE_OFFSET + UNDERLINE_THICKNESS / 2) * p.fontSize) : p.y + p.height;
      x0 = Math.min(x0, p.x); y0 = Math.min(y0, p.y); x1 = Math.max(x1, p.x + p.width); y1 = Math.max(y1, bottom);
    }
    return x0 <= x1 ? { x: x0, y: y0, width: x1 - x0, height: y1 - y0 } : { x: 0, y: 0, width: 0, height: 0 };
  }
}

TextBody.prototype.className = "TextBody";

// react-konva makes a node of a type by its name in Konva's namespace.
registerKonvaNode(Konva, "TextBody", TextBody);
