import { describe, expect, it } from "vitest";
import { applyTint, resolveChartColor, seriesAutoColor } from "./color";
import { cssFont } from "./font";
import { estimateTextWidth, formatChartNumber } from "./format";
import { chartAxisScale, crossingValue, minorTicks, scalePosition } from "./scale";
import { fitTrendline, movingAverage, rSquaredText, trendNumber } from "./trend";

describe("formatChartNumber", () => {
  it.each([
    [1234.5, "#,##0.00", "1,234.50"],
    [0.256, "0%", "26%"],
    [1234.5, "[Red]0.00", "1234.5"],
    [1e12, "General", "1.00E+12"],
    [1e12, "", "1.00E+12"],
    [1.5e-10, "general", "1.50E-10"],
    [0, "General", "0"],
    [Infinity, "General", "#NUM!"],
    [NaN, "0.0", "#NUM!"],
    [0.1 + 0.2, "General", "0.3"],
    [123456.789012345, undefined, "123456.789"],
    [-0.004, "0.00", "0.00"],
    [-0.006, "0.00", "-0.01"],
    [1234567, "#,##0", "1,234,567"],
    [12.5, '0.0" kg"', "12.5"],
    [12.5, "\\$0.0", "12.5"],
    [0.5, "0.0%", "50.0%"],
    [-1234.5, "#,##0", "-1,235"],
    [42, "0.00E+00", "42"],
  ])("%s with %j is %j", (v, code, text) => {
    expect(formatChartNumber(v, code)).toBe(text);
  });
});

describe("estimateTextWidth", () => {
  it("adds the per-character fractions of the size, bold 5 % wider", () => {
    // "A1 i" = 0.58 + 0.507 + 0.226 + 0.25 em; "x" = 0.48 em.
    expect(estimateTextWidth("A1 i", 10)).toBeCloseTo(15.63, 6);
    expect(estimateTextWidth("x", 10, true)).toBeCloseTo(5.04, 6);
    expect(estimateTextWidth("", 12)).toBe(0);
  });
});

describe("chart colours", () => {
  it.each([
    [{ kind: "rgb", value: "ab12cd" }, undefined, "#AB12CD"],
    [{ kind: "auto" }, undefined, "#000000"],
    [{ kind: "theme", value: { slot: "accent1", tint: 0 } }, undefined, "#4472C4"],
    [{ kind: "theme", value: { slot: "accent1", tint: 0 } }, { accent1: "112233" }, "#112233"],
    [{ kind: "theme", value: { slot: "light1", tint: -0.5 } }, undefined, "#808080"],
    [{ kind: "theme", value: { slot: "dark1", tint: 0.5 } }, undefined, "#808080"],
    [{ kind: "theme", value: { slot: "accent1", tint: 0 } }, { accent1: "nothex" }, "#4472C4"],
  ] as const)("%j resolves to %s", (color, theme, css) => {
    expect(resolveChartColor(color, theme)).toBe(css);
  });

  it("falls back to the default for automatic colours", () => {
    expect(resolveChartColor({ kind: "auto" }, undefined, "#595959")).toBe("#595959");
    expect(resolveChartColor(undefined, undefined, "#FFFFFF")).toBe("#FFFFFF");
  });

  it("applies a tint in HSL", () => {
    expect(applyTint("4472C4", 0)).toBe("4472C4");
    expect(applyTint("4472C4", 1)).toBe("FFFFFF");
    expect(applyTint("4472C4", -1)).toBe("000000");
  });

  it.each([
    [2, 6, 7, { slot: "accent1", tint: -0.4 }],
    [2, 0, 3, { slot: "accent1", tint: 0 }],
    [2, 13, 20, { slot: "accent2", tint: 0.2 }],
    [1, 0, 3, { slot: "dark1", tint: 0.15 }],
    [1, 2, 3, { slot: "dark1", tint: 0.85 }],
    [1, 0, 1, { slot: "dark1", tint: 0.5 }],
    [3, 0, 1, { slot: "accent1", tint: 0 }],
    [5, 1, 3, { slot: "accent3", tint: -0.05 }],
    [10, 0, 2, { slot: "accent1", tint: 0 }],
    [0, 1, 2, { slot: "accent2", tint: 0 }],
    [18, 2, 3, { slot: "accent3", tint: 0 }],
  ])("style %s, series %s of %s is %j", (style, e, n, value) => {
    expect(seriesAutoColor(style, e, n)).toEqual({ kind: "theme", value });
  });
});

describe("chartAxisScale", () => {
  it("3, 7 and 12 on 300 px give 0 to 14 with step 2", () => {
    const s = chartAxisScale(3, 12, 300, true, {}, { headroom: true });
    expect(s).toMatchObject({ min: 0, max: 14, major: 2 });
    expect(s.ticks).toEqual([0, 2, 4, 6, 8, 10, 12, 14]);
    expect(s.minor).toBeCloseTo(0.4, 12);
  });

  it.each([
    [50, 55, 50],
    [10, 55, 0],
    [-55, -50, -55],
  ])("data from %s to %s starts at %s", (lo, hi, min) => {
    expect(chartAxisScale(lo, hi, 300, true, {}, { headroom: true }).min).toBe(min);
  });

  it.each([
    ["no data", undefined, undefined, {}, { min: 0, max: 1 }],
    ["one value", 5, undefined, {}, { min: 5, max: 10 }],
    ["all zero", 0, 0, {}, { min: 0, max: 1 }],
    ["explicit range", 3, 12, { min: 2, max: 9 }, { min: 2, max: 9 }],
    ["explicit max below the data", 3, 12, { max: -4 }, { min: -8, max: -4 }],
    ["explicit major unit", 0, 100, { majorUnit: 25 }, { min: 0, max: 100, major: 25 }],
    ["negative data", -12, -3, {}, { min: -12, max: 0 }],
  ] as const)("%s", (_name, lo, hi, settings, want) => {
    expect(chartAxisScale(lo, hi, 300, true, settings)).toMatchObject(want);
  });

  it("keeps tick lists bounded for a tiny major unit", () => {
    const s = chartAxisScale(0, 1e9, 300, true, { majorUnit: 1e-3 });
    expect(s.ticks.length).toBeLessThanOrEqual(1001);
    expect(minorTicks(s)).toEqual([]);
  });

  it("spreadsheet scaling leaves a margin above the data and keeps positive data above 0", () => {
    const s = chartAxisScale(3, 12, 300, true, {}, { spreadsheet: true });
    expect(s.min).toBe(0);
    expect(s.max).toBeGreaterThan(12);
    const t = chartAxisScale(50, 55, 300, true, {}, { spreadsheet: true });
    expect(t.min).toBeLessThan(50);
    expect(t.max).toBeGreaterThan(55);
  });

  it("a logarithmic axis runs over powers of the base", () => {
    const s = chartAxisScale(3, 4500, 300, true, { logBase: 10 });
    expect(s).toMatchObject({ min: 1, max: 10000, major: 10, log: 10 });
    expect(s.ticks).toEqual([1, 10, 100, 1000, 10000]);
    expect(scalePosition(s, 100)).toBeCloseTo(0.5, 12);
    expect(scalePosition(s, -1)).toBe(-1);
    expect(chartAxisScale(1e-300, 1e300, 300, true, { logBase: 1.0001 }).ticks.length).toBeLessThanOrEqual(100);
  });

  it("minor ticks leave out the major ones", () => {
    const s = chartAxisScale(0, 4, 300, true, { majorUnit: 1, minorUnit: 0.5 });
    expect(minorTicks(s)).toEqual([0.5, 1.5, 2.5, 3.5]);
  });

  it.each([
    [{ type: "autoZero" }, -5, 10, 0],
    [{ type: "autoZero" }, 5, 10, 5],
    [{ type: "autoZero" }, -10, -5, -5],
    [{ type: "min" }, -5, 10, -5],
    [{ type: "max" }, -5, 10, 10],
    [{ type: "at", value: 99 }, -5, 10, 10],
  ] as const)("crossing %j on %s..%s is %s", (crosses, min, max, v) => {
    expect(crossingValue({ min, max, major: 1, minor: 1, ticks: [] }, crosses)).toBe(v);
  });
});

describe("trendlines", () => {
  it("a line through (1, 2), (2, 4), (3, 6) is y = 2x with R² 1", () => {
    const f = fitTrendline({ type: "linear" }, [1, 2, 3], [2, 4, 6])!;
    expect(f.equation).toBe("y = 2x");
    expect(rSquaredText(f.r2!)).toBe("R² = 1");
    expect(f.at!(10)).toBeCloseTo(20, 9);
  });

  it.each([
    ["polynomial of order 3 over three points", { type: "polynomial", order: 3 }, [1, 2, 3], [1, 4, 9]],
    ["linear over one point", { type: "linear" }, [1], [2]],
    ["linear over equal x", { type: "linear" }, [2, 2, 2], [1, 2, 3]],
    ["power with no positive points", { type: "power" }, [-1, -2], [1, 2]],
  ] as const)("%s fails", (_n, kind, xs, ys) => {
    expect(fitTrendline(kind, xs as never, ys as never)).toBeNull();
  });

  it.each([
    [{ type: "polynomial", order: 2 }, [1, 2, 3, 4], [1, 4, 9, 16], "y = 1x²"],
    [{ type: "polynomial", order: 2 }, [0, 1, 2, 3], [1, 0, 1, 4], "y = 1x² - 2x + 1"],
    [{ type: "exponential" }, [0, 1, 2], [1, Math.E, Math.E ** 2], "y = 1e^(1x)"],
    [{ type: "power" }, [1, 2, 4], [3, 12, 48], "y = 3x^2"],
    [{ type: "logarithmic" }, [1, Math.E, Math.E ** 2], [5, 7, 9], "y = 2ln(x) + 5"],
    [{ type: "linear" }, [1, 2, 3], [-1e7, -2e7, -3e7], "y = -1.000e+7x"],
  ] as const)("%j gives %s", (kind, xs, ys, eq) => {
    const f = fitTrendline(kind, xs as never, ys as never)!;
    expect(f.equation).toBe(eq);
    expect(f.r2).toBeCloseTo(1, 9);
  });

  it("numbers keep four significant digits", () => {
    expect(trendNumber(1.23456)).toBe("1.235");
    expect(trendNumber(0.00001234)).toBe("1.234e-5");
  });

  it("a moving average slides over the values, skipping empty windows", () => {
    expect(movingAverage([1, 2, 3, 4, 5], [1, 3, NaN, NaN, 9], 2)).toEqual([[2, 2], [3, 3], [5, 9]]);
    expect(movingAverage([1, 2, 3], [2, 4, 6], 1)).toEqual([[2, 3], [3, 5]]);
  });
});

describe("cssFont", () => {
  it.each([
    [12, false, false, undefined, "12px Calibri, Carlito, 'Liberation Sans', Arial, sans-serif"],
    [10, true, true, "Segoe UI", "italic bold 10px \"Segoe UI\", Calibri, Carlito, 'Liberation Sans', Arial, sans-serif"],
    [9, false, false, 'x" onload="y', '9px "x\\" onload=\\"y", Calibri, Carlito, \'Liberation Sans\', Arial, sans-serif'],
    [9, false, false, "back\\slash", '9px "back\\\\slash", Calibri, Carlito, \'Liberation Sans\', Arial, sans-serif'],
  ] as const)("size %s bold %s italic %s font %j", (size, bold, italic, font, want) => {
    expect(cssFont(size, bold, italic, font)).toBe(want);
  });
});
