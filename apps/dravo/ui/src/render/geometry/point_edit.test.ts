import { describe, expect, it } from "vitest";

import type { PathCmd, PathQuery, Shape } from "../../platform/model/generated";
import { shapePathKey } from "./shape_path_cache";
import {
  deleteAnchor,
  editablePath,
  hitSegment,
  insertAnchor,
  isEditablePath,
  moveAnchor,
  pathAnchors,
  refitEditedPath,
  setSegmentKind,
  smoothAnchor,
  toggleClosed,
} from "./point_edit";

const M = (x: number, y: number): PathCmd => ({ kind: "moveTo", x, y });
const L = (x: number, y: number): PathCmd => ({ kind: "lineTo", x, y });
const C = (x1: number, y1: number, x2: number, y2: number, x: number, y: number): PathCmd => ({
  kind: "cubicTo", x1, y1, x2, y2, x, y,
});
const Z: PathCmd = { kind: "close" };

const triangle = [M(0, 0), L(10, 0), L(5, 8), Z];
const square = [M(0, 0), L(10, 0), L(10, 10), L(0, 10), Z];

describe("editable paths", () => {
  it.each([
    ["a triangle", triangle, true],
    ["a single command", [M(0, 0)], false],
    ["not starting with a move", [L(0, 0), L(1, 1)], false],
    ["two sub-paths", [M(0, 0), L(1, 1), M(5, 5), L(6, 6)], false],
    ["an arc", [M(0, 0), { kind: "arcTo", wr: 1, hr: 1, startDeg: 0, sweepDeg: 90 }], false],
  ] as [string, PathCmd[], boolean][])("%s: %s", (_, cmds, want) => {
    expect(isEditablePath(cmds)).toBe(want);
  });

  it("a shape is editable only through a cached answer of exactly one such path", () => {
    const shape: Shape = {
      id: 1,
      transform: { x: 0, y: 0, w: 10, h: 8 },
      kind: { kind: "auto", value: { geometry: "triangle" } },
    };
    const key = shapePathKey({ kind: { kind: "preset", value: "triangle" }, w: 10, h: 8 });
    const path = { w: 10, h: 8, fill: true, stroke: true, commands: triangle };
    const with_ = (paths: unknown[]) => ({ peek: (q: PathQuery) => (shapePathKey(q) === key ? { paths } : undefined) });
    expect(editablePath(shape, with_([path]))).toEqual({ commands: triangle, fill: true });
    expect(editablePath(shape, with_([path, path]))).toBeNull();
    expect(editablePath(shape, { peek: () => undefined })).toBeNull();
    const picture = { ...shape, kind: { kind: "picture", value: { media: 1, props: { geometry: "triangle" } } } } as Shape;
    expect(editablePath(picture, with_([path]))).toBeNull();
  });
});

describe("anchors", () => {
  it("a closed path drawn back onto its start has its last anchor left out", () => {
    expect(pathAnchors([M(0, 0), L(10, 0), L(5, 8), L(0.4, -0.4), Z]).map((a) => a.index)).toEqual([0, 1, 2]);
    expect(pathAnchors([M(0, 0), L(10, 0), L(5, 8), L(0.4, -0.4)]).map((a) => a.index)).toEqual([0, 1, 2, 3]);
    expect(pathAnchors([M(0, 0), L(0.2, 0), Z]).map((a) => a.index)).toEqual([0, 1]);
  });

  it("moving an anchor takes its own and the next curve's neighbouring control points along", () => {
    const cmds = [M(0, 0), C(1, 1, 2, 2, 3, 3), C(4, 4, 5, 5, 6, 6)];
    expect(moveAnchor(cmds, 1, 10, 20)).toEqual([M(0, 0), C(1, 1, 12, 22, 13, 23), C(14, 24, 5, 5, 6, 6)]);
  });

  it("moving the start of a closed path moves its closing copy, not a line elsewhere", () => {
    expect(moveAnchor([M(0, 0), L(10, 0), L(5, 8), L(0.3, 0.2), Z], 0, 5, 5)).toEqual([M(5, 5), L(10, 0), L(5, 8), L(5.3, 5.2), Z]);
    expect(moveAnchor([M(0, 0), L(10, 0), L(5, 8), Z], 0, 5, 5)).toEqual([M(5, 5), L(10, 0), L(5, 8), Z]);
    expect(moveAnchor([M(0, 0), L(10, 0), L(0, 0)], 0, 5, 5)).toEqual([M(5, 5), L(10, 0), L(0, 0)]);
  });

  it.each([
    ["a single segment is refused", [M(0, 0), L(10, 0)], 1, null],
    ["a triangle's anchor goes, leaving two", triangle, 2, [M(0, 0), L(10, 0), Z]],
    ["a square's first: the second corner becomes the start", square, 0, [M(10, 0), L(10, 10), L(0, 10), Z]],
    ["with its closing line, that goes too", [M(0, 0), L(10, 0), L(10, 10), L(0, 10), L(0, 0), Z], 0, [M(10, 0), L(10, 10), L(0, 10), Z]],
    ["the close is no anchor", square, 4, null],
  ] as [string, PathCmd[], number, PathCmd[] | null][])("deleteAnchor: %s", (_, cmds, index, want) => {
    expect(deleteAnchor(cmds, index)).toEqual(want);
  });

  it("splitting a line from (0, 0) to (10, 0) at 0.5 gives a line to (5, 0), then to (10, 0)", () => {
    expect(insertAnchor([M(0, 0), L(10, 0)], 1)).toEqual([M(0, 0), L(5, 0), L(10, 0)]);
    expect(insertAnchor([M(0, 0), L(10, 0)], 0)).toBeNull();
  });

  it("splitting a cubic keeps the curve: both halves meet on it", () => {
    const out = insertAnchor([M(0, 0), C(0, 10, 10, 10, 10, 0)], 1, 0.5)!;
    expect(out).toEqual([M(0, 0), C(0, 5, 2.5, 7.5, 5, 7.5), C(7.5, 7.5, 10, 5, 10, 0)]);
    expect(hitSegment(out, { x: 5, y: 7.5 }, 0.01)).toBeNull(); // the new anchor itself is no sampled point
    expect(hitSegment(out, { x: 2.5 * 0.3, y: 7.5 * 0.3 }, 3)?.index).toBe(1);
  });

  it.each([
    ["a cubic straightened", [M(0, 0), C(1, 2, 3, 4, 9, 0)], 1, "straight", [M(0, 0), L(9, 0)]],
    ["a quad straightened", [M(0, 0), { kind: "quadTo", x1: 1, y1: 2, x: 9, y: 0 }], 1, "straight", [M(0, 0), L(9, 0)]],
    ["a line curved at thirds", [M(0, 0), L(9, 3)], 1, "curved", [M(0, 0), C(3, 1, 6, 2, 9, 3)]],
    ["a line is already straight", [M(0, 0), L(9, 3)], 1, "straight", null],
  ] as [string, PathCmd[], number, "straight" | "curved", PathCmd[] | null][])("setSegmentKind: %s", (_, cmds, i, kind, want) => {
    expect(setSegmentKind(cmds, i, kind)).toEqual(want);
  });

  it("smoothing a corner lines its control points up along the neighbours' direction", () => {
    const out = smoothAnchor([M(0, 0), L(3, 3), L(6, 0)], 1)!;
    expect(out[1]).toMatchObject({ kind: "cubicTo", x1: 1, y1: 1, x: 3, y: 3 });
    expect(out[2]).toMatchObject({ kind: "cubicTo", x2: 5, y2: 1, x: 6, y: 0 });
    const c1 = out[1] as Extract<PathCmd, { kind: "cubicTo" }>;
    const c2 = out[2] as Extract<PathCmd, { kind: "cubicTo" }>;
    const len = Math.hypot(3, 3) / 3;
    expect(c1.x2).toBeCloseTo(3 - len, 9);
    expect(c1.y2).toBeCloseTo(3, 9);
    expect(c2.x1).toBeCloseTo(3 + len, 9);
    expect(c2.y1).toBeCloseTo(3, 9);
    expect(smoothAnchor([M(0, 0), L(3, 3)], 0)).toBeNull();
  });

  it("smoothing the last anchor aims along its own segment", () => {
    const out = smoothAnchor([M(0, 0), L(3, 4)], 1)!;
    expect(out[1]).toEqual(C(1, 4 / 3, 2, 8 / 3, 3, 4));
  });

  it("toggleClosed opens and closes", () => {
    expect(toggleClosed(triangle)).toEqual([M(0, 0), L(10, 0), L(5, 8)]);
    expect(toggleClosed(toggleClosed(triangle))).toEqual(triangle);
  });

  it("hitSegment finds the nearest sampled segment within reach", () => {
    expect(hitSegment(square, { x: 10.5, y: 4.9 }, 1)).toEqual({ index: 2, t: 0.5 });
    expect(hitSegment(square, { x: 5, y: 5 }, 1)).toBeNull();
  });
});

describe("refitEditedPath", () => {
  it("sizes the frame to the path and keeps the path's centre where it was on the slide", () => {
    const r = refitEditedPath({ x: 1000, y: 2000, w: 100, h: 100, rotationDeg: 90, flipH: true }, [M(-10, 0), L(90.2, 50), Z], true);
    // Bounds (-10, 0, 101, 50): centre (40.5, 25) locally, flipped to (59.5, 25), turned about (1050, 2050)
    // to (1075, 2059.5).
    expect(r.frame).toEqual({ x: 1025, y: 2035, w: 101, h: 50, rotationDeg: 90, flipH: true });
    expect(r.path).toEqual({ w: 101, h: 50, fill: true, stroke: true, commands: [M(0, 0), L(100, 50), Z] });
  });
});
