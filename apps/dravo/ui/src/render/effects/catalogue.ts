// The effect and transition catalogue: every animation effect and slide
// transition the model knows, with its defaults, the directions and options
// it offers and the catalogue keys that label it, plus the small rules every
// editing surface applies when a transition or an animation changes.
//
// API (all pure; inputs are never changed):
// - tables: EFFECT_ORDER, EFFECTS, TRANSITION_ORDER, TRANSITIONS,
//   TRANSITION_GROUPS, GALLERY_CLASSES, TRIGGERS, limits (DURATION_MIN_MS …)
// - lookups: effectEntry, effectClass, effectDirections, defaultEffectDirection,
//   defaultEffectDuration, defaultAmount, defaultColor, takesColor,
//   isPathEffect, presetPath; transitionEntry, defaultTransitionDuration,
//   transitionDirections, defaultTransitionDirection, transitionOptions
// - effective values: effectiveDirection, effectiveAmount, effectiveColor,
//   effectivePath, effectiveTransitionDirection, effectiveTransitionOption
// - labels (catalogue keys): transitionLabel, transitionOptionLabel,
//   transitionGroupLabel, animationClassLabel, triggerLabel, effectLabel,
//   galleryEffectLabel, transitionDirectionLabel, effectDirectionLabel, isShapeFamily
// - time texts and limits: limitTime, animationDurationMs, delayMs,
//   transitionDurationMs, secondsText, readSeconds, clockText, readClock,
//   spinStep
// - rules: usableAs, galleryEffects, galleryEffectOf, changeTransition,
//   newAnimation, effectChangePatch, clickNumbers, badges,
//   movedAnimationOrder, dropIndex, paintedAnimations, hasEffects
import type {
  Animation, AnimationClass, AnimationEffect, AnimationPatch, AnimationTrigger, EffectDirection, EffectOption, Slide,
  Transition, TransitionKind,
} from "../../platform/model/generated";
import { deepFreeze } from "./freeze";

export type EffectFamily = "entrance" | "emphasis" | "path" | "media";

export interface EffectEntry {
  readonly class: EffectFamily;
  readonly defaultDurationMs: number;
  readonly directions: readonly EffectDirection[];
  readonly defaultDirection: EffectDirection | null;
  readonly defaultAmount: number | null;
  /** "RRGGBB", or null when the effect takes no colour. */
  readonly defaultColor: string | null;
  /** Preset motion paths by direction name plus "default"; empty outside the path class. */
  readonly paths: Readonly<Record<string, string>>;
}

export interface TransitionEntry {
  readonly defaultDurationMs: number;
  readonly directions: readonly EffectDirection[];
  readonly defaultDirection: EffectDirection | null;
  /** The direction a kind gets when it is picked from a gallery. */
  readonly galleryDirection: EffectDirection | null;
  readonly options: readonly EffectOption[];
  readonly defaultOption: EffectOption | null;
  /** Carried by PPTX in its newer extension markup. */
  readonly extension: boolean;
}

type Row = [AnimationEffect, EffectFamily, number, EffectDirection[], EffectDirection | null, number | null, string | null];
const RED = "FF0000";
const FOUR: EffectDirection[] = ["down", "left", "right", "up"];
const IN_OUT: EffectDirection[] = ["in", "out"];
const HV: EffectDirection[] = ["horizontal", "vertical"];
const EFFECT_ROWS: Row[] = [
  ["appear", "entrance", 0, [], null, null, null],
  ["fade", "entrance", 500, [], null, null, null],
  ["flyIn", "entrance", 500, ["down", "left", "right", "up", "leftDown", "rightDown", "leftUp", "rightUp"], "down", null, null],
  ["float", "entrance", 1000, ["up", "down"], "up", null, null],
  ["split", "entrance", 500, ["horizontalIn", "horizontalOut", "verticalIn", "verticalOut"], "verticalOut", null, null],
  ["wipe", "entrance", 500, FOUR, "down", null, null],
  ["circle", "entrance", 2000, IN_OUT, "in", null, null],
  ["box", "entrance", 2000, IN_OUT, "in", null, null],
  ["diamond", "entrance", 2000, IN_OUT, "in", null, null],
  ["plus", "entrance", 2000, IN_OUT, "in", null, null],
  ["wheel", "entrance", 2000, [], null, 1, null],
  ["randomBars", "entrance", 500, HV, "horizontal", null, null],
  ["growTurn", "entrance", 500, [], null, null, null],
  ["zoom", "entrance", 500, ["objectCenter", "slideCenter"], "objectCenter", null, null],
  ["swivel", "entrance", 2000, HV, "horizontal", null, null],
  ["bounce", "entrance", 2000, [], null, null, null],
  ["pulse", "emphasis", 500, [], null, null, null],
  ["colorPulse", "emphasis", 500, [], null, null, RED],
  ["teeter", "emphasis", 500, [], null, null, null],
  ["spin", "emphasis", 2000, [], null, 360, null],
  ["growShrink", "emphasis", 2000, [], null, 150, null],
  ["desaturate", "emphasis", 500, [], null, null, null],
  ["darken", "emphasis", 500, [], null, null, null],
  ["lighten", "emphasis", 500, [], null, null, null],
  ["transparency", "emphasis", 500, [], null, 50, null],
  ["objectColor", "emphasis", 2000, [], null, null, RED],
  ["lineColor", "emphasis", 2000, [], null, null, RED],
  ["fillColor", "emphasis", 2000, [], null, null, RED],
  ["brushColor", "emphasis", 500, [], null, null, RED],
  ["fontColor", "emphasis", 2000, [], null, null, RED],
  ["underline", "emphasis", 500, [], null, null, null],
  ["boldFlash", "emphasis", 500, [], null, null, null],
  ["boldReveal", "emphasis", 500, [], null, null, null],
  ["wave", "emphasis", 500, [], null, null, null],
  ["pathLines", "path", 2000, FOUR, "down", null, null],
  ["pathArcs", "path", 2000, FOUR, "down", null, null],
  ["pathTurns", "path", 2000, ["down", "rightDown", "up", "rightUp"], "down", null, null],
  ["pathShapes", "path", 2000, [], null, null, null],
  ["pathLoops", "path", 2000, [], null, null, null],
  ["pathCustom", "path", 2000, [], null, null, null],
  ["mediaPlay", "media", 0, [], null, null, null],
  ["mediaPause", "media", 0, [], null, null, null],
  ["mediaStop", "media", 0, [], null, null, null],
];

const PRESET_PATHS: Partial<Record<AnimationEffect, Record<string, string>>> = {
  pathLines: {
    down: "M 0 0 L 0 0.25 E", left: "M 0 0 L -0.25 0 E", right: "M 0 0 L 0.25 0 E", up: "M 0 0 L 0 -0.25 E",
  },
  pathArcs: {
    down: "M 0 0 C 0 0.069 0.056 0.125 0.125 0.125 C 0.194 0.125 0.25 0.069 0.25 0 E",
    left: "M 0 0 C -0.069 0 -0.125 0.056 -0.125 0.125 C -0.125 0.194 -0.069 0.25 0 0.25 E",
    right: "M 0 0 C 0.069 0 0.125 0.056 0.125 0.125 C 0.125 0.194 0.069 0.25 0 0.25 E",
    up: "M 0 0 C 0 -0.069 0.056 -0.125 0.125 -0.125 C 0.194 -0.125 0.25 -0.069 0.25 0 E",
  },
  pathTurns: {
    down: "M 0 0 L 0.125 0 C 0.194 0 0.25 0.056 0.25 0.125 L 0.25 0.25 E",
    rightDown: "M 0 0 L 0 0.125 C 0 0.194 0.056 0.25 0.125 0.25 L 0.25 0.25 E",
    rightUp: "M 0 0 L 0 -0.125 C 0 -0.194 0.056 -0.25 0.125 -0.25 L 0.25 -0.25 E",
    up: "M 0 0 L 0.125 0 C 0.194 0 0.25 -0.056 0.25 -0.125 L 0.25 -0.25 E",
  },
  pathShapes: {
    default: "M 0 0 C 0 0.069 0.056 0.125 0.125 0.125 C 0.194 0.125 0.25 0.069 0.25 0 C 0.25 -0.069 0.194 -0.125 0.125 -0.125 C 0.056 -0.125 0 -0.069 0 0 Z E",
  },
  pathLoops: {
    default: "M 0 0 C 0.05 0.1 0.15 0.1 0.15 0 C 0.15 -0.1 0.05 -0.1 0.08 0 C 0.11 0.1 0.21 0.1 0.25 0 E",
  },
};

/** Every effect in the order galleries and lists show them. */
export const EFFECT_ORDER: readonly AnimationEffect[] = deepFreeze(EFFECT_ROWS.map((r) => r[0]));

export const EFFECTS: Readonly<Record<AnimationEffect, EffectEntry>> = deepFreeze(
  Object.fromEntries(EFFECT_ROWS.map(([effect, cls, ms, directions, defaultDirection, defaultAmount, defaultColor]) => {
    const own = PRESET_PATHS[effect] ?? {};
    const paths = defaultDirection && own[defaultDirection] ? { ...own, default: own[defaultDirection] } : { ...own };
    const entry: EffectEntry = { class: cls, defaultDurationMs: ms, directions, defaultDirection, defaultAmount, defaultColor, paths };
    return [effect, entry];
  })) as Record<AnimationEffect, EffectEntry>,
);

type TRow = [TransitionKind, number, EffectDirection[], EffectDirection | null, EffectDirection | null, EffectOption[], boolean];
const LURD: EffectDirection[] = ["left", "up", "right", "down"];
const LR: EffectDirection[] = ["left", "right"];
const TRANSITION_ROWS: TRow[] = [
  ["none", 0, [], null, null, [], false],
  ["fade", 700, [], null, null, [], false],
  ["push", 1000, LURD, "left", "up", [], false],
  ["wipe", 1000, LURD, "left", "left", [], false],
  ["cover", 1000, ["left", "up", "right", "down", "leftUp", "rightUp", "leftDown", "rightDown"], "left", "left", [], false],
  ["split", 1500, ["horizontalOut", "horizontalIn", "verticalOut", "verticalIn"], "horizontalOut", "verticalOut", [], false],
  ["cut", 0, [], null, null, [], false],
  ["zoom", 500, ["in", "out"], "out", "in", [], false],
  ["reveal", 1400, LR, "left", "left", ["smoothly", "throughBlack"], true],
  ["shred", 2000, ["in", "out"], "in", "in", ["strips", "particles"], true],
  ["fallOver", 2000, LR, "left", "left", [], true],
  ["drape", 2000, LR, "left", "left", [], true],
  ["curtains", 2750, [], null, null, [], true],
  ["wind", 2000, LR, "left", "left", [], true],
  ["prestige", 2000, [], null, null, [], true],
  ["fracture", 2000, [], null, null, [], true],
  ["crush", 2000, [], null, null, [], true],
  ["peelOff", 1000, LR, "left", "left", [], true],
  ["pageCurl", 1000, LR, "left", "left", ["double", "single"], true],
  ["airplane", 2000, LR, "left", "left", [], true],
  ["origami", 2000, LR, "left", "left", [], true],
  ["honeycomb", 3000, [], null, null, [], true],
  ["glitter", 2000, LURD, "left", "left", ["diamonds", "hexagons"], true],
  ["vortex", 3000, LURD, "left", "left", [], true],
  ["ripple", 1400, ["center", "leftUp", "rightUp", "leftDown", "rightDown"], "center", "center", [], true],
  ["switch", 1250, LR, "left", "right", [], true],
  ["flip", 1000, LR, "left", "right", [], true],
  ["gallery", 1600, LR, "left", "left", [], true],
  ["cube", 1000, LURD, "left", "left", [], true],
  ["doors", 1400, ["vertical", "horizontal"], "vertical", "vertical", [], true],
  ["box", 1600, LURD, "left", "left", [], true],
  ["morph", 2000, [], null, null, ["objects", "words", "characters"], true],
];

export const TRANSITION_ORDER: readonly TransitionKind[] = deepFreeze(TRANSITION_ROWS.map((r) => r[0]));

export const TRANSITIONS: Readonly<Record<TransitionKind, TransitionEntry>> = deepFreeze(
  Object.fromEntries(TRANSITION_ROWS.map(([kind, ms, directions, defaultDirection, galleryDirection, options, extension]) => {
    const entry: TransitionEntry = {
      defaultDurationMs: ms, directions, defaultDirection, galleryDirection, options, defaultOption: options[0] ?? null, extension,
    };
    return [kind, entry];
  })) as Record<TransitionKind, TransitionEntry>,
);

export type TransitionGroupId = "subtle" | "exciting";
export const TRANSITION_GROUPS: readonly { readonly id: TransitionGroupId; readonly kinds: readonly TransitionKind[] }[] = deepFreeze([
  { id: "subtle", kinds: ["none", "morph", "fade", "push", "wipe", "split", "reveal", "cut", "cover", "shred", "zoom"] },
  {
    id: "exciting",
    kinds: ["fallOver", "drape", "curtains", "wind", "prestige", "fracture", "crush", "peelOff", "pageCurl", "airplane", "origami",
      "honeycomb", "glitter", "vortex", "ripple", "switch", "flip", "gallery", "cube", "doors", "box"],
  },
]);

/** The animation classes galleries offer, in order (media only where media effects are offered). */
export const GALLERY_CLASSES: readonly AnimationClass[] = deepFreeze(["entrance", "emphasis", "exit", "path"]);
export const TRIGGERS: readonly AnimationTrigger[] = deepFreeze(["onClick", "withPrevious", "afterPrevious"]);

export const DURATION_MIN_MS = 10;
export const FIELD_MAX_MS = 59000;
export const TIME_MAX_MS = 4294967295;
export const SPIN_STEP_MS = 250;

// ---- lookups ----

const UNKNOWN_EFFECT: EffectEntry = deepFreeze({
  class: "entrance", defaultDurationMs: 500, directions: [], defaultDirection: null, defaultAmount: null, defaultColor: null, paths: {},
});
const UNKNOWN_TRANSITION: TransitionEntry = TRANSITIONS.none;

/** The entry of an effect; an unknown name (from a newer file) reads as a plain entrance. */
export function effectEntry(effect: AnimationEffect | string): EffectEntry {
  return Object.hasOwn(EFFECTS, effect) ? EFFECTS[effect as AnimationEffect] : UNKNOWN_EFFECT;
}
export const effectClass = (effect: AnimationEffect): EffectFamily => effectEntry(effect).class;
export const effectDirections = (effect: AnimationEffect): readonly EffectDirection[] => effectEntry(effect).directions;
export const defaultEffectDirection = (effect: AnimationEffect): EffectDirection | null => effectEntry(effect).defaultDirection;
export const defaultEffectDuration = (effect: AnimationEffect): number => effectEntry(effect).defaultDurationMs;
export const defaultAmount = (effect: AnimationEffect): number | null => effectEntry(effect).defaultAmount;
export const defaultColor = (effect: AnimationEffect): string | null => effectEntry(effect).defaultColor;
export const takesColor = (effect: AnimationEffect): boolean => defaultColor(effect) !== null;
export const isPathEffect = (effect: AnimationEffect): boolean => effectClass(effect) === "path";

/** The preset path of an effect for a direction: that direction's path, else "default"; null when it has none. */
export function presetPath(effect: AnimationEffect, direction?: EffectDirection | null): string | null {
  const paths = effectEntry(effect).paths;
  if (direction && Object.hasOwn(paths, direction)) return paths[direction];
  return paths.default ?? null;
}

export function transitionEntry(kind: TransitionKind | string): TransitionEntry {
  return Object.hasOwn(TRANSITIONS, kind) ? TRANSITIONS[kind as TransitionKind] : UNKNOWN_TRANSITION;
}
export const defaultTransitionDuration = (kind: TransitionKind): number => transitionEntry(kind).defaultDurationMs;
export const transitionDirections = (kind: TransitionKind): readonly EffectDirection[] => transitionEntry(kind).directions;
export const defaultTransitionDirection = (kind: TransitionKind): EffectDirection | null => transitionEntry(kind).defaultDirection;
export const transitionOptions = (kind: TransitionKind): readonly EffectOption[] => transitionEntry(kind).options;

// ---- effective values ----

type AnimationLike = Pick<Animation, "effect"> & Partial<Pick<Animation, "direction" | "amount" | "color" | "path">>;

export const effectiveDirection = (a: AnimationLike): EffectDirection | null => a.direction ?? defaultEffectDirection(a.effect);
export const effectiveAmount = (a: AnimationLike): number | null => a.amount ?? defaultAmount(a.effect);
export const effectiveColor = (a: AnimationLike): string | null => a.color ?? defaultColor(a.effect);
export const effectivePath = (a: AnimationLike): string | null => a.path ?? presetPath(a.effect, effectiveDirection(a));

type TransitionLike = Pick<Transition, "kind"> & Partial<Pick<Transition, "direction" | "option">>;
export const effectiveTransitionDirection = (t: TransitionLike): EffectDirection | null => t.direction ?? defaultTransitionDirection(t.kind);
export const effectiveTransitionOption = (t: TransitionLike): EffectOption | null => t.option ?? transitionEntry(t.kind).defaultOption;

// ---- labels ----

export const transitionLabel = (kind: TransitionKind): string => `dravo.trans.${kind}`;
export const transitionOptionLabel = (option: EffectOption): string => `dravo.transOpt.${option}`;
export const transitionGroupLabel = (group: TransitionGroupId): string => `dravo.transGroup.${group}`;
export const animationClassLabel = (cls: AnimationClass): string => `dravo.anim.${cls}`;
export const triggerLabel = (trigger: AnimationTrigger): string => `dravo.trigger.${trigger}`;

const EXIT_NAMES: Partial<Record<AnimationEffect, string>> = {
  appear: "disappear", flyIn: "flyOut", float: "floatOut", growTurn: "shrinkTurn",
};

/** The name of an effect used as a class ("exit" renames a few entrances). */
export function effectLabel(effect: AnimationEffect, cls: AnimationClass): string {
  const exitName = cls === "exit" ? EXIT_NAMES[effect] : undefined;
  return `dravo.fx.${exitName ?? effect}`;
}

const SHAPE_FAMILY: readonly AnimationEffect[] = ["circle", "box", "diamond", "plus"];
export const isShapeFamily = (effect: AnimationEffect): boolean => SHAPE_FAMILY.includes(effect);

/** A gallery item's label: the four shape effects share one entry. */
export function galleryEffectLabel(effect: AnimationEffect, cls: AnimationClass): string {
  return isShapeFamily(effect) ? "dravo.fx.shape" : effectLabel(effect, cls);
}

const FROM_SIDE: Partial<Record<EffectDirection, string>> = {
  left: "fromRight", right: "fromLeft", up: "fromBottom", down: "fromTop",
  leftUp: "fromBottomRight", rightUp: "fromBottomLeft", leftDown: "fromTopRight", rightDown: "fromTopLeft",
};

export function transitionDirectionLabel(kind: TransitionKind, direction: EffectDirection): string {
  if ((kind === "switch" || kind === "flip") && (direction === "left" || direction === "right")) return `dravo.dir.${direction}`;
  return `dravo.dir.${FROM_SIDE[direction] ?? direction}`;
}

const SIDE: Partial<Record<EffectDirection, string>> = {
  down: "Bottom", up: "Top", left: "Left", right: "Right",
  leftDown: "BottomLeft", rightDown: "BottomRight", leftUp: "TopLeft", rightUp: "TopRight",
};

export function effectDirectionLabel(effect: AnimationEffect, cls: AnimationClass, direction: EffectDirection): string {
  if (effect === "float") return direction === "down" ? "dravo.dir.floatDown" : "dravo.dir.floatUp";
  if (cls === "path" || isPathEffect(effect)) return `dravo.dir.path.${direction}`;
  const side = SIDE[direction];
  if (side) return `dravo.dir.${cls === "exit" ? "to" : "from"}${side}`;
  return `dravo.dir.${direction}`;
}

// ---- time values ----

/** Rounded to whole milliseconds and limited to 0..4294967295; a non-finite value is 0. */
export function limitTime(ms: number): number {
  if (!Number.isFinite(ms)) return 0;
  return Math.min(TIME_MAX_MS, Math.max(0, Math.round(ms)));
}
const within = (ms: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, limitTime(ms)));
export const animationDurationMs = (ms: number): number => within(ms, DURATION_MIN_MS, FIELD_MAX_MS);
export const delayMs = (ms: number): number => within(ms, 0, FIELD_MAX_MS);
export const transitionDurationMs = (ms: number): number => within(ms, 0, FIELD_MAX_MS);

/** Seconds with at most two decimals, shortest form: 500 → "0.5". */
export function secondsText(ms: number): string {
  const v = Math.round(ms / 10) / 100;
  return String(Object.is(v, -0) ? 0 : v);
}

const DECIMAL = /^\+?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;

/** A typed seconds field as milliseconds, or null when it is not a number ≥ 0. */
export function readSeconds(text: string): number | null {
  const t = text.trim().replace(",", ".");
  if (!DECIMAL.test(t)) return null;
  const v = Number(t);
  return Number.isFinite(v) && v >= 0 ? Math.round(v * 1000) : null;
}

/** Minutes and seconds with two decimals: 65250 → "01:05.25"; negative shows as "00:00.00". */
export function clockText(ms: number): string {
  const hundredths = Number.isFinite(ms) && ms > 0 ? Math.round(ms / 10) : 0;
  const minutes = Math.floor(hundredths / 6000);
  const rest = hundredths - minutes * 6000;
  const secs = `${Math.floor(rest / 100)}.${String(rest % 100).padStart(2, "0")}`;
  return `${String(minutes).padStart(2, "0")}:${secs.padStart(5, "0")}`;
}

const CLOCK = /^(?:(\d+):)?(\d+(?:[.,]\d*)?|[.,]\d+)$/;

/** A typed clock field ("mm:ss.hh", minutes optional) as milliseconds, or null. */
export function readClock(text: string): number | null {
  const m = CLOCK.exec(text.trim());
  if (!m) return null;
  const minutes = m[1] ? Number(m[1]) : 0;
  const seconds = Number(m[2].replace(",", "."));
  const ms = Math.round((minutes * 60 + seconds) * 1000);
  return Number.isFinite(ms) ? ms : null;
}

/** One 250 ms spinner step from a value: to the next multiple above (up) or below (down), within min..59000. */
export function spinStep(ms: number, up: boolean, min = 0): number {
  const v = limitTime(ms);
  const next = up ? Math.floor(v / SPIN_STEP_MS) * SPIN_STEP_MS + SPIN_STEP_MS : Math.ceil(v / SPIN_STEP_MS) * SPIN_STEP_MS - SPIN_STEP_MS;
  return Math.min(FIELD_MAX_MS, Math.max(min, next));
}

// ---- rules ----

/** Whether an effect can be used as a class: entrance effects also serve as exits. */
export function usableAs(effect: AnimationEffect, cls: AnimationClass): boolean {
  const own = effectClass(effect);
  return own === cls || (own === "entrance" && cls === "exit");
}

/** The effects a gallery section lists for a class: the effect order filtered, the shape family as circle only. */
export function galleryEffects(cls: AnimationClass): AnimationEffect[] {
  return EFFECT_ORDER.filter((e) => usableAs(e, cls) && e !== "box" && e !== "diamond" && e !== "plus");
}

/** The gallery item an effect highlights (any of the shape family highlights circle). */
export const galleryEffectOf = (effect: AnimationEffect): AnimationEffect => (isShapeFamily(effect) ? "circle" : effect);

export type TransitionChange =
  | { readonly kind: TransitionKind }
  | { readonly direction: EffectDirection }
  | { readonly option: EffectOption }
  | { readonly durationMs: number }
  | { readonly advanceOnClick: boolean }
  | { readonly advanceAfterMs: number | null };

const NO_TRANSITION: Transition = { kind: "none", durationMs: 0, advanceOnClick: true };

/**
 * A slide's transition after one change; null means the slide has no
 * transition at all. A direction or option the kind does not offer leaves
 * the transition as it was.
 */
export function changeTransition(current: Transition | null | undefined, change: TransitionChange): Transition | null {
  const old = current ?? NO_TRANSITION;
  let next: Transition;
  if ("kind" in change) {
    const entry = transitionEntry(change.kind);
    next = { kind: change.kind, durationMs: entry.defaultDurationMs, advanceOnClick: old.advanceOnClick ?? true };
    if (entry.galleryDirection !== entry.defaultDirection && entry.galleryDirection) next.direction = entry.galleryDirection;
    if (old.advanceAfterMs != null) next.advanceAfterMs = old.advanceAfterMs;
    if (old.sound) next.sound = old.sound;
  } else if ("direction" in change) {
    if (!transitionDirections(old.kind).includes(change.direction)) return current ?? null;
    next = { ...old, direction: change.direction };
  } else if ("option" in change) {
    if (!transitionOptions(old.kind).includes(change.option)) return current ?? null;
    next = { ...old, option: change.option };
  } else if ("durationMs" in change) {
    next = { ...old, durationMs: transitionDurationMs(change.durationMs) };
  } else if ("advanceOnClick" in change) {
    next = { ...old, advanceOnClick: change.advanceOnClick };
  } else {
    next = { ...old };
    if (change.advanceAfterMs === null) delete next.advanceAfterMs;
    else next.advanceAfterMs = limitTime(change.advanceAfterMs);
  }
  const plain = next.kind === "none" && (next.advanceOnClick ?? true) && next.advanceAfterMs == null && !next.sound;
  return plain ? null : next;
}

/** A new animation of a shape with the effect's defaults (the core gives the id). */
export function newAnimation(shape: number, cls: AnimationClass, effect: AnimationEffect): Animation {
  return { id: 0, shape, kind: cls, effect, trigger: "onClick", durationMs: defaultEffectDuration(effect), delayMs: 0 };
}

/** The patch that changes an animation's effect and class. */
export function effectChangePatch(a: Pick<Animation, "effect" | "direction">, cls: AnimationClass, effect: AnimationEffect): AnimationPatch {
  const patch: AnimationPatch = { kind: cls, effect };
  if (a.effect !== effect) patch.durationMs = defaultEffectDuration(effect);
  if (a.direction && !effectDirections(effect).includes(a.direction)) patch.direction = null;
  return patch;
}

const contextKey = (a: Pick<Animation, "startOn">): string => JSON.stringify(a.startOn ?? null);
const triggerOf = (a: Pick<Animation, "trigger">): AnimationTrigger => a.trigger ?? "onClick";

/** The click number of every animation, per trigger context (the main sequence counts before its first click as 0). */
export function clickNumbers(animations: readonly Pick<Animation, "trigger" | "startOn">[]): number[] {
  const counters = new Map<string, number>();
  return animations.map((a) => {
    const key = contextKey(a);
    const n = (counters.get(key) ?? 0) + (triggerOf(a) === "onClick" ? 1 : 0);
    counters.set(key, n);
    return n;
  });
}

export interface Badge {
  readonly shape: number;
  readonly click: number;
  readonly triggered: boolean;
  /** The first animation with this click number and trigger context kind. */
  readonly id: number;
}

/** The badges of a slide's animations: per shape, in animation order, one per distinct (click number, triggered). */
export function badges(animations: readonly Animation[]): Badge[] {
  const numbers = clickNumbers(animations);
  const seen = new Set<string>();
  const out: Badge[] = [];
  animations.forEach((a, i) => {
    const triggered = a.startOn != null;
    const key = `${a.shape}/${numbers[i]}/${triggered}`;
    if (seen.has(key)) return;
    seen.add(key);
    out.push({ shape: a.shape, click: numbers[i], triggered, id: a.id });
  });
  return out;
}

/**
 * The full id order after moving an animation up (-1) or down (+1) within
 * its trigger context; null when it cannot move. An on-click animation
 * moves with the with-previous and after-previous ones that follow it.
 */
export function movedAnimationOrder(animations: readonly Animation[], id: number, step: 1 | -1): number[] | null {
  const at = animations.findIndex((a) => a.id === id);
  if (at < 0) return null;
  const key = contextKey(animations[at]);
  const slots = animations.map((_, i) => i).filter((i) => contextKey(animations[i]) === key);
  let moved: number[];
  if (triggerOf(animations[at]) === "onClick") {
    const blocks: number[][] = [];
    for (const i of slots) {
      if (blocks.length === 0 || triggerOf(animations[i]) === "onClick") blocks.push([i]);
      else blocks[blocks.length - 1].push(i);
    }
    const b = blocks.findIndex((blk) => blk[0] === at);
    const other = b + step;
    if (other < 0 || other >= blocks.length) return null;
    const swapped = [...blocks];
    [swapped[b], swapped[other]] = [swapped[other], swapped[b]];
    moved = swapped.flat();
  } else {
    const pos = slots.indexOf(at);
    const other = pos + step;
    if (other < 0 || other >= slots.length) return null;
    moved = [...slots];
    [moved[pos], moved[other]] = [moved[other], moved[pos]];
  }
  const order = animations.map((a) => a.id);
  slots.forEach((slot, k) => (order[slot] = animations[moved[k]].id));
  return order;
}

/** The new index of item f dropped at position t of n items, or null for no move. */
export function dropIndex(f: number, t: number, n: number): number | null {
  if (!Number.isInteger(f) || !Number.isInteger(t) || f < 0 || f > n - 1 || t < 0 || t > n) return null;
  const to = t > f ? t - 1 : t;
  return to === f ? null : to;
}

/**
 * The animation painter's copies for a target shape: every non-media
 * animation of the source, with id 0 and the target as shape; a click on the
 * source becomes a click on the target; without text no build or iteration.
 */
export function paintedAnimations(animations: readonly Animation[], source: number, target: number, targetHasText: boolean): Animation[] {
  return animations
    .filter((a) => a.shape === source && a.kind !== "media" && effectClass(a.effect) !== "media")
    .map((a) => {
      const copy: Animation = { ...a, id: 0, shape: target };
      if (a.startOn?.kind === "click" && a.startOn.value === source) copy.startOn = { kind: "click", value: target };
      if (!targetHasText) {
        delete copy.build;
        delete copy.iterate;
      }
      return copy;
    });
}

/** Whether a slide shows the effects star: a transition or an animation. */
export const hasEffects = (slide: Pick<Slide, "transition" | "animations">): boolean =>
  slide.transition != null || (slide.animations?.length ?? 0) > 0;
