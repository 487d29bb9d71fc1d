// The catalogue keys that label effects, transitions, classes, triggers and
// directions.
import type { AnimationClass, AnimationEffect, AnimationTrigger, EffectDirection, EffectOption, TransitionKind } from "../../platform/model/generated";
import { isPathEffect, type TransitionGroupId } from "./effect_table";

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
