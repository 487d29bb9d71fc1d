#!/usr/bin/env node
// The slide view in Chromium (--disable-gpu): first paint of every visible
// corpus slide with warm caches and with a cold outline cache, a generated
// slide of 300 shapes (text boxes, a 10 × 10 table, 4 charts, 10 recoloured
// pictures), the repaint after one shape moves and the frame time of
// dragging a node of the interactive scene. With a cold outline cache the
// view draws fallback shapes at once and the outlines when the core's
// answer lands; both times are printed, the first against its budget.
// Medians of 30 runs; the program exits 1 when a figure is over its budget.
//
//   node bench/ui/scene-bench.mjs [--generated]
//     (make bench; needs build/bin/dravo-core)
//   --generated  only the generated slide
import { readFileSync, readdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../apps/dravo/ui");
const { openRenderer } = await import(join(ui, "tools/render-slides.mjs"));
const { openPptx } = await import(join(ui, "tools/open-pptx.mjs"));

const RUNS = 30;
const args = process.argv.slice(2);
const onlyGenerated = args.includes("--generated");
const budgets = { corpusSlideMs: 25, generatedSlideMs: 120, coldFactor: 2, editMs: 8, dragFrameMs: 16.7 };
const corpusDir = join(process.env.DRAVO_SHARED_DIR ?? resolve(ui, "../../../../shared"), "corpus", "pptx");
const files = readdirSync(corpusDir).filter((n) => /\.(pptx|pptm)$/.test(n)).sort();

/** A slide of 300 shapes built from corpus shapes: 285 text boxes, a 10 × 10 table, 4 charts and 10 recoloured pictures. */
function generatedPresentation() {
  const open = (f) => openPptx(join(corpusDir, f)).presentation;
  const all = (p) => (p.slides ?? []).flatMap((s) => s.shapes ?? []);
  const base = open("txt-font-props.pptx");
  const text = all(base).find((s) => s.kind.kind === "auto" && s.kind.value.text);
  const table = all(open("tbl-cell.pptx")).find((s) => s.kind.kind === "table");
  const charts = files.filter((f) => f.startsWith("cht-")).flatMap((f) => all(open(f)).filter((s) => s.kind.kind === "chart")).slice(0, 4);
  const pictures = open("shp-picture.pptx");
  const picture = all(pictures).find((s) => s.kind.kind === "picture");
  const medium = (pictures.media ?? []).find((m) => m.id === picture.kind.value.media);
  const mediaId = Math.max(0, ...(base.media ?? []).map((m) => m.id)) + 1;
  const W = base.slideSize.width, H = base.slideSize.height;
  const shapes = [];
  let id = 1000;
  const at = (shape, x, y, w, h) => ({ ...structuredClone(shape), id: id++, transform: { ...shape.transform, x, y, w, h } });
  for (let i = 0; i < 285; i++) {
    const col = i % 15, row = Math.floor(i / 15);
    shapes.push(at(text, (col * W) / 15, (row * H) / 19, W / 15, H / 19));
  }
  const t = structuredClone(table);
  const cell = t.kind.value.cells[0][0];
  t.kind.value.rows = Array.from({ length: 10 }, () => ({ height: 300000 }));
  t.kind.value.cols = Array.from({ length: 10 }, () => ({ width: 500000 }));
  t.kind.value.cells = Array.from({ length: 10 }, () => Array.from({ length: 10 }, () => structuredClone(cell)));
  shapes.push(at(t, W / 20, H / 3, 5000000, 3000000));
  charts.forEach((c, i) => shapes.push(at(c, (i * W) / 4, (2 * H) / 3, W / 4, H / 4)));
  for (let i = 0; i < 10; i++) {
    const p = at(picture, (i * W) / 10, H / 20, W / 10, H / 8);
    p.kind.value = { ...p.kind.value, media: mediaId, props: { ...(p.kind.value.props ?? {}), recolor: { kind: i % 2 ? "grayscale" : "sepia" } } };
    shapes.push(p);
  }
  const slide = { ...base.slides[0], id: 9000, hidden: false, shapes };
  return { ...base, slides: [slide], media: [...(base.media ?? []), { ...medium, id: mediaId }] };
}

const renderer = await openRenderer();
let failed = false;
const over = (what, value, budget) => {
  if (value > budget) {
    failed = true;
    return ` — over ${budget}`;
  }
  return "";
};
try {
  const slides = [], edits = [], drags = [];
  for (const f of onlyGenerated ? [] : files) {
    const r = await renderer.sceneBench(readFileSync(join(corpusDir, f)), f, RUNS);
    if ("error" in r) continue;
    slides.push(...r.slides);
    edits.push(...r.editMs);
    drags.push(...r.dragP95Ms);
  }
  const gen = await renderer.sceneBench(null, "generated", RUNS, generatedPresentation());
  if ("error" in gen) throw new Error(gen.error);
  // The entry with the largest `key`; an empty list gives `none`, whose other figures are 0.
  const worst = (list, key) => list.reduce((a, b) => (b[key] > a[key] ? b : a), { name: "none", warmMs: 0, coldMs: 0, outlinesMs: 0, landedPaintMs: 0, ratio: 0 });
  const slowWarm = worst(slides, "warmMs");
  const coldRatio = worst(slides.map((s) => ({ ...s, ratio: s.coldMs / Math.max(s.warmMs, 1) })), "ratio");
  const slowOutlines = worst(slides, "outlinesMs");
  const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)] ?? 0;
  const g = gen.slides[0];
  const lines = [
    `corpus slides: ${slides.length}, first paint (warm) slowest ${slowWarm.warmMs.toFixed(2)} ms (${slowWarm.name})${over("warm", slowWarm.warmMs, budgets.corpusSlideMs)}; budget ${budgets.corpusSlideMs} ms`,
    `cold outline cache: first paint at most ${coldRatio.ratio.toFixed(2)} × warm (${coldRatio.name}: ${coldRatio.coldMs.toFixed(2)} ms; under 1 ms warm counts as 1 ms)${over("cold", coldRatio.ratio, budgets.coldFactor)}; budget ${budgets.coldFactor} ×`,
    `outlines drawn in place of the fallbacks: slowest ${slowOutlines.outlinesMs.toFixed(2)} ms after the first paint began (${slowOutlines.name}; the repaint when they landed ${slowOutlines.landedPaintMs.toFixed(2)} ms, the rest waiting for the core)`,
    `generated 300-shape slide: first paint ${g.warmMs.toFixed(2)} ms${over("gen", g.warmMs, budgets.generatedSlideMs)} (budget ${budgets.generatedSlideMs} ms), cold ${g.coldMs.toFixed(2)} ms${over("gencold", g.coldMs, budgets.coldFactor * g.warmMs)}, outlines drawn ${g.outlinesMs.toFixed(2)} ms (repaint when they landed ${g.landedPaintMs.toFixed(2)} ms)`,
    `one shape moved: repaint median ${median(edits).toFixed(2)} ms over ${edits.length} edits, generated slide ${median(gen.editMs).toFixed(2)} ms${over("edit", median(gen.editMs), budgets.editMs)}; budget ${budgets.editMs} ms`,
    `dragging a node (120 steps): frame p95 worst ${Math.max(0, ...drags).toFixed(2)} ms, generated slide ${(gen.dragP95Ms[0] ?? 0).toFixed(2)} ms${over("drag", Math.max(0, ...drags, ...gen.dragP95Ms), budgets.dragFrameMs)}; budget ${budgets.dragFrameMs} ms`,
  ];
  for (const l of lines) console.log(l);
} finally {
  await renderer.close();
}
if (failed) {
  console.error("scene-bench: over budget");
  process.exit(1);
}
