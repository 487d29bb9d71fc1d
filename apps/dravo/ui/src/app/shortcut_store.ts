// The editor store as the shortcut table sees it. The store's keyboard
// requests settle later, but a key's default must be kept or prevented at
// once: the requests the store would decline (copy or cut with nothing
// selected, paste with nothing copied or while text is edited, text editing
// without exactly one selected shape) are told apart here from the state by
// their actions' when-rules, the rest are taken and run.

import { shortcut } from "../store/ops/arrange";
import { stepHandle, stepShapeOrHandle } from "../store/ops/handles";
import { stepMasterLevel } from "../master/master_ops";
import { openDialog, toggleGrid, toggleGuides } from "../store/ops/view";
import { applyRunPatch, stepFont } from "../store/ops/text";
import { openEdit, workingBody } from "../store/ops/edit";
import { formatAt, positionOf } from "../store/edit_text";
import { selectedShapes, textBodyOf } from "../store/ops/context";
import type { EditorStore } from "../store/editor_store";
import type { ShortcutRequest } from "../shortcuts/dispatcher";
import type { RunProperties } from "../model/generated";
import { actionOfRequest, takesKeys, type RunFormat, type ShortcutStore } from "../actions/registry";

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

/** Whether the store will take the request, judged from its state now by the when-rule of the action that sends it. */
export function storeTakes(state: ReturnType<EditorStore["getState"]>, r: ShortcutRequest): boolean {
  // Files go through the table's own entries.
  if (r.kind === "open" || r.kind === "save") return false;
  const a = actionOfRequest(r);
  return !a || takesKeys(a, state);
}

export function shortcutStore(store: EditorStore): ShortcutStore {
  const later = (p: Promise<unknown>) => void p.catch((e: unknown) => store.pushError(e instanceof Error ? e.message : String(e)));
  return {
    getState: () => store.getState(),
    newFile: () => store.newFile(),
    open: () => store.open(),
    save: (name) => store.save(name),
    shortcut: (r) => {
      if (!storeTakes(store.getState(), r)) return false;
      later(shortcut(store, r));
      return true;
    },
    commitEdit: () => store.finishTextEdit(),
    currentRun: () => currentRun(store),
    applyRunPatch: (patch) => later(applyRunPatch(store, { ...patch })),
    stepFont: (from, step) => later(stepFont(store, step > 0 ? 1 : -1, from)),
    openDialog: (d) => later(openDialog(store, d as Parameters<typeof openDialog>[1])),
    stepMasterLevel: (step) => stepMasterLevel(store, step),
    stepHandle: (step) => stepHandle(store, step > 0 ? 1 : -1),
    stepShapeOrHandle: (step) => stepShapeOrHandle(store, step > 0 ? 1 : -1),
    toggleGrid: () => later(toggleGrid(store)),
    toggleGuides: () => later(toggleGuides(store)),
  };
}
