// Code or data the start of the page does not draw with, loaded on first
// need: a view that draws with it reads it at once (null until it is there)
// and is told when it arrives; anything that must not go on without it (a
// slide picture, a show, an operation that makes what it draws) waits for
// `load`.

export class OnDemand<T> {
  private value: T | null = null;
  private loading: Promise<T> | null = null;
  private readonly listeners = new Set<() => void>();

  constructor(private readonly importValue: () => Promise<T>) {}

  /** The value when it has loaded, else null. */
  readonly current = (): T | null => this.value;

  /** Calls `listener` once the value has loaded; answers the unsubscribe. */
  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** The value, loading it on the first call; a failed load is tried again by the next call. */
  load(): Promise<T> {
    if (this.value) return Promise.resolve(this.value);
    this.loading ??= this.importValue().then(
      (value) => {
        this.value = value;
        this.loading = null;
        for (const l of [...this.listeners]) l();
        return value;
      },
      (e: unknown) => {
        this.loading = null;
        throw e;
      },
    );
    return this.loading;
  }
}

/** Calls `run` once the next frame has been painted (a task after it); answers the cancel. */
export function afterPaint(run: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => {
    timer = setTimeout(run, 0);
  });
  return () => {
    cancelAnimationFrame(frame);
    if (timer !== undefined) clearTimeout(timer);
  };
}

/**
 * Calls `run` in the page's next idle moment, or after `timeoutMs` at the
 * latest (at once where the page has no idle callbacks); answers the cancel.
 */
export function whenIdle(run: () => void, timeoutMs: number): () => void {
  if (typeof requestIdleCallback !== "function") {
    run();
    return () => undefined;
  }
  const id = requestIdleCallback(() => run(), { timeout: timeoutMs });
  return () => cancelIdleCallback(id);
}

/**
 * Which of `kinds` a value (shapes, a slide, a deck's layouts and master)
 * holds a shape of anywhere, groups entered: one walk, ended once every
 * kind is found.
 */
export function shapeKindsIn(value: unknown, kinds: readonly string[]): Set<string> {
  const found = new Set<string>();
  // Whether every kind has been found.
  const walk = (v: unknown, depth: number): boolean => {
    if (depth > 64 || v === null || typeof v !== "object") return false;
    if (Array.isArray(v)) return v.some((x) => walk(x, depth + 1));
    const o = v as Record<string, unknown>;
    if (typeof o.kind === "string" && kinds.includes(o.kind) && typeof o.value === "object") {
      found.add(o.kind);
      if (found.size === kinds.length) return true;
    }
    for (const k in o) if (walk(o[k], depth + 1)) return true;
    return false;
  };
  walk(value, 0);
  return found;
}

/** Whether a value holds a shape of `kind` anywhere, groups entered. */
export const holdsShapeKind = (value: unknown, kind: string): boolean => shapeKindsIn(value, [kind]).size > 0;
