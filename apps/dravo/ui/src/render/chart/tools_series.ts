// Chart tools for one series' format, axis and trendline, and for an axis'
// and the data labels' settings as the format pane edits them.
import type { Axis, Chart, Color, DataLabels, LineFormat, Marker, Series, Trendline } from "../../platform/model/generated";
import { effectiveKind } from "./scene_base";
import { type AxisId, type Mutable, axesOf, axisOf, copy, lineLike, merge } from "./tools_common";

function withSeries(chart: Chart, index: number, f: (s: Mutable<Series>, c: Mutable<Chart>) => void): Chart {
  if (!chart.series?.[index]) return chart;
  const c = copy(chart);
  f(c.series![index], c);
  return c;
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

