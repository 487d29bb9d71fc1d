// A category chart's axes: the gridlines under the series, the category
// axis with its ticks and labels (or the data table), and the value axes
// with theirs.
import { AXIS_LINE, type Ctx, GRID_MAJOR, GRID_MINOR, type Rect, polyPath, rectHit } from "./scene_base";
import { drawAxisTitle, tickStyle, valueLabelHigh } from "./axis_text";
import type { CategoryFrame, CategoryLayout } from "./category_layout";
import { drawDataTable } from "./category_table";
import { minorTicks } from "./scale";
import type { AxisScale } from "./types";

/**
 * Gridlines of the primary value axis, then of the category axis. Returns
 * the fractions along the category axis where its marks go.
 */
export function drawGridlines(ctx: Ctx, f: CategoryFrame): number[] {
  const { val, cat, c, horizontal, areaOnly, plot, valueAxes, valPx, catFrac, catPx } = f;
  const vInfo = valueAxes[0];
  const valueLine = (v: number): [number, number][] => {
    const px = valPx(vInfo, v);
    return horizontal ? [[px, plot.y], [px, plot.y + plot.h]] : [[plot.x, px], [plot.x + plot.w, px]];
  };
  const gridPath = (vals: number[]) => vals.map((v) => polyPath(valueLine(v))).join("");
  if (val.minorGridlines) ctx.path({ d: gridPath(minorTicks(vInfo.scale!)), stroke: GRID_MINOR, lineWidth: 1, el: { el: "gridlines", axis: "val", minor: true } });
  if (val.majorGridlines) ctx.path({ d: gridPath(vInfo.scale!.ticks), stroke: GRID_MAJOR, lineWidth: 1, el: { el: "gridlines", axis: "val" } });
  const catMarks: number[] = [];
  if (areaOnly) for (let k = 0; k < c; k++) catMarks.push(catFrac(k));
  else for (let k = 0; k <= c; k++) catMarks.push(k / Math.max(1, c));
  const catLineAt = (at: number): [number, number][] => {
    const px = catPx(at);
    return horizontal ? [[plot.x, px], [plot.x + plot.w, px]] : [[px, plot.y], [px, plot.y + plot.h]];
  };
  if (cat.majorGridlines && c > 0) ctx.path({ d: catMarks.map((at) => polyPath(catLineAt(at))).join(""), stroke: GRID_MAJOR, lineWidth: 1, el: { el: "gridlines", axis: "cat" } });
  return catMarks;
}

/** The category axis with its ticks and its labels, or the data table; then its title. */
export function drawCategoryAxis(ctx: Ctx, f: CategoryFrame, lay: CategoryLayout, catMarks: number[], work: Rect) {
  const { cat, c, catTexts, horizontal, plot, valueAxes, valPx, cross, catFrac, catPx } = f;
  const { rotation, labelStep, catLabelFrac, catStyle, catLabelsVisible, catTitle, table } = lay;
  const vInfo = valueAxes[0];
  const crossPx = valPx(vInfo, cross(vInfo));
  if (!cat.delete && !ctx.thumb) {
    const ls = ctx.lineStyle(cat.line, AXIS_LINE, 1);
    const el = { el: "axis" as const, axis: "cat" as const };
    if (ls.stroke && !cat.line?.none) {
      let d = horizontal ? polyPath([[crossPx, plot.y], [crossPx, plot.y + plot.h]]) : polyPath([[plot.x, crossPx], [plot.x + plot.w, crossPx]]);
      // Ticks point away from the plot: down (left) from an axis in the lower
      // (left) half, up (right) from one in the upper (right) half.
      const crossFrac = horizontal ? (crossPx - plot.x) / plot.w : (plot.y + plot.h - crossPx) / plot.h;
      const out = crossFrac < 0.5 ? 4 : -4;
      for (const at of catMarks) {
        const q = catPx(at);
        d += horizontal ? polyPath([[crossPx, q], [crossPx - out, q]]) : polyPath([[q, crossPx], [q, crossPx + out]]);
      }
      ctx.path({ d, stroke: ls.stroke, lineWidth: ls.width, ...(ls.dash ? { dash: ls.dash } : {}), el });
    }
    ctx.hit(el, horizontal ? rectHit({ x: crossPx - 3, y: plot.y, w: 6, h: plot.h }) : rectHit({ x: plot.x, y: crossPx - 3, w: plot.w, h: 6 }));
    if (table) drawDataTable(ctx, f, table);
    else if (catLabelsVisible) {
      const labelValueFrac = catLabelFrac;
      const labelPx = horizontal ? plot.x + plot.w * labelValueFrac : plot.y + plot.h * (1 - labelValueFrac);
      const below = labelValueFrac < 0.5;
      for (let k = 0; k < c; k += labelStep) {
        const q = catPx(catFrac(k));
        const text = catTexts[k];
        if (horizontal) {
          const left = labelValueFrac < 0.5;
          ctx.text(labelPx + (left ? -6 : 6), q, text, catStyle, left ? "right" : "left", "middle", el);
        } else if (rotation) {
          ctx.text(q, labelPx + (below ? 6 : -6), text, catStyle, below ? "right" : "left", "middle", el, rotation);
        } else ctx.text(q, labelPx + (below ? 6 : -6), text, catStyle, "center", below ? "top" : "bottom", el);
      }
    }
  }
  if (catTitle) drawAxisTitle(ctx, "cat", cat, horizontal ? "left" : "bottom", plot, work);
}

/** The value axes: their lines, tick labels and titles. */
export function drawValueAxes(ctx: Ctx, f: CategoryFrame, work: Rect) {
  const { cat, horizontal, plot, valueAxes, valPx } = f;
  for (const info of valueAxes) {
    const a = info.axis;
    if (a.delete || ctx.thumb) continue;
    const catRev = cat.reverse === true;
    let far = info.id === "val" ? a.crosses?.type === "max" : a.crosses?.type !== "min";
    if (catRev) far = !far;
    const edge = horizontal ? (far ? plot.y : plot.y + plot.h) : far ? plot.x + plot.w : plot.x;
    const el = { el: "axis" as const, axis: info.id };
    const drawLine = a.line ? !a.line.none : !a.majorGridlines;
    if (drawLine) {
      const ls = ctx.lineStyle(a.line, AXIS_LINE, 1);
      const d = horizontal ? polyPath([[plot.x, edge], [plot.x + plot.w, edge]]) : polyPath([[edge, plot.y], [edge, plot.y + plot.h]]);
      if (ls.stroke) ctx.path({ d, stroke: ls.stroke, lineWidth: ls.width, ...(ls.dash ? { dash: ls.dash } : {}), el });
    }
    ctx.hit(el, horizontal ? rectHit({ x: plot.x, y: edge - 3, w: plot.w, h: 6 }) : rectHit({ x: edge - 3, y: plot.y, w: 6, h: plot.h }));
    const high = valueLabelHigh(info.id, a, catRev);
    if (a.tickLabels !== "none") {
      const st = tickStyle(ctx, a);
      for (const t of info.scale!.ticks) {
        const px = valPx(info, t);
        const text = ctx.fmt(t, info.format);
        if (horizontal) ctx.text(px, high ? plot.y - 4 : plot.y + plot.h + 4, text, st, "center", high ? "bottom" : "top", el);
        else ctx.text(high ? plot.x + plot.w + 6 : plot.x - 6, px, text, st, high ? "left" : "right", "middle", el);
      }
    }
    drawAxisTitle(ctx, info.id, a, horizontal ? (high ? "top" : "bottom") : high ? "right" : "left", plot, work);
  }
}

/** The category axis as a scale: categories 1..c over 0..c, one slot per unit. */
export function catScale(c: number): AxisScale {
  const ticks: number[] = [];
  for (let k = 0; k < c; k++) ticks.push(k + 1);
  return { min: 0, max: c, major: 1, minor: 1, ticks };
}
