// The compact layout's slide strip: a scrolling row of small thumbnails
// above the canvas, selected by tap, click or key, dragged by mouse or by a
// touch armed with a long press, with the touch slide menu. Only the
// thumbnails in or near view are in the document.
import { useEffect, useLayoutEffect, useRef, useState } from "react";

import type { Slide } from "../../platform/model/generated";
import { moveSlide, moveSlideToSection, selectSlide } from "../../document/store/ops/slides";
import { ContextMenu, type ContextEntry } from "../controls/Menu";
import { keyTarget, useEdgeScroll, useWindowing } from "../controls/windowing";
import { stripDrop, stripDropPosition } from "./drop";
import { touchLayoutEntries, touchSlideEntries } from "./menus";
import type { SlideViewsProps } from "./SlideList";
import { useSlideViews } from "./slide_views";
import { capturePointer, Thumbnail } from "../../render/scene/Thumbnail";

const ORANGE = "#f97316";
const THUMB_H = 50;
const DRAG_PX = 8;
/** The space after each thumbnail. */
const GAP = 8;

interface Press {
  readonly id: number;
  readonly pointer: number;
  readonly touch: boolean;
  readonly x: number;
  readonly y: number;
  armed: boolean;
  dragging: boolean;
}

export function SlideStrip({ store, state, paths }: SlideViewsProps) {
  const { t, slides, deck, ranges, media, order } = useSlideViews(store, state);
  const press = useRef<Press | null>(null);
  const [drag, setDrag] = useState<{ id: number; drop: number | null } | null>(null);
  const [held, setHeld] = useState<number | null>(null);
  const [focused, setFocused] = useState<number | null>(null);
  const [focusTo, setFocusTo] = useState<number | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number; entries: readonly ContextEntry[] } | null>(null);
  const width = deck ? Math.round((THUMB_H * deck.slideSize.w) / deck.slideSize.h) : THUMB_H;
  const currentAt = state.current === null ? -1 : order.indexOf(state.current);
  const w = useWindowing({
    kinds: slides.map(() => "item"),
    estimate: { item: width + GAP },
    measureKey: String(width),
    axis: "x",
    // The thumbnail a press, a drag or the focus holds stays in the document.
    pinned: [currentAt, ...[held, drag?.id ?? null, focused, focusTo].map((id) => (id === null ? -1 : order.indexOf(id)))],
  });
  const list = w.scrollRef;
  const { scrollToRow } = w;

  // A key's move takes the focus to the thumbnail it went to, once that is in view.
  useLayoutEffect(() => {
    if (focusTo === null) return;
    const at = order.indexOf(focusTo);
    if (at >= 0) scrollToRow(at);
    list.current?.querySelector<HTMLElement>(`[data-testid=strip-thumb][data-slide="${focusTo}"]`)?.focus({ preventScroll: true });
    setFocusTo(null);
  }, [focusTo, order, list, scrollToRow]);

  // The current thumbnail stays in view.
  const current = state.current;
  const currentOffset = w.offset(Math.max(0, currentAt));
  useLayoutEffect(() => {
    if (currentAt >= 0) scrollToRow(currentAt);
  }, [current, currentAt, currentOffset, scrollToRow]);

  // Page scrolling by touch stops while a touch is armed.
  useEffect(() => {
    const el = list.current;
    if (!el) return;
    const onMove = (e: TouchEvent) => {
      if (press.current?.armed && e.cancelable) e.preventDefault();
    };
    el.addEventListener("touchmove", onMove, { passive: false });
    return () => el.removeEventListener("touchmove", onMove);
  }, [list]);

  // Every thumbnail's centre on the screen, those out of the document too.
  const dropAt = (x: number) => {
    const start = w.innerStart();
    return stripDropPosition(slides.map((_, i) => start + w.offset(i) + (w.size(i) - GAP) / 2), x);
  };
  const edge = useEdgeScroll(list, "x", (p) => {
    const id = press.current?.dragging ? press.current.id : null;
    if (id === null) return;
    const drop = dropAt(p.x);
    setDrag((d) => (d && d.id === id && d.drop === drop ? d : { id, drop }));
  });

  const openMenu = (id: number, x: number, y: number) => {
    const layouts = () => setMenu({ x, y, entries: touchLayoutEntries(store, t, id) });
    setMenu({ x, y, entries: touchSlideEntries(store, t, id, layouts) });
  };

  const release = (p: Press, x: number) => {
    setDrag(null);
    edge(null);
    const d = stripDrop(order, ranges, p.id, dropAt(x));
    if (d.kind === "index") void moveSlide(store, p.id, d.index);
    else if (d.kind === "section") void moveSlideToSection(store, p.id, d.section, d.position);
  };

  /** Whether a drop at `drop` would move the dragged slide. */
  const moves = (id: number, drop: number) => stripDrop(order, ranges, id, drop).kind !== "none" && !sameSection(id, drop);
  const sameSection = (id: number, drop: number) => {
    const d = stripDrop(order, ranges, id, drop);
    if (d.kind !== "section") return false;
    const own = order.slice(ranges[d.section].start, ranges[d.section].start + ranges[d.section].count);
    return own.indexOf(id) === d.position;
  };

  const line = (drop: number) => drag !== null && drag.drop === drop && moves(drag.id, drop);

  const item = (slide: Slide, i: number) => {
    const hidden = slide.hidden === true;
    const isCurrent = slide.id === state.current;
    return (
      <div key={slide.id} data-row-kind="item" className="flex items-center" style={{ ...w.rowStyle(i), paddingRight: GAP }}>
        {line(i) && <div data-testid="strip-drop" className="absolute -left-1 inset-y-0 w-0.5" style={{ background: ORANGE }} />}
        <div
          role="option"
          tabIndex={0}
          aria-selected={isCurrent}
          aria-label={t("dravo.slideN", { n: i + 1 })}
          aria-setsize={slides.length}
          aria-posinset={i + 1}
          data-testid="strip-thumb"
          data-slide={slide.id}
          className="flex min-h-11 min-w-11 cursor-pointer select-none flex-col items-center gap-0.5 outline-none"
          style={{ opacity: drag?.id === slide.id ? 0.4 : hidden ? 0.4 : 1, touchAction: "pan-x" }}
          onClick={() => void selectSlide(store, slide.id)}
          onFocus={() => setFocused(slide.id)}
          onBlur={() => setFocused((f) => (f === slide.id ? null : f))}
          onKeyDown={(e) => {
            // The arrows, Home, End and the page keys go to another slide, the focus with it.
            const to = keyTarget(e.key, i, slides.length, Math.floor(w.viewport / Math.max(1, w.size(i))) - 1, "ArrowLeft", "ArrowRight");
            if (to !== null) {
              e.preventDefault();
              if (to < 0 || to === i) return;
              setFocusTo(order[to]);
              void selectSlide(store, order[to]);
              return;
            }
            if (e.key !== "Enter" && e.key !== " ") return;
            e.preventDefault();
            void selectSlide(store, slide.id);
          }}
          onPointerDown={(e) => {
            press.current = { id: slide.id, pointer: e.pointerId, touch: e.pointerType === "touch", x: e.clientX, y: e.clientY, armed: false, dragging: false };
            setHeld(slide.id);
          }}
          onContextMenu={(e) => {
            e.preventDefault();
            const p = press.current;
            if (p && p.touch && p.id === slide.id && !p.dragging) {
              // A long press arms the touch for dragging; the menu waits for the lift.
              p.armed = true;
              capturePointer(e.currentTarget, p.pointer);
              setDrag({ id: slide.id, drop: null });
              return;
            }
            const x = e.clientX, y = e.clientY;
            void selectSlide(store, slide.id).then(() => openMenu(slide.id, x, y));
          }}
          onPointerMove={(e) => {
            const p = press.current;
            if (!p || p.pointer !== e.pointerId) return;
            if (!p.dragging) {
              if (Math.hypot(e.clientX - p.x, e.clientY - p.y) <= DRAG_PX) return;
              const mouse = e.pointerType === "mouse" && (e.buttons & 1) === 1;
              if (!mouse && !(p.touch && p.armed)) return;
              p.dragging = true;
              capturePointer(e.currentTarget, e.pointerId);
            }
            const drop = dropAt(e.clientX);
            setDrag((d) => (d && d.id === p.id && d.drop === drop ? d : { id: p.id, drop }));
            edge({ x: e.clientX, y: e.clientY });
          }}
          onPointerUp={(e) => {
            const p = press.current;
            press.current = null;
            setHeld(null);
            edge(null);
            if (!p || p.pointer !== e.pointerId) return;
            if (p.dragging) release(p, e.clientX);
            else if (p.armed) {
              setDrag(null);
              openMenu(p.id, p.x, p.y);
            }
          }}
          onPointerCancel={() => {
            press.current = null;
            setHeld(null);
            setDrag(null);
            edge(null);
          }}
        >
          <div className="bg-white" style={{ outline: isCurrent ? `2px solid ${ORANGE}` : "1px solid #9ca3af" }}>
            {deck && <Thumbnail deck={deck} slide={slide} width={width} media={media} mediaVersion={state.mediaVersion} {...(paths ? { paths } : {})} />}
          </div>
          <span className={hidden ? "line-through" : ""} style={{ fontSize: 10 }}>{i + 1}</span>
        </div>
        {i === slides.length - 1 && line(slides.length) && <div data-testid="strip-drop" className="absolute inset-y-0 w-0.5" style={{ right: GAP - 4, background: ORANGE }} />}
      </div>
    );
  };

  return (
    <nav data-testid="slide-strip" aria-label={t("dravo.slides")} className="flex h-[72px] shrink-0 items-center border-b border-ui-border bg-ui-panel">
      <div ref={list} role="listbox" aria-label={t("dravo.slides")} data-testid="slide-strip-list" className="relative flex h-full min-w-0 flex-1 items-center overflow-x-auto px-2">
        <div ref={w.innerRef} style={w.innerStyle}>
          {w.rows.map((i) => item(slides[i], i))}
        </div>
      </div>
      <ContextMenu position={menu ? { x: menu.x, y: menu.y } : null} label={t("dravo.slideActions")} entries={menu?.entries ?? []} onClose={() => setMenu(null)} />
    </nav>
  );
}


