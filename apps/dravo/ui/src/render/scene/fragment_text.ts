// The node of one laid-out text fragment. The scene lays text out itself and
// hands Konva single lines that never wrap; Konva.Text still measures each
// one when its node is made — the letter "M" for the baseline and the line
// for its width, setting the measuring canvas's font twice — and a slide of
// a few hundred text boxes spends most of its first paint there. This node
// keeps what those measurements answer per font (and per font and line) and
// fills in the same fields from them; any text Konva would wrap, clip,
// space or justify is measured by Konva as before.
import Konva from "konva";
import { getDummyContext } from "konva/lib/shapes/Text";
import { konvaOwnInternals, registerKonvaNode } from "../../platform/model/unchecked";

interface TextData {
  textArr: { text: string; width: number; lastInParagraph: boolean }[];
  textWidth: number;
  textHeight: number;
  _baselineShift: number;
  _setTextData(): void;
  _getContextFont(): string;
}

// Memos of what the browser answers for a font: they hold nothing the page
// could set. A web font that finishes loading changes the answers for its
// names, so they go when any font finishes loading.
const shifts = new Map<string, number>();
const widths = new Map<string, number>();
const fontStrings = new Map<string, string>();
const LIMIT = 50_000;
let watching = false;

function watchFonts(): void {
  if (watching || typeof document === "undefined" || !document.fonts?.addEventListener) return;
  watching = true;
  document.fonts.addEventListener("loadingdone", () => {
    shifts.clear();
    widths.clear();
  });
}

function remember<V>(map: Map<string, V>, key: string, value: V): V {
  if (map.size >= LIMIT) map.clear();
  map.set(key, value);
  return value;
}

/** The canvas font of a text (Konva.Text's own string), kept per style, size and family. */
export function contextFont(fontStyle: string, fontSize: number, fontFamily: string, make: () => string): string {
  const key = `${fontStyle}|normal|${fontSize}|${fontFamily}`;
  return fontStrings.get(key) ?? remember(fontStrings, key, make());
}

/** The width of one line of text in a canvas font, as the browser measures it (kept per font and line). */
export function lineWidth(font: string, line: string): number {
  watchFonts();
  const key = `${font}\u0000${line}`;
  let w = widths.get(key);
  if (w === undefined) {
    const ctx = getDummyContext();
    ctx.font = font;
    ctx.fontKerning = "auto";
    w = remember(widths, key, ctx.measureText(line).width);
  }
  return w;
}

// The fields the scene gives a fragment, all set by setters that only store
// the value (and check it in development builds).
const PLAIN_FIELDS = new Set(["para", "x", "y", "text", "fontFamily", "fontSize", "fontStyle", "textDecoration", "fill", "lineHeight", "wrap", "sceneFunc", "listening"]);

export class FragmentText extends Konva.Text {
  // A node being made fires no change events and has nothing to clear, so
  // the scene's fields are stored as the setters would store them; going
  // through a setter apiece is a good part of making the fragments of a
  // slide of a few hundred text boxes. Any other field goes the usual way.
  override setAttrs(config?: Record<string, unknown>): this {
    const making = !konvaOwnInternals<{ _shouldFireChangeEvents: boolean }>(this)._shouldFireChangeEvents;
    if (!making || !config) return super.setAttrs(config);
    for (const key in config) if (!PLAIN_FIELDS.has(key)) return super.setAttrs(config);
    for (const key in config) {
      const v = config[key];
      if (v === undefined || v === null) continue;
      this.attrs[key] = key === "text" && typeof v !== "string" ? String(v) : v;
    }
    return this;
  }

  _getContextFont(): string {
    const key = `${this.fontStyle()}|${this.fontVariant()}|${this.fontSize()}|${this.fontFamily()}`;
    return fontStrings.get(key) ?? remember(fontStrings, key, super._getContextFont());
  }

  _setTextData(): void {
    const self = konvaOwnInternals<TextData>(this);
    const width = this.attrs.width, height = this.attrs.height;
    const simple = (width === undefined || width === "auto") && (height === undefined || height === "auto")
      && this.wrap() === "none" && !this.ellipsis() && this.letterSpacing() === 0 && this.align() !== "justify" && !this.charRenderFunc()
      && this.padding() === 0;
    if (!simple) {
      super._setTextData();
      return;
    }
    watchFonts();
    const font = self._getContextFont();
    let shift = shifts.get(font);
    if (shift === undefined) {
      const sample = this.measureSize("M");
      shift = remember(shifts, font, (sample.fontBoundingBoxAscent - sample.fontBoundingBoxDescent) / 2);
    }
    self._baselineShift = shift;
    const lines = this.text().split("\n");
    const arr: TextData["textArr"] = [];
    let widest = 0;
    let fontSet = false;
    for (const line of lines) {
      const key = `${font}\u0000${line}`;
      let w = widths.get(key);
      if (w === undefined) {
        const ctx = getDummyContext();
        if (!fontSet) {
          ctx.font = font;
          ctx.fontKerning = "auto";
          fontSet = true;
        }
        w = remember(widths, key, ctx.measureText(line).width);
      }
      arr.push({ text: line, width: w, lastInParagraph: true });
      if (w > widest) widest = w;
    }
    self.textArr = arr;
    self.textHeight = +this.fontSize();
    self.textWidth = widest;
  }
}

// react-konva makes a node of a type by its name in Konva's namespace.
registerKonvaNode(Konva, "FragmentText", FragmentText);
