// What the benches of the program's own window share: a virtual X server
// and a session bus of their own, a home folder for each kind of start,
// one start timed from the server's pictures (build/bench/window-pictures)
// and the median of the runs.
import { spawnSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";

/**
 * Runs the bench `script` again with `args` under a session bus and a
 * virtual X server of its own (`screen` as "WxHxDEPTH"), so that nothing
 * else draws on the screen, and exits with its status; inside them, returns.
 */
export function underOwnServer(script, args, screen) {
  if (process.env.DRAVO_WINDOW_BENCH_INNER === "1") return;
  const r = spawnSync("dbus-run-session", ["--", "xvfb-run", "-a", "-s", `-screen 0 ${screen}`, process.execPath, script, ...args], {
    stdio: "inherit",
    env: { ...process.env, DRAVO_WINDOW_BENCH_INNER: "1", WAYLAND_DISPLAY: "" },
  });
  process.exit(r.status ?? 1);
}

/** A folder below `scratch` standing for a user's home, the same for every start of one kind. */
export function homeFolder(scratch, name) {
  const dir = join(scratch, name);
  for (const sub of ["data", "config", "cache", "runtime"]) mkdirSync(join(dir, sub), { recursive: true, mode: 0o700 });
  return {
    HOME: dir,
    XDG_DATA_HOME: join(dir, "data"),
    XDG_CONFIG_HOME: join(dir, "config"),
    XDG_CACHE_HOME: join(dir, "cache"),
    XDG_RUNTIME_DIR: join(dir, "runtime"),
  };
}

/** One start of `command` with `env` over the environment: the window-pictures line ({drawn_ms, shown_ms, changes}). */
export function timedStart(pictures, env, command, what, timeoutMs = 60000) {
  const r = spawnSync(pictures, ["--settle", "2000", "--timeout", String(timeoutMs), "--", ...command], {
    env: { ...process.env, ...env },
    encoding: "utf8",
    maxBuffer: 1 << 24,
  });
  if (r.status !== 0) throw new Error(`${what}: ${r.stderr.trim() || `window-pictures exited ${r.status}`}`);
  return JSON.parse(r.stdout.trim().split("\n").pop());
}

export const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/**
 * The document core's read of a deck (`bytesBase64`): a running dravo-core's
 * "openPptx" of it, reply included; the median of `runs`, each in a fresh core.
 */
export async function coreRead(CoreProcess, bytesBase64, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const core = new CoreProcess();
    try {
      await core.request(JSON.stringify({ type: "getPresentation" }));
      const text = JSON.stringify({ type: "openPptx", bytesBase64, name: "deck.pptx" });
      const start = performance.now();
      const reply = JSON.parse(await core.request(text));
      if (reply.err !== undefined) throw new Error(`core: ${JSON.stringify(reply.err)}`);
      times.push(performance.now() - start);
    } finally {
      core.close();
    }
  }
  return median(times);
}
