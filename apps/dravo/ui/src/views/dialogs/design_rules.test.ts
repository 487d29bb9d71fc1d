import { describe, expect, it } from "vitest";

import type { ColorScheme, Theme } from "../../platform/model/generated";
import {
  BACKGROUND_STYLES, currentEffectPreset, customSize, EFFECT_PRESETS, fontPresetChecked, fontSchemeOf, FONT_PRESETS, schemesEqual,
  schemeVariant, sizeInCm, themeVariants, type BuiltinTheme,
} from "./design_rules";

const A = ["A1", "A2", "A3", "A4", "A5", "A6"];
const scheme = (name: string, accents = A): ColorScheme => ({ name, colors: ["D1", "L1", "D2", "L2", ...accents, "HL", "FH"] });
const theme = (name: string, colors: ColorScheme, effectStyles: unknown[] = []): Theme =>
  ({ name, colors, fonts: fontSchemeOf(FONT_PRESETS[0]), format: { name: "", fillStyles: [], lineStyles: [], bgFillStyles: [], effectStyles } }) as Theme;

describe("theme variants", () => {
  it.each([
    [0, "Base", A],
    [1, "Base 2", ["A2", "A3", "A4", "A5", "A6", "A1"]],
    [2, "Base 3", ["A3", "A4", "A5", "A6", "A1", "A2"]],
    [3, "Base 4", ["A4", "A5", "A6", "A1", "A2", "A3"]],
  ])("variant %i turns only the accents", (k, name, accents) => {
    expect(schemeVariant(scheme("Base"), k)).toEqual(scheme(name, accents));
  });

  it("turn the built-in theme of the same name, else the theme's own colours", () => {
    const builtin: BuiltinTheme = { id: "b", theme: theme("Base", scheme("Base", ["B1", "B2", "B3", "B4", "B5", "B6"])) };
    // The document's theme carries variant 2 already: the variants start again from the built-in scheme.
    const doc = theme("Base", schemeVariant(builtin.theme.colors, 1));
    expect(themeVariants(doc, [builtin]).map((v) => v.colors[4])).toEqual(["B1", "B2", "B3", "B4"]);
    expect(themeVariants(theme("Other", scheme("Own")), [builtin]).map((v) => v.name)).toEqual(["Own", "Own 2", "Own 3", "Own 4"]);
  });

  it("schemes are equal ignoring letter case, never with another number of colours", () => {
    const lower: ColorScheme = { name: "x", colors: scheme("y").colors.map((c) => c.toLowerCase()) };
    expect(schemesEqual(scheme("y"), lower)).toBe(true);
    expect(schemesEqual(scheme("y"), { name: "y", colors: scheme("y").colors.slice(0, 11) })).toBe(false);
    expect(schemesEqual(scheme("y"), schemeVariant(scheme("y"), 1))).toBe(false);
  });
});

describe("font and effect presets", () => {
  it("a font preset is checked by its heading and body Latin fonts alone", () => {
    const p = FONT_PRESETS.find((f) => f.name === "Corvane Editorial")!;
    expect(fontSchemeOf(p)).toEqual({
      name: "Corvane Editorial", majorLatin: "Georgia", minorLatin: "Verdana",
      majorEastAsian: "", minorEastAsian: "", majorComplexScript: "", minorComplexScript: "",
    });
    expect(fontPresetChecked(p, { ...fontSchemeOf(p), name: "Mine", majorEastAsian: "MS Mincho" })).toBe(true);
    expect(fontPresetChecked(p, { ...fontSchemeOf(p), minorLatin: "Georgia" })).toBe(false);
  });

  it("shadows are black with an alpha, lengths in EMU from points", () => {
    const intense = EFFECT_PRESETS.find((p) => p.id === "intense")!;
    expect(intense.styles[2]).toEqual({
      shadow: { blur: 177800, distance: 101600, directionDeg: 45, color: { base: { kind: "rgb", value: "000000" }, mods: [{ kind: "alpha", value: 60000 }] } },
    });
    expect(EFFECT_PRESETS.find((p) => p.id === "lifted")!.styles[0]).toEqual({});
  });

  it("the current effect preset is the one equal to the theme's styles, else none", () => {
    for (const p of EFFECT_PRESETS) expect(currentEffectPreset(theme("T", scheme("T"), JSON.parse(JSON.stringify(p.styles))))?.id).toBe(p.id);
    const office = EFFECT_PRESETS[0].styles;
    expect(currentEffectPreset(theme("T", scheme("T"), [...office.slice(0, 2), {}]))?.id).toBe("flat");
    expect(currentEffectPreset(theme("T", scheme("T"), [{}, {}]))).toBeNull();
  });
});

describe("custom slide size", () => {
  it.each([
    [25.4, 19.05, { width: 9144000, height: 6858000 }],
    [2.54, 142.24, { width: 914400, height: 51206400 }],
    [33.867, 19.05, { width: 12192120, height: 6858000 }],
    [2.53, 19.05, null],
    [25.4, 142.25, null],
    [Number.NaN, 10, null],
  ])("%s × %s cm", (w, h, size) => {
    expect(customSize(w, h)).toEqual(size);
  });

  it("starts from the current size in centimetres, else widescreen", () => {
    expect(sizeInCm({ width: 9144000, height: 6858000 })).toEqual({ width: 25.4, height: 19.05 });
    expect(sizeInCm(undefined)).toEqual({ width: 33.87, height: 19.05 });
  });
});

describe("background styles", () => {
  it("are the three background fill styles, each in light1, light2, dark2 and dark1", () => {
    expect(BACKGROUND_STYLES.map((s) => s.id)).toEqual([
      "1001-light1", "1001-light2", "1001-dark2", "1001-dark1", "1002-light1", "1002-light2", "1002-dark2", "1002-dark1",
      "1003-light1", "1003-light2", "1003-dark2", "1003-dark1",
    ]);
    expect(BACKGROUND_STYLES[6]).toEqual({
      id: "1002-dark2", n: 7, background: { kind: "style", value: { index: 1002, color: { kind: "theme", value: { slot: "dark2", tint: 0 } } } },
    });
  });
});
