// Chart tools for the chart's type: the gallery preset a chart shows, a
// change to another preset's type, the label positions each type allows
// and the sample a preset's thumbnail draws.
import type { Chart, ChartKind, LabelPosition, Series } from "../../platform/model/generated";
import { type ChartPreset, chartPresets } from "./presets";
import type { ChartRenderData } from "./types";
import { sortedJson } from "../../platform/model/same_value";
import { type Mutable, axesOf, axisOf, copy, isPieLike } from "./tools_common";

export const sameKind = (a: ChartKind | null | undefined, b: ChartKind | null | undefined) => sortedJson(a) === sortedJson(b);

function placeKind(p: ChartPreset, i: number, n: number): ChartKind {
  const kinds = p.combo!.kinds;
  return n > 1 && i === n - 1 ? kinds[kinds.length - 1] : kinds[0];
}

/** The gallery preset that describes the chart, or null. */
export function findChartPreset(chart: Chart): ChartPreset | null {
  if (chart.kind.type !== "combo") return chartPresets.find((p) => !p.combo && sameKind(p.kind, chart.kind)) ?? null;
  const series = chart.series ?? [];
  if (!series.length) return null;
  const n = series.length;
  return (
    chartPresets.find((p) => {
      if (!p.combo) return false;
      return series.every((s, i) => {
        const secondaryHere = p.combo!.lastSecondary && n > 1 && i === n - 1;
        return sameKind(s.kind, placeKind(p, i, n)) && (s.axis === "secondary") === secondaryHere;
      });
    }) ?? null
  );
}

/** The type group the gallery opens on for the chart. */
export function chartGalleryGroup(chart: Chart): string {
  const k = chart.kind;
  if (k.type === "bar") return k.direction === "bar" ? "bar" : "column";
  if (k.type === "doughnut") return "pie";
  if (k.type === "unsupported") return "column";
  return k.type;
}

/** The label positions a kind allows; the first is its default. */
export function labelPositionsFor(kind: ChartKind): LabelPosition[] {
  switch (kind.type) {
    case "bar":
      return kind.grouping === "clustered" ? ["outsideEnd", "center", "insideEnd", "insideBase"] : ["center", "insideEnd", "insideBase"];
    case "pie":
      return ["bestFit", "center", "insideEnd", "outsideEnd"];
    case "doughnut":
    case "area":
      return ["center"];
    case "line":
    case "scatter":
      return ["right", "center", "left", "top", "bottom"];
    default:
      return ["outsideEnd", "center", "insideEnd", "insideBase", "right", "top"];
  }
}

export function fitLabelPosition(kind: ChartKind, position: LabelPosition): LabelPosition {
  const allowed = labelPositionsFor(kind);
  return allowed.includes(position) ? position : allowed[0];
}

/** The chart changed to a gallery preset's type. */
export function applyChartPreset(chart: Chart, p: ChartPreset): Chart {
  const c = copy(chart);
  const oldKind = chart.kind;
  c.kind = copy(p.kind);
  c.series = (c.series ?? []).map((s) => {
    const t: Mutable<Series> = s;
    delete t.kind;
    if (!p.combo) delete t.axis;
    return t;
  });
  delete c.gapWidth;
  delete c.overlap;
  delete c.holeSize;
  delete c.firstSliceAngle;
  delete c.varyColors;
  if (p.kind.type === "bar") {
    if (p.kind.grouping === "stacked" || p.kind.grouping === "percentStacked") { c.gapWidth = 150; c.overlap = 100; }
    else if (p.kind.grouping === "clustered") { c.gapWidth = 219; c.overlap = -27; }
  }
  if (isPieLike(p.kind)) {
    c.varyColors = true;
    if (p.kind.type === "doughnut") c.holeSize = 75;
    if (!c.legend) c.legend = { position: "bottom" };
    if (!c.title) c.title = {};
  } else if (isPieLike(oldKind)) {
    const val = axisOf(c, "val");
    if (!val.majorGridlines) val.majorGridlines = true;
  }
  if (p.kind.type === "scatter" && oldKind.type !== "scatter" && !c.categories && c.series.every((s) => !s.categories) && c.series.length >= 2) {
    c.categories = c.series[0].values;
    c.series = c.series.slice(1);
  }
  if (p.combo) {
    const n = c.series.length;
    const secondary = p.combo.lastSecondary && n > 1;
    c.series.forEach((s, i) => {
      s.kind = copy(placeKind(p, i, n));
      if (secondary && i === n - 1) s.axis = "secondary";
      else if (secondary) delete s.axis;
    });
    if (c.series.some((s) => s.kind?.type === "bar")) { c.gapWidth = 219; c.overlap = -27; }
    const axes = axesOf(c);
    if (secondary) axes.secondVal = axes.secondVal ?? { crosses: { type: "max" } };
    else if (!c.series.some((s) => s.axis === "secondary")) delete axes.secondVal;
  } else if (c.axes) delete c.axes.secondVal;
  if (c.dataLabels?.position) c.dataLabels.position = fitLabelPosition(c.kind, c.dataLabels.position);
  return c;
}

/** The sample chart and data a preset's thumbnail draws. */
export function presetSample(p: ChartPreset): { chart: Chart; data: ChartRenderData } {
  const base: Chart = {
    kind: { type: "bar", direction: "column", grouping: "clustered" },
    series: ["A", "B", "C"].map((n) => ({ name: { type: "literal", text: n }, values: { type: "ref", formula: n } })),
    axes: { cat: {}, val: {} },
  };
  const cats = ["1", "2", "3", "4"];
  const xs = [1, 2, 3, 4];
  if (p.group === "pie") {
    const chart = applyChartPreset({ ...base, series: base.series!.slice(0, 1) }, p);
    if (p.kind.type === "doughnut") chart.holeSize = 50;
    return { chart, data: { series: [{ name: "A", categories: cats, values: [5, 3, 2, 2], xValues: xs }] } };
  }
  if (p.group === "scatter") {
    const x5 = [1, 2, 3, 4, 5];
    const chart = applyChartPreset({ ...base, series: base.series!.slice(1), categories: { type: "literal", values: x5 } }, p);
    return {
      chart,
      data: {
        series: [
          { name: "B", categories: [], values: [1.2, 2.6, 2.1, 3.9, 4.4], xValues: x5 },
          { name: "C", categories: [], values: [3.6, 3.1, 4.2, 4.0, 4.8], xValues: x5 },
        ],
      },
    };
  }
  return {
    chart: applyChartPreset(base, p),
    data: {
      series: [
        { name: "A", categories: cats, values: [4, 2.5, 3.5, 4.5], xValues: xs },
        { name: "B", categories: cats, values: [2.4, 4.4, 1.8, 2.8], xValues: xs },
        { name: "C", categories: cats, values: [2, 2, 3, 5], xValues: xs },
      ],
    },
  };
}
