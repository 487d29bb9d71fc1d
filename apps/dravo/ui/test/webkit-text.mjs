#!/usr/bin/env node
// Typing on the canvas in the real webview (WebKitGTK, through
// WebKitWebDriver and the shell's test build), whose contenteditable and
// input events differ from Chromium's: the text page's script is brought into
// the program's own page and talks to the program's core; keys are typed
// through WebDriver's key actions, which reach the page as the window's own
// key presses. Each check names what the Chromium suite checks too;
// input-method compositions, which WebDriver cannot make, are left to it.
//
//   node apps/dravo/ui/test/webkit-text.mjs PROGRAM   (under an X server and a session bus)
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { uiBundle } from "./ui-bundle.mjs";
import { startWebKitDriver } from "./webkit-driver.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const program = process.argv[2];
if (!program) {
  process.stderr.write("usage: webkit-text.mjs PROGRAM\n");
  process.exit(2);
}
const EMU = 9525;
const work = mkdtempSync(join(tmpdir(), "dravo-webkit-text-"));
const driver = await startWebKitDriver({ work, env: { XDG_CONFIG_HOME: join(work, "config") } });
const { call } = driver;
let failed = false;
const check = (name, ok, detail = "") => {
  process.stdout.write(`${ok ? "ok  " : "FAIL"} ${name}${ok || !detail ? "" : `: ${detail}`}\n`);
  if (!ok) failed = true;
};
/** JSON text with object keys in order, so that two values compare as values. */
const canonical = (v) => JSON.stringify(v, (_, x) => (x && typeof x === "object" && !Array.isArray(x) ? Object.fromEntries(Object.entries(x).sort(([a], [b]) => (a < b ? -1 : 1))) : x));
const same = (name, expected, actual) => check(name, canonical(expected) === canonical(actual), `expected ${canonical(expected)}, got ${canonical(actual)}`);

const KEY = { Control: "\uE009", Shift: "\uE008", Backspace: "\uE003", Enter: "\uE007", Escape: "\uE00C", Left: "\uE012", Tab: "\uE004" };
let session;
try {
  session = await driver.openSession(program);
  const script = (body, args = []) => call("POST", `/session/${session}/execute/sync`, { script: body, args });
  const asyncScript = (body, args = []) => call("POST", `/session/${session}/execute/async`, { script: body, args });
  /** Calls an export of the text page and waits for its promise and the store's queue. */
  const page = (name, ...args) => asyncScript(
    `const done = arguments[arguments.length - 1]; const P = window.TextPage;
     Promise.resolve(P[arguments[0]](...arguments[1])).then(async (v) => { await P.settled(); requestAnimationFrame(() => requestAnimationFrame(() => done(v === undefined ? null : v))); },
       (e) => done({ thrown: String(e && e.message || e) }));`, [name, args]);
  /** Key presses: each item a key, or a list of keys held together. */
  const keys = async (...presses) => {
    const actions = [];
    for (const p of presses) {
      const held = Array.isArray(p) ? p : [...p].length === 1 || Object.values(KEY).includes(p) ? [p] : null;
      if (held) {
        for (const k of held) actions.push({ type: "keyDown", value: k });
        for (const k of [...held].reverse()) actions.push({ type: "keyUp", value: k });
      } else {
        for (const ch of p) actions.push({ type: "keyDown", value: ch }, { type: "keyUp", value: ch });
      }
    }
    await call("POST", `/session/${session}/actions`, { actions: [{ type: "key", id: "keyboard", actions }] });
    await call("DELETE", `/session/${session}/actions`);
    await page("settled");
  };
  const editing = () => page("editing");

  for (let i = 0; i < 200 && !(await script("return !!window.__corvaneBridge && document.readyState === 'complete'")); i++) await new Promise((r) => setTimeout(r, 100));
  const { js, css } = await uiBundle(resolve(here, "text-entry.tsx"), "TextPage");
  // The page's own view makes way for the text page, which sends its requests to the program's core and records the commands.
  await script(`
    document.body.replaceChildren(Object.assign(document.createElement("div"), { id: "root" }));
    document.getElementById("root").style.cssText = "position:absolute;left:40px;top:30px";
    const style = document.createElement("style"); style.textContent = arguments[0]; document.head.appendChild(style);
    window.__applied = [];
    window.__stageDispatch = async (text) => {
      const request = JSON.parse(text);
      if (request.type === "apply") window.__applied.push(request.command.type);
      const reply = await window.__corvaneBridge.invoke("dispatch", { request: text });
      return typeof reply === "string" ? reply : JSON.stringify(reply);
    };
    return true;`, [css]);
  await script(`${js}; window.TextPage = TextPage; return typeof window.TextPage;`);
  check("the text page runs in the program's page", (await script("return typeof window.TextPage")) === "object");

  const box = (id, paragraphs, props = {}) => ({
    id, name: `Text ${id}`, transform: { x: 100 * EMU, y: 100 * EMU, w: 400 * EMU, h: 150 * EMU, rotationDeg: 0 },
    kind: { kind: "auto", value: { geometry: "rect", text: { props: { anchor: "top", wrap: true, autofit: "none", ...props }, paragraphs } } },
  });
  const open = async (shape) => {
    await page("mount", [shape], [], 1280, 720, 1, false);
    await page("edit", shape.id);
    await script("window.__applied = []; return true;");
  };
  const applied = () => script("return window.__applied");

  await open(box(21, [{ runs: [{ text: "x" }] }]));
  same("the overlay has the focus", "text-overlay", await page("focused"));
  await keys("ab c");
  same("typing goes through the store", { shape: 21, text: "xab c", start: 5, end: 5 }, await editing());
  same("the page shows the edit text", "xab c", await script("return document.querySelector('[data-testid=text-overlay]').textContent"));
  await keys([KEY.Control, "z"]);
  same("local undo takes back the space and the c together", "xab", (await editing())?.text);
  await keys([KEY.Control, "z"]);
  same("and then the two letters", "x", (await editing())?.text);
  same("nothing reaches the core while typing", [], await applied());

  await open(box(22, [{ runs: [{ text: "hello world" }] }]));
  await keys([KEY.Control, KEY.Backspace]);
  same("Ctrl+Backspace deletes the word before the caret", "hello ", (await editing())?.text);
  await open(box(23, [{ runs: [{ text: "a\u{1F600}" }] }]));
  await keys(KEY.Backspace);
  same("Backspace after an emoji removes both code units", { text: "a", start: 1 }, (({ text, start }) => ({ text, start }))(await editing()));
  await keys([KEY.Shift, KEY.Enter], "b");
  same("Shift+Enter breaks the line inside the paragraph", "a\u000bb", (await editing())?.text);

  const bullet = { level: 1, bullet: { kind: "char", value: "•" } };
  await open(box(24, [{ props: bullet, runs: [{ text: "item" }] }]));
  await keys(KEY.Enter, "next");
  same("Enter makes a bulleted paragraph at the same level", ["•", "1"],
    await script("const b = document.querySelectorAll('[data-testid=text-overlay] [data-p]')[1]; return b && [b.dataset.bullet, b.dataset.level];"));
  await keys([KEY.Shift, KEY.Left], [KEY.Control, "b"]);
  same("Ctrl+B sends the typing and the bold as one step", ["compound"], await applied());
  same("and keeps the edit with its selection", { shape: 24, text: "item\nnext", start: 8, end: 9 }, await editing());
  same("and the focus", "text-overlay", await page("focused"));
  await keys(KEY.Escape);
  same("Escape commits", null, await editing());
  same("and sends nothing more when nothing changed since", ["compound"], await applied());

  await open(box(25, [{ runs: [{ text: "up" }] }], { vert: "rotate270" }));
  same("vertical text is edited in a frame turned by -90 degrees", [0, -1, 1, 0],
    await script("const m = new DOMMatrix(getComputedStyle(document.querySelector('[data-testid=text-overlay-frame]')).transform); return [m.a, m.b, m.c, m.d].map(Math.round);"));
  await keys("!");
  same("and types like any other", "up!", (await editing())?.text);
} catch (e) {
  check("the webview run", false, e instanceof Error ? e.message : String(e));
} finally {
  await driver.end(session, work);
}
process.exit(failed ? 1 : 0);
