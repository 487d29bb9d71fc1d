// The slide scene as plain node descriptors: background, the inherited
// master and layout shapes, then the slide's own shapes, each shape turned
// about its centre with its flips, its kind's node and its text on top.
//
// The scene's builders are reached through this module: the deck, the
// context, the text, table, picture and geometry nodes live beside it.
import type { Background, Shape } from "../../platform/model/generated";
import { chartLabelsOf } from "../chart/labels";
import type { ChartLabels } from "../chart/types";
import { backgroundOf, deckParts, drawsTable, inheritedShapes, showsSlideNumber } from "./deck";
import { canvasFillAttrs, patternTile, resolveBackground, type ResolvedFill } from "./fill";
import { connectorNodes, geometryNodes } from "./geometry_nodes";
import { mediaFrame, pictureNode } from "./media_nodes";
import { sceneContextOf, type SceneContext, type SceneInputs } from "./scene_context";
import { keep, kept, NO_FILL, type SceneNode } from "./scene_node";
import { answersOf } from "./shape_answers";
import { textNode } from "./shape_text";
import { tableNode } from "./table_node";

export {
  backgroundOf, deckOf, deckParts, drawsTables, inheritedShapes, shownSlideNumber, showsSlideNumber, slideDeck, slideNumberOf,
  type Deck, type DesignView,
} from "./deck";
import { EMU_PER_PX } from "../geometry/units";
export { sceneContextOf, textSlotOf, type PathSource, type SceneContext, type SceneInputs } from "./scene_context";
export type { SceneNode } from "./scene_node";
export { fragmentNodes, promptText, shapeTextEnvironment, textRectOf } from "./shape_text";
export { tableLayoutOf, tableNode } from "./table_node";
export { mediaFrame, pictureNode } from "./media_nodes";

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

/** The whole scene of a slide, bottom to top. */
export function buildSlideScene(inputs: SceneInputs): SceneNode {
  const ctx = sceneContextOf(inputs);
  const deck = ctx.deck;
  const w = deck.slideSize.w / EMU_PER_PX, h = deck.slideSize.h / EMU_PER_PX;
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

const shapeNodes = new WeakMap<Shape, ShapeNodeEntry[]>();
// The same entries by the shape's kind: a shape that was only moved or
// turned comes back from the store as a new object holding the old one's
// parts, and its node then keeps the former node's children.
const nodesByKind = new WeakMap<Shape["kind"], ShapeNodeEntry[]>();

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
  return { x: t.x / EMU_PER_PX + t.w / EMU_PER_PX / 2, y: t.y / EMU_PER_PX + t.h / EMU_PER_PX / 2, rotation: t.rotationDeg ?? 0 };
}

/** One shape's node, groups entered; top-level nodes carry the id and name the stage looks for. */
export function shapeNode(shape: Shape, ctx: SceneContext, topLevel: boolean): SceneNode {
  const t = shape.transform;
  const w = t.w / EMU_PER_PX, h = t.h / EMU_PER_PX;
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
