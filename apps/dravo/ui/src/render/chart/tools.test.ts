import { describe, expect, it } from "vitest";
import type { Chart, ChartKind, Series } from "../../platform/model/generated";
import { chartPresets, colorSets, quickLayouts } from "./presets";
import { deepFreeze } from "./testing/freeze";
import {
  applyChartElement, applyChartPreset, applyChartStyle, applyColorSet, applyQuickLayout, chartElementState, chartGalleryGroup,
  colorSetSwatches, currentColorSet, findChartPreset, fitLabelPosition, labelPositionsFor, parseChartNumberInput, patchChartAxis,
  patchDataLabels, patchSeriesLine, patchSeriesMarker, presetSample, resetSeriesFormat, setSeriesColor, setSeriesSecondary,
} from "./tools";

const preset = (id: string) => chartPresets.find((p) => p.id === id)!;
const ref = (f: string) => ({ type: "ref" as const, formula: f });
const column: ChartKind = { type: "bar", direction: "column", grouping: "clustered" };
const theme = (slot: string) => ({ kind: "theme", value: { slot, tint: 0 } });

function chart(kind: ChartKind, n: number, extra: Partial<Chart> = {}, series: Partial<Series>[] = []): Chart {
  return deepFreeze({
    kind, axes: { cat: {}, val: {} },
    series: Array.from({ length: n }, (_, i) => ({ values: ref(`V${i}`), ...(series[i] ?? {}) })),
    ...extra,
  });
}

describe("the preset table", () => {
  it("holds the 25 gallery entries with unique ids and label keys", () => {
    const ids = chartPresets.map((p) => p.id);
    expect(new Set(ids).size).toBe(25);
    for (const p of chartPresets) expect(p.label).toBe(`chart.t.${p.id}`);
  });

  it("finds every preset back from the chart it makes", () => {
    for (const p of chartPresets) {
      const c = applyChartPreset(chart(column, 3), p);
      expect(findChartPreset(c)?.id).toBe(p.id);
    }
  });

  it.each([
    [column, "column"],
    [{ type: "bar", direction: "bar", grouping: "stacked" }, "bar"],
    [{ type: "doughnut" }, "pie"],
    [{ type: "unsupported", kind: "radarChart", xml: "" }, "column"],
    [{ type: "scatter", style: "smooth" }, "scatter"],
  ] as const)("%j opens the %s group", (kind, group) => {
    expect(chartGalleryGroup(chart(kind, 1))).toBe(group);
  });

  it("matches no preset for a kind outside the gallery", () => {
    expect(findChartPreset(chart({ type: "bar", direction: "column", grouping: "standard" }, 1))).toBeNull();
    expect(findChartPreset(chart({ type: "combo" }, 0))).toBeNull();
  });
});

describe("applyChartPreset", () => {
  it("turns a pie into a clustered column chart with gap, overlap and value gridlines", () => {
    const pie = chart({ type: "pie" }, 1, { varyColors: true, firstSliceAngle: 90 });
    const c = applyChartPreset(pie, preset("colClustered"));
    expect(c.kind).toEqual(column);
    expect(c).toMatchObject({ gapWidth: 219, overlap: -27 });
    expect(c.axes!.val.majorGridlines).toBe(true);
    expect(c).not.toHaveProperty("varyColors");
    expect(c).not.toHaveProperty("firstSliceAngle");
  });

  it("turns a two-series line chart without categories into a one-series scatter chart", () => {
    const line = chart({ type: "line", grouping: "standard", markers: false }, 2);
    const c = applyChartPreset(line, preset("scatter"));
    expect(c.series).toHaveLength(1);
    expect(c.categories).toEqual(ref("V0"));
    expect(c.series![0].values).toEqual(ref("V1"));
  });

  it("keeps a scatter conversion's series when the chart has categories", () => {
    const c = applyChartPreset(chart(column, 2, { categories: ref("X") }), preset("scatter"));
    expect(c.series).toHaveLength(2);
  });

  it("fits the label position to the new kind", () => {
    const c = applyChartPreset(chart(column, 1, { dataLabels: { showValue: true, position: "outsideEnd" } }), preset("area"));
    expect(c.dataLabels!.position).toBe("center");
  });

  it("gives a doughnut its hole, colours, legend and title", () => {
    const c = applyChartPreset(chart(column, 1, { gapWidth: 50 }), preset("doughnut"));
    expect(c).toMatchObject({ holeSize: 75, varyColors: true, legend: { position: "bottom" }, title: {} });
    expect(c).not.toHaveProperty("gapWidth");
  });

  it("a combo preset on the secondary axis puts the last series there", () => {
    const c = applyChartPreset(chart(column, 3), preset("comboColLineSecondary"));
    expect(c.series!.map((s) => s.kind?.type)).toEqual(["bar", "bar", "line"]);
    expect(c.series!.map((s) => s.axis)).toEqual([undefined, undefined, "secondary"]);
    expect(c.axes!.secondVal).toEqual({ crosses: { type: "max" } });
    const back = applyChartPreset(c, preset("line"));
    expect(back.axes!.secondVal).toBeUndefined();
    expect(back.series!.every((s) => s.kind === undefined && s.axis === undefined)).toBe(true);
  });
});

describe("element operations", () => {
  it.each([
    [{ el: "chartTitle", mode: "overlay" }, (c: Chart) => c.title?.overlay === true],
    [{ el: "chartTitle", mode: "none" }, (c: Chart) => c.title === undefined],
    [{ el: "legend", position: "left" }, (c: Chart) => c.legend?.position === "left"],
    [{ el: "legend", position: "none" }, (c: Chart) => c.legend === undefined],
    [{ el: "gridlines", axis: "val", minor: true, on: true }, (c: Chart) => c.axes!.val.minorGridlines === true],
    [{ el: "axis", axis: "cat", on: false }, (c: Chart) => c.axes!.cat.delete === true],
    [{ el: "axisTitle", axis: "val", on: true }, (c: Chart) => !!c.axes!.val.title],
    [{ el: "trendline", kind: "movingAverage" }, (c: Chart) => c.series![0].trendline?.kind.type === "movingAverage" && c.series![1].trendline === undefined],
    [{ el: "trendline", series: 1, kind: "linear" }, (c: Chart) => c.series![1].trendline?.kind.type === "linear"],
  ] as const)("%j", (op, check) => {
    const c = chart(column, 2, { title: {}, legend: { position: "right" } });
    expect(check(applyChartElement(c, op))).toBe(true);
  });

  it("data labels move from the series to the chart and show the value", () => {
    const c = chart(column, 1, {}, [{ dataLabels: { showCategory: true } }]);
    const d = applyChartElement(c, { el: "dataLabels", position: "insideEnd" });
    expect(d.series![0].dataLabels).toBeUndefined();
    expect(d.dataLabels).toEqual({ showValue: true, position: "insideEnd" });
    expect(chartElementState(d).dataLabels).toBe("insideEnd");
    expect(chartElementState(applyChartElement(d, { el: "dataLabels", position: "none" })).dataLabels).toBe("none");
  });

  it("reports the element state", () => {
    const c = chart(column, 1, { title: { overlay: true }, axes: { cat: { delete: true }, val: { majorGridlines: true, title: {} } } });
    expect(chartElementState(c)).toEqual({
      axes: { cat: false, val: true }, axisTitles: { cat: false, val: true }, title: "overlay", dataLabels: "none",
      gridlines: { valMajor: true, valMinor: false, catMajor: false, catMinor: false }, legend: "none", trendline: false,
    });
  });

  it.each([
    [column, "outsideEnd", "outsideEnd"],
    [{ type: "bar", direction: "column", grouping: "stacked" }, "outsideEnd", "center"],
    [{ type: "pie" }, "right", "bestFit"],
    [{ type: "doughnut" }, "outsideEnd", "center"],
    [{ type: "line", grouping: "standard", markers: true }, "top", "top"],
    [{ type: "combo" }, "top", "top"],
  ] as const)("in %j the position %s becomes %s", (kind, pos, want) => {
    expect(fitLabelPosition(kind, pos)).toBe(want);
    expect(labelPositionsFor(kind)).toContain(want);
  });
});

describe("quick layouts", () => {
  it("layout 2 on a stacked column chart puts the labels at the centre", () => {
    const c = applyQuickLayout(chart({ type: "bar", direction: "column", grouping: "stacked" }, 2), "2");
    expect(c.dataLabels!.position).toBe("center");
    expect(c.axes!.val.delete).toBe(true);
    expect(c.legend).toEqual({ position: "top" });
  });

  it("every layout applies and an unknown one changes nothing", () => {
    const c = chart(column, 1);
    for (const id of Object.keys(quickLayouts)) expect(() => applyQuickLayout(c, id)).not.toThrow();
    expect(applyQuickLayout(c, "9")).toBe(c);
    expect(applyQuickLayout(c, "toString")).toBe(c);
    const seven = applyQuickLayout(c, "7");
    expect(seven.title).toBeUndefined();
    expect(seven.axes!.val.minorGridlines).toBe(true);
    expect(!!seven.axes!.cat.title && !!seven.axes!.val.title).toBe(true);
  });
});

describe("colour sets", () => {
  it("colorful3 on a doughnut with varied colours fills the points with accents 3, 5, 1, 2", () => {
    const d = chart({ type: "doughnut" }, 2, { varyColors: true }, [{ fill: { type: "solid", color: { kind: "rgb", value: "FF0000" } } }]);
    const c = applyColorSet(d, "colorful3", 4);
    for (const s of c.series!) expect(s.fill).toBeUndefined();
    // The pie shows its first series: only its points are coloured.
    expect(c.series![0].dataPoints!.map((p) => (p.fill as { color: { value: { slot: string } } }).color.value.slot)).toEqual(["accent3", "accent5", "accent1", "accent2"]);
    expect(c.series![1].dataPoints).toBeUndefined();
    expect(c.style).toBe(2);
  });

  it("colours line series by their line and marker, other series by their fill", () => {
    const combo = chart({ type: "combo" }, 2, {}, [
      { kind: column, line: { color: { kind: "rgb", value: "000000" }, width: 12700 } },
      { kind: { type: "line", grouping: "standard", markers: true }, marker: { symbol: "none" } },
    ]);
    const c = applyColorSet(combo, "colorful2", 0);
    expect(c.series![0].fill).toEqual({ type: "solid", color: theme("accent2") });
    expect(c.series![0].line).toEqual({ width: 12700 });
    expect(c.series![1].line).toEqual({ color: theme("accent4") });
    expect(c.series![1].marker).toEqual({ symbol: "none" });
  });

  it.each([
    [5, "mono3"],
    [2, "colorful1"],
    [undefined, "colorful1"],
    [1, "gray"],
    [18, null],
  ])("style %s shows the set %s", (style, id) => {
    expect(currentColorSet(chart(column, 1, style === undefined ? {} : { style }))).toBe(id);
  });

  it("shows no set when a series has its own colours", () => {
    expect(currentColorSet(chart(column, 1, { style: 5 }, [{ line: { color: { kind: "rgb", value: "123456" } } }]))).toBeNull();
  });

  it("swatches show the accents of the order, else the style's automatic colours", () => {
    expect(colorSetSwatches("colorful4")).toEqual(["#70AD47", "#5B9BD5", "#FFC000", "#A5A5A5", "#ED7D31", "#4472C4"]);
    expect(colorSetSwatches("colorful1")).toEqual(["#4472C4", "#ED7D31", "#A5A5A5", "#FFC000", "#5B9BD5", "#70AD47"]);
    expect(colorSetSwatches("mono1")).toHaveLength(6);
    expect(colorSets.every((s) => colorSetSwatches(s.id).length === 6)).toBe(true);
  });
});

describe("chart styles", () => {
  it("style 2 on a pie deletes the value axis and sets inside-end labels but no gap width", () => {
    const c = applyChartStyle(chart({ type: "pie" }, 1), 2);
    expect(c.axes!.val.delete).toBe(true);
    expect(c.dataLabels!.position).toBe("insideEnd");
    expect(c.gapWidth).toBeUndefined();
    expect(c.overlap).toBeUndefined();
  });

  it("stacked bars keep an overlap of 100; gridlines follow the table", () => {
    const c = applyChartStyle(chart({ type: "bar", direction: "column", grouping: "stacked" }, 1, { axes: { cat: { minorGridlines: true }, val: { majorGridlines: true } } }), 5);
    expect(c).toMatchObject({ gapWidth: 80, overlap: 100 });
    expect(c.axes!.cat).toEqual({ minorGridlines: true, majorGridlines: true });
    expect(c.axes!.val.majorGridlines).toBe(true);
  });

  it("style 7 moves an existing legend to the top and turns line markers on", () => {
    const c = applyChartStyle(chart({ type: "line", grouping: "standard", markers: false }, 1, { legend: { position: "right" } }), 7);
    expect(c.legend!.position).toBe("top");
    expect(c.kind).toEqual({ type: "line", grouping: "standard", markers: true });
  });
});

describe("series, axis and label edits", () => {
  it("turning the only secondary series back to primary removes the secondary axis", () => {
    const c = setSeriesSecondary(chart(column, 2), 1, true);
    expect(c.kind.type).toBe("combo");
    expect(c.series!.map((s) => s.kind)).toEqual([column, column]);
    expect(c.axes!.secondVal).toEqual({ crosses: { type: "max" } });
    const back = setSeriesSecondary(c, 1, false);
    expect(back.axes!.secondVal).toBeUndefined();
    expect(back.series![1].axis).toBeUndefined();
  });

  it("sets a line series' colour on its line and marker", () => {
    const c = setSeriesColor(chart({ type: "line", grouping: "standard", markers: true }, 1, {}, [{ line: { none: true } }]), 0, { kind: "rgb", value: "112233" });
    expect(c.series![0].line).toEqual({ color: { kind: "rgb", value: "112233" } });
    expect(c.series![0].marker).toEqual({ symbol: "auto", fill: { type: "solid", color: { kind: "rgb", value: "112233" } } });
    const none = setSeriesColor(chart(column, 1), 0, null);
    expect(none.series![0].fill).toEqual({ type: "none" });
  });

  it("merges line and marker patches and drops an emptied line", () => {
    const c = chart(column, 1, {}, [{ line: { none: true, width: 9525 } }]);
    expect(patchSeriesLine(c, 0, { color: { kind: "rgb", value: "FF0000" } }).series![0].line).toEqual({ width: 9525, color: { kind: "rgb", value: "FF0000" } });
    expect(patchSeriesLine(c, 0, { none: undefined, width: undefined }).series![0].line).toBeUndefined();
    expect(patchSeriesMarker(c, 0, { size: 9 }).series![0].marker).toEqual({ symbol: "auto", size: 9 });
  });

  it("resets a series' format but keeps a hidden marker", () => {
    const c = chart(column, 1, {}, [{ fill: { type: "none" }, marker: { symbol: "none", size: 4 }, dataPoints: [{ idx: 0 }] }]);
    expect(resetSeriesFormat(c, 0).series![0]).toEqual({ values: ref("V0"), marker: { symbol: "none" } });
  });

  it("patches an axis, creating the secondary one, and clears labels everywhere", () => {
    expect(patchChartAxis(chart(column, 1), "secondVal", { min: 0, max: null }).axes!.secondVal).toEqual({ min: 0 });
    const c = patchDataLabels(chart(column, 1, { dataLabels: { showValue: true } }, [{ dataLabels: { showSeries: true } }]), null);
    expect(c.dataLabels).toBeUndefined();
    expect(c.series![0].dataLabels).toBeUndefined();
    expect(patchDataLabels(chart(column, 1), { showPercent: true }).dataLabels).toEqual({ showPercent: true });
  });

  it("leaves an out-of-range series index alone", () => {
    const c = chart(column, 1);
    expect(setSeriesColor(c, 5, null)).toBe(c);
  });
});

describe("parseChartNumberInput", () => {
  it.each([
    ["1,5", 1.5],
    ["", undefined],
    ["   ", undefined],
    ["abc", null],
    [" -2.5e3 ", -2500],
    ["1,5,5", null],
    ["0x10", null],
    ["Infinity", null],
    ["1e999", null],
    [".5", 0.5],
  ])("%j gives %s", (text, want) => {
    expect(parseChartNumberInput(text)).toBe(want);
  });
});

describe("preset samples", () => {
  it.each(chartPresets.map((p) => [p.id, p] as const))("%s draws from a chart that matches it", (_id, p) => {
    const { chart: c, data } = presetSample(p);
    expect(findChartPreset(c)?.id).toBe(p.id);
    expect(data.series.length).toBe(c.series!.length);
  });
});
