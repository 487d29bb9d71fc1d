import { describe, expect, it } from "vitest";

import type { PathCmd, PathQuery, Shape } from "../../platform/model/generated";
import { shapePathKey } from "./shape_path_cache";
import { pathControlPoints, shapeTextBox, svgPathData } from "./drawing";

describe("svgPathData", () => {
  it.each([
    ["moveTo and lineTo in pixels", [{ kind: "moveTo", x: 19050, y: 9525 }, { kind: "lineTo", x: 0, y: 4762.5 }], undefined, "M2 1L0 0.5"],
    [
      "curves, close, an arc skipped, unit 1, two decimals",
      [
        { kind: "moveTo", x: 0.004, y: -1.005 },
        { kind: "quadTo", x1: 1, y1: 2, x: 3, y: 4 },
        { kind: "arcTo", wr: 1, hr: 1, startDeg: 0, sweepDeg: 90 },
        { kind: "cubicTo", x1: 1.234, y1: 2, x2: 3, y2: 4, x: 5, y: 6.999 },
        { kind: "close" },
      ],
      1,
      "M0 -1Q1 2 3 4C1.23 2 3 4 5 7Z",
    ],
  ] as [string, PathCmd[], number | undefined, string][])("%s", (_, cmds, unit, want) => {
    expect(svgPathData(cmds, unit)).toBe(want);
  });
});

it("pathControlPoints names control points and ends, nothing for close", () => {
  const cmds: PathCmd[] = [
    { kind: "moveTo", x: 1, y: 2 },
    { kind: "quadTo", x1: 3, y1: 4, x: 5, y: 6 },
    { kind: "cubicTo", x1: 7, y1: 8, x2: 9, y2: 10, x: 11, y: 12 },
    { kind: "close" },
  ];
  expect(pathControlPoints(cmds).map((p) => [p.x, p.y])).toEqual([[1, 2], [3, 4], [5, 6], [7, 8], [9, 10], [11, 12]]);
});

describe("shapeTextBox", () => {
  const shape = (w: number, h: number): Shape => ({
    id: 1,
    transform: { x: 0, y: 0, w, h },
    kind: { kind: "auto", value: { geometry: "ellipse" } },
  });
  const cacheWith = (answers: Record<string, unknown>) => ({ peek: (q: PathQuery) => answers[shapePathKey(q)] });

  it("scales the cached text rectangle to the drawn size", () => {
    const cache = cacheWith({
      '{"kind":"preset","value":"ellipse"}|1000x500|': { paths: [], sites: [], handles: [], textRect: { l: 100, t: 50, r: 900, b: 450 } },
    });
    expect(shapeTextBox(shape(1000, 500), 100, 25, cache)).toEqual({ x: 10, y: 2.5, width: 80, height: 20 });
  });

  it("an inverted rectangle gives no negative size", () => {
    const cache = cacheWith({
      '{"kind":"preset","value":"ellipse"}|1000x500|': { paths: [], sites: [], handles: [], textRect: { l: 600, t: 50, r: 400, b: 450 } },
    });
    expect(shapeTextBox(shape(1000, 500), 100, 50, cache).width).toBe(0);
  });

  it.each([
    ["no answer yet", shape(1000, 500)],
    ["a zero side", shape(0, 500)],
  ])("the whole box with %s", (_, s) => {
    expect(shapeTextBox(s, 100, 50, cacheWith({}))).toEqual({ x: 0, y: 0, width: 100, height: 50 });
  });
});
