#!/usr/bin/env node
// The page's chart renderer in Chromium: building and painting every chart
// of the shared corpus, a generated 20-series × 1000-point line chart with
// markers, data labels and a trendline, and the slide stage's scene reuse.
// Each figure is the median of 20 runs; the program exits 1 when one is
// over its budget.
//
//   node bench/ui/chart-bench.mjs      (make bench; needs build/bin/dravo-core)
import { readdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../apps/dravo/ui");
const { chartBundle } = await import(join(ui, "test/chart-bundle.mjs"));
const { launchBrowser } = await import(join(ui, "test/harness.mjs"));
const { openPptx } = await import(join(ui, "tools/open-pptx.mjs"));

const RUNS = 20;
const budgets = { corpusChartMs: 5, generatedChartMs: 60 };
const corpusDir = join(process.env.DRAVO_SHARED_DIR ?? resolve(ui, "../../../../shared"), "corpus", "pptx");

const presentations = [];
for (const f of readdirSync(corpusDir).filter((n) => /\.(pptx|pptm)$/.test(n)).sort()) {
  const opened = openPptx(join(corpusDir, f));
  if (opened.presentation) presentations.push({ file: f, presentation: opened.presentation });
}

const browser = await launchBrowser();
let failed = false;
try {
  const page = await browser.newPage();
  await page.setContent("<!doctype html><html><body></body></html>");
  await page.addScriptTag({ content: await chartBundle() });
  const result = await page.evaluate(({ presentations, RUNS }) => {
    const D = window.DravoChart;
    const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const canvas = document.createElement("canvas");
    const ctx = canvas.getContext("2d");
    const time = (f) => {
      const t = performance.now();
      f();
      return performance.now() - t;
    };
    const buildAndPaint = (chart, data, w, h, options) => {
      const scene = D.buildChartScene(chart, data, w, h, options);
      ctx.clearRect(0, 0, canvas.width, canvas.height);
      D.drawChartScene(ctx, scene);
      // Reading a pixel makes the canvas finish painting inside the timing.
      ctx.getImageData(0, 0, 1, 1);
    };
    const corpus = [];
    let cacheBuilds = 0, cacheAsks = 0, cacheCharts = 0;
    for (const { file, presentation } of presentations) {
      for (const c of D.collectChartShapes(presentation)) {
        canvas.width = Math.ceil(c.width);
        canvas.height = Math.ceil(c.height);
        const data = D.buildChartRenderData(c.chartShape);
        const options = D.stageChartOptions(c.theme);
        buildAndPaint(c.chartShape.chart, data, c.width, c.height, options);
        const runs = [];
        for (let i = 0; i < RUNS; i++) runs.push(time(() => buildAndPaint(c.chartShape.chart, data, c.width, c.height, options)));
        corpus.push({ name: `${file} slide ${c.slide + 1} shape ${c.shapeId}`, ms: median(runs) });
        // The stage asks for the scene on every redraw: panning, selection, hover.
        const cache = new D.ChartSceneCache();
        for (let i = 0; i < RUNS; i++) cache.scene(c.chartShape, c.width, c.height, D.stageChartOptions({ ...c.theme }));
        cacheBuilds += cache.builds;
        cacheAsks += RUNS;
        cacheCharts++;
      }
    }
    // The generated chart.
    const n = 1000, series = 20;
    const chart = {
      kind: { type: "line", grouping: "standard", markers: true },
      series: Array.from({ length: series }, (_, s) => ({
        values: { type: "ref", formula: `S${s}` },
        ...(s === 0 ? { trendline: { kind: { type: "linear" }, displayEquation: true, displayRSquared: true } } : {}),
      })),
      dataLabels: { showValue: true },
      legend: { position: "right" },
      title: {},
      axes: { cat: {}, val: { majorGridlines: true } },
    };
    const categories = Array.from({ length: n }, (_, k) => String(k + 1));
    const data = {
      title: "Generated",
      series: Array.from({ length: series }, (_, s) => ({
        name: `Series ${s + 1}`, categories, values: Array.from({ length: n }, (_, k) => Math.sin(k / 40 + s) * 50 + s * 10),
      })),
    };
    canvas.width = 960;
    canvas.height = 540;
    buildAndPaint(chart, data, 960, 540, {});
    const gen = [];
    for (let i = 0; i < RUNS; i++) gen.push(time(() => buildAndPaint(chart, data, 960, 540, {})));
    const items = D.buildChartScene(chart, data, 960, 540, {}).items.length;
    return { corpus, generated: { ms: median(gen), items }, cache: { builds: cacheBuilds, asks: cacheAsks, charts: cacheCharts } };
  }, { presentations, RUNS });

  const slowest = result.corpus.reduce((a, b) => (b.ms > a.ms ? b : a), { name: "none", ms: 0 });
  const total = result.corpus.reduce((s, c) => s + c.ms, 0);
  console.log(`corpus charts: ${result.corpus.length}, median build+paint: slowest ${slowest.ms.toFixed(2)} ms (${slowest.name}), mean ${(total / Math.max(1, result.corpus.length)).toFixed(2)} ms; budget ${budgets.corpusChartMs} ms each`);
  console.log(`generated 20 × 1000 line chart (markers, labels, trendline; ${result.generated.items} items): median ${result.generated.ms.toFixed(2)} ms; budget ${budgets.generatedChartMs} ms`);
  console.log(`scene reuse: ${result.cache.builds} scenes built for ${result.cache.asks} asks over ${result.cache.charts} unchanged charts (one each expected)`);
  if (slowest.ms > budgets.corpusChartMs) failed = true;
  if (result.generated.ms > budgets.generatedChartMs) failed = true;
  if (result.cache.builds !== result.cache.charts) failed = true;
} finally {
  await browser.close();
}
if (failed) {
  console.error("chart-bench: over budget");
  process.exit(1);
}
