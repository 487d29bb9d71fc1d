// A slide's animations in order: their click numbers and badges, moving one
// up or down or dropping it elsewhere, the animation painter's copies, and
// whether a slide has effects at all.
import type { Animation, AnimationTrigger, Slide } from "../../platform/model/generated";
import { effectClass } from "./effect_table";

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
