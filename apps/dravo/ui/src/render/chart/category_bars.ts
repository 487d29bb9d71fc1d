// The bars of a category chart, primary axis first, then secondary: side by
// side in a slot, or stacked, with the gap and overlap the chart sets.
import { type Ctx, type Prep, type Rect, pointFill, pointStroke, rectHit } from "./scene_base";
import { isStacked } from "./category_data";
import type { CategoryFrame } from "./category_layout";
import type { PlotPoint } from "./scene_marks";

/** Draws the bars; returns each bar series' plotted points. */
export function drawBars(ctx: Ctx, f: CategoryFrame): Map<Prep, PlotPoint[]> {
  const chart = ctx.chart;
  const { cat, c, catTexts, horizontal, plot, slot, segs, valueAxes, valPx, cross, clampV } = f;
  const barPoints = new Map<Prep, PlotPoint[]>();
  for (const info of valueAxes) {
    const bars = info.preps.filter((p) => p.family === "bar");
    if (!bars.length) continue;
    const stacked = isStacked(bars[0].grouping);
    const gap = (chart.gapWidth ?? 150) / 100;
    const overlap = (chart.overlap ?? (stacked ? 100 : 0)) / 100;
    const perSlot = stacked ? 1 : bars.length;
    const bw = slot / (perSlot - (perSlot - 1) * overlap + gap);
    const base = cross(info);
    bars.forEach((p, i) => {
      const list = segs.get(p) ?? [];
      const pts: PlotPoint[] = [];
      const n = p.data.values.length;
      for (let k = 0; k < c; k++) {
        const s = list[k];
        if (!s) continue;
        const slotIndex = cat.reverse ? c - 1 - k : k;
        const start = slotIndex * slot + (gap / 2) * bw + (stacked ? 0 : i) * bw * (1 - overlap);
        const from = stacked ? s.lo : base;
        const to = stacked ? s.hi : s.v;
        const a = clampV(valPx(info, from)), b = clampV(valPx(info, to));
        const fill = pointFill(ctx, p, k, n);
        const st = pointStroke(ctx, p, k);
        const el = { el: "series" as const, series: p.index, point: k };
        let box: Rect;
        if (horizontal) {
          const y0 = plot.y + plot.h - start - bw;
          box = { x: Math.min(a, b), y: y0, w: Math.abs(b - a), h: bw };
        } else box = { x: plot.x + start, y: Math.min(a, b), w: bw, h: Math.abs(b - a) };
        ctx.rect({ x: box.x, y: box.y, w: box.w, h: box.h, fill, stroke: st.stroke, lineWidth: st.stroke ? st.width : undefined, dash: st.stroke ? st.dash : undefined, el });
        ctx.hit(el, rectHit(box));
        const centre = horizontal ? box.y + box.h / 2 : box.x + box.w / 2;
        pts.push({
          idx: k, value: p.data.values[k] ?? 0, x: horizontal ? b : centre, y: horizontal ? centre : b, category: catTexts[k],
          percent: 0, bar: { end: b, base: a }, negative: s.v < 0,
        });
      }
      barPoints.set(p, pts);
    });
  }
  return barPoints;
}
