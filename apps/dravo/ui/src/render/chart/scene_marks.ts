// What category and scatter plots share: data labels, trendlines and error
// bars drawn over a plot from plotted points.
import type { DataLabels, ErrorBars, LabelPosition, ManualLayout, PointLabel, TextFormat } from "../../platform/model/generated";
import { Ctx, LEADER, byIdx, usableLayout, type Prep, type Rect, polyPath, r2, rectHit, dashPattern, clipOf, flatPoints } from "./scene_base";
import { fitTrendline, rSquaredText } from "./trend";

/** One plotted point: its index, value and pixel place, and what a label of it shows. */
export interface PlotPoint {
  idx: number;
  value: number;
  x: number;
  y: number;
  category: string;
  percent: number;
  /** Bars and areas: the value end and base in px along the value direction. */
  bar?: { end: number; base: number };
  negative?: boolean;
}

export interface LabelGeometry {
  horizontal: boolean;
  /** The value axis runs against the pixel direction (reversed). */
  reversed: boolean;
  kind: "bar" | "area" | "line";
}

export function showsAnything(l: DataLabels | PointLabel | undefined): boolean {
  return !!l && !!(l.showValue || l.showPercent || l.showCategory || l.showSeries || l.showRange);
}

export function seriesShowsLabels(labels: DataLabels | undefined): boolean {
  if (!labels) return false;
  return showsAnything(labels) || (labels.points ?? []).some((p) => !p.delete);
}

interface ResolvedLabel {
  text: string;
  position?: LabelPosition | null;
  textFormat?: TextFormat | null;
  layout?: ManualLayout | null;
}

/** The text and settings of point `pt`'s label, or null when it shows nothing. */
export function labelFor(
  ctx: Ctx, p: Prep, labels: DataLabels, pt: PlotPoint, own: PointLabel | undefined, percentFormat = "0%",
): ResolvedLabel | null {
  if (own?.delete) return null;
  const flags = own ?? labels;
  const numberFormat = own?.numberFormat ?? labels.numberFormat ?? p.data.formatCode ?? "General";
  const parts: string[] = [];
  if (flags.showRange) {
    const t = p.data.labelTexts?.[pt.idx];
    if (t) parts.push(t);
  }
  if (flags.showSeries) parts.push(p.data.name);
  if (flags.showCategory) parts.push(pt.category);
  if (flags.showValue) parts.push(ctx.fmt(pt.value, numberFormat));
  if (flags.showPercent) parts.push(ctx.fmt(pt.percent, percentFormat));
  if (parts.length === 0) return null;
  return {
    text: parts.join(", "),
    position: own?.position ?? labels.position,
    textFormat: own?.textFormat ?? labels.textFormat,
    layout: usableLayout(own?.layout),
  };
}

/** Data labels of a bar, area, line or scatter series. */
export function drawPointLabels(ctx: Ctx, p: Prep, points: PlotPoint[], g: LabelGeometry) {
  const labels = p.labels;
  if (ctx.thumb || !labels || !seriesShowsLabels(labels)) return;
  const own = byIdx(labels.points);
  let last: Rect | undefined;
  // Beside a line point a label's box has one edge (or its centre) fixed
  // whatever its width: when that lies inside the previous label's box on
  // a shared row, the label is left out without being written or measured.
  const linePos = g.kind === "line" ? labels.position ?? "right" : undefined;
  const h0 = linePos ? ctx.style(12, labels.textFormat).size * 1.2 : 0;
  for (const pt of points) {
    const ownLabel = own.get(pt.idx);
    if (linePos && last && !ownLabel) {
      const cy = linePos === "top" ? pt.y - h0 / 2 - 4 : linePos === "bottom" ? pt.y + h0 / 2 + 4 : pt.y;
      const fixed = linePos === "right" ? pt.x + 6 : linePos === "left" ? pt.x - 6 : pt.x;
      if (fixed > last.x && fixed < last.x + last.w && cy - h0 / 2 < last.y + last.h && last.y < cy + h0 / 2) continue;
    }
    const l = labelFor(ctx, p, labels, pt, ownLabel);
    if (!l) continue;
    const st = ctx.style(12, l.textFormat);
    const w = ctx.measure(l.text, st.size, st.bold), h = st.size * 1.2;
    const el = { el: "dataLabels" as const, series: p.index, point: pt.idx };
    let cx = pt.x, cy = pt.y;
    if (l.layout) {
      cx = l.layout.x * ctx.W + w / 2;
      cy = l.layout.y * ctx.H + h / 2;
      if (labels.leaderLines) ctx.path({ d: polyPath([[pt.x, pt.y], [cx, cy]]), stroke: LEADER, lineWidth: 1 });
    } else if (g.kind === "bar" || g.kind === "area") {
      const pos = l.position ?? (g.kind === "area" ? "center" : p.grouping === "stacked" || p.grouping === "percentStacked" ? "center" : "outsideEnd");
      const bar = pt.bar ?? { end: g.horizontal ? pt.x : pt.y, base: g.horizontal ? pt.x : pt.y };
      // +1 grows the value away from the base in px.
      let dir = g.horizontal ? 1 : -1;
      if (pt.negative) dir = -dir;
      if (g.reversed) dir = -dir;
      const half = g.horizontal ? w / 2 : h / 2;
      const pad = g.horizontal ? 4 : 3;
      let along: number;
      if (pos === "outsideEnd") along = bar.end + dir * (half + pad);
      else if (pos === "insideEnd") along = bar.end - dir * (half + pad);
      else if (pos === "insideBase") along = bar.base + dir * (half + pad);
      else along = (bar.end + bar.base) / 2;
      if (g.horizontal) cx = along;
      else cy = along;
    } else {
      const pos = l.position ?? "right";
      if (pos === "right") cx += w / 2 + 6;
      else if (pos === "left") cx -= w / 2 + 6;
      else if (pos === "top") cy -= h / 2 + 4;
      else if (pos === "bottom") cy += h / 2 + 4;
    }
    // A label that would cover the series' previous one is left out: dense
    // series show every label they have room for, and stay cheap to draw.
    const box = { x: cx - w / 2, y: cy - h / 2, w, h };
    if (!l.layout && last && box.x < last.x + last.w && last.x < box.x + box.w && box.y < last.y + last.h && last.y < box.y + box.h) continue;
    if (!l.layout) last = box;
    ctx.text(cx, cy, l.text, st, "center", "middle", el);
    ctx.hit(el, rectHit(box, 2));
  }
}

/** A trendline of a series over its finite points (x ascending), sampled into the plot. */
export function drawTrendline(
  ctx: Ctx, p: Prep, xs: number[], ys: number[], toPx: (x: number, y: number) => [number, number], plot: Rect,
) {
  const t = p.model.trendline;
  if (!t) return;
  const fx: number[] = [], fy: number[] = [];
  for (let i = 0; i < xs.length; i++) if (Number.isFinite(xs[i]) && Number.isFinite(ys[i])) { fx.push(xs[i]); fy.push(ys[i]); }
  let pts: [number, number][] = [];
  let fit;
  if (t.kind.type === "movingAverage") {
    // Missing values stay in the window as gaps.
    const mxs: number[] = [], mys: number[] = [];
    for (let i = 0; i < xs.length; i++) if (Number.isFinite(xs[i])) { mxs.push(xs[i]); mys.push(Number.isFinite(ys[i]) ? ys[i] : NaN); }
    fit = fitTrendline(t.kind, mxs, mys);
    pts = (fit?.points ?? []).map(([x, y]) => toPx(x, y));
  } else {
    fit = fitTrendline(t.kind, fx, fy);
    if (!fit?.at || fx.length < 2) return;
    const x0 = fx[0], x1 = fx[fx.length - 1];
    for (let i = 0; i < 49; i++) {
      const x = x0 + ((x1 - x0) * i) / 48;
      const y = fit.at(x);
      if (Number.isFinite(y)) pts.push(toPx(x, y));
    }
  }
  if (pts.length < 2) return;
  const style = ctx.lineStyle(t.line, p.auto, 2);
  if (!style.stroke || t.line?.none) return;
  const el = { el: "trendline" as const, series: p.index };
  ctx.path({
    d: polyPath(pts), stroke: style.stroke, lineWidth: style.width, dash: t.line?.dash ? style.dash : dashPattern("sysDot", style.width),
    join: "round", cap: "round", clip: clipOf(plot), el,
  });
  ctx.hit(el, { type: "polyline", points: flatPoints(pts), width: Math.max(6, style.width + 4) });
  if (ctx.thumb || t.kind.type === "movingAverage" || !fit) return;
  const texts: string[] = [];
  if (t.displayEquation && fit.equation) texts.push(fit.equation);
  if (t.displayRSquared && fit.r2 !== undefined) texts.push(rSquaredText(fit.r2));
  if (!texts.length) return;
  const st = ctx.style(12);
  const line = 12 * 1.2;
  const [lx, ly] = pts[pts.length - 1];
  texts.forEach((text, i) => {
    const w = ctx.measure(text, st.size, st.bold);
    let cx = lx - w / 2;
    cx = Math.max(plot.x + w / 2, Math.min(plot.x + plot.w - w / 2, cx));
    let bottom = ly - 10 - (texts.length - 1 - i) * line;
    bottom = Math.max(plot.y + 12 + line, bottom);
    ctx.text(cx, bottom, text, st, "center", "bottom", el);
  });
}

export interface ErrorStats {
  mean: number;
  sd: number;
  se: number;
}

export function errorStats(values: (number | null)[]): ErrorStats {
  let n = 0, sum = 0;
  for (const v of values) if (v !== null && Number.isFinite(v)) { n++; sum += v; }
  const mean = n ? sum / n : 0;
  let ss = 0;
  for (const v of values) if (v !== null && Number.isFinite(v)) ss += (v - mean) ** 2;
  return { mean, sd: n > 1 ? Math.sqrt(ss / (n - 1)) : 0, se: n > 1 ? Math.sqrt(ss / (n * (n - 1))) : 0 };
}

function refNumbers(ref: import("../../platform/model/generated").DataRef | null | undefined): (number | null)[] | undefined {
  if (!ref) return undefined;
  const vals = ref.type === "literal" ? ref.values : ref.cache ?? undefined;
  return vals?.map((v) => (typeof v === "number" && Number.isFinite(v) ? v : null));
}

/**
 * The low and high ends of point `i`'s error bar around `v` (before any
 * stacking shift), or null when it has none.
 */
export function errorRange(
  e: ErrorBars, v: number, i: number, stats: ErrorStats, custom: { plus?: (number | null)[]; minus?: (number | null)[] } | undefined,
): { center: number; lo: number; hi: number } | null {
  if (!Number.isFinite(v)) return null;
  let plus = 0, minus = 0, center = v;
  const a = e.amount;
  switch (a.type) {
    case "fixed": plus = minus = Math.abs(a.value); break;
    case "percentage": plus = minus = (Math.abs(v) * Math.abs(a.value)) / 100; break;
    case "stdDev": plus = minus = Math.abs(a.value) * stats.sd; center = stats.mean; break;
    case "stdErr": plus = minus = stats.se; break;
    case "custom": {
      const pl = custom?.plus ?? refNumbers(a.plus);
      const mi = custom?.minus ?? refNumbers(a.minus);
      const pick = (list: (number | null)[] | undefined) => Math.abs((list && (list.length === 1 ? list[0] : list[i])) ?? 0);
      plus = pick(pl);
      minus = pick(mi);
      break;
    }
  }
  const type = e.barType ?? "both";
  return { center, lo: type === "plus" ? center : center - minus, hi: type === "minus" ? center : center + plus };
}

/** One error bar from a to b (px) across at c, with end caps unless told. */
export function drawErrorBar(ctx: Ctx, e: ErrorBars, p: Prep, vertical: boolean, c: number, a: number, b: number, plot: Rect) {
  if (e.line?.none) return;
  const st = ctx.lineStyle(e.line, "#595959", 1);
  const el = { el: "errorBars" as const, series: p.index };
  const seg = (x0: number, y0: number, x1: number, y1: number) => polyPath([[x0, y0], [x1, y1]]);
  let d = vertical ? seg(c, a, c, b) : seg(a, c, b, c);
  if (!e.noEndCap) {
    for (const end of [a, b]) d += vertical ? seg(c - 3.5, end, c + 3.5, end) : seg(end, c - 3.5, end, c + 3.5);
  }
  ctx.path({ d, stroke: st.stroke ?? "#595959", lineWidth: st.width, ...(st.dash ? { dash: st.dash } : {}), clip: clipOf(plot), el });
  const pts = vertical ? [r2(c), r2(a), r2(c), r2(b)] : [r2(a), r2(c), r2(b), r2(c)];
  ctx.hit(el, { type: "polyline", points: pts, width: 6 });
}

