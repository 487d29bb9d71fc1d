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

/** Whether a value (shapes, a slide, a deck's layouts and master) holds a shape of `kind` anywhere, groups entered. */
export function holdsShapeKind(value: unknown, kind: string, depth = 0): boolean {
  if (depth > 64 || value === null || typeof value !== "object") return false;
  if (Array.isArray(value)) return value.some((v) => holdsShapeKind(v, kind, depth + 1));
  const o = value as Record<string, unknown>;
  if (o.kind === kind && typeof o.value === "object") return true;
  for (const k in o) if (holdsShapeKind(o[k], kind, depth + 1)) return true;
  return false;
}
