import { describe, expect, it } from "vitest";

import type { ArrowEnd, Line, Theme } from "../../platform/model/generated";
import { paletteOf } from "./colour";
import { arrowHead, compoundStrokes, endDirections, outlineOf, shapeShadow, type Vec } from "./line";

const palette = paletteOf(null);
const black = { kind: "solid", value: { kind: "rgb", value: "000000" } } as const;

describe("outlines", () => {
  it.each<[string, Line | undefined, ReturnType<typeof outlineOf>]>([
    ["no line draws none", undefined, { color: null, width: 0.5, attrs: {} }],
    ["no fill draws none", { fill: { kind: "none" }, width: 19050 }, { color: null, width: 2, attrs: {} }],
    ["solid 2 px", { fill: black, width: 19050 }, { color: "#000000", width: 2, attrs: { stroke: "#000000", strokeWidth: 2 } }],
    ["dash", { fill: black, width: 19050, dash: "dash" }, { color: "#000000", width: 2, attrs: { stroke: "#000000", strokeWidth: 2, dash: [8, 6] } }],
    ["width 0 dotted", { fill: black, width: 0, dash: "dot" }, { color: "#000000", width: 0.5, attrs: { stroke: "#000000", strokeWidth: 0.5, dash: [0.5, 0.5] } }],
    ["compound drawn as one stroke", { fill: black, width: 28575, compound: "triple" }, { color: "#000000", width: 3, attrs: { stroke: "#000000", strokeWidth: 3 } }],
  ])("%s", (_n, line, want) => expect(outlineOf(line, palette)).toEqual(want));
});

describe("compound borders", () => {
  it.each<[Line["compound"], [number, number][]]>([
    ["single", [[3, 0]]],
    [undefined, [[3, 0]]],
    ["double", [[1, -1], [1, 1]]],
    ["thickThin", [[1.5, -0.75], [0.5, 1.25]]],
    ["thinThick", [[0.5, -1.25], [1.5, 0.75]]],
    ["triple", [[0.6, -1.2], [0.6, 0], [0.6, 1.2]]],
  ])("%s of 3 px", (compound, want) => {
    const got = compoundStrokes(compound, 3).map((s) => [s.width, s.offset]);
    got.forEach(([w, o], i) => {
      expect(w).toBeCloseTo(want[i][0], 9);
      expect(o).toBeCloseTo(want[i][1], 9);
    });
    expect(got).toHaveLength(want.length);
  });
  it("each stroke dashes by its own width", () => {
    expect(compoundStrokes("double", 3, "dash").map((s) => s.dash)).toEqual([[4, 3], [4, 3]]);
  });
});

describe("arrowheads", () => {
  it.each<[string, Vec[], { start: Vec; end: Vec } | null]>([
    ["one point gives none", [{ x: 0, y: 0 }], null],
    ["a horizontal line points out both ways", [{ x: 0, y: 0 }, { x: 10, y: 0 }], { start: { x: -1, y: 0 }, end: { x: 1, y: 0 } }],
    ["repeated end points are skipped", [{ x: 0, y: 0 }, { x: 0, y: 0 }, { x: 0, y: 5 }, { x: 10, y: 5 }, { x: 10, y: 5 }],
      { start: { x: 0, y: -1 }, end: { x: 1, y: 0 } }],
    ["all points coinciding point right", [{ x: 3, y: 3 }, { x: 3, y: 3 }, { x: 3, y: 3 }], { start: { x: 1, y: 0 }, end: { x: 1, y: 0 } }],
  ])("%s", (_n, pts, want) => expect(endDirections(pts)).toEqual(want));

  const tip = { x: 10, y: 0 };
  const right = { x: 1, y: 0 };
  it.each<[ArrowEnd, ReturnType<typeof arrowHead>]>([
    [{ kind: "none" }, null],
    [{ kind: "triangle" }, { kind: "polygon", closed: true, points: [10, 0, 7, 1.5, 7, -1.5] }],
    [{ kind: "stealth", width: "large", length: "small" }, { kind: "polygon", closed: true, points: [10, 0, 8, 2.5, 8.8, 0, 8, -2.5] }],
    [{ kind: "arrow" }, { kind: "polygon", closed: false, points: [7, 1.5, 10, 0, 7, -1.5] }],
    [{ kind: "diamond", length: "small", width: "small" }, { kind: "polygon", closed: true, points: [11, 0, 10, 1, 9, 0, 10, -1] }],
  ])("%j on a thin line", (end, want) => {
    const got = arrowHead(end, tip, right, 0.5);
    if (want && got?.kind === "polygon" && want.kind === "polygon") {
      expect(got.closed).toBe(want.closed);
      got.points.forEach((v, i) => expect(v).toBeCloseTo(want.points[i], 9));
    } else {
      expect(got).toEqual(want);
    }
  });
  it("an oval is not turned with the line", () => {
    for (const d of [right, { x: 0, y: 1 }, { x: Math.SQRT1_2, y: Math.SQRT1_2 }]) {
      expect(arrowHead({ kind: "oval", width: "small", length: "large" }, tip, d, 2)).toEqual({
        kind: "ellipse", x: 10, y: 0, radiusX: 5, radiusY: 2,
      });
    }
  });
});

describe("theme shadows", () => {
  const withEffects = (effectStyles: NonNullable<Theme["format"]>["effectStyles"]): Theme => ({
    name: "t",
    colors: { name: "c", colors: ["000000", "FFFFFF", "0", "0", "112233"] },
    fonts: {
      name: "f", majorLatin: "A", minorLatin: "B",
      majorEastAsian: "", minorEastAsian: "", majorComplexScript: "", minorComplexScript: "",
    },
    format: { name: "f", fillStyles: [], lineStyles: [], bgFillStyles: [], effectStyles },
  });
  const t = withEffects([
    {},
    { shadow: { blur: 57150, distance: 19050, directionDeg: 90, color: { base: { kind: "placeholder" }, mods: [{ kind: "alpha", value: 63000 }] } } },
  ]);
  it.each<[number | undefined, ReturnType<typeof shapeShadow>]>([
    [undefined, null],
    [0, null],
    [1, null],
    [2, { shadowColor: "#112233", shadowOpacity: 0.63, shadowBlur: 6, shadowOffsetX: 0, shadowOffsetY: 2, shadowForStrokeEnabled: false }],
    [7, { shadowColor: "#112233", shadowOpacity: 0.63, shadowBlur: 6, shadowOffsetX: 0, shadowOffsetY: 2, shadowForStrokeEnabled: false }],
  ])("effect reference %s", (effectRef, want) => {
    expect(shapeShadow(effectRef === undefined ? {} : { effectRef }, t)).toEqual(want);
  });
  it("a theme without effect styles casts none", () => {
    expect(shapeShadow({ effectRef: 1 }, withEffects([]))).toBeNull();
  });
});
