import { describe, expect, it } from "vitest";

import { applyTint, DEFAULT_THEME, gridMove, parseHexEntry, resolveColor, themeCells } from "./color";
import { commitFontSize, fontFamilyOptions, fontSizeText } from "./font_size";

describe("theme tints", () => {
  it.each([
    ["accent1", 0.8, "DAE3F3"], ["accent1", 0.4, "8FAADC"], ["accent1", -0.25, "2F5597"], ["accent2", 0.4, "F4B183"],
    ["light1", 0, "FFFFFF"], ["light1", 0.8, "FFFFFF"], ["light1", 0.6, "FFFFFF"], ["light1", 0.4, "FFFFFF"],
    ["light1", -0.25, "BFBFBF"], ["light1", -0.5, "808080"],
    ["dark1", 0.8, "CCCCCC"], ["dark1", -0.25, "000000"],
  ] as const)("%s at %f is %s", (slot, tint, want) => {
    expect(applyTint(DEFAULT_THEME[slot], tint)).toBe(want);
    expect(resolveColor({ kind: "theme", value: { slot, tint } })).toBe(`#${want}`);
  });

  it("resolves the theme map first, the default for a missing slot, nothing for automatic", () => {
    expect(resolveColor({ kind: "theme", value: { slot: "accent1", tint: 0 } }, { accent1: "123456" })).toBe("#123456");
    expect(resolveColor({ kind: "theme", value: { slot: "accent2", tint: 0 } }, { accent1: "123456" })).toBe("#ED7D31");
    expect(resolveColor({ kind: "rgb", value: "C00000" })).toBe("#C00000");
    expect(resolveColor({ kind: "auto" })).toBeUndefined();
    expect(resolveColor(undefined)).toBeUndefined();
  });

  it("lays the grid out row by row per tint", () => {
    const cells = themeCells();
    expect(cells).toHaveLength(60);
    expect(cells[0]).toEqual({ slot: "light1", tint: 0 });
    expect(cells[14]).toEqual({ slot: "accent1", tint: 0.8 });
    expect(cells[59]).toEqual({ slot: "accent6", tint: -0.5 });
  });
});

describe("grid keys", () => {
  it.each([
    [0, "ArrowRight", 1], [0, "ArrowLeft", undefined], [9, "ArrowRight", 10], [0, "ArrowDown", 10],
    [55, "ArrowDown", 65], [65, "ArrowDown", undefined], [69, "ArrowRight", undefined], [65, "ArrowUp", 55],
    [5, "Enter", undefined],
  ])("from %i %s goes to %s", (from, key, want) => {
    expect(gridMove(from, key)).toBe(want);
  });
});

describe("hex entry", () => {
  it.each([
    ["#c00000", "C00000"], ["c00000", "C00000"], ["#C0000", undefined], ["##c00000", undefined], ["c0000g", undefined], ["", undefined],
  ])("%s → %s", (text, want) => {
    expect(parseHexEntry(text)).toBe(want);
  });
});

describe("font size box", () => {
  it("shows the shortest form and sends hundredths only for a valid change", () => {
    expect(fontSizeText(1050)).toBe("10.5");
    expect(fontSizeText(undefined)).toBe("");
    expect(commitFontSize("410", 1050)).toBeUndefined();
    expect(commitFontSize("0.5", 1050)).toBeUndefined();
    expect(commitFontSize(" ", 1050)).toBeUndefined();
    expect(commitFontSize("abc", 1050)).toBeUndefined();
    expect(commitFontSize("Infinity", 1050)).toBeUndefined();
    expect(commitFontSize("10.5", 1050)).toBeUndefined();
    expect(commitFontSize("12", 1050)).toBe(1200);
    expect(commitFontSize("409", undefined)).toBe(40900);
    expect(commitFontSize("10.25", 1050)).toBe(1025);
  });

  it("lists a font outside the families first", () => {
    expect(fontFamilyOptions("Aptos").slice(0, 2)).toEqual(["Aptos", "Arial"]);
    expect(fontFamilyOptions("Arial")).toHaveLength(8);
    expect(fontFamilyOptions(undefined)).toHaveLength(8);
  });
});
