// Category charts: bars (columns and horizontal), lines, areas and their
// combinations, with stacking, a secondary value axis and the data table.
import { type Ctx, type Prep, type Rect, rectHit } from "./scene_base";
import { catScale, drawCategoryAxis, drawGridlines, drawValueAxes } from "./category_axes";
import { drawAreas } from "./category_areas";
import { drawBars } from "./category_bars";
import { categoryData } from "./category_data";
import { categoryFrame, layoutCategoryPlot } from "./category_layout";
import { drawHighLowLines, drawLines, drawUpDownBars } from "./category_lines";
import { drawDataLabels, drawErrorBars, drawTrendlines } from "./category_marks";
import type { ChartScene } from "./types";

/**
 * A category chart's plot in `work`: the plot placed, then drawn from the
 * bottom up (plot area, gridlines, areas, bars, the lines and what goes over
 * them, the axes, the labels and trendlines).
 */
export function categoryPlot(ctx: Ctx, preps: Prep[], work: Rect): { plot: Rect; axes: ChartScene["axes"] } {
  const data = categoryData(ctx, preps);
  const lay = layoutCategoryPlot(ctx, data, work);
  const f = categoryFrame(data, lay.plot);
  const axes: ChartScene["axes"] = { cat: catScale(f.c) };
  for (const info of f.valueAxes) axes[info.id] = info.scale;
  drawPlotArea(ctx, f.plot);
  const catMarks = drawGridlines(ctx, f);
  drawAreas(ctx, f);
  const barPoints = drawBars(ctx, f);
  drawHighLowLines(ctx, f);
  drawUpDownBars(ctx, f);
  const linePoints = drawLines(ctx, f);
  drawErrorBars(ctx, f, barPoints);
  drawCategoryAxis(ctx, f, lay, catMarks, work);
  drawValueAxes(ctx, f, work);
  drawDataLabels(ctx, f, barPoints, linePoints);
  drawTrendlines(ctx, f);
  return { plot: f.plot, axes };
}

/** The plot area's own fill, outline and shadow, and its hit region. */
function drawPlotArea(ctx: Ctx, plot: Rect) {
  const chart = ctx.chart;
  const pa = chart.plotArea;
  if (pa && (pa.fill || pa.line || pa.shadow)) {
    const paint = ctx.areaPaint(pa.fill, plot);
    const ls = pa.line ? ctx.lineStyle(pa.line, "#D9D9D9", 1) : undefined;
    ctx.rect({ ...plot, ...paint, ...(ls?.stroke && !pa.line?.none ? { stroke: ls.stroke, lineWidth: ls.width } : {}), ...(pa.shadow ? { shadow: true } : {}), el: { el: "plotArea" } });
  }
  ctx.hit({ el: "plotArea" }, rectHit(plot));
}
