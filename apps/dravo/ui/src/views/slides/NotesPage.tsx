// The notes page view: the current slide on a printed page of 7.5 × 10
// inches with its speaker notes under it, the notes written back when the
// field loses focus, when the slide changes and when the view closes.
import { useEffect, useRef, useState } from "react";
import { Layer, Stage } from "react-konva";

import { SlideScene } from "../../render/scene/SlideScene";
import { selectSlide, setNotes } from "../../document/store/ops/slides";
import type { SlideViewsProps } from "./SlideList";
import { useSlideViews } from "./slide_views";
import { EMU_PER_PX, PT_PER_INCH } from "../../render/geometry/units";

const PAGE_W = 7.5;
const PAGE_H = 10;
const MARGIN = 0.75;

export interface NotesPageLayout {
  /** Pixels per inch. */
  readonly v: number;
  readonly page: { readonly x: number; readonly y: number; readonly w: number; readonly h: number };
  /** Boxes inside the page. */
  readonly slide: { readonly x: number; readonly y: number; readonly w: number; readonly h: number };
  readonly notes: { readonly x: number; readonly y: number; readonly w: number; readonly h: number };
  readonly fontPx: number;
}

/** The page, slide box and notes field for an area of `width` × `height` px and a slide of that aspect (width / height). */
export function notesPageLayout(width: number, height: number, aspect: number): NotesPageLayout {
  const v = Math.max(0, Math.min((width - 32) / PAGE_W, (height - 32) / PAGE_H));
  const pw = PAGE_W * v;
  const ph = PAGE_H * v;
  const m = MARGIN * v;
  const a = aspect > 0 ? aspect : 16 / 9;
  const sw = Math.min(pw - 2 * m, 0.45 * (ph - 2 * m) * a);
  const sh = sw / a;
  const band = 0.45 * (ph - 2 * m);
  const slide = { x: (pw - sw) / 2, y: m + (band - sh) / 2, w: sw, h: sh };
  const top = slide.y + sh + 0.35 * v;
  const notes = { x: m, y: top, w: pw - 1.5 * v, h: Math.max(20, ph - m - top) };
  return { v, page: { x: (width - pw) / 2, y: (height - ph) / 2, w: pw, h: ph }, slide, notes, fontPx: Math.max(8, (12 * v) / PT_PER_INCH) };
}

export function NotesPage({ store, state, paths, width, height }: SlideViewsProps & { readonly width: number; readonly height: number }) {
  const { t, deck, media, slides } = useSlideViews(store, state);
  const index = slides.findIndex((s) => s.id === state.current);
  const slide = index >= 0 ? slides[index] : null;
  const [draft, setDraft] = useState<{ slide: number; text: string } | null>(null);
  const latest = useRef(draft);
  latest.current = draft;

  const flush = () => {
    const d = latest.current;
    if (!d) return;
    latest.current = null;
    setDraft(null);
    void setNotes(store, d.slide, d.text);
  };
  // A change of slide, and the view going away, write the pending notes.
  useEffect(() => flush, [state.current]); // eslint-disable-line react-hooks/exhaustive-deps -- the cleanup writes the notes on a change of slide; flush reads the draft through a ref

  if (!deck || !slide) return <div data-testid="notes-page" className="flex-1" />;
  const sw = deck.slideSize.w / EMU_PER_PX;
  const sh = deck.slideSize.h / EMU_PER_PX;
  const L = notesPageLayout(width, height, sw / sh);
  const scale = sw > 0 ? L.slide.w / sw : 0;
  const text = draft && draft.slide === slide.id ? draft.text : (slide.notes ?? "");
  return (
    <div
      data-testid="notes-page"
      className="relative shrink-0"
      style={{ width, height }}
      onKeyDown={(e) => {
        if (e.key !== "PageDown" && e.key !== "PageUp") return;
        const to = index + (e.key === "PageDown" ? 1 : -1);
        e.preventDefault();
        if (to >= 0 && to < slides.length) void selectSlide(store, slides[to].id);
      }}
    >
      <div
        data-testid="notes-page-sheet"
        className="absolute bg-white shadow-lg"
        style={{ left: L.page.x, top: L.page.y, width: L.page.w, height: L.page.h }}
      >
        <div
          data-testid="notes-page-slide"
          className="absolute overflow-hidden"
          style={{ left: L.slide.x, top: L.slide.y, width: L.slide.w, height: L.slide.h, outline: "1px solid #a3a3a3" }}
        >
          {scale > 0 && (
            <Stage width={Math.max(1, Math.floor(L.slide.w))} height={Math.max(1, Math.floor(L.slide.h))} scaleX={scale} scaleY={scale} listening={false}>
              <Layer>
                <SlideScene deck={deck} slide={slide} media={media} mediaVersion={state.mediaVersion} {...(paths ? { paths } : {})} />
              </Layer>
            </Stage>
          )}
        </div>
        <textarea
          data-testid="notes-page-text"
          aria-label={t("dravo.speakerNotes")}
          placeholder={t("dravo.addNotes")}
          className="absolute resize-none border border-dashed border-neutral-400 bg-transparent p-1 text-black outline-none"
          style={{ left: L.notes.x, top: L.notes.y, width: L.notes.w, height: L.notes.h, fontSize: `${L.fontPx}px`, boxSizing: "border-box" }}
          value={text}
          onChange={(e) => setDraft({ slide: slide.id, text: e.currentTarget.value })}
          onBlur={flush}
        />
        <span
          data-testid="notes-page-number"
          className="absolute text-neutral-500"
          style={{ right: 0.75 * L.v, bottom: 0.375 * L.v, fontSize: 10 }}
        >
          {index + 1}
        </span>
      </div>
    </div>
  );
}
