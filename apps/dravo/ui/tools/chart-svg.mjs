#!/usr/bin/env node
// Writes one SVG per chart shape of a PPTX file, as the page draws it:
//
//   node apps/dravo/ui/tools/chart-svg.mjs IN.pptx OUTDIR
//
// Files are named "slide<N>-shape<ID>.svg". A file the document core cannot
// open prints the core's message and exits 1 without writing anything.
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { runnerImport } from "vite";
import { openPptx } from "./open-pptx.mjs";

const here = dirname(fileURLToPath(import.meta.url));

const [input, outDir] = process.argv.slice(2);
if (!input || !outDir) {
  console.error("usage: chart-svg.mjs IN.pptx OUTDIR");
  process.exit(2);
}
const opened = openPptx(input);
if (opened.error) {
  console.error(opened.error);
  process.exit(1);
}
const { module: chart } = await runnerImport(resolve(here, "../src/render/chart/tool_entry.ts"), {
  configFile: false, logLevel: "error", root: resolve(here, ".."),
});
const charts = chart.collectChartShapes(opened.presentation);
mkdirSync(outDir, { recursive: true });
for (const c of charts) {
  const svg = chart.chartSvgOfPlaced(c);
  const file = join(outDir, `slide${c.slide + 1}-shape${c.shapeId}.svg`);
  writeFileSync(file, svg);
  console.log(file);
}
