// The presenter console in the document window: timers, the current slide
// with its tools, the next step, editable notes and a slide strip, while the
// audience window mirrors the show over the link's channel. The console
// owns the navigation state; the audience only sends actions back.

import { useCallback, useEffect, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { Slide } from "../../platform/model/generated";
import { NOTES_SIZES } from "../../platform/settings/local";
import { AnimatedSlide } from "./AnimatedSlide";
import { swapDisplays } from "./audience_link";
import { consoleButton as button } from "./console_button";
import { useConsoleRefs, type PresenterConsoleProps } from "./console_refs";
import { ConsoleStrip } from "./ConsoleStrip";
import { ConsoleTopBar } from "./ConsoleTopBar";
import { useShowKeys } from "./show_keys";
import { navigate, navStateFor, type NavState, type ShowAction } from "./navigation";
import { InkLayer, KeepQuestion, SeeAllGrid, ShowToolbar } from "./ShowTools";
import { useShowTimelines } from "./show_timeline";
import { hasInk, startTools, zoomTransform } from "./tools";
import { useAudienceLink } from "./use_audience_link";
import { useConsoleNotes } from "./use_console_notes";
import { useConsoleTimer } from "./use_console_timer";
import { useConsoleTools } from "./use_console_tools";
import { useWindowSize } from "./use_window_size";

export type { PresenterConsoleProps };

export function PresenterConsole(p: PresenterConsoleProps) {
  const { t } = useTranslation();
  const refs = useConsoleRefs(() => ({
    nav: navStateFor(p.slides, p.startIndex, p.loop), tools: startTools(p.pres.showSettings?.penColor), outside: p, now: p.now ?? Date.now,
  }));
  refs.now.current = p.now ?? Date.now;
  refs.outside.current = p;
  const [nav, setNav] = useState<NavState>(() => refs.nav.current);
  refs.nav.current = nav;
  const { tools, setTools, toolKey } = useConsoleTools(refs);
  const [askInk, setAskInk] = useState(false);
  const { deck, slideW, slideH, timelineOf } = useShowTimelines(p.pres);

  const finish = useCallback(() => {
    if (refs.ended.current) return;
    refs.ended.current = true;
    refs.outside.current.onEnd();
  }, [refs]);

  const exit = useCallback(() => {
    if (refs.ended.current) return;
    if (hasInk(refs.tools.current)) {
      refs.askInk.current = true;
      setAskInk(true);
    }
    else finish();
  }, [refs, finish]);

  const dispatch = useCallback((a: ShowAction) => {
    if (refs.ended.current) return;
    const before = refs.nav.current;
    const after = navigate(before, a);
    if (after === null) return exit();
    if (after === before) return;
    refs.nav.current = after;
    setNav(after);
  }, [refs, exit]);

  const { status, heard } = useAudienceLink(p, refs, nav, tools, dispatch, finish);

  // Timers: redrawn every second; a new slide restarts the slide timer.
  const [timer, setTimer] = useConsoleTimer(refs, nav.index);

  const slide = p.slides[nav.index];
  useEffect(() => {
    if (slide) refs.outside.current.onSlide?.(slide.id);
  }, [refs, slide]);

  // Keys: the tools first, then the show.
  useShowKeys({ dispatch, resting: () => refs.ended.current || refs.askInk.current, tools: toolKey });

  const notes = useConsoleNotes(refs, slide);
  const size = useWindowSize();

  const t0 = refs.now.current();
  const count = nav.count;
  const steps = nav.steps[nav.index] ?? 0;
  const nextView: { slide: Slide; step: number } | "end" | null = nav.ended
    ? null
    : nav.step < steps
      ? slide ? { slide, step: nav.step + 1 } : null
      : nav.index + 1 < count
        ? { slide: p.slides[nav.index + 1], step: 0 }
        : "end";
  const currentW = Math.max(160, Math.min(size.width * 0.62, (size.height - 220) * (slideW / slideH)));
  const scale = currentW / slideW;
  const zoom = zoomTransform(currentW, slideH * scale, tools.zoom, tools.focus);

  return (
    <div data-testid="presenter-console" role="dialog" aria-label={t("dravo.presenterView")} className="fixed inset-0 z-[100] flex flex-col bg-neutral-950 text-white select-none" data-index={nav.index} data-step={nav.step} data-blank={nav.blank} data-ended={nav.ended ? "1" : "0"} data-audience={heard ? "1" : "0"}>
      <ConsoleTopBar nav={nav} timer={timer} setTimer={setTimer} at={t0} now={() => refs.now.current()} status={status} />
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
            <button type="button" className={button} aria-label={t("dravo.smallerNotes")} title={t("dravo.smallerNotes")} disabled={notes.sizeAt === 0} onClick={() => notes.stepSize(-1)}>A−</button>
            <button type="button" className={button} aria-label={t("dravo.largerNotes")} title={t("dravo.largerNotes")} disabled={notes.sizeAt === NOTES_SIZES.length - 1} onClick={() => notes.stepSize(1)}>A+</button>
          </div>
          <textarea
            data-testid="console-notes" className="min-h-0 flex-1 resize-none rounded bg-neutral-900 p-2" style={{ fontSize: notes.size }}
            placeholder={t("dravo.noNotes")} readOnly={nav.ended || !slide} value={nav.ended ? "" : notes.text}
            onChange={(e) => slide && notes.edit(slide.id, e.target.value)}
            onBlur={notes.commit}
            onKeyDown={(e) => {
              if (e.key === "Escape") {
                e.stopPropagation();
                e.currentTarget.blur();
              }
            }}
          />
        </div>
      </div>
      <ConsoleStrip
        pres={p.pres} slides={p.slides} sections={deck.sections ?? []} current={nav.index} media={p.media} mediaVersion={p.mediaVersion}
        {...(p.paths ? { paths: p.paths } : {})} timelineOf={timelineOf} onPick={(i) => dispatch({ type: "goto", index: i })}
      />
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
          onYes={() => void refs.outside.current.onKeepInk(refs.tools.current.ink).then(finish, finish)} onNo={finish}
        />
      )}
    </div>
  );
}
