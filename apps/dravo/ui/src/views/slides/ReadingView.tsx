// The reading view: the presentation played in the window over the editor,
// with a control bar, a slide menu and no automatic advance, loop, links,
// media overlay or show tools. Each new position becomes the editor's
// current slide.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";

import { useTranslation } from "../../platform/ui_language/react";
import type { PresentationData, Slide } from "../../platform/model/generated";
import { useShowKeys } from "../show/show_keys";
import { navigate, navStateFor, nextVisit, markPlayed, type NavState, type ShowAction, type Visit } from "../show/navigation";
import { fitBox, ShowSlide } from "../show/ShowSlide";
import { useShowTimelines } from "../show/show_timeline";
import { selectSlide } from "../../document/store/ops/slides";
import { setView } from "../../document/store/ops/view";
import { paragraphText } from "../../document/store/edit_text";
import { textBodyOf } from "../../document/store/ops/context";
import type { SlideViewsProps } from "./SlideList";

const BAR_PX = 32;

/** The slides the reading view plays and where it starts: the slides not hidden, the current one kept. */
export function readingSlides(pres: Pick<PresentationData, "slides">, current: number | null): { slides: Slide[]; start: number } {
  const slides = (pres.slides ?? []).filter((s) => !s.hidden || s.id === current).map((s) => {
    if (s.transition?.advanceAfterMs == null) return s;
    const transition = { ...s.transition };
    delete transition.advanceAfterMs;
    return { ...s, transition };
  });
  return { slides, start: Math.max(0, slides.findIndex((s) => s.id === current)) };
}

/** A slide's title text for the menu: its title placeholder's paragraphs joined by spaces, trimmed. */
export function slideTitleText(slide: Slide): string {
  const title = (slide.shapes ?? []).find((s) => (s.placeholder === "title" || s.placeholder === "centeredTitle") && s.kind.kind === "auto");
  return (textBodyOf(title)?.paragraphs ?? []).map(paragraphText).join(" ").trim();
}

export function ReadingView({ store, state: editor, paths, onSlideShow }: SlideViewsProps & { readonly onSlideShow: () => void }) {
  const { t } = useTranslation();
  const pres = editor.pres!;
  // The list is fixed when the view opens.
  const [{ slides, start }] = useState(() => readingSlides(pres, editor.current));
  const { slideW, slideH, timelineOf } = useShowTimelines(pres);
  const media = useMemo(() => ({ get: (id: number) => store.mediaUrl(id) }), [store]);
  const [nav, setNav] = useState<NavState>(() => navStateFor(slides, start, false));
  const [visit, setVisit] = useState<Visit>(() => nextVisit(null, nav.index, 0));
  const [menuOpen, setMenuOpen] = useState(false);
  const [size, setSize] = useState({ width: window.innerWidth, height: window.innerHeight });
  const navRef = useRef(nav);
  navRef.current = nav;

  const close = useCallback(() => void setView(store, "normal"), [store]);
  const dispatch = useCallback((a: ShowAction) => {
    const before = navRef.current;
    const after = navigate(before, a);
    if (after === null) return close();
    if (after.index !== before.index) {
      setVisit((v) => nextVisit(v, after.index, before.step));
      const s = slides[after.index];
      if (s) void selectSlide(store, s.id);
    }
    navRef.current = after;
    setNav(after);
  }, [slides, store, close]);

  useShowKeys({ dispatch });

  useEffect(() => {
    const onResize = () => setSize({ width: window.innerWidth, height: window.innerHeight });
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);

  const areaH = Math.max(0, size.height - BAR_PX);
  const box = fitBox(slideW, slideH, size.width, areaH);
  const slide = slides[nav.index];
  const shown = nav.blank === "none" && !nav.ended && !!slide;
  const button = "rounded px-2 py-0.5 text-white/80 hover:bg-white/10 hover:text-white";
  return (
    <div data-testid="reading-view" role="dialog" aria-label={t("dravo.view.reading")} data-index={nav.index} data-slide={slide?.id} data-step={nav.step}
      data-ended={nav.ended ? "1" : "0"} className="fixed inset-0 z-[90] flex select-none flex-col bg-black">
      <div
        data-testid="reading-area"
        className="relative isolate flex min-h-0 flex-1 items-center justify-center overflow-hidden"
        style={{ background: nav.blank === "white" ? "#ffffff" : "#000000" }}
        onClick={(e) => {
          if (nav.ended) return dispatch({ type: "next" });
          const r = e.currentTarget.getBoundingClientRect();
          dispatch(e.clientX - r.left < r.width / 2 ? { type: "prev" } : { type: "next", via: "click" });
        }}
      >
        {shown && (
          <div className="relative" style={{ width: box.w, height: box.h }}>
            <ShowSlide
              pres={pres} slides={slides} visit={visit} step={nav.step} media={media} mediaVersion={editor.mediaVersion}
              {...(paths ? { paths } : {})} fired={[]} width={size.width} height={areaH} timelineOf={timelineOf}
              onMark={(what) => setVisit((v) => (v.seq === visit.seq ? markPlayed(v, what) : v))}
            />
          </div>
        )}
        {nav.ended && <div data-testid="reading-end" className="absolute inset-x-0 top-4 text-center text-lg text-white">{t("dravo.endClick")}</div>}
      </div>
      <div data-testid="reading-bar" className="relative flex h-8 shrink-0 items-center gap-1 bg-neutral-900 px-3 text-xs text-white/80">
        <span data-testid="reading-counter">{t("dravo.slideOf", { n: nav.index + 1, count: nav.count })}</span>
        <span className="flex-1" />
        <button type="button" className={button} aria-label={t("dravo.reading.previous")} title={t("dravo.reading.previous")} onClick={() => dispatch({ type: "prev" })}>◀</button>
        <button type="button" data-testid="reading-menu" className={button} aria-expanded={menuOpen} onClick={() => setMenuOpen((o) => !o)}>{t("dravo.reading.menu")}</button>
        <button type="button" className={button} aria-label={t("dravo.reading.next")} title={t("dravo.reading.next")} onClick={() => dispatch({ type: "next" })}>▶</button>
        <span className="mx-1 h-4 w-px bg-white/30" />
        <button type="button" className={button} onClick={close}>{t("dravo.master.normal")}</button>
        <button type="button" className={button} onClick={() => void setView(store, "sorter")}>{t("dravo.view.sorter")}</button>
        <button type="button" className={button} onClick={onSlideShow}>{t("dravo.slideShow")}</button>
        {menuOpen && (
          <div role="menu" aria-label={t("dravo.reading.menu")} data-testid="reading-menu-list"
            className="absolute bottom-9 right-3 w-64 overflow-y-auto rounded border border-white/20 bg-neutral-900 py-1 text-sm" style={{ maxHeight: 320 }}>
            {slides.map((s, i) => (
              <button key={s.id} type="button" role="menuitem" className="block w-full truncate px-3 py-1 text-left hover:bg-white/10"
                onClick={() => {
                  setMenuOpen(false);
                  dispatch({ type: "goto", index: i });
                }}>
                {`${pres.slides.findIndex((x) => x.id === s.id) + 1}. ${slideTitleText(s) || t("dravo.slideN", { n: pres.slides.findIndex((x) => x.id === s.id) + 1 })}`}
              </button>
            ))}
            <div role="separator" className="my-1 h-px bg-white/20" />
            <button type="button" role="menuitem" className="block w-full px-3 py-1 text-left hover:bg-white/10" onClick={close}>{t("dravo.reading.end")}</button>
          </div>
        )}
      </div>
    </div>
  );
}
