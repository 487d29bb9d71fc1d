import { describe, expect, it } from "vitest";

import type { Background, StyleFill, Theme } from "../../platform/model/generated";
import { canvasFillAttrs, cssBackground, patternTile, patternTileSvg, resolveBackground, type ResolvedFill } from "./fill";

const solid = (value: string): StyleFill => ({ kind: "solid", value: { base: { kind: "rgb", value } } });
const themed = (fillStyles: StyleFill[], bgFillStyles: StyleFill[]): Theme => ({
  name: "t",
  colors: { name: "c", colors: ["101010", "FFFFFF", "44546A", "E7E6E6", "4472C4"] },
  fonts: {
    name: "f", majorLatin: "A", minorLatin: "B",
    majorEastAsian: "", minorEastAsian: "", majorComplexScript: "", minorComplexScript: "",
  },
  format: { name: "f", fillStyles, lineStyles: [], effectStyles: [], bgFillStyles },
});
const theme = themed(
  [solid("AA0001"), solid("AA0002"), { kind: "solid", value: { base: { kind: "placeholder" }, mods: [{ kind: "alpha", value: 50000 }] } }],
  [solid("BB0001"), solid("BB0002"), solid("BB0003")],
);
const style = (index: number): Background => ({ kind: "style", value: { index, color: { kind: "rgb", value: "123456" } } });

describe("background style references", () => {
  it.each<[number, ResolvedFill]>([
    [0, { kind: "none" }],
    [1000, { kind: "none" }],
    [1, { kind: "solid", color: "AA0001", alpha: 1 }],
    [2, { kind: "solid", color: "AA0002", alpha: 1 }],
    [3, { kind: "solid", color: "123456", alpha: 0.5 }],
    [9, { kind: "solid", color: "123456", alpha: 0.5 }],
    [1001, { kind: "solid", color: "BB0001", alpha: 1 }],
    [1005, { kind: "solid", color: "BB0003", alpha: 1 }],
  ])("index %d", (index, want) => {
    expect(resolveBackground(style(index), theme)).toEqual(want);
  });

  it("a theme without fill styles draws the reference's own colour", () => {
    expect(resolveBackground(style(2), themed([], []))).toEqual({ kind: "solid", color: "123456", alpha: 1 });
    expect(resolveBackground(style(1002), null)).toEqual({ kind: "solid", color: "123456", alpha: 1 });
  });

  it("a gradient style takes each stop's style colour", () => {
    const t = themed([{
      kind: "gradient",
      value: { angleDeg: 90, stops: [{ pos: 0, color: { base: { kind: "placeholder" } } }, { pos: 2, color: { base: { kind: "scheme", value: "accent1" } } }] },
    }], []);
    expect(resolveBackground(style(1), t)).toEqual({
      kind: "gradient", angleDeg: 90, shape: "linear",
      stops: [{ pos: 0, color: "123456", alpha: 1 }, { pos: 1, color: "4472C4", alpha: 1 }],
    });
  });
});

describe("other backgrounds", () => {
  it.each<[string, Background | null, ResolvedFill]>([
    ["absent", null, { kind: "none" }],
    ["no fill", { kind: "fill", value: { kind: "none" } }, { kind: "none" }],
    ["solid automatic is dark1", { kind: "fill", value: { kind: "solid", value: { kind: "auto" } } }, { kind: "solid", color: "101010", alpha: 1 }],
    ["picture", { kind: "picture", value: { media: 4, transparency: 0.25, tileScale: [1, 1] } },
      { kind: "picture", media: 4, tile: false, alpha: 0.75, tileScale: [1, 1] }],
    ["picture transparency past 1", { kind: "picture", value: { media: 4, tile: true, transparency: 3 } },
      { kind: "picture", media: 4, tile: true, alpha: 0 }],
    ["gradient stops clamped", { kind: "gradient", value: { stops: [{ pos: 1.3, color: { kind: "rgb", value: "ff0000" } }, { pos: -1, color: { kind: "auto" }, transparency: 0.5 }] } },
      { kind: "gradient", angleDeg: 0, shape: "linear", stops: [{ pos: 1, color: "FF0000", alpha: 1 }, { pos: 0, color: "101010", alpha: 0.5 }] }],
    ["pattern", { kind: "pattern", value: { preset: "pct5", fg: { kind: "rgb", value: "ff0000" }, bg: { kind: "auto" } } },
      { kind: "pattern", preset: "pct5", fg: "FF0000", bg: "101010" }],
  ])("%s", (_n, bg, want) => expect(resolveBackground(bg, theme)).toEqual(want));
});

describe("canvas fill attributes", () => {
  const grad = (angleDeg: number, shape: "linear" | "rect" = "linear"): ResolvedFill => ({
    kind: "gradient", angleDeg, shape, stops: [{ pos: 0, color: "FF0000", alpha: 1 }, { pos: 1, color: "0000FF", alpha: 0.5 }],
  });
  it.each<[number, { x: number; y: number }, { x: number; y: number }]>([
    [0, { x: 0, y: 50 }, { x: 200, y: 50 }],
    [90, { x: 100, y: 0 }, { x: 100, y: 100 }],
    [45, { x: 25, y: -25 }, { x: 175, y: 125 }],
    [180, { x: 200, y: 50 }, { x: 0, y: 50 }],
  ])("linear at %d degrees on 200 × 100", (angle, start, end) => {
    const a = canvasFillAttrs(grad(angle), 200, 100);
    expect(a.fillLinearGradientStartPoint).toEqual(start);
    expect(a.fillLinearGradientEndPoint).toEqual(end);
    expect(a.fillLinearGradientColorStops).toEqual([0, "#FF0000", 1, "rgba(0, 0, 255, 0.5)"]);
    expect(Object.is(a.fillLinearGradientStartPoint!.x, -0)).toBe(false);
  });
  it("a shaped gradient is radial from the centre to the half diagonal", () => {
    expect(canvasFillAttrs(grad(0, "rect"), 60, 80)).toMatchObject({
      fillRadialGradientStartPoint: { x: 30, y: 40 }, fillRadialGradientEndPoint: { x: 30, y: 40 },
      fillRadialGradientStartRadius: 0, fillRadialGradientEndRadius: 50,
    });
  });
  it("solid fills take the colour string; pictures and patterns give nothing", () => {
    expect(canvasFillAttrs({ kind: "solid", color: "ABCDEF", alpha: 0.25 }, 1, 1)).toEqual({ fill: "rgba(171, 205, 239, 0.25)" });
    expect(canvasFillAttrs({ kind: "pattern", preset: "pct5", fg: "000000", bg: "FFFFFF" }, 1, 1)).toEqual({});
    expect(canvasFillAttrs({ kind: "none" }, 1, 1)).toEqual({});
  });
});

describe("CSS backgrounds", () => {
  const stops = [{ pos: 0, color: "FF0000", alpha: 1 }, { pos: 0.456, color: "0000FF", alpha: 1 }];
  it.each<[ResolvedFill, string | null]>([
    [{ kind: "none" }, null],
    [{ kind: "picture", media: 1, tile: false, alpha: 1 }, null],
    [{ kind: "solid", color: "ABCDEF", alpha: 1 }, "#ABCDEF"],
    [{ kind: "gradient", angleDeg: 0, shape: "linear", stops }, "linear-gradient(90deg, #FF0000 0%, #0000FF 46%)"],
    [{ kind: "gradient", angleDeg: 300, shape: "linear", stops }, "linear-gradient(30deg, #FF0000 0%, #0000FF 46%)"],
    [{ kind: "gradient", angleDeg: 0, shape: "rect", stops }, "radial-gradient(closest-side, #FF0000 0%, #0000FF 46%)"],
    [{ kind: "gradient", angleDeg: 0, shape: "circle", stops }, "radial-gradient(circle, #FF0000 0%, #0000FF 46%)"],
  ])("%j", (fill, want) => expect(cssBackground(fill)).toBe(want));

  it("a pattern repeats its tile of 2-pixel cells", () => {
    const css = cssBackground({ kind: "pattern", preset: "horz", fg: "000000", bg: "FFFFFF" })!;
    expect(css).toBe(`url("${patternTile("horz", "000000", "FFFFFF", 2)}") repeat`);
  });
});

describe("pattern tiles", () => {
  it("sets one cell per set bit, leftmost bit first, over the background", () => {
    const svg = patternTileSvg("pct5", "FF0000", "00FF00", 1);
    expect(svg).toBe(
      '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" shape-rendering="crispEdges">'
      + '<rect x="0" y="0" width="8" height="8" fill="#00FF00"/>'
      + '<rect x="0" y="0" width="1" height="1" fill="#FF0000"/>'
      + '<rect x="4" y="4" width="1" height="1" fill="#FF0000"/>'
      + "</svg>",
    );
  });
  it("scales cells and counts bits", () => {
    const svg = patternTileSvg("dnDiag", "000000", "FFFFFF", 2);
    expect(svg).toContain('width="16" height="16"');
    expect(svg).toContain('<rect x="14" y="14" width="2" height="2" fill="#000000"/>');
    expect(svg.match(/fill="#000000"/g)).toHaveLength(8);
  });
  it("an unknown preset draws as pct50, a prototype name included", () => {
    for (const p of ["nope", "constructor", "__proto__"]) {
      expect(patternTileSvg(p, "000000", "FFFFFF", 1)).toBe(patternTileSvg("pct50", "000000", "FFFFFF", 1));
    }
  });
  it("the data URL is percent-encoded SVG", () => {
    const url = patternTile("pct5", "000000", "FFFFFF", 1);
    expect(url.startsWith("data:image/svg+xml,%3Csvg")).toBe(true);
    expect(decodeURIComponent(url.slice("data:image/svg+xml,".length))).toBe(patternTileSvg("pct5", "000000", "FFFFFF", 1));
  });
});
