// The text overlay's local history: the edit's states before each change,
// typing run together into one step.
import type { TextBody } from "../../platform/model/generated";

export interface EditSnapshot { text: string; body: TextBody | null; start: number; end: number }

export interface LocalHistory {
  readonly undo: readonly EditSnapshot[];
  readonly redo: readonly EditSnapshot[];
  readonly kind: string | null;
  readonly time: number;
}

export const HISTORY_LIMIT = 200;
export const COALESCE_MS = 1500;
export const EMPTY_HISTORY: LocalHistory = { undo: [], redo: [], kind: null, time: -Infinity };

/** The history before a change of a kind: the state pushed unless the change continues typing. */
export function recordChange(h: LocalHistory, now: EditSnapshot, kind: string, insert: string, time: number): LocalHistory {
  const continues = kind === "insertText" && h.kind === "insertText" && time - h.time < COALESCE_MS && insert !== " ";
  const undo = continues ? h.undo : [...h.undo, now].slice(-HISTORY_LIMIT);
  return { undo, redo: [], kind, time };
}

/** One step back (or forward with "redo"): the state to restore and the history after, or null on an empty list. */
export function stepHistory(h: LocalHistory, now: EditSnapshot, dir: "undo" | "redo"): { restore: EditSnapshot; history: LocalHistory } | null {
  const from = dir === "undo" ? h.undo : h.redo;
  if (from.length === 0) return null;
  const restore = from[from.length - 1];
  const rest = from.slice(0, -1);
  const other = [...(dir === "undo" ? h.redo : h.undo), now];
  const history: LocalHistory = dir === "undo" ? { undo: rest, redo: other, kind: null, time: -Infinity } : { undo: other, redo: rest, kind: null, time: -Infinity };
  return { restore, history };
}
