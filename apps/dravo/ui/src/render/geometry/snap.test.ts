import fc from "fast-check";
import { describe, expect, it } from "vitest";

import {
  anchorAxes, anchorSnap, coincidentGuides, dragSnap, dropGuide, equalSpacing, gridlines, gridStepPx, nearestOffset, newGuide,
  rulerTicks, snapTargets, type SnapTargets,
} from "./snap";

const slide = { w: 1280, h: 720 };
const box = (x: number, y: number, w = 100, h = 100) => ({ x, y, w, h });

describe("nearest offset", () => {
  it.each([
    ["the smallest within the threshold", [10, 50], [13, 52], 4, 2],
    ["none within the threshold", [10], [20], 4, 0],
    ["exactly at the threshold", [10], [14], 4, 4],
    ["the first on a tie", [10, 20], [7, 23], 4, -3],
  ])("%s", (_, values, targets, threshold, offset) => {
    expect(nearestOffset(values, targets, threshold)).toBe(offset);
  });

  it("never moves a value further than the threshold and never past a nearer target", () => {
    fc.assert(fc.property(
      fc.array(fc.double({ min: -2000, max: 2000, noNaN: true }), { minLength: 1, maxLength: 4 }),
      fc.array(fc.double({ min: -2000, max: 2000, noNaN: true }), { maxLength: 6 }),
      fc.double({ min: 0, max: 20, noNaN: true }),
      (values, targets, threshold) => {
        const d = nearestOffset(values, targets, threshold);
        expect(Math.abs(d)).toBeLessThanOrEqual(threshold);
        for (const v of values) for (const t of targets) if (Math.abs(t - v) <= threshold) expect(Math.abs(d)).toBeLessThanOrEqual(Math.abs(t - v));
      },
    ));
  });
});

it("lists the coincident targets rounded, once each, ascending", () => {
  expect(coincidentGuides([300.004, 100, 300, 99.5], [300, 100.001])).toEqual([100, 300]);
});

describe("drag snap", () => {
  const other = box(500, 300);
  const targets = snapTargets({ slide, others: [other], smart: true, guides: null });
  const opts = { shapes: true, grid: 0, threshold: 4 };

  it.each([
    ["a centre 3 px off snaps to it with one guide", 3, -3, [550]],
    ["a centre 5 px off stays", 5, 0, []],
  ])("%s", (_, off, dx, v) => {
    // A narrower box whose centre stands at 550 + off on x, far away on y.
    const r = dragSnap(box(520 + off, 40, 60, 30), targets, opts);
    expect(r.dx).toBeCloseTo(dx, 9);
    expect(r.guides.v).toEqual(v);
  });

  it("snaps to equal spacing on a row and shows two segments", () => {
    const others = [box(0, 200), box(200, 200)];
    const t = snapTargets({ slide: { w: 5000, h: 5000 }, others, smart: true, guides: null });
    // 100 apart; the third at 98 past the second goes to 100.
    const r = dragSnap(box(398, 200), t, { shapes: true, grid: 0, threshold: 4 });
    expect(r.dx).toBeCloseTo(2, 9);
    expect(r.guides.spacing).toEqual([{ axis: "x", at: 250, segments: [[100, 200], [300, 400]] }]);
  });

  it("with smart guides off and no guides shown, only the grid moves the box", () => {
    const t = snapTargets({ slide, others: [other], smart: false, guides: null });
    expect(dragSnap(box(501, 299), t, { shapes: false, grid: 0, threshold: 4 })).toMatchObject({ dx: 0, dy: 0 });
    const r = dragSnap(box(503, 299), t, { shapes: false, grid: 8, threshold: 4 });
    expect(r.dx).toBeCloseTo(1, 9);
    expect(r.dy).toBeCloseTo(-3, 9);
  });

  it("snaps to shown guides even without smart guides", () => {
    const t = snapTargets({ slide, others: [], smart: false, guides: { vertical: [200 * 9525], horizontal: [] } });
    expect(dragSnap(box(202, 0), t, { shapes: false, grid: 0, threshold: 4 }).dx).toBeCloseTo(-2, 9);
  });

  it("keeps the box's snapped lines within the threshold of where the pointer put it", () => {
    const t: SnapTargets = snapTargets({ slide, others: [box(100, 100), box(700, 400, 50, 80)], smart: true, guides: null });
    fc.assert(fc.property(fc.double({ min: -100, max: 1300, noNaN: true }), fc.double({ min: -100, max: 800, noNaN: true }), (x, y) => {
      const r = dragSnap(box(x, y, 60, 40), t, { shapes: true, grid: 0, threshold: 4 });
      expect(Math.abs(r.dx)).toBeLessThanOrEqual(4);
      expect(Math.abs(r.dy)).toBeLessThanOrEqual(4);
    }));
  });
});

describe("equal spacing", () => {
  it.each([
    ["repeats the gap after the box", [box(300, 0), box(500, 0)], box(102, 0), -2],
    ["centres between two neighbours", [box(0, 0), box(400, 0)], box(201, 0), -1],
    ["ignores shapes off the box's row", [box(0, 500), box(200, 500)], box(398, 0), 0],
  ])("%s", (_, others, moved, offset) => {
    expect(equalSpacing(moved, others, "x", 4).offset).toBeCloseTo(offset, 9);
  });
});

describe("anchor snap", () => {
  const t = snapTargets({ slide, others: [box(500, 300)], smart: true, guides: null });
  it.each([
    ["middle-left", { x: 502, y: 302 }, { x: 500, y: 302 }],
    ["top-center", { x: 502, y: 302 }, { x: 502, y: 300 }],
    ["bottom-right", { x: 598, y: 402 }, { x: 600, y: 400 }],
    ["rotater", { x: 502, y: 302 }, { x: 502, y: 302 }],
  ])("the %s anchor snaps on its own axes", (name, p, q) => {
    expect(anchorSnap(p, t, 4, anchorAxes(name), 0).point).toEqual(q);
  });

  it("rounds a moving axis without a guide to the grid", () => {
    expect(anchorSnap({ x: 250, y: 5 }, t, 4, { x: true, y: false }, 8).point).toEqual({ x: 248, y: 5 });
  });
});

describe("grid", () => {
  it.each([
    [76200, true, 8],
    [76200, false, 0],
    [0.5, true, 0],
    [0, true, 0],
    [-76200, true, 0],
    [Number.NaN, true, 0],
  ])("a spacing of %s EMU (snap %s) gives a step of %s px", (spacing, on, step) => {
    expect(gridStepPx(spacing, on)).toBe(step);
  });

  it("draws no gridlines for a spacing below one EMU and ends", () => {
    expect(gridlines(slide, 0.2, 1)).toEqual({ xs: [], ys: [] });
    expect(gridlines(slide, 0, 1)).toEqual({ xs: [], ys: [] });
  });

  it("draws every third grid step when a step is 2 screen px", () => {
    const g = gridlines({ w: 100, h: 50 }, 76200, 0.25);
    expect(g.xs).toEqual([24, 48, 72, 96]);
    expect(g.ys).toEqual([24, 48]);
  });
});

describe("guides", () => {
  const size = { width: 12192000, height: 6858000 };
  const guides = [{ orient: "vertical" as const, pos: 6096000, color: "E3242B" }];
  it.each([
    ["left of the slide deletes it", -10, false, [], "deleted"],
    ["past the right edge deletes it", 12192001, false, [], "deleted"],
    ["a copy keeps the guide and adds one", 200 * 9525, true, [guides[0], { ...guides[0], pos: 1905000 }], "copied"],
    ["a move changes its place", 1000.4, false, [{ ...guides[0], pos: 1000 }], "moved"],
  ])("a drop %s", (_, pos, copy, list, result) => {
    expect(dropGuide(guides, 0, pos, size, copy)).toEqual({ guides: list, result });
  });

  it("leaves the list for an unknown index", () => {
    expect(dropGuide(guides, 3, 10, size, false)).toEqual({ guides, result: "unchanged" });
  });

  it("places a new guide across the middle unless given a place", () => {
    expect(newGuide("vertical", size)).toEqual({ orient: "vertical", pos: 6096000 });
    expect(newGuide("horizontal", size)).toEqual({ orient: "horizontal", pos: 3429000 });
    expect(newGuide("horizontal", size, 10.6)).toEqual({ orient: "horizontal", pos: 11 });
  });
});

describe("ruler ticks", () => {
  it("counts whole inches from the centre with half and eighth ticks", () => {
    const ticks = rulerTicks(2 * 914400, "in");
    expect(ticks).toHaveLength(17);
    expect(ticks[0]).toEqual({ pos: 0, kind: "major", label: "1" });
    expect(ticks[4]).toEqual({ pos: 457200, kind: "half" });
    expect(ticks[8]).toEqual({ pos: 914400, kind: "major", label: "0" });
    expect(ticks[1].kind).toBe("minor");
  });

  it("marks centimetres in quarters and draws nothing for no length", () => {
    const ticks = rulerTicks(3 * 360000, "cm");
    expect(ticks.filter((t) => t.kind === "major").map((t) => t.label)).toEqual(["1", "0", "1"]);
    expect(ticks.filter((t) => t.kind === "half")).toHaveLength(4);
    expect(rulerTicks(0, "cm")).toEqual([]);
  });
});
