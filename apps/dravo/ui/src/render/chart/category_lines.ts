// The lines of a category chart with their markers, and what goes over the
// primary line series: high-low lines and up-down bars.
import {
  type Ctx, type Prep, type Rect, MarkerRuns, flatPoints, markerLook, polyPath, rectHit, simplifyRun, smoothPath,
} from "./scene_base";
import { type Seg, isStacked } from "./category_data";
import type { CategoryFrame } from "./category_layout";
import type { PlotPoint } from "./scene_marks";

/** The primary line series. */
const primaryLines = (f: CategoryFrame) => f.preps.filter((p) => p.family === "line" && !(p.secondary && f.anySecondary));

/** High-low lines: from the lowest to the highest primary line at each category. */
export function drawHighLowLines(ctx: Ctx, f: CategoryFrame) {
  const chart = ctx.chart;
  const { c, segs, valueAxes, point, clip } = f;
  const vInfo = valueAxes[0];
  const primLines = primaryLines(f);
  if (chart.highLowLines && primLines.length) {
    const ls = ctx.lineStyle(chart.highLowLines, "#404040", 1);
    let d = "";
    for (let k = 0; k < c; k++) {
      const vs = primLines.map((p) => segs.get(p)?.[k]).filter((s): s is Seg => !!s && !s.missing).map((s) => (isStacked(primLines[0].grouping) ? s.hi : s.v));
      if (vs.length < 2) continue;
      d += polyPath([point(vInfo, k, Math.min(...vs)), point(vInfo, k, Math.max(...vs))]);
    }
    if (ls.stroke && !chart.highLowLines.none) ctx.path({ d, stroke: ls.stroke, lineWidth: ls.width, ...(ls.dash ? { dash: ls.dash } : {}), clip, el: { el: "highLowLines" } });
  }
}

/** Up-down bars: from the first primary line to the last at each category. */
export function drawUpDownBars(ctx: Ctx, f: CategoryFrame) {
  const chart = ctx.chart;
  const { c, horizontal, slot, valueAxes, valueAt, point } = f;
  const vInfo = valueAxes[0];
  const primLines = primaryLines(f);
  if (chart.upDownBars && primLines.length >= 2) {
    const udb = chart.upDownBars;
    const first = primLines[0], last = primLines[primLines.length - 1];
    const w = slot / (1 + (udb.gapWidth ?? 150) / 100);
    for (let k = 0; k < c; k++) {
      const a = valueAt(first, k), b = valueAt(last, k);
      if (a === null || b === null || a === b) continue;
      const up = b > a;
      const fmt = up ? udb.up : udb.down;
      const p0 = point(vInfo, k, a), p1 = point(vInfo, k, b);
      const box: Rect = horizontal
        ? { x: Math.min(p0[0], p1[0]), y: p0[1] - w / 2, w: Math.abs(p1[0] - p0[0]), h: w }
        : { x: p0[0] - w / 2, y: Math.min(p0[1], p1[1]), w, h: Math.abs(p1[1] - p0[1]) };
      const paint = fmt?.fill ? ctx.areaPaint(fmt.fill, box) : { fill: up ? "#FFFFFF" : "#595959" };
      const ls = ctx.lineStyle(fmt?.line, "#595959", 1);
      const el = { el: "upDownBars" as const };
      ctx.rect({ ...box, ...paint, ...(ls.stroke && !fmt?.line?.none ? { stroke: ls.stroke, lineWidth: ls.width } : {}), el });
      ctx.hit(el, rectHit(box));
    }
  }
}

/** Lines with their markers; returns each line series' plotted points. */
export function drawLines(ctx: Ctx, f: CategoryFrame): Map<Prep, PlotPoint[]> {
  const chart = ctx.chart;
  const { preps, c, catTexts, plot, segs, infoOf, point, clip } = f;
  const linePoints = new Map<Prep, PlotPoint[]>();
  for (const p of preps.filter((q) => q.family === "line")) {
    const info = infoOf(p);
    const list = segs.get(p) ?? [];
    const stacked = isStacked(p.grouping);
    const runs: [number, number][][] = [[]];
    const pts: PlotPoint[] = [];
    for (let k = 0; k < c; k++) {
      const s = list[k];
      if (!s || s.missing) {
        if (chart.displayBlanksAs !== "span" && runs[runs.length - 1].length) runs.push([]);
        continue;
      }
      const xy = point(info, k, stacked ? s.hi : s.v);
      runs[runs.length - 1].push(xy);
      pts.push({ idx: k, value: p.data.values[k] ?? 0, x: xy[0], y: xy[1], category: catTexts[k], percent: 0 });
    }
    const el = { el: "series" as const, series: p.index };
    // Markers first, set aside, so that the line goes under them knowing
    // whether they hide it: a solid line that one band of its own markers
    // covers end to end is not drawn (its hit region stays).
    const itemAt = ctx.items.length, hitAt = ctx.hits.length;
    const band = drawPointMarkers(ctx, p, pts, plot);
    const markItems = ctx.items.splice(itemAt), markHits = ctx.hits.splice(hitAt);
    const drawn = runs.filter((r) => r.length >= 2);
    const hidden = band > 0 && !p.smooth && !p.dash && p.stroke !== undefined && p.stroke === p.marker?.fill &&
      drawn.length === 1 && drawn[0].length === pts.length && p.width / 2 + 1.5 <= band;
    if (p.stroke) {
      for (const full of drawn) {
        const run = p.smooth ? full : simplifyRun(full);
        if (!hidden) ctx.path({ d: p.smooth ? smoothPath(run) : polyPath(run), stroke: p.stroke, lineWidth: p.width, ...(p.dash ? { dash: p.dash } : {}), join: "round", cap: "round", clip, el });
        ctx.hit(el, { type: "polyline", points: flatPoints(run), width: Math.max(6, p.width + 4) });
      }
    }
    for (const it of markItems) ctx.items.push(it);
    for (const h of markHits) ctx.hits.push(h);
    linePoints.set(p, pts);
  }
  return linePoints;
}

/**
 * Markers of a line or scatter series at its plotted points inside the plot.
 * Returns the half width of the band they form when one band covers them all.
 */
export function drawPointMarkers(ctx: Ctx, p: Prep, pts: PlotPoint[], plot: Rect): number {
  const runs = new MarkerRuns(ctx, { el: "series", series: p.index });
  let added = 0;
  for (const pt of pts) {
    const dp = p.points.get(pt.idx);
    const m = dp?.marker ? markerLook(ctx, dp.marker, true, p.color) : p.marker;
    if (!m) continue;
    if (pt.x < plot.x - 1 || pt.x > plot.x + plot.w + 1 || pt.y < plot.y - 1 || pt.y > plot.y + plot.h + 1) continue;
    runs.add(m, pt.x, pt.y, { el: "series", series: p.index, point: pt.idx });
    added++;
  }
  runs.flush();
  return added === pts.length ? runs.band : 0;
}
