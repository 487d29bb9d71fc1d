// The text overlay's input: every input event, key, composition and
// clipboard event on the editable element becomes a change of the store's
// edit state (the page's own editing runs only during an input-method
// composition), kept in a local history; leaving the element commits the edit.
import { useEffect } from "react";

import { commitEdit, currentText, editedText, editText, restoreEdit, updateEdit } from "../../document/store/ops/edit";
import { indent, stepFont } from "../../document/store/ops/text";
import { stepBack, stepForward } from "../../document/store/edit_text";
import { sizeAtCaret } from "./text_overlay";
import { layoutSignature, updateContent } from "./text_overlay_content";
import { recordChange, stepHistory, type EditSnapshot } from "./text_overlay_history";
import type { OverlayRefs } from "./text_overlay_refs";
import { applySelection, clipboardText, rangeOffsets, readSelection, readText, typeIntoText } from "./text_overlay_selection";

const INSERTING = new Set(["insertText", "insertReplacementText"]);
const PASTING = new Set(["insertFromPaste", "insertFromDrop", "insertFromYank"]);

/** Binds the element's handlers while it is shown. */
export function useOverlayInput(refs: OverlayRefs, shown: boolean): void {
  useEffect(() => {
    const root = refs.el.current;
    if (!root) return;
    const s = () => refs.live.current.store;
    const snapshot = (): EditSnapshot | null => {
      const now = s().getState().editing;
      if (!now) return null;
      const text = currentText(s(), now);
      return { text, body: now.body ?? null, start: now.start ?? text.length, end: now.end ?? text.length };
    };
    const storeRange = () => {
      const snap = snapshot();
      return snap ? { start: Math.min(snap.start, snap.end), end: Math.max(snap.start, snap.end) } : null;
    };
    const pageRange = () => readSelection(root) ?? storeRange();
    const change = (kind: string, from: number, to: number, insert: string) => {
      const snap = snapshot();
      if (!snap) return;
      if (from === to && insert === "") return;
      refs.history.current = recordChange(refs.history.current, snap, kind, insert, performance.now());
      if (kind === "insertText" && from === to && typed(from, insert)) return;
      editText(s(), from, to, insert);
    };
    // A key typed into a run's text shows in the element at once, and the
    // views (the overlay's layout among them) draw it at the next frame, once
    // for all the keys typed until then: the key does not wait for them.
    const typed = (at: number, insert: string): boolean => {
      const now = s().getState().editing;
      if (!now || insert === "" || /[\n\v\r]/.test(insert)) return false;
      const next = editedText(s(), now, at, at, insert);
      const shown = (i: number) => (next.body?.paragraphs?.[i]?.runs ?? []).filter((r) => r.text !== "").map((r) => r.text.replace(/\v/g, "\n"));
      if (!typeIntoText(root, at, insert, shown)) return false;
      s().setForFrame({ editing: next });
      refs.applied.current = { start: next.start!, end: next.end! };
      return true;
    };
    const step = (dir: "undo" | "redo") => {
      const snap = snapshot();
      if (!snap) return;
      const r = stepHistory(refs.history.current, snap, dir);
      if (!r) return;
      refs.history.current = r.history;
      restoreEdit(s(), r.restore.text, r.restore.body, r.restore.start, r.restore.end);
    };
    const syncSelection = () => {
      const sel = readSelection(root);
      const now = s().getState().editing;
      if (sel && now && (now.start !== sel.start || now.end !== sel.end)) updateEdit(s(), currentText(s(), now), sel.start, sel.end);
    };

    const onBeforeInput = (ev: InputEvent) => {
      if (refs.composing.current || ev.isComposing || ev.inputType === "insertCompositionText") return;
      ev.preventDefault();
      const kind = ev.inputType;
      if (kind === "historyUndo") return step("undo");
      if (kind === "historyRedo") return step("redo");
      let insert: string | null = null;
      const plain = ev.dataTransfer?.getData("text/plain");
      if (INSERTING.has(kind)) insert = ev.data ?? plain ?? "";
      else if (kind === "insertParagraph") insert = "\n";
      else if (kind === "insertLineBreak") insert = "\u000b";
      else if (PASTING.has(kind)) insert = plain ?? ev.data ?? "";
      else if (kind.startsWith("delete")) insert = "";
      else return;
      const ranges = ev.getTargetRanges?.() ?? [];
      const target = ranges.length > 0 ? rangeOffsets(root, ranges[0]) : null;
      let range = target ?? pageRange();
      if (!range) return;
      if (kind.startsWith("delete") && range.start === range.end) {
        const text = snapshot()?.text ?? "";
        range = kind.includes("Backward") ? { start: stepBack(text, range.start), end: range.end } : { start: range.start, end: stepForward(text, range.end) };
      }
      change(PASTING.has(kind) ? "paste" : kind, range.start, range.end, insert.replace(/\r\n?/g, "\n"));
    };

    // What the page does itself (moving the caret, composing) starts from
    // the views as they stand: the keys typed before are drawn first, so
    // that their frame does not put the caret back where the store had it.
    const tellTyped = () => s().tellHeld();
    const onKeyDown = (ev: KeyboardEvent) => {
      const mod = ev.ctrlKey || ev.metaKey;
      if (mod || ev.altKey || [...ev.key].length !== 1) tellTyped();
      if (!mod) ev.stopPropagation();
      if (refs.composing.current || ev.isComposing || ev.keyCode === 229) return;
      if (mod) syncSelection();
      const handled = () => {
        ev.preventDefault();
        ev.stopPropagation();
      };
      const now = s().getState().editing;
      if (!now) return;
      const k = ev.key;
      if (now.cell && !mod && !ev.altKey && (k === "Tab" || k.startsWith("Arrow"))) {
        const snap = snapshot()!;
        if (refs.live.current.onCellKey?.(ev, { text: snap.text, start: snap.start, end: snap.end })) return handled();
      }
      if (k === "Escape" || (mod && k === "Enter")) {
        handled();
        void commitEdit(s());
        // The keyboard stays on the slide, where Escape again leaves the selection.
        root.closest<HTMLElement>('[data-region="slide"]')?.focus({ preventScroll: true });
        return;
      }
      if (k === "Tab" && !mod && !ev.altKey) {
        handled();
        syncSelection();
        void indent(s(), ev.shiftKey ? -1 : 1);
        return;
      }
      if (!mod || ev.altKey) return;
      const code = ev.code;
      if ((k === "a" || k === "A") && !ev.shiftKey) {
        handled();
        const text = snapshot()?.text ?? "";
        refs.backward.current = false;
        updateEdit(s(), text, 0, text.length);
        applySelection(root, 0, text.length, false);
        return;
      }
      const bigger = (ev.shiftKey && (k === ">" || code === "Period")) || (!ev.shiftKey && (k === "]" || code === "BracketRight"));
      const smaller = (ev.shiftKey && (k === "<" || code === "Comma")) || (!ev.shiftKey && (k === "[" || code === "BracketLeft"));
      if (bigger || smaller) {
        handled();
        const g = refs.live.current.geometry;
        const snap = snapshot();
        if (!g || !snap) return;
        void stepFont(s(), bigger ? 1 : -1, sizeAtCaret(g, Math.min(snap.start, snap.end)));
        return;
      }
      if ((k === "z" || k === "Z") && !ev.shiftKey) {
        handled();
        step("undo");
        return;
      }
      if (k === "y" || k === "Y" || ((k === "z" || k === "Z") && ev.shiftKey)) {
        handled();
        step("redo");
      }
    };

    const onCompositionStart = () => {
      tellTyped();
      refs.composing.current = true;
      const snap = snapshot();
      if (snap) refs.history.current = { ...recordChange(refs.history.current, snap, "composition", "", performance.now()) };
    };
    const onCompositionEnd = () => {
      refs.composing.current = false;
      const now = s().getState().editing;
      if (!now) return;
      const text = readText(root);
      const sel = readSelection(root) ?? { start: text.length, end: text.length, backward: false };
      refs.signature.current = "";
      const before = currentText(s(), now);
      if (text === before) {
        // A cancelled composition: the content and the caret are put back at once.
        const g = refs.live.current.geometry;
        if (g) {
          refs.built.current = updateContent(root, g, []);
          refs.signature.current = layoutSignature(g);
        }
        const start = Math.min(now.start ?? text.length, text.length), end = Math.min(now.end ?? text.length, text.length);
        refs.applied.current = { start, end };
        applySelection(root, start, end, refs.backward.current);
        return;
      }
      updateEdit(s(), text, sel.start, sel.end);
    };

    const onPaste = (ev: ClipboardEvent) => {
      ev.preventDefault();
      const text = ev.clipboardData?.getData("text/plain") ?? "";
      const r = pageRange();
      if (r) change("paste", r.start, r.end, text.replace(/\r\n?/g, "\n"));
    };
    const onCopy = (ev: ClipboardEvent, cut: boolean) => {
      syncSelection();
      const snap = snapshot();
      if (!snap || snap.start === snap.end) return;
      ev.preventDefault();
      ev.clipboardData?.setData("text/plain", clipboardText(snap.text, snap.start, snap.end));
      if (cut) change("cut", Math.min(snap.start, snap.end), Math.max(snap.start, snap.end), "");
    };
    const copy = (ev: ClipboardEvent) => onCopy(ev, false);
    const cut = (ev: ClipboardEvent) => onCopy(ev, true);
    const cancel = (ev: Event) => ev.preventDefault();
    const onBlur = (ev: FocusEvent) => {
      const next = ev.relatedTarget as Element | null;
      if (next && next.closest("[data-keep-edit]")) return;
      // Another window taking the focus leaves the edit open.
      if (!next && !document.hasFocus()) return;
      if (!s().getState().editing) return;
      void commitEdit(s());
    };

    root.addEventListener("pointerdown", tellTyped);
    root.addEventListener("beforeinput", onBeforeInput);
    root.addEventListener("keydown", onKeyDown);
    root.addEventListener("compositionstart", onCompositionStart);
    root.addEventListener("compositionend", onCompositionEnd);
    root.addEventListener("paste", onPaste);
    root.addEventListener("copy", copy);
    root.addEventListener("cut", cut);
    root.addEventListener("dragstart", cancel);
    root.addEventListener("drop", cancel);
    root.addEventListener("blur", onBlur);
    return () => {
      root.removeEventListener("pointerdown", tellTyped);
      root.removeEventListener("beforeinput", onBeforeInput);
      root.removeEventListener("keydown", onKeyDown);
      root.removeEventListener("compositionstart", onCompositionStart);
      root.removeEventListener("compositionend", onCompositionEnd);
      root.removeEventListener("paste", onPaste);
      root.removeEventListener("copy", copy);
      root.removeEventListener("cut", cut);
      root.removeEventListener("dragstart", cancel);
      root.removeEventListener("drop", cancel);
      root.removeEventListener("blur", onBlur);
    };
    // The handlers are bound once, while the element is there: it stays while the overlay is shown.
  }, [refs, shown]);
}
