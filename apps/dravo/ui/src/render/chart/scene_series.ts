// The prepared series: each series of a chart with the kind it is drawn
// as, its colours, stroke and marker, and the looks of its points.
import type { Chart, ChartKind, DataLabels, DataPoint, Marker, MarkerSymbol, Series } from "../../platform/model/generated";
import { seriesAutoColor } from "./color";
import type { ChartRenderSeries } from "./types";
import type { Ctx } from "./scene_ctx";
import { PT, type StrokeStyle, dashPattern, lineWidthPx } from "./scene_units";

export interface MarkerLook {
  symbol: Exclude<MarkerSymbol, "none" | "auto">;
  size: number;
  fill?: string;
  stroke?: string;
}

export type Family = "bar" | "line" | "area" | "pie" | "doughnut" | "scatter";

export interface Prep {
  index: number;
  model: Series;
  data: ChartRenderSeries;
  kind: ChartKind;
  family: Family;
  grouping: "standard" | "clustered" | "stacked" | "percentStacked";
  secondary: boolean;
  auto: string;
  fill?: string;
  stroke?: string;
  width: number;
  dash?: number[];
  marker: MarkerLook | null;
  smooth: boolean;
  labels?: DataLabels;
  /** The colour a line sample, marker or key shows for the series. */
  color: string;
  /** The series' data points by index (the first of each index). */
  points: Map<number, DataPoint>;
}

/** The family of a chart kind (combo and unsupported count as bar). */
export function familyOf(kind: ChartKind): Family {
  switch (kind.type) {
    case "line": return "line";
    case "area": return "area";
    case "pie": return "pie";
    case "doughnut": return "doughnut";
    case "scatter": return "scatter";
    default: return "bar";
  }
}

const defaultComboKind: ChartKind = { type: "bar", direction: "column", grouping: "clustered" };

/** The kind a series is drawn as: its own in a combo chart, else the chart's. */
export function effectiveKind(chart: Chart, series: Series): ChartKind {
  if (chart.kind.type === "combo") return series.kind && series.kind.type !== "combo" ? series.kind : defaultComboKind;
  return chart.kind;
}

function groupingOf(kind: ChartKind): Prep["grouping"] {
  return kind.type === "bar" || kind.type === "line" || kind.type === "area" ? kind.grouping : "standard";
}

/** The series of a chart with their kinds, colours and strokes, in chart order. */
export function prepareSeries(ctx: Ctx, renderSeries: ChartRenderSeries[]): Prep[] {
  const chart = ctx.chart;
  const list = chart.series ?? [];
  const n = list.length;
  return list.map((model, index) => {
    const data = renderSeries[index] ?? { name: `Series ${index + 1}`, categories: [], values: [] };
    const kind = effectiveKind(chart, model);
    const family = familyOf(kind);
    // The automatic colour follows the series' index in the file, its place when it has none.
    const at = model.idx ?? index;
    const auto = ctx.color(seriesAutoColor(chart.style, at, Math.max(n, at + 1)));
    const ownFill = ctx.chartFill(model.fill);
    const fill = ownFill === null ? auto : ownFill;
    const line = model.line;
    const lineLike = family === "line" || family === "scatter";
    let stroke: string | undefined;
    if (lineLike) {
      const markerOnly = kind.type === "scatter" && kind.style === "marker" && !line;
      if (!line?.none && !markerOnly) stroke = line?.color ? ctx.color(line.color) : (ownFill ?? auto);
    } else if (!line?.none) {
      stroke = line?.color ? ctx.color(line.color) : family === "pie" || family === "doughnut" ? "#FFFFFF" : undefined;
    }
    const width = lineWidthPx(line?.width) ?? (lineLike ? 3 : 1);
    const color = line?.color && !line.none ? ctx.color(line.color) : (ownFill ?? auto);
    const smooth = model.smooth ?? (kind.type === "scatter" && (kind.style === "smooth" || kind.style === "smoothMarker"));
    let marker: MarkerLook | null = null;
    if (lineLike) {
      const byDefault =
        (kind.type === "line" && kind.markers) ||
        (kind.type === "scatter" && (kind.style === "marker" || kind.style === "lineMarker" || kind.style === "smoothMarker"));
      marker = markerLook(ctx, model.marker, byDefault, color);
    }
    return {
      index, model, data, kind, family, grouping: groupingOf(kind), secondary: model.axis === "secondary", auto, fill, stroke,
      width, dash: dashPattern(line?.dash, width), marker, smooth, labels: model.dataLabels ?? chart.dataLabels, color,
      points: byIdx(model.dataPoints),
    };
  });
}

/** Records by their `idx`, the first of each index kept. */
export function byIdx<T extends { idx: number }>(list: readonly T[] | null | undefined): Map<number, T> {
  const m = new Map<number, T>();
  for (const x of list ?? []) if (!m.has(x.idx)) m.set(x.idx, x);
  return m;
}

/** A marker's look; null when none is drawn. `always` for a data point's own marker. */
export function markerLook(ctx: Ctx, m: Marker | null | undefined, shownByDefault: boolean, seriesColor: string): MarkerLook | null {
  if (m?.symbol === "none") return null;
  if (!m && !shownByDefault) return null;
  const symbol = !m || m.symbol === "auto" ? "circle" : m.symbol;
  const size = (m?.size != null && m.size > 0 ? m.size : 5) * PT;
  const f = ctx.chartFill(m?.fill);
  const fill = f === null ? seriesColor : f;
  const stroke = m?.line?.none ? undefined : m?.line?.color ? ctx.color(m.line.color) : seriesColor;
  return { symbol, size, fill, stroke };
}

/** Point colour: a data point's own fill, else a varied automatic colour, else the series fill. */
export function pointFill(ctx: Ctx, p: Prep, idx: number, count: number): string | undefined {
  const dp = p.points.get(idx);
  if (dp?.fill) return dp.fill.type === "none" ? undefined : ctx.color(dp.fill.color);
  if (variesColors(ctx.chart)) return ctx.color(seriesAutoColor(ctx.chart.style, idx, count));
  return p.fill;
}

/**
 * Whether points take varied colours: `varyColors` in a pie or doughnut, or
 * in a chart of one series (with more series, each keeps its own colour, so
 * that the legend names what the plot shows).
 */
export function variesColors(chart: Chart): boolean {
  if (!chart.varyColors) return false;
  return chart.kind.type === "pie" || chart.kind.type === "doughnut" || (chart.series?.length ?? 0) === 1;
}

/** Point outline: the data point's line (none: no outline), else the series stroke. */
export function pointStroke(ctx: Ctx, p: Prep, idx: number): StrokeStyle {
  const dp = p.points.get(idx);
  if (dp?.line) {
    if (dp.line.none) return { width: 1 };
    return ctx.lineStyle(dp.line, p.stroke ?? "#000000", p.width);
  }
  return { stroke: p.stroke, width: p.width, dash: p.dash };
}
