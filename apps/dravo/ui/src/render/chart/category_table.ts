// The data table under a category chart's plot: the categories in its head
// row, then a row of values for each series with its name and key.
import { AXIS_LINE, type Ctx, polyPath, rectHit } from "./scene_base";
import type { CategoryFrame, DataTableLayout } from "./category_layout";

export function drawDataTable(ctx: Ctx, f: CategoryFrame, table: DataTableLayout) {
  const { preps, catTexts, plot, catFrac, catPx, c } = f;
  const { row, nameW, style: st } = table;
  const t = ctx.chart.dataTable!;
  const top = plot.y + plot.h;
  const left = plot.x - nameW;
  const right = plot.x + plot.w;
  const bottom = top + row * (1 + preps.length);
  const el = { el: "dataTable" as const };
  let d = "";
  if (t.horizontal !== false) for (let r = 1; r <= preps.length; r++) d += polyPath([[left, top + r * row], [right, top + r * row]]);
  if (t.vertical !== false) for (let k = 1; k < c; k++) { const x = plot.x + (plot.w * k) / c; d += polyPath([[x, top], [x, bottom]]); }
  if (t.outline !== false) d += polyPath([[plot.x, top], [right, top], [right, bottom], [left, bottom], [left, top + row], [plot.x, top + row], [plot.x, top]]);
  if (d) ctx.path({ d, stroke: AXIS_LINE, lineWidth: 1, el });
  for (let k = 0; k < c; k++) ctx.text(catPx(catFrac(k)), top + row / 2, catTexts[k], st, "center", "middle", el);
  preps.forEach((p, r) => {
    const cy = top + (r + 1.5) * row;
    let x = left + 5;
    if (t.keys) {
      if (p.family === "line" || p.family === "scatter") {
        if (p.stroke) ctx.path({ d: polyPath([[x, cy], [x + 9, cy]]), stroke: p.stroke, lineWidth: Math.min(3, p.width), el });
      } else ctx.rect({ x, y: cy - 3.5, w: 7, h: 7, ...(p.fill ? { fill: p.fill } : {}), el });
      x += 13;
    }
    ctx.text(x, cy, p.data.name, st, "left", "middle", el);
    for (let k = 0; k < c; k++) {
      const v = p.data.values[k];
      if (v === null || v === undefined) continue;
      ctx.text(catPx(catFrac(k)), cy, ctx.fmt(v, p.data.formatCode ?? "General"), st, "center", "middle", el);
    }
  });
  ctx.hit(el, rectHit({ x: left, y: top, w: right - left, h: bottom - top }));
}
