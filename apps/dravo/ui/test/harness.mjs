// The page as a window of the shell shows it, in Debian's chromium: the
// built page served on the loopback address under the shell's content
// policy, the bridge global injected before the page script runs, every
// command answered by the shell's command mode, "dispatch" by the window's
// core in the shell, the one its file commands open documents in (or,
// without a shell build, "dispatch" by a real dravo-core per window label
// and the rest by a stand-in that answers from `dravo-tool app-context`).
//
//   import { launchBrowser, openPage } from "./harness.mjs";
//   const browser = await launchBrowser();
//   const { page, close } = await openPage(browser, { viewport: { width: 1200, height: 800 } });
//
// Environment: DRAVO_BUILD_DIR (default <clone>/build), DRAVO_UI_DIST
// (default $DRAVO_BUILD_DIR/ui/dist), DRAVO_SHELL (the shell program with
// its command mode; default $DRAVO_BUILD_DIR/tests/corvane-dravo-hooks when
// it exists).
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
export const cloneDir = resolve(here, "../../../..");
export const buildDir = process.env.DRAVO_BUILD_DIR ?? join(cloneDir, "build");
export const distDir = process.env.DRAVO_UI_DIST ?? join(buildDir, "ui", "dist");
const toolPath = join(buildDir, "bin", "dravo-tool");
const corePath = join(buildDir, "bin", "dravo-core");
const shellPath = process.env.DRAVO_SHELL ?? join(buildDir, "tests", "corvane-dravo-hooks");

/** The application context as the native side builds it. */
export function appContext() {
  return JSON.parse(execFileSync(toolPath, ["app-context"], { encoding: "utf8" }));
}

/** Whether the shell's command mode is there to answer non-document commands. */
export function hasShellCommandMode() {
  return existsSync(shellPath);
}

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".json": "application/json",
  ".woff2": "font/woff2",
};

/** Serves `dir` on 127.0.0.1 under `policy`; resolves to { origin, close }. */
export function serveDist(dir, policy) {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    const url = new URL(req.url ?? "/", "http://127.0.0.1");
    const path = url.pathname === "/" ? "/index.html" : decodeURIComponent(url.pathname);
    const file = normalize(join(root, path));
    if (!file.startsWith(root + sep) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
      return;
    }
    res.writeHead(200, {
      "Content-Type": contentTypes[extname(file)] ?? "application/octet-stream",
      "Content-Security-Policy": policy,
      "Access-Control-Allow-Origin": "*",
      "Cache-Control": "no-store",
    });
    res.end(readFileSync(file));
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      ok({ origin: `http://127.0.0.1:${port}`, close: () => new Promise((done) => server.close(() => done())) });
    });
  });
}

/** One dravo-core process: a request line in, a reply line out, in order. */
export class CoreProcess {
  constructor() {
    this.child = spawn(corePath, [], { stdio: ["pipe", "pipe", "inherit"] });
    this.waiting = [];
    this.failure = null;
    createInterface({ input: this.child.stdout }).on("line", (line) => this.waiting.shift()?.ok(line));
    this.child.on("exit", (code) => {
      this.failure = `dravo-core exited with ${code}`;
      for (const w of this.waiting.splice(0)) w.fail(this.failure);
    });
    this.child.on("error", (e) => {
      this.failure = `dravo-core did not start: ${e.message}`;
      for (const w of this.waiting.splice(0)) w.fail(this.failure);
    });
  }
  request(text) {
    if (this.failure) return Promise.reject(this.failure);
    if (text.includes("\n")) return Promise.reject("the request text holds a line feed");
    return new Promise((ok, fail) => {
      this.waiting.push({ ok, fail });
      this.child.stdin.write(text + "\n");
    });
  }
  close() {
    this.child.stdin.end();
  }
}

// The shell keeps its recent list, recovery files and connections in the
// data folder. Each test file gets one of its own, unless the test names
// one: test files run side by side, and none may see another's files (or
// the user's).
let dataHome = null;
function shellDataHome() {
  if (process.env.XDG_DATA_HOME) return process.env.XDG_DATA_HOME;
  if (!dataHome) {
    const made = mkdtempSync(join(tmpdir(), "dravo-harness-data-"));
    process.on("exit", () => rmSync(made, { recursive: true, force: true }));
    dataHome = made;
  }
  return dataHome;
}

/** The shell's command mode: one JSON line {label, command, args} in, one reply line out (answered as its text). */
class ShellProcess {
  constructor(dialogAnswersFile) {
    const args = ["--command-mode"];
    if (dialogAnswersFile) args.push("--dialog-answers", dialogAnswersFile);
    this.child = spawn(shellPath, args, {
      stdio: ["pipe", "pipe", "inherit"],
      cwd: tmpdir(),
      env: { ...process.env, XDG_DATA_HOME: shellDataHome() },
    });
    this.waiting = [];
    createInterface({ input: this.child.stdout }).on("line", (line) => this.waiting.shift()?.(line));
  }
  call(label, command, args) {
    return new Promise((ok) => {
      this.waiting.push(ok);
      this.child.stdin.write(JSON.stringify({ label, command, args }) + "\n");
    });
  }
  close() {
    this.child.stdin.end();
  }
}

/** Without the shell: answers "ping" from the native context, refuses the rest. */
class StandIn {
  constructor(context) {
    this.context = context;
  }
  call(label, command) {
    if (command === "ping") return { ok: this.context.identity };
    return { err: `no shell command mode to answer ${command} (build corvane-dravo-hooks)` };
  }
  close() {}
}

function globMatch(pattern, label) {
  const re = new RegExp("^" + pattern.split("*").map((s) => s.replace(/[.+?^${}()|[\]\\]/g, "\\$&")).join(".*") + "$");
  return re.test(label);
}

// The bridge global, as the shell's window layer defines it (invoke,
// events, currentWindow, windows). Runs in the page before its own scripts;
// the harness binding answers the text of {ok} or {err}, read in the page
// as the window layer reads the shell's answer, and a failure reaches the
// page's caller as the bare value.
const bridgeScript = () => {
  const call = (command, args) =>
    window.__corvaneHarnessCallText(command, args ?? {}).then((text) => {
      const r = JSON.parse(text);
      if ("ok" in r) return r.ok;
      throw r.err;
    });
  const listeners = new Map();
  window.__corvaneHarnessEvent = (name, payload) =>
    (listeners.get(name) ?? []).slice().forEach((l) => l({ event: name, payload }));
  const bridge = Object.freeze({
    invoke: (command, args) => call(command, args),
    events: Object.freeze({
      listen(name, listener) {
        const list = listeners.get(name) ?? [];
        list.push(listener);
        listeners.set(name, list);
        return Promise.resolve(() => {
          const now = listeners.get(name) ?? [];
          const at = now.indexOf(listener);
          if (at >= 0) now.splice(at, 1);
        });
      },
    }),
    currentWindow: () => call("plugin:window|current", {}),
    windows: Object.freeze({
      list: () => call("plugin:window|list", {}),
      create: (label, page, place) =>
        call("plugin:window|create", {
          label,
          ...(page === undefined ? {} : { page }),
          ...(place?.x !== undefined ? { x: place.x, y: place.y, fullscreen: place.fullscreen === true } : {}),
          ...(place?.title !== undefined ? { title: place.title } : {}),
          ...(place?.width !== undefined ? { width: place.width, height: place.height } : {}),
        }),
      close: (label) => call("plugin:window|close", label === undefined ? {} : { label }),
    }),
  });
  Object.defineProperty(window, "__corvaneBridge", { value: bridge, enumerable: false, configurable: false, writable: false });
  // Every content-policy violation, for the tests to see.
  window.__cspViolations = [];
  document.addEventListener("securitypolicyviolation", (e) =>
    window.__cspViolations.push({ directive: e.violatedDirective, blocked: e.blockedURI, sample: e.sample }),
  );
};

// The window layer's own calls by the framework command each stands for.
const layerCommands = {
  "plugin:window|list": "plugin:window|get_all_windows",
  "plugin:window|create": "plugin:webview|create_webview_window",
  "plugin:window|close": "plugin:window|close",
};

/** Chromium from PATH with the project's flags (and `extraArgs`) and a fresh profile. */
export async function launchBrowser(extraArgs = []) {
  const exe = ["chromium", "chromium-browser"].map((n) => {
    try {
      return execFileSync("sh", ["-c", `command -v ${n}`], { encoding: "utf8" }).trim();
    } catch {
      return "";
    }
  }).find((p) => p);
  if (!exe) throw new Error("no chromium on PATH (scripts/install-deps installs it)");
  // Playwright gives every launch a fresh profile directory of its own (it
  // refuses a --user-data-dir among the arguments) and adds --no-sandbox.
  return chromium.launch({
    executablePath: exe,
    headless: true,
    args: [
      "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", ...extraArgs,
    ],
  });
}

/** What a test answers for an "apply" the core is not to see: a refusal. */
export const REFUSED_FOR_THE_TEST = JSON.stringify({ err: { code: "invalid_command", message: "refused for the test" } });

/**
 * A bundled test entry on `page` over a real dravo-core: its script and
 * styles on an empty document with a root element (`rootStyle` its style),
 * the page's requests answered by `core` through the binding `binding`.
 * Every "apply" command goes to `onApply` first; a text it returns is the
 * answer in place of the core's.
 * @param {import("playwright-core").Page} page
 * @param {{ js: string, css: string, binding: string, core: { request(text: string): Promise<string> },
 *   rootStyle?: string, onApply?: (command: any) => string | undefined }} options
 */
export async function openEntryPage(page, { js, css, binding, core, rootStyle = "", onApply = undefined }) {
  await page.exposeBinding(binding, async (_src, text) => {
    const request = JSON.parse(text);
    if (request.type === "apply" && request.command) {
      const answer = onApply?.(request.command);
      if (typeof answer === "string") return answer;
    }
    return core.request(text);
  });
  const style = rootStyle ? ` style="${rootStyle}"` : "";
  await page.setContent(`<!doctype html><html><body style="margin:0"><div id="root"${style}></div></body></html>`);
  await page.addStyleTag({ content: css });
  await page.addScriptTag({ content: js });
}

/**
 * Opens the page as the window "main" (or `label`). `dialogAnswers`: the
 * paths the shell's file dialogs answer, in turn (the command mode's
 * --dialog-answers). `dist`: another page directory. Resolves to { page,
 * close, calls, titles, windows, context }: every call the page made, the titles it
 * set, the window labels it sees and the browser context. `commands`: the test's own answers
 * ({ok} or {err}) to commands by name, in place of the shell's.
 */
export async function openPage(browser, { dialogAnswers = [], viewport = { width: 1200, height: 800 }, dist = distDir, label = "main", commands = {} } = {}) {
  const context = appContext();
  const server = await serveDist(dist, context.contentSecurityPolicy);
  const scratch = mkdtempSync(join(tmpdir(), "dravo-harness-"));
  let answersFile = null;
  if (dialogAnswers.length) {
    answersFile = join(scratch, "dialog-answers");
    writeFileSync(answersFile, dialogAnswers.map(String).join("\n") + "\n");
  }
  const cores = new Map();
  const shell = hasShellCommandMode() ? new ShellProcess(answersFile) : new StandIn(context);
  const calls = [];
  const windows = new Set([label]);
  const titles = new Map();
  const browserContext = await browser.newContext({ viewport });
  const page = await browserContext.newPage();
  const granted = (command) => context.allowed[command]?.some((p) => globMatch(p, label)) ?? false;
  // The answer: an object, or the text of one as the shell wrote it.
  const answer = async (command, args) => {
    calls.push({ command, args });
    if (command === "dispatch" && !(shell instanceof ShellProcess)) {
      if (typeof args?.request !== "string") return { err: "dispatch needs a request text" };
      if (!cores.has(label)) cores.set(label, new CoreProcess());
      try {
        return { ok: await cores.get(label).request(args.request) };
      } catch (e) {
        return { err: String(e) };
      }
    }
    if (Object.hasOwn(commands, command)) return commands[command](args ?? {});
    if (command === "plugin:window|current") return { ok: { label } };
    if (command.startsWith("plugin:")) {
      // The window layer's part: the grants decide, as the shell's do.
      const framework = layerCommands[command] ?? command;
      if (!granted(framework)) return { err: `command ${command} is not allowed in window ${label}` };
      if (command === "plugin:window|list") return { ok: [...windows] };
      if (command === "plugin:window|create") {
        windows.add(String(args.label));
        return { ok: null };
      }
      if (command === "plugin:window|close") {
        windows.delete(String(args.label ?? label));
        return { ok: null };
      }
      if (command === "plugin:window|set_title") {
        titles.set(String(args.label ?? label), String(args.value));
        return { ok: null };
      }
      if (command === "plugin:window|scale_factor") return { ok: 1 };
      return { err: `command ${command} not found` };
    }
    return shell.call(label, command, args ?? {});
  };
  // The bridge's binding answers text: an answer as large as a whole
  // document crosses into the page as one string, not as objects.
  await page.exposeBinding("__corvaneHarnessCallText", async (_source, command, args) => {
    const a = await answer(command, args);
    return typeof a === "string" ? a : JSON.stringify(a);
  });
  await page.exposeBinding("__corvaneHarnessCall", async (_source, command, args) => {
    const a = await answer(command, args);
    return typeof a === "string" ? JSON.parse(a) : a;
  });
  await page.addInitScript(bridgeScript);
  await page.goto(`${server.origin}/index.html`);
  return {
    page,
    calls,
    titles,
    windows,
    origin: server.origin,
    /** The browser context: further pages of the same origin (an audience window) open here. */
    context: browserContext,
    async close() {
      await browserContext.close();
      for (const c of cores.values()) c.close();
      shell.close();
      await server.close();
      rmSync(scratch, { recursive: true, force: true });
    },
  };
}

/**
 * A double click at (x, y) as a person makes it: two presses 120 ms apart by
 * the events' own clock, the second counted as the second of the sequence.
 * `between` waits for what the first click brings about before the second
 * press comes (a folder's entries under the pointer, a row selected).
 * @param {import("playwright-core").Page} page
 * @param {number} x
 * @param {number} y
 * @param {() => Promise<unknown>} between
 */
export async function personDoubleClick(page, x, y, between) {
  const cdp = await page.context().newCDPSession(page);
  const start = Date.now() / 1000;
  const send = (type, clickCount, ms) =>
    cdp.send("Input.dispatchMouseEvent", { type, x, y, button: type === "mouseMoved" ? "none" : "left", buttons: type === "mousePressed" ? 1 : 0, clickCount, timestamp: start + ms / 1000 });
  try {
    await send("mouseMoved", 0, 0);
    await send("mousePressed", 1, 10);
    await send("mouseReleased", 1, 30);
    await between();
    await send("mousePressed", 2, 130);
    await send("mouseReleased", 2, 150);
  } finally {
    await cdp.detach();
  }
}
