// The scene builder's working state: the chart and its size, the items and
// hit regions drawn so far, and the styles, colours and fills it resolves.
import type { AreaFill, Chart, ChartFill, Color, LineFormat, TextFormat } from "../../platform/model/generated";
import { resolveChartColor, type ThemeColors } from "./color";
import { estimateTextWidth, formatChartNumber } from "./format";
import type {
  Align, Baseline, ChartElementRef, ChartLabels, ChartSceneOptions, HitRegion, HitShape,
  PathItem, RectItem, SceneGradient, SceneItem, TextItem,
} from "./types";
import { defaultChartLabels } from "./types";
import { chartPictureUrl } from "./picture_url";
import { PT, type Rect, type StrokeStyle, type TextStyle, dashPattern, fillTemplate, lineWidthPx, pointSize, r2 } from "./scene_units";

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
