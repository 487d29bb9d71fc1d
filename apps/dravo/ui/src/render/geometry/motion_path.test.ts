import fc from "fast-check";
import { describe, expect, it } from "vitest";

import { deepFreeze } from "../effects/freeze";
import {
  endPoint, flattenMotionPath, motionPathDrawing, moveVertex, parseMotionPath, pathFromFreehand, pointAtFraction,
  reverseMotionPath, vertices, writeMotionPath, type MotionPath,
} from "./motion_path";

const rt = (s: string) => {
  const p = parseMotionPath(s);
  return p && writeMotionPath(p);
};

describe("parsing and writing", () => {
  it.each<[string, string, string | null]>([
    ["a line right", "M 0 0 L 0.25 0 E", "M 0 0 L 0.25 0 E"],
    ["m with four numbers is a move and a relative line", "m 0.1 0.2 0.3 0.4", "M 0.1 0.2 L 0.4 0.6 E"],
    ["M with four numbers is a move and a line", "M 0.1 0.2 0.3 0.4", "M 0.1 0.2 L 0.3 0.4 E"],
    ["relative curve from the current point", "M 1 1 c 0 1 1 1 1 0", "M 1 1 C 1 2 2 2 2 1 E"],
    ["repeated curve", "M 0 0 C 1 1 2 2 3 3 4 4 5 5 6 6", "M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6 E"],
    ["commas, exponents and no spaces", "M0,0L1e-1,-.5E", "M 0 0 L 0.1 -0.5 E"],
    ["z returns to the subpath start for what follows", "M 0.5 0.5 L 1 1 z l 0.1 0", "M 0.5 0.5 L 1 1 Z L 0.6 0.5 E"],
    ["parsing stops at the end mark", "M 0 0 L 1 1 E garbage ?", "M 0 0 L 1 1 E"],
    ["lower-case end mark", "M 0 0 L 1 1 e", "M 0 0 L 1 1 E"],
    ["rounded to five decimals, no negative zero", "M -0.000001 0.1234567 L 2.000004 0", "M 0 0.12346 L 2 0 E"],
    ["an invalid letter", "M 0 0 Q 1 1 E", null],
    ["another letter than the commands", "M 0 0 L 1 x", null],
    ["not starting with M", "L 0 0 E", null],
    ["numbers after Z", "M 0 0 L 1 1 Z 2 2", null],
    ["an incomplete command", "M 0 0 L 1", null],
    ["a command without numbers", "M 0 0 L C 1 1 1 1 1 1", null],
    ["a lone move letter", "M", null],
    ["empty", "", null],
    ["only the end mark", "E", null],
    ["an end mark followed by a digit", "M 0 0 E1", null],
    ["a number too large", "M 0 1e999 E", null],
    ["relative steps beyond the number range", "m 1e308 0 1e308 0", null],
    ["large values are written exactly", "M 1234567890123.5 -2e300", "M 1234567890123.5 -2e+300 E"],
  ])("%s", (_n, text, want) => {
    expect(rt(text)).toBe(want);
  });

  const num = fc.oneof(
    fc.integer({ min: -5, max: 5 }).map(String),
    fc.double({ min: -100, max: 100, noNaN: true }).map(String),
    fc.double({ noNaN: true, noDefaultInfinity: true }).map((v) => v.toExponential()),
  );
  const sep = fc.constantFrom(" ", ",", "  ", "\n", ", ");
  const command = fc.oneof(
    fc.tuple(fc.constantFrom("M", "m", "L", "l", ""), num, num).map(([c, a, b]) => `${c} ${a} ${b}`),
    fc.tuple(fc.constantFrom("C", "c", ""), fc.array(num, { minLength: 6, maxLength: 6 })).map(([c, ns]) => `${c} ${ns.join(" ")}`),
    fc.constantFrom("Z", "z"),
  );
  const pathish = fc.tuple(num, num, fc.array(fc.tuple(sep, command), { maxLength: 8 }), fc.constantFrom("", " E", "e"))
    .map(([a, b, rest, end]) => `M ${a} ${b}${rest.map(([s, c]) => s + c).join("")}${end}`);

  it("write(parse(s)) is a fixed point of parse and write", () => {
    fc.assert(fc.property(fc.oneof(pathish, fc.string()), (s) => {
      const once = rt(s);
      if (once === null) return;
      expect(rt(once)).toBe(once);
    }), { numRuns: 2000 });
  });

  it("a character outside the grammar before the end makes any path invalid", () => {
    const bad = fc.constantFrom("Q", "A", "x", "#", "(", "H", "V", "s", "?", "é");
    fc.assert(fc.property(pathish.filter((s) => !/[eE]\s*$/.test(s)), bad, (s, b) => {
      expect(parseMotionPath(`${s} ${b}`)).toBeNull();
    }));
  });
});

describe("points along a path", () => {
  const line = deepFreeze(parseMotionPath("M 0 0 L 0.25 0 E")!);
  it.each<[string, string, number, { x: number; y: number }]>([
    ["a quarter width right at the end", "M 0 0 L 0.25 0 E", 1, { x: 0.25, y: 0 }],
    ["half way", "M 0 0 L 0.25 0 E", 0.5, { x: 0.125, y: 0 }],
    ["clamped below", "M 0 0 L 0.25 0 E", -1, { x: 0, y: 0 }],
    ["along two segments by length", "M 0 0 L 0.3 0 L 0.3 0.1 E", 0.875, { x: 0.3, y: 0.05 }],
    ["one point", "M 0.2 0.3 E", 0.5, { x: 0.2, y: 0.3 }],
    ["zero length gives the first point", "M 0.2 0.3 L 0.2 0.3 E", 0.7, { x: 0.2, y: 0.3 }],
    ["closed path ends at its start", "M 0 0 L 1 0 L 1 1 Z", 1, { x: 0, y: 0 }],
  ])("%s", (_n, text, f, want) => {
    const p = pointAtFraction(parseMotionPath(text)!, f);
    expect(p.x).toBeCloseTo(want.x, 10);
    expect(p.y).toBeCloseTo(want.y, 10);
  });

  it("a curve flattens to 16 points ending at its end point", () => {
    const pts = flattenMotionPath(parseMotionPath("M 0 0 C 0 1 1 1 1 0")!);
    expect(pts).toHaveLength(17);
    expect(pts[8]).toEqual({ x: 0.5, y: 0.75 });
    expect(endPoint(line)).toEqual({ x: 0.25, y: 0 });
    expect(pointAtFraction([], 0.5)).toEqual({ x: 0, y: 0 });
  });
});

describe("path operations", () => {
  const w = (p: MotionPath) => writeMotionPath(p);
  const p = (s: string) => deepFreeze(parseMotionPath(s)!);
  it.each<[string, string, string]>([
    ["a line", "M 0 0 L 0.25 0 E", "M 0 0 L -0.25 0 E"],
    ["a curve swaps its controls", "M 0 0 C 0 1 1 1 1 0", "M 0 0 C 0 1 -1 1 -1 0 E"],
    ["Z is dropped", "M 0 0 L 1 0 L 1 1 Z", "M 0 0 L 0 -1 L -1 -1 E"],
    ["a second subpath stays apart", "M 0 0 L 1 0 M 2 0 L 3 0", "M 0 0 L -1 0 M -2 0 L -3 0 E"],
  ])("reverse %s", (_n, text, want) => {
    expect(w(reverseMotionPath(p(text)))).toBe(want);
  });

  it.each<[string, string, number, string]>([
    ["a line end", "M 0 0 L 1 0 L 2 0", 1, "M 0 0 L 1 0.5 L 2 0 E"],
    ["a curve end moves its second control and the next curve's first", "M 0 0 C 0 1 1 1 1 0 C 1 -1 2 -1 2 0", 1,
      "M 0 0 C 0 1 1 1.5 1 0.5 C 1 -0.5 2 -1 2 0 E"],
    ["a Z does not move", "M 0 0 L 1 0 Z", 2, "M 0 0 L 1 0 Z E"],
    ["an index outside the path", "M 0 0 L 1 0", 7, "M 0 0 L 1 0 E"],
  ])("move vertex: %s", (_n, text, i, want) => {
    expect(w(moveVertex(p(text), i, 0, 0.5))).toBe(want);
  });

  it("lists every command but Z as a vertex", () => {
    expect(vertices(p("M 0 0 L 1 0 Z M 2 2 C 0 0 0 0 3 3"))).toEqual([
      { index: 0, x: 0, y: 0 }, { index: 1, x: 1, y: 0 }, { index: 3, x: 2, y: 2 }, { index: 4, x: 3, y: 3 },
    ]);
  });

  it.each<[string, { x: number; y: number }[], string | null]>([
    ["points closer than 4 px are dropped, the last is kept", [{ x: 100, y: 100 }, { x: 102, y: 100 }, { x: 110, y: 100 }, { x: 111, y: 101 }],
      "M 0 0 L 0.01 0 L 0.011 0.01 E"],
    ["the last point is added even when closer than 4 px", [{ x: 0, y: 0 }, { x: 50, y: 0 }, { x: 52, y: 0 }], "M 0 0 L 0.05 0 L 0.052 0 E"],
    ["one point is no path", [{ x: 5, y: 5 }], null],
    ["all within 4 px of the first but ending there is no path", [{ x: 5, y: 5 }, { x: 6, y: 5 }, { x: 5, y: 5 }], null],
  ])("freehand: %s", (_n, pts, want) => {
    expect(pathFromFreehand(deepFreeze(pts), 1000, 100)).toBe(want);
  });

  it("draws at a centre and slide size in pixels", () => {
    expect(motionPathDrawing(p("M 0 0 L 0.25 -0.5 C 0 0 0.1 0.1 0.5 0.5 Z"), 100, 50, 960, 540))
      .toBe("M 100 50 L 340 -220 C 100 50 196 104 580 320 Z");
  });
});
