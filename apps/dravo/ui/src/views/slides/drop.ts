// Where a dragged slide lands: the sections as ranges of the slide order,
// the slide list's and the strip's drop rules and the sorter's drop target
// under the pointer. All pure.
import type { PresentationData, Section } from "../../platform/model/generated";

/** A section as the slide order holds it: positions start .. start + count − 1. */
export interface SectionRange {
  readonly index: number;
  readonly name: string;
  readonly start: number;
  readonly count: number;
}

export function sectionRanges(pres: Pick<PresentationData, "sections"> | null | undefined): SectionRange[] {
  const out: SectionRange[] = [];
  let start = 0;
  (pres?.sections ?? []).forEach((s: Section, index) => {
    const count = (s.slideIds ?? []).length;
    out.push({ index, name: s.name ?? "", start, count });
    start += count;
  });
  return out;
}

/** The section holding a position of the slide order, or −1. */
export function sectionAt(ranges: readonly SectionRange[], position: number): number {
  return ranges.findIndex((r) => position >= r.start && position < r.start + r.count);
}

/** What a drop on a thumbnail does: nothing, a move to an index, or a move into a section. */
export type SlideDrop =
  | { readonly kind: "none" }
  | { readonly kind: "index"; readonly index: number }
  | { readonly kind: "section"; readonly section: number; readonly position: number };

/**
 * The drop of slide `dragged` on the thumbnail at position `r` of `order`,
 * in its lower half when `after`.
 */
export function slideDrop(order: readonly number[], ranges: readonly SectionRange[], dragged: number, r: number, after: boolean): SlideDrop {
  const from = order.indexOf(dragged);
  if (from < 0 || r < 0 || r >= order.length) return { kind: "none" };
  if (ranges.length === 0) {
    let i = after ? r + 1 : r;
    if (i > from) i -= 1;
    return i === from ? { kind: "none" } : { kind: "index", index: i };
  }
  const s = sectionAt(ranges, r);
  if (s < 0) return { kind: "none" };
  const own = order.slice(ranges[s].start, ranges[s].start + ranges[s].count);
  if (order[r] === dragged) return { kind: "section", section: s, position: own.indexOf(dragged) };
  const rest = own.filter((id) => id !== dragged);
  return { kind: "section", section: s, position: rest.indexOf(order[r]) + (after ? 1 : 0) };
}

/** The strip's drop position: the first thumbnail whose centre lies right of x, else the count. */
export function stripDropPosition(centres: readonly number[], x: number): number {
  const i = centres.findIndex((c) => c > x);
  return i < 0 ? centres.length : i;
}

/** The strip's release at drop position `drop` as a thumbnail drop. */
export function stripDrop(order: readonly number[], ranges: readonly SectionRange[], dragged: number, drop: number): SlideDrop {
  if (order.length === 0) return { kind: "none" };
  return slideDrop(order, ranges, dragged, Math.min(drop, order.length - 1), drop >= order.length);
}

export interface Box {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

/** The sorter's drop target: where the moving slides go and the key of its feedback. */
export interface SorterTarget {
  readonly before: number | null;
  readonly section: number | null;
  readonly key: string;
}

export interface SorterLayout {
  /** The slide order's ids with their thumbnail boxes (only shown ones). */
  readonly thumbs: readonly { readonly id: number; readonly position: number; readonly box: Box }[];
  /** The section headers' boxes by section index. */
  readonly headers: readonly { readonly index: number; readonly box: Box }[];
}

const inside = (b: Box, x: number, y: number) => x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;

/** The target under the pointer, or null when no thumbnail is near. */
export function sorterTarget(order: readonly number[], ranges: readonly SectionRange[], layout: SorterLayout, x: number, y: number): SorterTarget | null {
  const sections = ranges.length > 0;
  for (const h of layout.headers) {
    if (!inside(h.box, x, y)) continue;
    const r = ranges[h.index];
    if (!r) continue;
    return { before: r.count > 0 ? order[r.start] : null, section: h.index, key: `s${h.index}` };
  }
  let best: SorterLayout["thumbs"][number] | null = null;
  let bestDistance = Infinity;
  for (const t of layout.thumbs) {
    if (y < t.box.top - 8 || y > t.box.bottom + 8) continue;
    const d = Math.abs(x - (t.box.left + t.box.right) / 2);
    if (d < bestDistance) {
      best = t;
      bestDistance = d;
    }
  }
  if (!best) return null;
  const after = x > (best.box.left + best.box.right) / 2;
  const position = best.position + (after ? 1 : 0);
  const s = sections ? sectionAt(ranges, best.position) : -1;
  if (s >= 0 && after && position >= ranges[s].start + ranges[s].count) return { before: null, section: s, key: `e${s}` };
  const before = position < order.length ? order[position] : null;
  return { before, section: s >= 0 ? s : null, key: before === null ? "bend" : `b${before}` };
}
