// What the editor stage's gestures share between renders: its Konva nodes,
// the records of the drag, pinch and tap under way, and the last snap
// guides shown. One record of refs, made once, handed to each of the
// stage's hooks; none of them is read for rendering.
import type Konva from "konva";
import { useMemo, useRef, type RefObject } from "react";

import type { Box, Point } from "../../render/geometry/frames";
import { NO_GUIDES, type SnapGuides, type SnapTargets } from "../../render/geometry/snap";

export interface PinchRecord {
  readonly nodes: readonly Konva.Node[];
  readonly starts: readonly { x: number; y: number; rotation: number; scaleX: number; scaleY: number }[];
  readonly centre: Point;
  readonly distance: number;
  readonly angle: number;
  readonly mid: Point;
}

export interface DragRecord {
  readonly press: Point;
  /** Where each dragged node started (absolute): the transformer drags them all, each bounded on its own. */
  readonly starts: ReadonlyMap<Konva.Node, Point>;
  readonly box: Box;
  readonly targets: SnapTargets;
  /** The snap of the latest pointer position, shared by every node the transformer drags with it. */
  last: { x: number; y: number; alt: boolean; dx: number; dy: number } | null;
}

/** One finger's touch, from its start: whether it moved, opened a menu or was joined by others. */
export interface TapRecord {
  readonly x: number;
  readonly y: number;
  readonly moved: boolean;
  readonly menu: boolean;
  readonly fingers: number;
  readonly selection: readonly number[];
}

/** The shapes lifted onto a layer of their own while dragged, with where they stood. */
export interface LiftedNodes {
  readonly root: Konva.Container;
  readonly nodes: { node: Konva.Node; index: number }[];
}

export interface StageRefs {
  readonly stage: RefObject<Konva.Stage | null>;
  readonly tr: RefObject<Konva.Transformer | null>;
  readonly host: RefObject<HTMLDivElement | null>;
  // The slide's layer is drawn after every edit; its hit graph only when a
  // pointer needs it. So are the layers above it: Konva draws them all at
  // once when a drag ends, just before the dragged shapes go back.
  readonly liftLayer: RefObject<Konva.Layer | null>;
  readonly slideLayer: RefObject<Konva.Layer | null>;
  readonly topLayer: RefObject<Konva.Layer | null>;
  readonly lifted: RefObject<LiftedNodes | null>;
  /** Where the latest press on the stage fell, in stage pixels. */
  readonly press: RefObject<Point | null>;
  readonly drag: RefObject<DragRecord | null>;
  readonly anchorTargets: RefObject<SnapTargets | null>;
  /** The nodes whose transform ends came in this task, committed together. */
  readonly pending: RefObject<Set<Konva.Node> | null>;
  /** Alt as the latest pointer or key event had it. */
  readonly alt: RefObject<boolean>;
  readonly guides: RefObject<SnapGuides>;
  readonly pinch: RefObject<PinchRecord | null>;
  readonly tap: RefObject<TapRecord | null>;
  /** The drawing guide being dragged and where it is. */
  readonly guideLive: RefObject<{ index: number; pos: number } | null>;
}

export function useStageRefs(): StageRefs {
  const stage = useRef<Konva.Stage>(null);
  const tr = useRef<Konva.Transformer>(null);
  const host = useRef<HTMLDivElement>(null);
  const liftLayer = useRef<Konva.Layer>(null);
  const slideLayer = useRef<Konva.Layer>(null);
  const topLayer = useRef<Konva.Layer>(null);
  const lifted = useRef<LiftedNodes | null>(null);
  const press = useRef<Point | null>(null);
  const drag = useRef<DragRecord | null>(null);
  const anchorTargets = useRef<SnapTargets | null>(null);
  const pending = useRef<Set<Konva.Node> | null>(null);
  const alt = useRef(false);
  const guides = useRef<SnapGuides>(NO_GUIDES);
  const pinch = useRef<PinchRecord | null>(null);
  const tap = useRef<TapRecord | null>(null);
  const guideLive = useRef<{ index: number; pos: number } | null>(null);
  return useMemo(
    () => ({ stage, tr, host, liftLayer, slideLayer, topLayer, lifted, press, drag, anchorTargets, pending, alt, guides, pinch, tap, guideLive }),
    [],
  );
}
