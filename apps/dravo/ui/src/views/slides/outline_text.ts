// The outline row's working text: its lines as one-paragraph-per-line body
// (the depth kept as the paragraph's level) so that typed, pasted and
// deleted text follows the text editor's plain-text model, and the line
// operations of the outline keys. All pure.
import type { TextBody, TextParagraph, TextRun, RunProperties } from "../../platform/model/generated";
import { appendRun, editTextOf, LINE_BREAK, positionOf, splice } from "../../document/store/edit_text";
import { mergeRuns, type OutlineLine } from "../../document/store/ops/outline";

export const MAX_DEPTH = 9;

/** The working body of outline lines. */
export function workOf(lines: readonly OutlineLine[]): TextBody {
  const source = lines.length > 0 ? lines : [{ depth: 0, runs: [] }];
  return {
    paragraphs: source.map((l): TextParagraph => {
      const runs = l.runs.map((r) => (r.text.includes("\n") ? { ...r, text: r.text.replace(/\n/g, LINE_BREAK) } : r));
      return { props: { ...(l.props ?? {}), level: l.depth }, ...(runs.length > 0 ? { runs } : {}) };
    }),
  };
}

/** The outline lines of a working body. */
export function linesOf(work: TextBody): OutlineLine[] {
  return (work.paragraphs ?? []).map((p) => {
    const { level, ...rest } = p.props ?? {};
    const runs = mergeRuns((p.runs ?? []).map((r) => (r.text.includes(LINE_BREAK) ? { ...r, text: r.text.replace(/\v/g, "\n") } : r)));
    const depth = Math.max(0, Math.min(MAX_DEPTH, level ?? 0));
    return Object.keys(rest).length > 0 ? { depth, runs, props: rest } : { depth, runs };
  });
}

export const textOf = editTextOf;

export const titleCount = (lines: readonly OutlineLine[]) => lines.filter((l) => l.depth === 0).length;

/** Replaces [from, to) of the text by `insert` (line feeds start lines at the depth of the first one). */
export function spliceWork(work: TextBody, from: number, to: number, insert: string): TextBody {
  return splice(work, from, to, insert.replace(/\r\n?/g, "\n"));
}

/** The indices of the lines the range [from, to] touches. */
export function touchedLines(work: TextBody, from: number, to: number): number[] {
  const a = positionOf(work, Math.min(from, to)).paragraph;
  const b = positionOf(work, Math.max(from, to)).paragraph;
  return Array.from({ length: b - a + 1 }, (_, i) => a + i);
}

const depthOf = (p: TextParagraph) => p.props?.level ?? 0;

/**
 * The lines `which` moved one level deeper (+1) or shallower (−1), limited to
 * 0..9; `firstSlide`: the first line of the presentation's first slide stays.
 */
export function shiftDepth(work: TextBody, which: readonly number[], delta: 1 | -1, firstSlide: boolean): TextBody {
  const paragraphs = (work.paragraphs ?? []).map((p, i) => {
    if (!which.includes(i)) return p;
    if (firstSlide && i === 0 && delta > 0) return p;
    const depth = Math.max(0, Math.min(MAX_DEPTH, depthOf(p) + delta));
    return depth === depthOf(p) ? p : { ...p, props: { ...(p.props ?? {}), level: depth } };
  });
  return { ...work, paragraphs };
}

/** The lines `which` (consecutive) moved one line up or down, or null at the ends. */
export function moveLines(work: TextBody, which: readonly number[], delta: 1 | -1): TextBody | null {
  const paragraphs = [...(work.paragraphs ?? [])];
  const a = which[0];
  const b = which[which.length - 1];
  if (delta < 0 ? a <= 0 : b >= paragraphs.length - 1) return null;
  const block = paragraphs.splice(a, b - a + 1);
  paragraphs.splice(a + delta, 0, ...block);
  return { ...work, paragraphs };
}

/** The offset of the start of line `i` in the text. */
export function lineStart(work: TextBody, i: number): number {
  const ps = work.paragraphs ?? [];
  let at = 0;
  for (let k = 0; k < i && k < ps.length; k++) at += (ps[k].runs ?? []).reduce((n, r) => n + r.text.length, 0) + 1;
  return at;
}

type Toggle = "bold" | "italic" | "underline";

const has = (props: RunProperties | undefined, which: Toggle) => (which === "underline" ? !!props?.underline && props.underline !== "none" : props?.[which] === true);

/** Bold, italic or underline set on all of [from, to) when any of it lacks it, else removed from all. */
export function toggleFormat(work: TextBody, from: number, to: number, which: Toggle): TextBody {
  if (from >= to) return work;
  const ps = work.paragraphs ?? [];
  const segments: { p: number; a: number; b: number }[] = [];
  let at = 0;
  ps.forEach((p, i) => {
    const len = (p.runs ?? []).reduce((n, r) => n + r.text.length, 0);
    const a = Math.max(from, at) - at;
    const b = Math.min(to, at + len) - at;
    if (b > a) segments.push({ p: i, a, b });
    at += len + 1;
  });
  const runsIn = (runs: readonly TextRun[], a: number, b: number) => {
    let s = 0;
    return runs.filter((r) => {
      const e = s + r.text.length;
      const inside = e > a && s < b;
      s = e;
      return inside;
    });
  };
  const on = segments.some((g) => runsIn(ps[g.p].runs ?? [], g.a, g.b).some((r) => !has(r.props, which)));
  const set = (props: RunProperties | undefined): RunProperties | undefined => {
    const next: RunProperties = { ...(props ?? {}) };
    if (which === "underline") {
      if (on) next.underline = "single";
      else delete next.underline;
    } else if (on) next[which] = true;
    else delete next[which];
    return Object.keys(next).length > 0 ? next : undefined;
  };
  const paragraphs = ps.map((p, i) => {
    const g = segments.find((x) => x.p === i);
    if (!g) return p;
    const out: TextRun[] = [];
    let s = 0;
    for (const r of p.runs ?? []) {
      const e = s + r.text.length;
      const cuts = [s, Math.max(s, Math.min(e, g.a)), Math.max(s, Math.min(e, g.b)), e];
      for (let k = 0; k < 3; k++) {
        if (cuts[k + 1] <= cuts[k]) continue;
        const piece: TextRun = { ...r, text: r.text.slice(cuts[k] - s, cuts[k + 1] - s) };
        if (k === 1) {
          const props = set(r.props);
          if (props) piece.props = props;
          else delete piece.props;
        }
        appendRun(out, piece);
      }
      s = e;
    }
    return { ...p, runs: out };
  });
  return { ...work, paragraphs };
}
