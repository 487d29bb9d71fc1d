// The effect and transition tables: every animation effect and slide
// transition the model knows, with its defaults and the directions and
// options it offers, the lookups by name, and the values a field left unset
// stands for.
import type {
  Animation, AnimationClass, AnimationEffect, AnimationTrigger, EffectDirection, EffectOption, Transition, TransitionKind,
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

// Lookups.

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

// Effective values: what a field left unset stands for.

type AnimationLike = Pick<Animation, "effect"> & Partial<Pick<Animation, "direction" | "amount" | "color" | "path">>;

export const effectiveDirection = (a: AnimationLike): EffectDirection | null => a.direction ?? defaultEffectDirection(a.effect);
export const effectiveAmount = (a: AnimationLike): number | null => a.amount ?? defaultAmount(a.effect);
export const effectiveColor = (a: AnimationLike): string | null => a.color ?? defaultColor(a.effect);
export const effectivePath = (a: AnimationLike): string | null => a.path ?? presetPath(a.effect, effectiveDirection(a));

type TransitionLike = Pick<Transition, "kind"> & Partial<Pick<Transition, "direction" | "option">>;
export const effectiveTransitionDirection = (t: TransitionLike): EffectDirection | null => t.direction ?? defaultTransitionDirection(t.kind);
export const effectiveTransitionOption = (t: TransitionLike): EffectOption | null => t.option ?? transitionEntry(t.kind).defaultOption;
