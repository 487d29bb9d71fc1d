// The mouse on the stage: a press selects the shape under it (or starts a
// marquee on the empty slide, or a shape in drawing mode), a double-click
// opens a shape's text, a right-click the menu of what is under it. The
// stage is given its handlers once, through stable wrappers.
import type Konva from "konva";
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";

import type { Translate } from "../../platform/i18n/translator";
import { shapesInside, type Point } from "../../render/geometry/frames";
import { EMU_PER_PX } from "../../render/geometry/units";
import type { Shape } from "../../platform/model/generated";
import type { EditorStore } from "../../document/store/editor_store";
import { select } from "../../document/store/ops/arrange";
import { shapeById } from "../../document/store/ops/context";
import { setDrawMode } from "../../document/store/ops/drawing";
import type { ContextEntry } from "../controls/Menu";
import type { DrawTool } from "./DrawTool";
import { marqueeBox } from "./gesture";
import { startEditTakingKeys } from "./late_keys";
import { layoutMenu, shapeMenu, slideMenu } from "./menus";
import { hitShapes, within } from "./stage_nodes";
import type { StageRefs } from "./stage_refs";

export interface Marquee { x0: number; y0: number; x1: number; y1: number; add: boolean }

export interface StagePointerInputs {
  readonly store: EditorStore;
  readonly drawMode: string | null;
  readonly draw: DrawTool;
  readonly scale: number;
  readonly shapes: readonly Shape[];
  readonly t: Translate;
  /** Opens the context menu at a point of the window. */
  readonly onMenu: (menu: { at: Point; entries: ContextEntry[] }) => void;
}

export interface StagePointer {
  readonly marquee: Marquee | null;
  readonly onMouseDown: (e: Konva.KonvaEventObject<MouseEvent>) => void;
  readonly onMouseMove: (e: Konva.KonvaEventObject<MouseEvent>) => void;
  readonly onMouseUp: (e: Konva.KonvaEventObject<MouseEvent>) => void;
  readonly onDblClick: (e: Konva.KonvaEventObject<MouseEvent>) => void;
  readonly onContextMenu: (e: Konva.KonvaEventObject<PointerEvent>) => void;
}

export function useStagePointer(refs: StageRefs, { store, drawMode, draw, scale, shapes, t, onMenu }: StagePointerInputs): StagePointer {
  const [marquee, setMarquee] = useState<Marquee | null>(null);
  const pointerSlide = (): Point | null => {
    const p = refs.stage.current?.getPointerPosition();
    return p && scale > 0 ? { x: p.x / scale, y: p.y / scale } : null;
  };
  const pointerEmu = (): Point | null => {
    const p = pointerSlide();
    return p ? { x: p.x * EMU_PER_PX, y: p.y * EMU_PER_PX } : null;
  };

  const onMouseDown = (e: Konva.KonvaEventObject<MouseEvent>) => {
    const stage = refs.stage.current;
    refs.press.current = stage?.getPointerPosition() ?? null;
    if (drawMode) {
      const p = pointerEmu();
      if (p && e.evt.button === 0) draw.down(p, e.evt.shiftKey);
      return;
    }
    if (within(e.target, refs.tr.current) || e.target.hasName("edit-handle") || e.target.hasName("drawing-guide")) return;
    const additive = e.evt.shiftKey || e.evt.ctrlKey || e.evt.metaKey;
    const { top } = hitShapes(e.target);
    if (top === null) {
      void store.finishTextEdit();
      if (!additive) void select(store, []);
      const p = pointerSlide();
      if (p) setMarquee({ x0: p.x, y0: p.y, x1: p.x, y1: p.y, add: additive });
      return;
    }
    if (additive) void select(store, [top], "toggle");
    else if (!store.getState().selection.includes(top)) void select(store, [top]);
  };

  const onMouseMove = (e: Konva.KonvaEventObject<MouseEvent>) => {
    if (drawMode) {
      const p = pointerEmu();
      if (p) draw.move(p, e.evt.shiftKey, e.evt.buttons);
      return;
    }
    if (!marquee) return;
    const p = pointerSlide();
    if (p) setMarquee((m) => (m ? { ...m, x1: p.x, y1: p.y } : m));
  };

  // The marquee ends wherever the button is let go.
  useEffect(() => {
    if (!marquee) return;
    const up = () => {
      setMarquee(null);
      const box = marqueeBox(marquee);
      if (!box) return;
      const ids = shapesInside(shapes, box);
      void select(store, ids, marquee.add ? "add" : "replace");
    };
    window.addEventListener("mouseup", up);
    return () => window.removeEventListener("mouseup", up);
  }, [marquee, shapes, store]);

  const onMouseUp = (e: Konva.KonvaEventObject<MouseEvent>) => {
    if (!drawMode || e.evt.button !== 0) return;
    const p = pointerEmu();
    if (p) draw.up(p, e.evt.shiftKey);
  };

  // A double-click opens the text of the shape under the pointer (a group's child too); the group stays selected.
  const onDblClick = (e: Konva.KonvaEventObject<MouseEvent>) => {
    if (drawMode || e.target.hasName("edit-handle")) return;
    const { leaf, top } = hitShapes(e.target);
    if (leaf === null || top === null) return;
    const shape = shapeById(store, leaf);
    if (!shape) return;
    const k = shape.kind;
    if (k.kind !== "table" && (k.kind !== "auto" || k.value.geometry === "line")) return;
    void startEditTakingKeys(store, leaf);
  };

  const onContextMenu = (e: Konva.KonvaEventObject<PointerEvent>) => {
    e.evt.preventDefault();
    if (refs.tap.current) refs.tap.current = { ...refs.tap.current, menu: true };
    if (e.target.hasName("drawing-guide")) return;
    const at = { x: e.evt.clientX, y: e.evt.clientY };
    const { top } = hitShapes(e.target);
    void (async () => {
      await store.finishTextEdit();
      if (top === null) await select(store, []);
      else if (!store.getState().selection.includes(top)) await select(store, [top]);
      if (store.getState().drawMode) { await setDrawMode(store, null); return; }
      const entries = store.getState().masterView ? layoutMenu(store, t) : top === null ? slideMenu(store, t) : shapeMenu(store, t);
      onMenu({ at, entries });
    })();
  };

  return { marquee, onMouseDown, onMouseMove, onMouseUp, onDblClick, onContextMenu };
}

export interface StageHandlers {
  readonly onMouseDown: (e: Konva.KonvaEventObject<MouseEvent>) => void;
  readonly onMouseMove: (e: Konva.KonvaEventObject<MouseEvent>) => void;
  readonly onMouseUp: (e: Konva.KonvaEventObject<MouseEvent>) => void;
  readonly onDblClick: (e: Konva.KonvaEventObject<MouseEvent>) => void;
  readonly onTouchStart: (e: Konva.KonvaEventObject<TouchEvent>) => void;
  readonly onTap: (e: Konva.KonvaEventObject<TouchEvent>) => void;
  readonly onContextMenu: (e: Konva.KonvaEventObject<PointerEvent>) => void;
}

/**
 * The stage's own handlers reach this render's through stable wrappers:
 * new ones on every render would unbind and bind each of its events again
 * after every edit.
 */
export function useStableStageEvents({ onMouseDown, onMouseMove, onMouseUp, onDblClick, onTouchStart, onTap, onContextMenu }: StageHandlers): StageHandlers {
  const stageHandlers = useRef({ onMouseDown, onMouseMove, onMouseUp, onDblClick, onTouchStart, onTap, onContextMenu });
  useLayoutEffect(() => {
    stageHandlers.current = { onMouseDown, onMouseMove, onMouseUp, onDblClick, onTouchStart, onTap, onContextMenu };
  });
  return useMemo(() => ({
    onMouseDown: (e: Konva.KonvaEventObject<MouseEvent>) => stageHandlers.current.onMouseDown(e),
    onMouseMove: (e: Konva.KonvaEventObject<MouseEvent>) => stageHandlers.current.onMouseMove(e),
    onMouseUp: (e: Konva.KonvaEventObject<MouseEvent>) => stageHandlers.current.onMouseUp(e),
    onDblClick: (e: Konva.KonvaEventObject<MouseEvent>) => stageHandlers.current.onDblClick(e),
    onTouchStart: (e: Konva.KonvaEventObject<TouchEvent>) => stageHandlers.current.onTouchStart(e),
    onTap: (e: Konva.KonvaEventObject<TouchEvent>) => stageHandlers.current.onTap(e),
    onContextMenu: (e: Konva.KonvaEventObject<PointerEvent>) => stageHandlers.current.onContextMenu(e),
  }), []);
}
