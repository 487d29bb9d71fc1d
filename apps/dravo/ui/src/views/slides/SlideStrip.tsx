// The compact layout's slide strip: a scrolling row of small thumbnails
// above the canvas, selected by tap, click or key, dragged by mouse or by a
// touch armed with a long press, with the touch slide menu.
import { useEffect, useRef, useState } from "react";

import type { Slide } from "../../platform/model/generated";
import { moveSlide, moveSlideToSection, selectSlide } from "../../document/store/ops/slides";
import { ContextMenu, type ContextEntry } from "../controls/Menu";
import { stripDrop, stripDropPosition } from "./drop";
import { touchLayoutEntries, touchSlideEntries } from "./menus";
import type { SlideViewsProps } from "./SlideList";
import { useSlideViews } from "./slide_views";
import { capturePointer, Thumbnail } from "./Thumbnail";

const ORANGE = "#f97316";
const THUMB_H = 50;
const DRAG_PX = 8;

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
  const list = useRef<HTMLDivElement>(null);
  const press = useRef<Press | null>(null);
  const [drag, setDrag] = useState<{ id: number; drop: number | null } | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number; entries: readonly ContextEntry[] } | null>(null);
  const width = deck ? Math.round((THUMB_H * deck.slideSize.w) / deck.slideSize.h) : THUMB_H;

  // The current thumbnail stays in view.
  const current = state.current;
  useEffect(() => {
    const el = list.current?.querySelector<HTMLElement>(`[data-slide="${current}"]`);
    el?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [current, slides.length]);

  // Page scrolling by touch stops while a touch is armed.
  useEffect(() => {
    const el = list.current;
    if (!el) return;
    const onMove = (e: TouchEvent) => {
      if (press.current?.armed && e.cancelable) e.preventDefault();
    };
    el.addEventListener("touchmove", onMove, { passive: false });
    return () => el.removeEventListener("touchmove", onMove);
  }, []);

  const dropAt = (x: number) => {
    const centres = [...(list.current?.querySelectorAll<HTMLElement>("[data-testid=strip-thumb]") ?? [])].map((n) => {
      const r = n.getBoundingClientRect();
      return r.left + r.width / 2;
    });
    return stripDropPosition(centres, x);
  };

  const openMenu = (id: number, x: number, y: number) => {
    const layouts = () => setMenu({ x, y, entries: touchLayoutEntries(store, t, id) });
    setMenu({ x, y, entries: touchSlideEntries(store, t, id, layouts) });
  };

  const release = (p: Press, x: number) => {
    setDrag(null);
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
      <div key={slide.id} className="relative flex shrink-0 items-stretch">
        {line(i) && <div data-testid="strip-drop" className="absolute -left-1 inset-y-0 w-0.5" style={{ background: ORANGE }} />}
        <div
          role="option"
          tabIndex={0}
          aria-selected={isCurrent}
          aria-label={t("dravo.slideN", { n: i + 1 })}
          data-testid="strip-thumb"
          data-slide={slide.id}
          className="flex min-h-11 min-w-11 cursor-pointer select-none flex-col items-center gap-0.5 outline-none"
          style={{ opacity: drag?.id === slide.id ? 0.4 : hidden ? 0.4 : 1, touchAction: "pan-x" }}
          onClick={() => void selectSlide(store, slide.id)}
          onKeyDown={(e) => {
            if (e.key !== "Enter" && e.key !== " ") return;
            e.preventDefault();
            void selectSlide(store, slide.id);
          }}
          onPointerDown={(e) => {
            press.current = { id: slide.id, pointer: e.pointerId, touch: e.pointerType === "touch", x: e.clientX, y: e.clientY, armed: false, dragging: false };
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
          }}
          onPointerUp={(e) => {
            const p = press.current;
            press.current = null;
            if (!p || p.pointer !== e.pointerId) return;
            if (p.dragging) release(p, e.clientX);
            else if (p.armed) {
              setDrag(null);
              openMenu(p.id, p.x, p.y);
            }
          }}
          onPointerCancel={() => {
            press.current = null;
            setDrag(null);
          }}
        >
          <div className="bg-white" style={{ outline: isCurrent ? `2px solid ${ORANGE}` : "1px solid #9ca3af" }}>
            {deck && <Thumbnail deck={deck} slide={slide} width={width} media={media} mediaVersion={state.mediaVersion} {...(paths ? { paths } : {})} />}
          </div>
          <span className={hidden ? "line-through" : ""} style={{ fontSize: 10 }}>{i + 1}</span>
        </div>
        {i === slides.length - 1 && line(slides.length) && <div data-testid="strip-drop" className="absolute -right-1 inset-y-0 w-0.5" style={{ background: ORANGE }} />}
      </div>
    );
  };

  return (
    <nav data-testid="slide-strip" aria-label={t("dravo.slides")} className="flex h-[72px] shrink-0 items-center border-b border-ui-border bg-ui-panel">
      <div ref={list} role="listbox" aria-label={t("dravo.slides")} data-testid="slide-strip-list" className="flex h-full min-w-0 flex-1 items-center gap-2 overflow-x-auto px-2">
        {slides.map(item)}
      </div>
      <ContextMenu position={menu ? { x: menu.x, y: menu.y } : null} label={t("dravo.slideActions")} entries={menu?.entries ?? []} onClose={() => setMenu(null)} />
    </nav>
  );
}


