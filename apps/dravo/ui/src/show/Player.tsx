// The slide-show player: the open presentation full screen, one slide at a
// time, stepping through each slide's animations and then on to the next,
// with its keys, pointer and touch gestures, automatic advance, custom-show
// jumps, the black and white screens and the end screen.

import { useCallback, useEffect, useMemo, useRef, useState } from "react";

import { useTranslation } from "../i18n/react";
import type { Hyperlink, PresentationData, Slide } from "../model/generated";
import { deckOf } from "../scene/slide";
import type { ShapePathCache } from "../store/shape_paths";
import { mediaCommands, resolveLink, type MediaCommand } from "./overlay";
import { ShowOverlay } from "./ShowOverlay";
import { fitBox, nextVisit, ShowSlide, type Visit } from "./ShowSlide";
import { customShowSlides, forPlaying } from "./show_list";
import type { ShowTimeline } from "./show_timeline";
import { ShowSounds } from "./sounds";

export type ShowAction =
  | { type: "exit" }
  | { type: "digit"; digit: string }
  | { type: "enter" }
  | { type: "next"; via?: "click" | "timer" }
  | { type: "prev" }
  | { type: "first" }
  | { type: "last" }
  | { type: "goto"; index: number }
  | { type: "blank"; color: "black" | "white" }
  | { type: "toggleAuto" };

/** What the player reads of the navigation state. */
export interface NavView {
  readonly index: number;
  readonly count: number;
  readonly blank: "none" | "black" | "white";
  readonly ended: boolean;
  readonly step: number;
  readonly autoStopped: boolean;
}

export interface NavStart {
  count: number;
  index: number;
  steps: number[];
  clickAdvance: boolean[];
  loop: boolean;
}

/** The navigation rules the player runs on. */
export interface Navigation<S extends NavView> {
  start(input: NavStart): S;
  /** The state after an action; null when the show ends. */
  apply(state: S, action: ShowAction): S | null;
  /** Calls `done` after `ms` (however long), answering a cancel. */
  wait(ms: number, done: () => void): () => void;
}

export interface PlayerProps<S extends NavView> {
  pres: PresentationData;
  slides: readonly Slide[];
  startIndex: number;
  loop: boolean;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
  navigation: Navigation<S>;
  timelineOf(slide: Slide): ShowTimeline;
  /** The editor follows the show. */
  onSlide?(id: number): void;
  onEnd(): void;
  /** Whether full screen is asked for (not in previews of the player itself). */
  fullScreen?: boolean;
}

/** The player's action for a key, or null when the key is not the show's. */
export function keyAction(e: Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "altKey">): ShowAction | null {
  if (e.ctrlKey || e.metaKey || e.altKey) return null;
  const k = e.key;
  if (/^[0-9]$/.test(k)) return { type: "digit", digit: k };
  switch (k) {
    case "Escape": return { type: "exit" };
    case "Enter": return { type: "enter" };
    case "ArrowRight": case "ArrowDown": case "PageDown": case " ": case "n": case "N": return { type: "next" };
    case "ArrowLeft": case "ArrowUp": case "PageUp": case "Backspace": case "p": case "P": return { type: "prev" };
    case "Home": return { type: "first" };
    case "End": return { type: "last" };
    case "b": case "B": case ".": return { type: "blank", color: "black" };
    case "w": case "W": case ",": return { type: "blank", color: "white" };
    case "s": case "S": return { type: "toggleAuto" };
  }
  return null;
}

function fromEditable(t: EventTarget | null): boolean {
  const el = t as HTMLElement | null;
  if (!el || typeof el.tagName !== "string") return false;
  return el.tagName === "INPUT" || el.tagName === "TEXTAREA" || el.tagName === "SELECT" || el.isContentEditable;
}

/** The wait of an automatic advance: max(advance, busy time), or null when there is none. */
export function advanceWait(slide: Slide | undefined, tl: ShowTimeline | undefined, step: number): number | null {
  const after = slide?.transition?.advanceAfterMs;
  if (after == null) return null;
  const busy = step === 0
    ? (slide?.transition?.durationMs ?? 0) + (tl?.groups[0]?.durationMs ?? 0)
    : tl?.groups[step]?.durationMs ?? 0;
  return Math.max(after, busy);
}

interface ListState {
  slides: readonly Slide[];
  returns: { slides: readonly Slide[]; index: number }[];
}

const TOUCH_WINDOW_MS = 800;

export function Player<S extends NavView>(p: PlayerProps<S>) {
  const { t } = useTranslation();
  const nav = p.navigation;
  const [list, setList] = useState<ListState>({ slides: p.slides, returns: [] });
  const timelines = useRef(new WeakMap<Slide, ShowTimeline>());
  const timelineOf = useCallback((s: Slide) => {
    let tl = timelines.current.get(s);
    if (!tl) {
      tl = p.timelineOf(s);
      timelines.current.set(s, tl);
    }
    return tl;
  }, [p]);
  const startOf = useCallback((slides: readonly Slide[], index: number): NavStart => ({
    count: slides.length, index, loop: p.loop,
    steps: slides.map((s) => timelineOf(s).steps),
    clickAdvance: slides.map((s) => s.transition?.advanceOnClick ?? true),
  }), [p.loop, timelineOf]);
  const [state, setState] = useState<S>(() => nav.start(startOf(p.slides, Math.max(0, Math.min(p.startIndex, p.slides.length - 1)))));
  const [fired, setFired] = useState<string[]>([]);
  const shown = useRef<{ current: number; previous: number | null }>({ current: state.index, previous: null });
  const [visit, setVisit] = useState<Visit>(() => nextVisit(null, state.index, 0));
  const sounds = useMemo(() => new ShowSounds(), []);
  const root = useRef<HTMLDivElement>(null);
  const [size, setSize] = useState({ width: typeof window === "undefined" ? 0 : window.innerWidth, height: typeof window === "undefined" ? 0 : window.innerHeight });
  const [cursorHidden, setCursorHidden] = useState(false);
  const ended = useRef(false);
  const endShow = useRef(p.onEnd);
  endShow.current = p.onEnd;

  const finish = useCallback(() => {
    if (ended.current) return;
    ended.current = true;
    endShow.current();
  }, []);

  const stateRef = useRef(state);
  stateRef.current = state;
  const listRef = useRef(list);
  listRef.current = list;

  const dispatch = useCallback((a: ShowAction) => {
    if (ended.current) return;
    const before = stateRef.current;
    const after = nav.apply(before, a);
    if (after === null) {
      finish();
      return;
    }
    const l = listRef.current;
    if (after.ended && !before.ended && l.returns.length > 0) {
      // The end of a custom show entered with return: back to where it was entered.
      const back = l.returns[l.returns.length - 1]!;
      const next = { slides: back.slides, returns: l.returns.slice(0, -1) };
      listRef.current = next;
      setList(next);
      const s = nav.start(startOf(back.slides, back.index));
      stateRef.current = s;
      setState(s);
      return;
    }
    stateRef.current = after;
    setState(after);
  }, [nav, finish, startOf]);

  const lastStep = useRef(state.step);
  // A new index starts a new visit and clears the fired triggers.
  useEffect(() => {
    setVisit((v) => {
      const next = nextVisit(v, state.index, v.index === state.index ? v.fromStep : lastStep.current);
      if (next !== v) {
        setFired([]);
        if (shown.current.current !== state.index) shown.current = { current: state.index, previous: shown.current.current };
      }
      return next;
    });
    const s = list.slides[state.index];
    if (s) p.onSlide?.(s.id);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [state.index, list]);
  useEffect(() => {
    lastStep.current = state.step;
  }, [state.step, state.index]);

  // Keys, in the capture phase.
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (fromEditable(e.target)) return;
      const a = keyAction(e);
      if (!a) return;
      e.preventDefault();
      e.stopPropagation();
      dispatch(a);
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [dispatch]);

  // Full screen: asked for at the start; leaving it from outside ends the show.
  useEffect(() => {
    if (p.fullScreen === false) return;
    const el = root.current;
    let was = false;
    const onChange = () => {
      if (document.fullscreenElement) was = true;
      else if (was) dispatch({ type: "exit" });
    };
    document.addEventListener("fullscreenchange", onChange);
    try {
      const r = el?.requestFullscreen?.();
      if (r && typeof r.catch === "function") r.catch(() => undefined);
    } catch {
      // refused: the show goes on in the window
    }
    return () => {
      document.removeEventListener("fullscreenchange", onChange);
      if (document.fullscreenElement) {
        try {
          const r = document.exitFullscreen?.();
          if (r && typeof r.catch === "function") r.catch(() => undefined);
        } catch {
          // left already
        }
      }
    };
  }, [dispatch, p.fullScreen]);

  useEffect(() => () => sounds.stopAll(), [sounds]);

  useEffect(() => {
    const onResize = () => setSize({ width: window.innerWidth, height: window.innerHeight });
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);

  // The cursor hides after 3 s without movement.
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | null = null;
    const arm = () => {
      setCursorHidden(false);
      if (timer) clearTimeout(timer);
      timer = setTimeout(() => setCursorHidden(true), 3000);
    };
    arm();
    window.addEventListener("mousemove", arm);
    return () => {
      window.removeEventListener("mousemove", arm);
      if (timer) clearTimeout(timer);
    };
  }, []);

  // Automatic advance.
  const slide = list.slides[state.index];
  const tl = slide ? timelineOf(slide) : undefined;
  useEffect(() => {
    if (state.ended || state.blank !== "none" || state.autoStopped) return;
    const wait = advanceWait(slide, tl, state.step);
    if (wait === null) return;
    return nav.wait(wait, () => dispatch({ type: "next", via: "timer" }));
  }, [slide, tl, state.step, state.ended, state.blank, state.autoStopped, nav, dispatch]);

  // Pointer: halves, or thirds after a touch; swipes; taps.
  const touch = useRef<{ downAt: number; x: number; y: number; swipeAt: number; tap: ReturnType<typeof setTimeout> | null }>({ downAt: -1e9, x: 0, y: 0, swipeAt: -1e9, tap: null });
  const clickAt = (clientX: number, thirds: boolean) => {
    const w = window.innerWidth || 1;
    const left = thirds ? clientX < w / 3 : clientX < w / 2;
    dispatch(left ? { type: "prev" } : { type: "next", via: "click" });
  };
  const onPointerDown = (e: React.PointerEvent) => {
    if (e.pointerType !== "touch" || !e.isPrimary) return;
    touch.current.downAt = performance.now();
    touch.current.x = e.clientX;
    touch.current.y = e.clientY;
  };
  const onPointerUp = (e: React.PointerEvent) => {
    if (e.pointerType !== "touch" || !e.isPrimary) return;
    const tc = touch.current;
    const dx = e.clientX - tc.x, dy = e.clientY - tc.y;
    if (Math.abs(dx) >= 50 && Math.abs(dx) >= 1.5 * Math.abs(dy)) {
      tc.swipeAt = performance.now();
      dispatch(dx < 0 ? { type: "next" } : { type: "prev" });
      return;
    }
    if (Math.hypot(dx, dy) <= 10 && performance.now() - tc.downAt < 500) {
      const x = e.clientX;
      if (tc.tap) clearTimeout(tc.tap);
      tc.tap = setTimeout(() => {
        tc.tap = null;
        clickAt(x, true);
      }, 350);
    }
  };
  const onClick = (e: React.MouseEvent) => {
    const tc = touch.current;
    const now = performance.now();
    if (now - tc.swipeAt < 600) return;
    if (tc.tap) {
      clearTimeout(tc.tap);
      tc.tap = null;
    }
    if (state.ended) {
      dispatch({ type: "next" });
      return;
    }
    const fromTouch = (e.nativeEvent as PointerEvent).pointerType === "touch" || now - tc.downAt < TOUCH_WINDOW_MS;
    clickAt(e.clientX, fromTouch);
  };

  const onLink = (link: Hyperlink) => {
    const r = resolveLink(link, list.slides.map((s) => s.id));
    switch (r.kind) {
      case "goto": return dispatch({ type: "goto", index: r.index });
      case "first": return dispatch({ type: "first" });
      case "last": return dispatch({ type: "last" });
      case "next": return dispatch({ type: "next" });
      case "previous": return dispatch({ type: "prev" });
      case "back": {
        const prev = shown.current.previous;
        if (prev !== null) dispatch({ type: "goto", index: prev });
        return;
      }
      case "end": return dispatch({ type: "exit" });
      case "customShow": {
        const custom = customShowSlides(p.pres, r.id);
        if (!custom) return;
        const slides = forPlaying(p.pres, custom, {});
        const next: ListState = { slides, returns: r.returnAfter ? [...list.returns, { slides: list.slides, index: state.index }] : [] };
        listRef.current = next;
        setList(next);
        const s = nav.start(startOf(slides, 0));
        stateRef.current = s;
        setState(s);
        return;
      }
    }
  };

  const commands = useMemo<ReadonlyMap<number, MediaCommand>>(() => {
    if (!tl) return new Map();
    return mediaCommands([...tl.groups.slice(0, state.step + 1), ...tl.firedGroups(fired)]);
  }, [tl, state.step, fired]);

  const deck = deckOf(p.pres);
  const box = fitBox(deck.slideSize.w / 9525, deck.slideSize.h / 9525, size.width, size.height);
  const showSlide = state.blank === "none" && !state.ended && !!slide;
  const bg = state.blank === "white" ? "#ffffff" : "#000000";
  return (
    <div
      ref={root} data-testid="presenter" role="dialog" aria-label={t("dravo.presentation")} data-blank={state.blank} data-step={state.step}
      data-ended={state.ended ? "1" : "0"} data-fired={fired.join(" ")} data-index={state.index}
      className="fixed inset-0 z-[100] flex select-none items-center justify-center overflow-hidden"
      style={{ background: bg, cursor: cursorHidden ? "none" : "default" }}
      onPointerDown={onPointerDown} onPointerUp={onPointerUp} onClick={onClick}
    >
      {showSlide && (
        <div className="relative" style={{ width: box.w, height: box.h }}>
          <ShowSlide
            pres={p.pres} slides={list.slides} visit={visit} step={state.step} media={p.media} mediaVersion={p.mediaVersion}
            {...(p.paths ? { paths: p.paths } : {})} fired={fired} width={size.width} height={size.height} timelineOf={timelineOf} sounds={sounds}
          />
          <div className="absolute inset-0" style={{ zIndex: 3 }}>
            <ShowOverlay
              pres={p.pres} slide={slide} media={p.media} commands={commands} scale={box.scale}
              showControls={p.pres.showSettings?.showMediaControls ?? true} sounds={sounds} onLink={onLink}
              onTrigger={(key) => setFired((f) => [...f, key])}
            />
          </div>
        </div>
      )}
      {state.ended && (
        <div data-testid="presenter-end" className="absolute inset-x-0 top-4 text-center text-lg text-white">{t("dravo.endClick")}</div>
      )}
      {showSlide && (
        <div data-testid="presenter-counter" className="absolute bottom-2 right-3 text-sm text-white/40">
          {`${state.index + 1} / ${state.count}`}
        </div>
      )}
    </div>
  );
}
