// The window-wide shortcut dispatcher: a key-down listener that walks a
// table of entries in order and runs the first that matches.

import { eventCombo, normalizeCombo } from "../controls/combo";

export interface ShortcutEntry {
  readonly combo: string;
  /** The action the entry belongs to. */
  readonly name?: string;
  readonly label: string;
  /** A catalogue key; none means the general group. */
  readonly group?: string;
  /** Tried in a field context too. */
  readonly inField?: boolean;
  readonly when?: (e: KeyboardEvent) => boolean;
  /** Answers false when it did not handle the event. */
  readonly action: (e: KeyboardEvent) => boolean | void;
}

const TYPING_SELECTOR = 'input, textarea, select, [contenteditable]:not([contenteditable="false"]), [role="menu"], [role="dialog"]';
const FIELD_SELECTOR = `${TYPING_SELECTOR}, nav, [role="navigation"]`;

function within(target: EventTarget | null, selector: string): boolean {
  if (!target || typeof (target as Element).closest !== "function") return false;
  const el = target as Element;
  if ((el as HTMLElement).isContentEditable) return true;
  return el.closest(selector) !== null;
}

/** Whether the event's target lies in a field, a menu, a dialog or a navigation region. */
export function inFieldContext(target: EventTarget | null): boolean {
  return within(target, FIELD_SELECTOR);
}

/** Whether the event's target lies in a field, a menu or a dialog: somewhere keys are typed or chosen, not a list of the window. */
export function inTypingContext(target: EventTarget | null): boolean {
  return within(target, TYPING_SELECTOR);
}

/**
 * Runs the first matching entry; answers whether the event was handled (and
 * its default prevented). `combos`: the entries' combos in normal form, when
 * the caller keeps them.
 */
export function dispatchShortcut(table: readonly ShortcutEntry[], e: KeyboardEvent, combos?: readonly string[]): boolean {
  if (e.defaultPrevented || e.isComposing) return false;
  const combo = eventCombo(e);
  let field: boolean | undefined;
  for (let i = 0; i < table.length; i++) {
    const entry = table[i];
    if ((combos?.[i] ?? normalizeCombo(entry.combo)) !== combo) continue;
    if (!entry.inField) {
      field ??= inFieldContext(e.target);
      if (field) continue;
    }
    if (entry.when && !entry.when(e)) continue;
    if (entry.action(e) === false) continue;
    e.preventDefault();
    return true;
  }
  return false;
}

/** Listens on the window (bubbling phase) until the answer is called. */
export function installShortcuts(table: () => readonly ShortcutEntry[], target: Window = window): () => void {
  // The table's combos in normal form, worked out once for each table
  // rather than on every key.
  let known: { table: readonly ShortcutEntry[]; combos: readonly string[] } | null = null;
  const onKey = (e: KeyboardEvent) => {
    const t = table();
    if (known?.table !== t) known = { table: t, combos: t.map((entry) => normalizeCombo(entry.combo)) };
    dispatchShortcut(t, e, known.combos);
  };
  target.addEventListener("keydown", onKey);
  return () => target.removeEventListener("keydown", onKey);
}
