#!/usr/bin/env node
// The editor ribbon in Chromium (--disable-gpu) over the real document core:
// a deck of 500 slides whose first holds 200 shapes (a third with text).
// Each selection change, one shape to another, is timed from the store's
// change to the ribbon's state derived (the tab set, the text format, the
// enablement) and drawn again. The program exits 1 when the 95th percentile
// is over its budget.
//
//   node bench/ui/ribbon-bench.mjs      (make bench; needs build/bin/dravo-core)
import { spawn } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../apps/dravo/ui");
const { buildDir, launchBrowser } = await import(join(ui, "test/harness.mjs"));
const { uiBundle } = await import(join(ui, "test/ui-bundle.mjs"));

const budgets = { selectionP95: 4 };
const CHANGES = Number(process.env.RIBBON_CHANGES ?? 200);
const EMU = 9525;

const core = spawn(join(buildDir, "bin", "dravo-core"), [], { stdio: ["pipe", "pipe", "inherit"] });
const waiting = [];
createInterface({ input: core.stdout }).on("line", (l) => waiting.shift()?.(l));
const request = (text) => new Promise((ok) => { waiting.push(ok); core.stdin.write(text + "\n"); });

/** 200 shapes in a 20 × 10 grid; every third holds a formatted line of text. */
function denseSlide() {
  const out = [];
  const geometries = ["rect", "ellipse", "roundRect", "triangle", "rightArrow"];
  for (let i = 0; i < 200; i++) {
    const col = i % 20, row = Math.floor(i / 20);
    const shape = {
      id: 1000 + i,
      name: `Shape ${i}`,
      transform: { x: (20 + col * 62) * EMU, y: (20 + row * 70) * EMU, w: 50 * EMU, h: 50 * EMU, rotationDeg: 0 },
      kind: { kind: "auto", value: { geometry: geometries[i % geometries.length] } },
      fill: { kind: "solid", value: { kind: "rgb", value: ["4472C4", "ED7D31", "A5A5A5", "FFC000", "5B9BD5"][i % 5] } },
      line: { fill: { kind: "solid", value: { kind: "rgb", value: "1F3864" } }, width: 12700, dash: "solid" },
    };
    if (i % 3 === 0) shape.kind.value.text = { paragraphs: [{ props: { alignment: "center" }, runs: [{ text: `Item ${i}`, props: { bold: i % 2 === 0, size: 1400 + i } }] }] };
    out.push(shape);
  }
  return out;
}

const pct = (xs, p) => { const s = xs.slice().sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor((s.length - 1) * p))]; };

const browser = await launchBrowser();
let failed = false;
const report = (name, value, budget) => {
  const over = budget !== undefined && value > budget;
  if (over) failed = true;
  console.log(`${name.padEnd(40)} ${value.toFixed(2).padStart(9)} ms${budget !== undefined ? `   (budget ${budget} ms)` : ""}${over ? "  OVER" : ""}`);
};

try {
  const { js, css } = await uiBundle(join(ui, "test/ribbon-bench-entry.tsx"), "RibbonBench");
  const page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 1800, height: 300 } });
  await page.exposeBinding("__ribbonDispatch", (_src, text) => request(text));
  await page.setContent('<!doctype html><html><body style="margin:0"><div id="root"></div></body></html>');
  await page.addStyleTag({ content: css });
  await page.addScriptTag({ content: js });
  await page.evaluate(({ shapes }) => window.RibbonBench.mount(500, shapes), { shapes: denseSlide() });
  const slides = await page.evaluate(() => window.RibbonBench.slideCount());
  if (slides !== 500) throw new Error(`the deck has ${slides} slides, not 500`);
  const times = await page.evaluate(async (n) => {
    const P = window.RibbonBench;
    const out = [];
    // Warm up, then one shape after another: plain and with text alternating.
    for (let i = 0; i < 20; i++) P.selectTimed([1000 + (i % 200)]);
    for (let i = 0; i < n; i++) {
      out.push(P.selectTimed([1000 + ((i * 7) % 200)]));
      await new Promise((r) => requestAnimationFrame(() => r()));
    }
    return out;
  }, CHANGES);
  const derive = await page.evaluate(() => Array.from({ length: 200 }, (_, i) => window.RibbonBench.deriveTimed([1000 + ((i * 7) % 200)])));
  report("state derived alone, median", pct(derive, 0.5));
  report("selection change, median", pct(times, 0.5));
  report("selection change, 95th percentile", pct(times, 0.95), budgets.selectionP95);
} finally {
  await browser.close();
  core.kill();
}
process.exit(failed ? 1 : 0);
