// Every chart shape of the shared PPTX corpus, opened through the document
// core: the scene builds, the bars and slices stand where their data puts
// them, every hit region lies inside the scene and xmllint accepts the SVG.
import { execFileSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { openPptx } from "../../../tools/open-pptx.mjs";
import type { Chart, PresentationData, Series } from "../../platform/model/generated";
import { collectChartShapes, type PlacedChart } from "./collect";
import { buildChartRenderData, stageChartOptions } from "./render_data";
import { buildChartScene } from "./scene";
import { chartSceneToSvg } from "./svg";
import type { AxisScale, ChartRenderData, ChartScene, RectItem } from "./types";

const corpusDir = join(process.env.DRAVO_SHARED_DIR ?? join(__dirname, "../../../../../../../shared"), "corpus", "pptx");
const files = readdirSync(corpusDir).filter((f) => /\.(pptx|pptm)$/.test(f)).sort();

const charts: { file: string; c: PlacedChart }[] = [];
for (const file of files) {
  const opened = openPptx(join(corpusDir, file)) as { presentation?: PresentationData; error?: string };
  if (!opened.presentation) continue;
  for (const c of collectChartShapes(opened.presentation)) charts.push({ file, c });
}

function kindOf(chart: Chart, s: Series) {
  if (chart.kind.type === "combo") return s.kind ?? { type: "bar", direction: "column", grouping: "clustered" };
  return chart.kind;
}

function pos(scale: AxisScale, v: number): number {
  if (scale.log !== undefined) return v > 0 ? (Math.log(v) - Math.log(scale.min)) / (Math.log(scale.max) - Math.log(scale.min)) : -1;
  return (v - scale.min) / (scale.max - scale.min || 1);
}

/** Where each bar (series, point) ends by the data: the value, or its stack's running total. */
function expectedBarEnds(chart: Chart, data: ChartRenderData): Map<string, number> {
  const out = new Map<string, number>();
  const series = chart.series ?? [];
  const zero = chart.displayBlanksAs === "zero";
  const groups = new Map<string, number[]>();
  series.forEach((s, i) => {
    const k = kindOf(chart, s);
    if (k.type !== "bar") return;
    const key = `${k.direction}|${k.grouping}|${s.axis === "secondary" && series.some((t) => t.axis === "secondary")}`;
    groups.set(key, [...(groups.get(key) ?? []), i]);
  });
  for (const [key, members] of groups) {
    const grouping = key.split("|")[1];
    const stacked = grouping === "stacked" || grouping === "percentStacked";
    const n = Math.max(0, ...series.map((_, i) => data.series[i]?.values.length ?? 0));
    for (let k = 0; k < n; k++) {
      const vals = members.map((i) => {
        const v = data.series[i]?.values[k];
        return v === null || v === undefined || !Number.isFinite(v) ? (zero && k < (data.series[i]?.values.length ?? 0) ? 0 : null) : v;
      });
      const sumAbs = vals.reduce<number>((a, v) => a + Math.abs(v ?? 0), 0);
      let up = 0, down = 0;
      members.forEach((i, m) => {
        let v = vals[m];
        if (v === null) return;
        if (grouping === "percentStacked") v = sumAbs ? v / sumAbs : 0;
        if (!stacked) out.set(`${i}:${k}`, v);
        else if (v >= 0) out.set(`${i}:${k}`, (up += v));
        else out.set(`${i}:${k}`, (down += v));
      });
    }
  }
  return out;
}

function checkBars(chart: Chart, data: ChartRenderData, scene: ChartScene) {
  const ends = expectedBarEnds(chart, data);
  const bars = scene.items.filter((i): i is RectItem => i.t === "rect" && i.el?.el === "series" && i.el.point !== undefined);
  const firstBar = (chart.series ?? []).map((s) => kindOf(chart, s)).find((k) => k.type === "bar");
  const horizontal = firstBar?.type === "bar" && firstBar.direction === "bar";
  const p = scene.plot;
  let checked = 0;
  for (const b of bars) {
    const i = b.el!.series!, k = b.el!.point!;
    const v = ends.get(`${i}:${k}`);
    expect(v, `bar ${i}:${k} has data`).not.toBeUndefined();
    const s = chart.series![i];
    const secondary = s.axis === "secondary" && chart.series!.some((t) => t.axis === "secondary");
    const axisId = secondary ? "secondVal" : "val";
    const axis = (secondary ? chart.axes?.secondVal : chart.axes?.val) ?? {};
    const scale = scene.axes[axisId]!;
    let f = pos(scale, v!);
    if (axis.reverse) f = 1 - f;
    const clamp = (x: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, x));
    if (horizontal) {
      const end = clamp(p.x + p.w * f, p.x, p.x + p.w);
      const edges = [b.x, b.x + b.w];
      expect(Math.min(...edges.map((e) => Math.abs(e - end)))).toBeLessThanOrEqual(0.011);
    } else {
      const end = clamp(p.y + p.h * (1 - f), p.y, p.y + p.h);
      const edges = [b.y, b.y + b.h];
      expect(Math.min(...edges.map((e) => Math.abs(e - end)))).toBeLessThanOrEqual(0.011);
    }
    checked++;
  }
  return checked;
}

function checkSlices(chart: Chart, data: ChartRenderData, scene: ChartScene) {
  const doughnut = chart.kind.type === "doughnut";
  let checked = 0;
  for (const h of scene.hits) {
    if (h.el.el !== "series" || h.shape.type !== "sector") continue;
    const vals = (data.series[h.el.series!]?.values ?? []).map((v) => (v !== null && Number.isFinite(v) && v > 0 ? v : 0));
    const total = vals.reduce((a, v) => a + v, 0);
    expect(h.shape.a1 - h.shape.a0).toBeCloseTo((2 * Math.PI * vals[h.el.point!]) / total, 9);
    if (!doughnut) expect(h.el.series).toBe(0);
    checked++;
  }
  return checked;
}

describe("the corpus charts", () => {
  it("holds chart shapes to check", () => {
    expect(charts.length).toBeGreaterThan(0);
  });

  it.each(charts.map(({ file, c }) => [`${file} slide ${c.slide + 1} shape ${c.shapeId}`, c] as const))("%s", (_name, c) => {
    const data = buildChartRenderData(c.chartShape);
    const chart = c.chartShape.chart;
    const scene = buildChartScene(chart, data, c.width, c.height, stageChartOptions(c.theme));
    expect(scene.items.length).toBeGreaterThan(0);
    for (const h of scene.hits) {
      const s = h.shape;
      const inside = (x: number, y: number) => x >= 0 && y >= 0 && x <= scene.width + 0.005 && y <= scene.height + 0.005;
      if (s.type === "rect") expect(inside(s.x, s.y) && inside(s.x + s.w, s.y + s.h)).toBe(true);
      else if (s.type === "circle") expect(inside(s.cx - s.r, s.cy - s.r) && inside(s.cx + s.r, s.cy + s.r)).toBe(true);
      else if (s.type === "sector") expect(inside(s.cx - s.r1, s.cy - s.r1) && inside(s.cx + s.r1, s.cy + s.r1)).toBe(true);
      else for (let i = 0; i < s.points.length; i += 2) expect(inside(s.points[i], s.points[i + 1])).toBe(true);
    }
    if (data) {
      if (chart.kind.type === "pie" || chart.kind.type === "doughnut") checkSlices(chart, data, scene);
      else if (chart.kind.type !== "scatter") checkBars(chart, data, scene);
    }
    const svg = chartSceneToSvg(scene);
    execFileSync("xmllint", ["--noout", "-"], { input: svg });
  });
});
