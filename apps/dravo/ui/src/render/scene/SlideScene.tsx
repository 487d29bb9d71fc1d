// The slide scene view: the builders' node descriptors drawn with
// react-konva. It renders again only when an input changes identity, when
// media arrive (the store's media counter), when outlines arrive (the
// shape-path cache's version) or when fonts finish loading (text is laid
// out again with the real glyph widths).
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import type Konva from "konva";
import { Ellipse, Group, Image as KImage, Line, Path, Rect, Shape as KShape, Text } from "react-konva";

import { themeColorMap } from "../chart/labels";
import { chartCode } from "../chart/loader";
import type { ChartShape, PictureProps } from "../../platform/model/generated";
import type { ChartLabels } from "../chart/types";
import type { ShapePathCache } from "../geometry/shape_path_cache";
import { pageImages, pagePictures } from "./picture";
import { builtInTableStylesOnDemand, loadTableStylesWhenIdle } from "./builtin_table_styles_loader";
import { buildSlideScene, deckParts, drawsTables, shownSlideNumber, type SceneInputs, type SceneNode } from "./slide";
import { canvasMeasure } from "./text_style";
import { drawText } from "./text_draw";
import { alignedBox, sameContent } from "./bitmap_cache";
import { IdleWork } from "./idle_work";
import "./fragment_text";
import { BitmapGroup } from "./bitmap_group";
import "./canvas_release";
import { isFragmentList } from "./text_body_node";
import { konvaNodeType } from "../../platform/model/unchecked";
import { useSubscribed } from "../../platform/subscription/use_subscribed";

// Text fragments are made as FragmentText nodes (Konva.Text with its measuring kept per font).
const FragmentTextNode = konvaNodeType<typeof Text>("FragmentText");
// Shapes kept as bitmaps are BitmapGroup nodes (a Konva.Group that draws its bitmap in one saved state).
const BitmapGroupNode = konvaNodeType<typeof Group>("BitmapGroup");
// A text body's fragments are drawn by one TextBody node (one scene function for all its lines).
const TextBodyNode = konvaNodeType<typeof KShape>("TextBody");

export interface SlideSceneProps extends Omit<SceneInputs, "paths" | "measure"> {
  mediaVersion: number;
  paths?: ShapePathCache;
  onShapeDragStart?: (id: number, e: unknown) => void;
  onShapeDragEnd?: (id: number, e: unknown) => void;
  shapeDragBound?: (pos: { x: number; y: number }) => { x: number; y: number };
  /**
   * Every text fragment and every wrapping group a node of its own, as the
   * show's effects need them (a paragraph's fragments are animated one by
   * one); otherwise a text body is one node.
   */
  fragmentNodes?: boolean;
  /**
   * Whether the scene is drawn (true: not drawn, its nodes kept for when it
   * is shown again). A scene told either way sets its root's visibility.
   */
  hidden?: boolean;
}

const noSubscribe = () => () => undefined;
const noTableStyles = () => null;

/** A counter that rises each time the page's fonts finish loading. */
function useFontsVersion(): number {
  const [v, setV] = useState(0);
  useEffect(() => {
    const fonts = typeof document !== "undefined" ? document.fonts : undefined;
    if (!fonts?.addEventListener) return;
    const bump = () => setV((x) => x + 1);
    fonts.addEventListener("loadingdone", bump);
    return () => fonts.removeEventListener("loadingdone", bump);
  }, []);
  return v;
}

/** The loaded image of a URL, or null while it loads (the previous one kept until then). */
function useImage(url: string | undefined): HTMLImageElement | null {
  const [, setTick] = useState(0);
  const [shown, setShown] = useState<HTMLImageElement | null>(null);
  useEffect(() => {
    if (!url) return;
    const img = pageImages.image(url);
    if (img.complete && img.naturalWidth > 0) { setShown(img); return; }
    const done = () => { if (img.naturalWidth > 0) setShown(img); setTick((t) => t + 1); };
    img.addEventListener("load", done);
    img.addEventListener("error", done);
    return () => { img.removeEventListener("load", done); img.removeEventListener("error", done); };
  }, [url]);
  return shown;
}

function BackgroundPicture({ a }: { a: Record<string, unknown> }) {
  const img = useImage(a.url as string);
  if (!img) return null;
  const w = a.width as number, h = a.height as number;
  if (a.tile) {
    const off = (a.tileOffset as number[] | undefined) ?? [0, 0];
    const sc = (a.tileScale as number[] | undefined) ?? [1, 1];
    return <Rect name="slide-background-picture" width={w} height={h} fillPatternImage={img} fillPatternRepeat="repeat"
      fillPatternOffset={{ x: -(off[0] ?? 0) / 9525, y: -(off[1] ?? 0) / 9525 }} fillPatternScale={{ x: sc[0] ?? 1, y: sc[1] ?? 1 }}
      opacity={a.opacity as number} listening={false} />;
  }
  const [l = 0, t = 0, r = 0, b = 0] = (a.offsets as number[] | undefined) ?? [];
  return (
    <Group clipX={0} clipY={0} clipWidth={w} clipHeight={h} listening={false}>
      <KImage name="slide-background-picture" image={img} x={l * w} y={t * h} width={Math.max(1, w * (1 - l - r))}
        height={Math.max(1, h * (1 - t - b))} opacity={a.opacity as number} />
    </Group>
  );
}

function PictureImage({ a }: { a: Record<string, unknown> }) {
  const url = a.url as string;
  const img = useImage(url);
  const w = a.width as number, h = a.height as number;
  if (!img) return <Rect width={w} height={h} fill="#e5e7eb" />;
  const props = a.props as PictureProps | undefined;
  const processed = pagePictures.get(img, { media: a.media as number, url }, props);
  // A processed bitmap is made once for its picture and settings.
  if (processed) return <KImage name="picture-image" image={processed} width={w} height={h} pureDrawing />;
  const c = props?.crop;
  const crop = c ? { x: (c.left ?? 0) * img.naturalWidth, y: (c.top ?? 0) * img.naturalHeight,
    width: (1 - (c.left ?? 0) - (c.right ?? 0)) * img.naturalWidth, height: (1 - (c.top ?? 0) - (c.bottom ?? 0)) * img.naturalHeight } : undefined;
  return <KImage name="picture-image" image={img} width={w} height={h} crop={crop} />;
}

function ChartFrame({ a, palette }: { a: Record<string, unknown>; palette: Record<string, string> }) {
  // The chart code loads on the first chart drawn; the frame is empty until
  // then and draws the chart when it arrives.
  const code = useSyncExternalStore(chartCode.subscribe, chartCode.current);
  useEffect(() => {
    if (!code) void chartCode.load().catch(() => undefined);
  }, [code]);
  const scenes = useMemo(() => (code ? new code.ChartSceneCache() : null), [code]);
  // The pictures of picture fills are the page's images; one that is still
  // decoding draws the chart again once it has.
  const [, setDecoded] = useState(0);
  const waiting = useRef(new Set<string>());
  const images = useMemo(() => ({
    get(url: string): HTMLImageElement | null {
      const img = pageImages.image(url);
      if (img.complete) return img.naturalWidth > 0 ? img : null;
      if (!waiting.current.has(url)) {
        waiting.current.add(url);
        img.addEventListener("load", () => { waiting.current.delete(url); setDecoded((n) => n + 1); }, { once: true });
      }
      return null;
    },
  }), []);
  const labels = a.labels as ChartLabels | undefined;
  const options = useMemo(() => code?.stageChartOptions(palette, labels), [code, palette, labels]);
  const w = a.width as number, h = a.height as number;
  if (!code || !scenes || !options) return null;
  // The scene function draws from the values it closes over and is made
  // anew when they change.
  return <KShape name="chart" width={w} height={h} listening={false} pureDrawing sceneFunc={(context) => {
    const scene = scenes.scene(a.chart as ChartShape, w, h, options);
    code.drawChartScene(context._context as CanvasRenderingContext2D, scene, images);
  }} />;
}

interface DrawProps {
  node: SceneNode;
  palette: Record<string, string>;
  drag?: Pick<SlideSceneProps, "onShapeDragStart" | "onShapeDragEnd" | "shapeDragBound">;
  /** Whether the top-level shapes below are kept as bitmaps. */
  cache: boolean;
  /** Rises when fonts finish loading: the same descriptors then draw other glyphs. */
  fonts: number;
  /** Whether every descriptor is drawn as a node of its own (see SlideSceneProps.fragmentNodes). */
  apart: boolean;
  /** Where the kept bitmaps of newly drawn shapes and their hit bitmaps are made, once the page is idle. */
  idle: SceneIdleWork | null;
}

/** Whether a group's own attributes move nothing: its transform is the identity and it sets nothing else. */
function plainFlipGroup(a: Record<string, unknown>): boolean {
  for (const k in a) if (k !== "x" && k !== "y" && k !== "offsetX" && k !== "offsetY" && k !== "scaleX" && k !== "scaleY") return false;
  return a.x === a.offsetX && a.y === a.offsetY && (a.scaleX ?? 1) === 1 && (a.scaleY ?? 1) === 1;
}

/** The one child group of a text group that holds only fragments and sets nothing but whether it listens. */
function bodyOnlyChild(node: SceneNode): SceneNode | null {
  const only = node.children?.length === 1 ? node.children[0]! : null;
  if (!only || only.type !== "Group" || !isFragmentList(only.children)) return null;
  for (const k in only.attrs) if (k !== "listening") return null;
  return only;
}

/** A scene's work for idle time: the first bitmaps of the shapes it put on the stage, and hit bitmaps. */
interface SceneIdleWork {
  readonly bitmaps: IdleWork;
  readonly hits: IdleWork;
}

function NodeViewOf({ node, palette, drag, cache, fonts, apart, idle }: DrawProps): React.ReactNode {
  const { type, attrs, children } = node;
  if (type === "Group" && !apart) {
    // A text body drawn by one node, in place of its group and a node a fragment.
    if (isFragmentList(children)) return <TextBodyNode {...attrs} fragments={children} pureDrawing />;
    const body = attrs.name === "text" ? bodyOnlyChild(node) : null;
    if (body) return <TextBodyNode {...attrs} listening={body.attrs.listening as boolean | undefined} fragments={body.children} pureDrawing />;
  }
  const view = (c: SceneNode, key: string | number) => <NodeView key={(c.attrs.id as string) ?? key} node={c} palette={palette} drag={drag} cache={cache && attrs.name === "slide"} fonts={fonts} apart={apart} idle={idle} />;
  // A flip group that flips nothing adds a node and moves nothing: its children stand in its place.
  const kids = children?.flatMap((c, i) => (!apart && c.type === "Group" && !c.attrs.name && plainFlipGroup(c.attrs) ? (c.children ?? []).map((g, j) => view(g, `${i}.${j}`)) : [view(c, i)]));
  switch (type) {
    case "Group": {
      const id = attrs.id as string | undefined;
      const shapeId = attrs.shapeId as number;
      const extra = id && attrs.draggable ? {
        onDragStart: (e: unknown) => drag?.onShapeDragStart?.(shapeId, e),
        onDragEnd: (e: unknown) => drag?.onShapeDragEnd?.(shapeId, e),
        dragBoundFunc: drag?.shapeDragBound,
      } : {};
      const { clipPath, clipEllipse, ...rest } = attrs as { clipPath?: string; clipEllipse?: { x: number; y: number; radiusX: number; radiusY: number } };
      const clip = clipPath && typeof Path2D !== "undefined"
        // The group clips with what the function returns (a path of its own
        // here); clipping inside the function as well would leave the
        // group's own clip with an empty path, which shows nothing.
        ? { clipFunc: () => [new Path2D(clipPath)] }
        : clipEllipse
          ? { clipFunc: (c: { _context: CanvasRenderingContext2D }) => {
              c._context.beginPath();
              c._context.ellipse(clipEllipse.x, clipEllipse.y, clipEllipse.radiusX, clipEllipse.radiusY, 0, 0, Math.PI * 2);
            } }
          : {};
      if (cache && attrs.name === "shape" && drawnAlone(node)) return <CachedGroup {...rest} {...extra} {...(clip as object)} node={node} fonts={fonts} idle={idle}>{kids}</CachedGroup>;
      return <Group {...rest} {...extra} {...(clip as object)}>{kids}</Group>;
    }
    case "Rect": return <Rect {...attrs} />;
    case "Ellipse": return <Ellipse {...(attrs as { radiusX: number; radiusY: number })} />;
    case "Path": return <Path {...attrs} />;
    case "Line": return <Line {...(attrs as { points: number[] })} />;
    case "Text": return <FragmentTextNode {...attrs} sceneFunc={drawText} />;
    case "Image":
      return attrs.name === "picture-image" ? <PictureImage a={attrs} /> : <BackgroundPicture a={attrs} />;
    case "Chart": return <ChartFrame a={attrs} palette={palette} />;
  }
  return null;
}

// A node's view renders again only when its descriptor changes: the
// builders hand back the same descriptor for a shape nothing changed.
const NodeView = memo(NodeViewOf, (a, b) => a.node === b.node && a.palette === b.palette && a.drag === b.drag && a.cache === b.cache && a.fonts === b.fonts && a.apart === b.apart && a.idle === b.idle);

/** Whether a subtree draws from its descriptors alone (no picture or chart drawn later, when it has loaded). */
function drawnAlone(node: SceneNode): boolean {
  if (node.type === "Image" || node.type === "Chart") return false;
  return node.children?.every(drawnAlone) ?? true;
}

// A bitmap larger than this (in device pixels) is not worth its memory.
const MAX_CACHED_PIXELS = 8_000_000;

/**
 * A top-level shape of an interactive scene, kept as a bitmap at the
 * stage's current scale: moving it, or redrawing the layer for another
 * shape, then draws one image instead of its paths and text runs. The
 * bitmap holds the shape in its own coordinates, so it is made again only
 * when what the shape draws or the scale changes — a shape that only moved
 * or turned keeps it. A shape that has just come on the stage is drawn from
 * its paths and text in its first frame and kept as a bitmap once the page
 * is idle; so is its hit bitmap (a pointer event before then draws the hit
 * graph from the shapes themselves).
 */
function CachedGroup({ node, fonts, idle, children, ...attrs }: Record<string, unknown> & { node: SceneNode; fonts: number; idle: SceneIdleWork | null; children: React.ReactNode }) {
  const ref = useRef<Konva.Group>(null);
  const taken = useRef<{ node: SceneNode; ratio: number; fonts: number } | null>(null);
  const current = useRef({ node, fonts });
  useLayoutEffect(() => { current.current = { node, fonts }; }, [node, fonts]);
  // The hit bitmap, made in idle time: a hit draw before then draws the
  // group's shapes themselves.
  const hit = useCallback(() => {
    const group = ref.current;
    if (group instanceof BitmapGroup && group.getStage() && group.isListening()) group.makeHitBitmap();
  }, []);
  const take = useCallback((content: SceneNode, fonts: number, force: boolean) => {
    const group = ref.current;
    if (!group?.getStage()) return;
    const scale = group.getAbsoluteScale();
    const ratio = Math.max(Math.abs(scale.x), Math.abs(scale.y)) * (group.getLayer()?.getCanvas().getPixelRatio() ?? 1);
    const last = taken.current;
    if (!force && last && last.ratio === ratio && last.fonts === fonts && group.isCached() && sameContent(last.node, content)) {
      taken.current = { node: content, ratio, fonts };
      return;
    }
    group.clearCache();
    taken.current = null;
    const box = group.getClientRect({ skipTransform: true });
    if (!(ratio > 0) || box.width < 1 || box.height < 1 || box.width * box.height * ratio * ratio > MAX_CACHED_PIXELS) return;
    group.cache({ pixelRatio: ratio, ...alignedBox(group, box, 2) });
    taken.current = { node: content, ratio, fonts };
    if (idle) idle.hits.add(hit);
    else hit();
  }, [idle, hit]);
  // The first bitmap, made once the page is idle; until then the shape's
  // changes need no bitmap of their own, the waiting one takes the newest.
  const first = useRef<(() => void) | null>(null);
  const drawn = useRef(false);
  useLayoutEffect(() => {
    if (first.current) return;
    if (!drawn.current && idle) {
      drawn.current = true;
      const job = () => {
        first.current = null;
        take(current.current.node, current.current.fonts, false);
      };
      first.current = job;
      idle.bitmaps.add(job);
      return;
    }
    drawn.current = true;
    take(node, fonts, false);
  }, [node, fonts, take, idle]);
  useLayoutEffect(() => {
    const group = ref.current;
    const stage = group?.getStage();
    if (!group || !stage) return;
    const again = () => {
      if (first.current) idle?.bitmaps.remove(first.current);
      first.current = null;
      take(current.current.node, current.current.fonts, true);
    };
    stage.on("scaleXChange.sceneCache scaleYChange.sceneCache", again);
    return () => {
      stage.off("scaleXChange.sceneCache scaleYChange.sceneCache", again);
      if (first.current) idle?.bitmaps.remove(first.current);
      first.current = null;
      idle?.hits.remove(hit);
      group.clearCache();
      taken.current = null;
    };
  }, [take, idle, hit]);
  return <BitmapGroupNode ref={ref} {...attrs}>{children}</BitmapGroupNode>;
}

/** One slide drawn into the current layer. */
export const SlideScene = memo(function SlideScene(props: SlideSceneProps) {
  const paths = props.paths;
  const pathVersion = useSubscribed(paths, () => paths?.version ?? 0);
  const fontsVersion = useFontsVersion();
  const { deck, slide, media, mediaVersion, interactive, hiddenText, hiddenCell, overrides, prompts, design, translate, language, now } = props;
  // The built-in table styles: loaded at once for a scene that draws a
  // table (its slide's, its layout's or its master's), else when the page
  // is idle; only a scene with a table waits for them and is drawn again
  // when they come.
  const tables = useMemo(() => drawsTables(deck, slide, design), [deck, slide, design]);
  const loadedTableStyles = useSyncExternalStore(
    tables ? builtInTableStylesOnDemand.subscribe : noSubscribe,
    tables ? builtInTableStylesOnDemand.current : noTableStyles,
  );
  const builtInTableStyles = tables ? props.builtInTableStyles ?? loadedTableStyles ?? undefined : undefined;
  useEffect(() => {
    if (builtInTableStylesOnDemand.current()) return;
    if (!tables) return loadTableStylesWhenIdle();
    void builtInTableStylesOnDemand.load().catch(() => undefined);
  }, [loadedTableStyles, tables]);
  // The deck counts by its parts and the slide's number where a shape shows
  // it: a deck made again for another slide order leaves the other slides'
  // trees as they were.
  const number = shownSlideNumber(deck, slide, design, overrides);
  const tree = useMemo(
    () => buildSlideScene({
      deck, slide, media, interactive, hiddenText, hiddenCell, overrides, prompts, design, builtInTableStyles, translate, language, now,
      measure: canvasMeasure, ...(paths ? { paths } : {}), revision: `${mediaVersion}:${fontsVersion}`,
    }),
    // The counters stand for changes made in place (media, outlines, fonts);
    // outlines that arrived make only the nodes that lacked them again.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the deck counts by its parts; the counters stand for changes made in place
    [...deckParts(deck), number, slide, media, mediaVersion, interactive, hiddenText, hiddenCell, overrides, prompts, design, builtInTableStyles, translate, language, now, paths, pathVersion, fontsVersion],
  );
  const palette = useMemo(() => themeColorMap(deck.theme), [deck.theme]);
  // The drag handlers reach the nodes through stable wrappers: a caller's
  // handlers change with the slide they close over, and handing every node
  // new ones would render and re-bind all of them after each edit.
  const latest = useRef(props);
  useLayoutEffect(() => { latest.current = props; });
  const { onShapeDragStart, onShapeDragEnd, shapeDragBound } = props;
  const hasStart = !!onShapeDragStart, hasEnd = !!onShapeDragEnd, hasBound = !!shapeDragBound;
  // The scene's idle work ends with it.
  const idle = useMemo<SceneIdleWork | null>(() => (interactive === true ? { bitmaps: new IdleWork(), hits: new IdleWork() } : null), [interactive]);
  useEffect(() => () => { idle?.bitmaps.dispose(); idle?.hits.dispose(); }, [idle]);
  // The shapes' first bitmaps wait only while the slide is just shown: an
  // edit of it or a drag makes them at once, as the frames that follow
  // draw from them.
  // A scene shown again after it was kept hidden is just shown too.
  const shown = useRef<number | null>(null);
  const hidden = props.hidden;
  // A hidden scene makes no bitmaps: it may never be shown.
  useLayoutEffect(() => {
    idle?.bitmaps.hold(hidden === true);
    idle?.hits.hold(hidden === true);
  }, [idle, hidden]);
  useLayoutEffect(() => {
    if (shown.current === slide.id && hidden !== true) idle?.bitmaps.flush();
    shown.current = hidden === true ? null : slide.id;
  }, [tree, slide.id, idle, hidden]);
  const drag = useMemo(() => ({
    onShapeDragStart: hasStart ? (id: number, e: unknown) => {
      idle?.bitmaps.flush();
      latest.current.onShapeDragStart?.(id, e);
    } : undefined,
    onShapeDragEnd: hasEnd ? (id: number, e: unknown) => latest.current.onShapeDragEnd?.(id, e) : undefined,
    shapeDragBound: hasBound
      ? function (this: unknown, pos: { x: number; y: number }) {
          const bound = latest.current.shapeDragBound;
          return bound ? bound.call(this, pos) : pos;
        }
      : undefined,
  }), [hasStart, hasEnd, hasBound, idle]);
  const root = useMemo(() => (hidden === undefined ? tree : { ...tree, attrs: { ...tree.attrs, visible: !hidden } }), [tree, hidden]);
  return <NodeView node={root} palette={palette} drag={drag} cache={interactive === true} fonts={fontsVersion} apart={props.fragmentNodes === true} idle={idle} />;
});

