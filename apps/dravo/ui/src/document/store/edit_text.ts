// The text of a shape or cell while it is edited: one plain string with a
// caret range beside a working body that keeps the run and paragraph
// properties. A change of the string is spliced into the body so that new
// text takes the formatting found at the caret.
import type { TextBody, TextParagraph, TextRun } from "../../platform/model/generated";
import { sameValue } from "../../platform/model/same_value";

/** A line break inside a paragraph, as the edit text shows it. */
export const LINE_BREAK = "\u000b";

export const EMPTY_EDIT_BODY: TextBody = Object.freeze({
  props: { anchor: "middle", wrap: true, insets: { left: 91440, top: 45720, right: 91440, bottom: 45720 }, autofit: "none" },
  paragraphs: [{}],
});

const runsOf = (p: TextParagraph | undefined): readonly TextRun[] => p?.runs ?? [];
/** A paragraph's text: its runs' texts in order. */
export const paragraphText = (p: TextParagraph) => runsOf(p).map((r) => r.text).join("");

/** The edit text of a body: paragraphs joined by "\n", line breaks inside them as U+000B. */
export function editTextOf(body: TextBody | null | undefined): string {
  return (body?.paragraphs ?? []).map((p) => paragraphText(p).replace(/\n/g, LINE_BREAK)).join("\n");
}

export interface TextPosition {
  readonly paragraph: number;
  readonly offset: number;
}

/** An offset of the edit text as a paragraph and an offset inside it. */
export function positionOf(body: TextBody, offset: number): TextPosition {
  const paragraphs = body.paragraphs ?? [];
  if (paragraphs.length === 0) return { paragraph: 0, offset: 0 };
  let rest = Math.max(0, offset);
  for (let i = 0; i < paragraphs.length; i++) {
    const len = paragraphText(paragraphs[i]).length;
    if (len >= rest || i === paragraphs.length - 1) return { paragraph: i, offset: Math.min(rest, len) };
    rest -= len + 1;
  }
  return { paragraph: paragraphs.length - 1, offset: 0 };
}

function template(r: TextRun | undefined, withLink: boolean): TextRun {
  const t: { text: string; props?: TextRun["props"]; hyperlink?: TextRun["hyperlink"] } = { text: "" };
  if (r?.props) t.props = r.props;
  if (withLink && r?.hyperlink) t.hyperlink = r.hyperlink;
  return t;
}

/** The run whose formatting text typed at the position takes. */
export function formatAt(body: TextBody, at: TextPosition): TextRun {
  const paragraphs = body.paragraphs ?? [];
  const runs = runsOf(paragraphs[at.paragraph]);
  if (runs.length === 0) {
    for (let i = at.paragraph - 1; i >= 0; i--) {
      const r = runsOf(paragraphs[i]);
      if (r.length > 0) return template(r[r.length - 1], false);
    }
    for (let i = at.paragraph + 1; i < paragraphs.length; i++) {
      const r = runsOf(paragraphs[i]);
      if (r.length > 0) return template(r[0], false);
    }
    return { text: "" };
  }
  if (at.offset <= 0) return template(runs[0], false);
  let start = 0;
  for (const r of runs) {
    const end = start + r.text.length;
    if (at.offset > start && at.offset <= end) return template(r, at.offset < end);
    start = end;
  }
  return template(runs[runs.length - 1], false);
}

/** The run cut to [from, to) of its text; a field cut short becomes plain text. */
function cut(r: TextRun, from: number, to: number): TextRun {
  if (from <= 0 && to >= r.text.length) return r;
  const { field: _field, ...plain } = r;
  return { ...plain, text: r.text.slice(from, to) };
}

/** Whether two neighbouring runs make one: neither a field, equal formatting and link. */
export function mergeable(a: TextRun, b: TextRun): boolean {
  return !a.field && !b.field && sameValue(a.props, b.props) && sameValue(a.hyperlink, b.hyperlink);
}

/** Appends a run, merged into the last one when they make one. */
export function appendRun(list: TextRun[], r: TextRun): void {
  const last = list[list.length - 1];
  if (last && mergeable(last, r)) list[list.length - 1] = { ...last, text: last.text + r.text };
  else list.push(r);
}

function runsBefore(runs: readonly TextRun[], offset: number): TextRun[] {
  const out: TextRun[] = [];
  let start = 0;
  for (const r of runs) {
    const end = start + r.text.length;
    if (end <= offset) out.push(r);
    else if (start < offset) out.push(cut(r, 0, offset - start));
    start = end;
  }
  return out;
}

function runsAfter(runs: readonly TextRun[], offset: number): TextRun[] {
  const out: TextRun[] = [];
  let start = 0;
  for (const r of runs) {
    const end = start + r.text.length;
    if (start >= offset) out.push(r);
    else if (end > offset) out.push(cut(r, offset - start, r.text.length));
    start = end;
  }
  return out;
}

/** Replaces [from, to) of the body's edit text by `insert`, the new text formatted as the text before it. */
export function splice(body: TextBody, from: number, to: number, insert: string): TextBody {
  const a = positionOf(body, Math.min(from, to));
  const b = positionOf(body, Math.max(from, to));
  const t = formatAt(body, a);
  const paragraphs = body.paragraphs && body.paragraphs.length > 0 ? body.paragraphs : [{}];
  const first = paragraphs[a.paragraph];
  const head = runsBefore(runsOf(first), a.offset);
  const tail = runsAfter(runsOf(paragraphs[b.paragraph]), b.offset);
  const lines = insert.split("\n");
  const made: TextRun[][] = [];
  lines.forEach((line, i) => {
    const list: TextRun[] = [];
    if (i === 0) for (const r of head) appendRun(list, r);
    appendRun(list, { ...t, text: line });
    if (i === lines.length - 1) for (const r of tail) appendRun(list, r);
    made.push(list);
  });
  const replaced: TextParagraph[] = made.map((list) => {
    const kept = list.filter((r) => r.text !== "" || r.field);
    let runs = kept;
    if (kept.length === 0) {
      const props = list.find((r) => r.props)?.props ?? t.props;
      runs = props ? [{ text: "", props }] : [];
    }
    const p: { props?: TextParagraph["props"]; runs?: TextRun[] } = {};
    if (first.props) p.props = first.props;
    if (runs.length > 0) p.runs = runs;
    return p;
  });
  return { ...body, paragraphs: [...paragraphs.slice(0, a.paragraph), ...replaced, ...paragraphs.slice(b.paragraph + 1)] };
}

/** The change between two texts: replace old[from, to) by `insert`; the caret keeps a repeated character on its side. */
export function textDiff(oldText: string, newText: string, caretEnd: number): { from: number; to: number; insert: string } {
  const shorter = Math.min(oldText.length, newText.length);
  let p = 0;
  while (p < shorter && oldText.charCodeAt(p) === newText.charCodeAt(p)) p++;
  p = Math.min(p, Math.max(0, caretEnd - Math.max(0, newText.length - oldText.length)));
  let s = 0;
  while (s < shorter - p && oldText.charCodeAt(oldText.length - 1 - s) === newText.charCodeAt(newText.length - 1 - s)) s++;
  return { from: p, to: oldText.length - s, insert: newText.slice(p, newText.length - s) };
}

/** A body for an edit text, reusing the old body's paragraphs whose text is unchanged. */
export function bodyFromText(text: string, old: TextBody): TextBody {
  const olds = old.paragraphs ?? [];
  const paragraphs = text.split("\n").map((line, i): TextParagraph => {
    const same = olds[i];
    if (same && paragraphText(same).replace(/\n/g, LINE_BREAK) === line) return same;
    const model = same ?? olds[olds.length - 1];
    const first = runsOf(model)[0];
    const p: { props?: TextParagraph["props"]; runs?: TextRun[] } = {};
    if (model?.props) p.props = model.props;
    if (line !== "") p.runs = [first?.props ? { text: line, props: first.props } : { text: line }];
    return p;
  });
  return { ...old, paragraphs };
}

/** One code point back from an offset (a surrogate pair is one step). */
export function stepBack(text: string, offset: number): number {
  if (offset <= 0) return 0;
  const c = text.charCodeAt(offset - 1);
  return offset >= 2 && c >= 0xdc00 && c <= 0xdfff ? offset - 2 : offset - 1;
}

/** One code point forward from an offset. */
export function stepForward(text: string, offset: number): number {
  if (offset >= text.length) return text.length;
  const c = text.charCodeAt(offset);
  return c >= 0xd800 && c <= 0xdbff && offset + 1 < text.length ? offset + 2 : offset + 1;
}

/** The body as it is committed: line breaks as "\n" in the runs, paragraphs of empty runs without runs. */
export function normalizeEditBody(body: TextBody): TextBody {
  return {
    ...body,
    paragraphs: (body.paragraphs ?? []).map((p) => {
      const runs = runsOf(p).map((r) => (r.text.includes(LINE_BREAK) ? { ...r, text: r.text.replace(/\v/g, "\n") } : r));
      if (runs.every((r) => r.text === "" && !r.field)) {
        const { runs: _runs, ...rest } = p;
        return rest;
      }
      return { ...p, runs };
    }),
  };
}

/** UTF-16 offsets inside a paragraph's text as code-point offsets. */
export function codePointOffset(text: string, offset: number): number {
  return [...text.slice(0, offset)].length;
}
