// The scene builder's working state and its small drawing helpers: rounding,
// text styles, line styles, fills and the prepared series.
import type {
  AreaFill, Chart, ChartFill, ChartKind, ChartLineDash, Color, DataLabels, DataPoint, LineFormat, Marker, MarkerSymbol, Series, TextFormat,
} from "../../platform/model/generated";
import { resolveChartColor, seriesAutoColor, type ThemeColors } from "./color";
import { estimateTextWidth, formatChartNumber } from "./format";
import type {
  Align, Baseline, ChartElementRef, ChartLabels, ChartRenderSeries, ChartSceneOptions, ClipRect, HitRegion, HitShape,
  PathItem, RectItem, SceneGradient, SceneItem, TextItem,
} from "./types";
import { defaultChartLabels } from "./types";
import { chartPictureUrl } from "./picture_url";

export const PT = 4 / 3;
export const EMU_PER_PX = 9525;
export const FONT_FAMILIES = "Calibri, Carlito, 'Liberation Sans', Arial, sans-serif";
export const GRID_MAJOR = "#D9D9D9";
export const GRID_MINOR = "#F2F2F2";
export const AXIS_LINE = "#BFBFBF";
export const LEADER = "#A6A6A6";

const FAR = 1e7;

/**
 * A coordinate rounded to 0.01 px. Values a file can push out of range
 * (huge magnitudes, a division by a zero span) stay finite: beyond 10^7 px
 * they are held there, and a value that is not a number is 0.
 */
export const r2 = (v: number) => (v >= -FAR && v <= FAR ? Math.round(v * 100) / 100 : v > FAR ? FAR : v < -FAR ? -FAR : 0);

/** A line width in EMU from a file as px (at most 1000), or undefined when it is no usable width. */
export function lineWidthPx(v: number | null | undefined): number | undefined {
  return typeof v === "number" && Number.isFinite(v) && v > 0 ? Math.min(v / EMU_PER_PX, 1000) : undefined;
}

/** A size in points from a file, or undefined when it is no usable size. */
export function pointSize(v: number | null | undefined): number | undefined {
  return typeof v === "number" && Number.isFinite(v) && v > 0 ? Math.min(v, 4000) : undefined;
}

/** A manual layout with finite fractions, else undefined. */
export function usableLayout<T extends { x: number; y: number; w?: number | null; h?: number | null }>(l: T | null | undefined): T | undefined {
  if (!l || !Number.isFinite(l.x) || !Number.isFinite(l.y)) return undefined;
  const ok = (v: number | null | undefined) => v == null || Number.isFinite(v);
  return ok(l.w) && ok(l.h) ? l : undefined;
}

/** The largest of f over a list (0 for none), without spreading the list into arguments. */
export function maxOf<T>(list: readonly T[], f: (x: T) => number): number {
  let m = 0;
  for (const x of list) {
    const v = f(x);
    if (v > m) m = v;
  }
  return m;
}

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface TextStyle {
  size: number;
  bold: boolean;
  italic: boolean;
  color: string;
  font?: string;
}

export interface StrokeStyle {
  stroke?: string;
  width: number;
  dash?: number[];
}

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

export class Ctx {
  readonly items: SceneItem[] = [];
  readonly hits: HitRegion[] = [];
  readonly theme: ThemeColors | undefined;
  readonly labels: ChartLabels;
  readonly fmt: (v: number, code: string | undefined) => string;
  readonly measure: (text: string, size: number, bold: boolean) => number;
  readonly thumb: boolean;
  readonly textColor: string;
  readonly spreadsheet: boolean;
  readonly autoRotate: boolean;

  constructor(readonly chart: Chart, readonly W: number, readonly H: number, readonly options: ChartSceneOptions) {
    this.theme = options.theme;
    this.labels = { ...defaultChartLabels, ...(options.labels ?? {}) };
    this.fmt = options.format ?? ((v, c) => formatChartNumber(v, c));
    this.measure = options.measure ?? ((t, s, b) => estimateTextWidth(t, s, b));
    this.thumb = options.thumbnail === true;
    this.textColor = options.textColor ?? "#595959";
    this.spreadsheet = options.spreadsheetAxisScale === true;
    this.autoRotate = options.autoRotateLabels === true;
  }

  color(c: Color | null | undefined, fallback = "#000000"): string {
    return resolveChartColor(c, this.theme, fallback);
  }

  /** A hit region, kept inside the scene. */
  hit(el: ChartElementRef, shape: HitShape) {
    const W = this.W, H = this.H;
    const cx = (v: number) => r2(Math.min(W, Math.max(0, v)));
    const cy = (v: number) => r2(Math.min(H, Math.max(0, v)));
    let s: HitShape = shape;
    if (shape.type === "circle" && shape.cx - shape.r >= 0 && shape.cy - shape.r >= 0 && shape.cx + shape.r <= W && shape.cy + shape.r <= H) {
      // Inside already (the common case of markers).
    } else if (shape.type === "rect") {
      const x0 = cx(shape.x), y0 = cy(shape.y), x1 = cx(shape.x + shape.w), y1 = cy(shape.y + shape.h);
      s = { type: "rect", x: x0, y: y0, w: r2(Math.max(0, x1 - x0)), h: r2(Math.max(0, y1 - y0)) };
    } else if (shape.type === "polyline" || shape.type === "polygon") {
      const points = shape.points.map((v, i) => (i % 2 === 0 ? cx(v) : cy(v)));
      s = shape.type === "polyline" ? { type: "polyline", points, width: shape.width } : { type: "polygon", points };
    } else if (shape.type === "circle") {
      const r = Math.min(shape.r, shape.cx, shape.cy, W - shape.cx, H - shape.cy);
      s = { type: "circle", cx: cx(shape.cx), cy: cy(shape.cy), r: r2(Math.max(0, r)) };
    } else {
      const r1 = Math.min(shape.r1, shape.cx, shape.cy, W - shape.cx, H - shape.cy);
      s = { ...shape, r1: r2(Math.max(0, r1)) };
    }
    this.hits.push({ el, shape: s });
  }

  rect(r: Omit<RectItem, "t">) {
    const it: RectItem = { t: "rect", x: r2(r.x), y: r2(r.y), w: r2(r.w), h: r2(r.h) };
    if (r.fill !== undefined) it.fill = r.fill;
    if (r.gradient !== undefined) it.gradient = roundGradient(r.gradient);
    if (r.image !== undefined) it.image = r.image;
    if (r.tile !== undefined) it.tile = r.tile;
    if (r.shadow !== undefined) it.shadow = r.shadow;
    if (r.radius !== undefined) it.radius = r2(r.radius);
    if (r.stroke !== undefined) it.stroke = r.stroke;
    if (r.lineWidth !== undefined) it.lineWidth = r2(r.lineWidth);
    if (r.dash !== undefined) it.dash = r.dash;
    if (r.el !== undefined) it.el = r.el;
    this.items.push(it);
  }

  path(p: Omit<PathItem, "t">) {
    if (!p.d && !p.dots?.at.length) return;
    const it: PathItem = { t: "path", d: p.d };
    if (p.dots) it.dots = { r: r2(p.dots.r), at: p.dots.at };
    if (p.fill !== undefined) it.fill = p.fill;
    if (p.gradient !== undefined) it.gradient = roundGradient(p.gradient);
    if (p.stroke !== undefined) it.stroke = p.stroke;
    if (p.lineWidth !== undefined) it.lineWidth = r2(p.lineWidth);
    if (p.dash !== undefined) it.dash = p.dash;
    if (p.join !== undefined) it.join = p.join;
    if (p.cap !== undefined) it.cap = p.cap;
    if (p.rule !== undefined) it.rule = p.rule;
    if (p.clip !== undefined) it.clip = { x: r2(p.clip.x), y: r2(p.clip.y), w: r2(p.clip.w), h: r2(p.clip.h) };
    if (p.el !== undefined) it.el = p.el;
    this.items.push(it);
  }

  text(x: number, y: number, text: string, st: TextStyle, align: Align, baseline: Baseline, el?: ChartElementRef, rotate?: number) {
    const it: TextItem = { t: "text", x: r2(x), y: r2(y), text, size: r2(st.size), color: st.color, align, baseline };
    if (st.bold) it.bold = true;
    if (st.italic) it.italic = true;
    if (st.font) it.font = st.font;
    if (rotate && Number.isFinite(rotate)) it.rotate = rotate;
    if (el) it.el = el;
    this.items.push(it);
  }

  /** The box a text occupies (unrotated). */
  textBox(x: number, y: number, text: string, st: TextStyle, align: Align, baseline: Baseline): Rect {
    const w = this.measure(text, st.size, st.bold);
    const h = st.size * 1.2;
    const bx = align === "left" ? x : align === "center" ? x - w / 2 : x - w;
    const by = baseline === "top" ? y : baseline === "middle" ? y - h / 2 : y - h;
    return { x: bx, y: by, w, h };
  }

  /** A text style at `base` px: the chart's text format scales it, the element's own replaces the size. */
  style(base: number, own?: TextFormat | null, baseBold = false): TextStyle {
    const tf = this.chart.textFormat;
    let size = base;
    const scale = pointSize(tf?.size);
    if (scale !== undefined) size = (base * (scale * PT)) / 12;
    const st: TextStyle = { size, bold: baseBold, italic: false, color: this.textColor };
    const apply = (f: TextFormat | null | undefined) => {
      if (!f) return;
      if (f.bold != null) st.bold = f.bold;
      if (f.italic != null) st.italic = f.italic;
      if (f.color) st.color = this.color(f.color, this.textColor);
      if (f.font) st.font = f.font;
    };
    apply(tf);
    apply(own);
    const ownSize = pointSize(own?.size);
    if (ownSize !== undefined) st.size = ownSize * PT;
    return st;
  }

  label(template: keyof ChartLabels, values: Record<string, string>): string {
    return fillTemplate(this.labels[template], values);
  }

  /** A line format's stroke: colour, width (px) and dash; none for a `none` line. */
  lineStyle(line: LineFormat | null | undefined, defColor: string | undefined, defWidth: number): StrokeStyle {
    if (line?.none) return { width: defWidth };
    const width = lineWidthPx(line?.width) ?? defWidth;
    const stroke = line?.color ? this.color(line.color, defColor ?? "#000000") : defColor;
    return { stroke, width, dash: dashPattern(line?.dash, width) };
  }

  /** An area fill as scene paint over `box`. */
  areaPaint(fill: AreaFill | null | undefined, box: Rect, fallback?: string): Pick<RectItem, "fill" | "gradient" | "image" | "tile"> {
    if (!fill) return fallback ? { fill: fallback } : {};
    switch (fill.type) {
      case "none":
        return {};
      case "solid":
        return { fill: this.color(fill.color) };
      case "gradient": {
        if (!fill.stops?.length) return {};
        const stops = fill.stops.map((s) => ({ pos: Math.min(1, Math.max(0, s.pos)), color: this.color(s.color) }));
        const cx = box.x + box.w / 2, cy = box.y + box.h / 2;
        let g: SceneGradient;
        if (fill.radial) g = { x0: cx, y0: cy, r: Math.hypot(box.w, box.h) / 2, radial: true, stops };
        else {
          const a = ((((fill.angle ?? 0) % 360) + 360) % 360) * (Math.PI / 180);
          const c = Math.cos(a), s = Math.sin(a);
          const half = (Math.abs(box.w * c) + Math.abs(box.h * s)) / 2;
          g = { x0: cx - c * half, y0: cy - s * half, x1: cx + c * half, y1: cy + s * half, stops };
        }
        return { fill: stops[0].color, gradient: g };
      }
      case "picture": {
        if (!fill.media?.data) return {};
        return { image: chartPictureUrl(fill.media), tile: fill.tile === true };
      }
    }
  }

  chartFill(fill: ChartFill | null | undefined): string | undefined | null {
    if (!fill) return null;
    return fill.type === "none" ? undefined : this.color(fill.color);
  }
}

function roundGradient(g: SceneGradient): SceneGradient {
  const stops = g.stops.map((s) => ({ pos: s.pos, color: s.color }));
  if (g.radial) return { x0: r2(g.x0), y0: r2(g.y0), r: r2(g.r), radial: true, stops };
  return { x0: r2(g.x0), y0: r2(g.y0), x1: r2(g.x1), y1: r2(g.y1), stops };
}

/** Replaces {name} placeholders by name; unknown ones stay. */
export function fillTemplate(template: string, values: Record<string, string>): string {
  return template.replace(/\{(\w+)\}/g, (m, k: string) => (Object.prototype.hasOwnProperty.call(values, k) ? values[k] : m));
}

const dashUnits: Partial<Record<ChartLineDash, number[]>> = {
  dot: [1, 3],
  dash: [4, 3],
  lgDash: [8, 3],
  dashDot: [4, 3, 1, 3],
  lgDashDot: [8, 3, 1, 3],
  lgDashDotDot: [8, 3, 1, 3, 1, 3],
  sysDash: [3, 1],
  sysDot: [1, 1],
  sysDashDot: [3, 1, 1, 1],
  sysDashDotDot: [3, 1, 1, 1, 1, 1],
};

export function dashPattern(dash: ChartLineDash | null | undefined, width: number): number[] | undefined {
  const u = dash ? dashUnits[dash] : undefined;
  return u?.map((v) => r2(v * width));
}

/** Points as a flat coordinate list rounded to 0.01 px. */
export function flatPoints(pts: readonly [number, number][]): number[] {
  const out = new Array<number>(pts.length * 2);
  for (let i = 0; i < pts.length; i++) {
    out[2 * i] = r2(pts[i][0]);
    out[2 * i + 1] = r2(pts[i][1]);
  }
  return out;
}

/** Path data of a polyline (optionally closed). */
export function polyPath(pts: [number, number][], close = false): string {
  if (pts.length === 0) return "";
  let d = "";
  for (let i = 0; i < pts.length; i++) d += `${i === 0 ? "M" : "L"}${r2(pts[i][0])} ${r2(pts[i][1])}`;
  return close ? d + "Z" : d;
}

/** Path data through the points with cubic Bézier segments (straight below three points). */
export function smoothPath(pts: [number, number][]): string {
  if (pts.length < 3) return polyPath(pts);
  let d = `M${r2(pts[0][0])} ${r2(pts[0][1])}`;
  for (let i = 0; i < pts.length - 1; i++) {
    const p0 = pts[Math.max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1], p3 = pts[Math.min(pts.length - 1, i + 2)];
    const c1x = p1[0] + (p2[0] - p0[0]) / 6, c1y = p1[1] + (p2[1] - p0[1]) / 6;
    const c2x = p2[0] - (p3[0] - p1[0]) / 6, c2y = p2[1] - (p3[1] - p1[1]) / 6;
    d += `C${r2(c1x)} ${r2(c1y)} ${r2(c2x)} ${r2(c2y)} ${r2(p2[0])} ${r2(p2[1])}`;
  }
  return d;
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

/** A circle as two arcs, drawn the same way round every time. */
export function circlePath(x: number, y: number, r: number): string {
  const x0 = r2(x - r), x1 = r2(x + r), yy = r2(y), rr = r2(r);
  return `M${x0} ${yy}A${rr} ${rr} 0 1 0 ${x1} ${yy}A${rr} ${rr} 0 1 0 ${x0} ${yy}Z`;
}

export function markerPath(m: MarkerLook, x: number, y: number): { d: string; stroked: boolean } {
  const s = m.size, h = s / 2;
  const circle = (r: number) => circlePath(x, y, r);
  switch (m.symbol) {
    case "square": return { d: polyPath([[x - h, y - h], [x + h, y - h], [x + h, y + h], [x - h, y + h]], true), stroked: false };
    case "diamond": return { d: polyPath([[x, y - h], [x + h, y], [x, y + h], [x - h, y]], true), stroked: false };
    case "triangle": return { d: polyPath([[x, y - h], [x + h, y + h], [x - h, y + h]], true), stroked: false };
    case "x": return { d: polyPath([[x - h, y - h], [x + h, y + h]]) + polyPath([[x + h, y - h], [x - h, y + h]]), stroked: true };
    case "plus": return { d: polyPath([[x - h, y], [x + h, y]]) + polyPath([[x, y - h], [x, y + h]]), stroked: true };
    case "star":
      return { d: polyPath([[x - h, y - h], [x + h, y + h]]) + polyPath([[x + h, y - h], [x - h, y + h]]) + polyPath([[x, y - h], [x, y + h]]), stroked: true };
    case "dash": return { d: polyPath([[x - h, y - s / 8], [x + h, y - s / 8], [x + h, y + s / 8], [x - h, y + s / 8]], true), stroked: false };
    case "dot": return { d: circle(s / 4), stroked: false };
    default: return { d: circle(h), stroked: false };
  }
}

const sameMarker = (a: MarkerLook, b: MarkerLook) => a.symbol === b.symbol && a.size === b.size && a.fill === b.fill && a.stroke === b.stroke;

/** How far (px) a thinned polyline may stray from the full one. */
const LINE_TOLERANCE = 0.1;
/** Points a thinning step looks across at most (keeps the work linear). */
const THIN_WINDOW = 8;

function segmentDistance(px: number, py: number, ax: number, ay: number, bx: number, by: number): number {
  const dx = bx - ax, dy = by - ay;
  const len2 = dx * dx + dy * dy;
  let t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const ex = ax + t * dx - px, ey = ay + t * dy - py;
  return Math.sqrt(ex * ex + ey * ey);
}

/**
 * The indices of the points (flat x, y pairs) to keep when each point left
 * out lies within `tolerance` of the segment between its kept neighbours,
 * less `slack(segment length)`; null when nothing can go. First and last
 * are always kept. Greedy over a bounded window: one pass, linear.
 */
function thinPoints(xy: readonly number[], tolerance: number, slack: (len: number) => number): number[] | null {
  const n = xy.length / 2;
  if (n < 3) return null;
  const keep: number[] = [0];
  let a = 0;
  while (a < n - 1) {
    let b = a + 1;
    for (let j = a + 2; j < n && j - a <= THIN_WINDOW; j++) {
      const ax = xy[2 * a], ay = xy[2 * a + 1], jx = xy[2 * j], jy = xy[2 * j + 1];
      const room = tolerance - slack(Math.hypot(jx - ax, jy - ay));
      if (!(room >= 0)) break;
      let ok = true;
      for (let i = a + 1; i < j && ok; i++) ok = segmentDistance(xy[2 * i], xy[2 * i + 1], ax, ay, jx, jy) <= room;
      if (!ok) break;
      b = j;
    }
    keep.push(b);
    a = b;
  }
  return keep.length < n ? keep : null;
}

/**
 * A polyline without the points that lie within a tenth of a pixel of the
 * line through their neighbours: the same stroke, far fewer segments when
 * points crowd (thousands of values across a few hundred pixels).
 */
export function simplifyRun(pts: [number, number][]): [number, number][] {
  if (pts.length < 64) return pts;
  const keep = thinPoints(flatPoints(pts), LINE_TOLERANCE, () => 0);
  return keep ? keep.map((i) => pts[i]) : pts;
}

/**
 * A run of solid circles of radius r, split into chains (consecutive
 * centres so close that their discs leave no notch deeper than a fifth of
 * a pixel) and the circles between them. A chain is drawn as its centre
 * line stroked 2r wide with round joins and caps: the same band of colour
 * as its discs, at the cost of one stroke instead of hundreds of fills.
 */
function chainDots(at: number[], r: number): { chains: number[][]; single: number[] } {
  const link = 2 * Math.sqrt(Math.max(0, r * r - (r - 0.2) ** 2));
  const chains: number[][] = [];
  const single: number[] = [];
  let start = 0, length = 0;
  const end = (stop: number) => {
    if (stop - start >= 4 && length > 0.5) chains.push(at.slice(start, stop));
    else for (let k = start; k < stop; k++) single.push(at[k]);
    start = stop;
    length = 0;
  };
  for (let k = 2; k + 1 < at.length; k += 2) {
    const d = Math.hypot(at[k] - at[k - 2], at[k + 1] - at[k - 1]);
    if (d > link) end(k);
    else length += d;
  }
  end(at.length - (at.length % 2));
  return { chains, single };
}

/** Path data of a flat list of points, or of the points `keep` picks from it. */
function flatPath(xy: readonly number[], keep: readonly number[] | null): string {
  let d = "";
  const n = keep ? keep.length : xy.length / 2;
  for (let k = 0; k < n; k++) {
    const i = keep ? keep[k] : k;
    d += `${k === 0 ? "M" : "L"}${r2(xy[2 * i])} ${r2(xy[2 * i + 1])}`;
  }
  return d;
}

const opaque = (c: string | undefined) => !!c && /^#[0-9A-Fa-f]{6}$/.test(c);

/**
 * Markers drawn in runs: consecutive markers of one look become one path
 * (filled with the non-zero rule, so overlapping markers stay whole); each
 * marker keeps a hit region of its own. Round markers become one item of
 * circles, solid ones that crowd together chains of them.
 */
export class MarkerRuns {
  private m: MarkerLook | null = null;
  private parts: string[] = [];
  private at: number[] = [];
  private grown = false;
  private added = 0;
  private flushes = 0;
  /**
   * Half the width of the band when one chain took every mark added (a line
   * through the same points and of the same colour lies under it), else 0.
   */
  band = 0;
  constructor(private readonly ctx: Ctx, private readonly el: ChartElementRef) {}

  add(m: MarkerLook, x: number, y: number, hitEl: ChartElementRef) {
    if (this.m && !sameMarker(this.m, m)) this.flush();
    this.m = m;
    this.added++;
    const round = m.symbol === "circle" || m.symbol === "dot";
    // A round marker outlined in its own fill colour is drawn as the filled
    // circle half the outline wider: the same picture, half the work.
    this.grown = round && m.fill !== undefined && m.stroke === m.fill;
    if (round) this.at.push(r2(x), r2(y));
    else this.parts.push(markerPath(m, x, y).d);
    const hr = m.size / 2 + 1;
    const cx = r2(x), cy = r2(y);
    if (hr >= 4 && cx - hr >= 0 && cy - hr >= 0 && cx + hr <= this.ctx.W && cy + hr <= this.ctx.H) this.ctx.hits.push({ el: hitEl, shape: { type: "circle", cx, cy, r: r2(hr) } });
    else this.ctx.hit(hitEl, { type: "circle", cx, cy, r: r2(Math.max(4, hr)) });
  }

  flush() {
    const m = this.m;
    if (m && (this.at.length || this.parts.length)) this.flushes++;
    this.band = 0;
    if (m && this.at.length) {
      const r = (m.symbol === "dot" ? m.size / 4 : m.size / 2) + (this.grown ? 0.5 : 0);
      // Only a solid mark can hide under its neighbours: an outline of
      // another colour shows through.
      const solid = opaque(m.fill) && (this.grown || m.stroke === undefined);
      let at = this.at;
      if (solid && at.length >= 4) {
        const { chains, single } = chainDots(at, r);
        if (this.flushes === 1 && chains.length === 1 && !single.length && chains[0].length === 2 * this.added) this.band = r;
        for (const chain of chains) {
          const keep = chain.length >= 128 ? thinPoints(chain, LINE_TOLERANCE, () => 0) : null;
          this.ctx.path({ d: flatPath(chain, keep), stroke: m.fill, lineWidth: 2 * r, join: "round", cap: "round", el: this.el });
        }
        at = single;
      }
      if (!at.length) {
        // Every mark is in a chain.
      } else if (this.grown) this.ctx.path({ d: "", dots: { r, at }, fill: m.fill, rule: "nonzero", el: this.el });
      else this.ctx.path({ d: "", dots: { r, at }, fill: m.fill, stroke: m.stroke, lineWidth: m.stroke ? 1 : undefined, rule: "nonzero", el: this.el });
    } else if (m && this.parts.length) {
      const d = this.parts.join("");
      const stroked = m.symbol === "x" || m.symbol === "plus" || m.symbol === "star";
      if (stroked) {
        const stroke = m.stroke ?? m.fill;
        if (stroke) this.ctx.path({ d, stroke, lineWidth: 1, el: this.el });
      } else this.ctx.path({ d, fill: m.fill, stroke: m.stroke, lineWidth: m.stroke ? 1 : undefined, rule: "nonzero", el: this.el });
    }
    this.m = null;
    this.parts = [];
    this.at = [];
  }
}

/** Draws a marker centred on (x, y). */
export function drawMarker(ctx: Ctx, m: MarkerLook, x: number, y: number, el?: ChartElementRef, hit = true) {
  const { d, stroked } = markerPath(m, x, y);
  if (stroked) {
    const stroke = m.stroke ?? m.fill;
    if (stroke) ctx.path({ d, stroke, lineWidth: 1, ...(el ? { el } : {}) });
  } else {
    ctx.path({ d, ...(m.fill ? { fill: m.fill } : {}), ...(m.stroke ? { stroke: m.stroke, lineWidth: 1 } : {}), ...(el ? { el } : {}) });
  }
  if (hit && el) ctx.hit(el, { type: "circle", cx: r2(x), cy: r2(y), r: r2(Math.max(4, m.size / 2 + 1)) });
}

export function clipOf(r: Rect): ClipRect {
  return { x: r.x, y: r.y, w: r.w, h: r.h };
}

export function rectHit(r: Rect, grow = 0): HitShape {
  return { type: "rect", x: r2(r.x - grow), y: r2(r.y - grow), w: r2(r.w + 2 * grow), h: r2(r.h + 2 * grow) };
}

export function textOfSource(src: { type: "literal"; text: string } | { type: "ref"; formula: string; cache?: string | null } | null | undefined): string | undefined {
  if (!src) return undefined;
  if (src.type === "literal") return src.text;
  return src.cache ?? undefined;
}
