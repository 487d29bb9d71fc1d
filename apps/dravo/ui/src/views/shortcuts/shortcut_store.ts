// The editor store as the shortcut table sees it. The store's steps a key
// runs settle later, but a key's default must be kept or prevented at once:
// the steps the store would decline (copy or cut with nothing selected,
// paste with nothing copied or while text is edited, text editing without
// exactly one selected shape) are told apart here from the state by their
// actions' when-rules, the rest are taken and run.

import { stepHandle, stepShapeOrHandle } from "../../document/store/ops/handles";
import { stepMasterLevel } from "../../document/store/master/master_ops";
import { openDialog } from "../../document/store/ops/view";
import { applyRunPatch, stepFont } from "../../document/store/ops/text";
import { openEdit, workingBody } from "../../document/store/ops/edit";
import { formatAt, positionOf } from "../../document/store/edit_text";
import { selectedShapes, textBodyOf } from "../../document/store/ops/context";
import type { EditorStore } from "../../document/store/editor_store";
import type { RunProperties } from "../../platform/model/generated";
import { takesKeys, type RunFormat, type ShortcutStore } from "../actions/registry";

/** The run the format keys read: the one at the caret of an open edit, else the first of the single selected shape's text. */
export function currentRun(store: EditorStore): RunFormat | null {
  const format = (p: RunProperties | null | undefined): RunFormat => ({
    ...(p?.bold != null ? { bold: p.bold } : {}), ...(p?.italic != null ? { italic: p.italic } : {}),
    ...(p?.underline != null ? { underline: p.underline } : {}), ...(p?.size != null ? { size: p.size } : {}),
  });
  const open = openEdit(store);
  if (open) {
    const body = workingBody(store, open.edit);
    return format(formatAt(body, positionOf(body, Math.min(open.start, open.end))).props);
  }
  const sel = selectedShapes(store);
  const body = sel.length === 1 ? textBodyOf(sel[0]) : null;
  if (!body) return sel.length > 0 ? {} : null;
  return format(body.paragraphs?.find((p) => (p.runs ?? []).length > 0)?.runs?.[0]?.props);
}

export function shortcutStore(store: EditorStore): ShortcutStore {
  const later = (p: Promise<unknown>) => void p.catch((e: unknown) => store.pushError(e instanceof Error ? e.message : String(e)));
  return {
    getState: () => store.getState(),
    newFile: () => store.newFile(),
    open: () => store.open(),
    save: (name) => store.save(name),
    perform: (a, step) => {
      if (!takesKeys(a, store.getState())) return false;
      later(new Promise((resolve) => resolve(step(store))));
      return true;
    },
    commitEdit: () => store.finishTextEdit(),
    currentRun: () => currentRun(store),
    applyRunPatch: (patch) => later(applyRunPatch(store, { ...patch })),
    stepFont: (from, step) => later(stepFont(store, step > 0 ? 1 : -1, from)),
    openDialog: (d) => later(openDialog(store, d)),
    stepMasterLevel: (step) => stepMasterLevel(store, step),
    stepHandle: (step) => stepHandle(store, step > 0 ? 1 : -1),
    stepShapeOrHandle: (step) => stepShapeOrHandle(store, step > 0 ? 1 : -1),
  };
}
