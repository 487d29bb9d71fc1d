// Menu items and ribbon buttons of the window's actions: labelled, keyed,
// enabled and run as the action declares, with what a place adds.

import type { Translate } from "../../platform/i18n/translator";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import type { ContextEntry } from "../controls/Menu";
import { action, enabled, shownKey, type ActionKit } from "./registry";

/** A menu item's or button's kit: the store's steps run at once. */
const chosen = (store: EditorStore): ActionKit => ({ store: (step) => (void step(store), true), key: null });

export interface ItemOver {
  /** The place's own enablement, instead of the action's when-rule. */
  readonly disabled?: boolean;
  readonly onSelect?: () => void;
}

/** The context-menu item of the action named. */
export function actionItem(name: string, store: EditorStore, t: Translate, over: ItemOver = {}): ContextEntry {
  const a = action(name);
  const key = shownKey(a);
  const run = a.run;
  return {
    id: a.name,
    label: t(a.label),
    ...(key ? { shortcut: key } : {}),
    disabled: over.disabled ?? !enabled(a, store.getState()),
    onSelect: over.onSelect ?? (() => void run?.(chosen(store))),
  };
}

/** What a ribbon button of the action shows and runs: its label (the ribbon's wording where it has one), key, enablement and run. */
export function actionButton(name: string, store: EditorStore, t: Translate, state: EditorState, off = false) {
  const a = action(name);
  const run = a.run;
  return {
    label: t(a.tip ?? a.label),
    shortcut: shownKey(a),
    disabled: off || !enabled(a, state),
    onClick: () => void run?.(chosen(store)),
  };
}
