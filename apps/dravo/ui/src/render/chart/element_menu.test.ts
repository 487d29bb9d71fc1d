import { describe, expect, it } from "vitest";
import dravoEnglish from "../../platform/i18n/dravo.en.json";
import type { Chart, ChartKind, Series } from "../../platform/model/generated";
import { chartElementMenu, formatSeriesIndex, seriesShapeFill, seriesShapeOutline } from "./element_menu";
import { colorSets, quickLayouts } from "./presets";
import { deepFreeze } from "./testing/freeze";
import { applyChartElement, applyChartStyle, applyColorSet, applyQuickLayout, chartElementState, currentColorSet } from "./tools";

const ref = (f: string) => ({ type: "ref" as const, formula: f });
const rgb = (value: string) => ({ kind: "rgb" as const, value });
const column: ChartKind = { type: "bar", direction: "column", grouping: "clustered" };
const line: ChartKind = { type: "line", grouping: "standard", markers: false };

function chart(kind: ChartKind, n: number, extra: Partial<Chart> = {}, series: Partial<Series>[] = []): Chart {
  return deepFreeze({
    kind, axes: { cat: {}, val: {} },
    series: Array.from({ length: n }, (_, i) => ({ values: ref(`V${i}`), ...(series[i] ?? {}) })),
    ...extra,
  });
}

const sectionKeys = (c: Chart) => chartElementMenu(c).map((s) => s.key.replace("dravo.chart.ae.", ""));
const section = (c: Chart, key: string) => chartElementMenu(c).find((s) => s.key === `dravo.chart.ae.${key}`)!;

describe("quick layouts fit the labels to the chart type", () => {
  it.each([
    ["pie", { type: "pie" }, "outsideEnd"],
    ["area", { type: "area", grouping: "standard" }, "center"],
    ["clustered column", column, "outsideEnd"],
    ["line", line, "right"],
  ] as const)("layout 2 on a %s chart puts the labels at %s", (_name, kind, want) => {
    const c = applyQuickLayout(chart(kind, 1, { legend: { position: "bottom" } }), "2");
    expect(c.dataLabels).toEqual({ showValue: true, position: want });
    expect(chartElementState(c)).toMatchObject({ title: "above", legend: "top", dataLabels: want });
  });

  it("layouts without a data-label step keep the labels; layout 1 removes them everywhere", () => {
    const labelled = chart(column, 2, { dataLabels: { showPercent: true, position: "center" } }, [{ dataLabels: { showValue: true } }]);
    expect(applyQuickLayout(labelled, "5").dataLabels).toEqual({ showPercent: true, position: "center" });
    const one = applyQuickLayout(labelled, "1");
    expect(one.dataLabels).toBeUndefined();
    expect(one.series!.every((s) => s.dataLabels === undefined)).toBe(true);
    expect(Object.keys(quickLayouts)).toEqual(["1", "2", "3", "4", "5", "6", "7", "8"]);
  });
});

describe("chart styles", () => {
  it("style 2 hides the value axis and a later style shows it again", () => {
    const two = applyChartStyle(chart(column, 2, { axes: { cat: {}, val: { majorGridlines: true } } }), 2);
    expect(two.axes!.val.delete).toBe(true);
    expect(chartElementState(two).axes.val).toBe(false);
    const three = applyChartStyle(two, 3);
    expect(chartElementState(three).axes.val).toBe(true);
    expect(three.axes!.val).toEqual({ majorGridlines: true, minorGridlines: true });
    expect(three).toMatchObject({ gapWidth: 100, overlap: 0 });
  });

  it.each([
    [1, { valMajor: true, valMinor: false, catMajor: false }, "none", 219, -27],
    [4, { valMajor: false, valMinor: false, catMajor: false }, "outsideEnd", 150, 0],
    [5, { valMajor: true, valMinor: false, catMajor: true }, "none", 80, -10],
    [8, { valMajor: false, valMinor: false, catMajor: false }, "center", 30, 0],
  ] as const)("style %i on a clustered column chart", (n, grid, labels, gap, overlap) => {
    const c = applyChartStyle(chart(column, 2, { axes: { cat: { majorGridlines: true }, val: { minorGridlines: true } } }), n);
    expect(chartElementState(c)).toMatchObject({ gridlines: grid, dataLabels: labels });
    expect(c).toMatchObject({ gapWidth: gap, overlap });
  });

  it("sets markers on a line chart but leaves a combo's series kinds alone", () => {
    expect(applyChartStyle(chart(line, 1), 2).kind).toEqual({ ...line, markers: true });
    expect(applyChartStyle(chart({ ...line, markers: true }, 1), 1).kind).toEqual({ ...line, markers: true });
    const combo = chart({ type: "combo" }, 2, {}, [{ kind: column }, { kind: line }]);
    const c = applyChartStyle(combo, 2);
    expect(c.series!.map((s) => s.kind)).toEqual([column, line]);
    // The combo holds a bar series, so it takes the style's bar spacing.
    expect(c).toMatchObject({ gapWidth: 50, overlap: 0 });
  });

  it("does not give a line chart bar spacing, nor a pie one", () => {
    expect(applyChartStyle(chart(line, 1), 6)).not.toHaveProperty("gapWidth");
    expect(applyChartStyle(chart({ type: "pie" }, 1, { gapWidth: 150, overlap: 0 }), 6)).not.toHaveProperty("overlap");
  });
});

describe("colour sets and the current set", () => {
  const colored = chart(column, 2, { style: 7 }, [
    { fill: { type: "solid", color: rgb("FF0000") }, line: { color: rgb("00FF00"), width: 9525 } },
    { dataPoints: [{ idx: 1, fill: { type: "solid", color: rgb("0000FF") } }] },
  ]);

  it("Colorful Palette 1 removes explicit colours and becomes the current set", () => {
    expect(currentColorSet(colored)).toBeNull();
    const c = applyColorSet(colored, "colorful1", 4);
    expect(c.series![0]).toEqual({ values: ref("V0"), line: { width: 9525 } });
    expect(c.series![1]).toEqual({ values: ref("V1") });
    expect(c.style).toBe(2);
    expect(currentColorSet(c)).toBe("colorful1");
  });

  it("Colorful Palette 2 colours the series with accents 2, 4, … and leaves no set current", () => {
    const c = applyColorSet(colored, "colorful2", 4);
    expect(c.series!.map((s) => s.fill)).toEqual([
      { type: "solid", color: { kind: "theme", value: { slot: "accent2", tint: 0 } } },
      { type: "solid", color: { kind: "theme", value: { slot: "accent4", tint: 0 } } },
    ]);
    expect(currentColorSet(c)).toBeNull();
  });

  it("every set without an accent order is current once applied, and each set has a label", () => {
    for (const set of colorSets) {
      expect(Object.hasOwn(dravoEnglish, `dravo.${set.label}`), set.id).toBe(true);
      const c = applyColorSet(colored, set.id, 4);
      expect(currentColorSet(c)).toBe(set.order ? null : set.id);
    }
  });

  it("a data point keeps its outline when its fill goes", () => {
    const c = applyColorSet(chart(column, 1, {}, [{ dataPoints: [{ idx: 0, fill: { type: "none" }, line: { none: true } }] }]), "gray", 0);
    expect(c.series![0].dataPoints).toEqual([{ idx: 0, line: { none: true } }]);
    expect(c.style).toBe(1);
  });

  it("a varied pie gets one accent per value of its first series, cycling", () => {
    const c = applyColorSet(chart({ type: "pie" }, 1, { varyColors: true }), "colorful4", 8);
    const slots = c.series![0].dataPoints!.map((p) => (p.fill as { color: { value: { slot: string } } }).color.value.slot);
    expect(slots).toEqual(["accent6", "accent5", "accent4", "accent3", "accent2", "accent1", "accent6", "accent5"]);
    expect(c.series![0].dataPoints!.map((p) => p.idx)).toEqual([0, 1, 2, 3, 4, 5, 6, 7]);
  });

  it("a line series takes its accent as line and marker, adding an automatic marker", () => {
    const c = applyColorSet(chart(line, 1), "colorful3", 3);
    const accent3 = { kind: "theme", value: { slot: "accent3", tint: 0 } };
    expect(c.series![0].line).toEqual({ color: accent3 });
    expect(c.series![0].marker).toEqual({ symbol: "auto", fill: { type: "solid", color: accent3 }, line: { color: accent3 } });
    expect(c.series![0].fill).toBeUndefined();
  });
});

describe("the Add Chart Element menu", () => {
  const ALL = ["axes", "axisTitles", "chartTitle", "dataLabels", "gridlines", "legend", "trendline"];
  it.each([
    ["pie", { type: "pie" }, ["chartTitle", "dataLabels", "legend"]],
    ["doughnut", { type: "doughnut" }, ["chartTitle", "dataLabels", "legend"]],
    ["column", column, ALL],
    ["scatter", { type: "scatter", style: "marker" }, ALL],
    ["combo", { type: "combo" }, ALL.filter((k) => k !== "trendline")],
  ] as const)("a %s chart offers %j", (_name, kind, want) => {
    expect(sectionKeys(chart(kind, 1))).toEqual(want);
  });

  it("offers the chart type's label positions after None, checking the current one", () => {
    const pie = chart({ type: "pie" }, 1, { dataLabels: { showPercent: true } });
    const labels = section(pie, "dataLabels").entries;
    expect(labels.map((e) => e.key)).toEqual(["dravo.chart.none", "dravo.chart.pos.bestFit", "dravo.chart.pos.center", "dravo.chart.pos.insideEnd", "dravo.chart.pos.outsideEnd"]);
    // Labels without a position stand at the type's first.
    expect(labels.filter((e) => e.checked).map((e) => e.key)).toEqual(["dravo.chart.pos.bestFit"]);
    expect(section(chart({ type: "area", grouping: "stacked" }, 1), "dataLabels").entries.map((e) => e.key)).toEqual(["dravo.chart.none", "dravo.chart.pos.center"]);
  });

  it("checks what is shown and each entry toggles it", () => {
    const c = chart(column, 2, { title: { overlay: true }, legend: { position: "left" }, axes: { cat: { delete: true, title: {} }, val: { majorGridlines: true } } },
      [{}, { trendline: { kind: { type: "linear" } } }]);
    const checked = chartElementMenu(c).flatMap((s) => s.entries.filter((e) => e.checked).map((e) => `${s.key.slice(15)}/${e.key.slice(12)}`));
    expect(checked).toEqual(["axes/ae.primaryVertical", "axisTitles/ae.primaryHorizontal", "chartTitle/ae.overlay", "dataLabels/none", "gridlines/ae.majorHorizontal", "legend/pos.left"]);
    for (const s of chartElementMenu(c).filter((s) => ["dravo.chart.ae.axes", "dravo.chart.ae.axisTitles", "dravo.chart.ae.gridlines"].includes(s.key))) {
      for (const e of s.entries) {
        const after = chartElementMenu(applyChartElement(c, e.op)).find((x) => x.key === s.key)!.entries.find((x) => x.key === e.key)!;
        expect(after.checked, `${s.key} ${e.key}`).toBe(!e.checked);
      }
    }
  });

  it("trendline entries act on the first series; None is checked only without any trendline", () => {
    const c = chart(column, 2, {}, [{}, { trendline: { kind: { type: "linear" } } }]);
    const entries = section(c, "trendline").entries;
    expect(entries.map((e) => e.checked)).toEqual([false, false, false, false]);
    const moving = applyChartElement(c, entries.find((e) => e.key === "dravo.chart.trend.movingAverage")!.op);
    expect(moving.series![0].trendline).toEqual({ kind: { type: "movingAverage", period: 2 } });
    expect(section(chart(column, 1), "trendline").entries[0].checked).toBe(true);
  });

  it("Center on labels that show only percentages keeps them percentages", () => {
    const c = chart({ type: "pie" }, 1, { dataLabels: { showPercent: true } });
    const center = section(c, "dataLabels").entries.find((e) => e.key === "dravo.chart.pos.center")!;
    expect(applyChartElement(c, center.op).dataLabels).toEqual({ showPercent: true, position: "center" });
    // Labels that show nothing get the value.
    expect(applyChartElement(chart(column, 1, { dataLabels: { showPercent: false } }), center.op).dataLabels).toEqual({ showPercent: false, showValue: true, position: "center" });
  });

  it("names only keys of the English catalogue", () => {
    const kinds: ChartKind[] = [column, line, { type: "pie" }, { type: "bar", direction: "bar", grouping: "stacked" }, { type: "scatter", style: "marker" }, { type: "combo" }];
    for (const k of kinds) {
      for (const s of chartElementMenu(chart(k, 1))) {
        expect(Object.hasOwn(dravoEnglish, s.key), s.key).toBe(true);
        for (const e of s.entries) expect(Object.hasOwn(dravoEnglish, e.key), e.key).toBe(true);
      }
    }
  });
});

describe("the Format tab's series", () => {
  it.each([
    [0, 2, 0],
    [5, 2, 1],
    [1.7, 3, 1],
    [-3, 2, 0],
    [Number.NaN, 2, 0],
    [0, 0, null],
  ])("index %s of %i series acts on %s", (chosen, n, want) => {
    expect(formatSeriesIndex(chart(column, n), chosen)).toBe(want);
  });

  it("index 5 of two series fills the second one only", () => {
    const c = chart(column, 2);
    const filled = seriesShapeFill(c, formatSeriesIndex(c, 5)!, rgb("123456"));
    expect(filled.series![0]).toEqual(c.series![0]);
    expect(filled.series![1].fill).toEqual({ type: "solid", color: rgb("123456") });
  });

  it.each([
    ["a colour on a column series", column, rgb("ABCDEF"), { fill: { type: "solid", color: rgb("ABCDEF") } }],
    ["no fill on a column series", column, null, { fill: { type: "none" } }],
    ["a colour on a line series", line, rgb("ABCDEF"), { marker: { symbol: "auto", fill: { type: "solid", color: rgb("ABCDEF") } }, line: { color: rgb("ABCDEF") } }],
    ["no fill on a line series", line, null, { marker: { symbol: "auto", fill: { type: "none" } }, line: { none: true } }],
  ] as const)("Shape Fill: %s", (_name, kind, color, want) => {
    const s = seriesShapeFill(chart(kind, 1), 0, color).series![0];
    expect(s).toEqual({ values: ref("V0"), ...want });
  });

  it("Shape Outline sets the line's colour, and its automatic entry marks the line none", () => {
    const c = chart(column, 1, {}, [{ line: { none: true, width: 12700 } }]);
    const red = seriesShapeOutline(c, 0, rgb("FF0000"));
    expect(red.series![0].line).toEqual({ width: 12700, color: rgb("FF0000") });
    expect(seriesShapeOutline(red, 0, null).series![0].line).toEqual({ width: 12700, none: true });
  });
});
