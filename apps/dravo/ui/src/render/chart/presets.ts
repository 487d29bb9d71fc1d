// The chart-type gallery: one preset table for the chart dialogs and the
// ribbon, its groupings, the quick layouts and the colour sets.
import type { ChartKind, LabelPosition, LegendPosition } from "../../platform/model/generated";

export type PresetGroup = "column" | "bar" | "line" | "area" | "pie" | "scatter" | "combo";

export interface ChartPreset {
  id: string;
  group: PresetGroup;
  kind: ChartKind;
  /** Translation key (used with the prefix "dravo."). */
  label: string;
  /** Combo presets: the kind of every series but the last, then the last series' kind. */
  combo?: { kinds: ChartKind[]; lastSecondary: boolean };
}

const bar = (direction: "column" | "bar", grouping: "clustered" | "stacked" | "percentStacked"): ChartKind => ({ type: "bar", direction, grouping });
const line = (grouping: "standard" | "stacked" | "percentStacked", markers: boolean): ChartKind => ({ type: "line", grouping, markers });
const area = (grouping: "standard" | "stacked" | "percentStacked"): ChartKind => ({ type: "area", grouping });
const scatter = (style: "marker" | "lineMarker" | "line" | "smoothMarker" | "smooth"): ChartKind => ({ type: "scatter", style });

function preset(id: string, group: PresetGroup, kind: ChartKind, combo?: ChartPreset["combo"]): ChartPreset {
  return deepFreeze({ id, group, kind, label: `chart.t.${id}`, ...(combo ? { combo } : {}) });
}

function deepFreeze<T>(o: T): T {
  if (o && typeof o === "object") {
    for (const v of Object.values(o)) deepFreeze(v);
    Object.freeze(o);
  }
  return o;
}

export const chartPresets: readonly ChartPreset[] = Object.freeze([
  preset("colClustered", "column", bar("column", "clustered")),
  preset("colStacked", "column", bar("column", "stacked")),
  preset("colPercent", "column", bar("column", "percentStacked")),
  preset("barClustered", "bar", bar("bar", "clustered")),
  preset("barStacked", "bar", bar("bar", "stacked")),
  preset("barPercent", "bar", bar("bar", "percentStacked")),
  preset("line", "line", line("standard", false)),
  preset("lineStacked", "line", line("stacked", false)),
  preset("linePercent", "line", line("percentStacked", false)),
  preset("lineMarkers", "line", line("standard", true)),
  preset("lineStackedMarkers", "line", line("stacked", true)),
  preset("linePercentMarkers", "line", line("percentStacked", true)),
  preset("area", "area", area("standard")),
  preset("areaStacked", "area", area("stacked")),
  preset("areaPercent", "area", area("percentStacked")),
  preset("pie", "pie", { type: "pie" }),
  preset("doughnut", "pie", { type: "doughnut" }),
  preset("scatter", "scatter", scatter("marker")),
  preset("scatterSmoothMarkers", "scatter", scatter("smoothMarker")),
  preset("scatterSmooth", "scatter", scatter("smooth")),
  preset("scatterLineMarkers", "scatter", scatter("lineMarker")),
  preset("scatterLine", "scatter", scatter("line")),
  preset("comboColLine", "combo", { type: "combo" }, { kinds: [bar("column", "clustered"), line("standard", false)], lastSecondary: false }),
  preset("comboColLineSecondary", "combo", { type: "combo" }, { kinds: [bar("column", "clustered"), line("standard", false)], lastSecondary: true }),
  preset("comboAreaCol", "combo", { type: "combo" }, { kinds: [area("stacked"), bar("column", "clustered")], lastSecondary: false }),
]);

export const chartPresetEnglish: Readonly<Record<string, string>> = Object.freeze({
  colClustered: "Clustered Column", colStacked: "Stacked Column", colPercent: "100% Stacked Column",
  barClustered: "Clustered Bar", barStacked: "Stacked Bar", barPercent: "100% Stacked Bar",
  line: "Line", lineStacked: "Stacked Line", linePercent: "100% Stacked Line", lineMarkers: "Line with Markers",
  lineStackedMarkers: "Stacked Line with Markers", linePercentMarkers: "100% Stacked Line with Markers",
  area: "Area", areaStacked: "Stacked Area", areaPercent: "100% Stacked Area", pie: "Pie", doughnut: "Doughnut",
  scatter: "Scatter", scatterSmoothMarkers: "Scatter with Smooth Lines and Markers", scatterSmooth: "Scatter with Smooth Lines",
  scatterLineMarkers: "Scatter with Straight Lines and Markers", scatterLine: "Scatter with Straight Lines",
  comboColLine: "Clustered Column – Line", comboColLineSecondary: "Clustered Column – Line on Secondary Axis",
  comboAreaCol: "Stacked Area – Clustered Column",
});

/** Type groups of the gallery (labels "chart.group." + id). */
export const chartTypeGroups: readonly { id: PresetGroup; label: string }[] = Object.freeze(
  (["column", "line", "pie", "bar", "area", "scatter", "combo"] as const).map((id) => Object.freeze({ id, label: `chart.group.${id}` })),
);

/** Gallery pages (labels "chart.g." + id) and the type groups each shows. */
export const chartGalleryPages: readonly { id: string; label: string; groups: readonly PresetGroup[] }[] = Object.freeze([
  { id: "columnBar", label: "chart.g.columnBar", groups: ["column", "bar"] as const },
  { id: "lineArea", label: "chart.g.lineArea", groups: ["line", "area"] as const },
  { id: "pie", label: "chart.g.pie", groups: ["pie"] as const },
  { id: "scatter", label: "chart.g.scatter", groups: ["scatter"] as const },
  { id: "combo", label: "chart.g.combo", groups: ["combo"] as const },
].map((p) => deepFreeze(p)));

export type ElementOp =
  | { el: "chartTitle"; mode: "none" | "above" | "overlay" }
  | { el: "legend"; position: "none" | LegendPosition }
  | { el: "dataLabels"; position: "none" | LabelPosition }
  | { el: "gridlines"; axis: "cat" | "val" | "secondVal"; minor: boolean; on: boolean }
  | { el: "axis"; axis: "cat" | "val" | "secondVal"; on: boolean }
  | { el: "axisTitle"; axis: "cat" | "val" | "secondVal"; on: boolean }
  | { el: "trendline"; series?: number; kind: "none" | "linear" | "exponential" | "logarithmic" | "power" | "polynomial" | "movingAverage" };

const T = (mode: "none" | "above"): ElementOp => ({ el: "chartTitle", mode });
const L = (position: "none" | LegendPosition): ElementOp => ({ el: "legend", position });
const D = (position: "none" | LabelPosition): ElementOp => ({ el: "dataLabels", position });
const G = (axis: "cat" | "val", minor: boolean, on: boolean): ElementOp => ({ el: "gridlines", axis, minor, on });
const AT = (axis: "cat" | "val"): ElementOp => ({ el: "axisTitle", axis, on: true });

/** The eight quick layouts, each a list of element operations applied in order. */
export const quickLayouts: Readonly<Record<string, readonly ElementOp[]>> = deepFreeze({
  "1": [T("above"), L("right"), D("none"), G("val", false, true)],
  "2": [T("above"), L("top"), D("outsideEnd"), G("val", false, false), { el: "axis", axis: "val", on: false }],
  "3": [T("above"), L("bottom"), D("none"), G("val", false, true)],
  "4": [T("none"), L("bottom"), D("outsideEnd"), G("val", false, false)],
  "5": [T("above"), L("none"), AT("val"), G("val", false, true)],
  "6": [T("above"), L("none"), D("outsideEnd"), AT("val")],
  "7": [T("none"), L("right"), AT("val"), AT("cat"), G("val", true, true)],
  "8": [T("above"), L("none"), AT("val"), AT("cat")],
});

export interface ColorSet {
  id: string;
  style: number;
  /** Accent numbers 1..6 given to series (or points) in turn; none: the style's automatic colours. */
  order?: readonly number[];
  label: string;
}

export const colorSets: readonly ColorSet[] = deepFreeze([
  { id: "colorful1", style: 2, label: "chart.colors.colorful1" },
  { id: "colorful2", style: 2, order: [2, 4, 6, 1, 3, 5], label: "chart.colors.colorful2" },
  { id: "colorful3", style: 2, order: [3, 5, 1, 2, 4, 6], label: "chart.colors.colorful3" },
  { id: "colorful4", style: 2, order: [6, 5, 4, 3, 2, 1], label: "chart.colors.colorful4" },
  ...[1, 2, 3, 4, 5, 6].map((k) => ({ id: `mono${k}`, style: k + 2, label: `chart.colors.mono${k}` })),
  { id: "gray", style: 1, label: "chart.colors.gray" },
]);

