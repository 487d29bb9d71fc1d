// The editor stage: the current slide drawn interactively, with selection
// by click and marquee, the transformer for moving, resizing and turning,
// snapping with its red guides, gridlines and the drawing guides. It never
// changes the model itself: each gesture ends in one store call.
import type Konva from "konva";
import { Children, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { flushSync } from "react-dom";
import { Group, Layer, Line, Rect, Stage, Transformer } from "react-konva";

import { useEditorState } from "../../document/react";
import { frameBoundsPx, frameToNode, shapesInside, type Box, type Point } from "../../render/geometry/frames";
import { EMU_PER_PX } from "../../render/geometry/units";
import { useTranslation } from "../../platform/ui_language/react";
import { Cmd, type Guide, type Shape } from "../../platform/model/generated";
import { deckOf, sceneContextOf, tableLayoutOf } from "../../render/scene/slide";
import type { SlideSceneProps } from "../../render/scene/SlideScene";
import { sceneKeyOf, StageScenes, type AheadSlide } from "./stage_scenes";
import { AheadWork } from "../../render/scene/idle_work";
import { GridLayer } from "./GridLayer";
import { batchedUpdates } from "./konva_batch";
import { drawChangedOnly } from "../../render/scene/changed_region";
import { drawHitOnDemand } from "../../render/scene/hit_on_demand";
import { designModeOf, shownSlide, targetLayoutKind } from "../../document/store/master/design_slide";
import type { EditorStore } from "../../document/store/editor_store";
import { select } from "../../document/store/ops/arrange";
import { shapeById } from "../../document/store/ops/context";
import { setDrawMode } from "../../document/store/ops/drawing";
import { dropGuide, editableGuides, inheritedGuides } from "../../document/store/ops/guides";
import { viewProps } from "../../document/store/ops/view";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { AdjustHandles, ConnectorHandles } from "./ShapeHandles";
import { useDrawTool } from "./DrawTool";
import { CropOverlay } from "./CropOverlay";
import { TextOverlay, type CellKeyContext } from "./TextOverlay";
import { AutofitButton } from "./AutofitButton";
import { EditPoints } from "./EditPoints";
import { MotionPaths } from "./MotionPaths";
import { AnimationBadges } from "./AnimationBadges";
import { multiSelect } from "../controls/multi_select";
import { PicturePlaceholders } from "./PicturePlaceholders";
import { TableOverlay, tableCellKey } from "./TableOverlay";
import { guideMenu, layoutMenu, shapeMenu, slideMenu } from "./menus";
import { ContextMenu, type ContextEntry } from "../controls/Menu";
import { CustomPathLayer } from "./CustomPathLayer";
import { startEditTakingKeys, useLateKeys } from "./late_keys";
import { tablePreviewShape } from "./table_style_preview";
import { shapeHandles } from "../../document/store/ops/handles";
import { useSubscribed } from "../../platform/subscription/use_subscribed";
import {
  acceptBox, changedTransforms, enabledAnchors, marqueeBox, pinchFactor, pinchPlace, pinchTurn, ratioSettings, ROTATION_SNAPS, selectionBox, touchHitRect,
  type NodePlacement,
} from "./gesture";
import {
  anchorAxes, anchorSnap, dragSnap, gridStepPx, NO_GUIDES, RULER_UNIT_EMU, rulerUnit, sameGuides, snapTargets, SNAP_SCREEN_PX,
  type SnapGuides, type SnapTargets,
} from "../../render/geometry/snap";

export interface EditorStageProps {
  readonly store: EditorStore;
  /** Tab, Shift+Tab and arrows in a table cell's text: answers whether the edit moved to another cell. */
  readonly onCellKey?: (e: KeyboardEvent, at: CellKeyContext) => boolean;
  readonly paths?: ShapePathCache;
  readonly width: number;
  readonly height: number;
  readonly scale: number;
  /** Touch mode: the compact layout or a touch device. */
  readonly touch?: boolean;
}

const ACCENT = "rgb(0, 161, 255)";
const NO_AHEAD: readonly AheadSlide[] = [];
const SNAP_RED = "#e3242b";

interface PinchRecord {
  readonly nodes: readonly Konva.Node[];
  readonly starts: readonly { x: number; y: number; rotation: number; scaleX: number; scaleY: number }[];
  readonly centre: Point;
  readonly distance: number;
  readonly angle: number;
  readonly mid: Point;
}

const fingers = (e: TouchEvent, el: HTMLElement, scale: number) => {
  const r = el.getBoundingClientRect();
  const a = e.touches[0]!;
  const b = e.touches[1]!;
  const p = { x: (a.clientX - r.left) / scale, y: (a.clientY - r.top) / scale };
  const q = { x: (b.clientX - r.left) / scale, y: (b.clientY - r.top) / scale };
  return {
    p, q,
    mid: { x: (p.x + q.x) / 2, y: (p.y + q.y) / 2 },
    distance: Math.hypot(q.x - p.x, q.y - p.y) * scale,
    angle: (Math.atan2(q.y - p.y, q.x - p.x) * 180) / Math.PI,
  };
};

interface DragRecord {
  readonly press: Point;
  /** Where each dragged node started (absolute): the transformer drags them all, each bounded on its own. */
  readonly starts: ReadonlyMap<Konva.Node, Point>;
  readonly box: Box;
  readonly targets: SnapTargets;
  /** The snap of the latest pointer position, shared by every node the transformer drags with it. */
  last: { x: number; y: number; alt: boolean; dx: number; dy: number } | null;
}

/** The leaf and top shape ids under a node, walking up through its parents. */
function hitShapes(node: Konva.Node | null): { leaf: number | null; top: number | null } {
  let leaf: number | null = null;
  let top: number | null = null;
  for (let n: Konva.Node | null = node; n; n = n.getParent()) {
    const id = n.getAttr("shapeId") as number | undefined;
    if (typeof id === "number") {
      if (leaf === null) leaf = id;
      if (n.hasName("shape")) top = id;
    }
  }
  return { leaf, top };
}

function within(node: Konva.Node | null, ancestor: Konva.Node | null): boolean {
  for (let n = node; n; n = n.getParent()) if (n === ancestor) return true;
  return false;
}

export function touchDevice(): boolean {
  if (typeof window === "undefined") return false;
  return (navigator.maxTouchPoints ?? 0) > 0 || "ontouchstart" in window;
}

/** The distance of a dragged guide from the slide's centre line, in the ruler's unit. */
function GuideLabel({ guide, pos, slide, scale, language }: { guide: Guide; pos: number; slide: { width: number; height: number }; scale: number; language: string }) {
  const half = guide.orient === "vertical" ? slide.width / 2 : slide.height / 2;
  const unit = RULER_UNIT_EMU[rulerUnit(language)];
  const text = new Intl.NumberFormat(language, { minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(Math.abs(pos - half) / unit);
  const at = (pos / EMU_PER_PX) * scale;
  const place = guide.orient === "vertical" ? { left: at + 6, top: 8 } : { left: 8, top: at + 6 };
  return (
    <div data-testid="guide-label" className="pointer-events-none rounded px-1 text-[11px] text-white"
      style={{ position: "absolute", ...place, background: "rgba(0,0,0,0.75)" }}>
      {text}
    </div>
  );
}

export function EditorStage({ store, paths, width, height, scale, touch = false, onCellKey }: EditorStageProps) {
  const state = useEditorState(store);
  const { t, language } = useTranslation();
  useLateKeys(store);
  const pres = state.pres;
  const deck = useMemo(() => (pres ? deckOf(pres) : null), [pres]);
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  // In master view the stage edits the design slide of the master or layout.
  const current = state.current;
  const slide = useMemo(() => shownSlide({ pres, current, masterView: state.masterView }, store.translate), [pres, current, state.masterView, store]);
  const design = designModeOf(state.masterView);
  // The slides next to the one edited, the one after first: an undo that
  // takes the edited slide away shows the slide after it.
  const slides = pres?.slides;
  const ahead = useMemo((): readonly AheadSlide[] => {
    const i = design || !slides ? -1 : slides.findIndex((s) => s.id === current);
    if (i < 0) return NO_AHEAD;
    return [slides![i + 1], slides![i - 1]].filter((s) => s !== undefined).map((s) => ({ key: sceneKeyOf(undefined, s.id), slide: s }));
  }, [slides, current, design]);
  const view = viewProps(store);
  const stageRef = useRef<Konva.Stage>(null);
  const trRef = useRef<Konva.Transformer>(null);
  const [marquee, setMarquee] = useState<{ x0: number; y0: number; x1: number; y1: number; add: boolean } | null>(null);
  const [guides, setGuides] = useState<SnapGuides>(NO_GUIDES);
  const [menu, setMenu] = useState<{ at: Point; entries: ContextEntry[] } | null>(null);
  const [guideDrag, setGuideDrag] = useState<{ index: number; pos: number } | null>(null);
  const guideLive = useRef<{ index: number; pos: number } | null>(null);
  const press = useRef<Point | null>(null);
  const drag = useRef<DragRecord | null>(null);
  const anchorTargets = useRef<SnapTargets | null>(null);
  const pending = useRef<Set<Konva.Node> | null>(null);
  const alt = useRef(false);
  const guidesRef = useRef<SnapGuides>(NO_GUIDES);
  const pinch = useRef<PinchRecord | null>(null);
  // The slide's layer is drawn after every edit; its hit graph only when a
  // pointer needs it. So are the layers above it: Konva draws them all at
  // once when a drag ends, just before the dragged shapes go back.
  const liftLayer = useRef<Konva.Layer>(null);
  const slideLayer = useRef<Konva.Layer>(null);
  const topLayer = useRef<Konva.Layer>(null);
  useLayoutEffect(() => {
    const layer = slideLayer.current;
    if (!layer) return;
    // An edit redraws the slide's layer where it changed only.
    const undo = [drawHitOnDemand(layer), drawChangedOnly(layer)];
    return () => { for (const u of undo) u(); };
  }, []);
  // The layers the first frame draws nothing on (the one shapes are lifted
  // onto while dragged, the grid's) are made in the task after it; the
  // grid's at once where it shows.
  const layersMade = useLayersMade();
  useLayoutEffect(() => {
    const layer = liftLayer.current;
    if (!layer) return;
    // The lifted layer shows only while it holds shapes: a canvas on the
    // page is taken into every frame, empty or not.
    layer.visible(false);
    return drawHitOnDemand(layer);
  }, [layersMade]);
  const lifted = useRef<{ root: Konva.Container; nodes: { node: Konva.Node; index: number }[] } | null>(null);
  const host = useRef<HTMLDivElement>(null);
  // The top layer shows only while it holds something to draw (the
  // transformer around a selection, guides, handles, a marquee): a canvas
  // on the page is handed to the compositor at every frame that changes
  // anything, empty or not. Hidden, it is cleared, so that it never shows
  // what it held before when it comes back.
  const showTop = useCallback(() => {
    const layer = topLayer.current;
    const tr = trRef.current;
    if (!layer) return;
    const holds = layer.getChildren().some((n) => (n === tr ? tr.nodes().length > 0 : n.visible()));
    if (holds === layer.visible()) return;
    layer.visible(holds);
    if (holds) layer.batchDraw();
    else layer.clear();
  }, []);
  // After every render: the nodes that came or went are on the layer by then.
  useLayoutEffect(showTop);

  const shapes = useMemo(() => slide?.shapes ?? [], [slide]);
  const selected = useMemo(() => {
    const sel = new Set(state.selection);
    return shapes.filter((s) => sel.has(s.id));
  }, [shapes, state.selection]);
  const selBox = useMemo(() => selectionBox(selected), [selected]);
  const drawMode = state.drawMode;
  const slidePx = { w: (pres?.slideSize?.width ?? 12192000) / EMU_PER_PX, h: (pres?.slideSize?.height ?? 6858000) / EMU_PER_PX };

  const showGuides = (g: SnapGuides) => {
    if (sameGuides(g, guidesRef.current)) return;
    guidesRef.current = g;
    setGuides(g);
  };

  // Alt is read from the latest pointer or key event.
  useEffect(() => {
    const note = (e: KeyboardEvent | PointerEvent | MouseEvent) => { alt.current = e.altKey; };
    window.addEventListener("keydown", note, true);
    window.addEventListener("keyup", note, true);
    window.addEventListener("pointermove", note, true);
    window.addEventListener("pointerdown", note, true);
    return () => {
      window.removeEventListener("keydown", note, true);
      window.removeEventListener("keyup", note, true);
      window.removeEventListener("pointermove", note, true);
      window.removeEventListener("pointerdown", note, true);
    };
  }, []);

  const single = selected.length === 1 ? selected[0] : null;
  const [preview, setPreview] = useState<Shape | null>(null);
  const busy = !!drawMode || state.editing !== null;
  const styled = useMemo(() => tablePreviewShape(single, state.tablePreview, busy), [single, state.tablePreview, busy]);
  const overrides = useMemo(() => {
    if (!preview && !styled) return undefined;
    const m = new Map<number, Shape>();
    if (styled) m.set(styled.id, styled);
    if (preview) m.set(preview.id, preview);
    return m;
  }, [preview, styled]);
  // Handles appear when the outline holding them arrives.
  useSubscribed(paths, () => paths?.version ?? 0);
  const handleShape = single && !drawMode && !state.editing && state.editPoints !== single.id ? single : null;
  const adjustCount = handleShape?.kind.kind === "auto" ? shapeHandles(store, handleShape).length : 0;
  // The table overlay over a single selected table.
  const tableShape = single && single.kind.kind === "table" && !drawMode && state.masterView === null ? (single as Shape & { kind: { kind: "table" } }) : null;
  const tableLayout = useMemo(
    () => (tableShape && deck && slide ? tableLayoutOf(tableShape.kind.value, sceneContextOf({ deck, slide, media })) : null),
    [tableShape, deck, slide, media],
  );
  const attachable = !drawMode && state.crop === null && !(single && (single.kind.kind === "connector" || state.editPoints === single.id));
  // The transformer (its frame and its nine handles: on an empty slide more
  // nodes than the slide's own) is made with those layers, not for the
  // first frame, or at once for a selection that comes before.
  const hasTransformer = layersMade || (attachable && selected.length > 0);

  // The transformer follows the selection's drawn nodes.
  useEffect(() => {
    const tr = trRef.current;
    const stage = stageRef.current;
    if (!tr || !stage) return;
    // The slide's top-level shapes stand on the slide's group (or on the
    // layer of the dragged ones); a node found nowhere there is looked for
    // in one walk of the whole tree.
    const wanted = new Set(attachable ? selected.map((s) => `shape-${s.id}`) : []);
    const found = new Map<string, Konva.Node>();
    const take = (n: Konva.Node) => { if (wanted.has(n.id()) && !found.has(n.id())) found.set(n.id(), n); };
    if (wanted.size > 0) {
      for (const layer of [slideLayer.current, liftLayer.current]) {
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
      const rotation = nodes.length === 1 && tr.useSingleNodeRotation() ? nodes[0]!.getAbsoluteRotation() : 0;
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
  }, [selected, attachable, slide, pres, showTop]);

  /** Snap targets of the slide without the shapes moved. */
  const targetsWithout = useCallback((moved: ReadonlySet<number>): SnapTargets => {
    const v = viewProps(store);
    const others = shapes.filter((s) => !s.hidden && !moved.has(s.id)).map((s) => {
      const b = frameBoundsPx(s.transform);
      return b;
    });
    const shown = v.showGuides ? [...editableGuides(store), ...inheritedGuides(store)] : null;
    return snapTargets({
      slide: slidePx,
      others,
      smart: v.snapToShapes ?? true,
      guides: shown ? { vertical: shown.filter((g) => g.orient === "vertical").map((g) => g.pos), horizontal: shown.filter((g) => g.orient === "horizontal").map((g) => g.pos) } : null,
    });
    // slidePx is derived from pres
    // eslint-disable-next-line react-hooks/exhaustive-deps -- slidePx is derived from pres
  }, [store, shapes, pres]);

  // While shapes are dragged they are drawn on a layer of their own, so
  // that the rest of the slide is not drawn again on every move.
  const lift = (nodes: readonly Konva.Node[]) => {
    const layer = liftLayer.current;
    const root = nodes[0]?.getParent();
    if (!layer || !root || lifted.current || nodes.some((n) => n.getParent() !== root)) return;
    const entries = nodes.map((node) => ({ node, index: node.zIndex() })).sort((a, b) => a.index - b.index);
    batchedUpdates(() => {
      layer.visible(true);
      for (const e of entries) e.node.moveTo(layer);
    });
    lifted.current = { root, nodes: entries };
    root.getLayer()?.batchDraw();
    layer.batchDraw();
  };
  const drop = () => {
    const l = lifted.current;
    if (!l) return;
    lifted.current = null;
    batchedUpdates(() => {
      for (const e of l.nodes) {
        l.root.add(e.node as Konva.Group);
        e.node.zIndex(Math.min(e.index, l.root.children.length - 1));
      }
    });
    l.root.getLayer()?.batchDraw();
    // Nothing is left to show there: the layer hides, its canvas empty for the next lift.
    liftLayer.current?.visible(false);
    liftLayer.current?.clear();
  };

  // ---- Transform commit: every trigger of one event gathered, processed once. ----
  const commit = useCallback((node: Konva.Node | null) => {
    drag.current = null;
    anchorTargets.current = null;
    drop();
    if (!node || pinch.current) { showGuides(NO_GUIDES); return; }
    if (pending.current) { pending.current.add(node); return; }
    pending.current = new Set([node]);
    queueMicrotask(() => {
      const set = pending.current ?? new Set<Konva.Node>();
      pending.current = null;
      for (const n of trRef.current?.nodes() ?? []) set.add(n);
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
      trRef.current?.forceUpdate();
      trRef.current?.getLayer()?.batchDraw();
      const list = changedTransforms(placed, now);
      if (list.length > 0) {
        void store.run(store.withAutofit(Cmd.setTransform({ shapes: list })));
      }
      // The snap guides go once the command is on its way: hiding them
      // renders the stage again, which need not hold the command up.
      showGuides(NO_GUIDES);
    });
  }, [store]);

  // ---- Shape drag ----
  const onShapeDragStart = useCallback((id: number, e: unknown) => {
    if (drag.current) return;
    const stage = stageRef.current;
    const node = (e as { target: Konva.Node }).target;
    const tr = trRef.current;
    if (!stage) return;
    const nodes = tr && tr.nodes().includes(node) ? tr.nodes() : [node];
    const ids = new Set(nodes.map((n) => n.getAttr("shapeId") as number));
    const moved = shapes.filter((s) => ids.has(s.id));
    const box = selectionBox(moved);
    const p = press.current ?? stage.getPointerPosition() ?? { x: 0, y: 0 };
    if (!box) return;
    drag.current = { press: p, starts: new Map(nodes.map((n) => [n, n.absolutePosition()])), box, targets: targetsWithout(ids), last: null };
    lift(nodes);
    void id;
  }, [shapes, targetsWithout]);

  const shapeDragBound = useCallback(function (this: Konva.Node, pos: Point): Point {
    const d = drag.current;
    const stage = stageRef.current;
    const start = d?.starts.get(this);
    if (!d || !start || !stage || !(scale > 0)) return pos;
    const pointer = stage.getPointerPosition() ?? pos;
    const mx = pointer.x - d.press.x;
    const my = pointer.y - d.press.y;
    const l = d.last;
    if (!l || l.x !== mx || l.y !== my || l.alt !== alt.current) {
      if (alt.current) {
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
  }, [scale, store]);

  const onShapeDragEnd = useCallback((_id: number, e: unknown) => {
    commit((e as { target: Konva.Node }).target);
  }, [commit]);

  // ---- Anchors ----
  const anchorBound = useCallback((_old: Point, next: Point): Point => {
    const tr = trRef.current;
    const nodes = tr?.nodes() ?? [];
    if (!tr || nodes.length !== 1 || alt.current || Math.abs(nodes[0].rotation()) > 0.01 || !(scale > 0)) {
      showGuides(NO_GUIDES);
      return next;
    }
    const name = tr.getActiveAnchor() ?? "";
    if (!anchorTargets.current) anchorTargets.current = targetsWithout(new Set([nodes[0].getAttr("shapeId") as number]));
    const v = viewProps(store);
    const r = anchorSnap({ x: next.x / scale, y: next.y / scale }, anchorTargets.current, SNAP_SCREEN_PX / scale, anchorAxes(name),
      gridStepPx(v.gridSpacing, v.snapToGrid ?? false));
    showGuides(r.guides);
    return { x: r.point.x * scale, y: r.point.y * scale };
  }, [scale, store, targetsWithout]);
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
  const draw = useDrawTool(store, drawMode, shapes, scale);
  const pointerEmu = (): Point | null => {
    const p = pointerSlide();
    return p ? { x: p.x * EMU_PER_PX, y: p.y * EMU_PER_PX } : null;
  };

  // ---- Two fingers on the selection turn and scale it ----
  const live = useRef({ selBox, drawMode, crop: state.crop, editing: state.editing, scale });
  live.current = { selBox, drawMode, crop: state.crop, editing: state.editing, scale };
  useEffect(() => {
    const el = host.current;
    if (!el) return;
    const start = (e: TouchEvent) => {
      const l = live.current;
      if (e.touches.length !== 2 || !l.selBox || l.drawMode || l.crop !== null || l.editing || !(l.scale > 0)) return;
      const f = fingers(e, el, l.scale);
      const m = 22 / l.scale;
      const b = l.selBox;
      const inside = (p: Point) => p.x >= b.x - m && p.y >= b.y - m && p.x <= b.x + b.w + m && p.y <= b.y + b.h + m;
      if (!inside(f.p) && !inside(f.q) && !inside(f.mid)) return;
      const nodes = trRef.current?.nodes() ?? [];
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
      pinch.current = record;
      for (const n of nodes) if (n.isDragging()) n.stopDrag();
      trRef.current?.stopTransform();
      drag.current = null;
      pinch.current = {
        ...record,
        starts: nodes.map((n) => ({ x: n.x(), y: n.y(), rotation: n.rotation(), scaleX: n.scaleX(), scaleY: n.scaleY() })),
      };
    };
    const move = (e: TouchEvent) => {
      const g = pinch.current;
      if (!g || e.touches.length < 2) return;
      e.stopPropagation();
      if (e.cancelable) e.preventDefault();
      const f = fingers(e, el, live.current.scale);
      const k = pinchFactor(g.distance, f.distance);
      const t = pinchTurn(g.angle, f.angle, g.starts[0]!.rotation);
      const moved = { x: f.mid.x - g.mid.x, y: f.mid.y - g.mid.y };
      g.nodes.forEach((n, i) => {
        const s0 = g.starts[i]!;
        const at = pinchPlace({ x: s0.x, y: s0.y }, g.centre, moved, k, t);
        n.setAttrs({ x: at.x, y: at.y, rotation: s0.rotation + t, scaleX: s0.scaleX * k, scaleY: s0.scaleY * k });
      });
      trRef.current?.forceUpdate();
      g.nodes[0]?.getLayer()?.batchDraw();
    };
    const end = (e: TouchEvent) => {
      const g = pinch.current;
      if (!g || e.touches.length >= 2) return;
      pinch.current = null;
      if (tap.current) tap.current = { ...tap.current, moved: true };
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
  }, [commit]);

  // ---- Pointer on the stage ----
  const pointerSlide = (): Point | null => {
    const p = stageRef.current?.getPointerPosition();
    return p && scale > 0 ? { x: p.x / scale, y: p.y / scale } : null;
  };

  const onMouseDown = (e: Konva.KonvaEventObject<MouseEvent>) => {
    const stage = stageRef.current;
    press.current = stage?.getPointerPosition() ?? null;
    if (drawMode) {
      const p = pointerEmu();
      if (p && e.evt.button === 0) draw.down(p, e.evt.shiftKey);
      return;
    }
    if (within(e.target, trRef.current) || e.target.hasName("edit-handle") || e.target.hasName("drawing-guide")) return;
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

  // ---- One finger: select on touch, a second tap on the selected shape edits its text ----
  const tap = useRef<{ x: number; y: number; moved: boolean; menu: boolean; fingers: number; selection: readonly number[] } | null>(null);
  useEffect(() => {
    const el = host.current;
    if (!el) return;
    const record = (e: TouchEvent) => {
      if (e.touches.length === 1) {
        const t = e.touches[0]!;
        tap.current = { x: t.clientX, y: t.clientY, moved: false, menu: false, fingers: 1, selection: store.getState().selection };
      } else if (tap.current) {
        tap.current = { ...tap.current, fingers: Math.max(tap.current.fingers, e.touches.length) };
      }
    };
    const moved = (e: TouchEvent) => {
      const t = e.touches[0];
      const r = tap.current;
      if (r && t && e.touches.length === 1 && Math.hypot(t.clientX - r.x, t.clientY - r.y) > 10) tap.current = { ...r, moved: true };
    };
    el.addEventListener("touchstart", record, true);
    el.addEventListener("touchmove", moved, true);
    return () => {
      el.removeEventListener("touchstart", record, true);
      el.removeEventListener("touchmove", moved, true);
    };
  }, [store]);

  const onTouchStart = (e: Konva.KonvaEventObject<TouchEvent>) => {
    if (e.evt.touches.length !== 1) return;
    const { top } = hitShapes(e.target);
    if (drawMode || !e.target.hasName("slide-background")) e.evt.stopPropagation();
    if (drawMode) return;
    press.current = stageRef.current?.getPointerPosition() ?? null;
    if (within(e.target, trRef.current) || e.target.hasName("edit-handle")) return;
    void store.finishTextEdit();
    if (!multiSelect.get() && top !== null && !store.getState().selection.includes(top)) void select(store, [top]);
  };

  const onTap = (e: Konva.KonvaEventObject<TouchEvent>) => {
    const r = tap.current;
    if (!r || r.moved || r.menu || r.fingers > 1 || drawMode) return;
    if (within(e.target, trRef.current) || e.target.hasName("edit-handle")) return;
    const { leaf, top } = hitShapes(e.target);
    if (top === null) { if (!multiSelect.get()) void select(store, []); return; }
    if (multiSelect.get()) { void select(store, [top], "toggle"); return; }
    if (r.selection.length === 1 && r.selection[0] === top) {
      void startEditTakingKeys(store, leaf ?? top);
    }
  };

  const onContextMenu = (e: Konva.KonvaEventObject<PointerEvent>) => {
    e.evt.preventDefault();
    if (tap.current) tap.current = { ...tap.current, menu: true };
    if (e.target.hasName("drawing-guide")) return;
    const at = { x: e.evt.clientX, y: e.evt.clientY };
    const { top } = hitShapes(e.target);
    void (async () => {
      await store.finishTextEdit();
      if (top === null) await select(store, []);
      else if (!store.getState().selection.includes(top)) await select(store, [top]);
      if (store.getState().drawMode) { await setDrawMode(store, null); return; }
      const entries = store.getState().masterView ? layoutMenu(store, t) : top === null ? slideMenu(store, t) : shapeMenu(store, t);
      setMenu({ at, entries });
    })();
  };

  // The stage's own handlers reach this render's through stable wrappers:
  // new ones on every render would unbind and bind each of its events again
  // after every edit.
  const stageHandlers = useRef({ onMouseDown, onMouseMove, onMouseUp, onDblClick, onTouchStart, onTap, onContextMenu });
  useLayoutEffect(() => {
    stageHandlers.current = { onMouseDown, onMouseMove, onMouseUp, onDblClick, onTouchStart, onTap, onContextMenu };
  });
  const stageEvents = useMemo(() => ({
    onMouseDown: (e: Konva.KonvaEventObject<MouseEvent>) => stageHandlers.current.onMouseDown(e),
    onMouseMove: (e: Konva.KonvaEventObject<MouseEvent>) => stageHandlers.current.onMouseMove(e),
    onMouseUp: (e: Konva.KonvaEventObject<MouseEvent>) => stageHandlers.current.onMouseUp(e),
    onDblClick: (e: Konva.KonvaEventObject<MouseEvent>) => stageHandlers.current.onDblClick(e),
    onTouchStart: (e: Konva.KonvaEventObject<TouchEvent>) => stageHandlers.current.onTouchStart(e),
    onTap: (e: Konva.KonvaEventObject<TouchEvent>) => stageHandlers.current.onTap(e),
    onContextMenu: (e: Konva.KonvaEventObject<PointerEvent>) => stageHandlers.current.onContextMenu(e),
  }), []);

  // Pressing the stage commits a field focused outside it.
  const blurOutside = () => {
    const a = document.activeElement as HTMLElement | null;
    if (a && a !== document.body && !host.current?.contains(a)) a.blur();
  };

  const ratio = ratioSettings(selected);
  const inv = scale > 0 ? 1 / scale : 1;
  const editable = view.showGuides ? editableGuides(store) : [];
  const inherited = view.showGuides ? inheritedGuides(store) : [];
  const guideLine = (g: Guide, pos: number): number[] =>
    g.orient === "vertical" ? [pos / EMU_PER_PX, 0, pos / EMU_PER_PX, slidePx.h] : [0, pos / EMU_PER_PX, slidePx.w, pos / EMU_PER_PX];
  const masterColour = state.masterView !== null;
  const selectionAttr = single
    ? [single.transform.x, single.transform.y, single.transform.w, single.transform.h, single.transform.rotationDeg ?? 0].join(",")
    : undefined;

  // The slide scene; beside it, hidden, the one shown just before and
  // those of the slides next to it (see StageScenes).
  const sceneProps: SlideSceneProps | null = deck && slide && scale > 0 ? {
    deck,
    slide,
    media,
    mediaVersion: state.mediaVersion,
    paths,
    prompts: true,
    ...(design ? { design } : {}),
    interactive: !drawMode,
    hiddenText: state.editing ? state.editing.shape : null,
    hiddenCell: state.editing?.cell ?? null,
    overrides,
    translate: t,
    language,
    onShapeDragStart,
    onShapeDragEnd,
    shapeDragBound,
  } : null;
  const shownScene = sceneProps ? { key: sceneKeyOf(design, slide!.id), props: sceneProps } : null;

  // What the top layer holds; the layer itself is made with the layers
  // above, or for a first frame that shows any of it.
  const topItems = (
    <>
      {inherited.map((g, i) => (
        <Line key={`d${i}`} name="design-guide" points={guideLine(g, g.pos)} stroke={g.color ? `#${g.color}` : "#FBAE40"}
          strokeWidth={inv} dash={[6 * inv, 3 * inv]} listening={false} />
      ))}
      {editable.map((g, i) => (
        <Line key={`g${i}-${g.orient}-${g.pos}`} name="drawing-guide" points={guideLine(g, guideDrag?.index === i ? guideDrag.pos : g.pos)}
          stroke={g.color ? `#${g.color}` : masterColour ? "#FBAE40" : "#a6a6a6"} strokeWidth={inv} dash={[6 * inv, 3 * inv]}
          hitStrokeWidth={10 * inv} draggable={!drawMode}
          dragBoundFunc={function (this: Konva.Node, p: Point) {
            const abs = this.absolutePosition();
            return g.orient === "vertical" ? { x: p.x, y: abs.y } : { x: abs.x, y: p.y };
          }}
          onContextMenu={(e) => {
            e.evt.preventDefault();
            e.cancelBubble = true;
            setMenu({ at: { x: e.evt.clientX, y: e.evt.clientY }, entries: guideMenu(store, t, i) });
          }}
          onMouseEnter={() => { const c = stageRef.current?.container(); if (c) c.style.cursor = g.orient === "vertical" ? "ew-resize" : "ns-resize"; }}
          onMouseLeave={() => { const c = stageRef.current?.container(); if (c) c.style.cursor = ""; }}
          onDragMove={(e) => {
            const off = g.orient === "vertical" ? e.target.x() : e.target.y();
            guideLive.current = { index: i, pos: Math.round(g.pos + off * EMU_PER_PX) };
            setGuideDrag(guideLive.current);
            e.target.position({ x: 0, y: 0 });
          }}
          onDragEnd={(e) => {
            const live = guideLive.current;
            guideLive.current = null;
            e.target.position({ x: 0, y: 0 });
            setGuideDrag(null);
            if (live?.index === i) void dropGuide(store, i, live.pos, e.evt.ctrlKey || e.evt.metaKey);
          }} />
      ))}
      {hasTransformer && <Transformer
        ref={trRef}
        enabledAnchors={anchors}
        anchorSize={touch ? 14 : 10}
        rotateAnchorOffset={50}
        anchorStroke={ACCENT}
        borderStroke={ACCENT}
        anchorFill="#ffffff"
        borderStrokeWidth={1}
        ignoreStroke
        keepRatio={ratio.keepRatio}
        shiftBehavior={ratio.shiftBehavior}
        centeredScaling={false}
        rotationSnaps={ROTATION_SNAPS}
        rotationSnapTolerance={5}
        flipEnabled={false}
        boundBoxFunc={acceptBox}
        anchorDragBoundFunc={stableAnchorBound}
        anchorStyleFunc={touch ? anchorStyle : undefined}
        onTransformEnd={() => commit(trRef.current)}
      />}
      {guides.v.map((x) => (
        <Line key={`v${x}`} name="guide" points={[x, 0, x, slidePx.h]} stroke={SNAP_RED} strokeWidth={inv} dash={[4 * inv, 3 * inv]} listening={false} />
      ))}
      {guides.h.map((y) => (
        <Line key={`h${y}`} name="guide" points={[0, y, slidePx.w, y]} stroke={SNAP_RED} strokeWidth={inv} dash={[4 * inv, 3 * inv]} listening={false} />
      ))}
      {guides.spacing.flatMap((m, mi) => m.segments.map(([a, b], si) => {
        const tick = 4 * inv;
        const pts = m.axis === "x"
          ? [[a, m.at, b, m.at], [a, m.at - tick, a, m.at + tick], [b, m.at - tick, b, m.at + tick]]
          : [[m.at, a, m.at, b], [m.at - tick, a, m.at + tick, a], [m.at - tick, b, m.at + tick, b]];
        return (
          <Group key={`s${mi}-${si}`} name="spacing-guide" listening={false}>
            {pts.map((p, k) => <Line key={k} points={p} stroke={SNAP_RED} strokeWidth={inv} />)}
          </Group>
        );
      }))}
      {(state.ribbonTab === "animations" || state.animPane) && state.masterView === null && slide && scale > 0 && (
        <MotionPaths store={store} shapes={shapes} animations={slide.animations ?? []} selected={state.animSelection} slide={slidePx} scale={scale} />
      )}
      {single && state.editPoints === single.id && scale > 0 && <EditPoints store={store} shape={single} scale={scale} t={t} onMenu={(at, entries) => setMenu({ at, entries })} />}
      {handleShape && handleShape.kind.kind === "auto" && scale > 0 && (
        <AdjustHandles store={store} shape={handleShape} shapes={shapes} scale={scale} focus={state.handleFocus} onPreview={setPreview} />
      )}
      {handleShape && handleShape.kind.kind === "connector" && scale > 0 && (
        <ConnectorHandles store={store} shape={handleShape} shapes={shapes} scale={scale} focus={null} onPreview={setPreview} />
      )}
      {draw.nodes}
      {marquee && (
        <Rect name="marquee" x={Math.min(marquee.x0, marquee.x1)} y={Math.min(marquee.y0, marquee.y1)}
          width={Math.abs(marquee.x1 - marquee.x0)} height={Math.abs(marquee.y1 - marquee.y0)}
          fill="rgba(59,130,246,0.12)" stroke="#3b82f6" strokeWidth={inv} listening={false} />
      )}
    </>
  );
  const topMade = layersMade || Children.toArray(topItems.props.children).length > 0;
  useLayoutEffect(() => {
    const layer = topLayer.current;
    return layer ? drawHitOnDemand(layer) : undefined;
  }, [topMade]);
  return (
    <div
      ref={host}
      data-testid="editor-stage"
      data-touch={touch ? "true" : undefined}
      data-selection-box={selectionAttr}
      data-selection-count={selected.length}
      data-guides={guides.v.length + guides.h.length}
      data-spacing-guides={guides.spacing.length}
      data-drawing-guides={view.showGuides ? editable.length : undefined}
      data-design-guides={view.showGuides ? inherited.length : undefined}
      data-grid={view.showGrid ? "true" : undefined}
      data-draw-mode={drawMode ?? undefined}
      data-adjust-handles={handleShape?.kind.kind === "auto" ? adjustCount : undefined}
      data-handle-focus={state.handleFocus ?? undefined}
      data-edit-points={state.editPoints ?? undefined}
      data-master-view={state.masterView ? (targetLayoutKind(state.masterView) ?? "master") : undefined}
      style={{ position: "relative", width, height }}
      onPointerDownCapture={blurOutside}
    >
      <Stage ref={stageRef} width={width} height={height} scaleX={scale} scaleY={scale}
        {...stageEvents}
        style={drawMode ? { cursor: "crosshair" } : undefined}>
        <Layer ref={slideLayer}>
          <Rect name="stage-paper" x={0} y={0} width={width * inv} height={height * inv} fill="#ffffff" listening={false} />
          <StageScenes shown={shownScene} ahead={ahead} />
        </Layer>
        {layersMade && <Layer ref={liftLayer} name="lifted" />}
        {(layersMade || view.showGrid) && <GridLayer w={slidePx.w} h={slidePx.h} spacing={view.showGrid ? view.gridSpacing : null} scale={scale} />}
        {topMade && <Layer ref={topLayer}>{topItems}</Layer>}
      </Stage>
      {state.masterView === null && !drawMode && scale > 0 && <PicturePlaceholders store={store} shapes={shapes} scale={scale} />}
      {tableShape && tableLayout && scale > 0 && (
        <TableOverlay store={store} state={state} shape={tableShape} layout={tableLayout} scale={scale} t={t} onMenu={(at, entries) => setMenu({ at, entries })} />
      )}
      {guideDrag && editable[guideDrag.index] && pres?.slideSize && (
        <GuideLabel guide={editable[guideDrag.index]!} pos={guideDrag.pos} slide={pres.slideSize} scale={scale} language={language} />
      )}
      {state.editing && deck && slide && scale > 0 && (
        <TextOverlay store={store} state={state} deck={deck} paths={paths} scale={scale} label={t("dravo.shapeText")} language={language}
          translate={t} touch={touch} onCellKey={onCellKey ?? ((ev, at) => tableCellKey(store, ev, at))} />
      )}
      {!state.editing && single && single.kind.kind === "auto" && deck && slide && state.masterView === null && state.crop === null && !drawMode && scale > 0 && (
        <AutofitButton key={single.id} store={store} shape={single} scale={scale} t={t}
          scene={{ deck, slide, media, paths, language, translate: t }} />
      )}
      {(state.ribbonTab === "animations" || state.animPane) && state.masterView === null && slide && scale > 0 && (
        <AnimationBadges store={store} shapes={shapes} animations={slide.animations ?? []} selected={state.animSelection} scale={scale} t={t} />
      )}
      {state.crop !== null && scale > 0 && <CropOverlay store={store} state={state} scale={scale} width={width} height={height} />}
      <ContextMenu position={menu?.at ?? null} label={t("dravo.slideEditor")} entries={menu?.entries ?? []} onClose={() => setMenu(null)} />
      {state.pathDraw && state.masterView === null && scale > 0 && (
        <CustomPathLayer store={store} scale={scale} width={width} height={height} origin={selBox} slide={slidePx} />
      )}
    </div>
  );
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
