// A slide drawn small on its own non-interactive canvas, drawn only once it
// scrolls into view.
import { memo, useEffect, useLayoutEffect, useRef, useState } from "react";
import { Layer, Stage } from "react-konva";

import type { Slide } from "../../platform/model/generated";
import { SlideScene } from "./SlideScene";
import { deckParts, shownSlideNumber, type Deck } from "./slide";
import type { ShapePathCache } from "../geometry/shape_path_cache";
import { EMU_PER_PX } from "../geometry/units";

export const THUMBNAIL_WIDTH = 152;

/** Captures a pointer for an element; a pointer that is gone already is left alone. */
export function capturePointer(el: Element, pointer: number): void {
  try {
    el.setPointerCapture?.(pointer);
  } catch {
    // no such active pointer: nothing to capture
  }
}

export interface ThumbnailProps {
  readonly deck: Deck;
  readonly slide: Slide;
  readonly width?: number;
  readonly media: { get(id: number): string | undefined };
  readonly mediaVersion: number;
  readonly paths?: ShapePathCache;
  /** A master's or layout's design slide, drawn as its design shows it. */
  readonly design?: "master" | "layout";
  /**
   * Whether the list holding it knows it to lie near the view when it comes
   * into the document: drawn at once when so, once it scrolls near when
   * not, and found out from the layout when the list cannot tell.
   */
  readonly near?: boolean | undefined;
}

/** How near the view a thumbnail comes before it is drawn, in px. */
export const NEAR_PX = 200;

const near = (r: DOMRect, top: number, bottom: number) => r.bottom >= top - NEAR_PX && r.top <= bottom + NEAR_PX && r.width > 0;

/** Whether the element lies within the window and every scrolling box around it, give or take NEAR_PX. */
function inView(el: HTMLElement): boolean {
  const r = el.getBoundingClientRect();
  if (!near(r, 0, window.innerHeight) || r.right < -NEAR_PX || r.left > window.innerWidth + NEAR_PX) return false;
  for (let p = el.parentElement; p && p !== document.body; p = p.parentElement) {
    const style = getComputedStyle(p);
    if (!/(auto|scroll|hidden)/.test(style.overflowY + style.overflowX)) continue;
    const b = p.getBoundingClientRect();
    if (!near(r, b.top, b.bottom) || r.right < b.left - NEAR_PX || r.left > b.right + NEAR_PX) return false;
  }
  return true;
}

/**
 * Whether the element has come near the viewport (true at once without
 * IntersectionObserver). One in view when it is first laid out is drawn in
 * that same frame; the others when they scroll near.
 */
function useSeen(ref: React.RefObject<HTMLElement | null>, near: boolean | undefined): boolean {
  const [seen, setSeen] = useState(typeof IntersectionObserver === "undefined" || near === true);
  // Told where it lies, it need not ask the layout (which, asked during a
  // commit, lays the page out there and then).
  const told = useRef(near !== undefined);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!seen && !told.current && el && inView(el)) setSeen(true);
    // The first layout only: after it, the observer tells.
  }, [ref, seen]);
  useEffect(() => {
    const el = ref.current;
    if (seen || !el) return;
    const o = new IntersectionObserver((entries) => {
      if (entries.some((e) => e.isIntersecting)) {
        setSeen(true);
        o.disconnect();
      }
    }, { rootMargin: `${NEAR_PX}px` });
    o.observe(el);
    return () => o.disconnect();
  }, [ref, seen]);
  return seen;
}

/**
 * Whether a thumbnail draws the same: its slide object, the deck's parts and
 * the slide's number where a shape shows it. A deck made again for another
 * slide order leaves the thumbnails that show no number, or the same one,
 * as they are.
 */
function sameThumbnail(a: ThumbnailProps, b: ThumbnailProps): boolean {
  if (a.slide !== b.slide || a.width !== b.width || a.media !== b.media || a.mediaVersion !== b.mediaVersion || a.paths !== b.paths || a.design !== b.design) return false;
  if (a.deck === b.deck) return true;
  const pa = deckParts(a.deck), pb = deckParts(b.deck);
  return pa.every((p, i) => p === pb[i]) && shownSlideNumber(a.deck, a.slide, a.design) === shownSlideNumber(b.deck, b.slide, b.design);
}

export const Thumbnail = memo(function Thumbnail({ deck, slide, width = THUMBNAIL_WIDTH, media, mediaVersion, paths, design, near }: ThumbnailProps) {
  const ref = useRef<HTMLDivElement>(null);
  const seen = useSeen(ref, near);
  const sw = deck.slideSize.w / EMU_PER_PX;
  const sh = deck.slideSize.h / EMU_PER_PX;
  const w = Math.max(1, Math.round(width));
  const scale = sw > 0 ? w / sw : 0;
  const h = Math.max(1, Math.round(sh * scale));
  return (
    <div ref={ref} data-testid="slide-thumbnail-image" data-drawn={seen ? "" : undefined} className="pointer-events-none bg-white" style={{ width: w, height: h }}>
      {seen && scale > 0 && (
        // The layer listens no more than its stage. Made with no attribute
        // of its own: a layer given one asks for a draw while it is made, which
        // the canvas library then forgets, and is drawn once more in its
        // first frame.
        <Stage width={w} height={h} scaleX={scale} scaleY={scale} listening={false}>
          <Layer>
            <SlideScene deck={deck} slide={slide} media={media} mediaVersion={mediaVersion} {...(paths ? { paths } : {})} {...(design ? { design } : {})} />
          </Layer>
        </Stage>
      )}
    </div>
  );
}, sameThumbnail);
