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
// The overlay's hooks beside it share one record of refs
// (text_overlay_refs.ts): the selection kept in step both ways
// (use_overlay_selection.ts) and the element's input (use_overlay_input.ts).
import { designModeOf, shownSlide } from "../../document/store/master/design_slide";
import { useEffect, useMemo, type CSSProperties } from "react";

import type { Deck, PathSource } from "../../render/scene/slide";
import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import { currentText, workingBody } from "../../document/store/ops/edit";
import { overlayGeometry, type OverlayGeometry } from "./text_overlay";
import { buildContent, widestCharacter } from "./text_overlay_content";
import { useOverlayRefs, type CellKeyContext } from "./text_overlay_refs";
import { useOverlayInput } from "./use_overlay_input";
import { useOverlaySelection } from "./use_overlay_selection";
import { emuToPx } from "../../render/geometry/units";

export type { CellKeyContext } from "./text_overlay_refs";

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

  const refs = useOverlayRefs(state.revision, { store, onCellKey, geometry });
  refs.live.current = { store, onCellKey, geometry };

  const key = e ? `${e.shape}:${e.cell ? `${e.cell.row},${e.cell.col}` : ""}` : "";

  useOverlaySelection(refs, { store, geometry, editKey: key, revision: state.revision });
  // Input, keys, composition, clipboard and leaving, on the editable element.
  const shown = geometry !== null;
  useOverlayInput(refs, shown);

  // In touch mode the edited text stays in view above an on-screen keyboard.
  useEffect(() => {
    const vv = window.visualViewport;
    if (!touch || !shown || !vv) return;
    const keep = () => refs.boxEl.current?.scrollIntoView({ block: "nearest", inline: "nearest" });
    vv.addEventListener("resize", keep);
    vv.addEventListener("scroll", keep);
    return () => {
      vv.removeEventListener("resize", keep);
      vv.removeEventListener("scroll", keep);
    };
  }, [touch, shown, refs]);

  if (!e || !geometry) return null;
  const { box, rect, body } = geometry;
  const props = body.props ?? {};
  const vert = props.vert ?? "horizontal";
  const turned = vert === "rotate90" || vert === "rotate270";
  const stacked = vert === "stacked";
  const ins = props.insets ?? { left: 91440, top: 45720, right: 91440, bottom: 45720 };
  const px = emuToPx;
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
    <div ref={refs.boxEl} data-testid="text-overlay-box" style={boxStyle} data-cell={e.cell ? `${e.cell.row},${e.cell.col}` : undefined}
      data-anchor={anchor} data-rotation={box.rotation || undefined}>
      <div data-testid="text-overlay-holder" style={{ position: "absolute", left: rect.x, top: rect.y, width: rect.w, height: rect.h, pointerEvents: "auto" }}
        onPointerDown={(ev) => ev.stopPropagation()} onMouseDown={(ev) => ev.stopPropagation()}>
        {prompt && (
          <div data-testid="text-overlay-prompt" aria-hidden="true" style={{ ...frameStyle, pointerEvents: "none", color: "#7f7f7f" }}
            ref={(n) => { if (n) n.replaceChildren(buildContent(document, prompt)); }} />
        )}
        <div data-testid="text-overlay-frame" data-vert={vert} style={frameStyle}>
          <div ref={refs.el} data-testid="text-overlay" role="textbox" aria-multiline="true" aria-label={label} data-rich-text="true"
            contentEditable suppressContentEditableWarning tabIndex={-1} spellCheck={false} style={editStyle} />
        </div>
      </div>
    </div>
  );
}
