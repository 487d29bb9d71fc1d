// Preset and connector outlines from the document core, one cache per page:
// queries asked for in one turn go out as one "shapePaths" request; at most
// 5000 answers are kept, the oldest dropped first; a failed batch stores
// null for each of its queries so they are not asked again.

import type { PathQuery, Shape } from "../../platform/model/generated";

export type ShapePathResult = unknown;
export type ShapePathFetcher = (queries: PathQuery[]) => Promise<ShapePathResult[]>;

export const SHAPE_PATH_LIMIT = 5000;

/** The cache key: the kind's JSON, the size rounded to integers, the adjust values sorted by name. */
export function shapePathKey(q: PathQuery): string {
  const adjust = Object.entries(q.adjust ?? {})
    .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
    .map(([name, v]) => `${name}=${v}`)
    .join(",");
  return `${JSON.stringify(q.kind)}|${Math.round(q.w)}x${Math.round(q.h)}|${adjust}`;
}

function withAdjust(q: PathQuery, adjust: Record<string, number> | undefined): PathQuery {
  return adjust && Object.keys(adjust).length > 0 ? { ...q, adjust } : q;
}

/** The outline query of a shape, or null for a shape drawn without one. */
export function shapeQueryOf(shape: Shape): PathQuery | null {
  const { w, h } = shape.transform;
  const k = shape.kind;
  switch (k.kind) {
    case "auto":
      return withAdjust({ kind: { kind: "preset", value: k.value.geometry }, w, h }, k.value.adjust);
    case "connector": {
      const value: { kind: NonNullable<typeof k.value.kind>; bends?: number } = { kind: k.value.kind ?? "straight" };
      if (k.value.bends !== undefined) value.bends = k.value.bends;
      return withAdjust({ kind: { kind: "connector", value }, w, h }, k.value.adjust);
    }
    case "picture": {
      const geometry = k.value.props?.geometry;
      if (!geometry || geometry === "rect") return null;
      return withAdjust({ kind: { kind: "preset", value: geometry }, w, h }, k.value.props?.adjust);
    }
    default:
      return null;
  }
}

export class ShapePathCache {
  private readonly map = new Map<string, ShapePathResult | null>();
  private readonly pending = new Map<string, PathQuery>();
  private readonly waiting = new Map<string, { promise: Promise<void>; release: () => void }>();
  private fetcher: ShapePathFetcher | null = null;
  private flushScheduled = false;
  private readonly listeners = new Set<() => void>();
  version = 0;

  constructor(private readonly limit = SHAPE_PATH_LIMIT) {}

  setFetcher(fetcher: ShapePathFetcher | null): void {
    this.fetcher = fetcher;
    if (fetcher && this.pending.size > 0) this.schedule();
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** The cached answer; undefined after queueing a request for it. */
  get(q: PathQuery): ShapePathResult | null | undefined {
    const key = shapePathKey(q);
    if (this.map.has(key)) return this.map.get(key);
    this.request(key, q);
    return undefined;
  }

  peek(q: PathQuery): ShapePathResult | null | undefined {
    return this.map.get(shapePathKey(q));
  }

  /** Requests every missing query and resolves once all have arrived (at once without a fetcher). */
  async ensure(queries: readonly PathQuery[]): Promise<void> {
    if (!this.fetcher) return;
    const waits: Promise<void>[] = [];
    for (const q of queries) {
      const key = shapePathKey(q);
      if (this.map.has(key)) continue;
      waits.push(this.request(key, q));
    }
    await Promise.all(waits);
  }

  entries(queries?: readonly PathQuery[]): [string, ShapePathResult | null][] {
    if (!queries) return [...this.map.entries()];
    const out: [string, ShapePathResult | null][] = [];
    for (const q of queries) {
      const key = shapePathKey(q);
      if (this.map.has(key)) out.push([key, this.map.get(key) ?? null]);
    }
    return out;
  }

  load(pairs: readonly [string, ShapePathResult | null][]): void {
    for (const [key, value] of pairs) this.store(key, value);
    this.bump();
  }

  clear(): void {
    this.map.clear();
    this.pending.clear();
    this.bump();
  }

  get size(): number {
    return this.map.size;
  }

  private request(key: string, q: PathQuery): Promise<void> {
    const known = this.waiting.get(key);
    if (known) return known.promise;
    let release!: () => void;
    const promise = new Promise<void>((r) => (release = r));
    this.waiting.set(key, { promise, release });
    this.pending.set(key, q);
    if (this.fetcher) this.schedule();
    return promise;
  }

  private schedule(): void {
    if (this.flushScheduled) return;
    this.flushScheduled = true;
    queueMicrotask(() => void this.flush());
  }

  private async flush(): Promise<void> {
    this.flushScheduled = false;
    const fetcher = this.fetcher;
    if (!fetcher || this.pending.size === 0) return;
    const batch = [...this.pending.entries()];
    this.pending.clear();
    let answers: (ShapePathResult | null)[];
    try {
      answers = await fetcher(batch.map(([, q]) => q));
    } catch {
      answers = batch.map(() => null);
    }
    batch.forEach(([key], i) => {
      this.store(key, answers[i] ?? null);
      this.waiting.get(key)?.release();
      this.waiting.delete(key);
    });
    this.bump();
  }

  private store(key: string, value: ShapePathResult | null): void {
    this.map.delete(key);
    this.map.set(key, value);
    while (this.map.size > this.limit) this.map.delete(this.map.keys().next().value as string);
  }

  private bump(): void {
    this.version++;
    for (const l of [...this.listeners]) l();
  }
}
