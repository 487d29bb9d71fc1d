#!/usr/bin/env node
// The window's own engine where it lays out and takes keys otherwise than
// Chromium: the real webview (WebKitGTK, the shell's test build opened by
// WebKitWebDriver), keys sent to the window as X key presses (xdotool). A
// folded ribbon group's popup at the window's right edge stays inside the
// window with all its tools; the slide's focus ring shows in the window's
// picture, and Escape out of a text edit leaves the keyboard on the slide;
// a double-click into a table whose cells a drag selected puts the caret in
// that cell; choosing the interface language by typing in
// the backstage's select, as fast as a typist does, ends on the language
// the select shows, which the interface turns to and stores, however the
// catalogues of the languages passed on the way arrive.
//
//   node apps/dravo/ui/test/webkit-window.mjs PROGRAM   (under an X server and a session bus)
import { spawnSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PNG } from "pngjs";

import { startWebKitDriver } from "./webkit-driver.mjs";

const program = process.argv[2];
if (!program) {
  process.stderr.write("usage: webkit-window.mjs PROGRAM\n");
  process.exit(2);
}
let failed = false;
const check = (name, ok, detail = "") => {
  process.stdout.write(`${ok ? "ok  " : "FAIL"} ${name}${ok || !detail ? "" : `: ${detail}`}\n`);
  if (!ok) failed = true;
};
const xdotool = (...a) => {
  const r = spawnSync("xdotool", a, { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`xdotool ${a.join(" ")}: ${r.stderr.trim()}`);
  return r.stdout.trim();
};

const work = mkdtempSync(join(tmpdir(), "dravo-webkit-window-"));
const driver = await startWebKitDriver({ work, env: { XDG_CONFIG_HOME: join(work, "config") } });
const { call } = driver;
let session;
try {
  session = await driver.openSession(program);
  const script = (body, args = []) => call("POST", `/session/${session}/execute/sync`, { script: body, args });
  const until = async (what, body, args = []) => {
    for (const end = Date.now() + 60000; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) if (await script(body, args)) return;
    throw new Error(`timed out waiting for ${what}`);
  };
  const SELECT = "[data-testid=backstage] [data-testid=language-select] select";
  const window = () => xdotool("search", "--sync", "--onlyvisible", "--name", "Corvane Dravo").split("\n")[0];

  // The popup of the Drawing group, folded in a window 1200 px wide.
  await call("POST", `/session/${session}/window/rect`, { width: 1200, height: 800 });
  await until("the window 1200 px wide", "return window.innerWidth === 1200 && !!document.querySelector('[data-ribbon-tab=home]')");
  await script(`document.querySelector('[data-ribbon-tab=home]').click(); return true;`);
  const DRAWING = '[data-testid=ribbon-panel] [data-folded][data-group="Drawing"] > button';
  await until("the folded Drawing group", `return !!document.querySelector(arguments[0])`, [DRAWING]);
  await script(`document.querySelector(arguments[0]).click(); return true;`, [DRAWING]);
  await until("its popup placed", "const e = document.querySelector('[data-testid=ribbon-group-popup]'); return !!e && getComputedStyle(e).visibility === 'visible'");
  const popup = await script(`const e = document.querySelector('[data-testid=ribbon-group-popup]'); const r = e.getBoundingClientRect();
    const out = [...e.querySelectorAll("button")].filter((b) => { const c = b.getBoundingClientRect(); return c.left < r.left - 0.5 || c.right > r.right + 0.5 || c.right > window.innerWidth; });
    return { left: r.left, right: r.right, width: window.innerWidth, outside: out.map((b) => b.getAttribute("aria-label") ?? b.textContent) };`);
  check("the folded Drawing group's popup lies inside a 1200 px window with all its tools",
    popup.left >= 0 && popup.right <= popup.width && popup.outside.length === 0, JSON.stringify(popup));
  await script(`document.querySelector(arguments[0]).click(); return true;`, [DRAWING]);

  // The slide's ring, in the pictures the window draws: F6 from the ribbon to the slide list and the slide.
  const w0 = window();
  xdotool("windowfocus", "--sync", w0);
  const region = () => script("return document.activeElement?.closest('[data-region]')?.dataset.region ?? null");
  /** The X server's picture of the screen, at the stage host's sides (1 px inside the middle of each). */
  const edges = async () => {
    const geometry = Object.fromEntries(xdotool("getwindowgeometry", "--shell", w0).split("\n").map((l) => l.split("=")));
    const r = await script("const r = document.querySelector('[data-testid=stage-host]').getBoundingClientRect(); return [r.left, r.top, r.width, r.height].map(Math.round);");
    const shot = spawnSync("import", ["-window", "root", "png:-"], { maxBuffer: 1 << 28 });
    if (shot.status !== 0) throw new Error(`import: ${String(shot.stderr).trim()}`);
    const png = PNG.sync.read(shot.stdout);
    const [x0, y0] = [Number(geometry.X) + r[0], Number(geometry.Y) + r[1]];
    const at = (x, y) => [...png.data.subarray(((y0 + y) * png.width + x0 + x) * 4, ((y0 + y) * png.width + x0 + x) * 4 + 3)].join(",");
    return [at(1, r[3] >> 1), at(r[2] >> 1, 1), at(r[2] - 2, r[3] >> 1), at(r[2] >> 1, r[3] - 2)];
  };
  await script("document.querySelector('[data-ribbon-tab=home]').focus(); return true;");
  const before = await edges();
  for (let i = 0; i < 4 && (await region()) !== "slide"; i++) xdotool("key", "F6");
  await until("the slide's focus", "return document.activeElement?.dataset.region === 'slide'");
  // The window draws the change a little later: pictures until all four sides changed, or 10 s.
  let after = await edges();
  for (const end = Date.now() + 10000; Date.now() < end && !after.every((c, i) => c !== before[i]); ) after = await edges();
  check("the slide's focus ring shows on its four sides in the window's picture", after.every((c, i) => c !== before[i]), `${JSON.stringify(before)} then ${JSON.stringify(after)}`);
  await script(`const r = document.querySelector("[data-testid=editor-stage]").getBoundingClientRect(); window.__at = [r.left + r.width / 2, r.top + r.height * 0.27]; return true;`);
  const [tx, ty] = (await script("return window.__at")).map(Math.round);
  xdotool("mousemove", "--window", w0, String(tx), String(ty));
  xdotool("click", "--repeat", "2", "--delay", "80", "1");
  await until("the text edit", "return !!document.querySelector('[data-testid=text-overlay]')");
  xdotool("type", "--delay", "12", "Ring");
  xdotool("key", "Escape");
  await until("the edit's end", "return !document.querySelector('[data-testid=text-overlay]')");
  check("Escape out of a text edit leaves the keyboard on the slide", (await region()) === "slide", `the focus is on ${await script("return document.activeElement?.tagName")}`);
  xdotool("key", "ctrl+z");

  // A table's cells selected by a drag, then a double-click on one of them and typing.
  const press = async (selector, count = 1) => {
    const [x, y] = await script(`const r = document.querySelector(arguments[0]).getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2].map(Math.round);`, [selector]);
    xdotool("mousemove", "--window", w0, String(x), String(y));
    xdotool("click", "--repeat", String(count), "--delay", "80", "1");
    return [x, y];
  };
  const cell = (rc) => `[data-testid=table-cell][data-cell="${rc}"]`;
  await press("[data-ribbon-tab=insert]");
  await until("the Insert tab's Table button", "return !!document.querySelector('[data-testid=ribbon-panel] button[aria-label=Table]')");
  await press("[data-testid=ribbon-panel] button[aria-label=Table]");
  await until("the table grid", "return !!document.querySelector('[aria-label=\"3 × 3 table\"]')");
  await press('[aria-label="3 × 3 table"]');
  await until("the table's cells", `return !!document.querySelector(arguments[0])`, [cell("1,1")]);
  const centre = (rc) => script(`const r = document.querySelector(arguments[0]).getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2].map(Math.round);`, [cell(rc)]);
  const [ax, ay] = await centre("0,0"), [bx, by] = await centre("1,1");
  xdotool("mousemove", "--window", w0, String(ax), String(ay));
  xdotool("mousedown", "1");
  for (let i = 1; i <= 8; i++) xdotool("mousemove", "--window", w0, String(Math.round(ax + ((bx - ax) * i) / 8)), String(Math.round(ay + ((by - ay) * i) / 8)));
  xdotool("mouseup", "1");
  await until("four cells selected", "return document.querySelectorAll('[data-testid=table-cell][aria-selected=true]').length === 4");
  await press(cell("1,0"), 2);
  xdotool("type", "--delay", "12", "in");
  xdotool("key", "Tab");
  xdotool("type", "--delay", "12", "next");
  xdotool("key", "Escape");
  const cells = async () => {
    const reply = await call("POST", `/session/${session}/execute/async`, { script: `const done = arguments[arguments.length - 1];
      window.__corvaneBridge.invoke("dispatch", { request: '{"type":"getPresentation"}' }).then((r) => done(typeof r === "string" ? r : JSON.stringify(r)), (e) => done(String(e)));`, args: [] });
    const table = JSON.parse(reply).ok.presentation.slides[0].shapes.find((x) => x.kind.kind === "table");
    return JSON.stringify(table.kind.value.cells.map((r) => r.map((c) => (c.text?.paragraphs ?? []).map((q) => (q.runs ?? []).map((x) => x.text).join("")).join("\n"))));
  };
  const wanted = JSON.stringify([["", "", ""], ["in", "next", ""], ["", "", ""]]);
  await until("the cells' texts", "return !document.querySelector('[data-testid=text-overlay]')").catch(() => undefined);
  let got = await cells();
  for (const end = Date.now() + 10000; got !== wanted && Date.now() < end; ) got = await cells();
  check("a double-click into drag-selected cells puts the keys in that cell and Tab in the next", got === wanted, got);

  // From Polish, as the fault was met: each time the select's own typing
  // passes a language (L: Latviešu, E: Eesti) before the one typed.
  for (const [typed, expected, name] of [["Eng", "en", "English"], ["Lie", "lt", "Lietuvių"], ["Eng", "en", "English"]]) {
    await until("the editor", "return !!document.querySelector('[data-testid=canvas-area]')");
    await script(`localStorage.setItem("corvane.locale", "pl"); location.reload(); return true;`);
    await until("the editor in Polish", "return document.documentElement.lang === 'pl' && !!document.querySelector('[data-testid=canvas-area]') && !!document.querySelector('[data-ribbon-tab=file]')");
    await script(`document.querySelector('[data-ribbon-tab=file]').click(); return true;`);
    await until("the backstage's language select", `return !!document.querySelector(arguments[0])`, [SELECT]);
    // What happened on the way, for the failure's message.
    await script(`const s = document.querySelector(arguments[0]); const log = window.__languageLog = [];
      window.__letters = 0;
      document.addEventListener("keyup", (e) => { if (e.key.length === 1) window.__letters++; }, true);
      for (const type of ["keyup", "change"]) s.addEventListener(type, (e) => log.push(type + (e.key ? " " + e.key : "") + " " + s.value));
      new MutationObserver(() => log.push("shows " + document.documentElement.lang)).observe(document.documentElement, { attributeFilter: ["lang"] });
      s.focus(); return true;`, [SELECT]);
    const w = window();
    xdotool("windowfocus", "--sync", w);
    xdotool("type", "--delay", "12", typed);
    await until("the keys' arrival", "return window.__letters >= arguments[0]", [typed.length]);
    // Until the interface is in the language the select shows (a fault leaves them apart, and this waits out its time).
    await until("the interface in the select's language", "return document.documentElement.lang === document.querySelector(arguments[0]).value", [SELECT])
      .catch(() => undefined);
    const [lang, stored, shown, log] = await script(`const s = document.querySelector(arguments[0]);
      return [document.documentElement.lang, localStorage.getItem("corvane.locale"), s.selectedOptions[0]?.textContent ?? null, window.__languageLog];`, [SELECT]);
    const seen = JSON.stringify([lang, stored, shown]), want = JSON.stringify([expected, expected, name]);
    check(`"${typed}" typed from Polish shows, stores and turns to ${name}`, seen === want, `expected [language, stored, shown] ${want}, got ${seen} after ${log.join(", ")}`);
  }
} catch (e) {
  check("the webview run", false, e instanceof Error ? e.message : String(e));
} finally {
  await driver.end(session, work);
}
process.exit(failed ? 1 : 0);
