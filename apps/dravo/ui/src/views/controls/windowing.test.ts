import { describe, expect, it } from "vitest";

import { edgeStep, rowAt, rowOffsets, rowsBetween, scrollToShow } from "./windowing";

// Headers of 20 px and rows of 100 px: h r r h r.
const offsets = rowOffsets(["h", "r", "r", "h", "r"], (k) => (k === "h" ? 20 : 100));

describe("the rows of a long list", () => {
  it("places each row after the ones before it and ends with the list's length", () => {
    expect(offsets).toEqual([0, 20, 120, 220, 240, 340]);
    expect(rowOffsets([], () => 10)).toEqual([0]);
  });

  it.each([
    [-5, 0],
    [0, 0],
    [19.9, 0],
    [20, 1],
    [239, 3],
    [339, 4],
    [10_000, 4],
  ])("finds the row at offset %f: %i", (x, row) => {
    expect(rowAt(offsets, x)).toBe(row);
  });

  it.each([
    ["the first rows", 0, 100, [0, 2]],
    ["a span inside one row", 130, 200, [2, 3]],
    ["a span touching a row's start", 120, 240, [2, 5]],
    ["past the end", 400, 500, [0, 0]],
    ["before the start", -300, -10, [0, 0]],
    ["the whole list and more", -50, 10_000, [0, 5]],
  ])("keeps %s", (_what, from, to, want) => {
    expect(rowsBetween(offsets, from, to)).toEqual(want);
  });

  it("has no rows to keep in an empty list", () => {
    expect(rowsBetween([0], 0, 100)).toEqual([0, 0]);
    expect(rowAt([0], 0)).toBe(-1);
  });

  it.each([
    ["a row in view stays where it is", 1, 0, 0],
    ["a row below comes up to the bottom", 4, 0, 340 - 150],
    ["a row above comes down to the top", 1, 200, 20],
    ["the padding before the rows counts", 4, 0, 340 + 16 - 150, 16],
  ])("scrolls the least: %s", (_what, row, scroll, want, lead = 0) => {
    expect(scrollToShow(offsets, row, scroll, 150, lead)).toBe(want);
  });

  it("shows the start of a row taller than the view", () => {
    expect(scrollToShow(offsets, 2, 0, 50)).toBe(120);
  });
});

describe("scrolling at the edges during a drag", () => {
  it.each([
    ["in the middle", 250, 0],
    ["at the top edge", 100, -18],
    ["near the top", 130, -5],
    ["at the bottom edge", 400, 18],
    ["past the bottom", 450, 18],
  ])("%s of a box from 100 to 400", (_what, y, step) => {
    expect(edgeStep(y, 100, 400)).toBe(step);
  });

  it("keeps a short box's edges to a quarter of it each, so its middle never scrolls", () => {
    expect(edgeStep(140, 100, 180)).toBe(0);
    expect(edgeStep(101, 100, 180)).toBeLessThan(0);
  });
});
