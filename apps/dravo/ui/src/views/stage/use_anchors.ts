// The transformer's anchors: a resize anchor snaps to the slide, the other
// shapes, the guides and the grid; which anchors show, and in touch mode
// how far each takes a finger, follow the selection's size on screen.
import type Konva from "konva";
import { useCallback, useLayoutEffect, useMemo, useRef } from "react";

import type { Box, Point } from "../../render/geometry/frames";
import { anchorAxes, anchorSnap, gridStepPx, NO_GUIDES, SNAP_SCREEN_PX, type SnapGuides, type SnapTargets } from "../../render/geometry/snap";
import type { EditorStore } from "../../document/store/editor_store";
import { viewProps } from "../../document/store/ops/view";
import { enabledAnchors, touchHitRect } from "./gesture";
import type { StageRefs } from "./stage_refs";

export interface AnchorInputs {
  readonly store: EditorStore;
  readonly scale: number;
  readonly touch: boolean;
  readonly selBox: Box | null;
  readonly targetsWithout: (moved: ReadonlySet<number>) => SnapTargets;
  readonly showGuides: (g: SnapGuides) => void;
}

export interface Anchors {
  /** The transformer's anchor bound: one function for good. */
  readonly stableAnchorBound: (old: Point, next: Point) => Point;
  readonly anchorStyle: (anchor: Konva.Node) => void;
  readonly anchors: string[];
}

export function useAnchors(refs: StageRefs, { store, scale, touch, selBox, targetsWithout, showGuides }: AnchorInputs): Anchors {
  const anchorBound = useCallback((_old: Point, next: Point): Point => {
    const tr = refs.tr.current;
    const nodes = tr?.nodes() ?? [];
    if (!tr || nodes.length !== 1 || refs.alt.current || Math.abs(nodes[0].rotation()) > 0.01 || !(scale > 0)) {
      showGuides(NO_GUIDES);
      return next;
    }
    const name = tr.getActiveAnchor() ?? "";
    if (!refs.anchorTargets.current) refs.anchorTargets.current = targetsWithout(new Set([nodes[0].getAttr("shapeId") as number]));
    const v = viewProps(store);
    const r = anchorSnap({ x: next.x / scale, y: next.y / scale }, refs.anchorTargets.current, SNAP_SCREEN_PX / scale, anchorAxes(name),
      gridStepPx(v.gridSpacing, v.snapToGrid ?? false));
    showGuides(r.guides);
    return { x: r.point.x * scale, y: r.point.y * scale };
  }, [refs, scale, store, targetsWithout, showGuides]);
  // The transformer is given one function for good: another one, made for
  // the shapes of another slide, would draw its layer again for nothing.
  const latestAnchorBound = useRef(anchorBound);
  useLayoutEffect(() => { latestAnchorBound.current = anchorBound; }, [anchorBound]);
  const stableAnchorBound = useCallback((old: Point, next: Point): Point => latestAnchorBound.current(old, next), []);

  const screenBox = selBox ? { width: selBox.w * scale, height: selBox.h * scale } : { width: 0, height: 0 };
  const anchorStyle = useCallback((anchor: Konva.Node) => {
    if (!touch) return;
    const rect = anchor as Konva.Rect;
    const name = (rect.name().split(" ").find((n) => n !== "_anchor") ?? "").replace(/^rotater$/, "rotater");
    const hit = touchHitRect(name, rect.width(), screenBox);
    rect.hitFunc((ctx, shape) => {
      ctx.beginPath();
      ctx.rect(hit.x, hit.y, hit.w, hit.h);
      ctx.fillStrokeShape(shape);
    });
  }, [touch, screenBox.width, screenBox.height]); // eslint-disable-line react-hooks/exhaustive-deps -- the box's two sizes stand for it

  // One array while the box keeps its size, so that the transformer's layer is not drawn again on every render.
  const anchors = useMemo(() => [...enabledAnchors(touch, screenBox.width, screenBox.height)], [touch, screenBox.width, screenBox.height]);
  return { stableAnchorBound, anchorStyle, anchors };
}
