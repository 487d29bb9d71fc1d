import { describe, expect, it } from "vitest";

import type { Slide } from "../../platform/model/generated";
import type { OutlineLine } from "../../document/store/ops/outline";
import { notesPageLayout } from "./NotesPage";
import { caretAfterCommit } from "./outline_caret";
import { linesOf, moveLines, shiftDepth, spliceWork, toggleFormat, workOf } from "./outline_text";
import { readingSlides } from "./ReadingView";
import { advanceText, sorterThumbWidth } from "./SlideSorter";

describe("the notes page", () => {
  it("puts a 501 × 668 page with 11.1 px text in a 900 × 700 area", () => {
    const l = notesPageLayout(900, 700, 16 / 9);
    expect(l.v).toBeCloseTo(66.8, 6);
    expect([l.page.w, l.page.h].map((x) => Math.round(x))).toEqual([501, 668]);
    expect(l.fontPx.toFixed(1)).toBe("11.1");
    // The slide box sits inside the margins, centred, the notes under it.
    expect(l.slide.x).toBeCloseTo((l.page.w - l.slide.w) / 2, 6);
    expect(l.slide.w).toBeLessThanOrEqual(l.page.w - 1.5 * l.v + 1e-9);
    expect(l.notes.y).toBeCloseTo(l.slide.y + l.slide.h + 0.35 * l.v, 6);
    expect(l.notes.y + l.notes.h).toBeCloseTo(l.page.h - 0.75 * l.v, 6);
  });

  it.each([
    [20, 20, 0, 20, 8],
    [200, 2000, (200 - 32) / 7.5, 0, 0],
  ])("in a %i × %i area the scale is %f", (w, h, v) => {
    const l = notesPageLayout(w, h, 4 / 3);
    expect(l.v).toBeCloseTo(v, 6);
    expect(l.notes.h).toBeGreaterThanOrEqual(20);
    expect(l.fontPx).toBeGreaterThanOrEqual(8);
  });
});

describe("the reading view's slides", () => {
  const slides = [1, 2, 3, 4].map((id) => ({ id, hidden: id === 3, transition: id === 2 ? { advanceAfterMs: 3000 } : undefined }) as unknown as Slide);
  it.each([
    [1, [1, 2, 4], 0],
    [4, [1, 2, 4], 2],
    [3, [1, 2, 3, 4], 2],
    [null, [1, 2, 4], 0],
  ])("opened on slide %s plays %j from %i", (current, ids, start) => {
    const r = readingSlides({ slides }, current);
    expect(r.slides.map((s) => s.id)).toEqual(ids);
    expect(r.start).toBe(start);
    expect(r.slides.every((s) => s.transition?.advanceAfterMs == null)).toBe(true);
  });
});

describe("the sorter's texts and sizes", () => {
  it.each([
    [20, 40], [90, 180], [200, 400], [500, 400],
  ])("zoom %i gives %i px thumbnails", (zoom, px) => expect(sorterThumbWidth(zoom)).toBe(px));

  it.each([
    [0, "0:00"], [4400, "0:04"], [59500, "1:00"], [61000, "1:01"], [600000, "10:00"],
  ])("%i ms reads %s", (ms, text) => expect(advanceText(ms)).toBe(text));
});

const L = (depth: number, text: string): OutlineLine => ({ depth, runs: text ? [{ text }] : [] });

describe("outline lines as working text", () => {
  it("keeps depth, soft breaks and formatting through the working body", () => {
    const lines: OutlineLine[] = [L(0, "Title"), { depth: 2, runs: [{ text: "a\nb", props: { bold: true } }], props: { align: "center" } as never }];
    expect(linesOf(workOf(lines))).toEqual(lines);
  });

  it.each([
    // what, from, to, insert, result
    ["a new line at the same depth", 5, 5, "\n", [L(0, "Title"), L(0, ""), L(1, "one")]],
    ["pasted lines at the first line's depth", 9, 9, "x\r\ny", [L(0, "Title"), L(1, "onex"), L(1, "y")]],
    ["a deletion across lines joining them at the first's depth", 3, 8, "", [L(0, "Tite")]],
  ])("%s", (_what, from, to, insert, want) => {
    expect(linesOf(spliceWork(workOf([L(0, "Title"), L(1, "one")]), from, to, insert))).toEqual(want);
  });

  it.each([
    // lines, which, delta, first slide, depths after
    [[0, 1, 2], [1, 2], 1, false, [0, 2, 3]],
    [[0, 1, 9], [2], 1, false, [0, 1, 9]],
    [[0, 1], [0], -1, false, [0, 1]],
    [[0, 1], [1], -1, false, [0, 0]],
    [[0, 1], [0], 1, true, [0, 1]],
    [[0, 1], [0, 1], 1, true, [0, 2]],
    [[0, 1], [0], 1, false, [1, 1]],
  ])("depths %j, lines %j by %i (first slide %s)", (depths, which, delta, first, want) => {
    const w = workOf((depths).map((d, i) => L(d, `l${i}`)));
    expect(linesOf(shiftDepth(w, which, delta as 1 | -1, first)).map((l) => l.depth)).toEqual(want);
  });

  it("moves lines up and down, not past the ends", () => {
    const w = workOf([L(0, "t"), L(1, "a"), L(1, "b")]);
    expect(linesOf(moveLines(w, [2], -1)!).map((l) => l.runs[0]?.text)).toEqual(["t", "b", "a"]);
    expect(moveLines(w, [2], 1)).toBeNull();
    expect(moveLines(w, [0], -1)).toBeNull();
  });

  it("sets bold on all selected text when any lacks it, then removes it from all", () => {
    const w = workOf([{ depth: 0, runs: [{ text: "ab", props: { bold: true } }, { text: "cd" }] }]);
    const on = toggleFormat(w, 1, 3, "bold");
    expect(linesOf(on)[0].runs).toEqual([{ text: "abc", props: { bold: true } }, { text: "d" }]);
    const off = toggleFormat(on, 0, 3, "bold");
    expect(linesOf(off)[0].runs).toEqual([{ text: "abcd" }]);
    expect(linesOf(toggleFormat(w, 0, 4, "underline"))[0].runs).toEqual([{ text: "ab", props: { bold: true, underline: "single" } }, { text: "cd", props: { underline: "single" } }]);
  });
});

describe("the caret after an outline commit", () => {
  it.each([
    // lines (depths), owners, previous lines, joined, caret line, where
    ["a second title makes a new slide", [0, 0, 1], [10, 11], 0, false, 1, { owner: 11, line: 0 }],
    ["a body line of the new slide", [0, 0, 1], [10, 11], 0, false, 2, { owner: 11, line: 1 }],
    ["a demoted title joins the previous slide", [1], [9], 3, true, 0, { owner: 9, line: 3 }],
    ["leading lines join before the slide's own title", [1, 0, 1], [9, 10], 2, true, 2, { owner: 10, line: 1 }],
    ["on the first slide leading lines stay after its title", [1, 0, 1], [10], 0, false, 0, { owner: 10, line: 1 }],
    ["on the first slide its title", [1, 0, 1], [10], 0, false, 1, { owner: 10, line: 0 }],
    ["on the first slide its body after the title", [1, 0, 1], [10], 0, false, 2, { owner: 10, line: 2 }],
  ])("%s", (_what, depths, owners, previous, joined, line, want) => {
    const lines = (depths).map((d) => L(d, "x"));
    expect(caretAfterCommit(lines, owners, previous, joined, line)).toEqual(want);
  });
});
