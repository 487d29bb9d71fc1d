// Chart tools for the chart's elements: axes, titles, data labels,
// gridlines, legend and trendlines switched on and off, the quick layouts
// and the eight chart styles built of such switches.
import type { Axis, Chart, DataLabels, LabelPosition, TrendlineKind } from "../../platform/model/generated";
import { effectiveKind } from "./scene_base";
import { type ElementOp, quickLayouts } from "./presets";
import { type Mutable, axisOf, copy, isPieLike } from "./tools_common";
import { fitLabelPosition, labelPositionsFor } from "./tools_kind";

const showsSomething = (l: DataLabels | null | undefined) => !!l && !!(l.showValue || l.showPercent || l.showCategory || l.showSeries);

function trendKindOf(name: Exclude<Extract<ElementOp, { el: "trendline" }>["kind"], "none">): TrendlineKind {
  if (name === "movingAverage") return { type: "movingAverage", period: 2 };
  if (name === "polynomial") return { type: "polynomial", order: 2 };
  return { type: name };
}

function applyElementInPlace(c: Mutable<Chart>, op: ElementOp) {
  switch (op.el) {
    case "axis": {
      const a = axisOf(c, op.axis);
      if (op.on) delete a.delete;
      else a.delete = true;
      break;
    }
    case "axisTitle": {
      const a = axisOf(c, op.axis);
      if (op.on) a.title = a.title ?? {};
      else delete a.title;
      break;
    }
    case "chartTitle":
      if (op.mode === "none") delete c.title;
      else {
        c.title = c.title ?? {};
        if (op.mode === "overlay") c.title.overlay = true;
        else delete c.title.overlay;
      }
      break;
    case "dataLabels":
      for (const s of c.series ?? []) delete s.dataLabels;
      if (op.position === "none") delete c.dataLabels;
      else {
        const l: DataLabels = c.dataLabels ?? { showValue: true };
        l.position = op.position;
        if (!showsSomething(l)) l.showValue = true;
        c.dataLabels = l;
      }
      break;
    case "gridlines": {
      const a = axisOf(c, op.axis);
      const key = op.minor ? "minorGridlines" : "majorGridlines";
      if (op.on) a[key] = true;
      else delete a[key];
      break;
    }
    case "legend":
      if (op.position === "none") delete c.legend;
      else c.legend = { ...(c.legend ?? {}), position: op.position };
      break;
    case "trendline": {
      const s = c.series?.[op.series ?? 0];
      if (!s) break;
      if (op.kind === "none") delete s.trendline;
      else s.trendline = { kind: trendKindOf(op.kind) };
      break;
    }
  }
}

export function applyChartElement(chart: Chart, op: ElementOp): Chart {
  const c = copy(chart);
  applyElementInPlace(c, op);
  return c;
}

export interface ChartElementState {
  axes: { cat: boolean; val: boolean };
  axisTitles: { cat: boolean; val: boolean };
  title: "none" | "above" | "overlay";
  dataLabels: "none" | LabelPosition;
  gridlines: { valMajor: boolean; valMinor: boolean; catMajor: boolean; catMinor: boolean };
  legend: "none" | NonNullable<Chart["legend"]>["position"];
  trendline: boolean;
}

export function chartElementState(chart: Chart): ChartElementState {
  const cat = chart.axes?.cat ?? {}, val = chart.axes?.val ?? {};
  const l = chart.dataLabels;
  return {
    axes: { cat: !cat.delete, val: !val.delete },
    axisTitles: { cat: !!cat.title, val: !!val.title },
    title: !chart.title ? "none" : chart.title.overlay ? "overlay" : "above",
    dataLabels: showsSomething(l) ? l!.position ?? labelPositionsFor(chart.kind)[0] : "none",
    gridlines: { valMajor: !!val.majorGridlines, valMinor: !!val.minorGridlines, catMajor: !!cat.majorGridlines, catMinor: !!cat.minorGridlines },
    legend: chart.legend ? chart.legend.position : "none",
    trendline: (chart.series ?? []).some((s) => !!s.trendline),
  };
}

export function applyQuickLayout(chart: Chart, id: string): Chart {
  const ops = Object.prototype.hasOwnProperty.call(quickLayouts, id) ? quickLayouts[id] : undefined;
  if (!ops) return chart;
  const c = copy(chart);
  for (const op of ops) {
    if (op.el === "dataLabels" && op.position !== "none") applyElementInPlace(c, { ...op, position: fitLabelPosition(c.kind, op.position) });
    else applyElementInPlace(c, op);
  }
  return c;
}

interface StyleRow {
  grid: { valMajor: boolean; catMajor: boolean; valMinor: boolean };
  labels: "none" | LabelPosition;
  gap: number;
  overlap: number;
  markers?: boolean;
  valDeleted?: boolean;
  legend?: "top" | "right";
}

const styleRows: Record<number, StyleRow> = {
  1: { grid: { valMajor: true, catMajor: false, valMinor: false }, labels: "none", gap: 219, overlap: -27 },
  2: { grid: { valMajor: false, catMajor: false, valMinor: false }, labels: "insideEnd", gap: 50, overlap: 0, markers: true, valDeleted: true },
  3: { grid: { valMajor: true, catMajor: false, valMinor: true }, labels: "none", gap: 100, overlap: 0, markers: false },
  4: { grid: { valMajor: false, catMajor: false, valMinor: false }, labels: "outsideEnd", gap: 150, overlap: 0, markers: true },
  5: { grid: { valMajor: true, catMajor: true, valMinor: false }, labels: "none", gap: 80, overlap: -10, markers: true },
  6: { grid: { valMajor: true, catMajor: false, valMinor: false }, labels: "none", gap: 300, overlap: 0, markers: false },
  7: { grid: { valMajor: true, catMajor: false, valMinor: true }, labels: "none", gap: 60, overlap: 20, markers: true, legend: "top" },
  8: { grid: { valMajor: false, catMajor: false, valMinor: false }, labels: "center", gap: 30, overlap: 0, markers: false, legend: "right" },
};

/** One of the eight chart styles: gridlines, data labels, bar spacing, markers. */
export function applyChartStyle(chart: Chart, n: number): Chart {
  const row = styleRows[n];
  if (!row) return chart;
  const c = copy(chart);
  delete axisOf(c, "val").delete;
  const series = c.series ?? [];
  const barKinds = [c.kind, ...(c.kind.type === "combo" ? series.map((s) => effectiveKind(c, s)) : [])].filter((k) => k.type === "bar");
  if (barKinds.length) {
    const stacked = barKinds.some((k) => k.type === "bar" && (k.grouping === "stacked" || k.grouping === "percentStacked"));
    c.gapWidth = row.gap;
    c.overlap = stacked ? 100 : row.overlap;
  }
  if (row.markers !== undefined && c.kind.type === "line") c.kind = { ...c.kind, markers: row.markers };
  const val = axisOf(c, "val"), cat = axisOf(c, "cat");
  const set = (a: Axis, key: "majorGridlines" | "minorGridlines", on: boolean) => (on ? (a[key] = true) : delete a[key]);
  set(val, "majorGridlines", row.grid.valMajor);
  set(cat, "majorGridlines", row.grid.catMajor);
  set(val, "minorGridlines", row.grid.valMinor);
  applyElementInPlace(c, { el: "dataLabels", position: row.labels === "none" ? "none" : fitLabelPosition(c.kind, row.labels) });
  if (row.valDeleted) val.delete = true;
  if (row.legend && c.legend) c.legend = { ...c.legend, position: row.legend };
  if (isPieLike(c.kind)) { delete c.gapWidth; delete c.overlap; }
  return c;
}
