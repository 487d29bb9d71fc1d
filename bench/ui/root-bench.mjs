#!/usr/bin/env node
// The document window's page in Chromium with the real document core: the
// time from navigation to the editor root's first document, and on decks of
// 30, 300 and 3,000 slides the page's own part of Ctrl+Z, from the key to
// the committed render, with the core calls' time taken out, beside the
// ratio of the largest deck's figure to the smallest's. Each figure is the
// median of its runs; the program exits 1 when one is over its budget.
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
  await page.evaluate(() => {
    performance.clearMeasures("dravo:core");
    const w = window;
    w.__undo = new Promise((resolve) => {
      addEventListener(
        "keydown",
        () => {
          const start = performance.now();
          const before = performance.getEntriesByName("dravo:core").length;
          // Committed render: React renders the store's change in a task
          // of its own after the last core reply; two tasks later it is
          // done (a frame's wait is not the page's work).
          const finish = () => {
            const core = performance.getEntriesByName("dravo:core").slice(before).reduce((t, m) => t + m.duration, 0);
            resolve({ total: performance.now() - start, core });
          };
          const check = () => {
            const calls = performance.getEntriesByName("dravo:core").length - before;
            if (calls > 0) setTimeout(() => setTimeout(finish, 0), 0);
            else setTimeout(check, 0);
          };
          check();
        },
        { capture: true, once: true },
      );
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
    }
    const growth = figures[figures.length - 1] / Math.max(figures[0], 0.01);
    const tooSteep = growth > budgets.undoGrowth;
    if (tooSteep) failed = true;
    console.log(`${`Ctrl+Z growth ${DECKS[0]} → ${DECKS[DECKS.length - 1]}`.padEnd(28)} ${growth.toFixed(2).padStart(9)} ×    (budget ${budgets.undoGrowth} ×)${tooSteep ? "  OVER" : ""}`);
  } finally {
    await o.close();
  }
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
