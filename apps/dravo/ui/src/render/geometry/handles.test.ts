import { describe, expect, it } from "vitest";

import type { Transform } from "../../platform/model/generated";
import {
  adjustFromHandleDrag,
  adjustFromHandlePoint,
  axisCoordinate,
  axisValue,
  elbowConnectorHandle,
  handlePosition,
  handleSlidePosition,
} from "./handles";
import type { AdjustHandle, HandleAxis } from "./shape_path";

// roundRect at 200 × 100 px as the core samples it: the line fit is a little
// off the samples, so interpolation and the fit give different values.
const roundRectAxis: HandleAxis = {
  adj: "adj",
  base: 28.575,
  k: 9.523476,
  min: 0,
  max: 50000,
  samples: [
    [0, 0],
    [12500, 119062.5],
    [25000, 238125],
    [37500, 357187.5],
    [50000, 476250],
  ],
};

describe("axis arithmetic", () => {
  it.each([
    ["between samples", 18750, 178593.75],
    ["on a sample", 25000, 238125],
    ["outside the samples: the line", 60000, 28.575 + 9.523476 * 60000],
  ])("axisCoordinate %s", (_, value, want) => {
    expect(axisCoordinate(roundRectAxis, value)).toBeCloseTo(want, 6);
  });

  it.each([
    ["a drag to 25 px interpolates between the enclosing samples", 25 * 9525, 25000],
    ["a drag to 50 px", 50 * 9525, 50000],
    ["beyond the last sample, clamped", 80 * 9525, 50000],
    ["left of the shape, clamped", -10 * 9525, 0],
  ])("axisValue: %s", (_, coordinate, want) => {
    expect(axisValue(roundRectAxis, coordinate)).toBe(want);
  });

  it("without samples uses the line, and 0 when its slope is 0", () => {
    expect(axisValue({ adj: "a", base: 100, k: 2, min: -1000, max: 1000 }, 300)).toBe(100);
    expect(axisValue({ adj: "a", base: 100, k: 0, min: -1000, max: 1000 }, 300)).toBe(0);
  });

  it("takes the nearest sample when no pair encloses the coordinate and the line stays in range", () => {
    // The coordinate climbs and falls again: 150 lies above every sample.
    const axis: HandleAxis = { adj: "a", base: 0, k: 2, min: 0, max: 100, samples: [[0, 0], [50, 100], [100, 0]] };
    expect(axisValue(axis, 150)).toBe(50);
  });

  it("a falling axis interpolates too", () => {
    const axis: HandleAxis = { adj: "a", base: 1000, k: -10, min: 0, max: 100, samples: [[0, 1000], [100, 0]] };
    expect(axisValue(axis, 250)).toBe(75);
  });
});

describe("handles", () => {
  const size = { w: 200 * 9525, h: 100 * 9525 };

  it("an xy handle is drawn at its axis coordinates, and at its own point on an axis without a value", () => {
    const h: AdjustHandle = { x: 158753, y: 7, xAxis: roundRectAxis };
    expect(handlePosition(h, { adj: 25000 }, size)).toEqual({ x: 238125, y: 7 });
    expect(handlePosition(h, {}, size)).toEqual({ x: 158753, y: 7 });
  });

  const angleAxis: HandleAxis = { adj: "adj1", base: 0, k: 1, min: 0, max: 21_599_999 };

  it("a polar angle axis: a drag straight up gives 16,200,000", () => {
    const h: AdjustHandle = { x: 0, y: size.h / 2, polar: true, yAxis: angleAxis };
    expect(adjustFromHandlePoint(h, { x: size.w / 2, y: 0 }, size)).toEqual({ adj1: 16_200_000 });
  });

  it.each([
    ["below the minimum, a turn added", { min: 10_800_000, max: 27_000_000 }, { x: 1, y: 0 }, 21_600_000],
    ["above the maximum, a turn taken off", { min: -5_400_000, max: 5_400_000 }, { x: 0, y: -1 }, -5_400_000],
    ["out of range either way, clamped", { min: 0, max: 5_400_000 }, { x: -1, y: 0 }, 5_400_000],
  ])("polar angle %s", (_, range, dir, want) => {
    const h: AdjustHandle = { x: 0, y: 0, polar: true, yAxis: { ...angleAxis, ...range } };
    const p = { x: size.w / 2 + dir.x * 1000, y: size.h / 2 + dir.y * 1000 };
    expect(adjustFromHandlePoint(h, p, size).adj1).toBe(want);
  });

  it("a polar handle is drawn at its radius and angle; a drag sets both", () => {
    const radius: HandleAxis = { adj: "adj3", base: 0, k: 10, min: 0, max: 50000 };
    const h: AdjustHandle = { x: 0, y: 0, polar: true, xAxis: radius, yAxis: { ...angleAxis, adj: "adj2" } };
    const p = handlePosition(h, { adj3: 30000, adj2: 5_400_000 }, size);
    expect(p.x).toBeCloseTo(size.w / 2, 6);
    expect(p.y).toBeCloseTo(size.h / 2 + 300000, 6);
    expect(adjustFromHandlePoint(h, { x: size.w / 2 - 200000, y: size.h / 2 }, size)).toEqual({ adj2: 10_800_000, adj3: 20000 });
  });

  it("an elbow connector 400 wide has its handle in the middle; a drag to x = 100 sets adj1 25000", () => {
    const h = elbowConnectorHandle(400, 80, {});
    expect(handlePosition(h, {}, { w: 400, h: 80 })).toEqual({ x: 200, y: 40 });
    const frame: Transform = { x: 1000, y: 2000, w: 400, h: 80 };
    expect(adjustFromHandleDrag(h, {}, frame, -100, 0)).toEqual({ adj1: 25000 });
    expect(elbowConnectorHandle(400, 80, { adj1: 10000 }).x).toBe(40);
  });

  it("on a flipped, rotated shape a drag follows the shape's own axes", () => {
    const frame: Transform = { x: 0, y: 0, w: size.w, h: size.h, rotationDeg: 90, flipH: true };
    const h: AdjustHandle = { x: 0, y: 0, xAxis: roundRectAxis };
    const at = handleSlidePosition(h, { adj: 25000 }, frame);
    // Local x = 238125 flipped to w − 238125, then turned a quarter about the centre.
    expect(at.x).toBeCloseTo(size.w / 2 + size.h / 2, 3);
    expect(at.y).toBeCloseTo(size.h / 2 + (size.w - 238125 - size.w / 2), 3);
    // Moving down the slide moves along the flipped local x: towards 0.
    expect(adjustFromHandleDrag(h, { adj: 25000 }, frame, 0, 119062.5)).toEqual({ adj: 12500 });
  });

  it("a value outside the handle's range is drawn at the range's end, where the geometry pins it", () => {
    const axis: HandleAxis = { adj: "adj2", base: 1000, k: -10, min: 0, max: 50, samples: [[0, 1000], [50, 500]] };
    expect(handlePosition({ x: 0, y: 0, yAxis: axis }, { adj2: 80 }, size).y).toBe(500);
  });

  it("an angle that is not a direction from the centre: drawn where it was evaluated, turned by the change", () => {
    const box = { w: 200, h: 100 };
    // Evaluated for adj2 = 6,600,000 (110°) but placed straight above the centre.
    const h: AdjustHandle = { x: 100, y: 0, polar: true, yAxis: { ...angleAxis, adj: "adj2" } };
    const answered = { adj2: 6_600_000 };
    expect(handlePosition(h, answered, box, answered)).toEqual({ x: 100, y: 0 });
    const turned = handlePosition(h, { adj2: 6_600_000 - 5_400_000 }, box, answered);
    expect(turned.x).toBeCloseTo(50, 9);
    expect(turned.y).toBeCloseTo(50, 9);
    const frame: Transform = { x: 0, y: 0, w: 200, h: 100 };
    expect(adjustFromHandleDrag(h, answered, frame, 0, 0)).toEqual(answered);
    expect(adjustFromHandleDrag(h, answered, frame, -50, 50)).toEqual({ adj2: 1_200_000 });
  });
});
