// Long lists that keep only the rows in or near view in the document: rows
// of a few kinds, each kind of one size (measured once from a row in the
// document, estimated until then), placed at their offsets in a box as large
// as all rows together, so the scroll range stays the whole list's. Rows
// outside the view are not in the document at all; rows a gesture or the
// focus holds (pinned) stay wherever they are. The pointer near an edge of
// the scrolling box during a drag scrolls it.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type RefObject } from "react";

/** The start of every row and, last, the end of the list: `kinds.length + 1` offsets. */
export function rowOffsets(kinds: readonly string[], size: (kind: string) => number): number[] {
  const out = new Array<number>(kinds.length + 1);
  let at = 0;
  for (let i = 0; i < kinds.length; i++) {
    out[i] = at;
    at += size(kinds[i]);
  }
  out[kinds.length] = at;
  return out;
}

/** The row holding offset `x`: the last row starting at or before it, clamped to the rows there are (−1 when none). */
export function rowAt(offsets: readonly number[], x: number): number {
  const n = offsets.length - 1;
  if (n <= 0) return -1;
  let lo = 0, hi = n - 1;
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (offsets[mid] <= x) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

/** The rows [first, end) that meet the span from..to. */
export function rowsBetween(offsets: readonly number[], from: number, to: number): [number, number] {
  const n = offsets.length - 1;
  if (n <= 0 || to < 0 || from > offsets[n]) return [0, 0];
  const first = rowAt(offsets, Math.max(0, from));
  let end = rowAt(offsets, to) + 1;
  if (end > n) end = n;
  return [first, Math.max(first, end)];
}

/** The scroll position that shows row `i` whole while moving as little as it can. */
export function scrollToShow(offsets: readonly number[], i: number, scroll: number, viewport: number, lead = 0): number {
  const top = lead + offsets[i];
  const bottom = lead + offsets[i + 1];
  if (top < scroll || bottom - top > viewport) return top;
  if (bottom > scroll + viewport) return bottom - viewport;
  return scroll;
}

/**
 * Where a key moves in a list of `count` rows from row `at` (−1 for none):
 * the arrows by one (`back`, `forward` name them), Home and End to the ends,
 * PageUp and PageDown by `page`; null for another key.
 */
export function keyTarget(key: string, at: number, count: number, page: number, back = "ArrowUp", forward = "ArrowDown"): number | null {
  const steps = key === back ? -1 : key === forward ? 1 : key === "Home" ? -count : key === "End" ? count : key === "PageUp" ? -Math.max(1, page) : key === "PageDown" ? Math.max(1, page) : null;
  if (steps === null) return null;
  if (count === 0) return -1;
  return Math.max(0, Math.min(count - 1, (at < 0 ? 0 : at) + steps));
}

export interface WindowOptions {
  /** Each row's kind, in order. */
  readonly kinds: readonly string[];
  /** Each kind's size before a row of it is measured. */
  readonly estimate: Readonly<Record<string, number>>;
  /** When it changes (another row width, zoom or slide size) the kinds are measured again. */
  readonly measureKey: string;
  readonly axis?: "x" | "y";
  /** Rows kept in the document wherever they are: the focused one, the one a drag holds. */
  readonly pinned?: readonly number[];
  /** How far beyond the view rows are kept, in px. */
  readonly overscan?: number;
}

export interface Windowed<S extends HTMLElement, I extends HTMLElement> {
  /** The scrolling box. */
  readonly scrollRef: RefObject<S | null>;
  /** The box the rows are placed in, inside the scrolling one. */
  readonly innerRef: RefObject<I | null>;
  readonly innerStyle: CSSProperties;
  /** The rows in the document, in order. */
  readonly rows: readonly number[];
  /** Row i's place in the inner box; a row carries `data-row-kind` so its kind is measured from it. */
  rowStyle(i: number): CSSProperties;
  offset(i: number): number;
  size(i: number): number;
  /** The scrolling box's size along the rows. */
  readonly viewport: number;
  /** The inner box's size across the rows (its width for a column of rows). */
  readonly cross: number;
  /** Scrolls the least that shows row i whole (the same function at every render). */
  readonly scrollToRow: (i: number) => void;
  /** The row at a point on the screen along the rows (client x or y). */
  rowAtClient(client: number): number;
  /** The inner box's start on the screen along the rows. */
  innerStart(): number;
  /**
   * Whether row i lies within `margin` px of the view as last read along
   * the rows (undefined before the view has been read).
   */
  near(i: number, margin: number): boolean | undefined;
}

interface View {
  readonly from: number;
  readonly length: number;
  readonly cross: number;
  readonly lead: number;
}

const OVERSCAN = 300;
const UNMEASURED: Readonly<Record<string, number>> = {};

export function useWindowing<S extends HTMLElement = HTMLDivElement, I extends HTMLElement = HTMLDivElement>(o: WindowOptions): Windowed<S, I> {
  const axis = o.axis ?? "y";
  const overscan = o.overscan ?? OVERSCAN;
  const scrollRef = useRef<S | null>(null);
  const innerRef = useRef<I | null>(null);
  const [measured, setMeasured] = useState<{ key: string; sizes: Readonly<Record<string, number>> }>({ key: o.measureKey, sizes: {} });
  const sizes = measured.key === o.measureKey ? measured.sizes : UNMEASURED;
  const sizeOf = (kind: string) => sizes[kind] ?? o.estimate[kind] ?? 0;
  const offsets = rowOffsets(o.kinds, sizeOf);
  const total = offsets[offsets.length - 1];
  const [view, setView] = useState<View>({ from: 0, length: typeof window === "undefined" ? 800 : axis === "y" ? window.innerHeight : window.innerWidth, cross: 0, lead: 0 });

  const [first, end] = rowsBetween(offsets, view.from - overscan, view.from + view.length + overscan);
  const shown: number[] = [];
  for (let i = first; i < end; i++) shown.push(i);
  const extra = (o.pinned ?? []).filter((i) => i >= 0 && i < o.kinds.length && (i < first || i >= end));
  const rows = extra.length === 0 ? shown : [...new Set([...shown, ...extra])].sort((a, b) => a - b);

  // What the scroll handler compares against without a render.
  const live = useRef({ offsets, range: [first, end] as [number, number], view });
  live.current = { offsets, range: [first, end], view };

  // The view as last read from the document: every scroll, resize and
  // programmatic scroll reads it again, so a render can use it without
  // asking the document for its layout in the middle of a commit.
  const known = useRef<View | null>(null);
  const read = useCallback((): View | null => {
    const s = scrollRef.current, inner = innerRef.current;
    if (!s || !inner) return null;
    const sr = s.getBoundingClientRect(), ir = inner.getBoundingClientRect();
    let v: View;
    if (axis === "y") {
      const lead = ir.top - sr.top - s.clientTop + s.scrollTop;
      v = { from: s.scrollTop - lead, length: s.clientHeight, cross: inner.clientWidth, lead };
    } else {
      const lead = ir.left - sr.left - s.clientLeft + s.scrollLeft;
      v = { from: s.scrollLeft - lead, length: s.clientWidth, cross: inner.clientHeight, lead };
    }
    known.current = v;
    return v;
  }, [axis]);

  const update = useCallback(() => {
    const v = read();
    if (!v) return;
    const { offsets: offs, range, view: was } = live.current;
    const [f, e] = rowsBetween(offs, v.from - overscan, v.from + v.length + overscan);
    if (f !== range[0] || e !== range[1] || v.length !== was.length || v.cross !== was.cross || v.lead !== was.lead) setView(v);
  }, [read, overscan]);

  // The view's size, before the first paint; after that the scroll events
  // and the resize observer tell of every change to it. (Reading it after
  // each render would lay the page out in the middle of every commit.)
  useLayoutEffect(() => update(), [update]);
  // Each kind's size, from the first row of it in the document.
  const estimated = Object.keys(o.estimate).join(" ");
  const measureKey = o.measureKey;
  useLayoutEffect(() => {
    const inner = innerRef.current;
    if (!inner) return;
    let next: Record<string, number> | null = null;
    for (const kind of estimated.split(" ")) {
      if (sizes[kind] !== undefined) continue;
      const el = inner.querySelector<HTMLElement>(`:scope > [data-row-kind="${kind}"]`);
      if (!el) continue;
      const r = el.getBoundingClientRect();
      const v = axis === "y" ? r.height : r.width;
      if (v > 0) (next ??= { ...sizes })[kind] = v;
    }
    if (next) setMeasured({ key: measureKey, sizes: next });
  }, [axis, estimated, measureKey, sizes, rows]);

  useEffect(() => {
    const s = scrollRef.current;
    if (!s) return;
    s.addEventListener("scroll", update, { passive: true });
    const ro = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(update);
    ro?.observe(s);
    if (innerRef.current) ro?.observe(innerRef.current);
    return () => {
      s.removeEventListener("scroll", update);
      ro?.disconnect();
    };
  }, [update]);

  const scrollToRow = useCallback(
    (i: number) => {
      const s = scrollRef.current;
      const offs = live.current.offsets;
      if (!s || i < 0 || i >= offs.length - 1) return;
      // A row the view last read shows whole needs no scroll and no fresh
      // read of the layout.
      const was = known.current;
      if (was && scrollToShow(offs, i, was.from + was.lead, was.length, was.lead) === was.from + was.lead) return;
      const v = read();
      if (!v) return;
      const at = axis === "y" ? s.scrollTop : s.scrollLeft;
      const to = scrollToShow(offs, i, at, v.length, v.lead);
      if (to === at) return;
      if (axis === "y") s.scrollTop = to;
      else s.scrollLeft = to;
      update();
    },
    [axis, read, update],
  );

  const innerStart = () => {
    const r = innerRef.current?.getBoundingClientRect();
    return r ? (axis === "y" ? r.top : r.left) : 0;
  };

  return {
    scrollRef,
    innerRef,
    innerStyle: axis === "y" ? { position: "relative", height: total } : { position: "relative", width: total, height: "100%", flexShrink: 0 },
    rows,
    rowStyle: (i) => (axis === "y" ? { position: "absolute", top: offsets[i], left: 0, right: 0 } : { position: "absolute", left: offsets[i], top: 0, bottom: 0 }),
    offset: (i) => offsets[i],
    size: (i) => offsets[i + 1] - offsets[i],
    viewport: view.length,
    cross: view.cross,
    scrollToRow,
    rowAtClient: (client) => rowAt(offsets, client - innerStart()),
    near: (i, margin) => {
      const v = known.current;
      if (!v || i < 0 || i >= offsets.length - 1) return undefined;
      return offsets[i + 1] >= v.from - margin && offsets[i] <= v.from + v.length + margin;
    },
    innerStart,
  };
}

const EDGE_PX = 40;
const EDGE_STEP = 18;

/** How far one frame scrolls with the pointer at `client` in a box from `start` to `end`: toward the nearer edge, faster nearer it. */
export function edgeStep(client: number, start: number, end: number): number {
  const edge = Math.min(EDGE_PX, (end - start) / 4);
  if (edge <= 0) return 0;
  if (client < start + edge) return -Math.ceil((EDGE_STEP * Math.min(edge, start + edge - client)) / edge);
  if (client > end - edge) return Math.ceil((EDGE_STEP * Math.min(edge, client - (end - edge))) / edge);
  return 0;
}

/**
 * Scrolling of a box while a drag holds the pointer near one of its edges:
 * `at(point)` on each move of the drag, `at(null)` when it ends. After
 * every frame that scrolled, `onScrolled(point)` lets the drag look again
 * at what lies under the pointer.
 */
export function useEdgeScroll(scroll: RefObject<HTMLElement | null>, axis: "x" | "y", onScrolled?: (point: { x: number; y: number }) => void) {
  const point = useRef<{ x: number; y: number } | null>(null);
  const frame = useRef(0);
  const after = useRef(onScrolled);
  after.current = onScrolled;
  const stop = () => {
    if (frame.current) cancelAnimationFrame(frame.current);
    frame.current = 0;
  };
  useEffect(() => stop, []);
  const tick = () => {
    frame.current = 0;
    const s = scroll.current, p = point.current;
    if (!s || !p) return;
    const r = s.getBoundingClientRect();
    const step = axis === "y" ? edgeStep(p.y, r.top, r.bottom) : edgeStep(p.x, r.left, r.right);
    if (step === 0) return;
    const was = axis === "y" ? s.scrollTop : s.scrollLeft;
    if (axis === "y") s.scrollTop = was + step;
    else s.scrollLeft = was + step;
    const now = axis === "y" ? s.scrollTop : s.scrollLeft;
    if (now === was) return;
    after.current?.(p);
    frame.current = requestAnimationFrame(tick);
  };
  return (p: { x: number; y: number } | null) => {
    point.current = p;
    if (!p) stop();
    else if (!frame.current) frame.current = requestAnimationFrame(tick);
  };
}
