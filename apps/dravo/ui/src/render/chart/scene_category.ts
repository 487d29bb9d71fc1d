// Category charts: bars (columns and horizontal), lines, areas and their
// combinations, with stacking, a secondary value axis and the data table.
import type { Axis } from "../../platform/model/generated";
import {
  AXIS_LINE, Ctx, simplifyRun, GRID_MAJOR, GRID_MINOR, MarkerRuns, type Prep, type Rect, type TextStyle, PT, clipOf, markerLook, maxOf, pointFill,
  flatPoints, pointStroke, polyPath, rectHit, smoothPath, textOfSource, usableLayout,
} from "./scene_base";
import {
  type PlotPoint, drawErrorBar, drawPointLabels, drawTrendline, errorRange, errorStats,
} from "./scene_marks";
import { chartAxisScale, crossingValue, minorTicks, scalePosition } from "./scale";
import type { AxisId, AxisScale, ChartScene } from "./types";

interface Seg {
  lo: number;
  hi: number;
  v: number;
  missing?: boolean;
}

const emptyAxis: Axis = {};
export const isStacked = (g: Prep["grouping"]) => g === "stacked" || g === "percentStacked";

interface ValueAxisInfo {
  id: "val" | "secondVal";
  axis: Axis;
  preps: Prep[];
  dmin?: number;
  dmax?: number;
  percent: boolean;
  anyNeg: boolean;
  format: string;
  scale?: AxisScale;
}

/** Which side a value axis' tick labels go: false = low (left; bottom in horizontal charts). */
export function valueLabelHigh(id: "val" | "secondVal", axis: Axis, catReverse: boolean): boolean {
  if (axis.tickLabels === "low") return false;
  if (axis.tickLabels === "high") return true;
  if (id === "secondVal") return axis.crosses?.type !== "min";
  return (axis.crosses?.type === "max") !== catReverse;
}

export function axisTitleText(ctx: Ctx, axis: Axis): string | undefined {
  if (!axis.title || axis.delete) return undefined;
  return textOfSource(axis.title.text) ?? ctx.labels.axisTitle;
}

export function axisTitleStyle(ctx: Ctx, axis: Axis): TextStyle {
  return ctx.style(10 * PT, axis.title?.textFormat, true);
}

function axisTitleRotation(axis: Axis, vertical: boolean): number {
  return axis.title?.textFormat?.rotation ?? (vertical ? -90 : 0);
}

/**
 * The room an axis title takes beside the plot, across its side: its line
 * height, or for a title not turned to run along the side (a level title
 * beside a vertical axis) the width of its text.
 */
export function axisTitleBand(ctx: Ctx, axis: Axis, vertical: boolean): number {
  const text = axisTitleText(ctx, axis);
  if (!text) return 0;
  const st = axisTitleStyle(ctx, axis);
  const rad = (axisTitleRotation(axis, vertical) * Math.PI) / 180;
  const w = ctx.measure(text, st.size, st.bold), h = st.size * 1.2;
  const across = vertical ? Math.abs(w * Math.cos(rad)) + Math.abs(h * Math.sin(rad)) : Math.abs(w * Math.sin(rad)) + Math.abs(h * Math.cos(rad));
  return Math.max(h, across) + 4;
}

/** The text of an axis title placed beside the plot on one side. */
export function drawAxisTitle(ctx: Ctx, id: AxisId, axis: Axis, side: "left" | "right" | "top" | "bottom", plot: Rect, work: Rect) {
  const text = axisTitleText(ctx, axis);
  if (!text || ctx.thumb) return;
  const st = axisTitleStyle(ctx, axis);
  const el = { el: "axisTitle" as const, axis: id };
  const vertical = side === "left" || side === "right";
  const rot = axisTitleRotation(axis, vertical);
  let x: number, y: number;
  const layout = usableLayout(axis.title?.layout);
  if (layout) {
    x = layout.x * ctx.W;
    y = layout.y * ctx.H;
    ctx.text(x, y, text, st, "left", "top", el, rot || undefined);
  } else {
    // The middle of the title's band at the working rectangle's edge.
    const off = Math.max(0.6 * st.size, (axisTitleBand(ctx, axis, vertical) - 4) / 2);
    if (side === "left") { x = work.x + off; y = plot.y + plot.h / 2; }
    else if (side === "right") { x = work.x + work.w - off; y = plot.y + plot.h / 2; }
    else if (side === "top") { x = plot.x + plot.w / 2; y = work.y + off; }
    else { x = plot.x + plot.w / 2; y = work.y + work.h - off; }
    ctx.text(x, y, text, st, "center", "middle", el, rot || undefined);
  }
  const w = ctx.measure(text, st.size, st.bold), h = st.size * 1.2;
  const turned = Math.abs(rot) === 90;
  const bw = turned ? h : w, bh = turned ? w : h;
  ctx.hit(el, rectHit({ x: x - bw / 2, y: y - bh / 2, w: bw, h: bh }));
}

export function categoryPlot(ctx: Ctx, preps: Prep[], work: Rect): { plot: Rect; axes: ChartScene["axes"] } {
  const chart = ctx.chart;
  const cat = chart.axes?.cat ?? emptyAxis;
  const val = chart.axes?.val ?? emptyAxis;
  const c = maxOf(preps, (p) => p.data.values.length);
  const catTexts: string[] = [];
  for (let k = 0; k < c; k++) {
    let t: string | undefined;
    for (const p of preps) if (p.data.categories[k] !== undefined) { t = p.data.categories[k]; break; }
    catTexts.push(t ?? String(k + 1));
  }
  const hasCategories = preps.some((p) => p.data.categories.length > 0);
  const firstBar = preps.find((p) => p.family === "bar");
  const horizontal =
    (chart.kind.type === "bar" && chart.kind.direction === "bar") ||
    (chart.kind.type === "combo" && firstBar?.kind.type === "bar" && firstBar.kind.direction === "bar");
  const hasBars = !!firstBar;
  const areaOnly = !hasBars && preps.some((p) => p.family === "area");
  const anySecondary = preps.some((p) => p.secondary);
  const blanksZero = chart.displayBlanksAs === "zero";
  const valueAt = (p: Prep, k: number): number | null => {
    const v = p.data.values[k];
    if (v === null || v === undefined || !Number.isFinite(v)) return blanksZero && k < p.data.values.length ? 0 : null;
    return v;
  };

  // Stacking: segments per series and category.
  const segs = new Map<Prep, (Seg | null)[]>();
  const groups = new Map<string, Prep[]>();
  for (const p of preps) {
    const dir = p.kind.type === "bar" ? p.kind.direction : "";
    const key = `${p.family}|${dir}|${p.grouping}|${p.secondary}`;
    const g = groups.get(key) ?? [];
    g.push(p);
    groups.set(key, g);
  }
  for (const g of groups.values()) {
    const stacked = isStacked(g[0].grouping);
    const percent = g[0].grouping === "percentStacked";
    const bars = g[0].family === "bar";
    for (const p of g) segs.set(p, []);
    for (let k = 0; k < c; k++) {
      if (!stacked) {
        for (const p of g) {
          const v = valueAt(p, k);
          segs.get(p)!.push(v === null ? null : { lo: 0, hi: v, v });
        }
        continue;
      }
      let sumAbs = 0;
      if (percent) for (const p of g) sumAbs += Math.abs(valueAt(p, k) ?? 0);
      let pos = 0, neg = 0, run = 0;
      for (const p of g) {
        let v = valueAt(p, k);
        if (v !== null && percent) v = sumAbs ? v / sumAbs : 0;
        const list = segs.get(p)!;
        if (bars) {
          if (v === null) list.push(null);
          else if (v >= 0) { list.push({ lo: pos, hi: pos + v, v }); pos += v; }
          else { list.push({ lo: neg, hi: neg + v, v }); neg += v; }
        } else if (v === null) list.push({ lo: run, hi: run, v: 0, missing: true });
        else { list.push({ lo: run, hi: run + v, v }); run += v; }
      }
    }
  }

  const valueAxes: ValueAxisInfo[] = [];
  const makeInfo = (id: "val" | "secondVal", axis: Axis, list: Prep[]): ValueAxisInfo => {
    let dmin: number | undefined, dmax: number | undefined, anyNeg = false;
    const see = (v: number) => {
      if (!Number.isFinite(v)) return;
      dmin = dmin === undefined ? v : Math.min(dmin, v);
      dmax = dmax === undefined ? v : Math.max(dmax, v);
    };
    for (const p of list) {
      const stacked = isStacked(p.grouping);
      for (const s of segs.get(p) ?? []) {
        if (!s || s.missing) continue;
        if (s.v < 0) anyNeg = true;
        if (stacked) { see(s.lo); see(s.hi); } else see(s.v);
      }
    }
    const percent = list.length > 0 && list.some((p) => p.grouping === "percentStacked");
    const format = axis.numberFormat ?? (percent ? "0%" : list.find((p) => p.data.formatCode)?.data.formatCode ?? "General");
    return { id, axis, preps: list, dmin, dmax, percent, anyNeg, format };
  };
  valueAxes.push(makeInfo("val", val, preps.filter((p) => !p.secondary || !anySecondary)));
  if (anySecondary) valueAxes.push(makeInfo("secondVal", chart.axes?.secondVal ?? emptyAxis, preps.filter((p) => p.secondary)));

  const scaleFor = (info: ValueAxisInfo, length: number): AxisScale => {
    const a = info.axis;
    if (info.percent && a.min == null && a.max == null) {
      const hi = (info.dmax ?? 0) > 0 || info.dmin === 0 ? 1 : 0;
      return chartAxisScale(undefined, undefined, length, !horizontal, { min: info.anyNeg ? -1 : 0, max: hi, majorUnit: a.majorUnit, minorUnit: a.minorUnit });
    }
    return chartAxisScale(info.dmin, info.dmax, length, !horizontal, a, { headroom: true, spreadsheet: ctx.spreadsheet });
  };

  const tickStyle = (a: Axis) => ctx.style(12, a.textFormat);
  const catStyle = tickStyle(cat);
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
        const st = tickStyle(a);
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

  // Pixel mappings.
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
  const axesOut: ChartScene["axes"] = {};

  // Plot-area format.
  const pa = chart.plotArea;
  if (pa && (pa.fill || pa.line || pa.shadow)) {
    const paint = ctx.areaPaint(pa.fill, plot);
    const ls = pa.line ? ctx.lineStyle(pa.line, "#D9D9D9", 1) : undefined;
    ctx.rect({ ...plot, ...paint, ...(ls?.stroke && !pa.line?.none ? { stroke: ls.stroke, lineWidth: ls.width } : {}), ...(pa.shadow ? { shadow: true } : {}), el: { el: "plotArea" } });
  }
  ctx.hit({ el: "plotArea" }, rectHit(plot));

  // Gridlines of the primary value axis, then of the category axis.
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
  const catLineAt = (f: number): [number, number][] => {
    const px = catPx(f);
    return horizontal ? [[plot.x, px], [plot.x + plot.w, px]] : [[px, plot.y], [px, plot.y + plot.h]];
  };
  if (cat.majorGridlines && c > 0) ctx.path({ d: catMarks.map((f) => polyPath(catLineAt(f))).join(""), stroke: GRID_MAJOR, lineWidth: 1, el: { el: "gridlines", axis: "cat" } });

  // Areas: reverse order when any area group is unstacked, so the first series lies on top.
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

  // Bars, primary axis first, then secondary.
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

  // High-low lines and up-down bars over the primary line series.
  const primLines = preps.filter((p) => p.family === "line" && !(p.secondary && anySecondary));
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

  // Lines with their markers.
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

  // Error bars (y direction only).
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

  // Category axis with its labels, or the data table.
  const crossPx = valPx(vInfo, cross(vInfo));
  axesOut.cat = catScale(c);
  if (!cat.delete && !ctx.thumb) {
    const ls = ctx.lineStyle(cat.line, AXIS_LINE, 1);
    const el = { el: "axis" as const, axis: "cat" as const };
    if (ls.stroke && !cat.line?.none) {
      let d = horizontal ? polyPath([[crossPx, plot.y], [crossPx, plot.y + plot.h]]) : polyPath([[plot.x, crossPx], [plot.x + plot.w, crossPx]]);
      // Ticks point away from the plot: down (left) from an axis in the lower
      // (left) half, up (right) from one in the upper (right) half.
      const crossFrac = horizontal ? (crossPx - plot.x) / plot.w : (plot.y + plot.h - crossPx) / plot.h;
      const out = crossFrac < 0.5 ? 4 : -4;
      for (const f of catMarks) {
        const q = catPx(f);
        d += horizontal ? polyPath([[crossPx, q], [crossPx - out, q]]) : polyPath([[q, crossPx], [q, crossPx + out]]);
      }
      ctx.path({ d, stroke: ls.stroke, lineWidth: ls.width, ...(ls.dash ? { dash: ls.dash } : {}), el });
    }
    ctx.hit(el, horizontal ? rectHit({ x: crossPx - 3, y: plot.y, w: 6, h: plot.h }) : rectHit({ x: plot.x, y: crossPx - 3, w: plot.w, h: 6 }));
    if (dataTable) drawDataTable(ctx, preps, catTexts, plot, tableRow, tableNameW, tableStyle, catFrac, catPx, c);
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

  // Value axes.
  for (const info of valueAxes) {
    axesOut[info.id] = info.scale;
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
      const st = tickStyle(a);
      for (const t of info.scale!.ticks) {
        const px = valPx(info, t);
        const text = ctx.fmt(t, info.format);
        if (horizontal) ctx.text(px, high ? plot.y - 4 : plot.y + plot.h + 4, text, st, "center", high ? "bottom" : "top", el);
        else ctx.text(high ? plot.x + plot.w + 6 : plot.x - 6, px, text, st, high ? "left" : "right", "middle", el);
      }
    }
    drawAxisTitle(ctx, info.id, a, horizontal ? (high ? "top" : "bottom") : high ? "right" : "left", plot, work);
  }

  // Data labels.
  const familySums = new Map<string, number[]>();
  for (const p of preps) {
    const s = familySums.get(p.family) ?? new Array<number>(c).fill(0);
    for (let k = 0; k < c; k++) s[k] += Math.abs(valueAt(p, k) ?? 0);
    familySums.set(p.family, s);
  }
  for (const p of preps) {
    const pts = barPoints.get(p) ?? linePoints.get(p) ?? (p.family === "area" ? areaPoints(p) : []);
    const fs = familySums.get(p.family)!;
    for (const pt of pts) pt.percent = fs[pt.idx] ? pt.value / fs[pt.idx] : 0;
    const info = infoOf(p);
    drawPointLabels(ctx, p, pts, { horizontal, reversed: info.axis.reverse === true, kind: p.family === "bar" ? "bar" : p.family === "area" ? "area" : "line" });
  }
  function areaPoints(p: Prep): PlotPoint[] {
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

  // Trendlines over x = 1..c.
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
      const f = areaOnly ? (c > 1 ? (x - 1) / (c - 1) : 0.5) : (x - 0.5) / Math.max(1, c);
      const cf = cat.reverse ? 1 - f : f;
      const a = catPx(cf), b = valPx(info, y);
      return horizontal ? [b, a] : [a, b];
    }, plot);
  }

  return { plot, axes: axesOut };
}

/** The category axis as a scale: categories 1..c over 0..c, one slot per unit. */
function catScale(c: number): AxisScale {
  const ticks: number[] = [];
  for (let k = 0; k < c; k++) ticks.push(k + 1);
  return { min: 0, max: c, major: 1, minor: 1, ticks };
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

function drawDataTable(
  ctx: Ctx, preps: Prep[], catTexts: string[], plot: Rect, row: number, nameW: number, st: TextStyle,
  catFrac: (k: number) => number, catPx: (f: number) => number, c: number,
) {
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

