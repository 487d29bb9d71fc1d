// A slide's animations as a timeline: playable instances (text builds),
// click groups with item times, trigger sequences, and the animated shapes'
// resting states after a number of groups.
//
// API (all pure; inputs are never changed):
// - instancesOf(animation, shape) → Instance[]; itemDurationMs(animation, shape)
// - clickGroups(instances, shapes, triggered?) → ClickGroup[]
// - slideTimeline(slide) → ClickGroup[] (main sequence, then one empty group
//   per media clip played in the click sequence); stepCount(slide)
// - triggerKey(startOn); triggerSequences(slide) → TriggerSequence[]
// - firedGroups(sequences, firedKeys) → ClickGroup[]
// - initialStates(slide) / statesAfter(slide, groupCount, firedKeys) →
//   ReadonlyMap<shape id, ShapeState>; endState(state, item, shape) for one item
// - stateAttributes(states) → the "data-hidden-shapes", "data-hidden-paras"
//   and "data-moved" texts of an animated slide view
// - findShape(shapes, id)
// Step s of a slide shows groups 0..s: its state is statesAfter(slide, s + 1, fired).
import type { Animation, AnimationTrigger, Shape, Slide, StartOn } from "../../platform/model/generated";
import { effectiveAmount, effectiveColor, effectivePath } from "../../render/effects/catalogue";
import { endPoint, parseMotionPath } from "../../render/geometry/motion_path";

export interface Instance {
  readonly animation: Animation;
  readonly trigger: AnimationTrigger;
  /** Paragraph indices, for text built by paragraph. */
  readonly paras?: readonly number[];
  /** The shape's background, for a build that animates it. */
  readonly bg?: true;
}

export interface TimelineItem {
  readonly animation: Animation;
  /** Milliseconds from the start of the item's click group. */
  readonly start: number;
  readonly end: number;
  readonly paras?: readonly number[];
  readonly bg?: true;
  /** Repeats until the next click or the end of the slide. */
  readonly loop?: true;
}

export interface ClickGroup {
  readonly items: readonly TimelineItem[];
  readonly durationMs: number;
  /** A media shape whose clip plays at this click. */
  readonly media?: number;
}

export interface TriggerSequence {
  readonly key: string;
  readonly startOn: StartOn;
  readonly groups: readonly ClickGroup[];
}

export type StateFilter = "gray" | "darken" | "lighten";

export interface ShapeState {
  readonly visible: boolean;
  readonly scale: number;
  /** Offset in fractions of the slide width and height. */
  readonly dx?: number;
  readonly dy?: number;
  readonly rotation: number;
  readonly opacity: number;
  /** Tints as "#RRGGBB". */
  readonly fill?: string;
  readonly line?: string;
  readonly font?: string;
  readonly filter?: StateFilter;
  readonly bold?: boolean;
  readonly underline?: boolean;
  /** Sorted indices of hidden paragraphs. */
  readonly hiddenParas: readonly number[];
}

/** The shape with an id anywhere in a shape tree. */
export function findShape(shapes: readonly Shape[] | undefined, id: number): Shape | undefined {
  const stack = [...(shapes ?? [])];
  while (stack.length > 0) {
    const s = stack.shift()!;
    if (s.id === id) return s;
    if (s.kind.kind === "group") stack.unshift(...s.kind.value.children);
  }
  return undefined;
}

function paragraphTexts(shape: Shape | undefined): string[] {
  if (shape?.kind.kind !== "auto") return [];
  return (shape.kind.value.text?.paragraphs ?? []).map((p) => (p.runs ?? []).map((r) => r.text).join(""));
}

function paragraphLevels(shape: Shape | undefined): number[] {
  if (shape?.kind.kind !== "auto") return [];
  return (shape.kind.value.text?.paragraphs ?? []).map((p) => p.props?.level ?? 0);
}

const triggerOf = (a: Animation): AnimationTrigger => a.trigger ?? "onClick";

/** The playable pieces of an animation: the whole shape, or its background and paragraph groups for a text build. */
export function instancesOf(animation: Animation, shape: Shape | undefined): Instance[] {
  const build = animation.build;
  const texts = paragraphTexts(shape);
  const nonEmpty = texts.map((t, i) => (t.length > 0 ? i : -1)).filter((i) => i >= 0);
  if (!build || nonEmpty.length === 0) return [{ animation, trigger: triggerOf(animation) }];
  const levels = paragraphLevels(shape);
  const groups: number[][] = [];
  for (const i of nonEmpty) {
    if (groups.length === 0 || (build.level > 0 && levels[i] < build.level)) groups.push([i]);
    else groups[groups.length - 1].push(i);
  }
  if (build.reverse) groups.reverse();
  const out: Instance[] = [];
  if (build.animateBackground) out.push({ animation, trigger: triggerOf(animation), bg: true });
  groups.forEach((paras, k) => {
    let trigger: AnimationTrigger;
    if (out.length === 0) trigger = triggerOf(animation);
    else if (k === 0) trigger = "withPrevious";
    else trigger = triggerOf(animation) === "onClick" ? "onClick" : "afterPrevious";
    out.push({ animation, trigger, paras });
  });
  return out;
}

function unitCount(shape: Shape | undefined, unit: "letter" | "word"): number {
  const text = paragraphTexts(shape).join(" ");
  const n = unit === "letter" ? text.replace(/\s/gu, "").length : text.split(/\s+/u).filter((w) => w.length > 0).length;
  return Math.max(1, n);
}

/** How long one item of an animation runs, with iteration, auto-reverse and repeat. */
export function itemDurationMs(animation: Animation, shape: Shape | undefined): number {
  if (animation.effect === "appear" || animation.kind === "media" || animation.effect.startsWith("media")) return 0;
  const base = Math.max(0, animation.durationMs);
  let d = base;
  if (animation.iterate) {
    const n = unitCount(shape, animation.iterate.unit);
    if (n > 1) d += (n - 1) * base * (animation.iterate.delayPct / 100000);
  }
  if (animation.autoReverse) d *= 2;
  if (animation.repeat?.kind === "times") d *= animation.repeat.value / 1000;
  const r = Math.round(d);
  return Number.isFinite(r) && r > 0 ? r : 0;
}

interface MutableGroup {
  items: TimelineItem[];
  durationMs: number;
  media?: number;
}

/** Click groups of a list of instances: group 0 plays by itself, each on-click instance opens the next. */
export function clickGroups(instances: readonly Instance[], shapes: readonly Shape[] | undefined, triggered = false): ClickGroup[] {
  const groups: MutableGroup[] = [{ items: [], durationMs: 0 }];
  let b = 0;
  let e = 0;
  instances.forEach((inst, i) => {
    const trigger = triggered && i === 0 ? "onClick" : inst.trigger;
    if (trigger === "onClick") {
      groups.push({ items: [], durationMs: 0 });
      b = 0;
      e = 0;
    }
    const base = trigger === "afterPrevious" ? e : trigger === "withPrevious" ? b : 0;
    const start = base + Math.max(0, inst.animation.delayMs ?? 0);
    const end = start + itemDurationMs(inst.animation, findShape(shapes, inst.animation.shape));
    const item: { -readonly [K in keyof TimelineItem]: TimelineItem[K] } = { animation: inst.animation, start, end };
    if (inst.paras) item.paras = inst.paras;
    if (inst.bg) item.bg = true;
    const rep = inst.animation.repeat?.kind;
    if (rep === "untilNextClick" || rep === "untilEndOfSlide") item.loop = true;
    const g = groups[groups.length - 1];
    g.items.push(item);
    g.durationMs = Math.max(g.durationMs, end);
    b = base;
    e = end;
  });
  if (triggered && groups[0].items.length === 0) groups.shift();
  return groups;
}

const instancesOfAll = (list: readonly Animation[], shapes: readonly Shape[] | undefined): Instance[] =>
  list.flatMap((a) => instancesOf(a, findShape(shapes, a.shape)));

/** The main sequence's click groups, then one empty group per media clip played in the click sequence. */
export function slideTimeline(slide: Pick<Slide, "animations" | "shapes">): ClickGroup[] {
  const main = (slide.animations ?? []).filter((a) => a.startOn == null);
  const groups = clickGroups(instancesOfAll(main, slide.shapes), slide.shapes);
  for (const s of slide.shapes ?? []) {
    if (s.kind.kind === "media" && s.kind.value.start === "inClickSequence") groups.push({ items: [], durationMs: 0, media: s.id });
  }
  return groups;
}

export const stepCount = (slide: Pick<Slide, "animations" | "shapes">): number => slideTimeline(slide).length - 1;

export function triggerKey(startOn: StartOn): string {
  return startOn.kind === "click" ? `click:${startOn.value}` : `bmk:${startOn.value.shape}:${startOn.value.name}`;
}

/** One sequence per trigger, in the order the triggers first appear. */
export function triggerSequences(slide: Pick<Slide, "animations" | "shapes">): TriggerSequence[] {
  const byKey = new Map<string, { startOn: StartOn; list: Animation[] }>();
  for (const a of slide.animations ?? []) {
    if (a.startOn == null) continue;
    const key = triggerKey(a.startOn);
    const entry = byKey.get(key) ?? { startOn: a.startOn, list: [] };
    entry.list.push(a);
    byKey.set(key, entry);
  }
  return [...byKey].map(([key, { startOn, list }]) => ({
    key, startOn, groups: clickGroups(instancesOfAll(list, slide.shapes), slide.shapes, true),
  }));
}

/** The groups fired triggers play: the n-th firing of a key plays its n-th group. */
export function firedGroups(sequences: readonly TriggerSequence[], fired: readonly string[]): ClickGroup[] {
  const seen = new Map<string, number>();
  const out: ClickGroup[] = [];
  for (const key of fired) {
    const n = seen.get(key) ?? 0;
    seen.set(key, n + 1);
    const g = sequences.find((s) => s.key === key)?.groups[n];
    if (g) out.push(g);
  }
  return out;
}

const RESTING: ShapeState = Object.freeze({ visible: true, scale: 1, rotation: 0, opacity: 1, hiddenParas: Object.freeze([]) });

/** Every animated shape's state before any group has played. */
export function initialStates(slide: Pick<Slide, "animations" | "shapes">): Map<number, ShapeState> {
  const states = new Map<number, ShapeState>();
  for (const a of slide.animations ?? []) {
    if (states.has(a.shape)) continue;
    if (a.kind !== "entrance") {
      states.set(a.shape, RESTING);
      continue;
    }
    const pieces = instancesOf(a, findShape(slide.shapes, a.shape));
    const paras = [...new Set(pieces.flatMap((p) => p.paras ?? []))].sort((x, y) => x - y);
    if (paras.length === 0) states.set(a.shape, { ...RESTING, visible: false });
    else states.set(a.shape, { ...RESTING, visible: !a.build?.animateBackground, hiddenParas: paras });
  }
  return states;
}

const hex = (c: string | null): string | undefined => {
  if (!c) return undefined;
  const t = c.replace(/^#/, "").toUpperCase();
  return /^[0-9A-F]{6}$/.test(t) ? `#${t}` : undefined;
};

const withParas = (hidden: readonly number[], paras: readonly number[], hide: boolean): number[] => {
  const set = new Set(hidden);
  for (const p of paras) {
    if (hide) set.add(p);
    else set.delete(p);
  }
  return [...set].sort((x, y) => x - y);
};

/** A shape's state after one item has played to its end. */
export function endState(state: ShapeState, item: Pick<TimelineItem, "animation" | "paras">): ShapeState {
  const a = item.animation;
  const rewind = a.rewind === true;
  let s: { -readonly [K in keyof ShapeState]: ShapeState[K] } = { ...state };
  if (a.kind === "entrance" || a.kind === "exit") {
    const entering = a.kind === "entrance";
    if (item.paras) s.hiddenParas = withParas(s.hiddenParas, item.paras, entering === rewind);
    else s.visible = entering !== rewind;
  }
  if (rewind || a.autoReverse || a.kind === "media") return s;
  if (a.kind === "path") {
    const path = parseMotionPath(effectivePath(a) ?? "");
    if (path) {
      const p = endPoint(path);
      s = { ...s, dx: (s.dx ?? 0) + p.x, dy: (s.dy ?? 0) + p.y };
    }
    return s;
  }
  if (a.kind !== "emphasis") return s;
  const amount = effectiveAmount(a) ?? 0;
  const colour = hex(effectiveColor(a));
  switch (a.effect) {
    case "growShrink":
      s.scale *= amount / 100;
      break;
    case "spin":
      s.rotation += amount;
      break;
    case "transparency":
      s.opacity = 1 - amount / 100;
      break;
    case "fillColor":
    case "objectColor":
      if (colour) s.fill = colour;
      break;
    case "lineColor":
      if (colour) s.line = colour;
      break;
    case "fontColor":
    case "brushColor":
      if (colour) s.font = colour;
      break;
    case "desaturate":
      s.filter = "gray";
      break;
    case "darken":
    case "lighten":
      s.filter = a.effect;
      break;
    case "boldReveal":
      s.bold = true;
      break;
    case "underline":
      s.underline = true;
      break;
    default:
      break;
  }
  return s;
}

function applyGroups(states: Map<number, ShapeState>, groups: readonly ClickGroup[]): void {
  for (const g of groups) {
    for (const item of g.items) {
      const id = item.animation.shape;
      states.set(id, endState(states.get(id) ?? RESTING, item));
    }
  }
}

/** The states after the first `groupCount` groups of the main sequence, plus the fired triggers' groups when any has played. */
export function statesAfter(slide: Pick<Slide, "animations" | "shapes">, groupCount: number, fired: readonly string[] = []): Map<number, ShapeState> {
  const states = initialStates(slide);
  applyGroups(states, slideTimeline(slide).slice(0, Math.max(0, groupCount)));
  if (groupCount > 0) applyGroups(states, firedGroups(triggerSequences(slide), fired));
  return states;
}

const three = (v: number) => {
  const t = v.toFixed(3);
  return t === "-0.000" ? "0.000" : t;
};

/** The diagnostic attribute texts of an animated slide view for a set of states. */
export function stateAttributes(states: ReadonlyMap<number, ShapeState>): { hiddenShapes: string; hiddenParas: string; moved: string } {
  const ids = [...states.keys()].sort((x, y) => x - y);
  const hiddenShapes = ids.filter((id) => !states.get(id)!.visible).join(",");
  const hiddenParas = ids
    .filter((id) => states.get(id)!.hiddenParas.length > 0)
    .map((id) => `${id}:${states.get(id)!.hiddenParas.join(",")}`)
    .join(";");
  const moved = ids
    .filter((id) => (states.get(id)!.dx ?? 0) !== 0 || (states.get(id)!.dy ?? 0) !== 0)
    .map((id) => `${id}:${three(states.get(id)!.dx ?? 0)},${three(states.get(id)!.dy ?? 0)}`)
    .join(";");
  return { hiddenShapes, hiddenParas, moved };
}
