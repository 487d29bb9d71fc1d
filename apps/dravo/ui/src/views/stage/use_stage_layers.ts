// The stage's layers above the slide: the one shapes are lifted onto while
// dragged, and the top one holding the transformer, which follows the
// selection's drawn nodes.
import type Konva from "konva";
import { useCallback, useEffect, useLayoutEffect, useState } from "react";
import { flushSync } from "react-dom";

import type { Shape, Slide } from "../../platform/model/generated";
import type { Presentation } from "../../document/store/state";
import { drawChangedOnly } from "../../render/scene/changed_region";
import { drawHitOnDemand } from "../../render/scene/hit_on_demand";
import { AheadWork } from "../../render/scene/idle_work";
import { batchedUpdates } from "./konva_batch";
import type { StageRefs } from "./stage_refs";

export interface StageLayers {
  /** Whether the layers the first frame does without are made. */
  readonly layersMade: boolean;
  /** Shows the top layer while it holds something to draw, hides it otherwise. */
  readonly showTop: () => void;
}

export function useStageLayers(refs: StageRefs): StageLayers {
  useLayoutEffect(() => {
    const layer = refs.slideLayer.current;
    if (!layer) return;
    // An edit redraws the slide's layer where it changed only.
    const undo = [drawHitOnDemand(layer), drawChangedOnly(layer)];
    return () => { for (const u of undo) u(); };
  }, [refs]);
  // The layers the first frame draws nothing on (the one shapes are lifted
  // onto while dragged, the grid's) are made in the task after it; the
  // grid's at once where it shows.
  const layersMade = useLayersMade();
  useLayoutEffect(() => {
    const layer = refs.liftLayer.current;
    if (!layer) return;
    // The lifted layer shows only while it holds shapes: a canvas on the
    // page is taken into every frame, empty or not.
    layer.visible(false);
    return drawHitOnDemand(layer);
  }, [layersMade, refs]);
  // The top layer shows only while it holds something to draw (the
  // transformer around a selection, guides, handles, a marquee): a canvas
  // on the page is handed to the compositor at every frame that changes
  // anything, empty or not. Hidden, it is cleared, so that it never shows
  // what it held before when it comes back.
  const showTop = useCallback(() => {
    const layer = refs.topLayer.current;
    const tr = refs.tr.current;
    if (!layer) return;
    const holds = layer.getChildren().some((n) => (n === tr ? tr.nodes().length > 0 : n.visible()));
    if (holds === layer.visible()) return;
    layer.visible(holds);
    if (holds) layer.batchDraw();
    else layer.clear();
  }, [refs]);
  // After every render: the nodes that came or went are on the layer by then.
  useLayoutEffect(showTop);
  return { layersMade, showTop };
}

// About what making those layers takes, in ms: three canvases made, sized
// and drawn (an idle moment must hold it).
const LAYERS_MS = 6;

/**
 * Whether the layers the first frame does without are made: false in the
 * first render, true from the task after that frame on (from an idle moment
 * when input comes first), rendered in that task: a render left waiting
 * was taken into the next one, such as that of an undo pressed at once.
 */
function useLayersMade(): boolean {
  const [layersMade, setLayersMade] = useState(false);
  useEffect(() => {
    if (layersMade) return;
    let wanted = true;
    const work = new AheadWork(() => (wanted ? { cost: LAYERS_MS, run: () => { wanted = false; flushSync(() => setLayersMade(true)); } } : null));
    work.soon();
    return () => work.dispose();
  }, [layersMade]);
  return layersMade;
}

export interface FollowedSelection {
  readonly selected: readonly Shape[];
  /** Whether the transformer takes the selection at all (not while drawing, cropping or editing points). */
  readonly attachable: boolean;
  /** The slide and presentation shown: a change of either may have drawn the nodes anew. */
  readonly slide: Slide | null;
  readonly pres: Presentation | null;
  readonly showTop: () => void;
}

/** The transformer follows the selection's drawn nodes. */
export function useTransformerFollow(refs: StageRefs, { selected, attachable, slide, pres, showTop }: FollowedSelection): void {
  useEffect(() => {
    const tr = refs.tr.current;
    const stage = refs.stage.current;
    if (!tr || !stage) return;
    // The slide's top-level shapes stand on the slide's group (or on the
    // layer of the dragged ones); a node found nowhere there is looked for
    // in one walk of the whole tree.
    const wanted = new Set(attachable ? selected.map((s) => `shape-${s.id}`) : []);
    const found = new Map<string, Konva.Node>();
    const take = (n: Konva.Node) => { if (wanted.has(n.id()) && !found.has(n.id())) found.set(n.id(), n); };
    if (wanted.size > 0) {
      for (const layer of [refs.slideLayer.current, refs.liftLayer.current]) {
        for (const n of layer?.getChildren() ?? []) {
          // A scene kept hidden holds nodes of the same ids.
          if (!n.visible()) continue;
          take(n);
          if (n.hasName("slide")) for (const c of (n as Konva.Group).getChildren()) take(c);
        }
      }
      if (found.size < wanted.size) for (const n of stage.find((n: Konva.Node) => wanted.has(n.id()) && n.isVisible())) take(n);
    }
    const nodes = selected.map((s) => found.get(`shape-${s.id}`)).filter((n): n is Konva.Node => !!n);
    const held = tr.nodes();
    if (nodes.length === held.length && nodes.every((n, i) => n === held[i])) {
      // The same nodes (an edit that moved them, say): the transformer has
      // followed their changes itself; only a box turned by a gesture on
      // several nodes stands upright again.
      const rotation = nodes.length === 1 && tr.useSingleNodeRotation() ? nodes[0].getAbsoluteRotation() : 0;
      if (tr.rotation() !== rotation) {
        tr.rotation(rotation);
        tr.forceUpdate();
      }
    } else {
      tr.nodes(nodes);
    }
    showTop();
    // A transformer that had no nodes and has none draws nothing new.
    if (nodes.length > 0 || held.length > 0) tr.getLayer()?.batchDraw();
  }, [selected, attachable, slide, pres, showTop, refs]);
}

// While shapes are dragged they are drawn on a layer of their own, so
// that the rest of the slide is not drawn again on every move.
export function liftNodes(refs: StageRefs, nodes: readonly Konva.Node[]): void {
  const layer = refs.liftLayer.current;
  const root = nodes[0]?.getParent();
  if (!layer || !root || refs.lifted.current || nodes.some((n) => n.getParent() !== root)) return;
  const entries = nodes.map((node) => ({ node, index: node.zIndex() })).sort((a, b) => a.index - b.index);
  batchedUpdates(() => {
    layer.visible(true);
    for (const e of entries) e.node.moveTo(layer);
  });
  refs.lifted.current = { root, nodes: entries };
  root.getLayer()?.batchDraw();
  layer.batchDraw();
}

/** The lifted shapes put back where they stood. */
export function dropLifted(refs: StageRefs): void {
  const l = refs.lifted.current;
  if (!l) return;
  refs.lifted.current = null;
  batchedUpdates(() => {
    for (const e of l.nodes) {
      l.root.add(e.node);
      e.node.zIndex(Math.min(e.index, l.root.children.length - 1));
    }
  });
  l.root.getLayer()?.batchDraw();
  // Nothing is left to show there: the layer hides, its canvas empty for the next lift.
  refs.liftLayer.current?.visible(false);
  refs.liftLayer.current?.clear();
}
