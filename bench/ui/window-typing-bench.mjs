#!/usr/bin/env node
// Typing in the real window, against a plain field of the same page: under
// a virtual X server and a session bus of its own, the program's test build
// is opened by WebKitWebDriver, and 100 keys are sent to its window as X key
// presses (xdotool, as fast as it sends them), first into a plain text field
// put over the editor, then into the title of the first slide opened for
// editing. The plain field shows its text in the title's font at the size
// the title's text has on the screen: both draw the same glyphs, whose
// painting grows with their size (a field of 16 px takes keys about 1.7
// times as fast as one of 58 px; its rate is shown beside, not budgeted).
// Each figure is keys per second from the first key's keydown to the frame
// that shows the last key's text; the median of the runs. Budget: the plain
// field's rate at most 1.2 times the slide's text box's (the median of the
// ratios of the runs, each a pair typed one right after the other). Exits 1
// when over it. With --verbose, where the slide's keys went: per key, the
// page's script and the whole task, at the median.
//
//   node bench/ui/window-typing-bench.mjs [--runs N] [--verbose]   (make bench; needs build/tests/corvane-dravo-hooks)
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const build = process.env.DRAVO_BUILD_DIR ?? resolve(here, "../../build");
const program = join(build, "tests/corvane-dravo-hooks");
const RATIO = 1.2;
const SMALL = "16px sans-serif";
const KEYS = 100;
const args = process.argv.slice(2);
const verbose = args.includes("--verbose");
const runsAt = args.indexOf("--runs");
const RUNS = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;

for (const [file, what] of [[program, "make build"], ["/usr/bin/xdotool", "scripts/install-deps"], ["/usr/bin/WebKitWebDriver", "scripts/install-deps"]]) {
  if (!existsSync(file)) {
    console.log(`window-typing-bench: ${file} is missing (${what})`);
    process.exit(1);
  }
}

// A server and a bus of the bench's own: nothing else draws or types there.
if (process.env.DRAVO_TYPING_BENCH_INNER !== "1") {
  const r = spawnSync(
    "dbus-run-session",
    ["--", "xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", process.execPath, fileURLToPath(import.meta.url), ...args],
    { stdio: "inherit", env: { ...process.env, DRAVO_TYPING_BENCH_INNER: "1", WAYLAND_DISPLAY: "" } },
  );
  process.exit(r.status ?? 1);
}

const { startWebKitDriver } = await import(resolve(here, "../../apps/dravo/ui/test/webkit-driver.mjs"));
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const scratch = mkdtempSync(join(tmpdir(), "dravo-typing-bench-"));
const TYPED = "the quick brown fox jumps over the lazy dog ".repeat(3).slice(0, KEYS).replace(/ $/, "x");

const xdotool = (...a) => {
  const r = spawnSync("xdotool", a, { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`xdotool ${a.join(" ")}: ${r.stderr.trim()}`);
  return r.stdout.trim();
};

// The page's recorder: the first keydown's time, and the time of the frame
// after the target shows `want` characters; per key, the page's script (from
// its input event to the end of the work it queued: the store's change and
// the render) and the whole of its task until the next one can run (the
// script and what the engine does before then: style, layout, painting).
const RECORDER = `
  const [selector, want] = arguments;
  // The listeners of the run before go: each run's keys feed its own alone.
  window.__typingListeners?.abort();
  const { signal } = window.__typingListeners = new AbortController();
  const r = window.__typing = { start: 0, shown: 0, script: [], task: [] };
  const length = () => { const el = document.querySelector(selector); return el ? (el.value ?? el.textContent).length : 0; };
  const base = length();
  let t0 = 0;
  document.addEventListener("keydown", () => { if (!r.start) r.start = performance.now(); }, { capture: true, signal });
  window.addEventListener("beforeinput", () => { t0 = performance.now(); }, { capture: true, signal });
  window.addEventListener("beforeinput", () => {
    const at = t0;
    queueMicrotask(() => queueMicrotask(() => r.script.push(performance.now() - at)));
    setTimeout(() => r.task.push(performance.now() - at), 0);
    requestAnimationFrame(() => {
      const ch = new MessageChannel();
      ch.port1.onmessage = () => {
        // A port left open lives on, and the engine's cost of each message grows with the ports alive.
        ch.port1.close();
        if (!r.shown && length() - base >= want) r.shown = performance.now();
      };
      ch.port2.postMessage(0);
    });
  }, { signal });
  return base;`;

let failed = false;
const driver = await startWebKitDriver({ work: scratch, env: { XDG_CONFIG_HOME: join(scratch, "config") } });
const { call } = driver;
let session;
try {
  session = await driver.openSession(program);
  const script = (body, a = []) => call("POST", `/session/${session}/execute/sync`, { script: body, args: a });
  const until = async (what, body, a = [], ms = 60000) => {
    for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) if (await script(body, a)) return;
    throw new Error(`timed out waiting for ${what}`);
  };
  await until("the editor", "return !!document.querySelector('[data-testid=editor-stage] canvas')");
  const window = xdotool("search", "--sync", "--onlyvisible", "--name", "Corvane Dravo").split("\n")[0];
  xdotool("windowsize", "--sync", window, "1500", "950");
  xdotool("windowfocus", "--sync", window);
  const pointerClick = async (selector, dx, dy, count) => {
    const [x, y] = await script(`const r = document.querySelector(arguments[0]).getBoundingClientRect(); return [Math.round(r.left + r.width * arguments[1]), Math.round(r.top + r.height * arguments[2])];`, [selector, dx, dy]);
    xdotool("mousemove", "--window", window, String(x), String(y));
    xdotool("click", "--repeat", String(count), "--delay", "60", "1");
  };

  /** One run into `selector` once `open` has made it take the keys: keys per second and the page's figures. */
  const typeInto = async (selector, open, close) => {
    await open();
    await until("the focus", `const el = document.querySelector(arguments[0]); return !!el && (document.activeElement === el || el.contains(document.activeElement));`, [selector]);
    await script(RECORDER, [selector, KEYS]);
    xdotool("type", "--delay", "1", TYPED);
    await until("the last key shown", "return window.__typing.shown > 0", [], 120000);
    const r = await script("return window.__typing");
    await close();
    return { rate: (KEYS * 1000) / (r.shown - r.start), script: r.script, task: r.task };
  };

  // The title's font as its typed text shows on the screen: its size times
  // the editor's scale of the slide.
  let font = SMALL;
  const readFont = async () => {
    font = await script(`const span = document.querySelector("[data-testid=text-overlay] span");
      const box = document.querySelector("[data-testid=text-overlay-box]");
      const st = getComputedStyle(span);
      const scale = box.getBoundingClientRect().width / box.offsetWidth;
      return st.fontStyle + " " + st.fontWeight + " " + (parseFloat(st.fontSize) * scale).toFixed(1) + "px " + st.fontFamily;`);
  };
  const field = (shown = font) => typeInto(
    "#typing-bench-field",
    async () => {
      await script(`document.getElementById("typing-bench-field")?.remove();
        const f = Object.assign(document.createElement("input"), { id: "typing-bench-field" });
        f.style.cssText = "position:fixed;left:40px;bottom:40px;width:900px;z-index:9999";
        f.style.font = arguments[0];
        document.body.appendChild(f); return true;`, [shown]);
      await pointerClick("#typing-bench-field", 0.5, 0.5, 1);
    },
    () => script(`document.getElementById("typing-bench-field").remove(); return true;`),
  );
  const slide = () => typeInto(
    "[data-testid=text-overlay]",
    () => pointerClick("[data-testid=editor-stage]", 0.5, 0.27, 2),
    async () => {
      await readFont();
      xdotool("key", "Escape");
      await until("the edit's end", "return !document.querySelector('[data-testid=text-overlay]')");
      xdotool("key", "ctrl+z");
    },
  );

  // A first run of each, untimed: it fills the caches.
  await slide();
  await field();
  const rates = { field: [], slide: [], small: [] };
  let last = null;
  for (let i = 0; i < RUNS; i++) {
    rates.small.push((await field(SMALL)).rate);
    rates.field.push((await field()).rate);
    last = await slide();
    rates.slide.push(last.rate);
  }
  const fieldRate = median(rates.field);
  const slideRate = median(rates.slide);
  // Each run's two figures come one right after the other: the ratio of a
  // pair holds however busy the machine is at that moment.
  const ratio = median(rates.field.map((f, i) => f / rates.slide[i]));
  failed = ratio > RATIO;
  console.log(`runs (keys per second): slide ${rates.slide.map((x) => x.toFixed(0)).join(" ")}; plain field ${rates.field.map((x) => x.toFixed(0)).join(" ")}`);
  console.log(
    `${"typing in a slide's text box".padEnd(32)} ${slideRate.toFixed(1).padStart(6)} keys/s   plain field ${fieldRate.toFixed(1).padStart(6)} keys/s   ` +
      `ratio ${ratio.toFixed(2)} (median of the runs' ratios; budget ${RATIO}x)${failed ? "  OVER" : ""}`,
  );
  const small = median(rates.small);
  console.log(`${"the plain field at 16 px".padEnd(32)} ${small.toFixed(1).padStart(6)} keys/s   (not budgeted: ${(small / slideRate).toFixed(2)} times the slide's rate, fewer pixels a glyph)`);
  if (verbose) console.log(`  the plain field's font: ${font}`);
  if (verbose && last) console.log(`  slide, last run, per key at the median: the page's script ${median(last.script).toFixed(1)} ms, its task until the next can run ${median(last.task).toFixed(1)} ms`);
} finally {
  await driver.end(session, scratch);
}
process.exit(failed ? 1 : 0);
