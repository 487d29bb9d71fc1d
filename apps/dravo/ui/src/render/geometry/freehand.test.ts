import { describe, expect, it } from "vitest";

import {
  freehandCommands,
  freehandDistances,
  freehandFinish,
  freehandPointerDown,
  freehandPointerMove,
  freehandPointerUp,
  freehandPreviewPoints,
  freehandResult,
  isFinishingClick,
  newFreehand,
  simplifyPolyline,
  type FreehandDraw,
  type FreehandPoint,
} from "./freehand";
import type { Point } from "./frames";
import { commandBounds } from "./path_bounds";

// At zoom 1: snap = 76200, step = 28575 EMU.
const d = freehandDistances(1);
const click = (s: FreehandDraw, p: Point) => freehandPointerUp(freehandPointerDown(s, p), p, d);
const drag = (s: FreehandDraw, pts: Point[]) => {
  let t = freehandPointerDown(s, pts[0]);
  for (const p of pts.slice(1)) t = freehandPointerMove(t, p, d);
  return freehandPointerUp(t, pts[pts.length - 1], d);
};

describe("freeform drawing", () => {
  it("three corners and a click near the first give a closed, filled triangle", () => {
    let s = newFreehand("freeform");
    for (const p of [{ x: 0, y: 0 }, { x: 1_000_000, y: 0 }, { x: 500_000, y: 800_000 }]) s = click(s, p);
    s = click(s, { x: 50_000, y: 20_000 });
    expect(s.done).toEqual({ closed: true });
    const r = freehandResult(s, d.step / 2)!;
    expect(r.path.fill).toBe(true);
    expect(r.path.commands).toEqual([
      { kind: "moveTo", x: 0, y: 0 },
      { kind: "lineTo", x: 1_000_000, y: 0 },
      { kind: "lineTo", x: 500_000, y: 800_000 },
      { kind: "close" },
    ]);
    expect(r.frame).toEqual({ x: 0, y: 0, w: 1_000_000, h: 800_000, rotationDeg: 0 });
  });

  it("a click on the last point adds nothing; a drag only adds free points and the drawing goes on", () => {
    let s = click(newFreehand("freeform"), { x: 0, y: 0 });
    s = click(s, { x: 100_000, y: 0 });
    s = click(s, { x: 100_000 + d.step / 8, y: 0 });
    expect(s.points).toHaveLength(2);
    s = drag(s, [{ x: 100_000, y: 0 }, { x: 110_000, y: 0 }, { x: 140_000, y: 0 }, { x: 200_000, y: 50_000 }]);
    expect(s.points.map((p) => p.free)).toEqual([false, false, true, true]);
    expect(s.done).toBeNull();
    expect(s.dragged).toBe(false);
  });

  it("finishing drops near duplicates, closes onto the start and drops that last point", () => {
    const points: FreehandPoint[] = [
      { x: 0, y: 0, free: false },
      { x: 0, y: 1000, free: false },
      { x: 500_000, y: 0, free: false },
      { x: 500_000, y: 500_000, free: false },
      { x: 10_000, y: 10_000, free: false },
    ];
    const s = freehandFinish({ ...newFreehand("freeform"), points }, d);
    expect(s.done).toEqual({ closed: true });
    expect(s.points.map((p) => [p.x, p.y])).toEqual([[0, 0], [500_000, 0], [500_000, 500_000]]);
  });

  it("finishing with a single point starts over", () => {
    const s = freehandFinish(click(newFreehand("freeform"), { x: 5, y: 5 }), d);
    expect(s).toEqual(newFreehand("freeform"));
    expect(freehandResult(s, 1)).toBeNull();
  });

  it("a finished drawing is left as it is", () => {
    const s = freehandFinish({ ...newFreehand("freeform"), points: [{ x: 0, y: 0, free: false }, { x: 9e5, y: 0, free: false }] }, d);
    expect(freehandPointerDown(s, { x: 1, y: 1 })).toBe(s);
    expect(click(s, { x: 1, y: 1 })).toBe(s);
  });

  it("the rubber band follows the cursor while the pointer is up", () => {
    let s = click(newFreehand("freeform"), { x: 0, y: 0 });
    s = freehandPointerMove(s, { x: 7, y: 8 }, d);
    expect(freehandPreviewPoints(s)).toEqual([{ x: 0, y: 0 }, { x: 7, y: 8 }]);
    expect(freehandPreviewPoints(freehandPointerDown(s, { x: 7, y: 8 }))).toEqual([{ x: 0, y: 0 }]);
  });
});

describe("finishing by a double click", () => {
  const prev = { at: { x: 0, y: 0 }, time: 1000, afterDrag: false };
  it.each([
    ["on the spot, soon after", prev, { x: d.snap, y: 0 }, 1499, true],
    ["too late", prev, { x: 0, y: 0 }, 1500, false],
    ["too far", prev, { x: d.snap + 1, y: 0 }, 1100, false],
    ["after a drag", { ...prev, afterDrag: true }, { x: 0, y: 0 }, 1100, false],
    ["without a previous click", null, { x: 0, y: 0 }, 1100, false],
  ] as const)("%s", (_, previous, at, time, want) => {
    expect(isFinishingClick(previous, at, time, d)).toBe(want);
  });
});

describe("scribble", () => {
  it("pressing and releasing without moving draws nothing and starts over", () => {
    expect(click(newFreehand("scribble"), { x: 3, y: 4 })).toEqual(newFreehand("scribble"));
  });

  it("one drag is the whole drawing, open unless it ends at its start", () => {
    const open = drag(newFreehand("scribble"), [{ x: 0, y: 0 }, { x: 100_000, y: 0 }, { x: 200_000, y: 100_000 }]);
    expect(open.done).toEqual({ closed: false });
    const round = drag(newFreehand("scribble"), [
      { x: 0, y: 0 },
      { x: 300_000, y: 0 },
      { x: 300_000, y: 300_000 },
      { x: 40_000, y: 30_000 },
    ]);
    expect(round.done).toEqual({ closed: true });
    const r = freehandResult(round, d.step / 2)!;
    expect(r.path.fill).toBe(true);
    expect(r.path.commands[r.path.commands.length - 1]).toEqual({ kind: "close" });
    expect(r.path.commands.slice(1, -1).every((c) => c.kind === "cubicTo")).toBe(true);
  });

  it("moves shorter than a step collect nothing", () => {
    let s = freehandPointerDown(newFreehand("scribble"), { x: 0, y: 0 });
    s = freehandPointerMove(s, { x: d.step - 1, y: 0 }, d);
    expect(s.points).toHaveLength(1);
    expect(s.dragged).toBe(false);
  });
});

describe("paths from drawings", () => {
  it("a drag over (0, 0), (10, 0.1), (20, 0) with tolerance 1 simplifies to its ends", () => {
    expect(simplifyPolyline([{ x: 0, y: 0 }, { x: 10, y: 0.1 }, { x: 20, y: 0 }], 1)).toEqual([{ x: 0, y: 0 }, { x: 20, y: 0 }]);
  });

  it("keeps the farthest point when it strays beyond the tolerance, and splits there", () => {
    const pts = [{ x: 0, y: 0 }, { x: 5, y: 5 }, { x: 10, y: 0 }, { x: 15, y: 0.2 }, { x: 20, y: 0 }];
    expect(simplifyPolyline(pts, 1)).toEqual([{ x: 0, y: 0 }, { x: 5, y: 5 }, { x: 10, y: 0 }, { x: 20, y: 0 }]);
  });

  it("a closed loop measures from its start", () => {
    const pts = [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 3, y: 0 }, { x: 0, y: 0 }];
    expect(simplifyPolyline(pts, 1)).toEqual([{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 0, y: 0 }]);
  });

  it("free points become cubics through the simplified points; corners stay lines", () => {
    const cmds = freehandCommands(
      [
        { x: 0, y: 0, free: false },
        { x: 60, y: 0, free: true },
        { x: 60, y: 60, free: true },
        { x: 0, y: 60, free: false },
      ],
      false,
      1,
    );
    expect(cmds).toEqual([
      { kind: "moveTo", x: 0, y: 0 },
      { kind: "cubicTo", x1: 10, y1: 0, x2: 50, y2: -10, x: 60, y: 0 },
      { kind: "cubicTo", x1: 70, y1: 10, x2: 60, y2: 50, x: 60, y: 60 },
      { kind: "lineTo", x: 0, y: 60 },
    ]);
  });

  it("commandBounds takes control points, whole units, at least 1 × 1", () => {
    expect(commandBounds([])).toEqual({ x: 0, y: 0, w: 1, h: 1 });
    expect(commandBounds([{ kind: "moveTo", x: 2.5, y: 3 }])).toEqual({ x: 2, y: 3, w: 1, h: 1 });
    expect(
      commandBounds([
        { kind: "moveTo", x: 0.5, y: 0 },
        { kind: "cubicTo", x1: -3.2, y1: 0, x2: 10.1, y2: 7, x: 5, y: 5 },
      ]),
    ).toEqual({ x: -4, y: 0, w: 15, h: 7 });
  });
});
