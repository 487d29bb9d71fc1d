import { describe, expect, it } from "vitest";

import type { RunProperties, TextBody, TextParagraph, TextParagraphProps, Theme } from "../../platform/model/generated";
import { layOutParagraphs, type TextEnvironment } from "./text_layout";
import {
  bulletLabels, estimateMeasure, familyList, levelStylesOf, marginsOf, numberLabel, placeholderDefOf, runStyleOf,
} from "./text_style";

const theme: Theme = {
  name: "t",
  colors: { name: "c", colors: ["111111", "FFFFFF", "0", "0", "4472C4", "0", "0", "0", "0", "0", "0563C1"] },
  fonts: {
    name: "f", majorLatin: "Calibri Light", minorLatin: "Calibri",
    majorEastAsian: "", minorEastAsian: "", majorComplexScript: "", minorComplexScript: "",
  },
};
const noInsets = { left: 0, top: 0, right: 0, bottom: 0 };

function env(width: number, extra: Partial<TextEnvironment> = {}): TextEnvironment {
  return {
    width, height: 500, measure: estimateMeasure,
    runStyle: (p: RunProperties | undefined) => runStyleOf(p, undefined, { theme }),
    paragraphProps: (p: TextParagraphProps | undefined) => p ?? {},
    linkColour: "#0563C1",
    ...extra,
  };
}
const run = (text: string, props: RunProperties = {}) => ({ text, props });
const body = (paragraphs: TextParagraph[], wrap = true): TextBody => ({ props: { insets: noInsets, wrap }, paragraphs });
const lines = (b: TextBody, e: TextEnvironment) => {
  const out = new Map<number, string>();
  for (const f of layOutParagraphs(b, e).fragments) out.set(f.y, (out.get(f.y) ?? "") + f.text);
  return [...out.values()];
};

describe("run styles", () => {
  it.each<[string, string]>([
    ["Calibri", "Calibri, Carlito, sans-serif"],
    ["calibri light", '"calibri light", Carlito, sans-serif'],
    ["Times New Roman", '"Times New Roman", sans-serif'],
    ['A "q" \\ b', '"A \\"q\\" \\\\ b", sans-serif'],
    ["DejaVu_Sans-2", "DejaVu_Sans-2, sans-serif"],
  ])("family %s", (name, want) => expect(familyList(name)).toBe(want));

  it("merges the run over the level defaults and resolves theme fonts and colours", () => {
    const st = runStyleOf(
      { font: { kind: "theme", value: "majorLatin" }, italic: true, underline: "wavy" },
      { size: 2400, bold: true, color: { kind: "theme", value: { slot: "accent1", tint: 0 } } },
      { theme },
    );
    expect(st).toMatchObject({
      family: '"Calibri Light", Carlito, sans-serif', sizePx: 32, bold: true, italic: true,
      underline: true, strike: false, color: "#4472C4", highlight: null, verticalAlign: null,
    });
  });
  it("falls back to the override colour, then dark1, and takes the override's bold", () => {
    expect(runStyleOf({}, {}, { theme }, { color: { kind: "rgb", value: "00ff00" }, bold: true })).toMatchObject({ color: "#00FF00", bold: true, sizePx: 24 });
    expect(runStyleOf({}, {}, { theme }).color).toBe("#111111");
    expect(runStyleOf({ bold: false }, {}, { theme }, { bold: true }).bold).toBe(false);
    expect(runStyleOf({}, {}, { theme: null }).family).toBe("Calibri, Carlito, sans-serif");
  });
});

describe("bullet labels", () => {
  it.each<[string, number, string | null]>([
    ["alphaUcPeriod", 28, "AB."],
    ["alphaLcPeriod", 26, "z."],
    ["alphaLcPeriod", 27, "aa."],
    ["romanLcPeriod", 1994, "mcmxciv."],
    ["romanUcPeriod", 4, "IV."],
    ["arabicParenR", 3, "3)"],
    ["circleNumDbPlain", 1, null],
  ])("%s %d", (scheme, n, want) => expect(numberLabel(scheme, n)).toBe(want));

  it("numbers continue over a deeper paragraph and restart after a plain one or a new scheme", () => {
    const p = (level: number, bullet: TextParagraphProps["bullet"]): TextParagraph => ({ props: { level, bullet }, runs: [run("x")] });
    const num = { kind: "autoNum", value: "arabicPeriod" } as const;
    const paras = [
      p(0, num), p(1, num), p(0, num), p(0, { kind: "none" }), p(0, num),
      p(0, { kind: "autoNum", value: "alphaLcPeriod" }), p(0, { kind: "char", value: "•" }), p(0, num),
    ];
    expect(bulletLabels(paras, (q) => q ?? {})).toEqual(["1.", "1.", "2.", null, "1.", "a.", "•", "1."]);
  });
});

describe("paragraph layout", () => {
  it("an empty paragraph takes one line of 1.2 × its size × the spacing factor", () => {
    const l = layOutParagraphs(body([{ props: { lineSpacing: { kind: "percent", value: 150000 } }, runs: [] }]), env(400));
    expect(l.height).toBeCloseTo(24 * 1.2 * 1.5, 9);
    expect(l.fragments).toEqual([]);
  });
  it("150 % spacing of 12 pt text gives 28.8-pixel lines", () => {
    const b = body([{ props: { lineSpacing: { kind: "percent", value: 150000 } }, runs: [run("a\nb", { size: 1200 })] }]);
    const l = layOutParagraphs(b, env(400));
    expect(l.height).toBeCloseTo(57.6, 9);
    expect(l.fragments[1].y - l.fragments[0].y).toBeCloseTo(28.8, 9);
    expect((l.paragraphs[0].lineHeight as { factor: number }).factor).toBeCloseTo(1.8, 9);
  });
  it("point spacing is a fixed height reduced by the line reduction", () => {
    const b = body([{ props: { lineSpacing: { kind: "points", value: 3000 } }, runs: [run("a")] }]);
    const l = layOutParagraphs(b, env(400), 1, 0.2);
    expect(l.height).toBeCloseTo(40 * 0.8, 9);
    expect((l.paragraphs[0].lineHeight as { fixed: number }).fixed).toBeCloseTo(32, 9);
  });
  it("space before parts a paragraph from the one above; the first starts at the top", () => {
    const before = { spacingBefore: { kind: "points", value: 1200 } as const, spacingAfter: { kind: "points", value: 600 } as const };
    const l = layOutParagraphs(body([{ props: before, runs: [run("a")] }, { props: before, runs: [run("b")] }]), env(400));
    // 18 pt lines of 28.8 px; 12 pt before the second (16 px), 6 pt after each (8 px).
    expect(l.fragments[0].y).toBeCloseTo(0.1 * 24, 9);
    expect(l.fragments[1].y - l.fragments[0].y).toBeCloseTo(28.8 + 8 + 16, 9);
    expect(l.height).toBeCloseTo(2 * 28.8 + 2 * 8 + 16, 9);
    expect(l.paragraphs.map((q) => q.spaceBefore)).toEqual([0, 16]);
  });
  it("words wrap; a long word breaks between characters; one wide character still takes a line", () => {
    // 18 pt text: every character is 12 pixels wide.
    expect(lines(body([{ runs: [run("aa bb cc")] }]), env(60))).toEqual(["aa bb", "cc"]);
    expect(lines(body([{ runs: [run("abcdefghij")] }]), env(48))).toEqual(["abcd", "efgh", "ij"]);
    expect(lines(body([{ runs: [run("ab")] }]), env(5))).toEqual(["a", "b"]);
  });
  // A line measured a fraction of a pixel wider than its box (749 px in
  // 748.8) fits, as the box's own measures do; more than half a pixel wraps.
  it.each<[number, string[]]>([
    [84, ["aaa bbb"]],
    [83.8, ["aaa bbb"]],
    [83.6, ["aaa bbb"]],
    [83.4, ["aaa", "bbb"]],
  ])("a 84-pixel line in a box %s pixels wide", (width, want) => {
    expect(lines(body([{ runs: [run("aaa bbb")] }]), env(width))).toEqual(want);
    // A single word too: it breaks between characters only when it does not fit.
    expect(lines(body([{ runs: [run("aaaaaaa")] }]), env(width)).length).toBe(want.length);
  });
  it("spaces starting a wrapped line go; spaces after a hard break stay", () => {
    expect(lines(body([{ runs: [run("aaaa  bb")] }]), env(48))).toEqual(["aaaa", "bb"]);
    expect(lines(body([{ runs: [run("aaaa\n  bb")] }]), env(480))).toEqual(["aaaa", "  bb"]);
  });
  it("without wrapping, a line runs past the edge and keeps its alignment", () => {
    const at = (alignment: "left" | "center" | "right", text: string) => {
      const l = layOutParagraphs(body([{ props: { alignment }, runs: [run(text)] }], false), env(48));
      expect(l.fragments).toHaveLength(1);
      return { x: l.fragments[0].x, width: l.fragments[0].width, alignment: l.paragraphs[0].alignment };
    };
    // 14 characters of 12 px in 48 px of room.
    expect(at("left", "aaaa bbbb cccc")).toEqual({ x: 0, width: 168, alignment: "left" });
    expect(at("center", "aaaa bbbb cccc")).toEqual({ x: -60, width: 168, alignment: "center" });
    expect(at("right", "aaaa bbbb cccc")).toEqual({ x: -120, width: 168, alignment: "right" });
    expect(at("center", "ab")).toMatchObject({ x: 12 });
  });
  it("centres and right-aligns within the available width when wrapping", () => {
    const at = (alignment: "center" | "right") =>
      layOutParagraphs(body([{ props: { alignment }, runs: [run("ab")] }]), env(100)).fragments[0].x;
    expect(at("center")).toBe(38);
    expect(at("right")).toBe(76);
  });
  it("a superscript is drawn at 0.65 × its size, 0.35 × the line size above the baseline", () => {
    const l = layOutParagraphs(body([{ runs: [run("a"), run("2", { verticalAlign: "superscript" })] }]), env(400));
    const [a, sup] = l.fragments;
    expect(sup.fontSize).toBeCloseTo(15.6, 9);
    const baseA = a.y + 0.85 * 24;
    const baseSup = sup.y + 0.85 * 15.6;
    expect(baseA - baseSup).toBeCloseTo(8.4, 9);
  });
  it("a hyperlink is underlined in the link colour, keeping its link", () => {
    const link = { target: { kind: "url", value: "https://example.com" } } as never;
    const l = layOutParagraphs(body([{ runs: [{ text: "go", props: { color: { kind: "rgb", value: "FF0000" } }, hyperlink: link }] }]), env(400));
    expect(l.fragments[0]).toMatchObject({ fill: "#0563C1", textDecoration: "underline", link });
  });
  it("a bullet sits at the first-line x and the text after its slot; none on an empty paragraph", () => {
    const e = env(400, { margins: () => ({ marginLeft: 30, indent: -30 }) });
    const b = body([
      { props: { bullet: { kind: "char", value: "•" } }, runs: [run("ab")] },
      { props: { bullet: { kind: "char", value: "•" } }, runs: [run("")] },
    ]);
    const l = layOutParagraphs(b, e);
    expect(l.fragments[0]).toMatchObject({ text: "•", x: 0, width: 12 });
    expect(l.fragments[1]).toMatchObject({ text: "ab", x: 30 });
    expect(l.fragments).toHaveLength(2);
    expect(l.paragraphs[0]).toMatchObject({ indent: 0, textX: 30, bullet: "•" });
  });
  it("levels without margins indent 48 pixels each", () => {
    const l = layOutParagraphs(body([{ props: { level: 2 }, runs: [run("a")] }]), env(400));
    expect(l.fragments[0].x).toBe(96);
  });
  it("fields show their text and the insets frame the content", () => {
    const b: TextBody = {
      props: { insets: { left: 9525, top: 19050, right: 0, bottom: 9525 } },
      paragraphs: [{ runs: [{ text: "‹#›", field: { kind: "slideNumber" } }] }],
    };
    const l = layOutParagraphs(b, env(400, { fieldText: () => "7" }));
    expect(l.fragments[0]).toMatchObject({ text: "7", x: 1 });
    expect(l.height).toBeCloseTo(2 + 28.8 + 1, 9);
  });
  it("a word of a hundred thousand characters lays out in bounded time", () => {
    const t0 = performance.now();
    const l = layOutParagraphs(body([{ runs: [run("x".repeat(100000))] }]), env(600));
    expect(l.fragments).toHaveLength(2000);
    expect(performance.now() - t0).toBeLessThan(5000);
  });
});

describe("placeholder inheritance", () => {
  const tr = { x: 0, y: 0, w: 1, h: 1 } as never;
  const defs = [
    { kind: "title", transform: tr, runDefaults: { size: 4400 } },
    { kind: "body", idx: 1, transform: tr, runDefaults: { size: 2800 }, levels: [{ run: { size: 2000 }, marginLeft: 9525 * 40 }] },
    { kind: "body", idx: 2, transform: tr, runDefaults: { size: 1600 } },
    { kind: "footer", idx: 11, transform: tr },
  ] as never[];
  it.each<[string, object, number | null]>([
    ["by idx and class", { placeholder: "body", placeholderIdx: 2 }, 2],
    ["idx 0 goes by kind", { placeholder: "centeredTitle", placeholderIdx: 0 }, 0],
    ["exact kind first", { placeholder: "body" }, 1],
    ["class when no kind matches", { placeholder: "subtitle" }, 1],
    ["footer only matches footer", { placeholder: "slideNumber" }, null],
    ["not a placeholder", {}, null],
  ])("%s", (_n, shape, want) => {
    const d = placeholderDefOf(shape, defs);
    expect(d === null ? null : defs.indexOf(d as never)).toBe(want);
  });
  it("deeper levels lay the master's level style and the definition's own level over the defaults", () => {
    const master = { textStyles: { title: [], other: [], body: [{ run: { size: 1 } }, { run: { size: 2400, bold: true }, marginLeft: 9525 * 10, indent: -9525 * 5 }] } } as never;
    expect(levelStylesOf(defs[1], master, 1).run).toEqual({ size: 2000, bold: true });
    expect(levelStylesOf(defs[1], master, 0).run).toEqual({ size: 2800 });
    expect(levelStylesOf(defs[1], master, 5).run).toEqual({ size: 2400, bold: true });
    expect(marginsOf(defs[1], "body", master, 1)).toEqual({ marginLeft: 40, indent: -5 });
    expect(marginsOf(defs[1], "body", master, 3)).toEqual({ marginLeft: 10, indent: -5 });
  });
});
