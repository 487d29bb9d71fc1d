import { describe, expect, it } from "vitest";

import type { Shape, Transform } from "../../platform/model/generated";
import {
  centredFrame,
  connectorEnds,
  dragBox,
  frameBoundsPx,
  frameFromEnds,
  frameToNode,
  fromSlidePoint,
  nodeToFrame,
  normaliseRotation,
  sameFrame,
  shapesInside,
  snapToAngle,
  toSlidePoint,
} from "./frames";
import { EMU_PER_PX, fitScale } from "./units";

const frame = (t: Partial<Transform>): Transform => ({ x: 1000, y: 2000, w: 400, h: 200, ...t });

describe("frames", () => {
  it.each([
    ["plain", {}, [10, 20], [1010, 2020]],
    ["flipped across", { flipH: true }, [10, 20], [1390, 2020]],
    ["flipped down", { flipV: true }, [10, 20], [1010, 2180]],
    ["turned a quarter about the centre", { rotationDeg: 90 }, [0, 0], [1300, 1900]],
    ["flipped, then turned", { rotationDeg: 180, flipH: true }, [0, 0], [1000, 2200]],
  ] as const)("toSlidePoint %s, and back", (_, t, [x, y], [sx, sy]) => {
    const f = frame(t);
    const p = toSlidePoint(f, x, y);
    expect(p.x).toBeCloseTo(sx, 9);
    expect(p.y).toBeCloseTo(sy, 9);
    const back = fromSlidePoint(f, p);
    expect(back.x).toBeCloseTo(x, 9);
    expect(back.y).toBeCloseTo(y, 9);
  });

  it("frameBoundsPx grows with rotation about the centre", () => {
    const b = frameBoundsPx({ x: 0, y: 0, w: 9525 * 40, h: 9525 * 20, rotationDeg: 90 });
    expect(b.x).toBeCloseTo(10, 9);
    expect(b.y).toBeCloseTo(-10, 9);
    expect(b.w).toBeCloseTo(20, 9);
    expect(b.h).toBeCloseTo(40, 9);
  });

  it("shapesInside allows a hundredth of a pixel", () => {
    const shape = (id: number, x: number): Shape => ({
      id,
      transform: { x, y: 0, w: 9525 * 10, h: 9525 * 10 },
      kind: { kind: "auto", value: { geometry: "rect" } },
    });
    const shapes = [shape(1, 0), shape(2, 9525 * 0.005), shape(3, 9525 * 0.02), shape(4, -9525 * 0.005), shape(5, -9525 * 0.02)];
    expect(shapesInside(shapes, { x: 0, y: 0, w: 10, h: 10 })).toEqual([1, 2, 4]);
  });

  it("centredFrame rounds onto the slide's centre", () => {
    expect(centredFrame({ width: 1001, height: 500 }, 100, 101)).toEqual({ x: 451, y: 200, w: 100, h: 101, rotationDeg: 0 });
  });

  it("a connector drawn up and to the left is flipped both ways, and its ends come back", () => {
    const f = frameFromEnds({ x: 500.4, y: 800 }, { x: 100, y: 300.6 });
    expect(f).toEqual({ x: 100, y: 301, w: 400, h: 499, rotationDeg: 0, flipH: true, flipV: true });
    expect(connectorEnds(f)).toEqual({ start: { x: 500, y: 800 }, end: { x: 100, y: 301 } });
  });

  it.each([
    ["down-right", { x: 10, y: 10 }, { x: 40, y: 30 }, false, { x: 10, y: 10, w: 30, h: 20 }],
    ["up-left", { x: 10, y: 10 }, { x: 0, y: 5 }, false, { x: 0, y: 5, w: 10, h: 5 }],
    ["square, up-left", { x: 10, y: 10 }, { x: 0, y: 5 }, true, { x: 0, y: 0, w: 10, h: 10 }],
    ["rounded", { x: 0.4, y: 0 }, { x: 10.6, y: 1.5 }, false, { x: 0, y: 0, w: 10, h: 2 }],
  ])("dragBox %s", (_, a, b, square, want) => {
    expect(dragBox(a, b, square)).toEqual(want);
  });

  it("snapToAngle keeps the distance on the nearest 45°", () => {
    expect(snapToAngle({ x: 0, y: 0 }, { x: 100, y: 10 })).toEqual({ x: Math.round(Math.hypot(100, 10)), y: 0 });
    const d = snapToAngle({ x: 0, y: 0 }, { x: 100, y: 90 });
    expect(d).toEqual({ x: 95, y: 95 });
  });

  it.each([
    [-90, 270],
    [360, 0],
    [725.5, 5.5],
    [359.99995, 0],
    [12.34567, 12.346],
  ])("normaliseRotation(%d) = %d", (deg, want) => {
    expect(normaliseRotation(deg)).toBe(want);
  });

  it("a node round-trips to the same frame; a resize scales about the centre and keeps flips", () => {
    const f = frame({ rotationDeg: 30, flipV: true });
    const n = frameToNode(f);
    expect(n).toEqual({ x: 1200 / EMU_PER_PX, y: 2100 / EMU_PER_PX, width: 400 / EMU_PER_PX, height: 200 / EMU_PER_PX, rotation: 30 });
    expect(sameFrame(nodeToFrame({ x: n.x, y: n.y }, { x: 1, y: 1 }, 30, f), f)).toBe(true);
    expect(nodeToFrame({ x: n.x, y: n.y }, { x: -2, y: 0.5 }, -30, f)).toEqual({
      x: 800, y: 2050, w: 800, h: 100, rotationDeg: 330, flipV: true,
    });
  });

  it("sameFrame reads absent rotation and flips as 0 and false", () => {
    expect(sameFrame(frame({}), frame({ rotationDeg: 0, flipH: false, flipV: false }))).toBe(true);
    expect(sameFrame(frame({}), frame({ flipH: true }))).toBe(false);
  });

  it.each([
    [[12192000, 6858000, 640, 360], 640 / (12192000 / EMU_PER_PX)],
    [[12192000, 6858000, 2000, 360], 360 / (6858000 / EMU_PER_PX)],
    [[12192000, 6858000, 0, 360], 0],
    [[0, 6858000, 640, 360], 0],
  ])("fitScale %j", (args, want) => {
    expect(fitScale(...(args as [number, number, number, number]))).toBeCloseTo(want, 12);
  });
});
