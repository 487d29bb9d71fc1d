// The slide show's navigation: which slides a show plays, the navigation
// state and its transitions as (state, action) → state, visits, the keys and
// pointer gestures that become actions, and the automatic-advance wait.
//
// API (all pure):
// - showStart(pres, { rehearse, record }) → where "present from the beginning" starts
// - showSlides(pres, { customShow, currentSlide, rehearse, record }) → { slides, start, loop, custom }
// - customShowSlides(pres, id) → the playable slides of a custom show ([] when none)
// - navStateFor(slides, index, loop) → NavState (start, or restart after a custom-show jump)
// - navigate(state, action) → NavState, or null when the show ends
// - nextVisit(previous, index, fromStep) → Visit; markPlayed(visit, "entry" | "transition");
//   hasOutgoing(visit)
// - keyAction(key), clickAction(x, width, byThirds), swipeAction(dx, dy)
// - advanceWait(state, slide) → the automatic advance's wait in ms, or null for no timer
import type { PresentationData, Slide } from "../../platform/model/generated";
import { slideTimeline, stepCount } from "./timeline";

export type BlankColour = "black" | "white";

export interface NavState {
  readonly index: number;
  readonly count: number;
  readonly blank: "none" | BlankColour;
  readonly ended: boolean;
  /** Up to 4 digits typed for a jump. */
  readonly typed: string;
  readonly step: number;
  /** Per slide, its number of click steps. */
  readonly steps: readonly number[];
  /** Per slide, whether a click advances it (its transition's advanceOnClick). */
  readonly clickAdvance: readonly boolean[];
  readonly autoStopped: boolean;
  readonly loop: boolean;
}

export type ShowAction =
  | { readonly type: "exit" }
  | { readonly type: "digit"; readonly digit: string }
  | { readonly type: "enter" }
  | { readonly type: "next"; readonly via?: "click" | "timer" }
  | { readonly type: "prev" }
  | { readonly type: "first" }
  | { readonly type: "last" }
  | { readonly type: "goto"; readonly index: number }
  | { readonly type: "blank"; readonly color: BlankColour }
  | { readonly type: "toggleAuto" };

export interface ShowOptions {
  readonly customShow?: number | null;
  /** The editor's current slide id. */
  readonly currentSlide?: number | null;
  readonly rehearse?: boolean;
  readonly record?: boolean;
}

/** Where "present from the beginning" starts: the settings' custom show, or the slide to make current first. */
export function showStart(pres: PresentationData, opts: Pick<ShowOptions, "rehearse" | "record"> = {}): { customShow: number } | { slide: number | null } {
  const settings = pres.showSettings;
  const wanted = settings?.customShow;
  if (!opts.rehearse && !opts.record && wanted != null && customShowSlides(pres, wanted).length > 0) return { customShow: wanted };
  const slides = pres.slides ?? [];
  const range = settings?.range;
  if (!range) return { slide: slides[0]?.id ?? null };
  const inRange = slides.slice(Math.max(0, range.start - 1), Math.max(0, range.end));
  return { slide: (inRange.find((s) => !s.hidden) ?? inRange[0] ?? slides[0])?.id ?? null };
}

/** The existing, not hidden slides of a custom show, in its order. */
export function customShowSlides(pres: PresentationData, id: number): Slide[] {
  const show = (pres.customShows ?? []).find((c) => c.id === id);
  if (!show) return [];
  const byId = new Map((pres.slides ?? []).map((s) => [s.id, s]));
  return (show.slideIds ?? []).map((sid) => byId.get(sid)).filter((s): s is Slide => s !== undefined && !s.hidden);
}

/** A slide as the show plays it: without animations or automatic advance where the settings say so. */
function playedCopy(slide: Slide, withoutAnimation: boolean, dropTimings: boolean): Slide {
  const copy: Slide = { ...slide };
  if (withoutAnimation) copy.animations = [];
  if (dropTimings && copy.transition && copy.transition.advanceAfterMs != null) {
    const t = { ...copy.transition };
    delete t.advanceAfterMs;
    copy.transition = t;
  }
  return copy;
}

/** The slides a show plays (copied for playing), its start index and whether it loops. */
export function showSlides(pres: PresentationData, opts: ShowOptions = {}): { slides: Slide[]; start: number; loop: boolean; custom: boolean } {
  const settings = pres.showSettings ?? {};
  const timing = opts.rehearse === true || opts.record === true;
  let list = opts.customShow != null ? customShowSlides(pres, opts.customShow) : [];
  const custom = list.length > 0;
  if (!custom) {
    const all = pres.slides ?? [];
    const range = settings.range;
    const limited = range ? all.slice(Math.max(0, range.start - 1), Math.max(0, range.end)) : all;
    list = limited.filter((s) => !s.hidden || s.id === opts.currentSlide);
  }
  const slides = list.map((s) => playedCopy(s, settings.withoutAnimation === true, settings.useTimings === false || timing));
  const at = custom ? 0 : slides.findIndex((s) => s.id === opts.currentSlide);
  const loop = (settings.loop === true || settings.showType === "kiosk") && !timing;
  return { slides, start: Math.max(0, at), loop, custom };
}

/** A fresh navigation state for a list of played slides. */
export function navStateFor(slides: readonly Slide[], index: number, loop: boolean): NavState {
  const count = slides.length;
  return {
    index: count === 0 ? 0 : Math.min(count - 1, Math.max(0, Math.trunc(index) || 0)),
    count, blank: "none", ended: false, typed: "", step: 0,
    steps: slides.map((s) => stepCount(s)),
    clickAdvance: slides.map((s) => s.transition?.advanceOnClick ?? true),
    autoStopped: false, loop,
  };
}

const clamp = (s: NavState, i: number) => Math.min(Math.max(0, s.count - 1), Math.max(0, Math.trunc(i) || 0));

const goTo = (s: NavState, index: number): NavState => ({ ...s, typed: "", index: clamp(s, index), step: 0, blank: "none", ended: false });

function next(s: NavState, via: "click" | "timer" | undefined): NavState | null {
  if (s.blank !== "none") return { ...s, blank: "none" };
  if (s.ended) return via === "timer" ? s : null;
  if (s.step < (s.steps[s.index] ?? 0)) return { ...s, step: s.step + 1 };
  if (via === "click" && s.clickAdvance[s.index] === false) return s;
  if (s.index >= s.count - 1) return s.loop ? { ...s, index: 0, step: 0 } : { ...s, ended: true };
  return { ...s, index: s.index + 1, step: 0 };
}

function prev(s: NavState): NavState {
  if (s.blank !== "none") return { ...s, blank: "none" };
  if (s.ended) return { ...s, ended: false };
  if (s.step > 0) return { ...s, step: s.step - 1 };
  if (s.index <= 0) return s;
  return { ...s, index: s.index - 1, step: s.steps[s.index - 1] ?? 0 };
}

/** The state after an action; null when the show ends. Every action but "digit" clears the typed number. */
export function navigate(state: NavState, action: ShowAction): NavState | null {
  if (action.type === "digit") {
    if (!/^[0-9]$/.test(action.digit)) return state;
    return { ...state, typed: (state.typed + action.digit).slice(-4) };
  }
  const s: NavState = state.typed === "" ? state : { ...state, typed: "" };
  switch (action.type) {
    case "exit":
      return null;
    case "toggleAuto":
      return { ...s, autoStopped: !s.autoStopped };
    case "blank":
      return { ...s, blank: s.blank === action.color ? "none" : action.color };
    case "enter":
      return state.typed !== "" ? goTo(s, Number(state.typed) - 1) : next(s, undefined);
    case "next":
      return next(s, action.via);
    case "prev":
      return prev(s);
    case "first":
      return goTo(s, 0);
    case "last":
      return goTo(s, s.count - 1);
    case "goto":
      return goTo(s, action.index);
    default:
      return s;
  }
}

export interface Visit {
  readonly index: number;
  /** True for the first visit and when the index went up. */
  readonly forward: boolean;
  /** The previous index, −1 for the first visit. */
  readonly from: number;
  /** The step the previous slide was showing. */
  readonly fromStep: number;
  readonly seq: number;
  readonly entry: { readonly played: boolean };
  readonly transition: { readonly played: boolean };
}

/** The visit after arriving at an index: the same record when the index stays, else a new one. */
export function nextVisit(previous: Visit | null, index: number, fromStep: number): Visit {
  if (previous && previous.index === index) return previous;
  return {
    index,
    forward: previous === null || index > previous.index,
    from: previous?.index ?? -1,
    fromStep: previous ? fromStep : 0,
    seq: (previous?.seq ?? 0) + 1,
    entry: { played: false },
    transition: { played: false },
  };
}

export const markPlayed = (v: Visit, what: "entry" | "transition"): Visit => (v[what].played ? v : { ...v, [what]: { played: true } });

/** Whether a visit arrives with an outgoing slide (and so may play a transition): forward, from an earlier index. */
export const hasOutgoing = (v: Visit): boolean => v.forward && v.from >= 0 && v.index > v.from;

const KEYS: Record<string, ShowAction> = {
  Escape: { type: "exit" },
  Enter: { type: "enter" },
  ArrowRight: { type: "next" }, ArrowDown: { type: "next" }, PageDown: { type: "next" }, " ": { type: "next" }, n: { type: "next" }, N: { type: "next" },
  ArrowLeft: { type: "prev" }, ArrowUp: { type: "prev" }, PageUp: { type: "prev" }, Backspace: { type: "prev" }, p: { type: "prev" }, P: { type: "prev" },
  Home: { type: "first" },
  End: { type: "last" },
  b: { type: "blank", color: "black" }, B: { type: "blank", color: "black" }, ".": { type: "blank", color: "black" },
  w: { type: "blank", color: "white" }, W: { type: "blank", color: "white" }, ",": { type: "blank", color: "white" },
  s: { type: "toggleAuto" }, S: { type: "toggleAuto" },
};

/** The action of a key value, or null for an unmapped key. */
export function keyAction(key: string): ShowAction | null {
  if (/^[0-9]$/.test(key)) return { type: "digit", digit: key };
  return Object.hasOwn(KEYS, key) ? KEYS[key] : null;
}

/** A click at x on a view of a width: halves, or thirds for touch. */
export function clickAction(x: number, width: number, byThirds: boolean): ShowAction {
  const back = byThirds ? x < width / 3 : x < width / 2;
  return back ? { type: "prev" } : { type: "next", via: "click" };
}

/** A touch swipe from pointer down to up: at least 50 px across and 1.5 times the vertical travel. */
export function swipeAction(dx: number, dy: number): ShowAction | null {
  if (Math.abs(dx) < 50 || Math.abs(dx) < 1.5 * Math.abs(dy)) return null;
  return dx < 0 ? { type: "next" } : { type: "prev" };
}

/**
 * How long the automatic advance waits on the shown slide and step:
 * max(advanceAfterMs, the busy time), where the busy time at step 0 is the
 * transition and the automatic group, at step k click group k. Null when no
 * timer runs (end or blank screen, stopped by the user, no advance time).
 */
export function advanceWait(state: NavState, slide: Slide | undefined): number | null {
  const after = slide?.transition?.advanceAfterMs;
  if (state.ended || state.blank !== "none" || state.autoStopped || after == null || !slide) return null;
  const groups = slideTimeline(slide);
  const busy = state.step === 0
    ? Math.max(0, slide.transition?.durationMs ?? 0) + (groups[0]?.durationMs ?? 0)
    : groups[state.step]?.durationMs ?? 0;
  return Math.max(after, busy);
}
