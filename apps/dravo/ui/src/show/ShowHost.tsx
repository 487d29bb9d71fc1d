// Starting a show from the editor and the player over the editor while it
// runs: the editor's current slide follows the show.

import { useMemo } from "react";

import type { EditorStore } from "../store/editor_store";
import type { EditorState } from "../store/state";
import type { ShapePathCache } from "../store/shape_paths";
import { selectSlide } from "../store/ops/slides";
import { setView } from "../store/ops/view";
import { showSlides, showStart } from "./navigation";
import { Player } from "./Player";

export type ShowFrom = "first" | "current" | "presenter";

/** A running show, as the root view holds it. */
export interface ShowRun {
  readonly mode: "single" | "presenter";
  readonly customShow: number | null;
  /** The editor's current slide when the show started. */
  readonly current: number | null;
  readonly seq: number;
}

let runs = 0;

/**
 * Gets the editor ready for a show and answers the run to start, or null
 * when there is nothing to present: commits the text edit in progress,
 * leaves the reading view and, from the beginning, makes the show's first
 * slide current (or picks the settings' custom show).
 */
export async function prepareShow(store: EditorStore, from: ShowFrom, customShow: number | null = null): Promise<ShowRun | null> {
  const pres = store.getState().pres;
  if (!pres || pres.slides.length === 0) return null;
  await store.finishTextEdit();
  if (store.getState().view === "reading") await setView(store, "normal");
  let custom = customShow;
  if (from === "first" && custom === null) {
    const start = showStart(pres);
    if ("customShow" in start) custom = start.customShow;
    else if (start.slide !== null && start.slide !== store.getState().current) await selectSlide(store, start.slide);
  }
  const current = store.getState().current;
  if (from === "presenter" && current === null) return null;
  // Every slide of the range hidden and the current slide outside it: nothing is presented.
  if (showSlides(store.getState().pres ?? pres, { customShow: custom, currentSlide: current }).slides.length === 0) return null;
  return { mode: from === "presenter" ? "presenter" : "single", customShow: custom, current, seq: ++runs };
}

export function ShowHost({ store, state, run, paths, onEnd }: { store: EditorStore; state: EditorState; run: ShowRun; paths?: ShapePathCache; onEnd: () => void }) {
  const pres = state.pres;
  // The list is taken once per run: edits made meanwhile (notes, timings) show in the next run.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const list = useMemo(() => (pres ? showSlides(pres, { customShow: run.customShow, currentSlide: run.current }) : null), [run.seq]);
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  if (!pres || !list || list.slides.length === 0) return null;
  return (
    <Player
      key={run.seq} pres={pres} slides={list.slides} {...(paths ? { paths } : {})} startIndex={list.start} loop={list.loop} media={media} mediaVersion={state.mediaVersion}
      onSlide={(id) => {
        if (store.getState().current !== id && store.getState().pres?.slides.some((s) => s.id === id)) void selectSlide(store, id);
      }}
      onEnd={onEnd}
    />
  );
}
