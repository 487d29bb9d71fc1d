// Where a category chart's plot goes: the room its axes' labels and titles
// and the data table take from the working rectangle, the turn and thinning
// of the category labels, and the pixel mappings of the placed plot.
import { type Ctx, type Prep, type Rect, type TextStyle, clipOf, maxOf, usableLayout } from "./scene_base";
import { axisTitleBand, axisTitleText, tickStyle, valueLabelHigh } from "./axis_text";
import type { CategoryData, ValueAxisInfo } from "./category_data";
import { chartAxisScale, crossingValue, scalePosition } from "./scale";
import type { AxisScale, ClipRect } from "./types";

/** The data table's rows under the plot. */
export interface DataTableLayout {
  style: TextStyle;
  /** The height of one row. */
  row: number;
  /** The width of the series names' column left of the plot. */
  nameW: number;
}

export interface CategoryLayout {
  plot: Rect;
  /** The category labels' turn in degrees (0, -45, -90 or the file's own). */
  rotation: number;
  /** Every how many categories a label is shown. */
  labelStep: number;
  /** Pixel fraction 0..1 across the value direction where the category labels go (0 bottom/left). */
  catLabelFrac: number;
  catStyle: TextStyle;
  catLabelsVisible: boolean;
  catTitle: string | undefined;
  /** Present when the chart shows its data table (instead of category labels). */
  table: DataTableLayout | undefined;
}

/**
 * The plot placed in `work`, in two passes (the value axes' labels depend on
 * the scale, the scale on the plot's length); the value axes' scales are set
 * for the plot placed.
 */
export function layoutCategoryPlot(ctx: Ctx, d: CategoryData, work: Rect): CategoryLayout {
  const chart = ctx.chart;
  const { preps, cat, val, c, catTexts, hasCategories, horizontal, valueAxes } = d;
  const scaleFor = (info: ValueAxisInfo, length: number): AxisScale => {
    const a = info.axis;
    if (info.percent && a.min == null && a.max == null) {
      const hi = (info.dmax ?? 0) > 0 || info.dmin === 0 ? 1 : 0;
      return chartAxisScale(undefined, undefined, length, !horizontal, { min: info.anyNeg ? -1 : 0, max: hi, majorUnit: a.majorUnit, minorUnit: a.minorUnit });
    }
    return chartAxisScale(info.dmin, info.dmax, length, !horizontal, a, { headroom: true, spreadsheet: ctx.spreadsheet });
  };

  const catStyle = tickStyle(ctx, cat);
  const catLine = catStyle.size * 1.2;
  const widestCat = maxOf(catTexts, (t) => ctx.measure(t, catStyle.size, catStyle.bold));
  const dataTable = chart.dataTable && !horizontal && !ctx.thumb ? chart.dataTable : undefined;
  const tableStyle = ctx.style(12, dataTable?.textFormat);
  const tableRow = tableStyle.size * 1.2 + 4;
  const tableNameW = dataTable
    ? maxOf(preps, (p) => ctx.measure(p.data.name, tableStyle.size, tableStyle.bold)) + 10 + (dataTable.keys ? 13 : 0)
    : 0;
  const tableH = dataTable ? tableRow * (1 + preps.length) : 0;
  const catLabelsVisible = !ctx.thumb && !cat.delete && cat.tickLabels !== "none";
  const catTitle = ctx.thumb ? undefined : axisTitleText(ctx, cat);

  let plot: Rect = { ...work };
  let rotation = 0, labelStep = 1;
  /** Pixel fraction 0..1 across the value direction where the category labels go (0 bottom/left). */
  let catLabelFrac = 0;
  for (let pass = 0; pass < 2; pass++) {
    const vlen = horizontal ? plot.w : plot.h;
    for (const info of valueAxes) info.scale = scaleFor(info, vlen);
    const margin = { left: 0, right: 0, top: 0, bottom: 0 };
    const addSide = (high: boolean, size: number) => {
      if (horizontal) margin[high ? "top" : "bottom"] += size;
      else margin[high ? "right" : "left"] += size;
    };
    for (const info of valueAxes) {
      const a = info.axis;
      if (ctx.thumb || a.delete) continue;
      const high = valueLabelHigh(info.id, a, cat.reverse === true);
      let size = 0;
      if (a.tickLabels !== "none") {
        const st = tickStyle(ctx, a);
        size += horizontal ? st.size * 1.2 + 4 : maxOf(info.scale!.ticks, (t) => ctx.measure(ctx.fmt(t, info.format), st.size, st.bold)) + 8;
      }
      size += axisTitleBand(ctx, a, !horizontal);
      addSide(high, size);
    }
    const vs = valueAxes[0].scale!;
    const fracOf = (v: number) => {
      const f = scalePosition(vs, v);
      return val.reverse ? 1 - f : f;
    };
    catLabelFrac =
      cat.tickLabels === "low" ? fracOf(vs.min) : cat.tickLabels === "high" ? fracOf(vs.max) : fracOf(crossingValue(vs, cat.crosses));
    const slotLen = (horizontal ? plot.h : plot.w) / Math.max(1, c);
    // Label rotation (vertical charts) and thinning.
    const catH = catLine;
    if (cat.textFormat?.rotation != null) rotation = cat.textFormat.rotation;
    else if (!ctx.autoRotate || horizontal || !hasCategories) rotation = 0;
    else if (widestCat + 4 <= slotLen) rotation = 0;
    else if (catH * Math.SQRT2 <= slotLen) rotation = -45;
    else rotation = -90;
    const rad = (Math.abs(rotation) * Math.PI) / 180;
    const rotatedH = rotation ? widestCat * Math.sin(rad) + catH * Math.cos(rad) : catH;
    const byLine = rotation !== 0 || horizontal;
    labelStep = Math.max(1, Math.ceil(((byLine ? catH : widestCat) + (byLine ? 0 : 4)) / Math.max(1e-9, slotLen)));
    let catSideHigh: boolean | null = null;
    if (catLabelFrac <= 1e-9) catSideHigh = false;
    else if (catLabelFrac >= 1 - 1e-9) catSideHigh = true;
    if (dataTable) {
      margin.bottom += tableH;
      margin.left = Math.max(margin.left, tableNameW);
    } else if (catLabelsVisible && catSideHigh !== null) {
      const size = horizontal ? widestCat + 10 : rotatedH + 6;
      if (horizontal) margin[catSideHigh ? "right" : "left"] += size;
      else margin[catSideHigh ? "top" : "bottom"] += size;
    }
    if (catTitle) {
      const size = axisTitleBand(ctx, cat, horizontal);
      if (horizontal) margin.left += size;
      else margin.bottom += size;
    }
    const P = ctx.thumb ? 2 : horizontal ? 4 : 6;
    plot = {
      x: work.x + margin.left + (ctx.thumb ? 1 : 2),
      y: work.y + margin.top + P,
      w: Math.max(4, work.w - margin.left - margin.right - (ctx.thumb ? 2 : 10)),
      h: Math.max(4, work.h - margin.top - margin.bottom - P - (ctx.thumb ? 1 : 2)),
    };
    const lay = usableLayout(chart.plotLayout);
    if (lay) {
      plot = {
        x: lay.x * ctx.W, y: lay.y * ctx.H,
        w: Math.max(4, (lay.w ?? 1 - lay.x) * ctx.W), h: Math.max(4, (lay.h ?? 1 - lay.y) * ctx.H),
      };
    }
  }
  for (const info of valueAxes) info.scale = scaleFor(info, horizontal ? plot.w : plot.h);
  const table = dataTable ? { style: tableStyle, row: tableRow, nameW: tableNameW } : undefined;
  return { plot, rotation, labelStep, catLabelFrac, catStyle, catLabelsVisible, catTitle, table };
}

/** A category chart's data with its placed plot and the pixel mappings into it. */
export interface CategoryFrame extends CategoryData {
  plot: Rect;
  clip: ClipRect;
  /** The width of one category's slot along the category axis. */
  slot: number;
  /** The fraction along the category axis where category k stands. */
  catFrac: (k: number) => number;
  /** Pixel of a fraction along the category axis. */
  catPx: (f: number) => number;
  /** Pixel of a value along a value axis. */
  valPx: (info: ValueAxisInfo, v: number) => number;
  /** The point of category k at value v. */
  point: (info: ValueAxisInfo, k: number, v: number) => [number, number];
  /** The value axis a series is drawn against. */
  infoOf: (p: Prep) => ValueAxisInfo;
  /** The value where the category axis crosses a value axis. */
  cross: (info: ValueAxisInfo) => number;
  /** A pixel along the value direction held inside the plot. */
  clampV: (px: number) => number;
}

export function categoryFrame(d: CategoryData, plot: Rect): CategoryFrame {
  const { cat, c, horizontal, areaOnly, anySecondary, valueAxes } = d;
  const catLen = horizontal ? plot.h : plot.w;
  const slot = catLen / Math.max(1, c);
  const catFrac = (k: number) => {
    const f = areaOnly ? (c > 1 ? k / (c - 1) : 0.5) : (k + 0.5) / Math.max(1, c);
    return cat.reverse ? 1 - f : f;
  };
  /** Pixel of a fraction along the category axis. */
  const catPx = (f: number) => (horizontal ? plot.y + plot.h * (1 - f) : plot.x + plot.w * f);
  const valueFrac = (scale: AxisScale, reverse: boolean | undefined, v: number) => {
    const f = scalePosition(scale, v);
    return reverse ? 1 - f : f;
  };
  const valPx = (info: ValueAxisInfo, v: number) => {
    const f = valueFrac(info.scale!, info.axis.reverse, v);
    return horizontal ? plot.x + plot.w * f : plot.y + plot.h * (1 - f);
  };
  const point = (info: ValueAxisInfo, k: number, v: number): [number, number] => {
    const a = catPx(catFrac(k)), b = valPx(info, v);
    return horizontal ? [b, a] : [a, b];
  };
  const infoOf = (p: Prep) => (p.secondary && anySecondary ? valueAxes[1] : valueAxes[0]);
  const cross = (info: ValueAxisInfo) => crossingValue(info.scale!, cat.crosses);
  const clampV = (px: number) => (horizontal ? Math.min(plot.x + plot.w, Math.max(plot.x, px)) : Math.min(plot.y + plot.h, Math.max(plot.y, px)));
  const clip = clipOf(plot);
  return { ...d, plot, clip, slot, catFrac, catPx, valPx, point, infoOf, cross, clampV };
}
