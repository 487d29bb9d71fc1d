// Starting a show from the editor and the player over the editor while it
// runs: the editor's current slide follows the show.

import { useLayoutEffect, useMemo, useRef, useState } from "react";

import type { EditorStore } from "../../document/store/editor_store";
import type { EditorState } from "../../document/store/state";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { loadDrawnWith } from "../../render/scene/builtin_table_styles_loader";
import { useTranslation } from "../../platform/ui_language/react";
import { applyTimings, keepInk } from "../../document/store/ops/show";
import { selectSlide, setNotes } from "../../document/store/ops/slides";
import { setView } from "../../document/store/ops/view";
import { openAudienceLink, type AudienceLink } from "./audience_link";
import { showSlides, showStart } from "./navigation";
import { Player } from "./Player";
import { PresenterConsole } from "./PresenterConsole";
import type { Stroke } from "./tools";

export type ShowFrom = "first" | "current" | "presenter" | "rehearse" | "record" | "recordCurrent";

/** A running show, as the root view holds it. */
export interface ShowRun {
  readonly mode: "single" | "presenter";
  readonly customShow: number | null;
  /** Rehearsing or recording timings. */
  readonly timing?: "rehearse" | "record";
  /** The editor's current slide when the show started. */
  readonly current: number | null;
  readonly seq: number;
}

let runs = 0;

/**
 * Gets the editor ready for a show and answers the run to start, or null
 * when there is nothing to present: commits the text edit in progress,
 * waits for the chart code when the deck has charts, leaves the reading
 * view and, from the beginning, makes the show's first slide current (or
 * picks the settings' custom show).
 */
export async function prepareShow(store: EditorStore, from: ShowFrom, customShow: number | null = null): Promise<ShowRun | null> {
  const pres = store.getState().pres;
  if (!pres || pres.slides.length === 0) return null;
  await store.finishTextEdit();
  // The show draws its charts and its tables' styles from the start:
  // filtered nodes are kept as bitmaps.
  await loadDrawnWith([pres.slides, pres.layouts, pres.master]);
  if (store.getState().view === "reading") await setView(store, "normal");
  const timing = from === "rehearse" ? "rehearse" : from === "record" || from === "recordCurrent" ? "record" : undefined;
  const fromStart = from === "first" || from === "rehearse" || from === "record";
  let custom = timing ? null : customShow;
  if (fromStart && custom === null) {
    const start = showStart(pres, timing ? { [timing]: true } : {});
    if ("customShow" in start) custom = start.customShow;
    else if (start.slide !== null && start.slide !== store.getState().current) await selectSlide(store, start.slide);
  }
  const current = store.getState().current;
  if (from === "presenter" && current === null) return null;
  // Every slide of the range hidden and the current slide outside it: nothing is presented.
  if (showSlides(store.getState().pres ?? pres, { customShow: custom, currentSlide: current }).slides.length === 0) return null;
  return { mode: from === "presenter" ? "presenter" : "single", customShow: custom, current, seq: ++runs, ...(timing ? { timing } : {}) };
}

export interface ShowHostProps {
  store: EditorStore;
  state: EditorState;
  run: ShowRun;
  paths?: ShapePathCache;
  /** A second window can be opened here (not mobile, not the compact layout). */
  canLink?: boolean;
  /** The desktop host (Swap displays). */
  desktop?: boolean;
  onEnd: () => void;
}

/** The presenter's fallback notes over the single view. */
function NotesOverlay({ notes, open, onToggle }: { notes: string; open: boolean; onToggle(): void }) {
  const { t } = useTranslation();
  const stop = (e: { stopPropagation(): void }) => e.stopPropagation();
  return (
    <>
      <button
        type="button" data-testid="notes-overlay-toggle" aria-pressed={open} title={t("dravo.notesFallbackTip")}
        className="absolute bottom-4 left-4 rounded bg-black/60 px-3 py-1 text-sm text-white" style={{ zIndex: 8 }}
        onClick={(e) => {
          stop(e);
          onToggle();
        }}
        onPointerDown={stop} onPointerUp={stop}
      >
        {t("dravo.notes")}
      </button>
      {open && (
        <div
          data-testid="notes-overlay" className="absolute bottom-14 left-1/2 -translate-x-1/2 overflow-auto whitespace-pre-wrap rounded bg-black/80 p-3 text-white"
          style={{ maxHeight: "40%", width: "min(90%, 48rem)", zIndex: 8 }} onClick={stop} onPointerDown={stop} onPointerUp={stop}
        >
          {notes || t("dravo.noNotes")}
        </div>
      )}
    </>
  );
}

export function ShowHost({ store, state, run, paths, canLink = false, desktop = false, onEnd }: ShowHostProps) {
  const { t } = useTranslation();
  const pres = state.pres;
  // The list is taken once per run: edits made meanwhile (notes, timings) show in the next run.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- once per run
  const list = useMemo(() => (pres ? showSlides(pres, { customShow: run.customShow, currentSlide: run.current, ...(run.timing ? { [run.timing]: true } : {}) }) : null), [run.seq]);
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  // Whether the run has an audience window is settled as it starts.
  const [linked] = useState(() => run.mode === "presenter" && canLink && list !== null && list.slides.length > 0);
  // The audience link of a presenter run, opened once per run when the run
  // first shows, never while rendering: a render may be set aside for a more
  // urgent update and made again, and a link opened there was a second
  // audience window on a channel nobody listened to. The console it goes to
  // closes it.
  const opened = useRef<AudienceLink | null>(null);
  const [link, setLink] = useState<AudienceLink | null>(null);
  useLayoutEffect(() => {
    if (!linked || !list) return;
    opened.current ??= openAudienceLink({
      choice: store.settings?.audienceScreen() ?? "auto",
      monitorLabel: (n) => t("dravo.monitor.n", { n }),
      title: `Corvane Dravo – ${t("dravo.slideShow")}`,
      count: () => list.slides.length,
    });
    setLink(opened.current);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once per run
  }, []);
  // Without a link the presenter gets the single view with the notes overlay (open when a window was refused).
  const [single, setSingle] = useState(!linked);
  const [notesOpen, setNotesOpen] = useState(false);
  const [shown, setShown] = useState<number | null>(null);
  if (!pres || !list || list.slides.length === 0) return null;
  const onSlide = (id: number) => {
    setShown(id);
    if (store.getState().current !== id && store.getState().pres?.slides.some((s) => s.id === id)) void selectSlide(store, id);
  };
  const ink = (i: ReadonlyMap<number, readonly Stroke[]>) => keepInk(store, i);
  if (linked && !single) {
    // Nothing until the link is open, which is before the page is next painted.
    if (!link) return null;
    return (
      <PresenterConsole
        key={run.seq} store={store} pres={pres} slides={list.slides} startIndex={list.start} loop={list.loop} media={media} mediaVersion={state.mediaVersion}
        {...(paths ? { paths } : {})} link={link} desktop={desktop} onSlide={onSlide} onKeepInk={ink} setNotes={(slide, text) => setNotes(store, slide, text)}
        onNoWindow={() => {
          setNotesOpen(true);
          setSingle(true);
        }}
        onEnd={onEnd}
      />
    );
  }
  const presenterFallback = run.mode === "presenter";
  const notes = pres.slides.find((s) => s.id === shown)?.notes ?? "";
  return (
    <Player
      key={run.seq} pres={pres} slides={list.slides} {...(paths ? { paths } : {})} startIndex={list.start} loop={list.loop} media={media} mediaVersion={state.mediaVersion}
      onSlide={onSlide} onEnd={onEnd} tools={!presenterFallback} {...(run.timing ? { timing: run.timing } : {})}
      onKeepInk={ink} onApplyTimings={(times) => applyTimings(store, times)}
      extra={presenterFallback ? <NotesOverlay notes={notes} open={notesOpen} onToggle={() => setNotesOpen((o) => !o)} /> : undefined}
    />
  );
}
