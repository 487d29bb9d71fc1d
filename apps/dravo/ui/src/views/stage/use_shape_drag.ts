// Dragging shapes on the stage: the dragged nodes lifted onto their own
// layer, every move snapped (one snap for all the nodes the transformer
// drags together, none while Alt is held), the end committed.
import type Konva from "konva";
import { useCallback } from "react";

import type { Shape } from "../../platform/model/generated";
import type { Point } from "../../render/geometry/frames";
import { dragSnap, gridStepPx, NO_GUIDES, SNAP_SCREEN_PX, type SnapGuides, type SnapTargets } from "../../render/geometry/snap";
import type { EditorStore } from "../../document/store/editor_store";
import { viewProps } from "../../document/store/ops/view";
import { selectionBox } from "./gesture";
import type { StageRefs } from "./stage_refs";
import { liftNodes } from "./use_stage_layers";

export interface ShapeDragInputs {
  readonly store: EditorStore;
  readonly shapes: readonly Shape[];
  readonly scale: number;
  readonly targetsWithout: (moved: ReadonlySet<number>) => SnapTargets;
  readonly showGuides: (g: SnapGuides) => void;
  readonly commit: (node: Konva.Node | null) => void;
}

export interface ShapeDrag {
  readonly onShapeDragStart: (id: number, e: unknown) => void;
  readonly onShapeDragEnd: (id: number, e: unknown) => void;
  readonly shapeDragBound: (this: Konva.Node, pos: Point) => Point;
}

export function useShapeDrag(refs: StageRefs, { store, shapes, scale, targetsWithout, showGuides, commit }: ShapeDragInputs): ShapeDrag {
  const onShapeDragStart = useCallback((id: number, e: unknown) => {
    if (refs.drag.current) return;
    const stage = refs.stage.current;
    const node = (e as { target: Konva.Node }).target;
    const tr = refs.tr.current;
    if (!stage) return;
    const nodes = tr && tr.nodes().includes(node) ? tr.nodes() : [node];
    const ids = new Set(nodes.map((n) => n.getAttr("shapeId") as number));
    const moved = shapes.filter((s) => ids.has(s.id));
    const box = selectionBox(moved);
    const p = refs.press.current ?? stage.getPointerPosition() ?? { x: 0, y: 0 };
    if (!box) return;
    refs.drag.current = { press: p, starts: new Map(nodes.map((n) => [n, n.absolutePosition()])), box, targets: targetsWithout(ids), last: null };
    liftNodes(refs, nodes);
    void id;
  }, [refs, shapes, targetsWithout]);

  const shapeDragBound = useCallback(function (this: Konva.Node, pos: Point): Point {
    const d = refs.drag.current;
    const stage = refs.stage.current;
    const start = d?.starts.get(this);
    if (!d || !start || !stage || !(scale > 0)) return pos;
    const pointer = stage.getPointerPosition() ?? pos;
    const mx = pointer.x - d.press.x;
    const my = pointer.y - d.press.y;
    const l = d.last;
    if (!l || l.x !== mx || l.y !== my || l.alt !== refs.alt.current) {
      if (refs.alt.current) {
        showGuides(NO_GUIDES);
        d.last = { x: mx, y: my, alt: true, dx: 0, dy: 0 };
      } else {
        const v = viewProps(store);
        const box = { x: d.box.x + mx / scale, y: d.box.y + my / scale, w: d.box.w, h: d.box.h };
        const snap = dragSnap(box, d.targets, { shapes: v.snapToShapes ?? true, grid: gridStepPx(v.gridSpacing, v.snapToGrid ?? false), threshold: SNAP_SCREEN_PX / scale });
        showGuides(snap.guides);
        d.last = { x: mx, y: my, alt: false, dx: snap.dx, dy: snap.dy };
      }
    }
    return { x: start.x + mx + d.last!.dx * scale, y: start.y + my + d.last!.dy * scale };
  }, [refs, scale, store, showGuides]);

  const onShapeDragEnd = useCallback((_id: number, e: unknown) => {
    commit((e as { target: Konva.Node }).target);
  }, [commit]);

  return { onShapeDragStart, onShapeDragEnd, shapeDragBound };
}
