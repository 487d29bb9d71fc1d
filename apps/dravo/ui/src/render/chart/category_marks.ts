// What a category chart draws over its series: error bars, data labels and
// trendlines.
import type { Ctx, Prep } from "./scene_base";
import { isStacked } from "./category_data";
import { areaPoints } from "./category_areas";
import type { CategoryFrame } from "./category_layout";
import { type PlotPoint, drawErrorBar, drawPointLabels, drawTrendline, errorRange, errorStats } from "./scene_marks";

/** Error bars (y direction only), at the bars' centres where there are bars side by side. */
export function drawErrorBars(ctx: Ctx, f: CategoryFrame, barPoints: Map<Prep, PlotPoint[]>) {
  const { preps, c, horizontal, plot, segs, infoOf, catFrac, catPx, valPx } = f;
  for (const p of preps) {
    const list = p.model.errorBars ?? [];
    if (!list.length) continue;
    const info = infoOf(p);
    const segList = segs.get(p) ?? [];
    const stats = errorStats(p.data.values.slice(0, c));
    const stacked = isStacked(p.grouping);
    const bpts = new Map((barPoints.get(p) ?? []).map((q) => [q.idx, q] as const));
    list.forEach((e, ei) => {
      if (e.direction === "x") return;
      for (let k = 0; k < c; k++) {
        const v = p.data.values[k];
        if (v === null || v === undefined || !Number.isFinite(v)) continue;
        const r = errorRange(e, v, k, stats, p.data.errorBars?.[ei]);
        if (!r) continue;
        let { lo, hi } = r;
        if (stacked) {
          const s = segList[k];
          if (s) { const shift = s.hi - r.center; lo += shift; hi += shift; }
        }
        let at = catPx(catFrac(k));
        const bp = bpts.get(k);
        if (bp && !stacked) at = horizontal ? bp.y : bp.x;
        drawErrorBar(ctx, e, p, !horizontal, at, valPx(info, lo), valPx(info, hi), plot);
      }
    });
  }
}

/** Data labels of every series, with each point's share of its category's total in its family. */
export function drawDataLabels(ctx: Ctx, f: CategoryFrame, barPoints: Map<Prep, PlotPoint[]>, linePoints: Map<Prep, PlotPoint[]>) {
  const { preps, c, horizontal, valueAt, infoOf } = f;
  const familySums = new Map<string, number[]>();
  for (const p of preps) {
    const s = familySums.get(p.family) ?? new Array<number>(c).fill(0);
    for (let k = 0; k < c; k++) s[k] += Math.abs(valueAt(p, k) ?? 0);
    familySums.set(p.family, s);
  }
  for (const p of preps) {
    const pts = barPoints.get(p) ?? linePoints.get(p) ?? (p.family === "area" ? areaPoints(f, p) : []);
    const fs = familySums.get(p.family)!;
    for (const pt of pts) pt.percent = fs[pt.idx] ? pt.value / fs[pt.idx] : 0;
    const info = infoOf(p);
    drawPointLabels(ctx, p, pts, { horizontal, reversed: info.axis.reverse === true, kind: p.family === "bar" ? "bar" : p.family === "area" ? "area" : "line" });
  }
}

/** Trendlines over x = 1..c. */
export function drawTrendlines(ctx: Ctx, f: CategoryFrame) {
  const { preps, cat, c, horizontal, areaOnly, plot, valueAt, infoOf, catPx, valPx } = f;
  for (const p of preps) {
    if (!p.model.trendline) continue;
    const info = infoOf(p);
    const xs: number[] = [], ys: number[] = [];
    for (let k = 0; k < c; k++) {
      xs.push(k + 1);
      const v = valueAt(p, k);
      ys.push(v === null ? NaN : v);
    }
    drawTrendline(ctx, p, xs, ys, (x, y) => {
      const at = areaOnly ? (c > 1 ? (x - 1) / (c - 1) : 0.5) : (x - 0.5) / Math.max(1, c);
      const cf = cat.reverse ? 1 - at : at;
      const a = catPx(cf), b = valPx(info, y);
      return horizontal ? [b, a] : [a, b];
    }, plot);
  }
}
