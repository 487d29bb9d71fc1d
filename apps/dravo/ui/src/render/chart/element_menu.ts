// The Add Chart Element menu as data: its sections and entries for a chart,
// each entry with its check mark and the element operation it applies; and
// the series the Format tab acts on with its fill and outline changes.
import type { Chart, Color, LabelPosition, LegendPosition } from "../../platform/model/generated";
import type { ElementOp } from "./presets";
import { chartElementState, labelPositionsFor, patchSeriesLine, setSeriesColor } from "./tools";

export interface ElementEntry {
  /** Catalogue key of the entry's label. */
  readonly key: string;
  readonly checked: boolean;
  readonly op: ElementOp;
}

export interface ElementSection {
  /** Catalogue key of the section's heading. */
  readonly key: string;
  readonly entries: readonly ElementEntry[];
}

/** Charts drawn over axes: all but pies and doughnuts. */
export const isAxisChart = (chart: Chart) => chart.kind.type !== "pie" && chart.kind.type !== "doughnut";

const LEGEND_POSITIONS: readonly LegendPosition[] = ["right", "top", "left", "bottom"];
const TRENDLINES = ["linear", "exponential", "movingAverage"] as const;

/** The menu's sections, in order, built from the chart's element state. */
export function chartElementMenu(chart: Chart): ElementSection[] {
  const st = chartElementState(chart);
  const axisChart = isAxisChart(chart);
  const out: ElementSection[] = [];
  const axisEntries = (shown: { cat: boolean; val: boolean }, el: "axis" | "axisTitle"): ElementEntry[] => [
    { key: "dravo.chart.ae.primaryHorizontal", checked: shown.cat, op: { el, axis: "cat", on: !shown.cat } },
    { key: "dravo.chart.ae.primaryVertical", checked: shown.val, op: { el, axis: "val", on: !shown.val } },
  ];
  if (axisChart) {
    out.push({ key: "dravo.chart.ae.axes", entries: axisEntries(st.axes, "axis") });
    out.push({ key: "dravo.chart.ae.axisTitles", entries: axisEntries(st.axisTitles, "axisTitle") });
  }
  out.push({
    key: "dravo.chart.ae.chartTitle",
    entries: ([["none", "dravo.chart.none"], ["above", "dravo.chart.ae.aboveChart"], ["overlay", "dravo.chart.ae.overlay"]] as const).map(([mode, key]) => ({
      key, checked: st.title === mode, op: { el: "chartTitle", mode },
    })),
  });
  const positions: ("none" | LabelPosition)[] = ["none", ...labelPositionsFor(chart.kind)];
  out.push({
    key: "dravo.chart.ae.dataLabels",
    entries: positions.map((position) => ({
      key: position === "none" ? "dravo.chart.none" : `dravo.chart.pos.${position}`, checked: st.dataLabels === position, op: { el: "dataLabels", position },
    })),
  });
  if (axisChart) {
    const g = st.gridlines;
    out.push({
      key: "dravo.chart.ae.gridlines",
      entries: [
        { key: "dravo.chart.ae.majorHorizontal", checked: g.valMajor, op: { el: "gridlines", axis: "val", minor: false, on: !g.valMajor } },
        { key: "dravo.chart.ae.majorVertical", checked: g.catMajor, op: { el: "gridlines", axis: "cat", minor: false, on: !g.catMajor } },
        { key: "dravo.chart.ae.minorHorizontal", checked: g.valMinor, op: { el: "gridlines", axis: "val", minor: true, on: !g.valMinor } },
      ],
    });
  }
  out.push({
    key: "dravo.chart.ae.legend",
    entries: (["none", ...LEGEND_POSITIONS] as const).map((position) => ({
      key: position === "none" ? "dravo.chart.none" : `dravo.chart.pos.${position}`, checked: st.legend === position, op: { el: "legend", position },
    })),
  });
  if (axisChart && chart.kind.type !== "combo") {
    out.push({
      key: "dravo.chart.ae.trendline",
      entries: [
        { key: "dravo.chart.none", checked: !st.trendline, op: { el: "trendline", series: 0, kind: "none" } },
        ...TRENDLINES.map((kind) => ({ key: `dravo.chart.trend.${kind}`, checked: false, op: { el: "trendline", series: 0, kind } as ElementOp })),
      ],
    });
  }
  return out;
}

/** The series the Format tab acts on: the chosen index, at most the last series; null without series. */
export function formatSeriesIndex(chart: Chart, chosen: number): number | null {
  const n = chart.series?.length ?? 0;
  if (n === 0) return null;
  const i = Number.isFinite(chosen) ? Math.floor(chosen) : 0;
  return Math.min(Math.max(0, i), n - 1);
}

/** Shape Fill on a series: a colour, or null for "No fill". */
export function seriesShapeFill(chart: Chart, index: number, color: Color | null): Chart {
  return setSeriesColor(chart, index, color);
}

/** Shape Outline on a series: a colour for its line, or null (the automatic entry) for a line marked none. */
export function seriesShapeOutline(chart: Chart, index: number, color: Color | null): Chart {
  return patchSeriesLine(chart, index, color ? { color } : { none: true, color: undefined });
}
