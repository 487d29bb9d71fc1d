// What the chart type dialogs show and choose: the preset a dialog opens
// on, the presets of a group, and the preview chart with its data (the
// page's sample for Insert Chart, the chart's own for Change Chart Type).

import { buildChartRenderData, themeColorMap } from "../../render/chart/render_data";
import { chartPresets, chartTypeGroups, type ChartPreset, type PresetGroup } from "../../render/chart/presets";
import { applyChartPreset, chartGalleryGroup, findChartPreset } from "../../render/chart/tools";
import type { ChartRenderData, ChartSceneOptions } from "../../render/chart/types";
import type { Chart, ChartData, ChartShape, Theme } from "../../platform/model/generated";

export interface TypeChoice {
  readonly group: PresetGroup;
  readonly preset: string;
}

export const presetsOfGroup = (group: PresetGroup): ChartPreset[] => chartPresets.filter((p) => p.group === group);

/** Choosing a group also chooses its first preset. */
export const chooseGroup = (group: PresetGroup): TypeChoice => ({ group, preset: presetsOfGroup(group)[0].id });

export const INSERT_START: TypeChoice = Object.freeze({ group: "column", preset: "colClustered" });

/** Where Change Chart Type opens for a chart: its group, and the preset equal to it or the group's first. */
export function typeChoiceOf(chart: Chart): TypeChoice {
  const named = chartGalleryGroup(chart);
  const group = chartTypeGroups.find((g) => g.id === named)?.id ?? "column";
  const same = findChartPreset(chart);
  return same && same.group === group ? { group, preset: same.id } : chooseGroup(group);
}

/** The sample data of the Insert Chart preview; the pie group shows its first series only. */
export function sampleData(group: PresetGroup): ChartData {
  const series = [
    { name: "Series 1", values: [4.3, 2.5, 3.5, 4.5] },
    { name: "Series 2", values: [2.4, 4.4, 1.8, 2.8] },
    { name: "Series 3", values: [2, 2, 3, 5] },
  ];
  return { categories: ["Category 1", "Category 2", "Category 3", "Category 4"], series: group === "pie" ? series.slice(0, 1) : series };
}

/** The Insert Chart preview: a titled clustered column chart of the sample, with the preset applied. */
export function insertPreview(preset: ChartPreset): { chart: Chart; data: ChartRenderData | null } {
  const data = sampleData(preset.group);
  const sheet = (col: string, rows: string) => ({ type: "ref" as const, formula: `Sheet1!$${col}$${rows}` });
  const base: Chart = {
    kind: { type: "bar", direction: "column", grouping: "clustered" },
    title: { text: { type: "literal", text: "Chart Title" } },
    legend: { position: "bottom" },
    categories: sheet("A", "2:$A$5"),
    series: data.series.map((_, i) => {
      const col = String.fromCharCode(66 + i);
      return { name: sheet(col, "1"), values: sheet(col, "2:$" + col + "$5") };
    }),
    axes: { cat: {}, val: { majorGridlines: true } },
  };
  const chart = applyChartPreset(base, preset);
  return { chart, data: buildChartRenderData({ chart, data }) };
}

/** The Change Chart Type preview: the chart with the preset applied, over its own data. */
export function changeTypePreview(shape: ChartShape, preset: ChartPreset): { chart: Chart; data: ChartRenderData | null } {
  const chart = applyChartPreset(shape.chart, preset);
  return { chart, data: buildChartRenderData({ ...shape, chart }) };
}

/** The preview's look: the document theme's colours, a white background and a light grey border. */
export function previewOptions(theme: Theme | null | undefined): ChartSceneOptions {
  return { theme: themeColorMap(theme), area: { fill: "#FFFFFF", border: "#D9D9D9" } };
}
