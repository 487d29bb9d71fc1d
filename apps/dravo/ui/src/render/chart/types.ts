// The chart renderer's records: the scene it builds (a flat list of drawing
// items and hit regions), its input beside the chart, and its options.

export type Align = "left" | "center" | "right";
export type Baseline = "top" | "middle" | "bottom";

export interface GradientStopPx {
  pos: number;
  color: string;
}

export type SceneGradient =
  | { x0: number; y0: number; x1: number; y1: number; stops: GradientStopPx[]; radial?: undefined }
  | { x0: number; y0: number; r: number; radial: true; stops: GradientStopPx[] };

/** The chart element an item draws or a hit region names. */
export type ChartElementName =
  | "chartArea"
  | "plotArea"
  | "title"
  | "legend"
  | "series"
  | "dataLabels"
  | "trendline"
  | "errorBars"
  | "gridlines"
  | "axis"
  | "axisTitle"
  | "highLowLines"
  | "upDownBars"
  | "dataTable";

export type AxisId = "cat" | "val" | "secondVal";

export interface ChartElementRef {
  el: ChartElementName;
  series?: number;
  point?: number;
  axis?: AxisId;
  minor?: boolean;
}

export interface ClipRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface RectItem {
  t: "rect";
  x: number;
  y: number;
  w: number;
  h: number;
  fill?: string;
  gradient?: SceneGradient;
  image?: string;
  tile?: boolean;
  shadow?: boolean;
  radius?: number;
  stroke?: string;
  lineWidth?: number;
  dash?: number[];
  el?: ChartElementRef;
}

export interface PathItem {
  t: "path";
  d: string;
  fill?: string;
  gradient?: SceneGradient;
  stroke?: string;
  lineWidth?: number;
  dash?: number[];
  join?: "round" | "miter" | "bevel";
  cap?: "round" | "butt" | "square";
  /** The fill rule when it is not even-odd (a run of markers that may overlap). */
  rule?: "nonzero";
  /**
   * Round marks drawn as one path: circles of radius `r` centred at each
   * (x, y) pair of `at`. Such an item has no `d` of its own (empty).
   */
  dots?: { r: number; at: number[] };
  clip?: ClipRect;
  el?: ChartElementRef;
}

export interface TextItem {
  t: "text";
  x: number;
  y: number;
  text: string;
  size: number;
  color: string;
  align: Align;
  baseline: Baseline;
  bold?: boolean;
  italic?: boolean;
  font?: string;
  rotate?: number;
  el?: ChartElementRef;
}

export type SceneItem = RectItem | PathItem | TextItem;

export type HitShape =
  | { type: "rect"; x: number; y: number; w: number; h: number }
  | { type: "polyline"; points: number[]; width: number }
  | { type: "polygon"; points: number[] }
  | { type: "circle"; cx: number; cy: number; r: number }
  | { type: "sector"; cx: number; cy: number; r0: number; r1: number; a0: number; a1: number };

export interface HitRegion {
  el: ChartElementRef;
  shape: HitShape;
}

export interface AxisScale {
  min: number;
  max: number;
  major: number;
  minor: number;
  ticks: number[];
  log?: number;
}

export interface ChartScene {
  width: number;
  height: number;
  items: SceneItem[];
  hits: HitRegion[];
  plot: ClipRect;
  axes: Partial<Record<AxisId, AxisScale>>;
  titleText?: string;
}

export interface ErrorBarValues {
  plus?: (number | null)[];
  minus?: (number | null)[];
}

export interface ChartRenderSeries {
  name: string;
  categories: string[];
  values: (number | null)[];
  xValues?: (number | null)[];
  formatCode?: string;
  categoryFormatCode?: string;
  labelTexts?: (string | null)[];
  errorBars?: ErrorBarValues[];
}

export interface ChartRenderData {
  series: ChartRenderSeries[];
  title?: string;
}

export interface ChartLabels {
  chartTitle: string;
  axisTitle: string;
  unsupported: string;
  trendLinear: string;
  trendExponential: string;
  trendLogarithmic: string;
  trendPower: string;
  trendPolynomial: string;
  trendMovingAverage: string;
}

export const defaultChartLabels: ChartLabels = Object.freeze({
  chartTitle: "Chart Title",
  axisTitle: "Axis Title",
  unsupported: "This chart type ({kind}) cannot be displayed",
  trendLinear: "Linear ({name})",
  trendExponential: "Expon. ({name})",
  trendLogarithmic: "Log. ({name})",
  trendPower: "Power ({name})",
  trendPolynomial: "Poly. ({name})",
  trendMovingAverage: "{period} per. Mov. Avg. ({name})",
});

export interface ChartSceneOptions {
  /** Theme slot name ("accent1", …) to "RRGGBB". */
  theme?: Partial<Record<string, string>>;
  labels?: Partial<ChartLabels>;
  format?: (value: number, code: string | undefined) => string;
  measure?: (text: string, size: number, bold: boolean) => number;
  thumbnail?: boolean;
  /** The chart area's look when the chart has no chart-area format of its own. */
  area?: { fill?: string | null; border?: string | null };
  textColor?: string;
  /** Spreadsheet-like axis scaling: a margin above and below the data. */
  spreadsheetAxisScale?: boolean;
  autoRotateLabels?: boolean;
}
