// What the Set Up Show and Custom Shows dialogs decide: the values Set Up
// Show opens with and the settings its OK stores, and the custom-show list
// operations (new ids, the naming rule, adding and moving slides).

import type { CustomShow, ShowSettings, ShowType } from "../../platform/model/generated";
import { PEN_RED } from "../show/tools";

/** The pen the show draws with when the settings name none, as six upper-case hex digits. */
export const DEFAULT_PEN = PEN_RED.slice(1).toUpperCase();

export type SlidesChoice = "all" | "range" | "custom";

export interface SetupValues {
  readonly showType: ShowType;
  readonly showScrollbar: boolean;
  readonly slides: SlidesChoice;
  /** The From and To fields as typed. */
  readonly from: string;
  readonly to: string;
  /** The custom show picked in the drop-down, by id. */
  readonly customShow: number | null;
  readonly loop: boolean;
  readonly withoutNarration: boolean;
  readonly withoutAnimation: boolean;
  /** Six hex digits, upper case. */
  readonly penColor: string;
  readonly useTimings: boolean;
  readonly showMediaControls: boolean;
}

const HEX6 = /^[0-9a-f]{6}$/i;

/** The values Set Up Show opens with, from the settings (or the defaults), the custom shows and the slide count. */
export function setupInitial(settings: ShowSettings, shows: readonly CustomShow[], slideCount: number): SetupValues {
  const named = settings.customShow != null && shows.some((c) => c.id === settings.customShow);
  return {
    showType: settings.showType ?? "speaker",
    showScrollbar: settings.showScrollbar ?? true,
    slides: named ? "custom" : settings.range ? "range" : "all",
    from: String(settings.range?.start ?? 1),
    to: String(settings.range?.end ?? slideCount),
    customShow: named ? settings.customShow! : (shows[0]?.id ?? null),
    loop: settings.loop ?? false,
    withoutNarration: settings.withoutNarration ?? false,
    withoutAnimation: settings.withoutAnimation ?? false,
    penColor: settings.penColor && HEX6.test(settings.penColor) ? settings.penColor.toUpperCase() : DEFAULT_PEN,
    useTimings: settings.useTimings ?? true,
    showMediaControls: settings.showMediaControls ?? true,
  };
}

/** A typed slide number rounded and brought into 1 … count; an empty or invalid one counts as 1. */
export function slideNumberOf(typed: string, count: number): number {
  const n = typed.trim() === "" ? Number.NaN : Number(typed);
  if (!Number.isFinite(n)) return 1;
  return Math.min(Math.max(1, count), Math.max(1, Math.round(n)));
}

/**
 * The settings OK stores. A kiosk loops and advances by timings whatever
 * is ticked; a speaker show and the default pen are left out; a range or
 * custom show is kept only when it is the choice.
 */
export function setupSettings(v: SetupValues, slideCount: number): ShowSettings {
  const kiosk = v.showType === "kiosk";
  const out: ShowSettings = {
    loop: v.loop || kiosk,
    withoutNarration: v.withoutNarration,
    withoutAnimation: v.withoutAnimation,
    useTimings: v.useTimings || kiosk,
    showScrollbar: v.showScrollbar,
    showMediaControls: v.showMediaControls,
  };
  if (v.showType !== "speaker") out.showType = v.showType;
  if (v.slides === "range") {
    const start = slideNumberOf(v.from, slideCount);
    out.range = { start, end: Math.max(start, slideNumberOf(v.to, slideCount)) };
  }
  if (v.slides === "custom" && v.customShow !== null) out.customShow = v.customShow;
  const pen = v.penColor.replace(/^#/, "").toUpperCase();
  if (pen !== DEFAULT_PEN) out.penColor = pen;
  return out;
}

/** The smallest whole number ≥ 0 that no show uses as its id. */
export function newShowId(shows: readonly CustomShow[]): number {
  const used = new Set(shows.map((s) => s.id));
  let id = 0;
  while (used.has(id)) id++;
  return id;
}

const nameKey = (name: string) => name.trim().toLocaleLowerCase();

/** The base followed by a space and the smallest number ≥ 1 no show is named so (letter case aside). */
export function showName(base: string, shows: readonly CustomShow[]): string {
  const names = new Set(shows.map((s) => nameKey(s.name)));
  let n = 1;
  while (names.has(nameKey(`${base} ${n}`))) n++;
  return `${base} ${n}`;
}

/** Whether another show (another id) is named so after trimming, letter case aside. */
export function nameTaken(name: string, id: number, shows: readonly CustomShow[]): boolean {
  const key = nameKey(name);
  return shows.some((s) => s.id !== id && nameKey(s.name) === key);
}

/** The list with the show put in place of the one of its id, or appended. */
export function withShow(shows: readonly CustomShow[], show: CustomShow): CustomShow[] {
  return shows.some((s) => s.id === show.id) ? shows.map((s) => (s.id === show.id ? show : s)) : [...shows, show];
}

/** The show's slides with the checked ones (in presentation order) inserted after the picked entry, or at the end. */
export function addSlides(entries: readonly number[], checked: ReadonlySet<number>, presentation: readonly number[], picked: number | null): number[] {
  const adding = presentation.filter((id) => checked.has(id));
  const at = picked === null ? entries.length : picked + 1;
  return [...entries.slice(0, at), ...adding, ...entries.slice(at)];
}

/** The entries with the one at `index` swapped with its neighbour above (-1) or below (+1), and where it went; unchanged at an end. */
export function moveEntry(entries: readonly number[], index: number, by: -1 | 1): { entries: number[]; index: number } {
  const to = index + by;
  if (index < 0 || index >= entries.length || to < 0 || to >= entries.length) return { entries: [...entries], index };
  const next = [...entries];
  [next[index], next[to]] = [next[to], next[index]];
  return { entries: next, index: to };
}
