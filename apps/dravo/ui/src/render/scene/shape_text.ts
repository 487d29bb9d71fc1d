// A shape's text as nodes: its layout environment, its placeholder's prompt
// when it is empty, the rectangle it is laid out in, and its fragments.
import type { Shape } from "../../platform/model/generated";
import { drawingColour } from "./colour";
import { bodyShowsNumber, deckParts, layoutOf, type AutoBody } from "./deck";
import { PROMPT_KEYS, type SceneContext } from "./scene_context";
import { keep, kept, type SceneNode } from "./scene_node";
import { answerOf } from "./shape_answers";
import { fieldText, isEmptyBody, placeBody, dateText } from "./text_body";
import type { TextEnvironment, TextFragment } from "./text_layout";
import { levelStylesOf, marginsOf, overlay, placeholderDefOf, runStyleOf, type LevelStyles } from "./text_style";
import { EMU_PER_PX } from "../geometry/units";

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
  return def?.prompt ?? ctx.translate(PROMPT_KEYS[kind]);
}

// The text node of each body, reused until the body or what its layout
// depends on changes (a date field thus shows the time of its last layout).
// The outline answer counts only through the text rectangle it gives: the
// same rectangle from another answer (a cache filled again, outlines that
// arrived for other shapes) keeps the layout.
export const textNodes = new WeakMap<AutoBody, { key: string; deps: unknown[]; node: SceneNode | null }[]>();

export function textNode(shape: Shape, body: AutoBody, w: number, h: number, ctx: SceneContext): SceneNode | null {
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
        x: answer.textRect.l / EMU_PER_PX * (w / (shape.transform.w / EMU_PER_PX)), y: answer.textRect.t / EMU_PER_PX * (h / (shape.transform.h / EMU_PER_PX)),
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
