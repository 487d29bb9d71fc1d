#!/usr/bin/env node
// The slide show in Chromium (--disable-gpu): a fly-in by paragraph of 30
// text shapes on a dense slide, and a push transition between two dense
// slides, timed by the page's own display frames. The program exits 1 when
// a figure is over its budget.
//
//   node bench/ui/show-bench.mjs      (make bench; needs build/bin/dravo-tool and dravo-core)
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../apps/dravo/ui");
const { launchBrowser, openPage } = await import(join(ui, "test/harness.mjs"));
const { uiBundle } = await import(join(ui, "test/ui-bundle.mjs"));

const budgets = { flyInFrameP95Ms: 16.7, longTaskMs: 50, pushMedianFps: 55 };
const E = 9525;

/** A slide of 30 text boxes, six by five, three paragraphs each, filled and outlined. */
function denseSlide(id, extra = {}) {
  const shapes = [];
  for (let i = 0; i < 30; i++) {
    const x = 20 + (i % 6) * 155, y = 20 + Math.floor(i / 6) * 105;
    shapes.push({
      id: 100 + i, name: `box ${i + 1}`, transform: { x: x * E, y: y * E, w: 145 * E, h: 95 * E },
      fill: { kind: "solid", value: { kind: "rgb", value: i % 2 ? "DAE3F3" : "FBE5D6" } },
      line: { width: 12700, fill: { kind: "solid", value: { kind: "rgb", value: "2F5597" } } },
      kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [`Item ${i + 1}`, "second line of text", "third, a longer line of text"].map((t) => ({ runs: [{ text: t }] })) } } },
    });
  }
  return { id, layout: "blank", shapes, ...extra };
}

const flyIns = Array.from({ length: 30 }, (_, i) => ({
  id: i + 1, shape: 100 + i, kind: "entrance", effect: "flyIn", direction: "down", durationMs: 500,
  trigger: i === 0 ? "onClick" : "withPrevious", build: { level: 1 },
}));
const deck = {
  slideSize: { width: 960 * E, height: 540 * E },
  slides: [
    denseSlide(1, { animations: flyIns }),
    denseSlide(2),
    denseSlide(3, { transition: { kind: "push", direction: "left", durationMs: 2000 } }),
  ],
};

const percentile = (xs, q) => xs.slice().sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];
const median = (xs) => percentile(xs, 0.5);

const { js, css } = await uiBundle(join(ui, "test/show-entry.tsx"), "ShowPage");
const dist = mkdtempSync(join(tmpdir(), "dravo-show-bench-"));
writeFileSync(join(dist, "index.html"), '<!doctype html><html><head><link rel="stylesheet" href="entry.css"></head><body style="margin:0"><div id="root"></div><script src="entry.js"></script></body></html>');
writeFileSync(join(dist, "entry.js"), js);
writeFileSync(join(dist, "entry.css"), css);

const browser = await launchBrowser();
let failed = false;
const report = (name, value, budget, unit, atMost = true) => {
  const over = atMost ? value > budget : value < budget;
  if (over) failed = true;
  console.log(`${name.padEnd(44)} ${value.toFixed(2).padStart(8)} ${unit}   (budget ${atMost ? "≤" : "≥"} ${budget} ${unit})${over ? "  OVER" : ""}`);
};

try {
  const o = await openPage(browser, { dist, viewport: { width: 1280, height: 720 } });
  try {
    const page = o.page;
    await page.evaluate((d) => window.ShowPage.useDeck(d), deck);
    // Frames and long tasks while something plays: each frame's time from its
    // start to the first task after its rendering (the main thread's work for
    // the frame), the intervals between frames, and tasks over 50 ms.
    await page.evaluate(() => {
      window.__frames = [];
      window.__intervals = [];
      window.__long = [];
      let last = null;
      const after = new MessageChannel();
      let started = 0;
      after.port1.onmessage = () => {
        if (window.__recording) window.__frames.push(performance.now() - started);
      };
      const tick = (t) => {
        started = t;
        if (window.__recording && last !== null) window.__intervals.push(t - last);
        last = t;
        after.port2.postMessage(0);
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
      try {
        new PerformanceObserver((l) => {
          for (const e of l.getEntries()) if (window.__recording) window.__long.push(e.duration);
        }).observe({ type: "longtask", buffered: false });
      } catch {
        // no long-task timing in this browser
      }
    });
    const record = (on) => page.evaluate((v) => {
      window.__recording = v;
      if (v) {
        window.__frames = [];
        window.__intervals = [];
        window.__long = [];
      }
    }, on);
    const taken = () => page.evaluate(() => ({ frames: window.__frames.slice(), intervals: window.__intervals.slice(), long: window.__long.slice() }));

    // The fly-in: every paragraph group of the slide, click by click.
    await page.evaluate(() => window.ShowPage.mountPlayer(1));
    await page.waitForTimeout(500);
    const steps = Number(await page.evaluate(() => {
      const s = document.querySelector("[data-testid=animated-slide]");
      return s ? s.getAttribute("data-hidden-paras").split(";").length : 0;
    }));
    const frames = [];
    const intervals = [];
    const long = [];
    for (let i = 0; i < 3; i++) {
      await record(true);
      await page.keyboard.press("ArrowRight");
      await page.waitForTimeout(650);
      await record(false);
      const t = await taken();
      frames.push(...t.frames);
      intervals.push(...t.intervals);
      long.push(...t.long);
    }
    console.log(`fly-in: display frame interval p95 ${percentile(intervals, 0.95).toFixed(2)} ms over ${intervals.length} frames`);
    report(`fly-in by paragraph, 30 shapes: frame p95 (${frames.length} frames)`, percentile(frames, 0.95), budgets.flyInFrameP95Ms, "ms");
    report("fly-in: longest task", Math.max(0, ...long), budgets.longTaskMs, "ms");
    if (steps === 0) {
      console.log("fly-in: the dense slide showed no hidden paragraphs");
      failed = true;
    }

    // The push: from the second dense slide to the third.
    await page.evaluate(() => window.ShowPage.mountPlayer(2));
    await page.waitForTimeout(500);
    await record(true);
    await page.keyboard.press("ArrowRight");
    await page.waitForFunction(() => document.getAnimations().length > 0, null, { timeout: 5000 });
    await page.waitForTimeout(1900);
    await record(false);
    const push = await taken();
    const fps = push.intervals.map((ms) => 1000 / ms);
    report(`push between dense slides: median fps (${push.intervals.length} frames)`, median(fps), budgets.pushMedianFps, "fps", false);
    await page.evaluate(() => window.ShowPage.unmount());
  } finally {
    await o.close();
  }
} finally {
  await browser.close();
  rmSync(dist, { recursive: true, force: true });
}
if (failed) {
  console.error("show-bench: over budget");
  process.exit(1);
}
