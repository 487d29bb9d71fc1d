// Which slides a show plays, copied for playing, and where it starts.

import type { PresentationData, Slide } from "../model/generated";

export interface ShowStart {
  /** The editor's current slide. */
  current: number | null;
  customShow?: number | null;
  rehearse?: boolean;
  record?: boolean;
}

export interface ShowList {
  slides: Slide[];
  start: number;
  loop: boolean;
  /** The custom show played, when one is. */
  customShow: number | null;
}

/** The playable slides of a custom show, or null when it has none. */
export function customShowSlides(pres: PresentationData, id: number): Slide[] | null {
  const show = (pres.customShows ?? []).find((c) => c.id === id);
  if (!show) return null;
  const byId = new Map((pres.slides ?? []).map((s) => [s.id, s]));
  const out = (show.slideIds ?? []).map((sid) => byId.get(sid)).filter((s): s is Slide => !!s && !s.hidden);
  return out.length > 0 ? out : null;
}

/** Slides as a show plays them: without animations or timings when the settings say so. */
export function forPlaying(pres: PresentationData, slides: readonly Slide[], start: Pick<ShowStart, "rehearse" | "record">): Slide[] {
  const settings = pres.showSettings ?? {};
  const dropTimings = settings.useTimings === false || !!start.rehearse || !!start.record;
  return slides.map((s) => {
    let out = s;
    if (settings.withoutAnimation && (s.animations?.length ?? 0) > 0) out = { ...out, animations: [] };
    if (dropTimings && out.transition && out.transition.advanceAfterMs != null) {
      const { advanceAfterMs: _dropped, ...rest } = out.transition;
      out = { ...out, transition: rest };
    }
    return out;
  });
}

/** The list of a show, or null when it would hold no slide. */
export function showList(pres: PresentationData, start: ShowStart): ShowList | null {
  const all = pres.slides ?? [];
  if (all.length === 0) return null;
  const settings = pres.showSettings ?? {};
  const loop = (!!settings.loop || settings.showType === "kiosk") && !start.rehearse && !start.record;
  if (start.customShow != null) {
    const custom = customShowSlides(pres, start.customShow);
    if (custom) return { slides: forPlaying(pres, custom, start), start: 0, loop, customShow: start.customShow };
  }
  let range = all;
  const r = settings.range;
  if (r) range = all.slice(Math.max(0, r.start - 1), Math.max(0, r.end));
  const slides = range.filter((s) => !s.hidden || s.id === start.current);
  if (slides.length === 0) return null;
  const at = slides.findIndex((s) => s.id === start.current);
  return { slides: forPlaying(pres, slides, start), start: at < 0 ? 0 : at, loop, customShow: null };
}

/** The slide "from the beginning" makes current: the range's first slide that is not hidden. */
export function firstShownSlide(pres: PresentationData): number | null {
  const all = pres.slides ?? [];
  const r = pres.showSettings?.range;
  if (!r) return all.find((s) => !s.hidden)?.id ?? all[0]?.id ?? null;
  const range = all.slice(Math.max(0, r.start - 1), Math.max(0, r.end));
  return range.find((s) => !s.hidden)?.id ?? range[0]?.id ?? all[0]?.id ?? null;
}
