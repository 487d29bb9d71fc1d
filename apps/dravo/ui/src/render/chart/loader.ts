// The chart code, loaded when a chart is first drawn, inserted or asked for:
// the start of the page draws no chart. A view that draws charts reads the
// loaded code at once (null until it is there) and is told when it arrives;
// anything that must not go on without it (a slide picture, a show, an
// operation that makes a chart) waits for `load`.

export type ChartCode = typeof import("./code");

export class ChartCodeLoader {
  private code: ChartCode | null = null;
  private loading: Promise<ChartCode> | null = null;
  private readonly listeners = new Set<() => void>();

  constructor(private readonly importCode: () => Promise<ChartCode>) {}

  /** The code when it has loaded, else null. */
  readonly current = (): ChartCode | null => this.code;

  /** Calls `listener` once the code has loaded; answers the unsubscribe. */
  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** The code, loading it on the first call; a failed load is tried again by the next call. */
  load(): Promise<ChartCode> {
    if (this.code) return Promise.resolve(this.code);
    this.loading ??= this.importCode().then(
      (code) => {
        this.code = code;
        this.loading = null;
        for (const l of [...this.listeners]) l();
        return code;
      },
      (e: unknown) => {
        this.loading = null;
        throw e;
      },
    );
    return this.loading;
  }
}

/** The page's one chart code. */
export const chartCode = new ChartCodeLoader(() => import("./code"));

/** Whether a value (shapes, a slide, a deck's parts) holds a chart shape anywhere, groups entered. */
export function holdsChart(value: unknown, depth = 0): boolean {
  if (depth > 64 || value === null || typeof value !== "object") return false;
  if (Array.isArray(value)) return value.some((v) => holdsChart(v, depth + 1));
  const o = value as Record<string, unknown>;
  if (o.kind === "chart" && typeof o.value === "object") return true;
  for (const k in o) if (holdsChart(o[k], depth + 1)) return true;
  return false;
}
