// The slide-show player: the open presentation full screen, one slide at a
// time, stepping through each slide's animations and then on to the next,
// with its keys, pointer and touch gestures, automatic advance, custom-show
// jumps, the black and white screens and the end screen.

import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { Hyperlink, PresentationData, Slide } from "../../platform/model/generated";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { mediaCommands, resolveLink, type MediaCommand } from "./overlay";
import { waitFor } from "./long_wait";
import {
  advanceWait, clickAction, customShowSlides, showSlides, markPlayed, navigate, navStateFor, nextVisit, swipeAction,
  type NavState, type ShowAction, type Visit,
} from "./navigation";
import { ShowOverlay } from "./ShowOverlay";
import { useShowKeys } from "./show_keys";
import { fitBox, ShowSlide } from "./ShowSlide";
import { useShowTimelines } from "./show_timeline";
import { ShowSounds } from "./sounds";
import { InkLayer, KeepQuestion, RehearseBar, SeeAllGrid, ShowToolbar, TouchMenu } from "./ShowTools";
import {
  formatClock, leaveSlide, rehearsalSlideMs, rehearsalTotalMs, repeatSlide, startRehearsal, toggleRehearsalPause, type Rehearsal,
} from "./timing";
import { hasInk, navigationBlocked, startTools, toolKeyAction, zoomTransform, type Stroke, type ToolsState } from "./tools";

/** The shown position as the presenter sends it to the audience. */
export interface MirrorState {
  readonly slideIndex: number;
  readonly step: number;
  readonly blackout: "none" | "black" | "white";
  readonly ended: boolean;
}

export interface PlayerProps {
  pres: PresentationData;
  slides: readonly Slide[];
  startIndex: number;
  loop: boolean;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
  /** The editor follows the show. */
  onSlide?(id: number): void;
  onEnd(): void;
  /** Whether full screen is asked for (off where the page runs inside a test frame). */
  fullScreen?: boolean;
  /** The wait of the automatic advance (tests give their own clock). */
  wait?: (ms: number, done: () => void) => () => void;
  /** The show tools (on unless told; off in the presenter's fallback view). */
  tools?: boolean;
  /**
   * The audience window: the shown position and tools come from the
   * presenter, and clicks and show keys go back as actions; nothing here
   * navigates on its own.
   */
  mirror?: { readonly state: MirrorState | null; readonly tools: ToolsState | null };
  onAction?(action: ShowAction): void;
  /** Rehearsing or recording timings. */
  timing?: "rehearse" | "record";
  onKeepInk?(ink: ReadonlyMap<number, readonly Stroke[]>): Promise<void>;
  onApplyTimings?(times: ReadonlyMap<number, number>): Promise<void>;
  /** Laid over the show (the presenter's fallback notes). */
  extra?: ReactNode;
  /** The wall clock in ms (tests give their own). */
  now?: () => number;
}

interface ListState {
  slides: readonly Slide[];
  returns: { slides: readonly Slide[]; index: number }[];
}

const TOUCH_WINDOW_MS = 800;

const START_TOOLS = startTools();

export function Player(p: PlayerProps) {
  const { t } = useTranslation();
  const [list, setList] = useState<ListState>({ slides: p.slides, returns: [] });
  const { deck, slideW, slideH, timelineOf } = useShowTimelines(p.pres);
  const startOf = useCallback((slides: readonly Slide[], index: number): NavState => navStateFor(slides, index, p.loop), [p.loop]);
  const [state, setState] = useState<NavState>(() => startOf(p.slides, p.startIndex));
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
  const onSlide = useRef(p.onSlide);
  onSlide.current = p.onSlide;
  const mirror = p.mirror;
  const mirrored = mirror !== undefined;
  const toolsOn = !mirrored && p.tools !== false;
  const clock = useRef(p.now ?? Date.now);
  clock.current = p.now ?? Date.now;
  const [ownTools, setOwnTools] = useState<ToolsState>(() => startTools(p.pres.showSettings?.penColor));
  const tools = mirror ? (mirror.tools ?? START_TOOLS) : ownTools;
  const toolsRef = useRef(tools);
  toolsRef.current = tools;
  const pointer = useRef<{ x: number; y: number } | undefined>(undefined);
  const [ask, setAsk] = useState<null | "timings" | "ink">(null);
  const [touchMenu, setTouchMenu] = useState(false);
  const rehearsal = useRef<Rehearsal | null>(p.timing ? startRehearsal(clock.current()) : null);
  const [, setTick] = useState(0);
  const closing = useRef(false);
  const outside = useRef({ onAction: p.onAction, onKeepInk: p.onKeepInk, onApplyTimings: p.onApplyTimings, timing: p.timing, toolsOn });
  outside.current = { onAction: p.onAction, onKeepInk: p.onKeepInk, onApplyTimings: p.onApplyTimings, timing: p.timing, toolsOn };

  const finish = useCallback(() => {
    if (ended.current) return;
    ended.current = true;
    endShow.current();
  }, []);

  // The end of the show: the rehearsal's question, the recording's keeping, or the keep-ink question first.
  const requestEnd = useCallback(() => {
    if (ended.current || closing.current) return;
    const o = outside.current;
    const r = rehearsal.current;
    if (r) {
      const s = listRef.current.slides[stateRef.current.index];
      rehearsal.current = s ? leaveSlide(r, s.id, clock.current()) : r;
      closing.current = true;
      if (o.timing === "rehearse") {
        setAsk("timings");
        return;
      }
      const times = rehearsal.current.times;
      void (async () => {
        await o.onApplyTimings?.(times);
        if (hasInk(toolsRef.current)) await o.onKeepInk?.(toolsRef.current.ink);
        finish();
      })();
      return;
    }
    if (o.toolsOn && hasInk(toolsRef.current)) {
      closing.current = true;
      setAsk("ink");
      return;
    }
    finish();
  }, [finish]);

  const stateRef = useRef(state);
  stateRef.current = state;
  const listRef = useRef(list);
  listRef.current = list;

  // A new index (or list) starts a new visit in the same update, and clears the fired triggers.
  const arrive = useCallback((before: NavState, after: NavState, slides: readonly Slide[] | null) => {
    if (slides === null && after.index === before.index) return;
    const r = rehearsal.current;
    const left = listRef.current.slides[before.index];
    if (r && left) rehearsal.current = leaveSlide(r, left.id, clock.current());
    setVisit((v) => (slides === null ? nextVisit(v, after.index, before.step) : { ...nextVisit(null, after.index, 0), seq: v.seq + 1 }));
    setFired([]);
    if (slides !== null || shown.current.current !== after.index) shown.current = { current: after.index, previous: slides === null ? shown.current.current : null };
    const s = (slides ?? listRef.current.slides)[after.index];
    if (s) onSlide.current?.(s.id);
  }, []);

  const fullScreenAgain = useRef<(() => void) | null>(null);
  const dispatch = useCallback((a: ShowAction) => {
    if (ended.current || closing.current) return;
    if (mirrored) {
      fullScreenAgain.current?.();
      outside.current.onAction?.(a);
      return;
    }
    const before = stateRef.current;
    const after = navigate(before, a);
    if (after === null || (after.ended && !before.ended && rehearsal.current && listRef.current.returns.length === 0)) {
      requestEnd();
      return;
    }
    const l = listRef.current;
    if (after.ended && !before.ended && l.returns.length > 0) {
      // The end of a custom show entered with return: back to where it was entered.
      const back = l.returns[l.returns.length - 1]!;
      const next = { slides: back.slides, returns: l.returns.slice(0, -1) };
      listRef.current = next;
      setList(next);
      const s = startOf(back.slides, back.index);
      stateRef.current = s;
      setState(s);
      arrive(before, s, back.slides);
      return;
    }
    arrive(before, after, null);
    stateRef.current = after;
    setState(after);
  }, [requestEnd, startOf, arrive, mirrored]);

  // The audience follows the presenter's position.
  const mirrorState = mirror?.state ?? null;
  const mirrorSlides = mirrored ? p.slides : null;
  useEffect(() => {
    if (!mirrorSlides || mirrorSlides === listRef.current.slides) return;
    const next = { slides: mirrorSlides, returns: [] };
    listRef.current = next;
    setList(next);
  }, [mirrorSlides]);
  useEffect(() => {
    if (!mirrorState) return;
    const before = stateRef.current;
    const fresh = navStateFor(listRef.current.slides, mirrorState.slideIndex, false);
    const after: NavState = { ...fresh, step: mirrorState.step, blank: mirrorState.blackout, ended: mirrorState.ended };
    arrive(before, after, null);
    stateRef.current = after;
    setState(after);
  }, [mirrorState, mirrorSlides, arrive]);

  // The rehearsal bar is redrawn every 500 ms.
  useEffect(() => {
    if (!p.timing) return;
    const timer = setInterval(() => setTick((n) => n + 1), 500);
    return () => clearInterval(timer);
  }, [p.timing]);

  // The editor follows the show from its first slide on.
  useEffect(() => {
    const first = p.slides[state.index];
    if (first) p.onSlide?.(first.id);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, for the slide the show opens on
  }, []);

  // Keys: the tools first while they are on, then the show.
  useShowKeys({
    dispatch,
    resting: () => closing.current,
    tools: (e) => {
      if (!outside.current.toolsOn) return false;
      const st = stateRef.current;
      const shownSlide = st.blank === "none" && !st.ended ? listRef.current.slides[st.index] : undefined;
      const next = toolKeyAction(toolsRef.current, e, { slide: shownSlide?.id ?? null, pointer: pointer.current });
      if (next === "pass") return false;
      toolsRef.current = next;
      setOwnTools(next);
      return true;
    },
  });

  // Full screen: asked for at the start; leaving it from outside ends the show.
  useEffect(() => {
    if (p.fullScreen === false) return;
    const el = root.current;
    let was = false;
    const onChange = () => {
      if (document.fullscreenElement) was = true;
      // The audience window stays open out of full screen.
      else if (was && !mirrored) dispatch({ type: "exit" });
    };
    document.addEventListener("fullscreenchange", onChange);
    const ask = () => {
      try {
        const r = el?.requestFullscreen?.();
        if (r && typeof r.catch === "function") r.catch(() => undefined);
      } catch {
        // refused: the show goes on in the window
      }
    };
    ask();
    // The audience asks again at each action until it has been in full screen.
    fullScreenAgain.current = () => {
      if (!was && !document.fullscreenElement) ask();
    };
    // Touch devices turn to landscape for the show.
    const orientation = typeof screen !== "undefined" ? (screen.orientation as (ScreenOrientation & { lock?: (o: string) => Promise<void> }) | undefined) : undefined;
    const touch = typeof navigator !== "undefined" && navigator.maxTouchPoints > 0;
    let locked = false;
    if (touch && orientation?.lock) {
      try {
        orientation.lock("landscape").then(() => (locked = true), () => undefined);
      } catch {
        // no lock on this device
      }
    }
    return () => {
      if (locked) {
        try {
          orientation?.unlock();
        } catch {
          // released already
        }
      }
      document.removeEventListener("fullscreenchange", onChange);
      fullScreenAgain.current = null;
      if (document.fullscreenElement) {
        try {
          const r = document.exitFullscreen?.();
          if (r && typeof r.catch === "function") r.catch(() => undefined);
        } catch {
          // left already
        }
      }
    };
  }, [dispatch, p.fullScreen, mirrored]);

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
  const wait = p.wait ?? waitFor;
  useEffect(() => {
    const ms = mirrored ? null : advanceWait(state, slide);
    if (ms === null) return;
    return wait(ms, () => dispatch({ type: "next", via: "timer" }));
    // The timer restarts when the slide, step, end or blank screen or the stop change.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the fields listed are those that restart the timer
  }, [slide, state.index, state.step, state.ended, state.blank, state.autoStopped, wait, dispatch]);

  // Pointer: halves, or thirds after a touch; swipes; taps.
  const touch = useRef<{ downAt: number; x: number; y: number; swipeAt: number; tap: ReturnType<typeof setTimeout> | null }>({ downAt: -1e9, x: 0, y: 0, swipeAt: -1e9, tap: null });
  const clickAt = (clientX: number, thirds: boolean) => dispatch(clickAction(clientX, window.innerWidth || 1, thirds));
  const onPointerDown = (e: React.PointerEvent) => {
    if (mirrored || e.pointerType !== "touch" || !e.isPrimary) return;
    touch.current.downAt = performance.now();
    touch.current.x = e.clientX;
    touch.current.y = e.clientY;
  };
  const onPointerUp = (e: React.PointerEvent) => {
    if (mirrored || navigationBlocked(toolsRef.current) || e.pointerType !== "touch" || !e.isPrimary) return;
    const tc = touch.current;
    const dx = e.clientX - tc.x, dy = e.clientY - tc.y;
    const swipe = swipeAction(dx, dy);
    if (swipe) {
      tc.swipeAt = performance.now();
      dispatch(swipe);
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
  // A long press (a context menu soon after a touch went down) opens the show menu.
  const onContextMenu = (e: React.MouseEvent) => {
    if (mirrored || performance.now() - touch.current.downAt > 1500) return;
    e.preventDefault();
    setTouchMenu(true);
  };
  const onClick = (e: React.MouseEvent) => {
    const tc = touch.current;
    const now = performance.now();
    if (now - tc.swipeAt < 600 || navigationBlocked(toolsRef.current) || closing.current) return;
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
        const slides = showSlides(p.pres, { customShow: r.id }).slides;
        if (customShowSlides(p.pres, r.id).length === 0) return;
        const next: ListState = { slides, returns: r.returnAfter ? [...list.returns, { slides: list.slides, index: state.index }] : [] };
        listRef.current = next;
        setList(next);
        const s = startOf(slides, 0);
        arrive(state, s, slides);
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

  const box = fitBox(deck.slideSize.w / 9525, deck.slideSize.h / 9525, size.width, size.height);
  const zoom = zoomTransform(box.w, box.h, tools.zoom, tools.focus);
  const zoomed = zoom.scale !== 1;
  const afterTimings = () => {
    if (hasInk(toolsRef.current)) setAsk("ink");
    else finish();
  };
  const showSlide = state.blank === "none" && !state.ended && !!slide;
  const bg = state.blank === "white" ? "#ffffff" : "#000000";
  return (
    <div
      ref={root} data-testid="presenter" role="dialog" aria-label={t("dravo.presentation")} data-blank={state.blank} data-step={state.step}
      data-ended={state.ended ? "1" : "0"} data-fired={fired.join(" ")} data-index={state.index}
      className="fixed inset-0 z-[100] flex select-none items-center justify-center overflow-hidden"
      style={{ background: bg, cursor: cursorHidden ? "none" : "default" }}
      onPointerDown={onPointerDown} onPointerUp={onPointerUp} onClick={onClick} onContextMenu={onContextMenu}
    >
      {showSlide && (
        <div
          className="relative" style={{ width: box.w, height: box.h, transformOrigin: "0 0", transform: zoomed ? `translate(${zoom.tx}px, ${zoom.ty}px) scale(${zoom.scale})` : undefined }}
          onPointerMove={(e) => {
            const r = e.currentTarget.getBoundingClientRect();
            if (r.width > 0 && r.height > 0) pointer.current = { x: (e.clientX - r.left) / r.width, y: (e.clientY - r.top) / r.height };
          }}
        >
          <ShowSlide
            pres={p.pres} slides={list.slides} visit={visit} step={state.step} media={p.media} mediaVersion={p.mediaVersion}
            {...(p.paths ? { paths: p.paths } : {})} fired={fired} width={size.width} height={size.height} timelineOf={timelineOf} sounds={sounds}
            onMark={(what) => setVisit((v) => (v.seq === visit.seq ? markPlayed(v, what) : v))}
          />
          <div className="absolute inset-0" style={{ zIndex: 3 }}>
            <ShowOverlay
              pres={p.pres} slide={slide} media={p.media} commands={commands} scale={box.scale}
              showControls={p.pres.showSettings?.showMediaControls ?? true} sounds={sounds} onLink={onLink}
              onTrigger={(key) => setFired((f) => [...f, key])}
            />
          </div>
          {slide && (toolsOn || mirrored) && (
            <div className="absolute inset-0" style={{ zIndex: 4, pointerEvents: "none" }}>
              <InkLayer slideW={slideW} slideH={slideH} scale={box.scale} slideId={slide.id} tools={tools} readOnly={!toolsOn} onTools={setOwnTools} />
            </div>
          )}
        </div>
      )}
      {toolsOn && tools.seeAll && (
        <SeeAllGrid
          pres={p.pres} slides={list.slides} current={state.index} width={size.width} media={p.media} mediaVersion={p.mediaVersion}
          {...(p.paths ? { paths: p.paths } : {})} timelineOf={timelineOf}
          onPick={(i) => {
            setOwnTools((t0) => ({ ...t0, seeAll: false }));
            dispatch({ type: "goto", index: i });
          }}
        />
      )}
      {toolsOn && !state.ended && (
        <ShowToolbar
          tools={tools} onTools={setOwnTools} hidden={cursorHidden} onPrev={() => dispatch({ type: "prev" })} onNext={() => dispatch({ type: "next" })}
          extra={rehearsal.current && slide && (
            <RehearseBar
              slideMs={rehearsalSlideMs(rehearsal.current, slide.id, clock.current())} totalMs={rehearsalTotalMs(rehearsal.current, slide.id, clock.current())}
              paused={rehearsal.current.paused !== null} format={formatClock} onNext={() => dispatch({ type: "next" })}
              onPause={() => {
                if (rehearsal.current) rehearsal.current = toggleRehearsalPause(rehearsal.current, clock.current());
                setTick((n) => n + 1);
              }}
              onRepeat={() => {
                if (rehearsal.current) rehearsal.current = repeatSlide(rehearsal.current, clock.current());
                setTick((n) => n + 1);
              }}
            />
          )}
        />
      )}
      {state.ended && (
        <div data-testid="presenter-end" className="absolute inset-x-0 top-4 text-center text-lg text-white">{t("dravo.endClick")}</div>
      )}
      {showSlide && (
        <div data-testid="presenter-counter" className="absolute bottom-2 right-3 text-sm text-white/40">
          {`${state.index + 1} / ${state.count}`}
        </div>
      )}
      {p.extra}
      {touchMenu && (
        <TouchMenu
          pres={p.pres} slides={list.slides} current={state.index} width={size.width} media={p.media} mediaVersion={p.mediaVersion}
          {...(p.paths ? { paths: p.paths } : {})} timelineOf={timelineOf} tools={toolsOn ? tools : null} onTools={setOwnTools}
          onPick={(i) => {
            setTouchMenu(false);
            dispatch({ type: "goto", index: i });
          }}
          onEnd={() => {
            setTouchMenu(false);
            dispatch({ type: "exit" });
          }}
          onClose={() => setTouchMenu(false)}
        />
      )}
      {ask === "timings" && rehearsal.current && (
        <KeepQuestion
          testId="rehearse-confirm" title={t("dravo.rehearse")} yes={t("dravo.rehearse.yes")} no={t("dravo.rehearse.no")}
          text={t("dravo.rehearse.keep", { time: formatClock([...rehearsal.current.times.values()].reduce((a, b) => a + b, 0)) })}
          onYes={() => {
            const times = rehearsal.current?.times ?? new Map<number, number>();
            void (async () => {
              await outside.current.onApplyTimings?.(times);
              afterTimings();
            })();
          }}
          onNo={afterTimings}
        />
      )}
      {ask === "ink" && (
        <KeepQuestion
          testId="ink-confirm" title={t("dravo.ink.title")} text={t("dravo.ink.keep")} yes={t("dravo.ink.yes")} no={t("dravo.ink.no")}
          onYes={() => {
            void (async () => {
              await outside.current.onKeepInk?.(toolsRef.current.ink);
              finish();
            })();
          }}
          onNo={finish}
        />
      )}
    </div>
  );
}
