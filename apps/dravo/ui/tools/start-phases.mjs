#!/usr/bin/env node
// The empty editor's start in the real webview, phase by phase, from the
// page's own timeline: each program given (a test build of the program,
// which WebKitWebDriver drives with --automation) is started in turn, RUNS
// times after one untimed start, each a fresh process with the data folder
// of its run kept across its starts. From the navigation's start, in ms:
// the page's modules evaluated, the first core request sent and answered,
// the first render asked for, the editor's first document committed and
// the first paint with content (the engine's own entry; the slide's stage
// is drawn in a pass after the first commit, once the area it fits has been
// laid out, so the span up to the paint is the rest of the start), and the
// editor live (the frame in which it replaced the start picture, shown from
// the document's first paint; drawn in full by then); then the spans
// between them. Each figure is the median of the starts,
// with their range. The programs start in turn, so the machine's load falls
// on them alike: compare a build with the one it came from.
//
//   node tools/start-phases.mjs PROGRAM [PROGRAM…]   (from apps/dravo/ui, under an X server and a session bus;
//                                                      RUNS=N, default 7)
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { startWebKitDriver } from "../test/webkit-driver.mjs";

const programs = process.argv.slice(2);
if (programs.length === 0) {
  process.stderr.write("usage: start-phases.mjs PROGRAM [PROGRAM…]\n");
  process.exit(2);
}
const RUNS = Number(process.env.RUNS ?? 7);
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// What the page's timeline holds once the first document is committed.
const PROBE = `
const at = (name) => performance.getEntriesByName(name)[0]?.startTime ?? null;
const core = performance.getEntriesByName("dravo:core")[0];
const f = { modules: at("dravo:modules"), host: at("dravo:host"), coreSent: core ? core.startTime : null,
  coreAnswered: core ? core.startTime + core.duration : null, render: at("dravo:render"), ready: at("dravo:root-ready"),
  painted: performance.getEntriesByType("paint").find((p) => p.name === "first-contentful-paint")?.startTime ?? null,
  live: at("dravo:live") };
const span = (a, b) => (f[a] === null || f[b] === null ? null : f[b] - f[a]);
// As pairs: the driver's answer need not keep an object's order.
return Object.entries({ ...f, "host → core sent": span("host", "coreSent"), "core sent → answered": span("coreSent", "coreAnswered"),
  "modules → render": span("modules", "render"), "first render": span("render", "ready"), "committed → painted": span("ready", "painted"), "committed → live": span("ready", "live") });`;

const work = mkdtempSync(join(tmpdir(), "dravo-start-phases-"));
const driver = await startWebKitDriver({ work, timeoutMs: 120000 });
const { call } = driver;
const figures = programs.map(() => new Map());
let failed = false;
try {
  for (let run = 0; run <= RUNS; run++) {
    for (const [p, program] of programs.entries()) {
      const session = await driver.openSession(program);
      try {
        const script = (body) => call("POST", `/session/${session}/execute/sync`, { script: body, args: [] });
        let ready = false;
        for (let k = 0; k < 1500 && !(ready = await script("return performance.getEntriesByName('dravo:root-ready').length > 0")); k++) await pause(20);
        if (!ready) throw new Error(`${program}: the editor's first document never came`);
        // The paint comes after the commit; a start without one shows no figure for it.
        for (let k = 0; k < 250 && !(await script("return performance.getEntriesByType('paint').some((p) => p.name === 'first-contentful-paint')")); k++) await pause(20);
        // The editor replaces the start picture a few frames after its first commit.
        for (let k = 0; k < 250 && !(await script("return performance.getEntriesByName('dravo:live').length > 0")); k++) await pause(20);
        const f = await script(PROBE);
        if (run > 0) for (const [k, v] of f) if (v !== null) figures[p].set(k, [...(figures[p].get(k) ?? []), v]);
      } finally {
        await call("DELETE", `/session/${session}`).catch(() => undefined);
      }
    }
  }
} catch (e) {
  process.stderr.write(`start-phases: ${e instanceof Error ? e.message : String(e)}\n`);
  failed = true;
} finally {
  driver.stop();
  rmSync(work, { recursive: true, force: true });
}
for (const [p, program] of programs.entries()) {
  console.log(`${program} (${RUNS} starts)`);
  for (const [k, v] of figures[p]) console.log(`  ${k.padEnd(22)} ${median(v).toFixed(0).padStart(6)} ms  [${Math.min(...v).toFixed(0)}..${Math.max(...v).toFixed(0)}]`);
}
process.exit(failed ? 1 : 0);
