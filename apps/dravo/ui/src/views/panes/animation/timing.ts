// The timing dialog's values: what it opens with for an animation, the
// choices its drop-downs offer, how its typed fields read, and the patch
// OK sends (only what differs from the animation it opened on).

import type { Animation, AnimationPatch, AnimationTrigger, Iterate, Repeat, Shape, StartOn, TextBuild } from "../../../platform/model/generated";
import { animationDurationMs, delayMs, readSeconds } from "../../../render/effects/catalogue";
import type { AnimTimingTab } from "../../../document/store/state";

export type TimingTab = AnimTimingTab;
export const TIMING_TABS: readonly TimingTab[] = ["effect", "timing", "text"];

export interface TimingValues {
  readonly trigger: AnimationTrigger;
  readonly delayMs: number;
  readonly durationMs: number;
  readonly repeat: Repeat | null;
  readonly rewind: boolean;
  readonly autoReverse: boolean;
  readonly startOn: StartOn | null;
  readonly build: TextBuild | null;
  readonly iterate: Iterate | null;
}

export const DEFAULT_DURATION_MS = 500;
export const DEFAULT_DELAY_PCT = 10000;

/** The values the dialog opens with for an animation. */
export function initialTiming(a: Animation): TimingValues {
  return {
    trigger: a.trigger ?? "onClick",
    delayMs: a.delayMs ?? 0,
    durationMs: a.durationMs ?? DEFAULT_DURATION_MS,
    repeat: a.repeat ?? null,
    rewind: a.rewind === true,
    autoReverse: a.autoReverse === true,
    startOn: a.startOn ?? null,
    build: a.build ?? null,
    iterate: a.iterate ?? null,
  };
}

// ---- repeat ----

const REPEAT_COUNTS = [2, 3, 4, 5, 10] as const;

/** A repeat choice's id: "none", a count in thousandths as text, "untilNextClick", "untilEndOfSlide". */
export function repeatId(r: Repeat | null): string {
  if (r === null) return "none";
  return r.kind === "times" ? `times:${r.value}` : r.kind;
}

export function repeatOfId(id: string): Repeat | null {
  if (id === "none") return null;
  if (id === "untilNextClick" || id === "untilEndOfSlide") return { kind: id };
  const value = Number(id.slice("times:".length));
  return { kind: "times", value };
}

/** The repeat entries: [id, label key or shown number]; a stored count not in the list adds its own. */
export function repeatChoices(stored: Repeat | null): { id: string; key?: string; text?: string }[] {
  const list: { id: string; key?: string; text?: string }[] = [{ id: "none", key: "dravo.timingDlg.repeat.none" }];
  const counts: number[] = REPEAT_COUNTS.map((n) => n * 1000);
  if (stored?.kind === "times" && !counts.includes(stored.value)) counts.push(stored.value);
  counts.sort((a, b) => a - b);
  for (const v of counts) list.push({ id: `times:${v}`, text: String(v / 1000) });
  list.push({ id: "untilNextClick", key: "dravo.timingDlg.repeat.untilNextClick" });
  list.push({ id: "untilEndOfSlide", key: "dravo.timingDlg.repeat.untilEndOfSlide" });
  return list;
}

// ---- text animation ----

export type IterateChoice = "all" | "word" | "letter";

export const iterateChoice = (it: Iterate | null): IterateChoice => it?.unit ?? "all";

export function withIterate(current: Iterate | null, choice: IterateChoice): Iterate | null {
  if (choice === "all") return null;
  return { unit: choice, delayPct: current?.delayPct ?? DEFAULT_DELAY_PCT };
}

/** The percentage field's number: delayPct / 1000, 10 without an iteration. */
export const delayPercentShown = (it: Iterate | null): number => (it ? it.delayPct / 1000 : DEFAULT_DELAY_PCT / 1000);

/** A typed percentage as thousandths: empty or not a number is 0, clamped to 0..100. */
export function readDelayPercent(text: string): number {
  const v = Number(text.trim().replace(",", "."));
  const n = text.trim() === "" || !Number.isFinite(v) ? 0 : Math.min(100, Math.max(0, v));
  return Math.round(n * 1000);
}

export type GroupChoice = "one" | "0" | "1" | "2" | "3" | "4" | "5";
export const GROUP_CHOICES: readonly GroupChoice[] = ["one", "0", "1", "2", "3", "4", "5"];

export const groupChoice = (b: TextBuild | null): GroupChoice => (b ? (String(b.level) as GroupChoice) : "one");

export function withGroup(current: TextBuild | null, choice: GroupChoice): TextBuild | null {
  if (choice === "one") return null;
  return { ...(current ?? {}), level: Number(choice) };
}

// ---- triggers ----

export type TriggerStartChoice = "sequence" | "click" | "bookmark";

export const triggerStartChoice = (s: StartOn | null): TriggerStartChoice => (s === null ? "sequence" : s.kind);

/** A bookmark of one of the slide's top-level media shapes. */
export interface BookmarkChoice {
  readonly shape: number;
  readonly name: string;
}

export function slideBookmarks(shapes: readonly Shape[]): BookmarkChoice[] {
  const out: BookmarkChoice[] = [];
  for (const s of shapes) if (s.kind.kind === "media") for (const b of s.kind.value.bookmarks ?? []) out.push({ shape: s.id, name: b.name });
  return out;
}

/** The start a trigger radio button sets, or null when it cannot be chosen. */
export function startOnFor(choice: TriggerStartChoice, animatedShape: number, shapes: readonly Shape[]): StartOn | null | undefined {
  if (choice === "sequence") return null;
  if (choice === "click") {
    if (shapes.length === 0) return undefined;
    const other = shapes.find((s) => s.id !== animatedShape) ?? shapes[0];
    return { kind: "click", value: other.id };
  }
  const first = slideBookmarks(shapes)[0];
  return first ? { kind: "bookmark", value: { shape: first.shape, name: first.name } } : undefined;
}

// ---- enabling ----

export const autoReverseEnabled = (a: Pick<Animation, "kind">): boolean => a.kind === "emphasis" || a.kind === "path";
export const durationEnabled = (a: Pick<Animation, "kind" | "effect">): boolean => a.effect !== "appear" && a.kind !== "media";

// ---- the patch ----

const json = (v: unknown) => JSON.stringify(v ?? null);

/** The patch OK sends: only what differs from the animation; empty when nothing does. */
export function timingPatch(a: Animation, v: TimingValues): AnimationPatch {
  const patch: AnimationPatch = {};
  if (v.trigger !== (a.trigger ?? "onClick")) patch.trigger = v.trigger;
  // Times are limited only once changed: a stored value outside the fields' range stays as it is.
  const storedDelay = a.delayMs ?? 0;
  if (v.delayMs !== storedDelay && delayMs(v.delayMs) !== storedDelay) patch.delayMs = delayMs(v.delayMs);
  const storedDuration = a.durationMs ?? DEFAULT_DURATION_MS;
  if (v.durationMs !== storedDuration && animationDurationMs(v.durationMs) !== storedDuration) patch.durationMs = animationDurationMs(v.durationMs);
  if (json(v.repeat) !== json(a.repeat)) patch.repeat = v.repeat;
  if (json(v.startOn) !== json(a.startOn)) patch.startOn = v.startOn;
  if (json(v.build) !== json(a.build)) patch.build = v.build;
  if (json(v.iterate) !== json(a.iterate)) patch.iterate = v.iterate;
  if (v.rewind !== (a.rewind === true)) patch.rewind = v.rewind;
  if (v.autoReverse !== (a.autoReverse === true)) patch.autoReverse = v.autoReverse;
  return patch;
}

/** A typed seconds field as milliseconds within min..max; a text that is no number keeps `current`. */
export function readTimeField(text: string, current: number, min: number, max: number): number {
  const ms = readSeconds(text);
  if (ms === null) return current;
  return Math.min(max, Math.max(min, ms));
}
