// The menus of the Transitions and Animations tabs as plain entries: the
// transition's effect options, the transition sound menu, an animation's
// effect options and its trigger menu. Each entry says what choosing it
// does; the tabs turn that into store operations.

import type { Translate } from "../../platform/i18n/translator";
import type { Animation, AnimationPatch, Shape, Slide, StartOn, Transition } from "../../platform/model/generated";
import {
  effectClass, effectDirectionLabel, effectDirections, effectiveAmount, effectiveColor, effectiveDirection, effectivePath,
  effectiveTransitionDirection, effectiveTransitionOption, isPathEffect, isShapeFamily, takesColor, transitionDirectionLabel, transitionDirections,
  transitionOptionLabel, transitionOptions,
} from "../../render/effects/catalogue";
import { parseMotionPath, reverseMotionPath, writeMotionPath } from "../../render/geometry/motion_path";
import type { TransitionChange } from "../../render/effects/catalogue";

/** An entry of one of these menus: a separator (optionally labelled) or a choice and what it does. */
export type TimingEntry<Act> =
  | { readonly separator: true; readonly label?: string }
  | {
      readonly separator?: false;
      readonly id: string;
      readonly label: string;
      readonly checked?: boolean;
      readonly disabled?: boolean;
      /** A colour swatch drawn beside the label ("RRGGBB"). */
      readonly swatch?: string;
      readonly act: Act;
    };

/** The standard colours of emphasis effects, in menu order. */
export const STANDARD_COLORS: readonly string[] = ["C00000", "FF0000", "FFC000", "FFFF00", "92D050", "00B050", "00B0F0", "0070C0", "002060", "7030A0"];

// ---- transition effect options ----

/** The kind's directions, a separator when it has both, then its options; each checked when effective. */
export function transitionOptionEntries(transition: Transition | null | undefined, t: Translate): TimingEntry<TransitionChange>[] {
  if (!transition) return [];
  const kind = transition.kind;
  const dirs = transitionDirections(kind);
  const opts = transitionOptions(kind);
  const dir = effectiveTransitionDirection(transition);
  const opt = effectiveTransitionOption(transition);
  const out: TimingEntry<TransitionChange>[] = dirs.map((d) => ({
    id: `dir-${d}`, label: t(transitionDirectionLabel(kind, d)), checked: d === dir, act: { direction: d },
  }));
  if (dirs.length > 0 && opts.length > 0) out.push({ separator: true });
  for (const o of opts) out.push({ id: `opt-${o}`, label: t(transitionOptionLabel(o)), checked: o === opt, act: { option: o } });
  return out;
}

// ---- transition sound ----

export type SoundAct = { readonly sound: "none" | "stop" | "file" } | { readonly loop: boolean };

type Sound = NonNullable<Transition["sound"]>;

/** The name shown beside the sound menu for a transition's sound. */
export function soundNameKey(sound: Sound | null | undefined): string {
  if (sound?.kind === "play") return "dravo.sound.file";
  if (sound?.kind === "stopPrevious") return "dravo.sound.stop";
  return "dravo.sound.none";
}

/** [No Sound], [Stop Previous Sound], Other Sound…, then Loop Until Next Sound (only while a file plays). */
export function soundEntries(sound: Sound | null | undefined, t: Translate): TimingEntry<SoundAct>[] {
  const plays = sound?.kind === "play";
  const loops = plays && sound.value.loop === true;
  return [
    { id: "sound-none", label: t("dravo.sound.none"), checked: !sound, act: { sound: "none" } },
    { id: "sound-stop", label: t("dravo.sound.stop"), checked: sound?.kind === "stopPrevious", act: { sound: "stop" } },
    { id: "sound-file", label: t("dravo.sound.file"), checked: plays, act: { sound: "file" } },
    { separator: true },
    { id: "sound-loop", label: t("dravo.sound.loop"), checked: plays ? loops : undefined, disabled: !plays, act: { loop: !loops } },
  ];
}

// ---- animation effect options ----

export type EffectOptionAct =
  | { readonly patch: AnimationPatch }
  | { readonly editPoints: number }
  | { readonly reversePath: { readonly id: number; readonly path: string } }
  | { readonly more: true };

const SHAPES = ["circle", "box", "diamond", "plus"] as const;
const SPINS: readonly [string, number][] = [["quarter", 90], ["half", 180], ["full", 360], ["two", 720]];
const SIZES: readonly [string, number][] = [["tiny", 25], ["smaller", 50], ["larger", 150], ["huge", 400]];

/** Whether a shape is an autoshape whose text has at least one non-empty run. */
export function hasRunText(shape: Shape | null | undefined): boolean {
  if (shape?.kind.kind !== "auto") return false;
  return (shape.kind.value.text?.paragraphs ?? []).some((p) => (p.runs ?? []).some((r) => r.text.length > 0));
}

/** The reversed motion path of a path animation (its own, else its effect's for its direction), or null when there is none to reverse. */
export function reversedPath(a: Animation): string | null {
  const text = effectivePath(a);
  const parsed = text === null ? null : parseMotionPath(text);
  return parsed ? writeMotionPath(reverseMotionPath(parsed)) : null;
}

/** The effect options menu for the target animation and its shape. */
export function effectOptionEntries(a: Animation | null | undefined, shape: Shape | null | undefined, t: Translate): TimingEntry<EffectOptionAct>[] {
  if (!a) return [];
  const out: TimingEntry<EffectOptionAct>[] = [];
  const section = (key: string) => out.push({ separator: true, label: t(key) });
  const patch = (p: AnimationPatch) => ({ patch: p });
  const effect = a.effect;
  const cls = a.kind;
  if (isShapeFamily(effect)) {
    section("dravo.opt.shapes");
    for (const s of SHAPES) out.push({ id: `shape-${s}`, label: t(`dravo.fx.${s}`), checked: effect === s, act: patch({ effect: s }) });
  }
  const dirs = effectDirections(effect);
  if (dirs.length > 0) {
    section("dravo.opt.direction");
    const dir = effectiveDirection(a);
    for (const d of dirs) {
      out.push({ id: `dir-${d}`, label: t(effectDirectionLabel(effect, cls, d)), checked: d === dir, act: patch({ direction: d }) });
    }
  }
  const amount = effectiveAmount(a);
  if (effect === "wheel") {
    section("dravo.opt.spokes");
    for (const n of [1, 2, 3, 4, 8]) out.push({ id: `spokes-${n}`, label: t("dravo.opt.spokesN", { n }), checked: amount === n, act: patch({ amount: n }) });
  }
  if (effect === "spin") {
    const turn = amount ?? 360;
    const size = Math.abs(turn);
    section("dravo.opt.direction");
    out.push({ id: "spin-cw", label: t("dravo.opt.clockwise"), checked: turn > 0, act: patch({ amount: size }) });
    out.push({ id: "spin-ccw", label: t("dravo.opt.counterclockwise"), checked: turn < 0, act: patch({ amount: -size }) });
    section("dravo.opt.amount");
    const sign = turn < 0 ? -1 : 1;
    for (const [name, v] of SPINS) out.push({ id: `spin-${name}`, label: t(`dravo.opt.spin.${name}`), checked: size === v, act: patch({ amount: sign * v }) });
  }
  if (effect === "growShrink") {
    section("dravo.opt.amount");
    for (const [name, v] of SIZES) out.push({ id: `size-${name}`, label: t(`dravo.opt.size.${name}`), checked: amount === v, act: patch({ amount: v }) });
  }
  if (effect === "transparency") {
    section("dravo.opt.amount");
    for (const v of [25, 50, 75, 100]) out.push({ id: `transparency-${v}`, label: `${v} %`, checked: amount === v, act: patch({ amount: v }) });
  }
  const color = effectiveColor(a);
  if (takesColor(effect) && color !== null) {
    section("dravo.opt.color");
    for (const c of STANDARD_COLORS) {
      out.push({ id: `color-${c}`, label: t(`dravo.color.${c}`), checked: color.toUpperCase() === c, swatch: c, act: patch({ color: c }) });
    }
  }
  if (isPathEffect(effect)) {
    section("dravo.opt.path");
    out.push({ id: "editPoints", label: t("dravo.opt.editPoints"), act: { editPoints: a.id } });
    const reversed = reversedPath(a);
    out.push({
      id: "reversePath", label: t("dravo.opt.reversePath"), disabled: reversed === null,
      act: { reversePath: { id: a.id, path: reversed ?? "" } },
    });
  }
  const family = effectClass(effect);
  if (cls !== "media" && cls !== "path" && family !== "media" && family !== "path" && hasRunText(shape)) {
    section("dravo.opt.sequence");
    const level = a.build?.level;
    out.push({ id: "build-none", label: t("dravo.opt.asOneObject"), checked: a.build == null, act: patch({ build: null }) });
    out.push({ id: "build-all", label: t("dravo.opt.allAtOnce"), checked: level === 0, act: patch({ build: { level: 0 } }) });
    out.push({ id: "build-para", label: t("dravo.opt.byParagraph"), checked: level !== undefined && level >= 1, act: patch({ build: { level: 1 } }) });
  }
  if (out.length > 0) out.push({ separator: true });
  out.push({ id: "more", label: t("dravo.opt.more"), act: { more: true } });
  return out;
}

// ---- trigger ----

/** In the click sequence; on a click of each top-level shape; on each bookmark of the slide's clips. */
export function triggerEntries(a: Animation | null | undefined, slide: Slide | null | undefined, t: Translate): TimingEntry<StartOn | null>[] {
  if (!a || !slide) return [];
  const start = a.startOn ?? null;
  const out: TimingEntry<StartOn | null>[] = [
    { id: "sequence", label: t("dravo.triggerMenu.sequence"), checked: start === null, act: null },
    { separator: true, label: t("dravo.triggerMenu.onClickOf") },
  ];
  const shapes = slide.shapes ?? [];
  for (const s of shapes) {
    out.push({
      id: `click-${s.id}`, label: s.name || t("dravo.shapeN", { n: s.id }),
      checked: start?.kind === "click" && start.value === s.id, act: { kind: "click", value: s.id },
    });
  }
  const marks = shapes.flatMap((s) => (s.kind.kind === "media" ? (s.kind.value.bookmarks ?? []).map((b) => ({ shape: s.id, name: b.name })) : []));
  if (marks.length > 0) {
    out.push({ separator: true, label: t("dravo.triggerMenu.onBookmark") });
    for (const m of marks) {
      out.push({
        id: `bookmark-${m.shape}-${m.name}`, label: m.name,
        checked: start?.kind === "bookmark" && start.value.shape === m.shape && start.value.name === m.name,
        act: { kind: "bookmark", value: { shape: m.shape, name: m.name } },
      });
    }
  }
  return out;
}
