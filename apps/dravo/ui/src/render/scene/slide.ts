// The slide scene as plain node descriptors: background, the inherited
// master and layout shapes, then the slide's own shapes, each shape turned
// about its centre with its flips, its kind's node and its text on top.
import { pathControlPoints, svgPathData } from "../geometry/drawing";
import { shapeQueries, type ShapePathAnswer } from "../geometry/shape_path";
import type {
  Background, Design, MediaClip, PathQuery, PictureProps, Table, Either, Layout, PresentationData, Section, Shape, Slide, SlideMaster, TableStyleDef, Theme, ThemeColorSlot,
} from "../../platform/model/generated";
import { shapeQueryOf } from "../geometry/shape_path_cache";
import { chartLabelsOf } from "../chart/labels";
import type { ChartLabels } from "../chart/types";
import { backgroundColour, darkenedFill, drawingColour, paletteOf, type Palette } from "./colour";
import { MappedColours, slotMapKey, slotMapOf, type SlotMap } from "./colour_map";
import { canvasFillAttrs, patternTile, resolveBackground, type ResolvedFill } from "./fill";
import { arrowHead, compoundStrokes, dashArray, endDirections, lineWidthPx, outlineOf, shapeShadow } from "./line";
import { builtInTableStylesOnDemand } from "./builtin_table_styles_loader";
import { layOutTable, tableStyleOf, type BorderDesc, type TableLayout } from "./table";
import { fieldText, isEmptyBody, placeBody, dateText } from "./text_body";
import type { TextEnvironment, TextFragment } from "./text_layout";
import {
  canvasMeasure, levelStylesOf, marginsOf, overlay, placeholderDefOf, runStyleOf, type LevelStyles, type Measure,
} from "./text_style";

const EMU_PX = 9525;
const NO_FILL = "rgba(0,0,0,0)";

export interface SceneNode {
  type: "Group" | "Rect" | "Ellipse" | "Path" | "Line" | "Text" | "Image" | "Chart";
  attrs: Record<string, unknown>;
  children?: SceneNode[];
}

export interface Deck {
  slideSize: { w: number; h: number };
  layouts: Layout[];
  theme: Theme | undefined;
  master: SlideMaster | null | undefined;
  order: number[];
  sections: Section[] | undefined;
  tableStyles: TableStyleDef[] | undefined;
  designs?: Design[];
}

let cachedDeck: { key: unknown[]; deck: Deck } | null = null;

/** Whether `slides` holds the slides of `order`, in that order. */
function sameOrder(order: readonly number[], slides: readonly Slide[]): boolean {
  if (order.length !== slides.length) return false;
  for (let i = 0; i < order.length; i++) if (order[i] !== slides[i]!.id) return false;
  return true;
}

/** The design view of a presentation, reused while its parts are the same objects. */
export function deckOf(p: PresentationData): Deck {
  const key = [p.slideSize, p.layouts, p.theme, p.master, p.sections, p.designs, p.tableStyles];
  const slides = p.slides ?? [];
  // The same ids in the same order, compared without making a text of them.
  if (cachedDeck && cachedDeck.key.every((k, i) => k === key[i]) && sameOrder(cachedDeck.deck.order, slides)) return cachedDeck.deck;
  const deck: Deck = {
    slideSize: { w: p.slideSize?.width ?? 12192000, h: p.slideSize?.height ?? 6858000 },
    layouts: p.layouts ?? [], theme: p.theme, master: p.master, order: slides.map((s) => s.id),
    sections: p.sections, tableStyles: p.tableStyles,
  };
  if (p.designs && p.designs.length > 0) deck.designs = p.designs;
  cachedDeck = { key, deck };
  return deck;
}

export type DesignView = "master" | "layout" | undefined;

/**
 * What a slide's drawing takes from its deck, as values and objects to
 * compare one by one: the size and the design parts. A deck made again for
 * another slide order (a slide added or deleted) has the same parts, so the
 * nodes built with the former deck stay.
 */
export function deckParts(deck: Deck): unknown[] {
  return [deck.slideSize.w, deck.slideSize.h, deck.layouts, deck.theme, deck.master, deck.tableStyles, deck.designs];
}

// The deck of each design, kept per deck: the slides of one design share one object.
const designDecks = new WeakMap<Deck, Map<Design, Deck>>();

/** The deck a slide is drawn with: its own design's master, layouts and theme when that design exists. */
export function slideDeck(deck: Deck, slide: Slide, design: DesignView): Deck {
  if (design || slide.design == null) return deck;
  const d = deck.designs?.find((x) => x.id === slide.design);
  if (!d) return deck;
  let decks = designDecks.get(deck);
  if (!decks) { decks = new Map(); designDecks.set(deck, decks); }
  let own = decks.get(d);
  if (!own) { own = { ...deck, master: d.master, layouts: d.layouts, theme: d.theme }; decks.set(d, own); }
  return own;
}

export function slideNumberOf(deck: Deck, slide: Slide, design: DesignView): number | null {
  if (design) return null;
  const i = deck.order.indexOf(slide.id);
  return i < 0 ? null : i + 1;
}

/**
 * The slide's number as its drawing shows it: null when none of the shapes
 * drawn on it (its own, its layout's and master's, those drawn in place of
 * its own) holds a slide number field, so that a slide added or deleted
 * before it leaves its drawing as it was.
 */
export function shownSlideNumber(deck: Deck, slide: Slide, design: DesignView, overrides?: ReadonlyMap<number, Shape>): number | null {
  if (design) return null;
  const shows = (slide.shapes ?? []).some(showsSlideNumber) || inheritedShapes(deck, slide, design).some(showsSlideNumber)
    || (overrides !== undefined && [...overrides.values()].some(showsSlideNumber));
  return shows ? slideNumberOf(deck, slide, design) : null;
}

const WHITE: Background = { kind: "fill", value: { kind: "solid", value: { kind: "rgb", value: "FFFFFF" } } };

function asBackground(b: Either | null | undefined): Background | null {
  return b ? (b as Background) : null;
}

function layoutOf(deck: Deck, ref: string | null): Layout | undefined {
  return ref === null ? undefined : deck.layouts.find((l) => l.kind === ref);
}

/** The background drawn under a slide, or under a master or layout view. */
export function backgroundOf(deck: Deck, slide: Slide, design: DesignView): Background {
  const ref = design === "master" ? null : slide.layout;
  const layout = layoutOf(deck, ref);
  if (design) return layout?.background ?? deck.master?.background ?? WHITE;
  return asBackground(slide.background) ?? layout?.background ?? deck.master?.background ?? WHITE;
}

/** The master and layout shapes drawn under a slide or view. */
export function inheritedShapes(deck: Deck, slide: Slide, design: DesignView): Shape[] {
  if (!design && slide.showMasterShapes === false) return [];
  const ref = design === "master" ? null : slide.layout;
  const masterShapes = deck.master?.shapes ?? [];
  if (ref === null) return masterShapes;
  const layout = layoutOf(deck, ref);
  return [...(layout?.showMasterShapes === false ? [] : masterShapes), ...(layout?.shapes ?? [])];
}

export interface PathSource {
  get(q: NonNullable<ReturnType<typeof shapeQueryOf>>): unknown;
  /** Where given, rises with every change of what the source holds. */
  readonly version?: number;
}

export interface SceneInputs {
  deck: Deck;
  slide: Slide;
  media: { get(id: number): string | undefined } | ReadonlyMap<number, string>;
  interactive?: boolean;
  hiddenText?: number | null;
  hiddenCell?: { row: number; col: number } | null;
  /** The built-in table styles; the loaded ones by default (none before they are there). */
  builtInTableStyles?: readonly TableStyleDef[];
  overrides?: ReadonlyMap<number, Shape>;
  prompts?: boolean;
  design?: DesignView;
  paths?: PathSource;
  measure?: Measure;
  now?: Date;
  language?: string;
  translate?: (key: string) => string;
  /**
   * Stands for changes the inputs went through in place (media arrived,
   * fonts loaded). Outlines that arrive need none: each node is made again
   * when what the outline source holds for its shape is no longer what it
   * was drawn with.
   */
  revision?: string | number;
}

export interface SceneContext {
  deck: Deck;
  slide: Slide;
  palette: Palette;
  /** The slot text with no colour of its own takes: tx1 of the colour map in force. */
  textSlot: ThemeColorSlot;
  media: SceneInputs["media"];
  interactive: boolean;
  hiddenText: number | null;
  hiddenCell: { row: number; col: number } | null;
  builtInTableStyles: readonly TableStyleDef[];
  prompts: boolean;
  asMaster: boolean;
  slideNumber: number | null;
  paths: PathSource | undefined;
  measure: Measure;
  now: Date;
  language: string;
  translate: (key: string) => string;
  revision: string | number;
}

const palettes = new WeakMap<object, Palette>();
const NO_PALETTE: Palette = Object.freeze({});
function paletteFor(theme: Theme | undefined): Palette {
  if (!theme) return NO_PALETTE;
  let p = palettes.get(theme);
  if (!p) { p = paletteOf(theme); palettes.set(theme, p); }
  return p;
}

function backgroundNodes(bg: ResolvedFill, kind: Background["kind"], w: number, h: number, ctx: SceneContext): SceneNode[] {
  const attrs: Record<string, unknown> = { name: "slide-background", x: 0, y: 0, width: w, height: h, listening: ctx.interactive };
  if (bg.kind === "solid" || bg.kind === "gradient") Object.assign(attrs, canvasFillAttrs(bg, w, h));
  else attrs.fill = "#ffffff";
  attrs["data-bg"] = bg.kind === "solid" ? bg.color : kind === "fill" || kind === "style" ? bg.kind : bg.kind;
  const out: SceneNode[] = [{ type: "Rect", attrs }];
  if (bg.kind === "picture") {
    const url = ctx.media.get(bg.media);
    if (url) out.push({ type: "Image", attrs: { name: "slide-background-picture", url, tile: bg.tile, opacity: bg.alpha, width: w, height: h, offsets: bg.offsets, tileOffset: bg.tileOffset, tileScale: bg.tileScale, listening: false } });
  } else if (bg.kind === "pattern") {
    out.push({ type: "Image", attrs: { name: "slide-background-picture", url: patternTile(bg.preset, bg.fg, bg.bg, 1), tile: true, opacity: 1, width: w, height: h, listening: false } });
  }
  return out;
}

const mappedColours = new MappedColours();
const mappedDecks = new WeakMap<Deck, Map<string, Deck>>();

/** How a slide's or layout view's map turns the master's slots: null under the master's own map. */
function inheritedSlotMap(deck: Deck, slide: Slide, design: DesignView): SlotMap | null {
  if (design === "master") return null;
  return slotMapOf(deck.master?.colorMap, layoutOf(deck, slide.layout)?.colorMap);
}

/**
 * The deck a slide or layout view draws what it inherits with: where the
 * layout overrides the master's colour map, a master (text styles,
 * placeholders, shapes, background) and table styles whose colours go
 * through the layout's map. The same deck object each time for one deck
 * and map.
 */
function mappedDeck(deck: Deck, m: SlotMap | null): Deck {
  if (!m) return deck;
  const key = slotMapKey(m);
  let byMap = mappedDecks.get(deck);
  if (!byMap) { byMap = new Map(); mappedDecks.set(deck, byMap); }
  let out = byMap.get(key);
  if (!out) {
    out = { ...deck, master: deck.master ? mappedColours.of(deck.master, m) : deck.master, tableStyles: deck.tableStyles ? mappedColours.of(deck.tableStyles, m) : deck.tableStyles };
    byMap.set(key, out);
  }
  return out;
}

/** The slot tx1 stands for on a slide or design view: its layout's own map, else the master's. */
export function textSlotOf(deck: Deck, slide: Slide, design: DesignView): ThemeColorSlot {
  const layout = design === "master" ? undefined : layoutOf(deck, slide.layout);
  return layout?.colorMap?.tx1 ?? deck.master?.colorMap?.tx1 ?? "dark1";
}

const NO_TABLE_STYLES: readonly TableStyleDef[] = [];

/** What a slide's nodes are built with. */
export function sceneContextOf(inputs: SceneInputs): SceneContext {
  const own = slideDeck(inputs.deck, inputs.slide, inputs.design);
  const m = inheritedSlotMap(own, inputs.slide, inputs.design);
  const deck = mappedDeck(own, m);
  const builtIn = inputs.builtInTableStyles ?? builtInTableStylesOnDemand.current() ?? NO_TABLE_STYLES;
  return {
    deck, slide: inputs.slide, palette: paletteFor(deck.theme), textSlot: textSlotOf(deck, inputs.slide, inputs.design), media: inputs.media,
    interactive: inputs.interactive ?? false, hiddenText: inputs.hiddenText ?? null,
    hiddenCell: inputs.hiddenCell ?? null, builtInTableStyles: m && builtIn.length > 0 ? mappedColours.of(builtIn, m) : builtIn, prompts: inputs.prompts ?? false,
    asMaster: inputs.design === "master", slideNumber: slideNumberOf(inputs.deck, inputs.slide, inputs.design),
    paths: inputs.paths, measure: inputs.measure ?? canvasMeasure, now: inputs.now ?? new Date(), language: inputs.language ?? "en",
    translate: inputs.translate ?? englishPrompt, revision: inputs.revision ?? 0,
  };
}

/** The whole scene of a slide, bottom to top. */
export function buildSlideScene(inputs: SceneInputs): SceneNode {
  const ctx = sceneContextOf(inputs);
  const deck = ctx.deck;
  const w = deck.slideSize.w / EMU_PX, h = deck.slideSize.h / EMU_PX;
  const bg = backgroundOf(deck, inputs.slide, inputs.design);
  const children = backgroundNodes(resolveBackground(bg, deck.theme), bg.kind, w, h, ctx);
  const inherited = inheritedShapes(deck, inputs.slide, inputs.design);
  if (inherited.length > 0) {
    const ictx: SceneContext = { ...ctx, interactive: false, prompts: false, hiddenText: null, hiddenCell: null };
    children.push({ type: "Group", attrs: { name: "master-shapes", listening: false }, children: inherited.map((s) => shapeNode(s, ictx, false)) });
  }
  const built = builtWith(ctx);
  for (const s of inputs.slide.shapes ?? []) {
    if (s.hidden) continue;
    children.push(topShapeNode(inputs.overrides?.get(s.id) ?? s, ctx, built));
  }
  return { type: "Group", attrs: { name: "slide", width: w, height: h }, children };
}

// The node of each top-level shape, reused until the shape or what its
// nodes are built from changes: an edit that changes one shape leaves the
// others' nodes as they were, so the view redraws only that one.
type ShapeNodeEntry = { shape: Shape; hidden: string; key: string; deps: unknown[]; answers: unknown[]; node: SceneNode };
/** What every top-level node of a scene is built with: the context's values and objects (a table's with the table styles). */
type BuiltWith = { key: string; deps: unknown[]; tableDeps: unknown[] };

function builtWith(ctx: SceneContext): BuiltWith {
  const deps = [...deckParts(ctx.deck), ctx.palette, ctx.media, ctx.measure, ctx.translate, ctx.paths];
  return {
    // The slide's number only counts for the shapes that show it (see numberKey).
    key: [ctx.slide.layout, ctx.interactive, ctx.asMaster, ctx.prompts, ctx.language, ctx.revision].join("|"),
    deps,
    tableDeps: [...deps, ctx.builtInTableStyles],
  };
}

/** Whether a shape is a table or a group holding one: the only shapes the built-in table styles draw. */
function drawsTable(shape: Shape): boolean {
  if (shape.kind.kind === "table") return true;
  return shape.kind.kind === "group" && shape.kind.value.children.some(drawsTable);
}

/** Whether a slide's scene draws a table, of its own or of its layout or master. */
export function drawsTables(deck: Deck, slide: Slide, design: DesignView): boolean {
  return (slide.shapes ?? []).some(drawsTable) || inheritedShapes(deck, slide, design).some(drawsTable);
}
const shapeNodes = new WeakMap<Shape, ShapeNodeEntry[]>();
// The same entries by the shape's kind: a shape that was only moved or
// turned comes back from the store as a new object holding the old one's
// parts, and its node then keeps the former node's children.
const nodesByKind = new WeakMap<Shape["kind"], ShapeNodeEntry[]>();

// The scenes that draw the same slide at once (the stage, the slide's
// thumbnail, a notes page) are built with different settings: each object
// keeps the entries of a few of them, so that they do not push each other's out.
const KEPT_PER_OBJECT = 4;

function kept<K extends object, E>(cache: WeakMap<K, E[]>, k: K, fits: (e: E) => boolean): E | undefined {
  return cache.get(k)?.find(fits);
}

function keep<K extends object, E>(cache: WeakMap<K, E[]>, k: K, entry: E, same: (e: E) => boolean): void {
  const list = (cache.get(k) ?? []).filter((e) => !same(e));
  list.unshift(entry);
  if (list.length > KEPT_PER_OBJECT) list.length = KEPT_PER_OBJECT;
  cache.set(k, list);
}

function topShapeNode(shape: Shape, ctx: SceneContext, built: BuiltWith): SceneNode {
  // A group's members can be the text being edited; a table's cell can be.
  const hidden = shape.kind.kind === "group" ? String(ctx.hiddenText ?? "")
    : ctx.hiddenText === shape.id ? `h${shape.kind.kind === "table" ? JSON.stringify(ctx.hiddenCell) : ""}` : "";
  const deps = drawsTable(shape) ? built.tableDeps : built.deps;
  const key = built.key + numberKey(shape, ctx);
  // The outlines the node was drawn with: one that arrived since (or
  // changed) makes it again, the others stay as they were.
  const answers = answersOf(shape, ctx);
  const fits = (e: ShapeNodeEntry | undefined): e is ShapeNodeEntry =>
    !!e && e.hidden === hidden && e.key === key && (e.deps === deps || e.deps.every((d, i) => d === deps[i]))
    && e.answers.length === answers.length && e.answers.every((a, i) => a === answers[i]);
  const last = kept(shapeNodes, shape, fits);
  if (last) return last.node;
  const before = kept(nodesByKind, shape.kind, fits);
  const node = before && onlyPlaced(before.shape, shape)
    ? { ...before.node, attrs: { ...before.node.attrs, ...placeAttrs(shape.transform) } }
    : shapeNode(shape, ctx, true);
  const entry = { shape, hidden, key, deps, answers, node };
  // An entry built with the same settings is replaced; so is one of the same key whose objects were replaced.
  const same = (e: ShapeNodeEntry) => e.hidden === hidden && e.key === key;
  keep(shapeNodes, shape, entry, same);
  keep(nodesByKind, shape.kind, entry, same);
  return node;
}

function bodyShowsNumber(body: AutoBody | null | undefined): boolean {
  return !!body?.paragraphs?.some((p) => p.runs?.some((r) => r.field?.kind === "slideNumber"));
}

// Whether a shape shows its slide's number, kept per shape object.
const numbered = new WeakMap<Shape, boolean>();

/** Whether a shape's text (a group member's or a table cell's included) holds a slide number field. */
export function showsSlideNumber(shape: Shape): boolean {
  let v = numbered.get(shape);
  if (v === undefined) {
    const k = shape.kind;
    v = k.kind === "auto" ? bodyShowsNumber(k.value.text)
      : k.kind === "group" ? k.value.children.some(showsSlideNumber)
      : k.kind === "table" ? k.value.cells.some((row) => row.some((c) => bodyShowsNumber(c.text)))
      : false;
    numbered.set(shape, v);
  }
  return v;
}

/**
 * The part of a node's key the slide's number makes: empty for a shape
 * that does not show it, so that a slide added or deleted before this one
 * leaves its nodes as they were.
 */
function numberKey(shape: Shape, ctx: SceneContext): string {
  return showsSlideNumber(shape) ? `|#${ctx.slideNumber ?? ""}` : "";
}

/** Whether `b` is `a` at another place or rotation, every other part the same object. */
function onlyPlaced(a: Shape, b: Shape): boolean {
  const x: Record<string, unknown> = a, y: Record<string, unknown> = b;
  for (const k of new Set([...Object.keys(x), ...Object.keys(y)])) if (k !== "transform" && x[k] !== y[k]) return false;
  const s: Record<string, unknown> = a.transform, t: Record<string, unknown> = b.transform;
  for (const k of new Set([...Object.keys(s), ...Object.keys(t)])) {
    if (k !== "x" && k !== "y" && k !== "rotationDeg" && s[k] !== t[k]) return false;
  }
  return true;
}

/** A top-level node's place: its centre and rotation (its drawing is in its own coordinates). */
function placeAttrs(t: Shape["transform"]): { x: number; y: number; rotation: number } {
  return { x: t.x / EMU_PX + t.w / EMU_PX / 2, y: t.y / EMU_PX + t.h / EMU_PX / 2, rotation: t.rotationDeg ?? 0 };
}

// The outline queries of a shape and of the members of a group, kept per shape object.
const shapeQueryLists = new WeakMap<Shape, PathQuery[]>();

function queriesOf(shape: Shape): PathQuery[] {
  let qs = shapeQueryLists.get(shape);
  if (!qs) {
    qs = shapeQueries([shape]);
    shapeQueryLists.set(shape, qs);
  }
  return qs;
}

// The answers last read for a shape, kept while the source's version stays.
const answersRead = new WeakMap<Shape, { paths: PathSource; version: number; answers: unknown[] }>();

/** What the outline source holds for each of a shape's queries now (undefined for one still on its way). */
function answersOf(shape: Shape, ctx: SceneContext): unknown[] {
  const paths = ctx.paths;
  if (!paths) return [];
  const version = paths.version;
  const last = answersRead.get(shape);
  if (last && version !== undefined && last.paths === paths && last.version === version) return last.answers;
  const answers = queriesOf(shape).map((q) => paths.get(q));
  if (version !== undefined) answersRead.set(shape, { paths, version, answers });
  return answers;
}

function answerOf(shape: Shape, ctx: SceneContext): ShapePathAnswer | null {
  const q = shapeQueryOf(shape);
  if (!q || !ctx.paths) return null;
  const a = ctx.paths.get(q) as ShapePathAnswer | null | undefined;
  return a && Array.isArray(a.paths) ? a : null;
}

/** One shape's node, groups entered; top-level nodes carry the id and name the stage looks for. */
export function shapeNode(shape: Shape, ctx: SceneContext, topLevel: boolean): SceneNode {
  const t = shape.transform;
  const w = t.w / EMU_PX, h = t.h / EMU_PX;
  const attrs: Record<string, unknown> = {
    ...placeAttrs(t), offsetX: w / 2, offsetY: h / 2,
    name: topLevel ? "shape" : "child", shapeId: shape.id, shapeKind: shape.kind.kind, listening: ctx.interactive,
  };
  if (topLevel) {
    attrs.id = `shape-${shape.id}`;
    if (ctx.interactive) attrs.draggable = true;
  }
  const flip = (inner: SceneNode[]): SceneNode => ({
    type: "Group",
    attrs: { x: w / 2, y: h / 2, offsetX: w / 2, offsetY: h / 2, scaleX: t.flipH ? -1 : 1, scaleY: t.flipV ? -1 : 1 },
    children: inner,
  });
  const children: SceneNode[] = [];
  const k = shape.kind;
  if (k.kind === "group") {
    children.push(flip(k.value.children.filter((c) => !c.hidden).map((c) => shapeNode(c, ctx, false))));
  } else if (k.kind === "table") {
    children.push(tableNode(k.value, shape.id, ctx));
  } else {
    children.push(flip(kindNodes(shape, w, h, ctx)));
  }
  if (k.kind === "auto" && k.value.text && ctx.hiddenText !== shape.id) {
    const text = textNode(shape, k.value.text, w, h, ctx);
    if (text) children.push(text);
  }
  return { type: "Group", attrs, children };
}

const chartLabels = new WeakMap<(key: string) => string, ChartLabels>();

/** The chart texts in the page's language, one object per translation function. */
function labelsFor(translate: (key: string) => string): ChartLabels {
  let labels = chartLabels.get(translate);
  if (!labels) {
    labels = chartLabelsOf(translate);
    chartLabels.set(translate, labels);
  }
  return labels;
}

function kindNodes(shape: Shape, w: number, h: number, ctx: SceneContext): SceneNode[] {
  const k = shape.kind;
  switch (k.kind) {
    case "auto": return geometryNodes(shape, typeof k.value.geometry === "string" ? k.value.geometry : "custom", w, h, ctx);
    case "connector": return connectorNodes(shape, w, h, ctx);
    case "picture": return [pictureNode(shape, k.value.media, k.value.props, w, h, ctx)];
    case "chart":
      return [
        { type: "Rect", attrs: { name: "chart-hit", width: w, height: h, fill: NO_FILL } },
        { type: "Chart", attrs: { name: "chart", chart: k.value, width: Math.max(1, w), height: Math.max(1, h), labels: labelsFor(ctx.translate), listening: false } },
      ];
    case "media": return [mediaFrame(k.value, w, h, ctx)];
    default:
      return [];
  }
}

function geometryNodes(shape: Shape, geometry: string, w: number, h: number, ctx: SceneContext): SceneNode[] {
  const fill = shape.fill?.kind === "solid" ? drawingColour(shape.fill.value, ctx.palette) : null;
  const outline = outlineOf(shape.line, ctx.palette);
  const shadow = shapeShadow(shape, ctx.deck.theme) ?? {};
  const answer = answerOf(shape, ctx);
  if (!answer || answer.paths.length === 0) {
    const base = { fill: fill ?? NO_FILL, ...outline.attrs, ...shadow };
    if (geometry === "ellipse" || geometry === "flowChartConnector") return [{ type: "Ellipse", attrs: { x: w / 2, y: h / 2, radiusX: w / 2, radiusY: h / 2, ...base } }];
    if (geometry === "line") {
      return [{ type: "Line", attrs: { points: [0, 0, w, h], stroke: outline.color ?? "#000000", strokeWidth: outline.width, hitStrokeWidth: Math.max(10, outline.width), dash: outline.attrs.dash } }];
    }
    if (geometry === "roundRect") return [{ type: "Rect", attrs: { width: w, height: h, cornerRadius: Math.min(w, h) / 6, ...base } }];
    return [{ type: "Rect", attrs: { width: w, height: h, ...base } }];
  }
  const anyFilled = answer.paths.some((p) => p.fill);
  return answer.paths.map((p) => {
    const a: Record<string, unknown> = { name: "geometry", data: svgPathData(p.commands), ...shadow };
    if (p.fill) a.fill = fill ? darkenedFill(fill, p.darken) : NO_FILL;
    if (!anyFilled) Object.assign(a, { stroke: outline.color ?? "#000000", strokeWidth: outline.width, hitStrokeWidth: Math.max(10, outline.width), dash: outline.attrs.dash });
    else if (p.stroke && outline.color) Object.assign(a, outline.attrs);
    return { type: "Path", attrs: a };
  });
}

function connectorNodes(shape: Shape, w: number, h: number, ctx: SceneContext): SceneNode[] {
  const k = shape.kind;
  if (k.kind !== "connector") return [];
  const outline = outlineOf(shape.line, ctx.palette);
  const colour = outline.color ?? "#000000";
  const path = answerOf(shape, ctx)?.paths[0];
  const data = path ? svgPathData(path.commands) : `M0 0L${w} ${h}`;
  const points = path ? pathControlPoints(path.commands).map((p) => ({ x: p.x / EMU_PX, y: p.y / EMU_PX })) : [{ x: 0, y: 0 }, { x: w, y: h }];
  const out: SceneNode[] = [{ type: "Path", attrs: { name: "geometry", data, stroke: colour, strokeWidth: outline.width, dash: outline.attrs.dash, hitStrokeWidth: Math.max(10, outline.width) } }];
  const dirs = endDirections(points);
  if (dirs) {
    for (const [end, tip, d] of [[k.value.head, points[0]!, dirs.start], [k.value.tail, points[points.length - 1]!, dirs.end]] as const) {
      const head = arrowHead(end, tip, d, outline.width);
      if (!head) continue;
      if (head.kind === "ellipse") out.push({ type: "Ellipse", attrs: { x: head.x, y: head.y, radiusX: head.radiusX, radiusY: head.radiusY, fill: colour, listening: false } });
      else if (head.closed) out.push({ type: "Line", attrs: { points: head.points, closed: true, fill: colour, stroke: colour, strokeWidth: outline.width / 2, listening: false } });
      else out.push({ type: "Line", attrs: { points: head.points, stroke: colour, strokeWidth: outline.width, listening: false } });
    }
  }
  return out;
}

const PROMPT_KEYS: Record<string, string> = {
  title: "dravo.prompt.title", centeredTitle: "dravo.prompt.title", subtitle: "dravo.prompt.subtitle", body: "dravo.prompt.text",
  picture: "dravo.prompt.picture", chart: "dravo.prompt.chart", table: "dravo.prompt.table",
};

const ENGLISH_PROMPTS: Record<string, string> = {
  "dravo.prompt.title": "Click to add title", "dravo.prompt.subtitle": "Click to add subtitle", "dravo.prompt.text": "Click to add text",
  "dravo.prompt.picture": "Click icon to add picture", "dravo.prompt.chart": "Click icon to add chart", "dravo.prompt.table": "Click icon to add table",
};

const englishPrompt = (key: string) => ENGLISH_PROMPTS[key] ?? key;

/** The layout environment of a shape's text, its styles inherited from its placeholder. */
export function shapeTextEnvironment(shape: Shape, w: number, h: number, ctx: SceneContext): TextEnvironment {
  const candidates = ctx.asMaster ? ctx.deck.master?.placeholders ?? [] : layoutOf(ctx.deck, ctx.slide.layout)?.placeholders ?? [];
  const def = placeholderDefOf(shape, candidates);
  const levels = new Map<number, LevelStyles>();
  const level = (n: number) => {
    let l = levels.get(n);
    if (!l) { l = levelStylesOf(def, ctx.deck.master, n); levels.set(n, l); }
    return l;
  };
  const link = drawingColour({ kind: "theme", value: { slot: "hyperlink", tint: 0 } }, ctx.palette) ?? "#0563C1";
  return {
    width: w, height: h, measure: ctx.measure,
    runStyle: (p, n) => runStyleOf(p, level(n).run, { theme: ctx.deck.theme, palette: ctx.palette, textSlot: ctx.textSlot }, { color: shape.textColor ?? null }),
    paragraphProps: (q) => overlay(level(q?.level ?? 0).paragraph, q),
    fieldText: (f, stored) => fieldText(f, stored, ctx.slideNumber, (fmt) => dateText(fmt, ctx.now, ctx.language)),
    linkColour: link,
    margins: (n) => marginsOf(def, shape.placeholder, ctx.deck.master, n),
  };
}

export function promptText(shape: Shape, ctx: SceneContext): string | null {
  const kind = shape.placeholder;
  if (!ctx.prompts || !kind || !(kind in PROMPT_KEYS)) return null;
  const def = placeholderDefOf(shape, layoutOf(ctx.deck, ctx.slide.layout)?.placeholders ?? []);
  return def?.prompt ?? ctx.translate(PROMPT_KEYS[kind]!);
}

type AutoBody = NonNullable<Extract<Shape["kind"], { kind: "auto" }>["value"]["text"]>;

// The text node of each body, reused until the body or what its layout
// depends on changes (a date field thus shows the time of its last layout).
// The outline answer counts only through the text rectangle it gives: the
// same rectangle from another answer (a cache filled again, outlines that
// arrived for other shapes) keeps the layout.
const textNodes = new WeakMap<AutoBody, { key: string; deps: unknown[]; node: SceneNode | null }[]>();

function textNode(shape: Shape, body: AutoBody, w: number, h: number, ctx: SceneContext): SceneNode | null {
  const box = textRectOf(shape, w, h, ctx);
  const key = [w, h, box.x, box.y, box.width, box.height, shape.placeholder ?? "", shape.placeholderIdx ?? "", shape.textColor ? JSON.stringify(shape.textColor) : "",
    ctx.slide.layout, ctx.asMaster, ctx.prompts, bodyShowsNumber(body) ? ctx.slideNumber ?? "" : "", ctx.language].join("|");
  const deps = [...deckParts(ctx.deck), ctx.palette, ctx.measure, ctx.translate];
  const fits = (e: { key: string; deps: unknown[] }) => e.key === key && e.deps.every((d, i) => d === deps[i]);
  const last = kept(textNodes, body, fits);
  if (last) return last.node;
  // An empty body shows its placeholder's prompt: the same on every slide
  // of a layout, laid out once for all of them.
  const prompt = ctx.prompts && isEmptyBody(body) ? `${key}|${JSON.stringify(body)}` : null;
  const shared = prompt === null ? undefined : promptNodes.get(prompt);
  const node = shared && fits(shared) ? shared.node : freshTextNode(shape, body, box, ctx);
  keep(textNodes, body, { key, deps, node }, (e) => e.key === key);
  if (prompt !== null) {
    if (promptNodes.size >= PROMPTS_KEPT) promptNodes.delete(promptNodes.keys().next().value!);
    promptNodes.set(prompt, { key, deps, node });
  }
  return node;
}

// The prompts laid out last, by their key and empty body's text.
const PROMPTS_KEPT = 64;
const promptNodes = new Map<string, { key: string; deps: unknown[]; node: SceneNode | null }>();

/** The rectangle a shape's text is laid out in, in pixels from the shape's corner. */
export function textRectOf(shape: Shape, w: number, h: number, ctx: SceneContext): { x: number; y: number; width: number; height: number } {
  const answer = answerOf(shape, ctx);
  return answer?.textRect && shape.transform.w > 0 && shape.transform.h > 0
    ? {
        x: answer.textRect.l / EMU_PX * (w / (shape.transform.w / EMU_PX)), y: answer.textRect.t / EMU_PX * (h / (shape.transform.h / EMU_PX)),
        width: Math.max(0, (answer.textRect.r - answer.textRect.l) / shape.transform.w * w), height: Math.max(0, (answer.textRect.b - answer.textRect.t) / shape.transform.h * h),
      }
    : { x: 0, y: 0, width: w, height: h };
}

function freshTextNode(shape: Shape, body: AutoBody, box: { x: number; y: number; width: number; height: number }, ctx: SceneContext): SceneNode | null {
  let shown = body;
  if (isEmptyBody(body)) {
    const prompt = promptText(shape, ctx);
    if (prompt === null) return null;
    const first = body.paragraphs?.[0]?.props ?? {};
    const iconic = shape.placeholder === "picture" || shape.placeholder === "chart" || shape.placeholder === "table";
    shown = { ...body, paragraphs: [{ props: iconic ? { ...first, bullet: { kind: "none" }, alignment: "center" } : first, runs: [{ text: prompt }] }] };
  }
  const placed = placeBody(shown, shapeTextEnvironment(shape, box.width, box.height, ctx));
  const frags = fragmentNodes(placed.fragments);
  const inner: SceneNode = placed.rotation
    ? { type: "Group", attrs: { name: "text-rotated", x: placed.rotation === 90 ? box.width : 0, y: placed.rotation === 90 ? 0 : box.height, rotation: placed.rotation === 90 ? 90 : -90 }, children: frags }
    : { type: "Group", attrs: { listening: false }, children: frags };
  return { type: "Group", attrs: { x: box.x, y: box.y, name: "text" }, children: [inner] };
}

/** Text fragments as nodes: highlights first, under all the text. */
export function fragmentNodes(fragments: readonly TextFragment[]): SceneNode[] {
  const out: SceneNode[] = [];
  for (const f of fragments) {
    if (f.highlight) out.push({ type: "Rect", attrs: { x: f.x, y: f.y, width: f.width, height: f.fontSize, fill: f.highlight, para: f.para } });
  }
  for (const f of fragments) {
    out.push({ type: "Text", attrs: {
      para: f.para, x: f.x, y: f.y, text: f.text, fontFamily: f.fontFamily, fontSize: f.fontSize, fontStyle: f.fontStyle,
      textDecoration: f.textDecoration, fill: f.fill, lineHeight: 1, wrap: "none",
    } });
  }
  return out;
}


const tableLayouts = new WeakMap<Table, { style: unknown; palette: Palette; measure: Measure; layout: TableLayout }>();

/** A table laid out as the scene draws it (kept while the table, its style and the palette stay). */
export function tableLayoutOf(table: Table, ctx: SceneContext): TableLayout {
  const style = tableStyleOf(table, ctx.deck.tableStyles, ctx.builtInTableStyles);
  const last = tableLayouts.get(table);
  if (last && last.style === style && last.palette === ctx.palette && last.measure === ctx.measure) return last.layout;
  const layout = layOutTable(table, style, { theme: ctx.deck.theme, palette: ctx.palette }, ctx.measure);
  tableLayouts.set(table, { style, palette: ctx.palette, measure: ctx.measure, layout });
  return layout;
}

function borderLines(b: BorderDesc | null, from: [number, number], to: [number, number], vertical: boolean, palette: Palette): SceneNode[] {
  if (!b) return [];
  const colour = drawingColour(b.color, palette);
  if (!colour) return [];
  return compoundStrokes(b.compound, lineWidthPx(b.width), b.dash).map((st) => {
    const dx = vertical ? st.offset : 0, dy = vertical ? 0 : st.offset;
    return { type: "Line", attrs: { points: [from[0] + dx, from[1] + dy, to[0] + dx, to[1] + dy], stroke: colour, strokeWidth: st.width, dash: st.dash, listening: false } };
  });
}

/** A table's node: its hit area, cell fills, cell text and borders, rows grown to their text. */
export function tableNode(table: Table, shapeId: number, ctx: SceneContext): SceneNode {
  const layout = tableLayoutOf(table, ctx);
  const children: SceneNode[] = [{ type: "Rect", attrs: { name: "table-hit", width: layout.width, height: layout.height, fill: NO_FILL } }];
  for (const c of layout.cells) {
    const fill = c.look.fill?.kind === "solid" ? drawingColour(c.look.fill.value, ctx.palette) : null;
    if (fill) children.push({ type: "Rect", attrs: { name: "table-cell", x: c.x, y: c.y, width: c.w, height: c.h, fill, listening: false } });
  }
  for (const c of layout.cells) {
    if (ctx.hiddenText === shapeId && ctx.hiddenCell && ctx.hiddenCell.row === c.row && ctx.hiddenCell.col === c.col) continue;
    const frags = fragmentNodes(c.text.fragments);
    if (c.text.rotation) {
      const r90 = c.text.rotation === 90;
      children.push({ type: "Group", attrs: { name: "cell-text-rotated", x: r90 ? c.x + c.w : c.x, y: r90 ? c.y : c.y + c.h, rotation: r90 ? 90 : -90, listening: false }, children: frags });
    } else {
      children.push({ type: "Group", attrs: { x: c.x, y: c.y, listening: false }, children: frags });
    }
  }
  for (const c of layout.cells) {
    const { x, y, w, h } = c;
    const b = c.look.borders;
    children.push(
      ...borderLines(b.top, [x, y], [x + w, y], false, ctx.palette),
      ...borderLines(b.bottom, [x, y + h], [x + w, y + h], false, ctx.palette),
      ...borderLines(b.left, [x, y], [x, y + h], true, ctx.palette),
      ...borderLines(b.right, [x + w, y], [x + w, y + h], true, ctx.palette),
    );
    for (const [d, pts] of [[c.look.diagDown, [x, y, x + w, y + h]], [c.look.diagUp, [x, y + h, x + w, y]]] as const) {
      const colour = d ? drawingColour(d.color, ctx.palette) : null;
      if (!d || !colour) continue;
      const width = lineWidthPx(d.width);
      children.push({ type: "Line", attrs: { points: [...pts], stroke: colour, strokeWidth: width, dash: dashArray(d.dash, width), listening: false } });
    }
  }
  return { type: "Group", attrs: { name: "table" }, children };
}

/** A picture: its shadow, the clipped (processed) image, a hit area over the box and its outline. */
export function pictureNode(shape: Shape, media: number, props: PictureProps | undefined, w: number, h: number, ctx: SceneContext): SceneNode {
  const url = ctx.media.get(media);
  const geometry = props?.geometry;
  const named = typeof geometry === "string" ? geometry : null;
  const answer = named && named !== "rect" ? answerOf(shape, ctx) : null;
  const joined = answer && answer.paths.length ? answer.paths.map((p) => svgPathData(p.commands)).join(" ") : null;
  const form = (attrs: Record<string, unknown>): SceneNode =>
    joined ? { type: "Path", attrs: { data: joined, ...attrs } }
      : named === "ellipse" ? { type: "Ellipse", attrs: { x: w / 2, y: h / 2, radiusX: w / 2, radiusY: h / 2, ...attrs } }
      : { type: "Rect", attrs: { width: w, height: h, ...attrs } };
  const clip = joined ? { clipPath: joined } : named === "ellipse" ? { clipEllipse: { x: w / 2, y: h / 2, radiusX: w / 2, radiusY: h / 2 } } : {};
  const children: SceneNode[] = [];
  if (props?.shadow) {
    const sh = props.shadow;
    const d = sh.distance / EMU_PX, a = (sh.directionDeg * Math.PI) / 180;
    children.push({ type: "Group", attrs: { listening: false }, children: [form({
      fill: "#000000", listening: false, shadowColor: `#${backgroundColour(sh.color, ctx.deck.theme)}`, shadowOpacity: sh.alpha,
      shadowBlur: sh.blur / EMU_PX, shadowOffsetX: d * Math.cos(a), shadowOffsetY: d * Math.sin(a), shadowForStrokeEnabled: false,
    })] });
  }
  children.push({ type: "Group", attrs: { ...clip }, children: [
    url ? { type: "Image", attrs: { name: "picture-image", url, width: w, height: h, media, props } }
      : { type: "Rect", attrs: { width: w, height: h, fill: "#e5e7eb" } },
  ] });
  children.push({ type: "Rect", attrs: { width: w, height: h, fill: NO_FILL } });
  const outline = outlineOf(shape.line, ctx.palette);
  if (outline.color) children.push(form({ ...outline.attrs, listening: false }));
  const attrs: Record<string, unknown> = { name: "picture", opacity: 1 - Math.min(1, Math.max(0, props?.transparency ?? 0)) };
  if (props) attrs["data-filter"] = "1";
  return { type: "Group", attrs, children };
}

/** An audio or video frame: its poster once loaded, else a drawn placeholder. */
export function mediaFrame(clip: MediaClip, w: number, h: number, ctx: SceneContext): SceneNode {
  const poster = clip.poster != null ? ctx.media.get(clip.poster) : undefined;
  if (poster) return { type: "Image", attrs: { name: "media-poster", url: poster, width: w, height: h } };
  if (clip.kind === "audio") {
    const s = Math.min(w, h), m = s / 10;
    const ox = (w - s) / 2, oy = (h - s) / 2;
    const p = (x: number, y: number) => [ox + x * m, oy + y * m];
    const sw = Math.max(1, 0.6 * m);
    const q = (a: number[], b: number[], c: number[]) => `M${a[0]} ${a[1]}Q${b[0]} ${b[1]} ${c[0]} ${c[1]}`;
    return { type: "Group", attrs: { name: "media-placeholder", "data-media": "audio" }, children: [
      { type: "Rect", attrs: { width: w, height: h, fill: NO_FILL } },
      { type: "Line", attrs: { points: [...p(1, 3.5), ...p(3.5, 3.5), ...p(6, 1), ...p(6, 9), ...p(3.5, 6.5), ...p(1, 6.5)], closed: true, fill: "#404040" } },
      { type: "Path", attrs: { data: q(p(7, 3.5), p(8.2, 5), p(7, 6.5)), stroke: "#404040", strokeWidth: sw } },
      { type: "Path", attrs: { data: q(p(8, 2.5), p(10, 5), p(8, 7.5)), stroke: "#404040", strokeWidth: sw } },
    ] };
  }
  const r = Math.max(4, Math.min(w, h) * 0.18);
  const cx = w / 2, cy = h / 2;
  return { type: "Group", attrs: { name: "media-placeholder", "data-media": "video" }, children: [
    { type: "Rect", attrs: { width: w, height: h, fill: "#262626" } },
    { type: "Ellipse", attrs: { x: cx, y: cy, radiusX: r, radiusY: r, fill: "rgba(255,255,255,0.18)" } },
    { type: "Line", attrs: { points: [cx - 0.35 * r, cy - 0.5 * r, cx + 0.55 * r, cy, cx - 0.35 * r, cy + 0.5 * r], closed: true, fill: "#F2F2F2" } },
  ] };
}
