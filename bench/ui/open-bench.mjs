#!/usr/bin/env node
// Open to visible, in Chromium through the page harness (the built page under
// the shell's content policy, the real document core and the shell's command
// mode; not the shell's own window). Two figures, each beside its peer in the
// same run:
//  - decks of 125, 500 and 2,000 generated slides (three text boxes each),
//    opened with Ctrl+O: from the key to the first frame in which the stage
//    shows the deck's first slide, the slide list holds the deck's slides
//    and every thumbnail in its view is drawn, against the native read (the document core's openPptx of the
//    same bytes, reply included); budget: native read + 0.6 s;
//  - the empty editor, from navigation (shell and core already running) to
//    the first frame with the ribbon, the slide list's drawn thumbnail and
//    the stage's canvas, against a bare page (one element, same server and
//    policy) from navigation to its first frame; budget: 1.2 times the bare
//    page. Chromium starts no process for a page, so the bare page here is
//    far quicker than a webview's first page, and the ratio far stricter.
// Each figure is the median of its runs; the program exits 1 when one is over.
//
//   node bench/ui/open-bench.mjs      (make bench; needs build/bin/dravo-core, the shell's command mode and the built page)
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../apps/dravo/ui");
const { CoreProcess, appContext, distDir, hasShellCommandMode, launchBrowser, openPage, serveDist } = await import(join(ui, "test/harness.mjs"));
const { coreRead, median } = await import(join(here, "window_starts.mjs"));

if (!hasShellCommandMode()) {
  console.log("open-bench: needs the shell's command mode (build/tests/corvane-dravo-hooks)");
  process.exit(1);
}

const SIZES = [125, 500, 2000];
const RUNS = { open: 3, empty: 7 };
const OPEN_SLACK_MS = 600;
const EMPTY_RATIO = 1.2;
const E = 9525;

let failed = false;
const report = (name, value, peerName, peer, budget) => {
  const over = value > budget;
  if (over) failed = true;
  console.log(
    `${name.padEnd(30)} ${value.toFixed(0).padStart(6)} ms   ${peerName} ${peer.toFixed(0).padStart(5)} ms   (budget ${budget.toFixed(0)} ms)${over ? "  OVER" : ""}`,
  );
};

const ok = (line) => {
  const r = JSON.parse(line);
  if (r.err !== undefined) throw new Error(`core: ${JSON.stringify(r.err)}`);
  return r.ok ?? r;
};

/** A PPTX of `n` slides, each with a title-like box and two text boxes, as base64. */
async function generatedDeck(n) {
  const core = new CoreProcess();
  try {
    const apply = (command) => core.request(JSON.stringify({ type: "apply", command })).then(ok);
    for (let i = 1; i < n; i++) await apply({ type: "addSlide", layout: "blank" });
    const pres = ok(await core.request(JSON.stringify({ type: "getPresentation" })));
    const slides = (pres.presentation ?? pres).slides;
    let id = 1_000_000;
    for (const [i, s] of slides.entries()) {
      const box = (y, h, text, rgb) => ({
        id: id++, name: `box ${id}`, transform: { x: 60 * E, y: y * E, w: 840 * E, h: h * E },
        fill: { kind: "solid", value: { kind: "rgb", value: rgb } },
        kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: text.map((t) => ({ runs: [{ text: t }] })) } } },
      });
      await apply({ type: "addShape", slide: s.id, shape: box(40, 90, [`Slide ${i + 1}`], "DAE3F3") });
      await apply({ type: "addShape", slide: s.id, shape: box(160, 160, ["A first point of the slide", "a second, longer point of the slide's text"], "FBE5D6") });
      await apply({ type: "addShape", slide: s.id, shape: box(350, 140, ["Closing words", "and a last line"], "E2F0D9") });
    }
    const saved = ok(await core.request(JSON.stringify({ type: "savePptx" })));
    return saved.bytesBase64;
  } finally {
    core.close();
  }
}

/** The document core's read of the deck: the openPptx request, reply included. */
const nativeRead = (bytesBase64) => coreRead(CoreProcess, bytesBase64, RUNS.open);

// In the page: the first frame in which the stage has its canvas, the slide
// list holds `slides` thumbnails and every one in the list's view is drawn.
const visibleGrid = (slides) => {
  const drawn = () => {
    const items = document.querySelector("[data-testid=slide-list-items]");
    const stage = document.querySelector("[data-testid=stage-host] canvas");
    if (!items || !stage) return false;
    const thumbs = items.querySelectorAll("[data-testid=thumbnail]");
    // A list that keeps only the rows near view gives the whole count on each row.
    const held = thumbs.length > 0 && thumbs[0].hasAttribute("aria-setsize") ? Number(thumbs[0].getAttribute("aria-setsize")) : thumbs.length;
    if (slides !== null && held !== slides) return false;
    const view = items.getBoundingClientRect();
    let any = false;
    for (const t of thumbs) {
      const r = t.getBoundingClientRect();
      if (r.bottom <= view.top || r.top >= view.bottom) continue;
      any = true;
      if (!t.querySelector("[data-testid=slide-thumbnail-image] canvas")) return false;
    }
    return any && document.querySelector("[role=toolbar], [role=tablist]") !== null;
  };
  return new Promise((done) => {
    const tick = () => (drawn() ? requestAnimationFrame(() => done(performance.now())) : requestAnimationFrame(tick));
    tick();
  });
};

const browser = await launchBrowser();
const scratch = mkdtempSync(join(tmpdir(), "dravo-open-bench-"));
try {
  // The empty editor against a bare page.
  const context = appContext();
  const bareDir = mkdtempSync(join(scratch, "bare-"));
  writeFileSync(join(bareDir, "index.html"), '<!doctype html><html><head><meta charset="utf-8"></head><body><div id="root">Corvane Dravo</div></body></html>');
  const bare = await serveDist(bareDir, context.contentSecurityPolicy);
  const bareTimes = [];
  const emptyTimes = [];
  try {
    for (let i = 0; i < RUNS.empty; i++) {
      const c = await browser.newContext({ viewport: { width: 1200, height: 800 } });
      const p = await c.newPage();
      await p.goto(`${bare.origin}/index.html`);
      bareTimes.push(await p.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now()))))));
      await c.close();
      // The window's native side is up before its page starts: the editor
      // is timed on a second load, with the shell and the core running.
      const o = await openPage(browser);
      try {
        await o.page.getByTestId("canvas-area").waitFor();
        await o.page.reload();
        emptyTimes.push(await o.page.evaluate(visibleGrid, 1));
      } finally {
        await o.close();
      }
    }
  } finally {
    await bare.close();
  }
  const bareMs = median(bareTimes);
  report("empty editor fully drawn", median(emptyTimes), "bare page", bareMs, bareMs * EMPTY_RATIO);

  for (const n of SIZES) {
    const bytes = await generatedDeck(n);
    const path = join(scratch, `deck-${n}.pptx`);
    writeFileSync(path, Buffer.from(bytes, "base64"));
    const read = await nativeRead(bytes);
    const times = [];
    for (let i = 0; i < RUNS.open; i++) {
      const o = await openPage(browser, { dialogAnswers: [path] });
      try {
        await o.page.getByTestId("canvas-area").waitFor();
        await o.page.evaluate(() => {
          window.__lastKey = 0;
          addEventListener("keydown", () => (window.__lastKey = performance.now()), { capture: true });
        });
        const shown = o.page.evaluate(visibleGrid, n);
        // The page takes file shortcuts once it knows it can reach files:
        // pressed again until a press asks for the file; that press starts the time.
        const asked = () => o.calls.some((c) => c.command === "open_document" || c.command === "open_file_dialog");
        for (let tries = 0; !asked(); tries++) {
          if (tries === 10) throw new Error("Ctrl+O never asked for a file");
          await o.page.keyboard.press("Control+o");
          for (let w = 0; w < 40 && !asked(); w++) await new Promise((r) => setTimeout(r, 50));
        }
        const end = await shown;
        times.push(end - (await o.page.evaluate(() => window.__lastKey)));
      } finally {
        await o.close();
      }
    }
    report(`open ${n} slides to visible`, median(times), "native read", read, read + OPEN_SLACK_MS);
  }
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
