import { describe, expect, it } from "vitest";

import { chartPresets } from "../../render/chart/presets";
import { applyChartPreset } from "../../render/chart/tools";
import type { Chart } from "../../platform/model/generated";
import { changeTypePreview, chooseGroup, insertPreview, typeChoiceOf } from "./chart_rules";

const preset = (id: string) => chartPresets.find((p) => p.id === id)!;
const series = (n: number) => Array.from({ length: n }, (_, i) => ({ name: { type: "literal" as const, text: `S${i}` }, values: { type: "literal" as const, values: [] } }));
const chart = (kind: Chart["kind"], n = 3): Chart => ({ kind, series: series(n), axes: { cat: {}, val: {} } });
const comboOf = (id: string, n = 3) => applyChartPreset(chart({ type: "bar", direction: "column", grouping: "clustered" }, n), preset(id));

describe("where Change Chart Type opens", () => {
  it.each([
    ["a stacked column chart", chart({ type: "bar", direction: "column", grouping: "stacked" }), "column", "colStacked"],
    ["a clustered bar chart", chart({ type: "bar", direction: "bar", grouping: "clustered" }), "bar", "barClustered"],
    ["a line chart with markers", chart({ type: "line", grouping: "standard", markers: true }), "line", "lineMarkers"],
    ["a doughnut", chart({ type: "doughnut" }), "pie", "doughnut"],
    ["a chart of a kind the page cannot draw", chart({ type: "unsupported", kind: "radar", xml: "<c:radarChart/>" }), "column", "colClustered"],
    ["a column-line combination on a secondary axis", comboOf("comboColLineSecondary"), "combo", "comboColLineSecondary"],
    ["an area-column combination", comboOf("comboAreaCol"), "combo", "comboAreaCol"],
    ["a combination no preset describes", { ...comboOf("comboColLine"), series: comboOf("comboColLine").series!.map((s) => ({ ...s, axis: "secondary" as const })) }, "combo", "comboColLine"],
  ])("%s: %s / %s", (_, c, group, id) => {
    expect(typeChoiceOf(c)).toEqual({ group, preset: id });
  });

  it("chooses a group's first preset with the group", () => {
    expect(chooseGroup("scatter")).toEqual({ group: "scatter", preset: "scatter" });
    expect(chooseGroup("pie")).toEqual({ group: "pie", preset: "pie" });
  });
});

describe("the previews", () => {
  it("draws the sample as a titled chart with the preset applied, the pie group with its first series only", () => {
    const col = insertPreview(preset("colStacked"));
    expect(col.chart.kind).toEqual({ type: "bar", direction: "column", grouping: "stacked" });
    expect(col.chart.title?.text).toEqual({ type: "literal", text: "Chart Title" });
    expect(col.chart.legend).toEqual({ position: "bottom" });
    expect(col.data?.series.map((s) => [s.name, s.values])).toEqual([
      ["Series 1", [4.3, 2.5, 3.5, 4.5]],
      ["Series 2", [2.4, 4.4, 1.8, 2.8]],
      ["Series 3", [2, 2, 3, 5]],
    ]);
    expect(col.data?.series[0].categories).toEqual(["Category 1", "Category 2", "Category 3", "Category 4"]);
    const pie = insertPreview(preset("doughnut"));
    expect(pie.data?.series.map((s) => s.name)).toEqual(["Series 1"]);
    expect(pie.chart.kind).toEqual({ type: "doughnut" });
  });

  it("draws the chart's own data under another preset, the chart itself unchanged", () => {
    const c = chart({ type: "bar", direction: "column", grouping: "clustered" }, 2);
    const shape = { chart: c, data: { categories: ["a", "b"], series: [{ name: "x", values: [1, 2] }, { name: "y", values: [3, null] }] } };
    const before = JSON.stringify(shape);
    const shown = changeTypePreview(shape, preset("comboColLineSecondary"));
    expect(shown.chart.series?.map((s) => [s.kind?.type, s.axis])).toEqual([["bar", undefined], ["line", "secondary"]]);
    expect(shown.data?.series.map((s) => s.values)).toEqual([[1, 2], [3, null]]);
    expect(JSON.stringify(shape)).toBe(before);
  });
});
