import Konva from "konva";
import { describe, expect, it } from "vitest";

import { FragmentText } from "./fragment_text";

// happy-dom has no 2D canvas: a measuring context whose answers depend on
// the font it holds (size, family, style), so that a width or baseline kept
// for the wrong font shows.
function fakeContext(): CanvasRenderingContext2D {
  const state = { font: "10px sans-serif", fontKerning: "auto", stack: [] as string[] };
  const sizeOf = (font: string) => Number(/(\d+(?:\.\d+)?)px/.exec(font)?.[1] ?? 10);
  const own: Record<string, unknown> = {
    save: () => state.stack.push(state.font),
    restore: () => { state.font = state.stack.pop() ?? state.font; },
    getImageData: (_x: number, _y: number, w = 1, h = 1) => ({ data: new Uint8ClampedArray(4 * w * h) }),
    measureText: (text: string) => {
      const size = sizeOf(state.font);
      const family = state.font.includes("Serif") ? 0.61 : 0.53;
      const italic = state.font.startsWith("italic") ? 0.07 : 0;
      return { width: text.length * size * (family + italic), fontBoundingBoxAscent: size * (family + 0.3), fontBoundingBoxDescent: size * 0.21 };
    },
  };
  return new Proxy(own, {
    get: (t, key) => (key === "font" || key === "fontKerning" ? state[key] : key in t ? t[key as string] : () => undefined),
    set: (_t, key, value) => {
      if (key === "font" || key === "fontKerning") state[key] = value as string;
      return true;
    },
  }) as unknown as CanvasRenderingContext2D;
}
const shared = fakeContext();
HTMLCanvasElement.prototype.getContext = function () {
  return shared as never;
} as never;

type Attrs = ConstructorParameters<typeof Konva.Text>[0];
const measured = (t: Konva.Text) => {
  const x = t as unknown as { textArr: unknown; textWidth: number; textHeight: number; _baselineShift: number };
  return { lines: x.textArr, textWidth: x.textWidth, textHeight: x.textHeight, shift: x._baselineShift, width: t.width(), height: t.height(), rect: t.getSelfRect() };
};

describe("a text fragment's node", () => {
  const cases: [string, Attrs][] = [
    ["one line", { text: "Item 12", fontSize: 16, fontFamily: "Calibri", wrap: "none", lineHeight: 1 }],
    ["italic in another font", { text: "Item 12", fontSize: 16, fontFamily: "Noto Serif", fontStyle: "italic", wrap: "none", lineHeight: 1 }],
    ["several lines", { text: "ab\nlonger line\n", fontSize: 11, fontFamily: "Calibri", wrap: "none", lineHeight: 1.2 }],
    ["empty", { text: "", fontSize: 12, fontFamily: "Calibri", wrap: "none" }],
    ["wrapped in a width", { text: "a few words that wrap", width: 40, fontSize: 12, fontFamily: "Calibri" }],
    ["with an ellipsis", { text: "a few words", width: 30, height: 14, ellipsis: true, fontSize: 12, fontFamily: "Calibri", wrap: "none" }],
    ["spaced", { text: "spaced", letterSpacing: 2, fontSize: 12, fontFamily: "Calibri", wrap: "none" }],
    ["justified", { text: "a b\nc d", align: "justify", fontSize: 12, fontFamily: "Calibri", wrap: "none" }],
    ["as the scene makes it", { para: 2, x: 3.5, y: 7, text: "Item", fontFamily: "Calibri", fontSize: 16, fontStyle: "bold", textDecoration: "underline", fill: "#FF0000", lineHeight: 1, wrap: "none", listening: false }],
    ["with a number for text and fields left empty", { text: 42 as unknown as string, fill: undefined, fontStyle: null as unknown as string, fontSize: 12, fontFamily: "Calibri", wrap: "none" }],
  ];
  it.each(cases)("%s: holds and measures as Konva.Text does, made once or again", (_what, attrs) => {
    expect(new FragmentText(attrs).attrs).toEqual(new Konva.Text(attrs).attrs);
    const konva = measured(new Konva.Text(attrs));
    expect(measured(new FragmentText(attrs))).toEqual(konva);
    // The second node of the same font and text answers from what was kept.
    expect(measured(new FragmentText(attrs))).toEqual(konva);
  });

  it("follows a change of its text or font as Konva.Text does", () => {
    const attrs: Attrs = { text: "Item", fontSize: 16, fontFamily: "Calibri", wrap: "none" };
    const ours = new FragmentText(attrs), theirs = new Konva.Text(attrs);
    for (const change of [{ text: "Item 2" }, { fontSize: 24 }, { fontFamily: "Noto Serif" }, { fontStyle: "italic" }, { width: 20, wrap: "word" }] as Attrs[]) {
      ours.setAttrs(change);
      theirs.setAttrs(change);
      expect(measured(ours)).toEqual(measured(theirs));
    }
  });

  it("is made by react-konva under its type name and found as text", () => {
    expect((Konva as unknown as Record<string, unknown>).FragmentText).toBe(FragmentText);
    expect(new FragmentText({ text: "x" }).getClassName()).toBe("Text");
  });
});
