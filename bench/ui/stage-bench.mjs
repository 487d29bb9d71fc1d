#!/usr/bin/env node
// The editing stage in Chromium (--disable-gpu) over the real document core:
// a 1280 × 720 stage on a dense slide (200 shapes, a third with text) with
// smart guides and the grid on. Dragging one shape and then 30 selected
// shapes in 120 pointer steps each, every step's frame is the work of the
// pointer event plus the redraw in the next animation frame; then the time
// from the button's release to the slide redrawn after the core's reply.
// Each gesture is dragged STAGE_DRAGS times (9), undone after each so that
// every drag starts from the same model; the release figure judged is the
// median, its spread printed beside it. The program exits 1 when a figure
// is over its budget.
//
//   node bench/ui/stage-bench.mjs      (make bench; needs build/bin/dravo-core)
//   STAGE_PROFILE=1      also prints the functions the gestures spent most in
//   STAGE_PROFILE=release  the same for the releases alone, sampled finer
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
// Each figure of a release is at the mercy of where it falls between two
// frames: each gesture is dragged this many times, the median judged.
const DRAGS = Math.max(1, Number(process.env.STAGE_DRAGS ?? 9));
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
  console.log(`${name.padEnd(48)} ${value.toFixed(2).padStart(9)} ms   (budget ${budget} ms)${over ? "  OVER" : ""}`);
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
  // STAGE_PROFILE=release profiles only the releases (button up to the redrawn slide), finer.
  const cdp = process.env.STAGE_PROFILE ? await page.context().newCDPSession(page) : null;
  const releaseProfile = process.env.STAGE_PROFILE === "release";
  const selfTimes = new Map();
  const addProfile = (profile) => {
    const dt = profile.timeDeltas;
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    profile.samples.forEach((id, i) => {
      const n = byId.get(id);
      const key = `${n.callFrame.functionName || "(anon)"} ${n.callFrame.url.split("/").pop()}:${n.callFrame.lineNumber}`;
      selfTimes.set(key, (selfTimes.get(key) ?? 0) + (dt[i] ?? 0) / 1000);
    });
  };
  await page.evaluate(async (shapes) => {
    const P = window.StagePage;
    await P.mount(shapes, [], 1280, 720, 1);
    await P.setView({ snapToShapes: true, showGrid: true, snapToGrid: true });
    await P.settled();
    await P.outlines();
  }, shapes);

  // One drag dispatched inside the page, each step timed from the event to
  // the end of the next frame's redraw; then the release: the time from the
  // button's release until the slide's layer has drawn the reply's model
  // (the first dragged shape's node standing where the new model puts it).
  const drag = async (ids, from, to) => {
    const { frames } = await page.evaluate(async ({ ids, from, to, STEPS }) => {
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
      window.__benchDrag = { ev, mouse, long, obs };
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
      return { frames };
    }, { ids, from, to, STEPS });
    if (releaseProfile) await cdp.send("Profiler.start");
    const released = await page.evaluate(async ({ ids, to }) => {
      const P = window.StagePage;
      const { ev, mouse, long, obs } = window.__benchDrag;
      const layer = window.Konva.stages[0].getLayers()[0];
      const watched = ids[0];
      const r0 = P.store.getState().revision;
      // Whether the watched shape's node stands where the store's model puts it
      // (looked up again only when React has made a new one).
      let node = window.Konva.stages[0].findOne(`#shape-${watched}`);
      const placed = () => {
        const t = P.shapes().find((s) => s.id === watched)?.transform;
        if (!node?.getStage()) node = window.Konva.stages[0].findOne(`#shape-${watched}`);
        const n = node;
        return !!t && !!n && Math.abs(n.x() - (t.x + t.w / 2) / 9525) < 0.01 && Math.abs(n.y() - (t.y + t.h / 2) / 9525) < 0.01;
      };
      let replied = NaN, redrawn = NaN, sentAt = NaN, answeredAt = NaN, drawStart = NaN;
      const sentBefore = P.store.client.commandCount;
      // The request's way out and back through the test's bridge.
      const bridge = window.__stageDispatch;
      window.__stageDispatch = async (request) => {
        if (Number.isNaN(sentAt)) sentAt = performance.now() - up;
        const reply = await bridge(request);
        if (Number.isNaN(answeredAt)) answeredAt = performance.now() - up;
        return reply;
      };
      const onBeforeDraw = () => { if (!Number.isNaN(replied) && Number.isNaN(drawStart)) drawStart = performance.now() - up; };
      layer.on("beforeDraw.bench", onBeforeDraw);
      // React's commit of the reply: the watched node moved to the model's place.
      let committed = NaN;
      const onMoved = () => { if (Number.isNaN(committed) && !Number.isNaN(replied) && placed()) committed = performance.now() - up; };
      const moving = node;
      moving?.on("xChange.bench yChange.bench", onMoved);
      const unsubscribe = P.store.subscribe(() => {
        if (Number.isNaN(replied) && P.store.getState().revision !== r0) replied = performance.now() - up;
      });
      const done = new Promise((ok) => {
        const onDraw = () => {
          if (Number.isNaN(replied) || !placed()) return;
          redrawn = performance.now() - up;
          layer.off("draw.bench", onDraw);
          ok();
        };
        layer.on("draw.bench", onDraw);
        setTimeout(() => { layer.off("draw.bench"); ok(); }, 2000);
      });
      if (window.__trace) window.__trace.push("|");
      const up = performance.now();
      ev("pointerup", to.x, to.y, 0, window);
      mouse("mouseup", to.x, to.y, 0, window);
      await done;
      if (window.__trace) window.__trace.push("#");
      window.__stageDispatch = bridge;
      layer.off("beforeDraw.bench");
      moving?.off("xChange.bench yChange.bench");
      unsubscribe();
      obs.disconnect();
      const sent = P.store.client.commandCount - sentBefore;
      const roundTrip = P.dispatchTimes[P.dispatchTimes.length - 1];
      return { long, redrawn, replied, sent, roundTrip, sentAt, answeredAt, committed, drawStart };
    }, { ids, to });
    if (releaseProfile) addProfile((await cdp.send("Profiler.stop")).profile);
    // The model as it was, for the next drag of the same shapes.
    await page.evaluate(async () => { await window.StagePage.undo(); await window.StagePage.settled(); });
    return { frames, ...released };
  };

  /** The gesture dragged DRAGS times, each from a fresh selection over the same model. */
  const gesture = async (ids, from, to) => {
    const runs = [];
    for (let i = 0; i < DRAGS; i++) runs.push(await drag(ids, from, to));
    return runs;
  };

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
  if (cdp) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: releaseProfile ? 100 : 1000 });
    if (!releaseProfile) await cdp.send("Profiler.start");
  }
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
    if (!releaseProfile) addProfile((await cdp.send("Profiler.stop")).profile);
    if (releaseProfile) console.log("the releases' time (ms) by function:");
    for (const [k, v] of [...selfTimes].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log(v.toFixed(1).padStart(8), k);
  }
  if (process.env.STAGE_TRACE) {
    const steps = (await page.evaluate(() => window.__trace.join("; "))).split("|").slice(1).map((t) => t.split("#")[0]);
    steps.forEach((t, i) => console.log(`  release ${i + 1}: ${t.replace(/^[; ]+|[; ]+$/g, "")}`));
  }
  const all = [...one, ...many];
  const frames = (runs) => runs.flatMap((r) => r.frames);
  report("drag 1 shape, frame p95", pct(frames(one), 0.95), budgets.oneP95);
  report("drag 30 shapes, frame p95", pct(frames(many), 0.95), budgets.manyP95);
  report("slowest frame of all drags", Math.max(...frames(all)), budgets.worstFrame);
  const release = (runs, what) => {
    const ms = runs.map((r) => r.redrawn);
    const lost = ms.filter((m) => Number.isNaN(m)).length;
    if (lost > 0) { failed = true; console.log(`  ${what}: ${lost} of ${ms.length} releases never showed the reply's model within 2 s`); }
    const seen = ms.filter((m) => !Number.isNaN(m));
    report(`mouseup to the redrawn slide (${what}), median`, seen.length ? pct(seen, 0.5) : Infinity, budgets.releaseToRedraw);
    const q = (p) => pct(seen, p).toFixed(1);
    console.log(`  ${what}, ${seen.length} releases: best ${q(0)}, quartiles ${q(0.25)} / ${q(0.75)}, worst ${q(1)} ms`);
    const med = (xs) => pct(xs.filter((x) => Number.isFinite(x)), 0.5).toFixed(1);
    console.log(`    medians: until the reply was applied ${med(runs.map((r) => r.replied))} ms, the request's round trip through the test's bridge ${med(runs.map((r) => r.roundTrip))} ms`);
    const at = (k) => med(runs.map((r) => r[k]));
    console.log(`    median times after the release: request sent ${at("sentAt")}, reply in the page ${at("answeredAt")}, applied ${at("replied")}, placed ${at("committed")}, slide's layer drawing ${at("drawStart")}, drawn ${at("redrawn")} ms`);
    const sends = [...new Set(runs.map((r) => r.sent))];
    if (sends.length !== 1 || sends[0] !== 1) { failed = true; console.log(`    commands sent per release: ${runs.map((r) => r.sent).join(", ")} (one expected)`); }
  };
  release(one, "1 shape");
  release(many, "30 shapes");
  const applied = coreTimes.slice(-2 * DRAGS);
  console.log(`  the core's answers to the setTransform requests: median ${pct(applied, 0.5).toFixed(1)} ms, worst ${Math.max(...applied).toFixed(1)} ms`);
  const longTasks = all.flatMap((r) => r.long);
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
