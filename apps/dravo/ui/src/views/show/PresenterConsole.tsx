// The presenter console in the document window: timers, the current slide
// with its tools, the next step, editable notes and a slide strip, while the
// audience window mirrors the show over the link's channel. The console
// owns the navigation state; the audience only sends actions back.

import { useCallback, useEffect, useMemo, useRef, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { PresentationData, Slide } from "../../platform/model/generated";
import { deckOf } from "../../render/scene/slide";
import type { EditorStore } from "../../document/store/editor_store";
import { shapeQueryOf, type ShapePathCache } from "../../render/geometry/shape_path_cache";
import { allShapes } from "../../document/store/state";
import { DEFAULT_NOTES_SIZE, NOTES_SIZES } from "../../platform/settings/local";
import { AnimatedSlide } from "./AnimatedSlide";
import { swapDisplays, type AudienceLink, type AudienceWindow } from "./audience_link";
import { useShowKeys } from "./show_keys";
import { navigate, navStateFor, type NavState, type ShowAction } from "./navigation";
import { InkLayer, KeepQuestion, SeeAllGrid, ShowThumb, ShowToolbar } from "./ShowTools";
import { useShowTimelines } from "./show_timeline";
import { MediaLink, type PresenterMessage } from "./sync";
import { consoleSlideChanged, elapsedMs, formatClock, resetConsole, slideMs, startConsole, togglePause, type ConsoleTimer } from "./timing";
import { hasInk, sentTools, startTools, toolKeyAction, zoomTransform, type Stroke, type ToolsState } from "./tools";
import { sentDeck } from "../../platform/model/unchecked";

export interface PresenterConsoleProps {
  store: EditorStore;
  pres: PresentationData;
  slides: readonly Slide[];
  startIndex: number;
  loop: boolean;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
  link: AudienceLink;
  /** The desktop offers Swap displays. */
  desktop: boolean;
  /** The link has no window: the show goes on in the single view. */
  onNoWindow(): void;
  onSlide?(id: number): void;
  onKeepInk(ink: ReadonlyMap<number, readonly Stroke[]>): Promise<void>;
  setNotes(slide: number, text: string): Promise<void>;
  onEnd(): void;
  now?: () => number;
}

/** The outline queries of every shape a deck draws: the slides', the master's and the layouts'. */
function pathQueries(pres: PresentationData, slides: readonly Slide[]) {
  const shapes = [
    ...slides.flatMap((s) => [...allShapes(s.shapes)]),
    ...[...allShapes(pres.master?.shapes)],
    ...(pres.layouts ?? []).flatMap((l) => [...allShapes(l.shapes)]),
    ...(pres.designs ?? []).flatMap((d) => [...allShapes(d.master?.shapes), ...(d.layouts ?? []).flatMap((l) => [...allShapes(l.shapes)])]),
  ];
  return shapes.map(shapeQueryOf).filter((q) => q !== null);
}

const button = "rounded border border-white/20 px-3 py-1 text-sm hover:bg-white/10 disabled:opacity-40";

export function PresenterConsole(p: PresenterConsoleProps) {
  const { t, language } = useTranslation();
  const now = useRef(p.now ?? Date.now);
  now.current = p.now ?? Date.now;
  const [nav, setNav] = useState<NavState>(() => navStateFor(p.slides, p.startIndex, p.loop));
  const navRef = useRef(nav);
  navRef.current = nav;
  const [tools, setTools] = useState<ToolsState>(() => startTools(p.pres.showSettings?.penColor));
  const toolsRef = useRef(tools);
  toolsRef.current = tools;
  const [timer, setTimer] = useState<ConsoleTimer>(() => startConsole(now.current()));
  const [, setTick] = useState(0);
  const [status, setStatus] = useState<string | null>("dravo.opening");
  const [win, setWin] = useState<AudienceWindow | null>(null);
  const [askInk, setAskInk] = useState(false);
  // The audience has said hello at least once (shown for diagnosis).
  const [heard, setHeard] = useState(false);
  const [notesSize, setNotesSize] = useState(() => p.store.settings?.notesSize() ?? DEFAULT_NOTES_SIZE);
  const ended = useRef(false);
  const askInkRef = useRef(false);
  const media = useMemo(() => new MediaLink(), []);
  const outside = useRef(p);
  outside.current = p;
  const { deck, slideW, slideH, timelineOf } = useShowTimelines(p.pres);

  const finish = useCallback(() => {
    if (ended.current) return;
    ended.current = true;
    outside.current.onEnd();
  }, []);

  const exit = useCallback(() => {
    if (ended.current) return;
    if (hasInk(toolsRef.current)) {
      askInkRef.current = true;
      setAskInk(true);
    }
    else finish();
  }, [finish]);

  const dispatch = useCallback((a: ShowAction) => {
    if (ended.current) return;
    const before = navRef.current;
    const after = navigate(before, a);
    if (after === null) return exit();
    if (after === before) return;
    navRef.current = after;
    setNav(after);
  }, [exit]);

  // The link: messages, the window's state, and the tear-down one turn after the end.
  const send = useCallback((msg: PresenterMessage) => outside.current.link.sync.post(msg), []);
  const deckMessage = useCallback(async (all: boolean): Promise<PresenterMessage> => {
    const o = outside.current;
    const queries = pathQueries(o.pres, o.slides);
    if (o.paths) await o.paths.ensure(queries);
    if (all) media.reset();
    return {
      kind: "deck",
      deck: sentDeck(deckOf(o.pres)),
      slides: sentDeck(o.slides),
      media: media.take(o.store.mediaEntries()),
      paths: o.paths ? o.paths.entries(queries) : [],
    };
  }, [media]);
  const stateMessage = useCallback((): PresenterMessage => {
    const s = navRef.current;
    return { kind: "state", slideIndex: s.index, step: s.step, blackout: s.blank, ended: s.ended };
  }, []);

  const teardown = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => {
    const link = p.link;
    let live = true;
    // Attached again at once (the same view): the link stays.
    if (teardown.current !== null) clearTimeout(teardown.current);
    teardown.current = null;
    const stop = link.sync.listen((m) => {
      if (m.kind === "hello") {
        setHeard(true);
        void deckMessage(true).then((d) => {
          send(d);
          send(stateMessage());
          send({ kind: "tools", tools: sentTools(toolsRef.current) });
        });
      } else if (m.kind === "action") {
        dispatch(m.action);
      } else {
        finish();
      }
    });
    void link.window.then((w) => {
      if (!live) return;
      if (!w) {
        link.sync.close();
        outside.current.onNoWindow();
        return;
      }
      // The deck and state go out from the effects that follow the window.
      setWin(w);
      setStatus(null);
    });
    const onHide = (e: PageTransitionEvent) => {
      if (!e.persisted) send({ kind: "end" });
    };
    window.addEventListener("pagehide", onHide);
    return () => {
      live = false;
      stop();
      window.removeEventListener("pagehide", onHide);
      // One turn later, so that an immediate re-attachment keeps the link.
      teardown.current = setTimeout(() => {
        teardown.current = null;
        send({ kind: "end" });
        link.sync.close();
        void link.window.then((w) => w?.close());
      }, 0);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the link is set up once per link; the messages read the latest state
  }, [p.link]);

  // The window is polled; a closed one ends the show.
  useEffect(() => {
    if (!win) return;
    const timer = setInterval(() => {
      if (win.isOpen() === false) finish();
    }, 500);
    return () => clearInterval(timer);
  }, [win, finish]);

  // The deck again on every change of the presentation, the list or the media.
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    if (!win) return;
    let live = true;
    void deckMessage(false).then((d) => live && send(d));
    return () => {
      live = false;
    };
  }, [p.pres, p.slides, p.mediaVersion, win, deckMessage, send]);

  useEffect(() => {
    if (win) send(stateMessage());
  }, [nav.index, nav.step, nav.blank, nav.ended, win, send, stateMessage]);

  useEffect(() => {
    if (win) send({ kind: "tools", tools: sentTools(tools) });
  }, [tools, win, send]);

  // Timers: redrawn every second; a new slide restarts the slide timer.
  useEffect(() => {
    const id = setInterval(() => setTick((n) => n + 1), 1000);
    return () => clearInterval(id);
  }, []);
  const shownIndex = useRef(nav.index);
  useEffect(() => {
    if (shownIndex.current === nav.index) return;
    shownIndex.current = nav.index;
    setTimer((r) => consoleSlideChanged(r, now.current()));
  }, [nav.index]);

  const slide = p.slides[nav.index];
  useEffect(() => {
    if (slide) outside.current.onSlide?.(slide.id);
  }, [slide]);

  // The current thumbnail scrolls into view on every index change.
  const strip = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const item = strip.current?.querySelectorAll("[data-testid=console-strip-item]")[nav.index] as HTMLElement | undefined;
    item?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [nav.index]);

  // Keys: the tools first, then the show.
  useShowKeys({
    dispatch,
    resting: () => ended.current || askInkRef.current,
    tools: (e) => {
      const s = navRef.current;
      const shown = s.blank === "none" && !s.ended ? outside.current.slides[s.index] : undefined;
      const next = toolKeyAction(toolsRef.current, e, { slide: shown?.id ?? null });
      if (next === "pass") return false;
      toolsRef.current = next;
      setTools(next);
      return true;
    },
  });

  // Notes: written when the area loses focus, when the slide changes and when the console closes.
  const [draft, setDraft] = useState<{ slide: number; text: string } | null>(null);
  const draftRef = useRef(draft);
  draftRef.current = draft;
  const commitNotes = useCallback(() => {
    const d = draftRef.current;
    if (!d) return;
    draftRef.current = null;
    setDraft(null);
    const old = outside.current.store.getState().pres?.slides.find((s) => s.id === d.slide)?.notes ?? "";
    if (old !== d.text) void outside.current.setNotes(d.slide, d.text);
  }, []);
  useEffect(() => commitNotes, [slide?.id, commitNotes]);

  const [size, setSize] = useState({ width: window.innerWidth, height: window.innerHeight });
  useEffect(() => {
    const onResize = () => setSize({ width: window.innerWidth, height: window.innerHeight });
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);

  const t0 = now.current();
  const paused = timer.pausedAt !== null;
  const count = nav.count;
  const steps = nav.steps[nav.index] ?? 0;
  const nextView: { slide: Slide; step: number } | "end" | null = nav.ended
    ? null
    : nav.step < steps
      ? slide ? { slide, step: nav.step + 1 } : null
      : nav.index + 1 < count
        ? { slide: p.slides[nav.index + 1]!, step: 0 }
        : "end";
  const currentW = Math.max(160, Math.min(size.width * 0.62, (size.height - 220) * (slideW / slideH)));
  const scale = currentW / slideW;
  const zoom = zoomTransform(currentW, slideH * scale, tools.zoom, tools.focus);
  // The notes as the presentation holds them now (the show's copies are taken at the start).
  const storedNotes = slide ? ((p.pres.slides ?? []).find((s) => s.id === slide.id)?.notes ?? "") : "";
  const notesText = draft && slide && draft.slide === slide.id ? draft.text : storedNotes;
  const sizeAt = NOTES_SIZES.indexOf(notesSize);
  const stepSize = (d: 1 | -1) => {
    const n = NOTES_SIZES[Math.min(NOTES_SIZES.length - 1, Math.max(0, (sizeAt < 0 ? NOTES_SIZES.indexOf(DEFAULT_NOTES_SIZE) : sizeAt) + d))]!;
    setNotesSize(n);
    p.store.settings?.setNotesSize(n);
  };
  const clock = new Date(t0).toLocaleTimeString(language, { hour: "2-digit", minute: "2-digit" });
  const sections = deck.sections ?? [];
  const sectionAt = (s: Slide) => sections.find((x) => x.slideIds?.[0] === s.id);

  return (
    <div data-testid="presenter-console" role="dialog" aria-label={t("dravo.presenterView")} className="fixed inset-0 z-[100] flex flex-col bg-neutral-950 text-white select-none" data-index={nav.index} data-step={nav.step} data-blank={nav.blank} data-ended={nav.ended ? "1" : "0"} data-audience={heard ? "1" : "0"}>
      <div className="flex items-center gap-3 border-b border-white/10 px-4 py-2">
        <span data-testid="presenter-timer" className="text-2xl tabular-nums" style={{ opacity: paused ? 0.5 : 1 }}>{formatClock(elapsedMs(timer, t0))}</span>
        <button type="button" data-testid="timer-pause" className={button} onClick={() => setTimer((r) => togglePause(r, now.current()))}>{t(paused ? "dravo.resumeTimer" : "dravo.pauseTimer")}</button>
        <button type="button" className={button} onClick={() => setTimer((r) => resetConsole(r, now.current()))}>{t("dravo.resetTimer")}</button>
        <span className="text-sm text-white/60">{t("dravo.slideTime")}</span>
        <span data-testid="presenter-slide-timer" className="tabular-nums">{formatClock(slideMs(timer, t0))}</span>
        <span data-testid="console-counter" className="text-sm">{nav.ended ? t("dravo.end") : t("dravo.slideOf", { n: nav.index + 1, count })}</span>
        {nav.autoStopped && <span className="text-sm text-white/60">{t("dravo.autoStopped")}</span>}
        {status && <span data-testid="console-status" className="text-sm text-amber-400">{t(status)}</span>}
        <span className="ml-auto tabular-nums text-white/70">{clock}</span>
      </div>
      <div className="flex min-h-0 flex-1 gap-4 p-4">
        <div className="flex flex-col gap-2">
          <div data-testid="console-current" className="relative overflow-hidden bg-black" style={{ width: currentW, height: slideH * scale }}>
            {slide && !nav.ended && (
              <div className="absolute inset-0" style={{ transformOrigin: "0 0", transform: `translate(${zoom.tx}px, ${zoom.ty}px) scale(${zoom.scale})`, opacity: nav.blank === "none" ? 1 : 0.3 }}>
                <AnimatedSlide
                  pres={p.pres} slide={slide} media={p.media} mediaVersion={p.mediaVersion} {...(p.paths ? { paths: p.paths } : {})}
                  scale={scale} step={nav.step} timeline={timelineOf(slide)} entry={{ played: true }}
                />
                {nav.blank === "none" && <InkLayer slideW={slideW} slideH={slideH} scale={scale} slideId={slide.id} tools={tools} readOnly={false} onTools={setTools} />}
              </div>
            )}
            {(nav.blank !== "none" || nav.ended) && (
              <div data-testid="console-screen" className="absolute inset-0 flex items-center justify-center text-lg">
                {t(nav.ended ? "dravo.end" : nav.blank === "black" ? "dravo.blackScreen" : "dravo.whiteScreen")}
              </div>
            )}
          </div>
          <div className="flex items-center gap-2">
            <button type="button" className={button} onClick={() => dispatch({ type: "prev" })}>{t("dravo.previous")}</button>
            <button type="button" className={button} onClick={() => dispatch({ type: "next" })}>{t("dravo.next")}</button>
            <button type="button" className={button} aria-pressed={nav.blank === "black"} onClick={() => dispatch({ type: "blank", color: "black" })}>{t("dravo.blackScreen")}</button>
            <button type="button" className={button} aria-pressed={nav.blank === "white"} onClick={() => dispatch({ type: "blank", color: "white" })}>{t("dravo.whiteScreen")}</button>
            <ShowToolbar tools={tools} onTools={setTools} inline />
            {p.desktop && (
              <button type="button" data-testid="swap-displays" className={button} title={t("dravo.swapDisplaysTip")} onClick={() => void swapDisplays()}>{t("dravo.swapDisplays")}</button>
            )}
            <button type="button" className={`${button} ml-auto`} onClick={() => dispatch({ type: "exit" })}>{t("dravo.endShow")}</button>
          </div>
        </div>
        <div className="flex min-w-0 flex-1 flex-col gap-2">
          <h2 className="text-sm uppercase text-white/60">{t("dravo.nextHeading")}</h2>
          <div data-testid="console-next" className="bg-black" style={{ width: Math.min(320, size.width * 0.25), minHeight: 40 }}>
            {nextView === "end" ? (
              <div className="p-2 text-sm">{t("dravo.end")}</div>
            ) : nextView ? (
              <AnimatedSlide
                pres={p.pres} slide={nextView.slide} media={p.media} mediaVersion={p.mediaVersion} {...(p.paths ? { paths: p.paths } : {})}
                scale={Math.min(320, size.width * 0.25) / slideW} step={nextView.step} timeline={timelineOf(nextView.slide)} still
              />
            ) : null}
          </div>
          <div className="flex items-center gap-2">
            <h2 className="text-sm uppercase text-white/60">{t("dravo.notes")}</h2>
            <button type="button" className={button} aria-label={t("dravo.smallerNotes")} title={t("dravo.smallerNotes")} disabled={sizeAt === 0} onClick={() => stepSize(-1)}>A−</button>
            <button type="button" className={button} aria-label={t("dravo.largerNotes")} title={t("dravo.largerNotes")} disabled={sizeAt === NOTES_SIZES.length - 1} onClick={() => stepSize(1)}>A+</button>
          </div>
          <textarea
            data-testid="console-notes" className="min-h-0 flex-1 resize-none rounded bg-neutral-900 p-2" style={{ fontSize: notesSize }}
            placeholder={t("dravo.noNotes")} readOnly={nav.ended || !slide} value={nav.ended ? "" : notesText}
            onChange={(e) => slide && setDraft({ slide: slide.id, text: e.target.value })}
            onBlur={commitNotes}
            onKeyDown={(e) => {
              if (e.key === "Escape") {
                e.stopPropagation();
                e.currentTarget.blur();
              }
            }}
          />
        </div>
      </div>
      <div ref={strip} className="flex gap-2 overflow-x-auto border-t border-white/10 p-2">
        {p.slides.map((s, i) => {
          const section = sectionAt(s);
          return (
            <div key={`${s.id}-${i}`} className="flex items-end gap-1">
              {section && <span data-testid="console-section" className="text-[10px] uppercase text-white/50" style={{ writingMode: "vertical-rl" }}>{section.name}</span>}
              <button
                type="button" data-testid="console-strip-item" aria-label={t("dravo.slideN", { n: i + 1 })} aria-current={i === nav.index}
                className="flex flex-col items-center text-xs" style={{ outline: i === nav.index ? "2px solid #f97316" : "none" }}
                onClick={() => dispatch({ type: "goto", index: i })}
              >
                <ShowThumb pres={p.pres} slide={s} width={112} media={p.media} mediaVersion={p.mediaVersion} {...(p.paths ? { paths: p.paths } : {})} timelineOf={timelineOf} />
                <span>{i + 1}</span>
              </button>
            </div>
          );
        })}
      </div>
      {tools.seeAll && (
        <SeeAllGrid
          pres={p.pres} slides={p.slides} current={nav.index} width={size.width} media={p.media} mediaVersion={p.mediaVersion}
          {...(p.paths ? { paths: p.paths } : {})} timelineOf={timelineOf}
          onPick={(i) => {
            setTools((x) => ({ ...x, seeAll: false }));
            dispatch({ type: "goto", index: i });
          }}
        />
      )}
      {askInk && (
        <KeepQuestion
          testId="ink-confirm" title={t("dravo.ink.title")} text={t("dravo.ink.keep")} yes={t("dravo.ink.yes")} no={t("dravo.ink.no")}
          onYes={() => void outside.current.onKeepInk(toolsRef.current.ink).then(finish, finish)} onNo={finish}
        />
      )}
    </div>
  );
}
