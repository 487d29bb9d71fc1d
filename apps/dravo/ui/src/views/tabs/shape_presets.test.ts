import { describe, expect, it } from "vitest";

import type { Connector, Theme } from "../../platform/model/generated";
import { ARROW_PRESETS, arrowPresetChecked, SHAPE_STYLES, shapeStyleColours } from "./shape_presets";

describe("the shape styles", () => {
  it("run fill, light, outline, each over accents 1 to 6", () => {
    expect(SHAPE_STYLES.map((s) => s.id).join(" ")).toBe(
      "fill-1 fill-2 fill-3 fill-4 fill-5 fill-6 light-1 light-2 light-3 light-4 light-5 light-6 outline-1 outline-2 outline-3 outline-4 outline-5 outline-6");
  });

  const theme = { colors: { colors: ["000000", "FFFFFF", "44546A", "E7E6E6", "4472C4", "ED7D31", "A5A5A5", "FFC000", "5B9BD5", "70AD47", "0563C1", "954F72"] } } as unknown as Theme;
  it.each([
    ["fill-1", { fill: "#4472C4", stroke: "#2F5597", strokeWidth: 1, text: "#FFFFFF" }],
    ["light-2", { fill: "#FBE5D6", stroke: "#ED7D31", strokeWidth: 1, text: "#333" }],
    ["outline-6", { fill: "none", stroke: "#70AD47", strokeWidth: 2, text: "#333" }],
  ])("%s previews as %j", (id, want) => {
    expect(shapeStyleColours(SHAPE_STYLES.find((s) => s.id === id)!, theme)).toEqual(want);
  });
});

describe("the arrowhead presets", () => {
  const checked = (c: Connector | undefined) => ARROW_PRESETS.filter((p) => arrowPresetChecked(p, c)).map((p) => p.id);
  it.each([
    ["no connector data", undefined, ["none"]],
    ["a tail triangle, head missing", { tail: { kind: "triangle" } }, ["end"]],
    ["both ovals", { head: { kind: "oval" }, tail: { kind: "oval" } }, ["ovalBoth"]],
    ["a head stealth matches no preset", { head: { kind: "stealth" } }, []],
  ] as [string, Connector | undefined, string[]][])("%s checks %j", (_, c, want) => expect(checked(c)).toEqual(want));
});
