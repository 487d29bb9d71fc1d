import { describe, expect, it } from "vitest";

import { sectionRanges, slideDrop, sorterTarget, stripDrop, stripDropPosition, type SorterLayout } from "./drop";

const order = [1, 2, 3, 4, 5];
// Two sections: A holds 1, 2; B holds 3, 4, 5.
const ranges = sectionRanges({ sections: [{ name: "A", slideIds: [1, 2] }, { name: "B", slideIds: [3, 4, 5] }] });

describe("a drop on a thumbnail of the slide list", () => {
  it("derives each section's start and count from the order", () => {
    expect(ranges).toEqual([
      { index: 0, name: "A", start: 0, count: 2 },
      { index: 1, name: "B", start: 2, count: 3 },
    ]);
  });

  it.each([
    // dragged, thumbnail position, lower half, result
    [2, 3, true, { kind: "index", index: 3 }],
    [2, 2, false, { kind: "none" }],
    [2, 1, true, { kind: "none" }],
    [2, 1, false, { kind: "none" }],
    [5, 0, false, { kind: "index", index: 0 }],
    [1, 4, true, { kind: "index", index: 4 }],
    [4, 1, true, { kind: "index", index: 2 }],
    [9, 1, true, { kind: "none" }],
  ])("without sections: slide %i on position %i (after: %s)", (dragged, r, after, want) => {
    expect(slideDrop(order, [], dragged, r, after)).toEqual(want);
  });

  it.each([
    // into the earlier section, after its first slide
    [4, 0, true, { kind: "section", section: 0, position: 1 }],
    [4, 1, true, { kind: "section", section: 0, position: 2 }],
    // within its own section, the target counted without the dragged slide
    [3, 4, false, { kind: "section", section: 1, position: 1 }],
    [3, 4, true, { kind: "section", section: 1, position: 2 }],
    // on itself: its own place
    [4, 3, true, { kind: "section", section: 1, position: 1 }],
  ])("with sections: slide %i on position %i (after: %s)", (dragged, r, after, want) => {
    expect(slideDrop(order, ranges, dragged, r, after)).toEqual(want);
  });
});

describe("the strip", () => {
  it.each([
    [5, 0],
    [55, 1],
    [400, 5],
  ])("at x = %i the drop position is %i", (x, want) => {
    expect(stripDropPosition([25, 75, 125, 175, 225], x)).toBe(want);
  });

  it("drops past the last thumbnail as after the last slide", () => {
    expect(stripDrop(order, [], 1, 5)).toEqual({ kind: "index", index: 4 });
    expect(stripDrop(order, [], 5, 5)).toEqual({ kind: "none" });
  });
});

describe("the sorter's drop target", () => {
  // One row of five 100 px thumbnails 20 px apart, at y 40..100; headers above each section.
  const box = (i: number) => ({ left: i * 120, top: 40, right: i * 120 + 100, bottom: 100 });
  const layout: SorterLayout = {
    thumbs: order.map((id, i) => ({ id, position: i, box: box(i) })),
    headers: [{ index: 1, box: { left: 0, top: 0, right: 600, bottom: 32 } }],
  };

  it.each([
    // x, y, sections, target
    [250, 70, false, { before: 3, section: null, key: "b3" }],
    [300, 70, false, { before: 4, section: null, key: "b4" }],
    [590, 70, false, { before: null, section: null, key: "bend" }],
    [290, 30, false, null],
    [300, 34, false, { before: 4, section: null, key: "b4" }],
    [180, 70, true, { before: null, section: 0, key: "e0" }],
    [150, 70, true, { before: 2, section: 0, key: "b2" }],
    [300, 70, true, { before: 4, section: 1, key: "b4" }],
    [300, 10, true, { before: 3, section: 1, key: "s1" }],
  ])("at (%i, %i) with sections %s", (x, y, sections, want) => {
    expect(sorterTarget(order, sections ? ranges : [], sections ? layout : { ...layout, headers: [] }, x, y)).toEqual(want);
  });
});
