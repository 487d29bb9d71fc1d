// The editor stage: the current slide drawn interactively, with selection
// by click and marquee, the transformer for moving, resizing and turning,
// snapping with its red guides, gridlines and the drawing guides. It never
// changes the model itself: each gesture ends in one store call. The
// gestures live in hooks beside it, sharing one record of refs
// (stage_refs.ts); this holds their wiring and what is drawn.
import type Konva from "konva";
import { Children, useLayoutEffect, useMemo, useState } from "react";
import { Group, Layer, Line, Rect, Stage, Transformer } from "react-konva";

import { useEditorState } from "../../document/react";
import type { Point } from "../../render/geometry/frames";
import { DEFAULT_SLIDE_SIZE, EMU_PER_PX } from "../../render/geometry/units";
import { useTranslation } from "../../platform/ui_language/react";
import type { Guide, Shape } from "../../platform/model/generated";
import { deckOf, sceneContextOf, tableLayoutOf } from "../../render/scene/slide";
import type { SlideSceneProps } from "../../render/scene/SlideScene";
import { sceneKeyOf, StageScenes, type AheadSlide } from "./stage_scenes";
import { GridLayer } from "./GridLayer";
import { GuideLabel } from "./GuideLabel";
import { drawHitOnDemand } from "../../render/scene/hit_on_demand";
import { designModeOf, shownSlide, targetLayoutKind } from "../../document/store/master/design_slide";
import type { EditorStore } from "../../document/store/editor_store";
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
import { PicturePlaceholders } from "./PicturePlaceholders";
import { TableOverlay, tableCellKey } from "./TableOverlay";
import { guideMenu } from "./menus";
import { ContextMenu, type ContextEntry } from "../controls/Menu";
import { CustomPathLayer } from "./CustomPathLayer";
import { useLateKeys } from "./late_keys";
import { tablePreviewShape } from "./table_style_preview";
import { shapeHandles } from "../../document/store/ops/handles";
import { useSubscribed } from "../../platform/subscription/use_subscribed";
import { acceptBox, ratioSettings, ROTATION_SNAPS, selectionBox } from "./gesture";
import { useStageRefs } from "./stage_refs";
import { useStageLayers, useTransformerFollow } from "./use_stage_layers";
import { useSnapping, useSnapTargets } from "./use_snapping";
import { useTransformCommit } from "./use_transform_commit";
import { useShapeDrag } from "./use_shape_drag";
import { useAnchors } from "./use_anchors";
import { useTwoFinger } from "./use_two_finger";
import { useStableStageEvents, useStagePointer } from "./use_stage_pointer";
import { useTouchTaps } from "./use_touch_taps";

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

export function touchDevice(): boolean {
  if (typeof window === "undefined") return false;
  return (navigator.maxTouchPoints ?? 0) > 0 || "ontouchstart" in window;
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
  const refs = useStageRefs();
  const { stage: stageRef, tr: trRef, host, liftLayer, slideLayer, topLayer, guideLive } = refs;
  const [menu, setMenu] = useState<{ at: Point; entries: ContextEntry[] } | null>(null);
  const [guideDrag, setGuideDrag] = useState<{ index: number; pos: number } | null>(null);
  const { layersMade, showTop } = useStageLayers(refs);

  const shapes = useMemo(() => slide?.shapes ?? [], [slide]);
  const selected = useMemo(() => {
    const sel = new Set(state.selection);
    return shapes.filter((s) => sel.has(s.id));
  }, [shapes, state.selection]);
  const selBox = useMemo(() => selectionBox(selected), [selected]);
  const drawMode = state.drawMode;
  const slidePx = { w: (pres?.slideSize?.width ?? DEFAULT_SLIDE_SIZE.width) / EMU_PER_PX, h: (pres?.slideSize?.height ?? DEFAULT_SLIDE_SIZE.height) / EMU_PER_PX };
  const { guides, showGuides } = useSnapping(refs);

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

  useTransformerFollow(refs, { selected, attachable, slide, pres, showTop });
  const targetsWithout = useSnapTargets(store, shapes, pres, slidePx);
  const commit = useTransformCommit(refs, store, showGuides);
  const { onShapeDragStart, onShapeDragEnd, shapeDragBound } = useShapeDrag(refs, { store, shapes, scale, targetsWithout, showGuides, commit });
  const { stableAnchorBound, anchorStyle, anchors } = useAnchors(refs, { store, scale, touch, selBox, targetsWithout, showGuides });
  const draw = useDrawTool(store, drawMode, shapes, scale);
  useTwoFinger(refs, { selBox, drawMode, crop: state.crop, editing: state.editing, scale, commit });
  const { marquee, onMouseDown, onMouseMove, onMouseUp, onDblClick, onContextMenu } = useStagePointer(refs, {
    store, drawMode, draw, scale, shapes, t, onMenu: setMenu,
  });
  const { onTouchStart, onTap } = useTouchTaps(refs, store, drawMode);
  const stageEvents = useStableStageEvents({ onMouseDown, onMouseMove, onMouseUp, onDblClick, onTouchStart, onTap, onContextMenu });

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
  }, [topMade, topLayer]);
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
        <GuideLabel guide={editable[guideDrag.index]} pos={guideDrag.pos} slide={pres.slideSize} scale={scale} language={language} />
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
