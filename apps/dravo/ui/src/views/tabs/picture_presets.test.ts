import { describe, expect, it } from "vitest";

import dravoEnglish from "../../platform/i18n/dravo.en.json";
import { fillPlaceholders } from "../../platform/i18n/translator";
import type { Line, Shape, Theme } from "../../platform/model/generated";
import {
  borderColourLine, borderWeightLine, correctionItems, correctionLabel, currentCorrection, currentRecolor, PICTURE_STYLES, pictureStyleCommand,
  recolorPresets, SHADOW_PRESETS, shadowMatches, signedPercent, stylePreview, transparencyLabel, weightChecked,
} from "./picture_presets";

const t = (key: string, params: Record<string, unknown> = {}) => fillPlaceholders((dravoEnglish as Record<string, string>)[key] ?? key, params);

describe("the corrections gallery", () => {
  it("labels brightness 0.2 and contrast −0.4 with signed percentages", () => {
    expect(correctionLabel(t, { brightness: 0.2, contrast: -0.4 })).toBe("Brightness: +20 % Contrast: \u221240 %");
  });

  it.each([[0, "0 %"], [0.4, "+40 %"], [-0.2, "\u221220 %"], [0.004, "0 %"], [-0.004, "0 %"]])("%s reads %s", (v, want) => {
    expect(signedPercent(v)).toBe(want);
  });

  it("has one row per contrast and one column per brightness, and finds the picture's pair", () => {
    const items = correctionItems();
    expect(items.slice(0, 5).map((i) => i.id)).toEqual(["-0.4|-0.4", "-0.2|-0.4", "0|-0.4", "0.2|-0.4", "0.4|-0.4"]);
    expect(items[12].id).toBe(currentCorrection(undefined));
    expect(items.map((i) => i.id)).toContain(currentCorrection({ brightness: 0.2, contrast: -0.4 }));
  });
});

describe("the recolour presets", () => {
  const theme = { colors: { colors: ["000000", "FFFFFF", "44546A", "E7E6E6", "4472C4", "ED7D31", "A5A5A5", "FFC000", "5B9BD5", "70AD47", "0563C1", "954F72"] } } as unknown as Theme;

  it("darkens accent 1 (44 72 C4) to 18 28 45 for duotone 1", () => {
    expect(recolorPresets(theme).find((p) => p.id === "duo1")!.recolor).toEqual({ kind: "duotone", value: { dark: "182845", light: "FFFFFF" } });
  });

  it("run in gallery order with their labels", () => {
    const presets = recolorPresets(null);
    expect(presets.map((p) => p.id).join(" ")).toBe("none grayscale sepia bw25 bw50 bw75 duo1 duo2 duo3 duo4 duo5 duo6");
    expect(presets.map((p) => t(p.labelKey, p.params)).slice(3, 7)).toEqual(["Black and White: 25%", "Black and White: 50%", "Black and White: 75%", "Accent 1 dark"]);
  });

  it.each([
    [undefined, "none"],
    [{ recolor: { kind: "blackWhite", value: { threshold: 0.5 } } }, "bw50"],
    [{ recolor: { kind: "duotone", value: { dark: "123456", light: "FFFFFF" } } }, ""],
  ])("a picture with %j is %j", (p, want) => expect(currentRecolor(recolorPresets(null), p as never)).toBe(want));

  it("labels transparency in whole percent", () => expect(transparencyLabel(t, 0.65)).toBe("Transparency: 65%"));
});

const picture = (id: number, line?: Line): Shape =>
  ({ id, transform: { x: 0, y: 0, w: 10, h: 10 }, kind: { kind: "picture", value: { media: 1 } }, ...(line ? { line } : {}) }) as Shape;
const rect = { id: 9, transform: { x: 0, y: 0, w: 10, h: 10 }, kind: { kind: "auto", value: { geometry: "rect" } } } as Shape;
const style = (id: string) => PICTURE_STYLES.find((s) => s.id === id)!;

describe("the picture styles", () => {
  it("Oval, White Frame on three pictures is one compound of their geometry, shadow and line", () => {
    expect(pictureStyleCommand([picture(1), picture(2), rect, picture(3)], style("ovalFrame"))).toEqual({
      type: "compound",
      commands: [
        { type: "setPictureProps", shapes: [1, 2, 3], patch: { geometry: "ellipse", shadow: { color: { kind: "rgb", value: "000000" }, alpha: 0.4, blur: 127000, distance: 0, directionDeg: 0 } } },
        { type: "setShapeStyle", shapes: [1, 2, 3], line: { fill: { kind: "solid", value: { kind: "rgb", value: "FFFFFF" } }, width: 57150, dash: "solid" } },
      ],
    });
  });

  it("a style without border or shadow removes both and leaves the geometry", () => {
    expect(pictureStyleCommand([picture(4)], style("plain"))).toEqual({
      type: "compound",
      commands: [
        { type: "setPictureProps", shapes: [4], patch: { shadow: null } },
        { type: "setShapeStyle", shapes: [4], line: { fill: { kind: "none" }, width: 12700, dash: "solid" } },
      ],
    });
    expect(pictureStyleCommand([rect], style("plain"))).toBeNull();
  });

  it.each([
    ["ovalFrame", { radius: "50%", border: { width: 2, colour: "FFFFFF" }, shadow: { dx: 3, dy: 0, blur: 10, alpha: 0.4 } }],
    ["thinBlack", { border: { width: 1, colour: "000000" } }],
    ["rounded", { radius: "18%", shadow: { dx: 0, dy: 3, blur: 4, alpha: 0.4 } }],
    ["snip", { clip: "polygon(0 0, 78% 0, 100% 22%, 100% 100%, 0 100%)", border: { width: 1, colour: "404040" } }],
    ["hexagon", { clip: "polygon(25% 0, 75% 0, 100% 50%, 75% 100%, 25% 100%, 0 50%)", shadow: { dx: 2.121, dy: 2.121, blur: 4, alpha: 0.4 } }],
  ])("%s previews as %j", (id, want) => expect(stylePreview(style(id))).toEqual(want));
});

describe("the picture border", () => {
  const solid = (rgb: string, width: number, dash = "solid"): Line => ({ fill: { kind: "solid", value: { kind: "rgb", value: rgb } }, width, dash }) as Line;

  it("Border Weight on a picture without a border gives a black solid border of that weight", () => {
    expect(borderWeightLine(undefined, 3)).toEqual(solid("000000", 38100));
    expect(borderWeightLine({ fill: { kind: "none" }, width: 12700, dash: "dash" } as Line, 0.75)).toEqual(solid("000000", 9525, "dash"));
  });

  it("Border Weight keeps the colour and dash of a solid border", () => {
    expect(borderWeightLine(solid("C00000", 12700, "dot"), 6)).toEqual(solid("C00000", 76200, "dot"));
  });

  it.each([
    ["a solid border keeps its width", solid("000000", 28575, "dash"), solid("FF0000", 28575, "dash")],
    ["no border takes 12700", { fill: { kind: "none" }, width: 50800, dash: "solid" } as Line, solid("FF0000", 12700)],
    ["a solid border of width 0 takes 12700", solid("000000", 0), solid("FF0000", 12700)],
  ])("a colour on %s", (_, current, want) => expect(borderColourLine(current, { kind: "rgb", value: "FF0000" })).toEqual(want));

  it("checks a weight within 1 EMU of a solid line only", () => {
    expect(weightChecked(solid("000000", 19051), 1.5)).toBe(true);
    expect(weightChecked(solid("000000", 19052), 1.5)).toBe(false);
    expect(weightChecked({ fill: { kind: "none" }, width: 19050 } as Line, 1.5)).toBe(false);
  });

  it("checks the shadow preset equal to the picture's", () => {
    const on = (p: unknown) => SHADOW_PRESETS.filter((s) => shadowMatches(s, p as never)).map((s) => s.id);
    expect(on(undefined)).toEqual(["none"]);
    expect(on({ shadow: SHADOW_PRESETS[5].shadow })).toEqual(["c"]);
    expect(on({ shadow: { ...SHADOW_PRESETS[1].shadow!, alpha: 0.5 } })).toEqual([]);
  });
});
