import { describe, expect, it } from "vitest";

import type { DravoCommand, PresentationData, Shape, Slide } from "../model/generated";
import { fitTransform, withAutofit } from "./autofit";
import { estimateMeasure } from "./text_style";

const noInsets = { left: 0, top: 0, right: 0, bottom: 0 };
const textShape = (id: number, props: object, text: string, w = 400, h = 300): Shape => ({
  id, transform: { x: 0, y: 0, w: w * 9525, h: h * 9525 },
  kind: { kind: "auto", value: { geometry: "rect", text: { props: { insets: noInsets, ...props }, paragraphs: [{ runs: [{ text }] }] } } },
} as Shape);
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
