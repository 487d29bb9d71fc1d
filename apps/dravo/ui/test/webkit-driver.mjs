// WebKitWebDriver for the scripts that drive the program's test build in the
// real webview: the driver on a free local port, its data folder under
// `work`, a call of its protocol, and a session of a program opened with
// --automation.
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { createServer } from "node:net";
import { join, resolve } from "node:path";

const freePort = () => new Promise((done) => {
  const s = createServer().listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => done(port)); });
});

/**
 * Starts the driver with XDG_DATA_HOME in `work` (and `env` beside it) and
 * waits until it answers. `call(method, path, body)` answers the reply's
 * value; `openSession(program)` the new session's id, or throws.
 */
export async function startWebKitDriver({ work, env = {}, timeoutMs = 180000 }) {
  mkdirSync(join(work, "empty"), { recursive: true });
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore", cwd: join(work, "empty"), env: { ...process.env, XDG_DATA_HOME: join(work, "data"), ...env } });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const r = await fetch(base + path, { method, headers: { "Content-Type": "application/json" }, ...(body ? { body: JSON.stringify(body) } : {}), signal: AbortSignal.timeout(timeoutMs) });
    return (await r.json()).value;
  };
  for (let i = 0; i < 300; i++) {
    try { if ((await fetch(`${base}/status`)).ok) break; } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  const openSession = async (program) => {
    const opened = await call("POST", "/session", { capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: resolve(program), args: ["--automation"] } } } });
    if (!opened?.sessionId) throw new Error(`no session of ${program}: ${JSON.stringify(opened).slice(0, 300)}`);
    return opened.sessionId;
  };
  return { call, openSession, stop: () => driver.kill() };
}
