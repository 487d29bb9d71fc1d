#!/usr/bin/env node
// Typing on the canvas in Chromium (--disable-gpu) over the real document
// core: a text box of 2000 words on a slide with 30 other text boxes, 100
// characters typed at its end with real key presses. Each key press's frame
// is the work from the key down to the laid-out page (the store's change,
// the overlay's render and the browser's layout) plus the redraw in the next
// animation frame. The edited body must be laid out once per key press and
// no other text on the slide again. The program exits 1 when a figure is
// over its budget.
//
//   node bench/ui/text-bench.mjs      (make bench; needs build/bin/dravo-core)
import { spawn } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../apps/dravo/ui");
const { buildDir, launchBrowser } = await import(join(ui, "test/harness.mjs"));
const { uiBundle } = await import(join(ui, "test/ui-bundle.mjs"));

const budgets = { keyP95: 16.7 };
const KEYS = Number(process.env.TEXT_KEYS ?? 100);
const EMU = 9525;

const core = spawn(join(buildDir, "bin", "dravo-core"), [], { stdio: ["pipe", "pipe", "inherit"] });
const waiting = [];
createInterface({ input: core.stdout }).on("line", (l) => waiting.shift()?.(l));
const request = (text) => new Promise((ok) => { waiting.push(ok); core.stdin.write(text + "\n"); });

const WORDS = ["slide", "text", "editing", "on", "the", "canvas", "keeps", "every", "frame", "short", "while", "typing", "a", "long", "paragraph"];
/** Words of the other boxes, none of which the edited box holds or gets typed. */
const OTHER = ["alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"];
const words = (n, seed, list = WORDS) => Array.from({ length: n }, (_, i) => list[(i * 7 + seed) % list.length]).join(" ");
const box = (id, x, y, w, h, paragraphs) => ({
  id,
  name: `Text ${id}`,
  transform: { x: x * EMU, y: y * EMU, w: w * EMU, h: h * EMU, rotationDeg: 0 },
  kind: { kind: "auto", value: { geometry: "rect", text: { props: { anchor: "top", wrap: true, autofit: "none" }, paragraphs } } },
});

/** The edited box: 2000 words in 20 paragraphs; and 30 small boxes of a few words each around it. */
function slide() {
  const big = box(500, 20, 20, 900, 680, Array.from({ length: 20 }, (_, p) => ({ runs: [{ text: words(100, p), props: { size: 1000 } }] })));
  const small = Array.from({ length: 30 }, (_, i) => box(600 + i, 940 + (i % 3) * 110, 20 + Math.floor(i / 3) * 70, 100, 60, [{ runs: [{ text: words(6, i, OTHER) }] }]));
  return [big, ...small];
}

const pct = (xs, p) => { const s = xs.slice().sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor((s.length - 1) * p))]; };

const browser = await launchBrowser();
let failed = false;
const report = (name, value, budget, unit = "ms") => {
  const over = value > budget;
  if (over) failed = true;
  console.log(`${name.padEnd(44)} ${value.toFixed(2).padStart(9)} ${unit}   (budget ${budget} ${unit})${over ? "  OVER" : ""}`);
};

try {
  const { js, css } = await uiBundle(join(ui, "test/text-entry.tsx"), "TextPage");
  const page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 1400, height: 860 } });
  await page.exposeBinding("__stageDispatch", async (_src, text) => request(text));
  await page.setContent('<!doctype html><html><body style="margin:0"><div id="root"></div></body></html>');
  await page.addStyleTag({ content: css });
  await page.addScriptTag({ content: js });
  await page.evaluate(async (shapes) => {
    const P = window.TextPage;
    await P.mount(shapes, [], 1280, 720, 1);
    await P.settled();
    await P.outlines();
    await P.edit(500);
    await P.settled();
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    P.takeLayouts();
    P.takeDraws();
    // Each key press: the input's work (the overlay's handling, the store's
    // change, the render and effects it causes, and the page's layout of the
    // result, forced at the end) plus the next frame's work (animation
    // callbacks, the canvas redraw, style, layout and paint, until the task
    // after the frame).
    window.__frames = [];
    const overlay = document.querySelector('[data-testid="text-overlay"]');
    let t0 = 0, work = 0;
    window.addEventListener("beforeinput", () => {
      t0 = performance.now();
      requestAnimationFrame(() => {
        const start = performance.now();
        const done = new MessageChannel();
        done.port1.onmessage = () => window.__frames.push([work, performance.now() - start]);
        done.port2.postMessage(0);
      });
    }, true);
    // After the overlay's own handler; the render it causes runs in the microtask queued before this one.
    window.addEventListener("beforeinput", () => {
      queueMicrotask(() => {
        overlay.getBoundingClientRect();
        work = performance.now() - t0;
      });
    });
  }, slide());

  const typed = "the quick brown fox jumps over the lazy dog ".repeat(3).slice(0, KEYS);
  const cdp = process.env.TEXT_PROFILE ? await page.context().newCDPSession(page) : null;
  if (cdp) { await cdp.send("Profiler.enable"); await cdp.send("Profiler.start"); }
  for (const ch of typed) {
    await page.keyboard.type(ch);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }
  if (cdp) {
    // TEXT_PROFILE=1: where the page's time went, by function (self time, ms).
    const { profile } = await cdp.send("Profiler.stop");
    const self = new Map();
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    profile.samples.forEach((id, i) => {
      const n = byId.get(id);
      const key = `${n.callFrame.functionName || "(anon)"} ${n.callFrame.url.split("/").pop()}:${n.callFrame.lineNumber}`;
      self.set(key, (self.get(key) ?? 0) + (profile.timeDeltas[i] ?? 0) / 1000);
    });
    for (const [k, v] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log(v.toFixed(1).padStart(8), k);
  }
  const result = await page.evaluate(() => {
    const P = window.TextPage;
    const edited = P.shapes().find((s) => s.id === 500).kind.value.text.paragraphs[0].runs[0].text;
    const laid = P.takeLayouts();
    return {
      parts: window.__frames, frames: window.__frames.map(([a, b]) => a + b), draws: P.takeDraws(),
      edited: laid.filter((t) => t === edited).length, others: laid.filter((t) => t !== edited).length,
    };
  });
  if (result.frames.length !== typed.length) throw new Error(`timed ${result.frames.length} of ${typed.length} key presses`);
  report(`key press frame p95 (${typed.length} keys, 2000 words)`, pct(result.frames, 0.95), budgets.keyP95);
  console.log(`  median ${pct(result.frames, 0.5).toFixed(2)} ms, slowest ${Math.max(...result.frames).toFixed(2)} ms;` +
    ` the input's work ${pct(result.parts.map((p) => p[0]), 0.5).toFixed(2)} ms and the frame's ${pct(result.parts.map((p) => p[1]), 0.5).toFixed(2)} ms at the median`);
  report("lay-outs of the edited body per key press", result.edited / typed.length, 1, "");
  report("lay-outs of any other text", result.others, 0, "");
  report("canvas layer draws while typing", result.draws, 0, "");
} finally {
  await browser.close();
  core.stdin.end();
}
if (failed) {
  console.error("text-bench: over budget");
  process.exit(1);
}
