// The chart scene builder: a chart, its render data and a size in, a flat
// list of drawing items and hit regions out. Pure: the inputs are only read.
import type { Chart, Legend } from "../../platform/model/generated";
import { categoryPlot } from "./scene_category";
import {
  Ctx, type Prep, type Rect, type TextStyle, PT, byIdx, drawMarker, maxOf, pointFill, pointStroke, polyPath, prepareSeries, r2, rectHit,
  textOfSource, LEADER, usableLayout,
} from "./scene_base";
import { labelFor, seriesShowsLabels } from "./scene_marks";
import { scatterPlot } from "./scene_scatter";
import type { ChartRenderData, ChartScene, ChartSceneOptions } from "./types";

export function buildChartScene(
  chart: Chart, data: ChartRenderData | null | undefined, width: number, height: number, options: ChartSceneOptions = {},
): ChartScene {
  const W = Math.max(1, Number.isFinite(width) ? width : 1);
  const H = Math.max(1, Number.isFinite(height) ? height : 1);
  const ctx = new Ctx(chart, W, H, options);
  const scene: ChartScene = { width: W, height: H, items: ctx.items, hits: ctx.hits, plot: { x: 0, y: 0, w: r2(W), h: r2(H) }, axes: {} };
  drawChartArea(ctx);
  ctx.hit({ el: "chartArea" }, { type: "rect", x: 0, y: 0, w: r2(W), h: r2(H) });
  if (chart.kind.type === "unsupported") {
    const st: TextStyle = { size: 12, bold: false, italic: false, color: ctx.textColor };
    ctx.text(W / 2, H / 2, ctx.label("unsupported", { kind: chart.kind.kind }), st, "center", "middle");
    return scene;
  }
  const preps = prepareSeries(ctx, data?.series ?? []);
  const margin = ctx.thumb ? 3 : 8;
  let work: Rect = { x: margin, y: margin, w: Math.max(1, W - 2 * margin), h: Math.max(1, H - 2 * margin) };
  if (!ctx.thumb) {
    const t = drawTitle(ctx, data, preps, work);
    if (t) {
      scene.titleText = t.text;
      work = t.work;
    }
    if (chart.legend) work = drawLegend(ctx, chart.legend, preps, work);
  }
  const kind = chart.kind.type;
  let result: { plot: Rect; axes: ChartScene["axes"] };
  if (kind === "pie" || kind === "doughnut") result = piePlot(ctx, preps, work, kind === "doughnut");
  else if (kind === "scatter" || (kind === "combo" && preps.length > 0 && preps.every((p) => p.family === "scatter")))
    result = scatterPlot(ctx, preps, work);
  else result = categoryPlot(ctx, preps, work);
  scene.plot = { x: r2(result.plot.x), y: r2(result.plot.y), w: r2(result.plot.w), h: r2(result.plot.h) };
  scene.axes = result.axes;
  return scene;
}

function drawChartArea(ctx: Ctx) {
  const { chart, W, H } = ctx;
  const box = { x: 0.5, y: 0.5, w: Math.max(0, W - 1), h: Math.max(0, H - 1) };
  const fmt = chart.chartArea;
  const optArea = ctx.options.area;
  const optFill = optArea && "fill" in optArea ? optArea.fill ?? undefined : "#FFFFFF";
  const optBorder = optArea && "border" in optArea ? optArea.border ?? undefined : ctx.thumb ? undefined : "#D9D9D9";
  const paint = fmt?.fill ? ctx.areaPaint(fmt.fill, box) : optFill ? { fill: optFill } : {};
  let stroke: string | undefined, lineWidth = 1, dash: number[] | undefined;
  if (fmt?.line) {
    const s = ctx.lineStyle(fmt.line, optBorder ?? "#D9D9D9", 1);
    stroke = fmt.line.none ? undefined : s.stroke;
    lineWidth = s.width;
    dash = s.dash;
  } else stroke = optBorder;
  if (!paint.fill && !paint.image && !paint.gradient && !stroke && !fmt?.shadow) return;
  ctx.rect({
    ...box, ...paint, ...(stroke ? { stroke, lineWidth } : {}), ...(dash ? { dash } : {}),
    ...(fmt?.shadow ? { shadow: true } : {}), ...(chart.roundedCorners && !ctx.thumb ? { radius: 8 } : {}), el: { el: "chartArea" },
  });
}

function drawTitle(ctx: Ctx, data: ChartRenderData | null | undefined, preps: Prep[], work: Rect): { text: string; work: Rect } | null {
  const title = ctx.chart.title;
  if (!title) return null;
  const text = data?.title ?? textOfSource(title.text) ?? (preps.length === 1 ? preps[0].data.name : undefined);
  if (!text) return null;
  const st = ctx.style(14 * PT, title.textFormat);
  const line = st.size * 1.2;
  const el = { el: "title" as const };
  let box: Rect;
  const titleLayout = usableLayout(title.layout);
  if (titleLayout) {
    const x = titleLayout.x * ctx.W + 4, y = titleLayout.y * ctx.H + 2;
    ctx.text(x, y, text, st, "left", "top", el);
    box = ctx.textBox(x, y, text, st, "left", "top");
  } else {
    // A title longer than the chart is wide breaks into lines that fit it.
    const lines = wrapText(ctx, text, st, work.w);
    let w = 0;
    lines.forEach((l, i) => {
      ctx.text(ctx.W / 2, work.y + i * line, l, st, "center", "top", el);
      w = Math.max(w, ctx.measure(l, st.size, st.bold));
    });
    box = { x: ctx.W / 2 - w / 2, y: work.y, w, h: lines.length * line };
    const used = lines.length * line + 6;
    if (!title.overlay) work = { ...work, y: work.y + used, h: Math.max(1, work.h - used) };
  }
  ctx.hit(el, { type: "rect", x: r2(box.x - 4), y: r2(box.y - 2), w: r2(box.w + 8), h: r2(box.h + 4) });
  return { text, work };
}

/** A text broken at spaces (and at its own line breaks) into lines no wider than `width`; a word wider than that keeps a line of its own. */
export function wrapText(ctx: Ctx, text: string, st: TextStyle, width: number): string[] {
  const out: string[] = [];
  for (const para of text.split("\n")) {
    let line = "";
    for (const word of para.split(" ")) {
      const next = line ? `${line} ${word}` : word;
      if (line && ctx.measure(next, st.size, st.bold) > width) {
        out.push(line);
        line = word;
      } else line = next;
    }
    out.push(line);
  }
  return out;
}

interface LegendEntry {
  text: string;
  key: "box" | "line";
  fill?: string;
  stroke?: string;
  width?: number;
  dash?: number[];
  marker?: Prep["marker"];
}

function legendEntries(ctx: Ctx, preps: Prep[]): LegendEntry[] {
  const chart = ctx.chart;
  const pieLike = chart.kind.type === "pie" || chart.kind.type === "doughnut";
  const out: LegendEntry[] = [];
  if (pieLike && chart.varyColors) {
    const p = preps[0];
    if (p) {
      const n = p.data.values.length;
      for (let i = 0; i < n; i++) out.push({ text: p.data.categories[i] ?? String(i + 1), key: "box", fill: pointFill(ctx, p, i, n) });
    }
    return out;
  }
  const list = pieLike ? preps.slice(0, 1) : preps.slice();
  const horizontalBar = chart.kind.type === "bar" && chart.kind.direction === "bar";
  if (horizontalBar && chart.legend?.position === "right") list.reverse();
  for (const p of list) {
    if (p.family === "line" || p.family === "scatter")
      out.push({ text: p.data.name, key: "line", stroke: p.stroke, width: Math.min(3, p.width), dash: p.dash, marker: p.marker });
    else out.push({ text: p.data.name, key: "box", fill: p.fill, stroke: pieLike ? undefined : p.stroke });
  }
  if (!pieLike) {
    for (const p of preps) {
      const t = p.model.trendline;
      if (!t) continue;
      const tmpl = {
        linear: "trendLinear", exponential: "trendExponential", logarithmic: "trendLogarithmic", power: "trendPower",
        polynomial: "trendPolynomial", movingAverage: "trendMovingAverage",
      } as const;
      const period = t.kind.type === "movingAverage" ? String(t.kind.period) : "";
      const text = t.name ?? ctx.label(tmpl[t.kind.type], { name: p.data.name, period });
      out.push({ text, key: "line", stroke: p.auto, width: 2, dash: [2, 2] });
    }
  }
  return out;
}

/** The legend's size and entry places; the working rectangle that remains. */
export function layoutLegend(ctx: Ctx, legend: Legend, entries: LegendEntry[], work: Rect) {
  const st = ctx.style(12, ctx.chart.legendTextFormat);
  const line = st.size * 1.2;
  const widths = entries.map((e) => (e.key === "line" ? 18 : 7) + 4 + ctx.measure(e.text, st.size, st.bold));
  const pos = legend.position;
  let w: number, h: number;
  let rows: number[][] = [];
  if (pos === "top" || pos === "bottom") {
    const limit = work.w - 8;
    let row: number[] = [], rowW = 0;
    widths.forEach((ew, i) => {
      const next = row.length ? rowW + 12 + ew : ew;
      if (row.length && next > limit) {
        rows.push(row);
        row = [i];
        rowW = ew;
      } else {
        row.push(i);
        rowW = next;
      }
    });
    if (row.length) rows.push(row);
    const rowWidth = (r: number[]) => r.reduce((s, i, k) => s + widths[i] + (k ? 12 : 0), 0);
    w = Math.min(work.w, maxOf(rows, rowWidth) + 8);
    h = rows.length * line + 4;
  } else {
    rows = entries.map((_, i) => [i]);
    w = Math.min(maxOf(widths, (w) => w) + 8, 0.45 * work.w);
    h = Math.min(entries.length * line + 4, work.h);
  }
  let x: number, y: number;
  const lay = usableLayout(ctx.chart.legendLayout);
  if (lay) {
    x = lay.x * ctx.W;
    y = lay.y * ctx.H;
    w = Math.max(w, (lay.w ?? 0) * ctx.W);
    h = Math.max(h, (lay.h ?? 0) * ctx.H);
  } else if (pos === "top") { x = work.x + (work.w - w) / 2; y = work.y; }
  else if (pos === "bottom") { x = work.x + (work.w - w) / 2; y = work.y + work.h - h; }
  else if (pos === "left") { x = work.x; y = work.y + (work.h - h) / 2; }
  else if (pos === "topRight") { x = work.x + work.w - w; y = work.y; }
  else { x = work.x + work.w - w; y = work.y + (work.h - h) / 2; }
  let rest = work;
  if (!legend.overlay && !lay) {
    if (pos === "top") rest = { ...work, y: work.y + h + 4, h: Math.max(1, work.h - h - 4) };
    else if (pos === "bottom") rest = { ...work, h: Math.max(1, work.h - h - 4) };
    else if (pos === "left") rest = { ...work, x: work.x + w + 4, w: Math.max(1, work.w - w - 4) };
    else rest = { ...work, w: Math.max(1, work.w - w - 4) };
  }
  return { box: { x, y, w, h }, rows, widths, line, st, rest };
}

function drawLegend(ctx: Ctx, legend: Legend, preps: Prep[], work: Rect): Rect {
  const entries = legendEntries(ctx, preps);
  if (entries.length === 0) return work;
  const { box, rows, widths, line, st, rest } = layoutLegend(ctx, legend, entries, work);
  const el = { el: "legend" as const };
  rows.forEach((row, r) => {
    const rowW = row.reduce((s, i, k) => s + widths[i] + (k ? 12 : 0), 0);
    // Rows across the top or bottom are centred; a column of entries at a
    // side starts at one left edge, so that its keys line up.
    const across = legend.position === "top" || legend.position === "bottom";
    let x = across ? box.x + (box.w - rowW) / 2 : box.x + 4;
    const cy = box.y + 2 + r * line + line / 2;
    if (cy > box.y + box.h) return;
    for (const i of row) {
      const e = entries[i];
      if (e.key === "box") {
        ctx.rect({ x, y: cy - 3.5, w: 7, h: 7, ...(e.fill ? { fill: e.fill } : {}), ...(e.stroke ? { stroke: e.stroke, lineWidth: 1 } : {}), el });
      } else {
        if (e.stroke) ctx.path({ d: polyPath([[x, cy], [x + 18, cy]]), stroke: e.stroke, lineWidth: e.width ?? 1, ...(e.dash ? { dash: e.dash } : {}), el });
        if (e.marker) drawMarker(ctx, { ...e.marker, size: Math.min(e.marker.size, 7) }, x + 9, cy, el, false);
      }
      const kw = e.key === "line" ? 18 : 7;
      ctx.text(x + kw + 4, cy, e.text, st, "left", "middle", el);
      x += widths[i] + 12;
    }
  });
  ctx.hit(el, rectHit(box));
  return rest;
}

function sectorPath(cx: number, cy: number, r0: number, r1: number, a0: number, a1: number): string {
  const pt = (r: number, a: number) => `${r2(cx + r * Math.sin(a))} ${r2(cy - r * Math.cos(a))}`;
  const full = a1 - a0 >= Math.PI * 2 - 1e-9;
  if (full) {
    const circle = (r: number) => `M${r2(cx)} ${r2(cy - r)}A${r2(r)} ${r2(r)} 0 1 1 ${r2(cx)} ${r2(cy + r)}A${r2(r)} ${r2(r)} 0 1 1 ${r2(cx)} ${r2(cy - r)}Z`;
    return circle(r1) + (r0 > 0 ? circle(r0) : "");
  }
  const large = a1 - a0 > Math.PI ? 1 : 0;
  let d = `M${pt(r1, a0)}A${r2(r1)} ${r2(r1)} 0 ${large} 1 ${pt(r1, a1)}`;
  if (r0 > 0) d += `L${pt(r0, a1)}A${r2(r0)} ${r2(r0)} 0 ${large} 0 ${pt(r0, a0)}Z`;
  else d += `L${r2(cx)} ${r2(cy)}Z`;
  return d;
}

function piePlot(ctx: Ctx, preps: Prep[], work: Rect, doughnut: boolean): { plot: Rect; axes: ChartScene["axes"] } {
  const chart = ctx.chart;
  const R = (0.75 * Math.min(work.w, work.h) * (ctx.thumb ? 1.25 : 1)) / 2;
  const cx = work.x + work.w / 2, cy = work.y + work.h / 2;
  const list = doughnut ? preps : preps.slice(0, 1);
  const hole = doughnut ? (Math.min(90, Math.max(10, chart.holeSize ?? 50)) / 100) * R : 0;
  const band = list.length ? (R - hole) / list.length : 0;
  const start = ((((chart.firstSliceAngle ?? 0) % 360) + 360) % 360) * (Math.PI / 180);
  list.forEach((p, si) => {
    const r0 = hole + si * band, r1 = hole + (si + 1) * band;
    const vals = p.data.values.map((v) => (v !== null && Number.isFinite(v) && v > 0 ? v : 0));
    const total = vals.reduce((s, v) => s + v, 0);
    if (!(total > 0)) return;
    let a = start;
    const count = vals.length;
    const slices: { i: number; a0: number; a1: number }[] = [];
    vals.forEach((v, i) => {
      if (v <= 0) return;
      const sweep = (v / total) * Math.PI * 2;
      const a0 = a, a1 = a + sweep;
      a = a1;
      slices.push({ i, a0, a1 });
      const fill = pointFill(ctx, p, i, count);
      const st = pointStroke(ctx, p, i);
      const el = { el: "series" as const, series: p.index, point: i };
      ctx.path({
        d: sectorPath(cx, cy, r0, r1, a0, a1), ...(fill ? { fill } : {}),
        ...(st.stroke ? { stroke: st.stroke, lineWidth: 1, join: "round" as const } : {}), ...(st.dash ? { dash: st.dash } : {}), el,
      });
      ctx.hit(el, { type: "sector", cx: r2(cx), cy: r2(cy), r0: r2(r0), r1: r2(r1), a0, a1 });
    });
    const labels = p.labels;
    if (ctx.thumb || !labels || !seriesShowsLabels(labels)) return;
    const own = byIdx(labels.points);
    for (const s of slices) {
      const v = vals[s.i];
      const l = labelFor(ctx, p, labels, {
        idx: s.i, value: p.data.values[s.i] as number, x: 0, y: 0, category: p.data.categories[s.i] ?? String(s.i + 1), percent: v / total,
      }, own.get(s.i));
      if (!l) continue;
      const st = ctx.style(12, l.textFormat);
      const w = ctx.measure(l.text, st.size, st.bold), h = st.size * 1.2;
      const mid = (s.a0 + s.a1) / 2;
      const half = (s.a1 - s.a0) / 2;
      const pos = l.position ?? "bestFit";
      let r: number;
      const outside = r1 + Math.max(w, h) / 2 + 6;
      if (pos === "outsideEnd") r = outside;
      else if (pos === "insideEnd") r = r1 - Math.max(w, h) / 2 - 4;
      else if (pos === "center" || doughnut) r = (r0 + r1) / 2;
      else {
        const chord = 2 * ((r0 + r1) / 2) * Math.sin(Math.min(Math.PI / 2, half));
        r = chord >= w && r1 - r0 >= h ? 0.6 * (r0 + r1) : outside;
      }
      let lx = cx + r * Math.sin(mid), ly = cy - r * Math.cos(mid);
      const placed = usableLayout(l.layout);
      if (placed) {
        lx = placed.x * ctx.W + w / 2;
        ly = placed.y * ctx.H + h / 2;
        if (labels.leaderLines) {
          ctx.path({ d: polyPath([[cx + r1 * Math.sin(mid), cy - r1 * Math.cos(mid)], [lx, ly]]), stroke: LEADER, lineWidth: 1 });
        }
      }
      const el = { el: "dataLabels" as const, series: p.index, point: s.i };
      ctx.text(lx, ly, l.text, st, "center", "middle", el);
      ctx.hit(el, rectHit({ x: lx - w / 2, y: ly - h / 2, w, h }, 2));
    }
  });
  return { plot: { x: cx - R, y: cy - R, w: 2 * R, h: 2 * R }, axes: {} };
}
