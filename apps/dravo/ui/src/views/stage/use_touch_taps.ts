// One finger on the stage: a touch selects the shape under it, a second
// tap on the one selected shape opens its text; a tap that moved, opened a
// menu or was joined by another finger does neither.
import type Konva from "konva";
import { useEffect } from "react";

import type { EditorStore } from "../../document/store/editor_store";
import { select } from "../../document/store/ops/arrange";
import { multiSelect } from "../controls/multi_select";
import { startEditTakingKeys } from "./late_keys";
import { hitShapes, within } from "./stage_nodes";
import type { StageRefs } from "./stage_refs";

export interface TouchTaps {
  readonly onTouchStart: (e: Konva.KonvaEventObject<TouchEvent>) => void;
  readonly onTap: (e: Konva.KonvaEventObject<TouchEvent>) => void;
}

export function useTouchTaps(refs: StageRefs, store: EditorStore, drawMode: string | null): TouchTaps {
  useEffect(() => {
    const el = refs.host.current;
    if (!el) return;
    const record = (e: TouchEvent) => {
      if (e.touches.length === 1) {
        const t = e.touches[0];
        refs.tap.current = { x: t.clientX, y: t.clientY, moved: false, menu: false, fingers: 1, selection: store.getState().selection };
      } else if (refs.tap.current) {
        refs.tap.current = { ...refs.tap.current, fingers: Math.max(refs.tap.current.fingers, e.touches.length) };
      }
    };
    const moved = (e: TouchEvent) => {
      const t = e.touches[0];
      const r = refs.tap.current;
      if (r && t && e.touches.length === 1 && Math.hypot(t.clientX - r.x, t.clientY - r.y) > 10) refs.tap.current = { ...r, moved: true };
    };
    el.addEventListener("touchstart", record, true);
    el.addEventListener("touchmove", moved, true);
    return () => {
      el.removeEventListener("touchstart", record, true);
      el.removeEventListener("touchmove", moved, true);
    };
  }, [refs, store]);

  const onTouchStart = (e: Konva.KonvaEventObject<TouchEvent>) => {
    if (e.evt.touches.length !== 1) return;
    const { top } = hitShapes(e.target);
    if (drawMode || !e.target.hasName("slide-background")) e.evt.stopPropagation();
    if (drawMode) return;
    refs.press.current = refs.stage.current?.getPointerPosition() ?? null;
    if (within(e.target, refs.tr.current) || e.target.hasName("edit-handle")) return;
    void store.finishTextEdit();
    if (!multiSelect.get() && top !== null && !store.getState().selection.includes(top)) void select(store, [top]);
  };

  const onTap = (e: Konva.KonvaEventObject<TouchEvent>) => {
    const r = refs.tap.current;
    if (!r || r.moved || r.menu || r.fingers > 1 || drawMode) return;
    if (within(e.target, refs.tr.current) || e.target.hasName("edit-handle")) return;
    const { leaf, top } = hitShapes(e.target);
    if (top === null) { if (!multiSelect.get()) void select(store, []); return; }
    if (multiSelect.get()) { void select(store, [top], "toggle"); return; }
    if (r.selection.length === 1 && r.selection[0] === top) {
      void startEditTakingKeys(store, leaf ?? top);
    }
  };
  return { onTouchStart, onTap };
}
