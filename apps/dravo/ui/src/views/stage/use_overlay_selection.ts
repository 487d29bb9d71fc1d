// The text overlay's selection kept in step both ways: after every render
// the element's content follows the layout and the page's selection the
// store's; the page's selection changes are read into the store.
import { useEffect, useLayoutEffect } from "react";

import type { EditorStore } from "../../document/store/editor_store";
import { currentText, updateEdit } from "../../document/store/ops/edit";
import type { OverlayGeometry } from "./text_overlay";
import { paragraphSignatures, updateContent } from "./text_overlay_content";
import type { OverlayRefs } from "./text_overlay_refs";
import { EMPTY_HISTORY } from "./text_overlay_history";
import { applySelection, readSelection } from "./text_overlay_selection";

/** Whether focus stands in a field the user types into, which a reply must not take it from. */
function focusInField(): boolean {
  const a = document.activeElement as HTMLElement | null;
  if (!a || a === document.body) return false;
  if (a.isContentEditable) return false;
  return a.matches("input, textarea, select, [role=listbox], [role=combobox]") || a.closest("[role=listbox]") !== null;
}

export interface OverlaySync {
  readonly store: EditorStore;
  readonly geometry: OverlayGeometry | null;
  /** The edit's shape and cell: a new one takes the focus and starts a new history. */
  readonly editKey: string;
  /** The store's revision: a change of it takes the focus back unless a field holds it. */
  readonly revision: number;
}

export function useOverlaySelection(refs: OverlayRefs, { store, geometry, editKey: key, revision }: OverlaySync): void {
  // After every render: rebuild the content when its layout changed, and keep the page's selection on the store's.
  useLayoutEffect(() => {
    const root = refs.el.current;
    const now = store.getState().editing;
    if (!root || !geometry || !now || refs.composing.current) return;
    const sigs = paragraphSignatures(geometry);
    const sig = sigs.join("\n");
    let rebuilt = false;
    if (sig !== refs.signature.current) {
      refs.built.current = updateContent(root, geometry, refs.signature.current === "" ? [] : refs.built.current, sigs);
      refs.signature.current = sig;
      rebuilt = true;
    }
    const text = currentText(store, now);
    const start = Math.min(now.start ?? text.length, text.length);
    const end = Math.min(now.end ?? text.length, text.length);
    let moved = false;
    if (key !== refs.editKey.current) {
      refs.editKey.current = key;
      refs.history.current = EMPTY_HISTORY;
      refs.backward.current = false;
      root.focus({ preventScroll: true });
      moved = true;
    }
    let focused = document.activeElement === root;
    if (!focused && revision !== refs.revision.current && !focusInField()) {
      root.focus({ preventScroll: true });
      focused = document.activeElement === root;
      moved = true;
    }
    refs.revision.current = revision;
    const last = refs.applied.current;
    const differs = !last || last.start !== start || last.end !== end;
    if (moved || (focused && rebuilt) || differs || (focused && readSelection(root) === null)) {
      refs.applied.current = { start, end };
      if (focused || moved) applySelection(root, start, end, refs.backward.current);
    }
  });

  // The page's selection changes: read it into the store (not while composing).
  useEffect(() => {
    const onSelection = () => {
      const root = refs.el.current;
      if (!root || refs.composing.current) return;
      const sel = readSelection(root);
      if (!sel) return;
      refs.backward.current = sel.backward;
      refs.applied.current = { start: sel.start, end: sel.end };
      const s = refs.live.current.store;
      const now = s.getState().editing;
      if (!now) return;
      if (now.start !== sel.start || now.end !== sel.end) updateEdit(s, currentText(s, now), sel.start, sel.end);
    };
    document.addEventListener("selectionchange", onSelection);
    return () => document.removeEventListener("selectionchange", onSelection);
  }, [refs]);
}
