// Waits of any length up to 4294967295 ms on browser timers. A timeout above
// 2147483647 ms fires at once in browsers, so a long wait is a chain of
// timeouts of at most that length until the whole wait has passed (measured
// on the timer's clock, so a late timeout does not stretch the wait).
//
// API: waitFor(ms, fire, timer?) → cancel. `timer` defaults to the page's
// setTimeout, clearTimeout and Date.now; tests pass fake ones.

export const MAX_TIMEOUT_MS = 2147483647;

export interface WaitTimer {
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
  now(): number;
}

const pageTimer: WaitTimer = {
  setTimeout: (fn, ms) => globalThis.setTimeout(fn, ms),
  clearTimeout: (h) => globalThis.clearTimeout(h as ReturnType<typeof globalThis.setTimeout>),
  now: () => Date.now(),
};

/** Calls `fire` once after `ms` (non-finite or negative: 0); the returned function cancels it. */
export function waitFor(ms: number, fire: () => void, timer: WaitTimer = pageTimer): () => void {
  const wait = Number.isFinite(ms) ? Math.max(0, ms) : 0;
  const deadline = timer.now() + wait;
  let handle: unknown = null;
  let live = true;
  const arm = (left: number) => {
    handle = timer.setTimeout(tick, Math.min(MAX_TIMEOUT_MS, Math.max(0, left)));
  };
  function tick(): void {
    if (!live) return;
    const left = deadline - timer.now();
    if (left > 0) {
      arm(left);
      return;
    }
    live = false;
    fire();
  }
  arm(wait);
  return () => {
    if (!live) return;
    live = false;
    timer.clearTimeout(handle);
  };
}
