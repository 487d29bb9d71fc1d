// The end of a move, resize or turn on the stage: every trigger of one
// event (each dragged node's end, the transformer's) gathered, processed
// once into one command, the nodes put back where the model has them.
import type Konva from "konva";
import { useCallback } from "react";

import { Cmd, type Shape } from "../../platform/model/generated";
import { frameToNode } from "../../render/geometry/frames";
import { NO_GUIDES, type SnapGuides } from "../../render/geometry/snap";
import type { EditorStore } from "../../document/store/editor_store";
import { shownSlide } from "../../document/store/master/design_slide";
import { changedTransforms, type NodePlacement } from "./gesture";
import { batchedUpdates } from "./konva_batch";
import type { StageRefs } from "./stage_refs";
import { dropLifted } from "./use_stage_layers";

/** Commits the transform of a node (with those the transformer holds); null commits nothing. */
export function useTransformCommit(refs: StageRefs, store: EditorStore, showGuides: (g: SnapGuides) => void): (node: Konva.Node | null) => void {
  return useCallback((node: Konva.Node | null) => {
    refs.drag.current = null;
    refs.anchorTargets.current = null;
    dropLifted(refs);
    if (!node || refs.pinch.current) { showGuides(NO_GUIDES); return; }
    if (refs.pending.current) { refs.pending.current.add(node); return; }
    refs.pending.current = new Set([node]);
    queueMicrotask(() => {
      const set = refs.pending.current ?? new Set<Konva.Node>();
      refs.pending.current = null;
      for (const n of refs.tr.current?.nodes() ?? []) set.add(n);
      const s = store.getState();
      const now = shownSlide(s, store.translate)?.shapes ?? [];
      const byId = new Map<number, Shape>(now.map((x) => [x.id, x]));
      const placed: NodePlacement[] = [];
      batchedUpdates(() => {
        for (const n of set) {
          const id = n.getAttr("shapeId") as number | undefined;
          const shape = typeof id === "number" ? byId.get(id) : undefined;
          if (!shape || !n.hasName("shape")) continue;
          placed.push({ id: shape.id, x: n.x(), y: n.y(), rotation: n.rotation(), scaleX: n.scaleX(), scaleY: n.scaleY() });
          const home = frameToNode(shape.transform);
          n.setAttrs({ x: home.x, y: home.y, rotation: home.rotation, scaleX: 1, scaleY: 1 });
        }
      });
      refs.tr.current?.forceUpdate();
      refs.tr.current?.getLayer()?.batchDraw();
      const list = changedTransforms(placed, now);
      if (list.length > 0) {
        void store.run(store.withAutofit(Cmd.setTransform({ shapes: list })));
      }
      // The snap guides go once the command is on its way: hiding them
      // renders the stage again, which need not hold the command up.
      showGuides(NO_GUIDES);
    });
  }, [refs, store, showGuides]);
}
