// The small rules every editing surface applies when a transition or an
// animation's effect changes, and the effects a gallery offers.
import type { Animation, AnimationClass, AnimationEffect, AnimationPatch, EffectDirection, EffectOption, Transition, TransitionKind } from "../../platform/model/generated";
import { isShapeFamily } from "./effect_labels";
import { defaultEffectDuration, EFFECT_ORDER, effectClass, effectDirections, transitionDirections, transitionEntry, transitionOptions } from "./effect_table";
import { limitTime, transitionDurationMs } from "./effect_times";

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
