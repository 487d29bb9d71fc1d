#!/usr/bin/env node
// The document window's page in Chromium with the real document core: the
// time from navigation to the editor root's first document, and on decks of
// 30, 300 and 3,000 slides the page's own part of Ctrl+Z, from the key to
// the end of the frame that shows the undone deck, with the core calls'
// time and the wait for the frame taken out, beside the ratio of the
// largest deck's figure to the smallest's: once for an edit the page has
// not shown (made by the core, the page reloaded over it), once for the
// user's own (a slide added with the ribbon's New slide, then Ctrl+Z as
// soon as the page shows it). Each figure is the median of its runs; the program exits 1
// when one is over its budget.
//
//   node bench/ui/root-bench.mjs      (make bench; needs build/bin/dravo-core and the built page)
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ui = resolve(here, "../../apps/dravo/ui");
const { launchBrowser, openPage } = await import(join(ui, "test/harness.mjs"));

const budgets = { rootReadyMs: 800, undoPageMs: 16, undoGrowth: 1.5 };
const RUNS = { root: 7, undo: 15 };
const DECKS = [30, 300, 3000];
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await launchBrowser();
let failed = false;
const report = (name, value, budget) => {
  const over = value > budget;
  if (over) failed = true;
  console.log(`${name.padEnd(28)} ${value.toFixed(2).padStart(9)} ms   (budget ${budget} ms)${over ? "  OVER" : ""}`);
};

const rootReady = (page) =>
  page.waitForFunction(() => performance.getEntriesByName("dravo:root-ready").length > 0).then(() =>
    page.evaluate(() => performance.getEntriesByName("dravo:root-ready")[0].startTime),
  );

/**
 * One undoable edit made by the core behind the page's back, then a fresh
 * page over the deck: Ctrl+Z undoes it. Answers the page's part in ms.
 */
async function undoOnce(page) {
  await page.evaluate(() =>
    window.__corvaneBridge.invoke("dispatch", { request: JSON.stringify({ type: "apply", command: { type: "addSlide", layout: "title" } }) }),
  );
  await page.reload();
  await rootReady(page);
  return undoTimed(page);
}

/** In the page: whether the status bar's count of slides is n. */
const lastNumberIs = (n) => Number(/(\d+)\D*$/.exec(document.querySelector("[data-testid=slide-count]")?.textContent ?? "")?.[1]) === n;

/**
 * A slide added in the page with the ribbon's New slide, and once the page
 * shows it, Ctrl+Z at once. Answers the page's part of the undo in ms.
 */
async function undoInPage(page, size) {
  await page.getByTestId("ribbon-panel").getByRole("button", { name: "New slide", exact: true }).click();
  await page.waitForFunction(lastNumberIs, size + 1);
  const ms = await undoTimed(page);
  await page.waitForFunction(lastNumberIs, size);
  return ms;
}

/** Ctrl+Z pressed on the page as it is: the page's part in ms. */
async function undoTimed(page) {
  await page.evaluate(() => {
    performance.clearMeasures("dravo:core");
    const w = window;
    w.__undo = new Promise((resolve) => {
      // A task of its own, run as soon as the ones before it (a timer of
      // 0 ms is held back to 4 ms once timers nest, and that wait is
      // nobody's work).
      const task = (f) => {
        const c = new MessageChannel();
        c.port1.onmessage = () => f();
        c.port2.postMessage(null);
      };
      const onKey = (e) => {
        // The Z of Ctrl+Z: the Control key's own press comes first.
        if (e.key !== "z" && e.key !== "Z") return;
        removeEventListener("keydown", onKey, true);
        const start = performance.now();
        const before = performance.getEntriesByName("dravo:core").length;
        const replies = () => performance.getEntriesByName("dravo:core").slice(before);
        // The store installs the core's reply and React renders it in the
        // task that got it; the next frame draws it. The page's part: from
        // the key to the end of that task, less the core's time, and that
        // frame from its start to its end — not the wait for the frame.
        // Each frame from the key on is timed, from its first callback
        // (this one, asked for before any the reply asks for) to the first
        // task after it.
        let seen = null;
        let done = false;
        const frame = () => {
          if (done) return;
          const begun = performance.now();
          requestAnimationFrame(frame);
          task(() => {
            const ended = performance.now();
            const got = replies();
            if (done || got.length === 0 || begun < got[0].startTime + got[0].duration) return;
            done = true;
            const rendered = Math.min(seen ?? begun, begun);
            const core = got.reduce((t, m) => t + m.duration, 0);
            resolve({ total: rendered - start + ended - begun, core });
          });
        };
        requestAnimationFrame(frame);
        // The end of the task that got the reply: the last of a run of
        // microtasks begun as the page notes the core's time, each queued
        // behind every one queued before it, so the run outlasts the
        // store's change and the render and effects it causes. (A task
        // asked for there is no measure: after a key the browser holds
        // such tasks back until the next frame, and the wait for that
        // frame came into the figure.)
        const measure = performance.measure;
        performance.measure = function (name, ...more) {
          if (name === "dravo:core" && seen === null) {
            performance.measure = measure;
            let rounds = 64;
            const round = () => {
              seen = performance.now();
              if (--rounds > 0) queueMicrotask(round);
            };
            queueMicrotask(round);
          }
          return measure.call(this, name, ...more);
        };
      };
      addEventListener("keydown", onKey, true);
    });
  });
  await page.keyboard.press("Control+z");
  const r = await page.evaluate(() => window.__undo);
  return Math.max(0, r.total - r.core);
}

/** The number of slides the window's core holds. */
async function deckSlides(page) {
  return page.evaluate(async () => {
    const reply = await window.__corvaneBridge.invoke("dispatch", { request: JSON.stringify({ type: "getPresentation" }) });
    const r = typeof reply === "string" ? JSON.parse(reply) : reply;
    return (r.ok ?? r).presentation?.slides?.length ?? null;
  });
}

try {
  const times = [];
  for (let i = 0; i < RUNS.root; i++) {
    const o = await openPage(browser);
    try {
      times.push(await rootReady(o.page));
    } finally {
      await o.close();
    }
  }
  report("new document's editor root", median(times), budgets.rootReadyMs);

  const o = await openPage(browser);
  try {
    await rootReady(o.page);
    const figures = [];
    const inPage = [];
    let slides = 1;
    for (const size of DECKS) {
      // More slides in the window's core, then the page reloaded over it.
      await o.page.evaluate(async (more) => {
        const send = (request) => window.__corvaneBridge.invoke("dispatch", { request: JSON.stringify(request) });
        for (let i = 0; i < more; i++) await send({ type: "apply", command: { type: "addSlide", layout: "title" } });
      }, size - slides);
      slides = size;
      const undo = [];
      for (let i = 0; i < RUNS.undo; i++) undo.push(await undoOnce(o.page));
      const held = await deckSlides(o.page);
      if (held !== size) throw new Error(`the deck holds ${held} slides, not ${size}`);
      figures.push(median(undo));
      report(`Ctrl+Z page side, ${size} slides`, median(undo), budgets.undoPageMs);
      const own = [];
      for (let i = 0; i < RUNS.undo; i++) own.push(await undoInPage(o.page, size));
      if ((await deckSlides(o.page)) !== size) throw new Error(`the deck no longer holds ${size} slides`);
      inPage.push(median(own));
      report(`Ctrl+Z in page, ${size} slides`, median(own), budgets.undoPageMs);
    }
    for (const [name, row] of [["Ctrl+Z growth", figures], ["Ctrl+Z in page growth", inPage]]) {
      const growth = row[row.length - 1] / Math.max(row[0], 0.01);
      const tooSteep = growth > budgets.undoGrowth;
      if (tooSteep) failed = true;
      console.log(`${`${name} ${DECKS[0]} → ${DECKS[DECKS.length - 1]}`.padEnd(28)} ${growth.toFixed(2).padStart(9)} ×    (budget ${budgets.undoGrowth} ×)${tooSteep ? "  OVER" : ""}`);
    }
  } finally {
    await o.close();
  }
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
