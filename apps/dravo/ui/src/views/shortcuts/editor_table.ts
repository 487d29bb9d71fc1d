// The document window's shortcut table: the keys of the window's actions in
// the order they are tried, each with its label and group for the shortcut help.

import { ACTIONS, comboOf, type ActionKit, type EditorShortcutsContext, type KeyKit, type RunFormat } from "../actions/registry";
import { inFieldContext, inTypingContext, type ShortcutEntry } from "./dispatcher";

export { SC_GROUPS, type EditorShortcutsContext, type RunFormat, type ShortcutStore } from "../actions/registry";

export function editorShortcuts(c: EditorShortcutsContext): ShortcutEntry[] {
  const s = c.store;
  const later = (p: Promise<unknown> | unknown) => void Promise.resolve(p).catch((e: unknown) => c.report?.(e));
  const kit: KeyKit = {
    c,
    later,
    files: (f) => {
      if (!c.fileIo()) return false;
      f();
      return true;
    },
    runToggle: (patch) => {
      if (!s.applyRunPatch || !s.currentRun) return false;
      s.applyRunPatch(patch(s.currentRun() ?? {}));
      return true;
    },
    font: (step) => {
      const run: RunFormat | null | undefined = s.currentRun?.();
      if (!run || !s.stepFont) return false;
      s.stepFont(run.size ?? 1800, step);
      return true;
    },
  };
  // The format and link keys work in a field only while slide text is edited.
  const textOrOutside = (e: KeyboardEvent) => s.getState().editing !== null || !inFieldContext(e.target);
  // The history keys work in the window's lists too (the slide list, the
  // layouts), not in a field, a menu or a dialog.
  const notTyping = (e: KeyboardEvent) => !inTypingContext(e.target);
  const entries: ShortcutEntry[] = [];
  for (const a of ACTIONS) {
    if (a.keyTips || (a.only && !a.only(c))) continue;
    const { run } = a;
    if (!run) continue;
    const actionKit: ActionKit = { store: (step) => !!s.perform?.(a, step), key: kit };
    for (const k of a.keys) {
      const on = typeof k === "string" ? undefined : k.on;
      const guards = [a.on, on, a.inField === "text" ? textOrOutside : a.inField === "list" ? notTyping : undefined]
        .filter((g): g is (e: KeyboardEvent) => boolean => !!g);
      entries.push({
        combo: comboOf(k), label: a.help ?? a.label, group: a.group, name: a.name,
        ...(a.inField ? { inField: true } : {}),
        ...(guards.length > 0 ? { when: (e: KeyboardEvent) => guards.every((g) => g(e)) } : {}),
        action: (e: KeyboardEvent) => run(actionKit, e),
      });
    }
  }
  return entries;
}
