import { describe, expect, it } from "vitest";

import type { DravoCommand, PresentationData, Shape, Slide } from "../../platform/model/generated";
import { fitTransform, withAutofit, withTextAutofit } from "./autofit";
import { estimateMeasure } from "./text_style";

const noInsets = { left: 0, top: 0, right: 0, bottom: 0 };
const textShape = (id: number, props: object, text: string, w = 400, h = 300): Shape => ({
  id, transform: { x: 0, y: 0, w: w * 9525, h: h * 9525 },
  kind: { kind: "auto", value: { geometry: "rect", text: { props: { insets: noInsets, ...props }, paragraphs: [{ runs: [{ text }] }] } } },
});
const tenLines = Array.from({ length: 10 }, () => "a").join("\n");
const slide: Slide = {
  id: 1, layout: "obj",
  shapes: [textShape(1, { autofit: "shrink" }, tenLines), textShape(2, { autofit: "none" }, tenLines), textShape(3, { autofit: "shrink" }, "a")],
};
const pres: PresentationData = { slides: [slide], layouts: [] };
const o = { measure: estimateMeasure };
const at = (id: number, h: number, w = 400) => [id, { x: 0, y: 0, w: w * 9525, h: h * 9525 }] as [number, { x: number; y: number; w: number; h: number }];

describe("autofit upkeep of transforms", () => {
  it("a resized shrink body gets its fresh scale with the transform, as one compound", () => {
    const cmd: DravoCommand = { type: "setTransform", shapes: [at(1, 200), at(2, 200), at(3, 200)] };
    expect(withAutofit(cmd, pres, slide, o)).toEqual({
      type: "compound",
      commands: [cmd, { type: "setBodyProps", shapes: [1], props: { autofit: "shrink", insets: noInsets, fontScale: 85000, lineReduction: 20000 } }],
    });
  });
  it("a move without a size change, a body that still fits, and other commands stay as they are", () => {
    const move: DravoCommand = { type: "setTransform", shapes: [[1, { x: 100, y: 0, w: 400 * 9525, h: 300 * 9525 }]] };
    expect(withAutofit(move, pres, slide, o)).toBe(move);
    const wider: DravoCommand = { type: "setTransform", shapes: [at(1, 300, 500)] };
    expect(withAutofit(wider, pres, slide, o)).toBe(wider);
    const other: DravoCommand = { type: "setBodyProps", shapes: [1], props: { autofit: "shrink" } };
    expect(withAutofit(other, pres, slide, o)).toBe(other);
  });
  it("a resize body without wrapping grows to its text", () => {
    const s = textShape(4, { autofit: "resize", wrap: false }, "aaaaaaaaaa", 50, 10);
    expect(fitTransform(pres, slide, s, o)).toEqual({ x: 0, y: 0, w: 121 * 9525, h: Math.round(28.8 * 9525) });
    expect(fitTransform(pres, slide, textShape(5, { autofit: "none" }, "a"), o)).toBeNull();
  });
});

describe("autofit upkeep of text changes", () => {
  // 18 pt estimate: 12 px a character, 28.8 px a line.
  const grow = textShape(10, { autofit: "resize", wrap: true }, "aaaa", 100, 28.8);
  const shrink = textShape(11, { autofit: "shrink" }, "a\na\na", 400, 100);
  const still = textShape(12, { autofit: "none" }, "a", 400, 30);
  const s2: Slide = { id: 1, layout: "obj", shapes: [grow, shrink, still] };
  const p2: PresentationData = { slides: [s2], layouts: [] };
  const tall = (h: number) => ({ x: 0, y: 0, w: 100 * 9525, h: Math.round(h * 9525) });
  it.each<[string, DravoCommand, DravoCommand[]]>([
    ["more text grows a fitting shape to its lines",
      { type: "setTextBody", shape: 10, body: { props: { insets: noInsets, autofit: "resize", wrap: true }, paragraphs: [{ runs: [{ text: "aaaa aaaa aaaa" }] }] } },
      [{ type: "setTransform", shapes: [[10, tall(3 * 28.8)]] }]],
    ["a larger font on some characters of a fitting shape",
      { type: "setRunProps", shape: 10, paragraph: 0, from: 0, to: 2, patch: { size: 3600 } },
      [{ type: "setTransform", shapes: [[10, tall(57.6)]] }]],
    ["spacing after a paragraph of a shrinking shape",
      { type: "setParagraphProps", shape: 11, paragraphs: [0], patch: { spacingAfter: { kind: "points", value: 1800 } } },
      [{ type: "setBodyProps", shapes: [11], props: { insets: noInsets, autofit: "shrink", lineReduction: 20000 } }]],
  ])("%s", (_name, cmd, extra) => {
    expect(withTextAutofit(cmd, p2, s2, o)).toEqual({ type: "compound", commands: [cmd, ...extra] });
    expect(withAutofit(cmd, p2, s2, o)).toEqual({ type: "compound", commands: [cmd, ...extra] });
  });
  it("a compound's steps are taken in turn; unchanged sizes and other shapes add nothing", () => {
    const bigger: DravoCommand = { type: "setRunProps", shape: 10, paragraph: 0, from: 0, to: 4, patch: { size: 3600 } };
    const back: DravoCommand = { type: "setRunProps", shape: 10, paragraph: 0, from: 0, to: 4, patch: { size: null } };
    const both: DravoCommand = { type: "compound", commands: [bigger, back] };
    expect(withTextAutofit(both, p2, s2, o)).toBe(both);
    const other: DravoCommand = { type: "setParagraphProps", shape: 12, paragraphs: [0], patch: { alignment: "center" } };
    expect(withTextAutofit(other, p2, s2, o)).toBe(other);
    const move: DravoCommand = { type: "setRunProps", shape: 99, paragraph: 0, from: 0, to: 1, patch: { bold: true } };
    expect(withTextAutofit(move, p2, s2, o)).toBe(move);
  });
});
