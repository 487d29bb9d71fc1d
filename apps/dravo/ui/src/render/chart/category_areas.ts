// The areas of a category chart, and the points their data labels take.
import { type Ctx, type Prep, flatPoints, polyPath } from "./scene_base";
import { isStacked } from "./category_data";
import type { CategoryFrame } from "./category_layout";
import type { PlotPoint } from "./scene_marks";

/** Areas: reverse order when any area group is unstacked, so the first series lies on top. */
export function drawAreas(ctx: Ctx, f: CategoryFrame) {
  const { preps, c, segs, infoOf, cross, point, clip } = f;
  const areas = preps.filter((p) => p.family === "area");
  const areaOrder = areas.some((p) => !isStacked(p.grouping)) ? areas.slice().reverse() : areas;
  for (const p of areaOrder) {
    const info = infoOf(p);
    const list = segs.get(p) ?? [];
    if (c === 0) continue;
    const stacked = isStacked(p.grouping);
    const base = cross(info);
    const tops: [number, number][] = [], bases: [number, number][] = [];
    for (let k = 0; k < c; k++) {
      const s = list[k];
      const top = s ? (stacked ? s.hi : s.v) : base;
      const bottom = s && stacked ? s.lo : base;
      tops.push(point(info, k, top));
      bases.push(point(info, k, bottom));
    }
    const poly = tops.concat(bases.reverse());
    const fill = p.fill;
    const el = { el: "series" as const, series: p.index };
    ctx.path({ d: polyPath(poly, true), ...(fill ? { fill } : {}), ...(p.stroke ? { stroke: p.stroke, lineWidth: p.width } : {}), ...(p.dash ? { dash: p.dash } : {}), clip, el });
    ctx.hit(el, { type: "polygon", points: flatPoints(poly) });
  }
}

/** The points of an area series, each with its span from its base. */
export function areaPoints(f: CategoryFrame, p: Prep): PlotPoint[] {
  const { c, catTexts, horizontal, segs, infoOf, cross, point, valPx } = f;
  const info = infoOf(p);
  const list = segs.get(p) ?? [];
  const out: PlotPoint[] = [];
  const base = cross(info);
  for (let k = 0; k < c; k++) {
    const s = list[k];
    if (!s || s.missing) continue;
    const stacked = isStacked(p.grouping);
    const [x, y] = point(info, k, stacked ? s.hi : s.v);
    const b = valPx(info, stacked ? s.lo : base);
    out.push({ idx: k, value: s.v, x, y, category: catTexts[k], percent: 0, bar: { end: horizontal ? x : y, base: b }, negative: s.v < 0 });
  }
  return out;
}
