// The chart format pane's rules: which series it edits and with which
// controls, what its fields show, and every change as a function from the
// chart record to the new record (the input is never changed; a field set
// to nothing is removed, which means automatic or off).

import { buildChartRenderData } from "../../../render/chart/render_data";
import { effectiveKind } from "../../../render/chart/scene_base";
import { labelPositionsFor, parseChartNumberInput } from "../../../render/chart/tools";
import type { Axis, Chart, ChartKind, ChartLineDash, ChartShape, DataLabels, DisplayBlanksAs, LabelPosition, LegendPosition, MarkerSymbol } from "../../../platform/model/generated";

type Mutable<T> = { -readonly [K in keyof T]: T[K] };
const copy = <T>(v: T): Mutable<T> => structuredClone(v);


export const LEGEND_CHOICES: readonly ("none" | LegendPosition)[] = ["none", "right", "top", "left", "bottom", "topRight"];
export const BLANKS_CHOICES: readonly DisplayBlanksAs[] = ["gap", "zero", "span"];
export const DASH_CHOICES: readonly ChartLineDash[] = ["solid", "sysDot", "sysDash", "dash", "dashDot", "lgDash", "lgDashDot", "lgDashDotDot"];
export const MARKER_CHOICES: readonly MarkerSymbol[] = ["auto", "none", "circle", "square", "diamond", "triangle", "x", "star", "plus", "dash", "dot"];

export const isPieLike = (k: ChartKind) => k.type === "pie" || k.type === "doughnut";
export const isLineLike = (k: ChartKind) => k.type === "line" || k.type === "scatter";

/** Whether the pane can edit the chart (a kind the page draws). */
export const paneEditable = (shape: ChartShape | null | undefined) => !!shape && shape.chart.kind.type !== "unsupported";

/** The series the pane edits: the chosen one, or the last when the choice lies beyond; null without series. */
export function editedSeries(chart: Chart, chosen: number): number | null {
  const n = chart.series?.length ?? 0;
  return n === 0 ? null : Math.min(Math.max(0, Math.floor(chosen)), n - 1);
}

/** The kind a series' controls follow: its own in a combination, else the chart's. */
export function seriesKind(chart: Chart, index: number): ChartKind {
  const s = chart.series?.[index];
  return s ? effectiveKind(chart, s) : chart.kind;
}

/** A number field's typed text: undefined when empty (automatic), null when it is no number. */
export function readPaneNumber(text: string): number | null | undefined {
  return parseChartNumberInput(text.trim().replace(/^\u2212/, "-"));
}

const clampRound = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, Math.round(v)));

/** A chart-wide number: `value` fitted by `fit`, or removed when undefined. */
function setNumber<K extends "gapWidth" | "overlap" | "holeSize" | "firstSliceAngle">(chart: Chart, key: K, value: number | undefined, fit: (v: number) => number): Chart {
  const c = copy(chart);
  if (value === undefined) delete c[key];
  else c[key] = fit(value);
  return c;
}

export const setGapWidth = (chart: Chart, v: number | undefined) => setNumber(chart, "gapWidth", v, (x) => clampRound(x, 0, 500));
export const setOverlap = (chart: Chart, v: number | undefined) => setNumber(chart, "overlap", v, (x) => clampRound(x, -100, 100));
export const setHoleSize = (chart: Chart, v: number | undefined) => setNumber(chart, "holeSize", v, (x) => clampRound(x, 10, 90));
export const setFirstSliceAngle = (chart: Chart, v: number | undefined) =>
  setNumber(chart, "firstSliceAngle", v, (x) => (((Math.round(x) % 360) + 360) % 360) + 0);

/** Chart style: stored rounded when it lies in 1 … 48, else nothing changes. */
export function setChartStyle(chart: Chart, v: number): Chart {
  const n = Math.round(v);
  if (!(n >= 1 && n <= 48)) return chart;
  return { ...copy(chart), style: n };
}

export function setBlanksAs(chart: Chart, v: DisplayBlanksAs): Chart {
  return { ...copy(chart), displayBlanksAs: v };
}

/** A chart-wide flag: on sets it, off removes it. */
export function setChartFlag(chart: Chart, key: "varyColors", on: boolean): Chart {
  const c = copy(chart);
  if (on) c[key] = true;
  else delete c[key];
  return c;
}

/** The title field's text: the literal title, else the title the chart shows, else empty. */
export function titleFieldText(shape: ChartShape): string {
  const t = shape.chart.title?.text;
  if (t?.type === "literal") return t.text;
  if (!shape.chart.title) return "";
  return buildChartRenderData(shape)?.title ?? "";
}

/** A typed title: literal text as typed; a blank one gives an existing title its automatic text. */
export function setTitleText(chart: Chart, text: string): Chart {
  if (text.trim() === "") {
    if (!chart.title?.text) return chart;
    const c = copy(chart);
    delete c.title!.text;
    return c;
  }
  const c = copy(chart);
  c.title = { ...(c.title ?? {}), text: { type: "literal", text } };
  return c;
}

export function setLegendPosition(chart: Chart, v: "none" | LegendPosition): Chart {
  const c = copy(chart);
  if (v === "none") delete c.legend;
  else c.legend = { ...(c.legend ?? {}), position: v };
  return c;
}

/** Flags of an axis: on sets true (the log scale base 10), off removes the field. */
export function axisFlagPatch(key: "logBase" | "reverse" | "majorGridlines" | "delete", on: boolean): Partial<Axis> {
  if (key === "logBase") return { logBase: on ? 10 : null };
  return { [key]: on ? true : null };
}

export const numberFormatPatch = (text: string): Partial<Axis> => ({ numberFormat: text.trim() === "" ? null : text.trim() });

export function dataLabelFlagPatch(key: "showValue" | "showPercent" | "showCategory" | "showSeries", on: boolean): Partial<DataLabels> {
  return { [key]: on ? true : null };
}

/** The label positions offered, and the one shown (the first allowed when none is set). */
export function labelPositionChoice(chart: Chart): { choices: LabelPosition[]; shown: LabelPosition } {
  const choices = labelPositionsFor(chart.kind);
  const set = chart.dataLabels?.position;
  return { choices, shown: set && choices.includes(set) ? set : choices[0] };
}

/** A series' name as the chart shows it. */
export function seriesDisplayName(shape: ChartShape, index: number): string {
  const s = shape.chart.series?.[index];
  if (s?.name?.type === "literal") return s.name.text;
  if (s?.name?.type === "ref" && s.name.cache) return s.name.cache;
  return shape.data?.series?.[index]?.name ?? `Series ${index + 1}`;
}
