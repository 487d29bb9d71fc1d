#!/usr/bin/env node
// The editor's start in the real window, timed from the X server's
// pictures: under a virtual X server and a session bus of its own, the
// program (build/bin/corvane-dravo, no document: the empty editor) is
// started and the root window's picture taken until it has settled
// (build/bench/window-pictures); the window is fully drawn at the first
// picture equal to the settled one. Its peer, in the same run: a bare page
// with one heading in the program's own window layer (build/bench/bench-bare-page).
// The two start in turn, a first start of each untimed (it fills the font
// and shader caches), each with a data folder of its own kept across its
// runs; each figure is the median of its runs. Budget: the editor within
// 1.2 times the bare page. Exits 1 when over.
//
//   node bench/ui/window-start-bench.mjs [--runs N] [--verbose]   (make bench; needs the program and build/bench/)
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { homeFolder, median, timedStart, underOwnServer } from "./window_starts.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const build = process.env.DRAVO_BUILD_DIR ?? resolve(here, "../../build");
const program = join(build, "bin/corvane-dravo");
const pictures = join(build, "bench/window-pictures");
const bare = join(build, "bench/bench-bare-page");
const RATIO = 1.2;
const args = process.argv.slice(2);
const verbose = args.includes("--verbose");
const runsAt = args.indexOf("--runs");
const RUNS = runsAt >= 0 ? Number(args[runsAt + 1]) : 7;

for (const file of [program, pictures, bare]) {
  if (!existsSync(file)) {
    console.log(`window-start-bench: ${file} is not built (make build)`);
    process.exit(1);
  }
}

underOwnServer(fileURLToPath(import.meta.url), args, "1280x1024x24");

const scratch = mkdtempSync(join(tmpdir(), "dravo-window-bench-"));
const home = (name) => homeFolder(scratch, name);

const starts = {
  editor: { env: home("editor"), command: [program] },
  bare: { env: home("bare"), command: [bare] },
};
starts.bare.command.push(join(starts.bare.env.XDG_DATA_HOME, "bench-bare-page"));

/** One start: the window-pictures line ({drawn_ms, shown_ms, changes}). */
const start = (which) => timedStart(pictures, starts[which].env, starts[which].command, which);

let failed = false;
try {
  start("editor");
  start("bare");
  const times = { editor: [], bare: [] };
  const shown = { editor: [], bare: [] };
  for (let i = 0; i < RUNS; i++) {
    for (const which of ["editor", "bare"]) {
      const r = start(which);
      times[which].push(r.drawn_ms);
      shown[which].push(r.shown_ms);
      if (verbose) console.log(`${which} run ${i + 1}: drawn ${r.drawn_ms} ms, shown ${r.shown_ms} ms, changes [ms, rows left] ${JSON.stringify(r.changes)}`);
    }
  }
  const editor = median(times.editor);
  const peer = median(times.bare);
  const budget = peer * RATIO;
  failed = editor > budget;
  console.log(`runs: editor ${times.editor.join(" ")} ms; bare page ${times.bare.join(" ")} ms`);
  console.log(
    `${"empty editor fully drawn".padEnd(30)} ${editor.toFixed(0).padStart(6)} ms   bare page ${peer.toFixed(0).padStart(5)} ms   ` +
      `ratio ${(editor / peer).toFixed(2)} (budget ${RATIO}x: ${budget.toFixed(0)} ms)${failed ? "  OVER" : ""}`,
  );
  console.log(`${"window shown".padEnd(30)} ${median(shown.editor).toFixed(0).padStart(6)} ms   bare page ${median(shown.bare).toFixed(0).padStart(5)} ms`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
