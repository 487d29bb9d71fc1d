// WebKitWebDriver for the scripts that drive the program's test build in the
// real webview: the driver on a free local port, its data folder under
// `work`, a call of its protocol, and a session of a program opened with
// --automation; `stop()` ends the driver and waits for the program it
// started, which writes its recent documents and recovery files into the
// data folder until it has quit, so that the folder can be removed after;
// `end(session, work)` closes a script's run with the session, the driver
// and the work folder.
import { spawn } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { join, resolve } from "node:path";

const freePort = () => new Promise((done) => {
  const s = createServer().listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => done(port)); });
});

/** The processes whose environment names `dataHome` as their XDG_DATA_HOME. */
const usersOf = (dataHome) => {
  const mark = `XDG_DATA_HOME=${dataHome}`;
  return readdirSync("/proc").filter((pid) => {
    if (!/^\d+$/.test(pid) || Number(pid) === process.pid) return false;
    try { return readFileSync(`/proc/${pid}/environ`, "latin1").split("\0").includes(mark); } catch { return false; }
  });
};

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
  const dataHome = join(work, "data");
  const exited = new Promise((done) => driver.once("exit", done));
  /** Ends the driver, then the program it started once it has had 10 s to quit. */
  const stop = async () => {
    driver.kill();
    await exited;
    const deadline = Date.now() + 10000;
    for (let left = usersOf(dataHome); left.length > 0; left = usersOf(dataHome)) {
      if (Date.now() > deadline) for (const pid of left) try { process.kill(Number(pid), "SIGKILL"); } catch { /* gone */ }
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  /** The end of a script's run: its session (when one was opened), the driver, and the work folder. */
  const end = async (session, work) => {
    if (session) await call("DELETE", `/session/${session}`).catch(() => undefined);
    await stop();
    rmSync(work, { recursive: true, force: true });
  };
  return { call, openSession, stop, end };
}
