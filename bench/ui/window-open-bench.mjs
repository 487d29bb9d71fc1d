#!/usr/bin/env node
// Big decks opened in the real window, timed from the X server's pictures:
// under a virtual X server (1920x1080) and a session bus of its own, the
// program (build/bin/corvane-dravo) is started with a deck of 125, 500 or
// 2,000 slides on its command line, and the root window's picture taken
// until it has settled (build/bench/window-pictures); the deck is drawn at
// the first picture equal to the settled one. Each deck start is timed
// beside starts of the empty editor in the same run (in turn, each kind
// with a data folder of its own kept across its runs), and the figure is
// what the deck costs over the empty editor as the page draws it (a start
// with a document shows no start picture, so the empty editor's is taken
// away before each of its starts): the medians' difference. The empty
// editor shown from its start picture is given beside them.
// Its peer is the core's read of the same deck (a running dravo-core's
// "openPptx" of its bytes, reply included). Budget: the core's read + 0.6 s
// at every size. Exits 1 when a figure is over.
//
// The decks are made here, never stored: the slides of four corpus files
// (../shared/corpus/pptx/: text in many fonts, lines, tables, text frames)
// inserted into the first of them again and again by the document core,
// and saved by it.
//
//   node bench/ui/window-open-bench.mjs [--runs N] [--sizes 125,500] [--verbose]   (make bench; needs the program, build/bench/ and ../shared)
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { coreRead, homeFolder, median, timedStart, underOwnServer } from "./window_starts.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const build = process.env.DRAVO_BUILD_DIR ?? resolve(here, "../../build");
const program = join(build, "bin/corvane-dravo");
const pictures = join(build, "bench/window-pictures");
const core = join(build, "bin/dravo-core");
const corpus = resolve(here, "../../../shared/corpus/pptx");
// Text of many fonts, lines and arrows, tables, text frames: the slides a deck is made of.
const SOURCES = ["txt-font-props.pptx", "dml-line.pptx", "tbl-cell.pptx", "txt-text-frame.pptx"].map((f) => join(corpus, f));
const SLACK_MS = 600;
const args = process.argv.slice(2);
const verbose = args.includes("--verbose");
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : undefined;
};
const RUNS = Number(option("--runs") ?? 5);
const SIZES = (option("--sizes") ?? "125,500,2000").split(",").map(Number);

for (const file of [program, pictures, core]) {
  if (!existsSync(file)) {
    console.log(`window-open-bench: ${file} is not built (make build)`);
    process.exit(1);
  }
}
for (const file of SOURCES) {
  if (!existsSync(file)) {
    console.log(`window-open-bench: needs ${file} (../shared/corpus)`);
    process.exit(1);
  }
}

underOwnServer(fileURLToPath(import.meta.url), args, "1920x1080x24");

const { CoreProcess } = await import(resolve(here, "../../apps/dravo/ui/test/harness.mjs"));
const scratch = mkdtempSync(join(tmpdir(), "dravo-window-open-bench-"));

const ok = (line) => {
  const r = JSON.parse(line);
  if (r.err !== undefined) throw new Error(`core: ${JSON.stringify(r.err)}`);
  return r.ok ?? r;
};

/**
 * A deck of `n` slides, saved by the core as a PPTX (its bytes as base64):
 * the first corpus file with the slides of the others inserted after its
 * own, then all of those again and again.
 */
async function deckOf(n) {
  const c = new CoreProcess();
  try {
    const request = (r) => c.request(JSON.stringify(r)).then(ok);
    const base64 = (file) => readFileSync(file).toString("base64");
    let slides = (await request({ type: "openPptx", bytesBase64: base64(SOURCES[0]), name: "deck.pptx" })).presentation.slides;
    // Each batch after the deck's last slide, in the order given.
    const insert = async (batch) => {
      const last = (await request({ type: "getPresentation" })).presentation.slides.at(-1).id;
      await request({ type: "apply", command: { type: "insertSlides", after: last, slides: batch } });
    };
    for (const file of SOURCES.slice(1)) {
      const peeked = await request({ type: "peekPresentation", bytesBase64: base64(file) });
      await insert(peeked.presentation.slides);
    }
    slides = (await request({ type: "getPresentation" })).presentation.slides;
    let held = slides.length;
    while (held < n) {
      const batch = [];
      for (let i = 0; held + batch.length < n && i < 250; i++) batch.push(slides[(held + batch.length) % slides.length]);
      await insert(batch);
      held += batch.length;
    }
    const pres = (await request({ type: "getPresentation" })).presentation;
    if (pres.slides.length !== n) throw new Error(`the deck holds ${pres.slides.length} slides, not ${n}`);
    return (await request({ type: "savePptx" })).bytesBase64;
  } finally {
    c.close();
  }
}

const home = (name) => homeFolder(scratch, name);

/** One start, timed; with --verbose, told with its pictures' changes. */
function start(env, command, what) {
  const line = timedStart(pictures, env, command, what, 90000);
  if (verbose) console.log(`${what}: drawn ${line.drawn_ms} ms, shown ${line.shown_ms} ms, changes [ms, rows left] ${JSON.stringify(line.changes)}`);
  return line;
}

// The empty editor as the page draws it: a plain start shows the picture
// the last one left from its first frame, which a start with a document
// never does; so the picture is taken away before each of these starts.
const emptyDrawn = home("empty");
const startPicture = join(emptyDrawn.XDG_DATA_HOME, "dev.corvane.dravo", "start-picture");
const emptyStart = () => {
  rmSync(startPicture, { force: true });
  return start(emptyDrawn, [program], "empty editor").drawn_ms;
};
// And as a plain start shows it, its picture kept (window-start-bench's figure).
const emptyPictured = home("pictured");

let failed = false;
try {
  start(emptyDrawn, [program], "empty editor, untimed");
  start(emptyPictured, [program], "empty editor with its start picture, untimed");
  for (const n of SIZES) {
    const bytes = await deckOf(n);
    const path = join(scratch, `deck-${n}.pptx`);
    writeFileSync(path, Buffer.from(bytes, "base64"));
    const read = await coreRead(CoreProcess, bytes, RUNS);
    const deck = home(`deck-${n}`);
    start(deck, [program, path], `${n} slides, untimed`);
    const times = { empty: [], deck: [], pictured: [] };
    for (let i = 0; i < RUNS; i++) {
      times.empty.push(emptyStart());
      times.deck.push(start(deck, [program, path], `${n} slides`).drawn_ms);
      times.pictured.push(start(emptyPictured, [program], "empty editor with its start picture").drawn_ms);
    }
    const over = median(times.deck) - median(times.empty);
    const budget = read + SLACK_MS;
    const late = over > budget;
    if (late) failed = true;
    console.log(
      `runs: ${n} slides ${times.deck.join(" ")} ms; empty editor ${times.empty.join(" ")} ms; ` +
        `with its start picture ${times.pictured.join(" ")} ms`,
    );
    console.log(
      `${`open ${n} slides, settled`.padEnd(30)} ${median(times.deck).toFixed(0).padStart(6)} ms   empty editor ${median(times.empty).toFixed(0).padStart(5)} ms ` +
        `(with its start picture ${median(times.pictured).toFixed(0)} ms)   over it ${over.toFixed(0)} ms   core's read ${read.toFixed(0)} ms ` +
        `(budget ${budget.toFixed(0)} ms)${late ? "  OVER" : ""}`,
    );
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
