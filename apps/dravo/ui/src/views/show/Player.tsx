// The slide-show player: the open presentation full screen, one slide at a
// time, stepping through each slide's animations and then on to the next,
// with its keys, pointer and touch gestures, automatic advance, custom-show
// jumps, the black and white screens and the end screen.

import { useEffect, useMemo, useRef, type ReactNode } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { PresentationData, Slide } from "../../platform/model/generated";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { mediaCommands, type MediaCommand } from "./overlay";
import { waitFor } from "./long_wait";
import { markPlayed, navStateFor, type ShowAction } from "./navigation";
import { usePlayerRefs, type MirrorState } from "./player_refs";
import { ShowEndQuestions } from "./ShowEndQuestions";
import { ShowOverlay } from "./ShowOverlay";
import { useShowKeys } from "./show_keys";
import { fitBox, ShowSlide } from "./ShowSlide";
import { useShowTimelines } from "./show_timeline";
import { ShowSounds } from "./sounds";
import { InkLayer, RehearseBar, SeeAllGrid, ShowToolbar, TouchMenu } from "./ShowTools";
import { formatClock, rehearsalSlideMs, rehearsalTotalMs, startRehearsal } from "./timing";
import { startTools, zoomTransform, type Stroke, type ToolsState } from "./tools";
import { useAutoAdvance } from "./use_auto_advance";
import { useCursorHidden } from "./use_cursor_hidden";
import { useShowFullScreen } from "./use_full_screen";
import { usePlayerNav } from "./use_player_nav";
import { usePlayerTools } from "./use_player_tools";
import { useRehearsal } from "./use_rehearsal";
import { useShowEnd } from "./use_show_end";
import { useShowGestures } from "./use_show_gestures";
import { useWindowSize } from "./use_window_size";
import { emuToPx } from "../../render/geometry/units";

export type { MirrorState };

/** The deck a show plays, from where, and what its slides draw with: the player's and the presenter console's. */
export interface ShowDeck {
  pres: PresentationData;
  slides: readonly Slide[];
  startIndex: number;
  loop: boolean;
  media: { get(id: number): string | undefined };
  mediaVersion: number;
  paths?: ShapePathCache;
}

export interface PlayerProps extends ShowDeck {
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

export function Player(p: PlayerProps) {
  const { t } = useTranslation();
  const mirror = p.mirror;
  const mirrored = mirror !== undefined;
  const toolsOn = !mirrored && p.tools !== false;
  const outside = { onAction: p.onAction, onKeepInk: p.onKeepInk, onApplyTimings: p.onApplyTimings, timing: p.timing, toolsOn, onEnd: p.onEnd, onSlide: p.onSlide };
  const refs = usePlayerRefs(() => {
    const clock = p.now ?? Date.now;
    return {
      state: navStateFor(p.slides, p.startIndex, p.loop), list: { slides: p.slides, returns: [] }, tools: startTools(p.pres.showSettings?.penColor),
      rehearsal: p.timing ? startRehearsal(clock()) : null, clock, outside,
    };
  });
  refs.clock.current = p.now ?? Date.now;
  refs.outside.current = outside;
  const { deck, slideW, slideH, timelineOf } = useShowTimelines(p.pres);
  const sounds = useMemo(() => new ShowSounds(), []);
  const root = useRef<HTMLDivElement>(null);
  const { tools, setOwnTools, toolKey } = usePlayerTools(refs, mirror);
  const end = useShowEnd(refs);
  const { list, state, visit, setVisit, fired, fire, dispatch, onLink } = usePlayerNav(
    { pres: p.pres, slides: p.slides, loop: p.loop, mirrored, mirrorState: mirror?.state ?? null, requestEnd: end.requestEnd }, refs,
  );
  const rehearsal = useRehearsal(refs, p.timing);

  // The editor follows the show from its first slide on.
  useEffect(() => {
    const first = p.slides[state.index];
    if (first) p.onSlide?.(first.id);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, for the slide the show opens on
  }, []);

  // Keys: the tools first while they are on, then the show.
  useShowKeys({ dispatch, resting: () => refs.closing.current, tools: toolKey });

  useShowFullScreen(root, p.fullScreen, mirrored, dispatch, refs.fullScreenAgain);

  useEffect(() => () => sounds.stopAll(), [sounds]);

  const size = useWindowSize();
  const cursorHidden = useCursorHidden();

  const slide = list.slides[state.index];
  const tl = slide ? timelineOf(slide) : undefined;
  useAutoAdvance(state, slide, mirrored, p.wait ?? waitFor, dispatch);

  // Pointer: halves, or thirds after a touch; swipes; taps.
  const { onPointerDown, onPointerUp, onClick, onContextMenu, touchMenu, setTouchMenu } = useShowGestures(refs, mirrored, state.ended, dispatch);

  const commands = useMemo<ReadonlyMap<number, MediaCommand>>(() => {
    if (!tl) return new Map();
    return mediaCommands([...tl.groups.slice(0, state.step + 1), ...tl.firedGroups(fired)]);
  }, [tl, state.step, fired]);

  const box = fitBox(emuToPx(deck.slideSize.w), emuToPx(deck.slideSize.h), size.width, size.height);
  const zoom = zoomTransform(box.w, box.h, tools.zoom, tools.focus);
  const zoomed = zoom.scale !== 1;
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
            if (r.width > 0 && r.height > 0) refs.pointer.current = { x: (e.clientX - r.left) / r.width, y: (e.clientY - r.top) / r.height };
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
              onTrigger={fire}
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
          extra={refs.rehearsal.current && slide && (
            <RehearseBar
              slideMs={rehearsalSlideMs(refs.rehearsal.current, slide.id, refs.clock.current())} totalMs={rehearsalTotalMs(refs.rehearsal.current, slide.id, refs.clock.current())}
              paused={refs.rehearsal.current.paused !== null} format={formatClock} onNext={() => dispatch({ type: "next" })}
              onPause={rehearsal.pause} onRepeat={rehearsal.repeat}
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
      <ShowEndQuestions end={end} refs={refs} />
    </div>
  );
}
