import { describe, expect, it } from "vitest";

import type { Shape } from "../../platform/model/generated";
import { acceptBox, changedTransforms, enabledAnchors, marqueeBox, pinchFactor, pinchTurn, ratioSettings, selectionBox, touchHitRect } from "./gesture";

const shape = (id: number, extra: Partial<Shape> = {}): Shape => ({
  id,
  transform: { x: 952500, y: 952500, w: 1905000, h: 952500, rotationDeg: 0 },
  kind: { kind: "auto", value: { geometry: "rect" } },
  ...extra,
});

// The model's centre of shape(): (200, 150) slide px.
const at = (id: number, over: Partial<{ x: number; y: number; rotation: number; scaleX: number; scaleY: number }> = {}) => ({
  id, x: 200, y: 150, rotation: 0, scaleX: 1, scaleY: 1, ...over,
});

describe("transform commit", () => {
  it.each([
    ["a node left in place", at(1), null],
    ["a fractional move", at(1, { x: 200.33333 }), { x: 955675, y: 952500, w: 1905000, h: 952500, rotationDeg: 0 }],
    ["a turn to 360", at(1, { rotation: 360 }), null],
    ["a turn to -45", at(1, { rotation: -45 }), { x: 952500, y: 952500, w: 1905000, h: 952500, rotationDeg: 315 }],
    ["a turn to 51.00049", at(1, { rotation: 51.00049 }), { x: 952500, y: 952500, w: 1905000, h: 952500, rotationDeg: 51 }],
    ["a mirrored scale", at(1, { scaleX: -0.5 }), { x: 1428750, y: 952500, w: 952500, h: 952500, rotationDeg: 0 }],
    ["a third of the height", at(1, { scaleY: 1 / 3 }), { x: 952500, y: 1270000, w: 1905000, h: 317500, rotationDeg: 0 }],
  ])("%s", (_, placed, transform) => {
    const out = changedTransforms([placed], [shape(1)]);
    expect(out).toEqual(transform ? [[1, transform]] : []);
    for (const [, t] of out) for (const v of [t.x, t.y, t.w, t.h]) expect(Number.isInteger(v)).toBe(true);
  });

  it("keeps flips and skips shapes no longer on the slide", () => {
    const flipped = shape(1, { transform: { x: 0, y: 0, w: 9525, h: 9525, rotationDeg: 0, flipH: true } });
    expect(changedTransforms([at(1, { x: 10, y: 10 }), at(9)], [flipped])).toEqual([[1, { x: 90488, y: 90488, w: 9525, h: 9525, rotationDeg: 0, flipH: true }]]);
  });
});

it("unites rotated bounding boxes", () => {
  const turned = shape(2, { transform: { x: 0, y: 0, w: 1905000, h: 952500, rotationDeg: 90 } });
  const b = selectionBox([turned, shape(1)])!;
  expect([b.x, b.y, b.w, b.h].map((v) => Math.round(v * 1000) / 1000)).toEqual([50, -50, 250, 250]);
  expect(selectionBox([])).toBeNull();
});

describe("transformer settings", () => {
  it.each([
    [false, 80, 200, 8],
    [true, 80, 200, 4],
    [true, 88, 200, 8],
  ])("touch %s, a %s × %s box offers %s anchors", (touch, w, h, n) => {
    expect(enabledAnchors(touch, w, h)).toHaveLength(n);
  });

  it.each([
    ["every shape locked", [true, true], { keepRatio: true, shiftBehavior: "inverted" }],
    ["one unlocked", [true, false], { keepRatio: false, shiftBehavior: "default" }],
  ])("ratio with %s", (_, locks, settings) => {
    expect(ratioSettings(locks.map((l, i) => shape(i, { lockAspect: l })))).toEqual(settings);
  });

  it("keeps the old box for a new one within a pixel of nothing", () => {
    const old = { x: 0, y: 0, width: 50, height: 50, rotation: 0 };
    expect(acceptBox(old, { ...old, width: 0.5 })).toBe(old);
    expect(acceptBox(old, { ...old, height: -0.9 })).toBe(old);
    const next = { ...old, width: -20 };
    expect(acceptBox(old, next)).toBe(next);
  });

  it.each([
    ["rotater", { x: -15, y: -15, w: 44, h: 44 }],
    // 22 px inward across the width (a quarter of 200 is more), 10 across the height.
    ["top-left", { x: -15, y: -15, w: 44, h: 32 }],
    ["middle-right", { x: -15, y: -3, w: 44, h: 20 }],
    ["bottom-center", { x: -15, y: -3, w: 44, h: 32 }],
  ])("a touch hit area for %s", (name, rect) => {
    expect(touchHitRect(name, 14, { width: 200, height: 40 })).toEqual(rect);
  });
});

describe("pinch", () => {
  it.each([
    [0, 88, 0, 90],
    [0, 86, 0, 86],
    [10, -170, 30, -180],
    [0, 93, 0, 90],
  ])("from angle %s to %s on a start rotation of %s turns by %s", (first, now, start, turn) => {
    expect(pinchTurn(first, now, start) + start).toBeCloseTo(start + turn, 9);
  });

  it("scales by the distance, never below 5 %", () => {
    expect(pinchFactor(100, 150)).toBe(1.5);
    expect(pinchFactor(100, 1)).toBe(0.05);
  });
});

it("takes a marquee under 2 px both ways as a click", () => {
  expect(marqueeBox({ x0: 10, y0: 10, x1: 11.9, y1: 8.1 })).toBeNull();
  expect(marqueeBox({ x0: 10, y0: 10, x1: 5, y1: 11 })).toEqual({ x: 5, y: 10, w: 5, h: 1 });
});
