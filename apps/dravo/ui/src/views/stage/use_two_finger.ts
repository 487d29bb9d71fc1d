// Two fingers on the selection turn and scale it: the pinch takes the
// selected nodes from where they stand (a drag or transform under way is
// stopped first) and commits them when a finger lifts.
import type Konva from "konva";
import { useEffect, useRef } from "react";

import type { Box, Point } from "../../render/geometry/frames";
import type { EditorState } from "../../document/store/state";
import { pinchFactor, pinchPlace, pinchTurn } from "./gesture";
import type { PinchRecord, StageRefs } from "./stage_refs";

const fingers = (e: TouchEvent, el: HTMLElement, scale: number) => {
  const r = el.getBoundingClientRect();
  const a = e.touches[0];
  const b = e.touches[1];
  const p = { x: (a.clientX - r.left) / scale, y: (a.clientY - r.top) / scale };
  const q = { x: (b.clientX - r.left) / scale, y: (b.clientY - r.top) / scale };
  return {
    p, q,
    mid: { x: (p.x + q.x) / 2, y: (p.y + q.y) / 2 },
    distance: Math.hypot(q.x - p.x, q.y - p.y) * scale,
    angle: (Math.atan2(q.y - p.y, q.x - p.x) * 180) / Math.PI,
  };
};

export interface TwoFingerInputs {
  readonly selBox: Box | null;
  readonly drawMode: EditorState["drawMode"];
  readonly crop: EditorState["crop"];
  readonly editing: EditorState["editing"];
  readonly scale: number;
  readonly commit: (node: Konva.Node | null) => void;
}

export function useTwoFinger(refs: StageRefs, { selBox, drawMode, crop, editing, scale, commit }: TwoFingerInputs): void {
  const live = useRef({ selBox, drawMode, crop, editing, scale });
  live.current = { selBox, drawMode, crop, editing, scale };
  useEffect(() => {
    const el = refs.host.current;
    if (!el) return;
    const start = (e: TouchEvent) => {
      const l = live.current;
      if (e.touches.length !== 2 || !l.selBox || l.drawMode || l.crop !== null || l.editing || !(l.scale > 0)) return;
      const f = fingers(e, el, l.scale);
      const m = 22 / l.scale;
      const b = l.selBox;
      const inside = (p: Point) => p.x >= b.x - m && p.y >= b.y - m && p.x <= b.x + b.w + m && p.y <= b.y + b.h + m;
      if (!inside(f.p) && !inside(f.q) && !inside(f.mid)) return;
      const nodes = refs.tr.current?.nodes() ?? [];
      if (nodes.length === 0) return;
      e.stopPropagation();
      if (e.cancelable) e.preventDefault();
      const record: PinchRecord = {
        nodes,
        starts: [],
        centre: { x: b.x + b.w / 2, y: b.y + b.h / 2 },
        distance: f.distance,
        angle: f.angle,
        mid: f.mid,
      };
      // The pinch is marked before the drag and the transformer stop: the
      // ends they fire at once then commit nothing, and the pinch takes
      // the shapes on from where the drag left them.
      refs.pinch.current = record;
      for (const n of nodes) if (n.isDragging()) n.stopDrag();
      refs.tr.current?.stopTransform();
      refs.drag.current = null;
      refs.pinch.current = {
        ...record,
        starts: nodes.map((n) => ({ x: n.x(), y: n.y(), rotation: n.rotation(), scaleX: n.scaleX(), scaleY: n.scaleY() })),
      };
    };
    const move = (e: TouchEvent) => {
      const g = refs.pinch.current;
      if (!g || e.touches.length < 2) return;
      e.stopPropagation();
      if (e.cancelable) e.preventDefault();
      const f = fingers(e, el, live.current.scale);
      const k = pinchFactor(g.distance, f.distance);
      const t = pinchTurn(g.angle, f.angle, g.starts[0].rotation);
      const moved = { x: f.mid.x - g.mid.x, y: f.mid.y - g.mid.y };
      g.nodes.forEach((n, i) => {
        const s0 = g.starts[i];
        const at = pinchPlace({ x: s0.x, y: s0.y }, g.centre, moved, k, t);
        n.setAttrs({ x: at.x, y: at.y, rotation: s0.rotation + t, scaleX: s0.scaleX * k, scaleY: s0.scaleY * k });
      });
      refs.tr.current?.forceUpdate();
      g.nodes[0]?.getLayer()?.batchDraw();
    };
    const end = (e: TouchEvent) => {
      const g = refs.pinch.current;
      if (!g || e.touches.length >= 2) return;
      refs.pinch.current = null;
      if (refs.tap.current) refs.tap.current = { ...refs.tap.current, moved: true };
      commit(g.nodes[0] ?? null);
    };
    el.addEventListener("touchstart", start, { passive: false, capture: true });
    el.addEventListener("touchmove", move, { passive: false, capture: true });
    el.addEventListener("touchend", end, true);
    el.addEventListener("touchcancel", end, true);
    return () => {
      el.removeEventListener("touchstart", start, true);
      el.removeEventListener("touchmove", move, true);
      el.removeEventListener("touchend", end, true);
      el.removeEventListener("touchcancel", end, true);
    };
  }, [refs, commit]);
}
