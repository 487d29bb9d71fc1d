// The text edit as the store keeps it: changes of the text and caret
// spliced into the working body, the command that commits it, and the links
// and fields that work on the text at the caret (start_edit.ts opens it on a
// shape, text.ts sets links).
import { Cmd, type DravoCommand, type TextBody, type TextRun } from "../../../platform/model/generated";
import type { StoreCore } from "../store_core";
import { EMPTY_EDIT_BODY, bodyFromText, codePointOffset, editTextOf, normalizeEditBody, positionOf, splice, textDiff } from "../edit_text";
import { sameValue } from "../../../platform/model/same_value";
import type { TextEdit } from "../state";
import { oneStep, selectedShapes, shapeById, textBodyOf } from "./context";

/** The body the edit started from: the cell's or the shape's text body, else the empty body. */
function oldBody(store: StoreCore, e: TextEdit): TextBody {
  const s = shapeById(store, e.shape);
  if (e.cell && s?.kind.kind === "table") {
    return s.kind.value.cells[e.cell.row]?.[e.cell.col]?.text ?? EMPTY_EDIT_BODY;
  }
  return textBodyOf(s) ?? EMPTY_EDIT_BODY;
}

/** The edit's text: its own, else the old body's. */
export function currentText(store: StoreCore, e: TextEdit): string {
  return e.text ?? editTextOf(oldBody(store, e));
}

/** The working body: the edit's own, else one derived from its text and the old body. */
export function workingBody(store: StoreCore, e: TextEdit): TextBody {
  return e.body ?? bodyFromText(currentText(store, e), oldBody(store, e));
}

/** The overlay's text and selection: a changed text is spliced into the working body where it changed. */
export function updateEdit(store: StoreCore, text: string, start: number, end: number): void {
  const e = store.getState().editing;
  if (!e) return;
  const before = currentText(store, e);
  if (text === before) {
    if (e.start !== start || e.end !== end || e.text === undefined) store.set({ editing: { ...e, text, start, end } });
    return;
  }
  const d = textDiff(before, text, end);
  store.set({ editing: { ...e, text, start, end, body: splice(workingBody(store, e), d.from, d.to, d.insert) } });
}

/** Replaces a range of the edit text ("\r\n" and "\r" read as "\n"); the caret goes after the inserted text. */
export function editText(store: StoreCore, a: number, b: number, insert: string): void {
  const e = store.getState().editing;
  if (e) store.set({ editing: editedText(store, e, a, b, insert) });
}

/** The edit `e` with a range of its text replaced as `editText` does it. */
export function editedText(store: StoreCore, e: TextEdit, a: number, b: number, insert: string): TextEdit {
  const text = currentText(store, e);
  const from = Math.max(0, Math.min(a, b, text.length));
  const to = Math.min(text.length, Math.max(a, b));
  const ins = insert.replace(/\r\n?/g, "\n");
  const caret = from + ins.length;
  return { ...e, text: text.slice(0, from) + ins + text.slice(to), start: caret, end: caret, body: splice(workingBody(store, e), from, to, ins) };
}

/** Puts back a remembered state of the edit (its local undo). */
export function restoreEdit(store: StoreCore, text: string, body: TextBody | null, start: number, end: number): void {
  const e = store.getState().editing;
  if (!e) return;
  store.set({ editing: body ? { ...e, text, body, start, end } : { shape: e.shape, ...(e.cell ? { cell: e.cell } : {}), text, start, end } });
}

/** The command that commits an edit, or null when the text is as it was. */
export function commitCommand(store: StoreCore, e: TextEdit): DravoCommand | null {
  const old = oldBody(store, e);
  const body = normalizeEditBody(workingBody(store, e));
  const unchanged = e.body ? sameValue(normalizeEditBody(e.body), normalizeEditBody(old)) : currentText(store, e) === editTextOf(old);
  if (e.cell) return unchanged ? null : Cmd.setTableCellText({ shape: e.shape, row: e.cell.row, col: e.cell.col, body });
  const s = shapeById(store, e.shape);
  const hasBody = textBodyOf(s) !== null;
  if (hasBody && unchanged) return null;
  return Cmd.setTextBody({ shape: e.shape, body });
}

/**
 * Ends the edit and sends its text as one step (the store adds what autofit
 * asks for). When the core refuses it, the edit comes back as it was, so
 * that the typing is not lost, unless another edit has opened meanwhile or
 * the shape is no longer on the slide shown.
 */
export async function commitEdit(store: StoreCore): Promise<void> {
  const e = store.getState().editing;
  if (!e) return;
  const cmd = commitCommand(store, e);
  store.set({ editing: null });
  if (!cmd) return;
  const done = await store.run(store.withAutofit(cmd));
  if (done === null && store.getState().editing === null && shapeById(store, e.shape)) store.set({ editing: e });
}

/** The edit a link works on: the open one, else the one remembered while a dialog had the focus; never a cell's. */
export function linkEdit(store: StoreCore): TextEdit | null {
  const s = store.getState();
  const e = s.editing ?? s.rememberedEdit;
  return e && !e.cell ? e : null;
}

/** The link to prefill: the run at the caret's, else the single selected shape's click action. */
export function currentLink(store: StoreCore): unknown | null {
  const e = linkEdit(store);
  if (e) {
    const body = workingBody(store, e);
    const at = positionOf(body, e.start ?? currentText(store, e).length);
    let start = 0;
    for (const r of body.paragraphs?.[at.paragraph]?.runs ?? []) {
      const end = start + r.text.length;
      if (at.offset >= start && at.offset <= end && r.hyperlink) return r.hyperlink;
      start = end;
    }
  }
  const sel = selectedShapes(store);
  return sel.length === 1 ? (sel[0].clickAction ?? null) : null;
}

const WORD = /[\p{L}\p{N}_\-.@:/]/u;

/** The character ranges of the paragraphs the link covers: the word at a caret, else each part of the selection. */
export function linkRanges(text: string, start: number, end: number): { paragraph: number; from: number; to: number }[] {
  const lines = text.split("\n");
  const where = (offset: number) => {
    let rest = offset;
    for (let i = 0; i < lines.length; i++) {
      if (rest <= lines[i].length) return { paragraph: i, offset: rest };
      rest -= lines[i].length + 1;
    }
    return { paragraph: lines.length - 1, offset: lines[lines.length - 1].length };
  };
  const a = where(Math.min(start, end));
  const b = where(Math.max(start, end));
  if (start === end) {
    const chars = [...lines[a.paragraph]];
    let i = codePointOffset(lines[a.paragraph], a.offset);
    let j = i;
    while (i > 0 && WORD.test(chars[i - 1])) i--;
    while (j < chars.length && WORD.test(chars[j])) j++;
    return j > i ? [{ paragraph: a.paragraph, from: i, to: j }] : [];
  }
  const out: { paragraph: number; from: number; to: number }[] = [];
  for (let p = a.paragraph; p <= b.paragraph; p++) {
    const line = lines[p];
    const from = p === a.paragraph ? codePointOffset(line, a.offset) : 0;
    const to = p === b.paragraph ? codePointOffset(line, b.offset) : [...line].length;
    if (to > from) out.push({ paragraph: p, from, to });
  }
  return out;
}

/** The text a field shows now: the slide's number, or the date in the field's format. */
function fieldText(store: StoreCore, field: TextRun["field"]): string {
  if (!field) return "";
  if (field.kind === "slideNumber") {
    const s = store.getState();
    const i = (s.pres?.slides ?? []).findIndex((x) => x.id === s.current);
    return i < 0 ? "" : String(i + 1);
  }
  if (field.kind === "dateTime") return store.dateTexts()[String(field.value.format)] ?? "";
  return "";
}

/** Inserts a field at the caret of the shape being edited and keeps editing after it; otherwise opens the header and footer dialog. */
export async function insertField(store: StoreCore, field: NonNullable<TextRun["field"]>): Promise<void> {
  const e = store.getState().editing;
  if (!e || e.cell) {
    await store.finishTextEdit();
    store.set({ dialog: { kind: "headerFooter" } });
    return;
  }
  const text = currentText(store, e);
  const at = Math.min(e.start ?? text.length, e.end ?? text.length);
  const to = Math.max(e.start ?? text.length, e.end ?? text.length);
  const shown = fieldText(store, field);
  if (shown === "") return;
  // The field is its own run: spliced as text, then marked.
  const body = splice(workingBody(store, e), at, to, shown);
  const pos = positionOf(body, at);
  const paragraphs = (body.paragraphs ?? []).map((p, i) => {
    if (i !== pos.paragraph) return p;
    const runs: TextRun[] = [];
    let offset = 0;
    for (const r of p.runs ?? []) {
      const end = offset + r.text.length;
      if (pos.offset >= offset && pos.offset + shown.length <= end && shown !== "") {
        const before = r.text.slice(0, pos.offset - offset), after = r.text.slice(pos.offset - offset + shown.length);
        if (before) runs.push({ ...r, text: before });
        runs.push({ ...(r.props ? { props: r.props } : {}), text: shown, field });
        if (after) runs.push({ ...r, text: after });
      } else runs.push(r);
      offset = end;
    }
    return { ...p, runs };
  });
  const next: TextBody = { ...body, paragraphs };
  const caret = at + shown.length;
  const newText = text.slice(0, at) + shown + text.slice(to);
  store.set({ editing: { ...e, text: newText, start: caret, end: caret, body: next } });
  await store.run(store.withAutofit(Cmd.setTextBody({ shape: e.shape, body: normalizeEditBody(next) })));
}

/** The paragraph holding each end of a selection of the edit text. */
function paragraphsAround(text: string, start: number, end: number): { lines: string[]; a: { paragraph: number; offset: number }; b: { paragraph: number; offset: number } } {
  const lines = text.split("\n");
  const where = (offset: number) => {
    let rest = Math.max(0, offset);
    for (let i = 0; i < lines.length; i++) {
      if (rest <= lines[i].length || i === lines.length - 1) return { paragraph: i, offset: Math.min(rest, lines[i].length) };
      rest -= lines[i].length + 1;
    }
    return { paragraph: 0, offset: 0 };
  };
  return { lines, a: where(Math.min(start, end)), b: where(Math.max(start, end)) };
}

/** The paragraphs a paragraph format works on during an edit: from the one holding the selection's start to the one holding its end. */
export function selectedParagraphs(text: string, start: number, end: number): number[] {
  const { a, b } = paragraphsAround(text, start, end);
  const out: number[] = [];
  for (let p = a.paragraph; p <= b.paragraph; p++) out.push(p);
  return out;
}

/**
 * The character ranges a run format works on during an edit, in code
 * points: the whole text for a caret, else each paragraph's part of the
 * selection; empty parts are left out.
 */
export function runRanges(text: string, start: number, end: number): { paragraph: number; from: number; to: number }[] {
  const { lines, a, b } = paragraphsAround(text, start, end);
  const out: { paragraph: number; from: number; to: number }[] = [];
  const collapsed = start === end;
  const first = collapsed ? 0 : a.paragraph, last = collapsed ? lines.length - 1 : b.paragraph;
  for (let p = first; p <= last; p++) {
    const line = lines[p];
    const from = !collapsed && p === a.paragraph ? codePointOffset(line, a.offset) : 0;
    const to = !collapsed && p === b.paragraph ? codePointOffset(line, b.offset) : [...line].length;
    if (to > from) out.push({ paragraph: p, from, to });
  }
  return out;
}

/** The open edit a format works on, with its text and selection; null without one. */
export function openEdit(store: StoreCore): { edit: TextEdit; text: string; start: number; end: number } | null {
  const e = store.getState().editing;
  if (!e) return null;
  const text = currentText(store, e);
  return { edit: e, text, start: Math.min(e.start ?? text.length, text.length), end: Math.min(e.end ?? text.length, text.length) };
}

/**
 * Sends formatting made during an edit together with the pending typing as
 * one step; the edit stays open. In a cell the change is made to the cell's
 * body, sent as its text. Nothing is sent when there is no change.
 */
export async function formatDuringEdit(
  store: StoreCore,
  shapeCommands: (edit: TextEdit, text: string, start: number, end: number) => DravoCommand[],
  cellBody?: (body: TextBody) => TextBody,
): Promise<void> {
  const open = openEdit(store);
  if (!open) return;
  const e = open.edit;
  if (e.cell) {
    if (!cellBody) return;
    const body = normalizeEditBody(cellBody(workingBody(store, e)));
    if (sameValue(body, normalizeEditBody(oldBody(store, e)))) return;
    await store.run(Cmd.setTableCellText({ shape: e.shape, row: e.cell.row, col: e.cell.col, body }));
    return;
  }
  const format = shapeCommands(e, open.text, open.start, open.end);
  if (format.length === 0) return;
  const pending = commitCommand(store, e);
  const step = oneStep(pending ? [pending, ...format] : format);
  await store.run(step && store.withAutofit(step));
}

/** A run patch laid over run properties: a null value removes the key. */
export function patchRunProps<T extends object>(now: T | undefined, patch: Record<string, unknown>): T {
  const out: Record<string, unknown> = { ...(now ?? {}) };
  for (const [k, v] of Object.entries(patch)) {
    if (v === null) delete out[k];
    else if (v !== undefined) out[k] = v;
  }
  return out as T;
}

/** Every run of a body (and every paragraph's empty run) with a run patch. */
export function bodyWithRunPatch(body: TextBody, patch: Record<string, unknown>): TextBody {
  return {
    ...body,
    paragraphs: (body.paragraphs ?? []).map((p) => (p.runs ? { ...p, runs: p.runs.map((r) => ({ ...r, props: patchRunProps(r.props, patch) })) } : p)),
  };
}
