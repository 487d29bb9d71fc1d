import { describe, expect, it } from "vitest";

import type { BodyProps, RunProperties, TextBody, TextParagraphProps, Theme } from "../../platform/model/generated";
import { autofitProps, dateText, dateTexts, fieldText, heightToFit, isEmptyBody, placeBody, shrinkStep, shrinkUpdate, sizeToFit } from "./text_body";
import type { TextEnvironment } from "./text_layout";
import { estimateMeasure, runStyleOf } from "./text_style";

const theme = { name: "t", colors: { name: "c", colors: [] }, fonts: { minorLatin: "Calibri" } } as unknown as Theme;
const noInsets = { left: 0, top: 0, right: 0, bottom: 0 };
const env = (width: number, height: number): TextEnvironment => ({
  width, height, measure: estimateMeasure,
  runStyle: (p: RunProperties | undefined) => runStyleOf(p, undefined, { theme }),
  paragraphProps: (p: TextParagraphProps | undefined) => p ?? {},
});
// n lines of 18 pt text, one letter wide (12 pixels with the estimate).
const linesBody = (n: number, props: BodyProps = {}, para: TextParagraphProps = {}): TextBody => ({
  props: { insets: noInsets, ...props },
  paragraphs: [{ props: para, runs: [{ text: Array.from({ length: n }, () => "a").join("\n") }] }],
});

describe("shrink on overflow", () => {
  it.each<[string, number, number, { fontScale: number; lineReduction: number }]>([
    ["fits at full size", 10, 300, { fontScale: 1, lineReduction: 0 }],
    ["needs a 10 % line reduction", 10, 260, { fontScale: 1, lineReduction: 0.1 }],
    ["needs step 5", 10, 200, { fontScale: 0.85, lineReduction: 0.2 }],
    ["never fits", 100, 50, { fontScale: 0.25, lineReduction: 0.2 }],
  ])("%s", (_n, lines, h, want) => {
    expect(shrinkStep(linesBody(lines, { autofit: "shrink" }), env(400, h))).toEqual(want);
  });

  it("stores the step only where it shrinks", () => {
    expect(autofitProps({ autofit: "shrink", fontScale: 50000, lineReduction: 10000 }, { fontScale: 1, lineReduction: 0 })).toEqual({ autofit: "shrink" });
    expect(autofitProps({ autofit: "shrink" }, { fontScale: 0.85, lineReduction: 0.2 })).toEqual({ autofit: "shrink", fontScale: 85000, lineReduction: 20000 });
    expect(autofitProps({ autofit: "none", fontScale: 50000 }, { fontScale: 0.5, lineReduction: 0 })).toEqual({ autofit: "none" });
  });

  it("an update is offered only when the stored values are stale", () => {
    expect(shrinkUpdate(linesBody(10, { autofit: "shrink" }), env(400, 200))).toEqual({ autofit: "shrink", insets: noInsets, fontScale: 85000, lineReduction: 20000 });
    expect(shrinkUpdate(linesBody(10, { autofit: "shrink", fontScale: 85000, lineReduction: 20000 }), env(400, 200))).toBeNull();
    expect(shrinkUpdate(linesBody(1, { autofit: "shrink", fontScale: 85000, lineReduction: 20000 }), env(400, 200))).toEqual({ autofit: "shrink", insets: noInsets });
    expect(shrinkUpdate(linesBody(10, { autofit: "none" }), env(400, 10))).toBeNull();
  });

  it("stored values are drawn even when the text has changed since", () => {
    const p = placeBody(linesBody(1, { autofit: "shrink", fontScale: 50000 }), env(400, 200));
    expect(p.fragments[0].fontSize).toBe(12);
  });
  it("text that never fits uses the last step and overflows", () => {
    const p = placeBody(linesBody(100, { autofit: "shrink" }), env(400, 50));
    expect([p.fontScale, p.lineReduction, p.overflow]).toEqual([0.25, 0.2, true]);
  });
});

function expectPoints(fs: { x: number; y: number }[], want: [number, number][]) {
  expect(fs).toHaveLength(want.length);
  fs.forEach((f, i) => {
    expect(f.x).toBeCloseTo(want[i][0], 9);
    expect(f.y).toBeCloseTo(want[i][1], 9);
  });
}

describe("placement", () => {
  const twenty = { lineSpacing: { kind: "points", value: 1500 } } as const; // 20-pixel lines
  it("two columns fill the first, then the second", () => {
    const p = placeBody(linesBody(5, { columns: 2 }, twenty), env(200, 60));
    expect(p.overflow).toBe(false);
    expectPoints(p.fragments, [[0, -2], [0, 18], [0, 38], [100, -2], [100, 18]]);
  });
  it("text past both columns overflows and stays in the last one", () => {
    const p = placeBody(linesBody(8, { columns: 2 }, twenty), env(200, 60));
    expect(p.overflow).toBe(true);
    expectPoints(p.fragments.slice(-2), [[100, 58], [100, 78]]);
  });
  it("middle-anchored text twice its box's height extends evenly both ways", () => {
    const p = placeBody(linesBody(4, { anchor: "middle" }, twenty), env(200, 40));
    expect(p.overflow).toBe(true);
    expect(p.fragments[0].y).toBeCloseTo(-2 - 20, 9);
    expect(p.fragments[3].y).toBeCloseTo(58 - 20, 9);
  });
  it("bottom anchoring moves the text to the bottom", () => {
    const p = placeBody(linesBody(1, { anchor: "bottom" }, twenty), env(200, 100));
    expect(p.fragments[0].y).toBeCloseTo(-2 + 80, 9);
  });
  it("stacked text puts one character per line, centred", () => {
    const b: TextBody = { props: { insets: noInsets, vert: "stacked", wrap: false }, paragraphs: [{ runs: [{ text: "abc" }] }] };
    const p = placeBody(b, env(100, 400));
    expect(p.fragments.map((f) => [f.text, f.x])).toEqual([["a", 44], ["b", 44], ["c", 44]]);
  });
  it("rotated text swaps the box and reports its turn", () => {
    const b: TextBody = { props: { insets: noInsets, vert: "rotate270" }, paragraphs: [{ runs: [{ text: "aaaa aaaa" }] }] };
    const p = placeBody(b, env(30, 200));
    expect(p.rotation).toBe(270);
    expect(p.fragments).toHaveLength(1);
    expect(p.overflow).toBe(false);
  });
});

describe("fitting the shape to its text", () => {
  it("the height to fit follows the text and is never below 4 pixels", () => {
    expect(heightToFit(linesBody(2), env(100, 50), 50)).toBe(Math.round(57.6 * 9525));
    const empty: TextBody = { props: { insets: noInsets }, paragraphs: [] };
    expect(heightToFit(empty, env(100, 50), 50)).toBe(38100);
    expect(heightToFit(linesBody(2, { vert: "rotate90" }), env(100, 50), 50)).toBeNull();
  });
  it("a resize box without wrapping grows to its longest line plus a pixel, never narrower", () => {
    const b: TextBody = { props: { insets: noInsets, autofit: "resize", wrap: false }, paragraphs: [{ runs: [{ text: "aaaaaaaaaa" }] }] };
    const envFor = (w: number) => env(w / 9525, 50);
    expect(sizeToFit(b, { w: 50 * 9525, h: 50 * 9525 }, envFor)).toEqual({ w: 121 * 9525, h: Math.round(28.8 * 9525) });
    expect(sizeToFit(b, { w: 500 * 9525, h: 50 * 9525 }, envFor)!.w).toBe(500 * 9525);
    expect(sizeToFit({ ...b, props: { ...b.props, autofit: "none" } }, { w: 1, h: 1 }, envFor)).toBeNull();
  });
});

describe("fields", () => {
  const date = new Date(2025, 11, 17, 9, 5, 7);
  it.each<[string, Parameters<typeof fieldText>[0], number | null, string]>([
    ["slide number on a layout", { kind: "slideNumber" }, null, "‹#›"],
    ["slide number on the third slide", { kind: "slideNumber" }, 3, "3"],
    ["date", { kind: "dateTime", value: { format: 4 } }, 3, "December 17, 2025"],
    ["other", { kind: "other", value: { type: "foo" } }, 3, "stored"],
  ])("%s", (_n, f, n, want) => expect(fieldText(f, "stored", n, (fmt) => dateText(fmt, date, "en"))).toBe(want));

  it.each<[number, string, string]>([
    [0, "en", "12/17/2025"],
    [2, "fr", "Wednesday, December 17, 2025"],
    [2, "de", "Mittwoch, 17. Dezember 2025"],
    [3, "en", "17 December 2025"],
    [5, "en", "17-Dec-25"],
    [7, "de", "Dez-25"],
    [10, "en", "09:05"],
    [99, "en", "12/17/2025"],
  ])("format %d in %s", (f, lang, want) => expect(dateText(f, date, lang)).toBe(want));

  it("all fourteen formats are keyed by number", () => {
    expect(Object.keys(dateTexts(date, "en"))).toEqual(Array.from({ length: 14 }, (_, i) => String(i)));
  });
  it("a body is empty without text and fields", () => {
    expect(isEmptyBody({ paragraphs: [{ runs: [{ text: "" }, { text: "" }] }] })).toBe(true);
    expect(isEmptyBody({ paragraphs: [{ runs: [{ text: "" }] }, {}] })).toBe(false);
    expect(isEmptyBody({ paragraphs: [{ runs: [{ text: "", field: { kind: "slideNumber" } }] }] })).toBe(false);
    expect(isEmptyBody({ paragraphs: [{ runs: [{ text: " " }] }] })).toBe(false);
  });
});
