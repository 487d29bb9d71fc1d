// The text overlay: while a text edit is open, one editable page element
// lies exactly over the shape's text area (or the table cell), laid out from
// the same paragraph records as the canvas. It owns the keyboard, caret and
// selection: every input event becomes a change of the store's edit state
// (the page's own editing runs only during an input-method composition), it
// keeps a local undo history, and it commits the edit when the user leaves.
//
// Table cell editing uses it as it is: open the edit with a `cell` in the
// store's edit state and pass `onCellKey`, which is offered Tab, Shift+Tab
// and the arrow keys (without Ctrl, Cmd or Alt) first and answers whether it
// moved to another cell.
import { designModeOf, shownSlide } from "../../document/store/master/design_slide";
import { useEffect, useLayoutEffect, useMemo, useRef, type CSSProperties } from "react";

import type { Deck, PathSource } from "../../render/scene/slide";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import { currentText, commitEdit, editText, restoreEdit, updateEdit, workingBody } from "../../document/store/ops/edit";
import { indent, stepFont } from "../../document/store/ops/text";
import { stepBack, stepForward } from "../../document/store/edit_text";
import {
  applySelection, buildContent, clipboardText, EMPTY_HISTORY, layoutSignature, overlayGeometry, paragraphSignatures, rangeOffsets, readSelection, readText,
  recordChange, sizeAtCaret, stepHistory, updateContent, widestCharacter, type EditSnapshot, type LocalHistory, type OverlayGeometry,
} from "./text_overlay";

/** Where the caret stands in a cell edit when a cell key is pressed. */
export interface CellKeyContext {
  readonly text: string;
  readonly start: number;
  readonly end: number;
}

export interface TextOverlayProps {
  readonly store: EditorStore;
  readonly state: EditorState;
  readonly deck: Deck;
  readonly paths?: PathSource;
  /** Screen pixels per slide pixel. */
  readonly scale: number;
  readonly label: string;
  readonly language: string;
  readonly translate: (key: string) => string;
  /** Touch mode: the box is scrolled into view whenever the visible viewport changes (an on-screen keyboard). */
  readonly touch?: boolean;
  /** Tab, Shift+Tab and arrows in a cell edit: answers whether the key moved the edit to another cell. */
  readonly onCellKey?: (e: KeyboardEvent, at: CellKeyContext) => boolean;
}

const INSERTING = new Set(["insertText", "insertReplacementText"]);
const PASTING = new Set(["insertFromPaste", "insertFromDrop", "insertFromYank"]);

/** Whether focus stands in a field the user types into, which a reply must not take it from. */
function focusInField(): boolean {
  const a = document.activeElement as HTMLElement | null;
  if (!a || a === document.body) return false;
  if (a.isContentEditable) return false;
  return a.matches("input, textarea, select, [role=listbox], [role=combobox]") || a.closest("[role=listbox]") !== null;
}

export function TextOverlay({ store, state, deck, paths, scale, label, language, translate, touch = false, onCellKey }: TextOverlayProps) {
  const e = state.editing;
  const slide = shownSlide(state, store.translate);
  const design = designModeOf(state.masterView);
  const geometry: OverlayGeometry | null = useMemo(() => {
    if (!e || !slide) return null;
    const body = workingBody(store, e);
    return overlayGeometry({
      scene: { deck, slide, media: new Map(), paths, language, translate, prompts: true, ...(design ? { design } : {}) },
      shape: e.shape, ...(e.cell ? { cell: e.cell } : {}), body, text: currentText(store, e), masterView: state.masterView !== null,
    });
    // The geometry follows the edit, the slide and what the layout reads.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the outlines' version counts their changes made in place
  }, [e, slide, design, deck, paths, language, translate, state.masterView, paths && (paths as { version?: number }).version]);

  const el = useRef<HTMLDivElement>(null);
  const boxEl = useRef<HTMLDivElement>(null);
  const composing = useRef(false);
  const backward = useRef(false);
  const applied = useRef<{ start: number; end: number } | null>(null);
  const signature = useRef("");
  /** The signatures the element's paragraph blocks were built from. */
  const built = useRef<string[]>([]);
  const history = useRef<LocalHistory>(EMPTY_HISTORY);
  const editKey = useRef("");
  const revision = useRef(state.revision);
  const live = useRef({ store, onCellKey, geometry });
  live.current = { store, onCellKey, geometry };

  const key = e ? `${e.shape}:${e.cell ? `${e.cell.row},${e.cell.col}` : ""}` : "";

  // After every render: rebuild the content when its layout changed, and keep the page's selection on the store's.
  useLayoutEffect(() => {
    const root = el.current;
    const now = store.getState().editing;
    if (!root || !geometry || !now || composing.current) return;
    const sigs = paragraphSignatures(geometry);
    const sig = sigs.join("\n");
    let rebuilt = false;
    if (sig !== signature.current) {
      built.current = updateContent(root, geometry, signature.current === "" ? [] : built.current, sigs);
      signature.current = sig;
      rebuilt = true;
    }
    const text = currentText(store, now);
    const start = Math.min(now.start ?? text.length, text.length);
    const end = Math.min(now.end ?? text.length, text.length);
    let moved = false;
    if (key !== editKey.current) {
      editKey.current = key;
      history.current = EMPTY_HISTORY;
      backward.current = false;
      root.focus({ preventScroll: true });
      moved = true;
    }
    let focused = document.activeElement === root;
    if (!focused && state.revision !== revision.current && !focusInField()) {
      root.focus({ preventScroll: true });
      focused = document.activeElement === root;
      moved = true;
    }
    revision.current = state.revision;
    const last = applied.current;
    const differs = !last || last.start !== start || last.end !== end;
    if (moved || (focused && rebuilt) || differs || (focused && readSelection(root) === null)) {
      applied.current = { start, end };
      if (focused || moved) applySelection(root, start, end, backward.current);
    }
  });

  // The page's selection changes: read it into the store (not while composing).
  useEffect(() => {
    const onSelection = () => {
      const root = el.current;
      if (!root || composing.current) return;
      const sel = readSelection(root);
      if (!sel) return;
      backward.current = sel.backward;
      applied.current = { start: sel.start, end: sel.end };
      const s = live.current.store;
      const now = s.getState().editing;
      if (!now) return;
      if (now.start !== sel.start || now.end !== sel.end) updateEdit(s, currentText(s, now), sel.start, sel.end);
    };
    document.addEventListener("selectionchange", onSelection);
    return () => document.removeEventListener("selectionchange", onSelection);
  }, []);

  // Input, keys, composition, clipboard and leaving, on the editable element.
  useEffect(() => {
    const root = el.current;
    if (!root) return;
    const s = () => live.current.store;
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
      history.current = recordChange(history.current, snap, kind, insert, performance.now());
      editText(s(), from, to, insert);
    };
    const step = (dir: "undo" | "redo") => {
      const snap = snapshot();
      if (!snap) return;
      const r = stepHistory(history.current, snap, dir);
      if (!r) return;
      history.current = r.history;
      restoreEdit(s(), r.restore.text, r.restore.body, r.restore.start, r.restore.end);
    };
    const syncSelection = () => {
      const sel = readSelection(root);
      const now = s().getState().editing;
      if (sel && now && (now.start !== sel.start || now.end !== sel.end)) updateEdit(s(), currentText(s(), now), sel.start, sel.end);
    };

    const onBeforeInput = (ev: InputEvent) => {
      if (composing.current || ev.isComposing || ev.inputType === "insertCompositionText") return;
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
      const target = ranges.length > 0 ? rangeOffsets(root, ranges[0]!) : null;
      let range = target ?? pageRange();
      if (!range) return;
      if (kind.startsWith("delete") && range.start === range.end) {
        const text = snapshot()?.text ?? "";
        range = kind.includes("Backward") ? { start: stepBack(text, range.start), end: range.end } : { start: range.start, end: stepForward(text, range.end) };
      }
      change(PASTING.has(kind) ? "paste" : kind, range.start, range.end, insert.replace(/\r\n?/g, "\n"));
    };

    const onKeyDown = (ev: KeyboardEvent) => {
      const mod = ev.ctrlKey || ev.metaKey;
      if (!mod) ev.stopPropagation();
      if (composing.current || ev.isComposing || ev.keyCode === 229) return;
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
        if (live.current.onCellKey?.(ev, { text: snap.text, start: snap.start, end: snap.end })) return handled();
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
        backward.current = false;
        updateEdit(s(), text, 0, text.length);
        applySelection(root, 0, text.length, false);
        return;
      }
      const bigger = (ev.shiftKey && (k === ">" || code === "Period")) || (!ev.shiftKey && (k === "]" || code === "BracketRight"));
      const smaller = (ev.shiftKey && (k === "<" || code === "Comma")) || (!ev.shiftKey && (k === "[" || code === "BracketLeft"));
      if (bigger || smaller) {
        handled();
        const g = live.current.geometry;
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
      composing.current = true;
      const snap = snapshot();
      if (snap) history.current = { ...recordChange(history.current, snap, "composition", "", performance.now()) };
    };
    const onCompositionEnd = () => {
      composing.current = false;
      const now = s().getState().editing;
      if (!now) return;
      const text = readText(root);
      const sel = readSelection(root) ?? { start: text.length, end: text.length, backward: false };
      signature.current = "";
      const before = currentText(s(), now);
      if (text === before) {
        // A cancelled composition: the content and the caret are put back at once.
        const g = live.current.geometry;
        if (g) {
          built.current = updateContent(root, g, []);
          signature.current = layoutSignature(g);
        }
        const start = Math.min(now.start ?? text.length, text.length), end = Math.min(now.end ?? text.length, text.length);
        applied.current = { start, end };
        applySelection(root, start, end, backward.current);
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
    // The element stays while the overlay is shown.
  }, [geometry !== null]); // eslint-disable-line react-hooks/exhaustive-deps -- the handlers are bound once, while the element is there

  // In touch mode the edited text stays in view above an on-screen keyboard.
  const shown = geometry !== null;
  useEffect(() => {
    const vv = window.visualViewport;
    if (!touch || !shown || !vv) return;
    const keep = () => boxEl.current?.scrollIntoView({ block: "nearest", inline: "nearest" });
    vv.addEventListener("resize", keep);
    vv.addEventListener("scroll", keep);
    return () => {
      vv.removeEventListener("resize", keep);
      vv.removeEventListener("scroll", keep);
    };
  }, [touch, shown]);

  if (!e || !geometry) return null;
  const { box, rect, body } = geometry;
  const props = body.props ?? {};
  const vert = props.vert ?? "horizontal";
  const turned = vert === "rotate90" || vert === "rotate270";
  const stacked = vert === "stacked";
  const ins = props.insets ?? { left: 91440, top: 45720, right: 91440, bottom: 45720 };
  const px = (emu: number) => emu / 9525;
  const columns = Math.max(1, Math.floor(props.columns ?? 1));
  const anchor = columns > 1 ? "top" : (props.anchor ?? "top");
  const justify = anchor === "middle" ? "center" : anchor === "bottom" ? "flex-end" : "flex-start";
  const frameW = turned ? rect.h : rect.w, frameH = turned ? rect.w : rect.h;
  const rotate = box.rotation ? ` translate(${box.w / 2}px, ${box.h / 2}px) rotate(${box.rotation}deg) translate(${-box.w / 2}px, ${-box.h / 2}px)` : "";
  const boxStyle: CSSProperties = {
    position: "absolute", left: box.x * scale, top: box.y * scale, width: box.w, height: box.h,
    transformOrigin: "0 0", transform: `scale(${scale})${rotate}`, outline: `${1 / scale}px dashed #3b82f6`, pointerEvents: "none", zIndex: 5,
  };
  const frameStyle: CSSProperties = {
    position: "absolute", left: 0, top: 0, width: frameW, height: frameH, boxSizing: "border-box",
    padding: `${px(ins.top)}px ${px(ins.right)}px ${px(ins.bottom)}px ${px(ins.left)}px`,
    display: "flex", flexDirection: "column", justifyContent: justify, transformOrigin: "0 0",
    transform: vert === "rotate90" ? `translate(${rect.w}px, 0) rotate(90deg)` : vert === "rotate270" ? `translate(0, ${rect.h}px) rotate(-90deg)` : undefined,
  };
  const wraps = props.wrap !== false || stacked;
  const editStyle: CSSProperties = {
    outline: "none", cursor: "text", whiteSpace: wraps ? "pre-wrap" : "pre", overflowWrap: "anywhere", caretColor: "auto",
  };
  if (stacked) {
    const widest = widestCharacter(geometry);
    Object.assign(editStyle, { width: widest + 1, alignSelf: "center", wordBreak: "break-all", textAlign: "center" });
  }
  if (columns > 1) {
    Object.assign(editStyle, {
      columnCount: columns, columnGap: px(props.columnSpacing ?? 0), columnFill: "auto",
      height: Math.max(1, frameH - px(ins.top) - px(ins.bottom)),
    });
  }
  const prompt = geometry.prompt;
  return (
    <div ref={boxEl} data-testid="text-overlay-box" style={boxStyle} data-cell={e.cell ? `${e.cell.row},${e.cell.col}` : undefined}
      data-anchor={anchor} data-rotation={box.rotation || undefined}>
      <div data-testid="text-overlay-holder" style={{ position: "absolute", left: rect.x, top: rect.y, width: rect.w, height: rect.h, pointerEvents: "auto" }}
        onPointerDown={(ev) => ev.stopPropagation()} onMouseDown={(ev) => ev.stopPropagation()}>
        {prompt && (
          <div data-testid="text-overlay-prompt" aria-hidden="true" style={{ ...frameStyle, pointerEvents: "none", color: "#7f7f7f" }}
            ref={(n) => { if (n) n.replaceChildren(buildContent(document, prompt)); }} />
        )}
        <div data-testid="text-overlay-frame" data-vert={vert} style={frameStyle}>
          <div ref={el} data-testid="text-overlay" role="textbox" aria-multiline="true" aria-label={label} data-rich-text="true"
            contentEditable suppressContentEditableWarning tabIndex={-1} spellCheck={false} style={editStyle} />
        </div>
      </div>
    </div>
  );
}
