import { describe, expect, it } from "vitest";

import type { Presentation } from "../../document/store/state";
import { themeDeck, themeSampleSlide } from "./theme_thumb";

const box = { x: 1, y: 2, w: 3, h: 4 };
const layouts = [
  { kind: "blank", placeholders: [] },
  { kind: "title", placeholders: [{ kind: "centeredTitle", transform: box }, { kind: "subtitle", idx: 1, transform: box }, { kind: "dateTime", transform: box }] },
];

describe("the theme sample slide", () => {
  it("holds Aa in the title, the theme's name in the subtitle, no outlines or autofit, and three accent bars", () => {
    const slide = themeSampleSlide({ layouts } as unknown as Presentation, { name: "Harbor" }, 12192000, 6858000);
    expect(slide.layout).toBe("title");
    const texts = slide.shapes!.map((s) => (s.kind.kind === "auto" ? s.kind.value.text : undefined)).filter(Boolean);
    expect(texts).toEqual([
      { props: { autofit: "none" }, paragraphs: [{ runs: [{ text: "Aa", props: { size: 16600 } }] }] },
      { props: { autofit: "none" }, paragraphs: [{ runs: [{ text: "Harbor", props: { size: 3600 } }] }] },
    ]);
    expect(slide.shapes!.map((s) => s.placeholder ?? null)).toEqual(["centeredTitle", "subtitle", null, null, null]);
    expect(slide.shapes!.every((s) => s.line?.fill?.kind === "none")).toBe(true);
    const bars = slide.shapes!.slice(2);
    expect(bars.map((s) => s.transform)).toEqual([
      { x: 3048000, y: 5897880, w: 2032000, h: 381000 },
      { x: 5384800, y: 5897880, w: 2032000, h: 381000 },
      { x: 7721600, y: 5897880, w: 2032000, h: 381000 },
    ]);
    expect(bars.map((s) => s.fill)).toEqual([1, 2, 3].map((n) => ({ kind: "solid", value: { kind: "theme", value: { slot: `accent${n}`, tint: 0 } } })));
  });

  it("uses the first layout without a title layout", () => {
    expect(themeSampleSlide({ layouts: layouts.slice(0, 1) } as unknown as Presentation, { name: "x" }, 100, 100).layout).toBe("blank");
  });

  it("replaces the master's background only when one is given", () => {
    const pres = { layouts, slides: [], master: { background: { kind: "fill", value: { kind: "none" } }, shapes: [] } } as unknown as Presentation;
    const theme = { name: "T" } as never;
    const style = { kind: "style", value: { index: 1001, color: { kind: "theme", value: { slot: "light1", tint: 0 } } } } as never;
    expect(themeDeck(pres, theme, style).master?.background).toBe(style);
    expect(themeDeck(pres, theme, null).master?.background).toEqual({ kind: "fill", value: { kind: "none" } });
    expect(themeDeck(pres, theme).theme).toBe(theme);
  });
});
