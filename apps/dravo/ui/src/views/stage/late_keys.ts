// Keys typed before a press that ended or moved the text edit may reach the
// page after that press: the web view queues keys and clicks apart, and a
// busy page is handed a click ahead of the keys still waiting before it.
// Every such key keeps the time it was typed at, earlier than the press, so
// it is told apart here and goes to the text it was typed into: it is kept
// from the box that is open now, added to the text of the box the press
// left, and that text is sent again once the late keys stop.
//
// Keys typed just after a double-click come before the box it opens can
// take them (the edit left opens only once its text is committed): they
// are held meanwhile and go into the new box, in order.
import { useEffect } from "react";

import { stepBack, stepForward } from "../../document/store/edit_text";
import type { EditorStore } from "../../document/store/editor_store";
import { commitCommand, currentText, editedText } from "../../document/store/ops/edit";
import { startEdit } from "../../document/store/ops/start_edit";
import type { TextEdit } from "../../document/store/state";

/** How long after the last late key its text is sent (ms). */
const SETTLE = 120;
/** Presses older than this no longer wait for keys typed before them (ms). */
const KEEP = 5000;

interface Cut {
  /** The press's time stamp. */
  readonly time: number;
  /** The edit the press left, with the late keys added so far. */
  edit: TextEdit;
}

const sameBox = (a: TextEdit, b: TextEdit | null): boolean =>
  !!b && a.shape === b.shape && a.cell?.row === b.cell?.row && a.cell?.col === b.cell?.col;

/** What a key does to the text as a range change, or null for a key left alone. */
function lateChange(ev: KeyboardEvent, text: string, start: number, end: number): { from: number; to: number; insert: string } | null {
  if (ev.ctrlKey || ev.metaKey || ev.altKey || ev.isComposing) return null;
  const from = Math.min(start, end), to = Math.max(start, end);
  if (ev.key === "Enter") return { from, to, insert: ev.shiftKey ? "\u000b" : "\n" };
  if (ev.key === "Backspace") return from === to ? { from: stepBack(text, from), to, insert: "" } : { from, to, insert: "" };
  if (ev.key === "Delete") return from === to ? { from, to: stepForward(text, to), insert: "" } : { from, to, insert: "" };
  return [...ev.key].length === 1 ? { from, to, insert: ev.key } : null;
}

/** Sends keys that arrive after a press but were typed before it to the text they were typed into. */
export function useLateKeys(store: EditorStore): void {
  useEffect(() => {
    let cuts: Cut[] = [];
    let pending: Cut | null = null;
    let timer: ReturnType<typeof setTimeout> | null = null;

    const flush = () => {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      const done = pending;
      pending = null;
      const cmd = done && commitCommand(store, done.edit);
      if (cmd) void store.run(store.withAutofit(cmd));
    };
    const onPress = (ev: PointerEvent) => {
      const e = store.getState().editing;
      cuts = cuts.filter((c) => ev.timeStamp - c.time < KEEP);
      if (e) cuts.push({ time: ev.timeStamp, edit: e });
    };
    const onKey = (ev: KeyboardEvent) => {
      // Keys come in the order typed: once one is newer than a press, none older follows it.
      const at = cuts.find((c) => ev.timeStamp < c.time);
      cuts = cuts.filter((c) => ev.timeStamp < c.time);
      if (!at || sameBox(at.edit, store.getState().editing)) return;
      const text = currentText(store, at.edit);
      const change = lateChange(ev, text, at.edit.start ?? text.length, at.edit.end ?? text.length);
      if (!change) return;
      ev.preventDefault();
      ev.stopImmediatePropagation();
      if (pending && pending !== at) flush();
      at.edit = editedText(store, at.edit, change.from, change.to, change.insert);
      pending = at;
      if (timer !== null) clearTimeout(timer);
      timer = setTimeout(flush, SETTLE);
    };
    window.addEventListener("pointerdown", onPress, true);
    window.addEventListener("keydown", onKey, true);
    return () => {
      window.removeEventListener("pointerdown", onPress, true);
      window.removeEventListener("keydown", onKey, true);
      flush();
    };
  }, [store]);
}

/** Opens the text of shape `id`; the keys typed until it is open go into it, in order. */
export async function startEditTakingKeys(store: EditorStore, id: number): Promise<void> {
  const held: KeyboardEvent[] = [];
  const hold = (ev: KeyboardEvent) => {
    // The keys that change a text; others (Escape, shortcuts) go their way.
    if (!lateChange(ev, "", 0, 0)) return;
    ev.preventDefault();
    ev.stopImmediatePropagation();
    held.push(ev);
  };
  window.addEventListener("keydown", hold, true);
  try {
    await startEdit(store, id);
  } finally {
    window.removeEventListener("keydown", hold, true);
  }
  let e = store.getState().editing;
  if (!e || e.shape !== id || held.length === 0) return;
  for (const ev of held) {
    const text = currentText(store, e);
    const change = lateChange(ev, text, e.start ?? text.length, e.end ?? text.length);
    if (change) e = editedText(store, e, change.from, change.to, change.insert);
  }
  store.set({ editing: e });
}
