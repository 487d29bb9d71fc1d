import { describe, expect, it } from "vitest";

import type { Color, StyleColor, Theme } from "../../platform/model/generated";
import { backgroundColour, colourString, darkenedFill, drawingColour, paletteOf, styleColour } from "./colour";

const theme = (colors: string[]): Theme => ({
  name: "t",
  colors: { name: "c", colors },
  fonts: {
    name: "f", majorLatin: "Calibri Light", minorLatin: "Calibri",
    majorEastAsian: "", minorEastAsian: "", majorComplexScript: "", minorComplexScript: "",
  },
});
const office = theme(["000000", "FFFFFF", "44546A", "E7E6E6", "4472C4", "ED7D31"]);
const th = (slot: string, tint = 0): Color => ({ kind: "theme", value: { slot, tint } } as Color);

describe("drawing colours", () => {
  it.each<[string, Color | undefined, string | null]>([
    ["automatic draws nothing", { kind: "auto" }, null],
    ["absent draws nothing", undefined, null],
    ["rgb upper-cased", { kind: "rgb", value: "a1b2c3" }, "#A1B2C3"],
    ["accent1 darkened", th("accent1", -0.25), "#2F5597"],
    ["accent1 lightened", th("accent1", 0.4), "#8FAADC"],
    ["dark1 lightened half way", th("dark1", 0.5), "#808080"],
    ["a slot the theme lacks takes the default palette", th("accent6"), "#70AD47"],
  ])("%s", (_n, c, want) => {
    expect(drawingColour(c, paletteOf(office))).toBe(want);
  });

  it("the palette drops a leading hash and upper-cases; no theme, no palette", () => {
    expect(paletteOf(theme(["#abcdef"]))).toEqual({ dark1: "ABCDEF" });
    expect(paletteOf(undefined)).toEqual({});
  });
});

describe("background colours", () => {
  it.each<[string, Color | undefined, string]>([
    ["automatic is dark1", { kind: "auto" }, "101010"],
    ["absent is dark1", undefined, "101010"],
    ["rgb", { kind: "rgb", value: "abcdef" }, "ABCDEF"],
    ["tint past −1 is clamped", th("accent1", -7), "000000"],
    ["tint not a number leaves it", th("accent1", Number.NaN), "4472C4"],
  ])("%s", (_n, c, want) => {
    expect(backgroundColour(c, theme(["101010", "FFFFFF", "0", "0", "4472C4"]))).toBe(want);
  });
  it("automatic with no theme is black", () => {
    expect(backgroundColour({ kind: "auto" }, null)).toBe("000000");
  });
});

describe("style colours", () => {
  const rgb = (value: string, mods: StyleColor["mods"]): StyleColor => ({ base: { kind: "rgb", value }, mods });
  it.each<[string, StyleColor, string, number]>([
    ["lumMod", rgb("4472C4", [{ kind: "lumMod", value: 75000 }]), "2F5597", 1],
    ["tint by the channel formula", rgb("4472C4", [{ kind: "tint", value: 50000 }]), "A2B9E2", 1],
    ["shade", rgb("4472C4", [{ kind: "shade", value: 50000 }]), "223962", 1],
    ["alpha keeps the colour", rgb("4472C4", [{ kind: "alpha", value: 40000 }]), "4472C4", 0.4],
    ["lumMod and lumOff stay pending together",
      rgb("4472C4", [{ kind: "lumMod", value: 20000 }, { kind: "lumOff", value: 80000 }]), "DAE3F3", 1],
    ["satMod 0 greys", rgb("FF0000", [{ kind: "satMod", value: 0 }]), "808080", 1],
    ["hueMod wraps", rgb("FF0000", [{ kind: "hueMod", value: 150000 }]), "FF0000", 1],
    ["pending HSL settles before a tint", rgb("000000", [{ kind: "lumOff", value: 50000 }, { kind: "tint", value: 0 }]), "FFFFFF", 1],
    ["placeholder base", { base: { kind: "placeholder" } }, "123456", 1],
    ["scheme base", { base: { kind: "scheme", value: "accent2" } }, "ED7D31", 1],
  ])("%s", (_n, sc, want, alpha) => {
    expect(styleColour(sc, office, "123456")).toEqual({ rgb: want, alpha });
  });
});

describe("colour strings and darkened paths", () => {
  it.each<[string, number, string]>([
    ["4472C4", 1, "#4472C4"],
    ["4472C4", 2, "#4472C4"],
    ["4472C4", 0.4, "rgba(68, 114, 196, 0.4)"],
    ["FFFFFF", 0.12345, "rgba(255, 255, 255, 0.123)"],
  ])("%s at %d", (c, a, want) => expect(colourString(c, a)).toBe(want));

  it.each<[string, number, string]>([
    ["#808080", 0.4, "#4D4D4D"],
    ["#808080", -0.4, "#B3B3B3"],
    ["red", 0.4, "red"],
    ["#808080", 0, "#808080"],
  ])("%s darkened %d", (c, d, want) => expect(darkenedFill(c, d)).toBe(want));
});
