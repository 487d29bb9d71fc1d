import { describe, expect, it } from "vitest";

import {
  fitStrip, foldedGroups, foldedWidth, foldingOrder, groupPopupLeft, groupsInFull, markContextual, prepareTabs,
  type RibbonTabSpec,
} from "./folding";

describe("tab preparation", () => {
  const group = (label: string, items: RibbonTabSpec["groups"][number]["items"]) => ({ label, items });
  it("drops groups without a present item and tabs left empty, contextual tabs last", () => {
    const ctx = markContextual<RibbonTabSpec>([{ id: "shape", label: "Shape", groups: [group("Fill", ["x"])] }], "Drawing Tools", "#b45309");
    const tabs: RibbonTabSpec[] = [
      ...ctx,
      { id: "home", label: "Home", groups: [group("Font", ["b"]), group("Empty", []), group("None", false)] },
      { id: "blank", label: "Blank", groups: [group("A", [null, false, undefined]), group("B", undefined)] },
      { id: "insert", label: "Insert", groups: [group("Table", ["t"])] },
    ];
    const out = prepareTabs(tabs);
    expect(out.map((t) => t.id)).toEqual(["home", "insert", "shape"]);
    expect(out[0].groups.map((g) => g.label)).toEqual(["Font"]);
    expect(out[2].contextual).toEqual({ group: "Drawing Tools", color: "#b45309" });
  });
});

describe("group folding", () => {
  it("estimates folded widths from the label", () => {
    expect(foldedWidth("Font")).toBe(52);
    expect(foldedWidth("Paragraph")).toBe(78);
    expect(foldedWidth("")).toBe(52);
  });

  it("folds the right one of equal priorities first, a higher priority before both", () => {
    expect(foldingOrder([{}, {}, {}])).toEqual([2, 1, 0]);
    expect(foldingOrder([{ collapsePriority: 1 }, {}, {}])).toEqual([0, 2, 1]);
    expect(foldingOrder([{}, { collapsePriority: -1 }, {}])).toEqual([2, 0, 1]);
  });

  const labels = ["Clipboard", "Font", "Paragraph"];
  const natural = [120, 200, 240];
  const order = foldingOrder([{}, {}, {}]);
  it.each([
    [560, 3, []],
    [559, 2, [2]],
    [120 + 200 + 78, 2, [2]],
    [120 + 200 + 78 - 1, 1, [2, 1]],
    [120 + 52 + 78, 1, [2, 1]],
    [foldedWidth("Clipboard") + 52 + 78, 0, [2, 1, 0]],
    [10, 0, [2, 1, 0]],
  ])("at %i px shows %i in full", (available, full, folded) => {
    expect(groupsInFull(natural, labels, order, available)).toBe(full);
    expect([...foldedGroups(order, full)]).toEqual(folded);
  });

  it("narrowing folds every group, widening unfolds them in reverse", () => {
    const seen: number[][] = [];
    for (const w of [600, 500, 350, 200, 100, 200, 350, 500, 600])
      seen.push([...foldedGroups(order, groupsInFull(natural, labels, order, w))]);
    expect(seen.slice(0, 5)).toEqual([[], [2], [2, 1], [2, 1, 0], [2, 1, 0]]);
    expect(seen.slice(4)).toEqual([...seen.slice(0, 5)].reverse());
  });

  it("folds one more when the drawing overflows and keeps that ceiling for this width only", () => {
    const base = { naturalWidths: natural, labels, priorities: [0, 0, 0], available: 560, stripWidth: 568 };
    const first = fitStrip({ ...base, currentFull: 3, drawnWidth: 563, ceiling: null });
    expect(first).toEqual({ full: 2, ceiling: { width: 568, full: 2 } });
    // Redrawn with one folded, the ceiling holds although the estimate fits all.
    expect(fitStrip({ ...base, currentFull: 2, drawnWidth: 500, ceiling: first.ceiling }).full).toBe(2);
    // A different width drops it.
    expect(fitStrip({ ...base, stripWidth: 600, available: 592, currentFull: 2, drawnWidth: 500, ceiling: first.ceiling }))
      .toEqual({ full: 3, ceiling: null });
    // Within 1 px of the space nothing changes.
    expect(fitStrip({ ...base, currentFull: 3, drawnWidth: 561, ceiling: null })).toEqual({ full: 3, ceiling: null });
  });
});

describe("group popup placement", () => {
  it.each([
    [100, 300, 1000, 100],
    [800, 300, 1000, 696],
    [50, 400, 300, 4],
    [2, 100, 1000, 2],
  ])("button at %i, popup %i wide, window %i → %i", (left, width, win, want) => {
    expect(groupPopupLeft(left, width, win)).toBe(want);
  });
});
