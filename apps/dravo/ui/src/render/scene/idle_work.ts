// Work a frame does not need, done when the page is idle: the bitmaps a
// slide's shapes are kept as and their hit bitmaps. A slide that comes on
// the stage (another slide chosen, an undo that brings one back) is drawn
// at once from its shapes; its bitmaps are made a quiet moment after that,
// a slice at a time, so that neither the edit that showed it nor the next
// key waits for them — and a slide that was only passed through (undo
// pressed again, arrows held down in the slide list) costs none.

import { afterPaint } from "../../platform/loading/on_demand";

// How long after a job comes to an empty queue the work starts.
const QUIET_MS = 250;
// At most this much work in one go.
const SLICE_MS = 4;
// How long the work may then wait for an idle moment.
const IDLE_TIMEOUT_MS = 1000;

export class IdleWork {
  private readonly jobs = new Set<() => void>();
  private handle: { cancel(): void } | null = null;
  private held = false;

  /** Runs `job` when the page is next idle; a job added again while it waits runs once. */
  add(job: () => void): void {
    this.jobs.add(job);
    this.schedule();
  }

  /** Forgets `job` if it has not run yet. */
  remove(job: () => void): void {
    this.jobs.delete(job);
    if (this.jobs.size === 0) this.stop();
  }

  /**
   * Holds the waiting jobs, and those added after, until let go (a scene
   * kept hidden makes no bitmaps); let go, they wait for a quiet moment.
   */
  hold(held: boolean): void {
    if (this.held === held) return;
    this.held = held;
    if (held) this.stop();
    else this.schedule();
  }

  /** Runs every waiting job now. */
  flush(): void {
    this.stop();
    for (const job of this.jobs) {
      this.jobs.delete(job);
      job();
    }
  }

  /** Drops every job that has not run. */
  dispose(): void {
    this.jobs.clear();
    this.stop();
  }

  private stop(): void {
    this.handle?.cancel();
    this.handle = null;
  }

  private schedule(): void {
    if (this.held || this.handle || this.jobs.size === 0) return;
    const timer = setTimeout(() => this.whenIdle(), QUIET_MS);
    this.handle = { cancel: () => clearTimeout(timer) };
  }

  private whenIdle(): void {
    if (typeof requestIdleCallback !== "function") {
      const timer = setTimeout(() => {
        const start = performance.now();
        this.run(() => performance.now() - start < SLICE_MS);
      }, 0);
      this.handle = { cancel: () => clearTimeout(timer) };
      return;
    }
    const id = requestIdleCallback((d) => {
      const start = performance.now();
      this.run(() => performance.now() - start < SLICE_MS && (d.didTimeout || d.timeRemaining() > 0));
    }, { timeout: IDLE_TIMEOUT_MS });
    this.handle = { cancel: () => cancelIdleCallback(id) };
  }

  private run(more: () => boolean): void {
    this.handle = null;
    try {
      for (const job of this.jobs) {
        this.jobs.delete(job);
        job();
        if (!more()) break;
      }
    } finally {
      // The rest in the next idle moment.
      if (this.jobs.size > 0 && !this.held) this.whenIdle();
    }
  }
}

/** Work done ahead of need, with a guess of how long it takes. */
export interface AheadJob {
  /** The guessed time in ms. */
  readonly cost: number;
  run(): void;
}

// An idle moment is at most 50 ms long: work guessed longer is never done ahead.
const LONGEST_MS = 40;
// Without idle callbacks, work ahead waits this long after it is asked for
// or after the last input, and is only done when guessed this short.
const PLAIN_QUIET_MS = 250;
const PLAIN_LONGEST_MS = 6;

/**
 * Work done ahead of need, one job at a time: each runs in an idle moment
 * whose time left holds its guessed cost, so that no frame waits for it.
 * Input (a key, a press, a wheel turn) cancels the moment asked for, and
 * another is asked for once the input has been handled. `next` answers the
 * job to do now, among those guessed to take at most `longest` ms, or null
 * when none is left; it is asked again after each job and at each `wake`.
 */
export class AheadWork {
  private handle: { cancel(): void } | null = null;
  private readonly inputs = ["keydown", "pointerdown", "wheel"] as const;
  private readonly onInput = () => {
    if (!this.handle) return;
    this.handle.cancel();
    this.handle = null;
    this.later();
  };

  constructor(private readonly next: (longest: number) => AheadJob | null) {
    if (typeof window === "undefined") return;
    for (const type of this.inputs) window.addEventListener(type, this.onInput, { capture: true, passive: true });
  }

  /** Looks for work to do ahead when the page is next idle. */
  wake(): void {
    if (this.handle) return;
    this.later();
  }

  /**
   * Does the first job in the task after the next frame, idle or not (the
   * rest as the page is idle): for work likely needed before the page is
   * next idle, such as at the start, where the start's own work leaves no
   * idle moment before the first input.
   */
  soon(): void {
    this.handle?.cancel();
    const stop = afterPaint(() => this.turn(LONGEST_MS, () => LONGEST_MS));
    this.handle = { cancel: stop };
  }

  dispose(): void {
    this.handle?.cancel();
    this.handle = null;
    if (typeof window === "undefined") return;
    for (const type of this.inputs) window.removeEventListener(type, this.onInput, { capture: true });
  }

  private later(): void {
    if (typeof requestIdleCallback !== "function") {
      const timer = setTimeout(() => this.turn(PLAIN_LONGEST_MS, () => PLAIN_LONGEST_MS), PLAIN_QUIET_MS);
      this.handle = { cancel: () => clearTimeout(timer) };
      return;
    }
    const id = requestIdleCallback((d) => this.turn(LONGEST_MS, () => d.timeRemaining()));
    this.handle = { cancel: () => cancelIdleCallback(id) };
  }

  private turn(longest: number, left: () => number): void {
    this.handle = null;
    const job = this.next(longest);
    if (!job) return;
    // Too little of this idle moment left: the next one.
    if (job.cost > left()) { this.later(); return; }
    try {
      job.run();
    } finally {
      this.later();
    }
  }
}
