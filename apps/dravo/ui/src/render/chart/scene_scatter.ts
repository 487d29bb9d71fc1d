// Scatter charts: points at (x, y) on two value axes.
import type { Axis } from "../../platform/model/generated";
import { AXIS_LINE, Ctx, GRID_MAJOR, GRID_MINOR, type Prep, type Rect, clipOf, maxOf, polyPath, simplifyRun, rectHit, smoothPath, flatPoints, usableLayout } from "./scene_base";
import { axisTitleBand, drawAxisTitle } from "./axis_text";
import { drawPointMarkers } from "./category_lines";
import { type PlotPoint, drawErrorBar, drawPointLabels, drawTrendline, errorRange, errorStats } from "./scene_marks";
import { chartAxisScale, crossingValue, minorTicks, scalePosition } from "./scale";
import type { AxisScale, ChartScene } from "./types";

const emptyAxis: Axis = {};

interface SeriesPoints {
  p: Prep;
  xs: number[];
  ys: number[];
  idx: number[];
}

export function scatterPlot(ctx: Ctx, preps: Prep[], work: Rect): { plot: Rect; axes: ChartScene["axes"] } {
  const chart = ctx.chart;
  const cat = chart.axes?.cat ?? emptyAxis;
  const val = chart.axes?.val ?? emptyAxis;
  const second = chart.axes?.secondVal ?? emptyAxis;
  const blanksZero = chart.displayBlanksAs === "zero";
  const num = (v: number | null | undefined): number | null =>
    v === null || v === undefined || !Number.isFinite(v) ? (blanksZero ? 0 : null) : v;
  const all: SeriesPoints[] = preps.map((p) => {
    const xs: number[] = [], ys: number[] = [], idx: number[] = [];
    const n = p.data.values.length;
    for (let i = 0; i < n; i++) {
      const x = p.data.xValues ? num(p.data.xValues[i]) : i + 1;
      const y = num(p.data.values[i]);
      if (x === null || y === null) continue;
      xs.push(x); ys.push(y); idx.push(i);
    }
    return { p, xs, ys, idx };
  });
  const anySecondary = preps.some((p) => p.secondary);
  const primary = all.filter((s) => !s.p.secondary);
  const extent = (lists: number[][]) => {
    let lo: number | undefined, hi: number | undefined;
    for (const l of lists) for (const v of l) { lo = lo === undefined ? v : Math.min(lo, v); hi = hi === undefined ? v : Math.max(hi, v); }
    return [lo, hi] as const;
  };
  const [xlo, xhi] = extent(all.map((s) => s.xs));
  const [ylo, yhi] = extent((primary.length ? primary : all).map((s) => s.ys));
  const [slo, shi] = extent(all.filter((s) => s.p.secondary).map((s) => s.ys));
  const xFormat = cat.numberFormat ?? preps.find((p) => p.data.categoryFormatCode)?.data.categoryFormatCode ?? "General";
  const yFormat = val.numberFormat ?? preps.find((p) => !p.secondary && p.data.formatCode)?.data.formatCode ?? "General";
  const sFormat = second.numberFormat ?? preps.find((p) => p.secondary && p.data.formatCode)?.data.formatCode ?? "General";
  const sw = { headroom: false, spreadsheet: ctx.spreadsheet };
  let plot: Rect = { ...work };
  let xs!: AxisScale, ys!: AxisScale, ss: AxisScale | undefined;
  const yStyle = ctx.style(12, val.textFormat), xStyle = ctx.style(12, cat.textFormat), sStyle = ctx.style(12, second.textFormat);
  for (let pass = 0; pass < 2; pass++) {
    xs = chartAxisScale(xlo, xhi, plot.w, false, cat, sw);
    ys = chartAxisScale(ylo, yhi, plot.h, true, val, sw);
    if (anySecondary) ss = chartAxisScale(slo, shi, plot.h, true, second, sw);
    let left = 0, bottom = 0, right = 0;
    if (!ctx.thumb && !val.delete && val.tickLabels !== "none")
      left += maxOf(ys.ticks, (t) => ctx.measure(ctx.fmt(t, yFormat), yStyle.size, yStyle.bold)) + 8;
    if (!ctx.thumb) left += axisTitleBand(ctx, val, true);
    if (ss && !ctx.thumb && !second.delete && second.tickLabels !== "none")
      right += maxOf(ss.ticks, (t) => ctx.measure(ctx.fmt(t, sFormat), sStyle.size, sStyle.bold)) + 8;
    if (!ctx.thumb && !cat.delete && cat.tickLabels !== "none") bottom += xStyle.size * 1.2 + 4;
    if (!ctx.thumb) bottom += axisTitleBand(ctx, cat, false);
    const P = ctx.thumb ? 2 : 6;
    plot = {
      x: work.x + left + 2,
      y: work.y + P,
      w: Math.max(4, work.w - left - right - (ctx.thumb ? 4 : 12)),
      h: Math.max(4, work.h - bottom - P - 2),
    };
    const lay = usableLayout(chart.plotLayout);
    if (lay) plot = { x: lay.x * ctx.W, y: lay.y * ctx.H, w: Math.max(4, (lay.w ?? 1 - lay.x) * ctx.W), h: Math.max(4, (lay.h ?? 1 - lay.y) * ctx.H) };
  }
  xs = chartAxisScale(xlo, xhi, plot.w, false, cat, sw);
  ys = chartAxisScale(ylo, yhi, plot.h, true, val, sw);
  if (anySecondary) ss = chartAxisScale(slo, shi, plot.h, true, second, sw);
  const fx = (x: number) => { const f = scalePosition(xs, x); return plot.x + plot.w * (cat.reverse ? 1 - f : f); };
  const fyOn = (scale: AxisScale, axis: Axis) => (y: number) => { const f = scalePosition(scale, y); return plot.y + plot.h * (1 - (axis.reverse ? 1 - f : f)); };
  const fyPrim = fyOn(ys, val);
  const fyOf = (p: Prep) => (p.secondary && ss ? fyOn(ss, second) : fyPrim);
  const clip = clipOf(plot);

  const pa = chart.plotArea;
  if (pa && (pa.fill || pa.line || pa.shadow)) {
    const ls = pa.line ? ctx.lineStyle(pa.line, "#D9D9D9", 1) : undefined;
    ctx.rect({ ...plot, ...ctx.areaPaint(pa.fill, plot), ...(ls?.stroke && !pa.line?.none ? { stroke: ls.stroke, lineWidth: ls.width } : {}), ...(pa.shadow ? { shadow: true } : {}), el: { el: "plotArea" } });
  }
  ctx.hit({ el: "plotArea" }, rectHit(plot));

  // Gridlines of both axes.
  const hLines = (vals: number[]) => vals.map((v) => polyPath([[plot.x, fyPrim(v)], [plot.x + plot.w, fyPrim(v)]])).join("");
  const vLines = (vals: number[]) => vals.map((v) => polyPath([[fx(v), plot.y], [fx(v), plot.y + plot.h]])).join("");
  if (val.minorGridlines) ctx.path({ d: hLines(minorTicks(ys)), stroke: GRID_MINOR, lineWidth: 1, el: { el: "gridlines", axis: "val", minor: true } });
  if (val.majorGridlines) ctx.path({ d: hLines(ys.ticks), stroke: GRID_MAJOR, lineWidth: 1, el: { el: "gridlines", axis: "val" } });
  if (cat.minorGridlines) ctx.path({ d: vLines(minorTicks(xs)), stroke: GRID_MINOR, lineWidth: 1, el: { el: "gridlines", axis: "cat", minor: true } });
  if (cat.majorGridlines) ctx.path({ d: vLines(xs.ticks), stroke: GRID_MAJOR, lineWidth: 1, el: { el: "gridlines", axis: "cat" } });

  // Series: lines, markers, error bars.
  const plotted = new Map<Prep, PlotPoint[]>();
  for (const s of all) {
    const { p } = s;
    const fy = fyOf(p);
    const pts: PlotPoint[] = s.idx.map((i, k) => ({
      idx: i, value: s.ys[k], x: fx(s.xs[k]), y: fy(s.ys[k]), category: ctx.fmt(s.xs[k], xFormat), percent: 0,
    }));
    const el = { el: "series" as const, series: p.index };
    if (p.stroke && pts.length >= 2) {
      const full = pts.map((q) => [q.x, q.y] as [number, number]);
      const run = p.smooth ? full : simplifyRun(full);
      ctx.path({ d: p.smooth ? smoothPath(run) : polyPath(run), stroke: p.stroke, lineWidth: p.width, ...(p.dash ? { dash: p.dash } : {}), join: "round", cap: "round", clip, el });
      ctx.hit(el, { type: "polyline", points: flatPoints(run), width: Math.max(6, p.width + 4) });
    }
    drawPointMarkers(ctx, p, pts, plot);
    plotted.set(p, pts);
    const bars = p.model.errorBars ?? [];
    if (bars.length) {
      const yStats = errorStats(s.ys);
      const xStats = errorStats(s.xs);
      bars.forEach((e, ei) => {
        const dirX = e.direction === "x";
        s.idx.forEach((i, k) => {
          const r = errorRange(e, dirX ? s.xs[k] : s.ys[k], i, dirX ? xStats : yStats, p.data.errorBars?.[ei]);
          if (!r) return;
          if (dirX) drawErrorBar(ctx, e, p, false, fy(s.ys[k]), fx(r.lo), fx(r.hi), plot);
          else drawErrorBar(ctx, e, p, true, fx(s.xs[k]), fy(r.lo), fy(r.hi), plot);
        });
      });
    }
  }

  // Axes.
  if (!ctx.thumb) {
    const hy = fyPrim(crossingValue(ys, cat.crosses));
    const vx = fx(crossingValue(xs, val.crosses));
    if (!cat.delete) {
      const el = { el: "axis" as const, axis: "cat" as const };
      const ls = ctx.lineStyle(cat.line, AXIS_LINE, 1);
      if (ls.stroke && !cat.line?.none) ctx.path({ d: polyPath([[plot.x, hy], [plot.x + plot.w, hy]]), stroke: ls.stroke, lineWidth: ls.width, el });
      ctx.hit(el, rectHit({ x: plot.x, y: hy - 3, w: plot.w, h: 6 }));
      if (cat.tickLabels !== "none") for (const t of xs.ticks) ctx.text(fx(t), plot.y + plot.h + 4, ctx.fmt(t, xFormat), xStyle, "center", "top", el);
      drawAxisTitle(ctx, "cat", cat, "bottom", plot, work);
    }
    if (!val.delete) {
      const el = { el: "axis" as const, axis: "val" as const };
      if (val.line ? !val.line.none : !val.majorGridlines) {
        const ls = ctx.lineStyle(val.line, AXIS_LINE, 1);
        if (ls.stroke) ctx.path({ d: polyPath([[vx, plot.y], [vx, plot.y + plot.h]]), stroke: ls.stroke, lineWidth: ls.width, el });
      }
      ctx.hit(el, rectHit({ x: vx - 3, y: plot.y, w: 6, h: plot.h }));
      if (val.tickLabels !== "none") for (const t of ys.ticks) ctx.text(plot.x - 6, fyPrim(t), ctx.fmt(t, yFormat), yStyle, "right", "middle", el);
      drawAxisTitle(ctx, "val", val, "left", plot, work);
    }
    if (ss && !second.delete) {
      const el = { el: "axis" as const, axis: "secondVal" as const };
      const fy = fyOn(ss, second);
      if (second.tickLabels !== "none") for (const t of ss.ticks) ctx.text(plot.x + plot.w + 6, fy(t), ctx.fmt(t, sFormat), sStyle, "left", "middle", el);
      drawAxisTitle(ctx, "secondVal", second, "right", plot, work);
    }
  }

  for (const s of all) drawPointLabels(ctx, s.p, plotted.get(s.p) ?? [], { horizontal: false, reversed: false, kind: "line" });
  for (const s of all) {
    if (!s.p.model.trendline) continue;
    const order = s.xs.map((_, k) => k).sort((a, b) => s.xs[a] - s.xs[b]);
    const fy = fyOf(s.p);
    drawTrendline(ctx, s.p, order.map((k) => s.xs[k]), order.map((k) => s.ys[k]), (x, y) => [fx(x), fy(y)], plot);
  }
  const axes: ChartScene["axes"] = { cat: xs, val: ys };
  if (ss) axes.secondVal = ss;
  return { plot, axes };
}
