// Chart tools: pure operations that compute a new chart record from the
// current one (type changes, element toggles, quick layouts, colour sets,
// styles, series, axis and label edits). The input is never changed.
import type {
  Axis, Chart, ChartKind, Color, DataLabels, LabelPosition, LineFormat, Marker, Series, ThemeColorSlot, Trendline, TrendlineKind,
} from "../../platform/model/generated";
import { resolveChartColor, seriesAutoColor } from "./color";
import { effectiveKind } from "./scene_base";
import { type ChartPreset, type ElementOp, chartPresets, colorSets, quickLayouts } from "./presets";
import type { ChartRenderData } from "./types";
import { sortedJson } from "../../platform/model/same_value";

type Mutable<T> = { -readonly [K in keyof T]: T[K] };
type AxisId = "cat" | "val" | "secondVal";

const copy = <T>(v: T): Mutable<T> => structuredClone(v) as Mutable<T>;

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

function axesOf(c: Mutable<Chart>) {
  if (!c.axes) c.axes = { cat: {}, val: {} };
  if (!c.axes.cat) c.axes.cat = {};
  if (!c.axes.val) c.axes.val = {};
  return c.axes;
}

function axisOf(c: Mutable<Chart>, id: AxisId): Axis {
  const axes = axesOf(c);
  if (id === "secondVal") {
    if (!axes.secondVal) axes.secondVal = {};
    return axes.secondVal;
  }
  return axes[id];
}

const isPieLike = (k: ChartKind) => k.type === "pie" || k.type === "doughnut";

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

const accent = (n: number): Color => ({ kind: "theme", value: { slot: `accent${n}` as ThemeColorSlot, tint: 0 } });

/** The six colours a colour set shows, resolved against the theme's colours (the default theme without one). */
export function colorSetSwatches(id: string, theme?: Parameters<typeof resolveChartColor>[1]): string[] {
  const set = colorSets.find((s) => s.id === id);
  if (!set) return [];
  if (set.order) return set.order.map((n) => resolveChartColor(accent(n), theme));
  return [0, 1, 2, 3, 4, 5].map((i) => resolveChartColor(seriesAutoColor(set.style, i, 6), theme));
}

const lineLike = (chart: Chart, s: Series) => {
  const t = effectiveKind(chart, s).type;
  return t === "line" || t === "scatter";
};

function dropLineColor(holder: { line?: LineFormat | null }) {
  const l = holder.line;
  if (!l) return;
  delete l.color;
  if (!l.none && l.width == null && l.dash == null) delete holder.line;
}

export function applyColorSet(chart: Chart, id: string, pointCount: number): Chart {
  const set = colorSets.find((s) => s.id === id);
  if (!set) return chart;
  const c = copy(chart);
  const series = c.series ?? [];
  for (const s of series) {
    delete s.fill;
    // Points lose their fills; a point left with nothing else of its own goes.
    if (s.dataPoints) {
      const kept = s.dataPoints.filter((p) => {
        delete p.fill;
        return p.line != null || p.marker != null;
      });
      if (kept.length) s.dataPoints = kept;
      else delete s.dataPoints;
    }
    dropLineColor(s);
    if (s.marker) {
      delete s.marker.fill;
      delete s.marker.line;
    }
  }
  const order = set.order;
  if (order) {
    if (isPieLike(c.kind) && c.varyColors) {
      // A pie shows its first series only: each of its points gets an accent.
      const first = series[0];
      if (first) {
        const points = first.dataPoints ?? [];
        for (let i = 0; i < Math.max(0, Math.floor(pointCount)); i++) {
          const fill = { type: "solid" as const, color: accent(order[i % order.length]) };
          const at = points.find((p) => p.idx === i);
          if (at) at.fill = fill;
          else points.push({ idx: i, fill });
        }
        points.sort((a, b) => a.idx - b.idx);
        if (points.length) first.dataPoints = points;
      }
    } else {
      series.forEach((s, i) => {
        const col = accent(order[i % 6]);
        if (lineLike(c, s)) {
          s.line = { ...(s.line ?? {}), color: col };
          delete s.line.none;
          if (s.marker?.symbol !== "none") {
            const m: Marker = s.marker ?? { symbol: "auto" };
            m.fill = { type: "solid", color: col };
            m.line = { ...(m.line ?? {}), color: copy(col) };
            s.marker = m;
          }
        } else s.fill = { type: "solid", color: col };
      });
    }
  }
  c.style = set.style;
  return c;
}

/** The colour set the chart shows, or null when some series has colours of its own. */
export function currentColorSet(chart: Chart): string | null {
  const own = (chart.series ?? []).some((s) => !!s.fill || !!s.line?.color || (s.dataPoints?.length ?? 0) > 0);
  if (own) return null;
  const style = chart.style ?? 2;
  return colorSets.find((s) => !s.order && s.style === style)?.id ?? null;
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

function withSeries(chart: Chart, index: number, f: (s: Mutable<Series>, c: Mutable<Chart>) => void): Chart {
  if (!chart.series?.[index]) return chart;
  const c = copy(chart);
  f(c.series![index], c);
  return c;
}

/** Merges a patch into a record: a key whose value is undefined or null is removed. */
function merge<T extends object>(target: T, patch: Partial<T>): T {
  for (const [k, v] of Object.entries(patch)) {
    if (v === undefined || v === null) delete (target as Record<string, unknown>)[k];
    else (target as Record<string, unknown>)[k] = structuredClone(v);
  }
  return target;
}

export function setSeriesColor(chart: Chart, index: number, color: Color | null): Chart {
  return withSeries(chart, index, (s, c) => {
    if (lineLike(c, s)) {
      const m: Marker = s.marker ?? { symbol: "auto" };
      m.fill = color ? { type: "solid", color: copy(color) } : { type: "none" };
      s.marker = m;
      const line: LineFormat = s.line ?? {};
      if (color) { line.color = copy(color); delete line.none; }
      else line.none = true;
      s.line = line;
    } else s.fill = color ? { type: "solid", color: copy(color) } : { type: "none" };
  });
}

export function patchSeriesLine(chart: Chart, index: number, patch: Partial<LineFormat>): Chart {
  return withSeries(chart, index, (s) => {
    const line = merge(s.line ?? {}, patch);
    if (patch.color) delete line.none;
    if (Object.keys(line).length === 0) delete s.line;
    else s.line = line;
  });
}

export function patchSeriesMarker(chart: Chart, index: number, patch: Partial<Marker>): Chart {
  return withSeries(chart, index, (s) => {
    const m = merge<Marker>(s.marker ?? { symbol: "auto" }, patch);
    if (!m.symbol) m.symbol = "auto";
    s.marker = m;
  });
}

export function setSeriesField<K extends keyof Series>(chart: Chart, index: number, field: K, value: Series[K] | undefined): Chart {
  return withSeries(chart, index, (s) => {
    if (value === undefined) delete s[field];
    else s[field] = structuredClone(value);
  });
}

export function resetSeriesFormat(chart: Chart, index: number): Chart {
  return withSeries(chart, index, (s) => {
    const keepNone = s.marker?.symbol === "none";
    delete s.fill;
    delete s.line;
    delete s.marker;
    delete s.dataPoints;
    if (keepNone) s.marker = { symbol: "none" };
  });
}

function syncSecondVal(c: Mutable<Chart>) {
  const axes = axesOf(c);
  if ((c.series ?? []).some((s) => s.axis === "secondary")) axes.secondVal = axes.secondVal ?? { crosses: { type: "max" } };
  else delete axes.secondVal;
}

export function setSeriesSecondary(chart: Chart, index: number, on: boolean): Chart {
  return withSeries(chart, index, (s, c) => {
    if (on) {
      s.axis = "secondary";
      if (c.kind.type !== "combo") {
        const kind = c.kind;
        for (const t of c.series ?? []) t.kind = copy(effectiveKind({ ...c, kind }, t));
        c.kind = { type: "combo" };
      }
    } else delete s.axis;
    syncSecondVal(c);
  });
}

export function setSeriesTrendline(chart: Chart, index: number, trendline: Trendline | null): Chart {
  return withSeries(chart, index, (s) => {
    if (trendline) s.trendline = copy(trendline);
    else delete s.trendline;
  });
}

export function patchChartAxis(chart: Chart, id: AxisId, patch: Partial<Axis>): Chart {
  const c = copy(chart);
  merge(axisOf(c, id), patch);
  return c;
}

export function patchDataLabels(chart: Chart, patch: Partial<DataLabels> | null): Chart {
  const c = copy(chart);
  if (!patch) {
    delete c.dataLabels;
    for (const s of c.series ?? []) delete s.dataLabels;
  } else c.dataLabels = merge(c.dataLabels ?? {}, patch);
  return c;
}

const decimal = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

/** A number typed by the user: undefined when empty, null when invalid; the first "," is a decimal point. */
export function parseChartNumberInput(text: string): number | null | undefined {
  const t = text.trim().replace(",", ".");
  if (t === "") return undefined;
  if (!decimal.test(t)) return null;
  const v = Number(t);
  return Number.isFinite(v) ? v : null;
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
