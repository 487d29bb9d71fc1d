#!/usr/bin/env node
// The editing stage in Chromium (--disable-gpu) over the real document core:
// a 1280 × 720 stage on a dense slide (200 shapes, a third with text) with
// smart guides and the grid on. Dragging one shape and then 30 selected
// shapes in 120 pointer steps each, every step's frame is the work of the
// pointer event plus the redraw in the next animation frame; then the time
// from the button's release to the slide redrawn after the core's reply.
// The program exits 1 when a figure is over its budget.
//
//   node bench/ui/stage-bench.mjs      (make bench; needs build/bin/dravo-core)
//   STAGE_PROFILE=1      also prints the functions the gestures spent most in
//   STAGE_TRACE=1        also prints the store's steps after each release
//   STAGE_TRACE_FILE=F   also writes Chrome's trace of the gestures to F
import { spawn } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../apps/dravo/ui");
const { buildDir, launchBrowser } = await import(join(ui, "test/harness.mjs"));
const { uiBundle } = await import(join(ui, "test/ui-bundle.mjs"));

const budgets = { oneP95: 16.7, manyP95: 25, worstFrame: 50, releaseToRedraw: 50 };
const STEPS = Number(process.env.STAGE_STEPS ?? 120);
const EMU = 9525;

const core = spawn(join(buildDir, "bin", "dravo-core"), [], { stdio: ["pipe", "pipe", "inherit"] });
const waiting = [];
createInterface({ input: core.stdout }).on("line", (l) => waiting.shift()?.(l));
const request = (text) => new Promise((ok) => { waiting.push(ok); core.stdin.write(text + "\n"); });

/** 200 shapes in a 20 × 10 grid; every third holds a line of text. */
function denseSlide() {
  const out = [];
  const geometries = ["rect", "ellipse", "roundRect", "triangle", "rightArrow"];
  for (let i = 0; i < 200; i++) {
    const col = i % 20, row = Math.floor(i / 20);
    const shape = {
      id: 1000 + i,
      name: `Shape ${i}`,
      transform: { x: (20 + col * 62) * EMU, y: (20 + row * 70) * EMU, w: 50 * EMU, h: 50 * EMU, rotationDeg: i % 7 === 0 ? 15 : 0 },
      kind: { kind: "auto", value: { geometry: geometries[i % geometries.length] } },
      fill: { kind: "solid", value: { kind: "rgb", value: ["4472C4", "ED7D31", "A5A5A5", "FFC000", "5B9BD5"][i % 5] } },
      line: { fill: { kind: "solid", value: { kind: "rgb", value: "1F3864" } }, width: 12700, dash: "solid" },
    };
    if (i % 3 === 0) shape.kind.value.text = { paragraphs: [{ runs: [{ text: `Item ${i}` }] }] };
    out.push(shape);
  }
  return out;
}

const pct = (xs, p) => { const s = xs.slice().sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor((s.length - 1) * p))]; };

const browser = await launchBrowser();
let failed = false;
const report = (name, value, budget) => {
  const over = value > budget;
  if (over) failed = true;
  console.log(`${name.padEnd(40)} ${value.toFixed(2).padStart(9)} ms   (budget ${budget} ms)${over ? "  OVER" : ""}`);
};

try {
  const { js, css } = await uiBundle(join(ui, "test/stage-entry.tsx"), "StagePage");
  const page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 1400, height: 860 } });
  const coreTimes = [];
  await page.exposeBinding("__stageDispatch", async (_src, text) => {
    const t = performance.now();
    const reply = await request(text);
    if (text.includes('"apply"')) coreTimes.push(performance.now() - t);
    return reply;
  });
  await page.setContent('<!doctype html><html><body style="margin:0"><div id="root"></div></body></html>');
  await page.addStyleTag({ content: css });
  await page.addScriptTag({ content: js });
  const shapes = denseSlide();
  await page.evaluate(async (shapes) => {
    const P = window.StagePage;
    await P.mount(shapes, [], 1280, 720, 1);
    await P.setView({ snapToShapes: true, showGrid: true, snapToGrid: true });
    await P.settled();
    await P.outlines();
  }, shapes);

  // One gesture dispatched inside the page, each step timed from the event to the end of the next frame's redraw.
  const gesture = (ids, from, to) => page.evaluate(async ({ ids, from, to, STEPS }) => {
    const P = window.StagePage;
    await P.selectShapes(ids);
    await P.settled();
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const canvas = document.querySelector("[data-testid=editor-stage] canvas");
    const content = canvas.parentElement;
    const ev = (type, x, y, buttons, target = content) =>
      target.dispatchEvent(new PointerEvent(type, { clientX: x, clientY: y, bubbles: true, cancelable: true, pointerId: 1, pointerType: "mouse", isPrimary: true, button: 0, buttons }));
    const mouse = (type, x, y, buttons, target = content) =>
      target.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, bubbles: true, cancelable: true, button: 0, buttons }));
    const long = [];
    const obs = new PerformanceObserver((l) => { for (const e of l.getEntries()) long.push(e.duration); });
    obs.observe({ type: "longtask", buffered: false });
    const frame = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
    ev("pointerdown", from.x, from.y, 1);
    mouse("mousedown", from.x, from.y, 1);
    const frames = [];
    for (let i = 1; i <= STEPS; i++) {
      const x = from.x + ((to.x - from.x) * i) / STEPS, y = from.y + ((to.y - from.y) * i) / STEPS;
      // The first frame callback runs before the stage's redraw, the second after it.
      let early = 0;
      requestAnimationFrame(() => { early = performance.now(); });
      const t0 = performance.now();
      ev("pointermove", x, y, 1, window);
      mouse("mousemove", x, y, 1, window);
      const handler = performance.now() - t0;
      const late = await frame();
      frames.push(handler + (late - early));
    }
    const revision = () => P.store.getState().revision;
    const r0 = revision();
    const up = performance.now();
    ev("pointerup", to.x, to.y, 0, window);
    mouse("mouseup", to.x, to.y, 0, window);
    while (revision() === r0 && performance.now() - up < 2000) await new Promise((r) => setTimeout(r, 0));
    const replied = performance.now() - up;
    await frame();
    const redrawn = performance.now() - up;
    obs.disconnect();
    const sent = P.store.client.commandCount;
    return { frames, long, redrawn, replied, sent, roundTrip: P.dispatchTimes[P.dispatchTimes.length - 1] };
  }, { ids, from, to, STEPS });

  if (process.env.STAGE_TRACE) await page.evaluate(() => {
    const st = window.StagePage.store;
    window.__trace = [];
    for (const name of ["withAutofit", "applyEnvelope", "run"]) {
      const f = st[name].bind(st);
      st[name] = (...a) => {
        const t = performance.now();
        const r = f(...a);
        if (r && typeof r.then === "function") r.then(() => window.__trace.push(`${name} settled ${(performance.now() - t).toFixed(1)}`));
        else window.__trace.push(`${name} ${(performance.now() - t).toFixed(1)}`);
        return r;
      };
    }
  });
  console.log(`building the dense slide's scene: ${(await page.evaluate(() => window.StagePage.timeScene())).toFixed(1)} ms`);
  const cdp = process.env.STAGE_PROFILE ? await page.context().newCDPSession(page) : null;
  if (cdp) { await cdp.send("Profiler.enable"); await cdp.send("Profiler.start"); }
  // STAGE_TRACE_FILE=out.json writes Chrome's trace of both gestures (for
  // chrome://tracing or ui.perfetto.dev): where the browser's own work —
  // layout, canvas rasterising, compositor commits — falls around a release.
  const tracing = process.env.STAGE_TRACE_FILE ? await page.context().newCDPSession(page) : null;
  const traced = [];
  const traceDone = tracing ? new Promise((ok) => tracing.on("Tracing.tracingComplete", ok)) : null;
  if (tracing) {
    tracing.on("Tracing.dataCollected", (d) => traced.push(...d.value));
    await tracing.send("Tracing.start", { categories: "devtools.timeline,disabled-by-default-devtools.timeline,v8.execute,blink,cc,toplevel", transferMode: "ReportEvents" });
  }
  const one = await gesture([1000 + 45], { x: 20 + 5 * 62 + 25, y: 20 + 2 * 70 + 25 }, { x: 20 + 5 * 62 + 25 + 240, y: 20 + 2 * 70 + 25 + 130 });
  const thirty = Array.from({ length: 30 }, (_, i) => 1000 + 100 + i);
  const many = await gesture(thirty, { x: 20 + 0 * 62 + 25, y: 20 + 5 * 70 + 25 }, { x: 20 + 25 + 200, y: 20 + 5 * 70 + 25 + 100 });

  if (tracing) {
    await tracing.send("Tracing.end");
    await traceDone;
    const { writeFileSync } = await import("node:fs");
    writeFileSync(process.env.STAGE_TRACE_FILE, JSON.stringify({ traceEvents: traced }));
    console.log(`trace of the gestures written to ${process.env.STAGE_TRACE_FILE}`);
  }
  if (cdp) {
    const { profile } = await cdp.send("Profiler.stop");
    const self = new Map();
    const dt = profile.timeDeltas;
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    profile.samples.forEach((id, i) => {
      const n = byId.get(id);
      const key = `${n.callFrame.functionName || "(anon)"} ${n.callFrame.url.split("/").pop()}:${n.callFrame.lineNumber}`;
      self.set(key, (self.get(key) ?? 0) + (dt[i] ?? 0) / 1000);
    });
    for (const [k, v] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log(v.toFixed(1).padStart(8), k);
  }
  if (process.env.STAGE_TRACE) console.log(await page.evaluate(() => window.__trace.join("; ")));
  report("drag 1 shape, frame p95", pct(one.frames, 0.95), budgets.oneP95);
  report("drag 30 shapes, frame p95", pct(many.frames, 0.95), budgets.manyP95);
  report("slowest frame of both", Math.max(...one.frames, ...many.frames), budgets.worstFrame);
  report("mouseup to the redrawn slide (1 shape)", one.redrawn, budgets.releaseToRedraw);
  report("mouseup to the redrawn slide (30 shapes)", many.redrawn, budgets.releaseToRedraw);
  console.log(`  the core's answers to the two setTransform requests took ${coreTimes.slice(-2).map((t) => t.toFixed(1)).join(" and ")} ms`);
  console.log(`  of which until the reply was applied: ${one.replied.toFixed(1)} ms and ${many.replied.toFixed(1)} ms; the request's round trip through the test's bridge: ${one.roundTrip.toFixed(1)} ms and ${many.roundTrip.toFixed(1)} ms`);
  const longTasks = [...one.long, ...many.long];
  console.log(`long tasks during the drags: ${longTasks.length}${longTasks.length ? ` (${longTasks.map((d) => d.toFixed(0)).join(", ")} ms)` : ""}`);
  if (longTasks.length > 0) failed = true;
} finally {
  await browser.close();
  core.stdin.end();
}
if (failed) {
  console.error("stage-bench: over budget");
  process.exit(1);
}
