// Work a frame does not need, done when the page is idle: the bitmaps a
// slide's shapes are kept as and their hit bitmaps. A slide that comes on
// the stage (another slide chosen, an undo that brings one back) is drawn
// at once from its shapes; its bitmaps are made a quiet moment after that,
// a slice at a time, so that neither the edit that showed it nor the next
// key waits for them — and a slide that was only passed through (undo
// pressed again, arrows held down in the slide list) costs none.

// How long after a job comes to an empty queue the work starts.
const QUIET_MS = 250;
// At most this much work in one go.
const SLICE_MS = 4;
// How long the work may then wait for an idle moment.
const IDLE_TIMEOUT_MS = 1000;

export class IdleWork {
  private readonly jobs = new Set<() => void>();
  private handle: { cancel(): void } | null = null;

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
    if (this.handle || this.jobs.size === 0) return;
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
      if (this.jobs.size > 0) this.whenIdle();
    }
  }
}
