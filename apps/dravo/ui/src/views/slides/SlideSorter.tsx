// The slide sorter: a zoomable grid of thumbnails under the section headers,
// with multi-selection, the slide and section menus, keys, and pointer drags
// of the selected slides to a place before a slide, at a section's start
// or at a section's end. Only the grid's rows in or near view are in the
// document.
import { useLayoutEffect, useRef, useState, type KeyboardEvent as ReactKeyboardEvent, type PointerEvent as ReactPointerEvent } from "react";

import type { Slide } from "../../platform/model/generated";
import { hasEffects } from "../../render/effects/catalogue";
import { copySlides, paste } from "../../document/store/ops/arrange";
import { clickSlide, deleteSlides, duplicateSlides, moveSlidesTo, nudgeSlides, selectedSlides, selectSlide } from "../../document/store/ops/slides";
import { setSorterZoom, setView } from "../../document/store/ops/view";
import { ContextMenu, type ContextEntry } from "../controls/Menu";
import { keyTarget, useEdgeScroll, useWindowing } from "../controls/windowing";
import { sorterTarget, type Box, type SectionRange, type SorterTarget } from "./drop";
import { slideMenuEntries } from "./menus";
import type { SlideViewsProps } from "./SlideList";
import { listGroups } from "./list_rows";
import { SectionHeader } from "./SectionHeader";
import { capturePointer, Thumbnail } from "../../render/scene/Thumbnail";
import { useSlideViews } from "./slide_views";

const ORANGE = "#f97316";
/** The space between thumbnails, across and down. */
const GAP = 12;

/** The sorter's thumbnail width for a zoom percentage. */
export const sorterThumbWidth = (zoom: number) => Math.round(Math.max(40, Math.min(400, 2 * zoom)));

/** An automatic advance as whole minutes and two-digit seconds. */
export function advanceText(ms: number): string {
  const total = Math.round(ms / 1000);
  const m = Math.floor(total / 60);
  return `${m}:${String(total - m * 60).padStart(2, "0")}`;
}

const boxOf = (el: Element): Box => {
  const r = el.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
};

/** A row of the sorter: a section's header, or up to `columns` thumbnails of one section. */
export type SorterRow =
  | { readonly kind: "header"; readonly section: SectionRange; readonly open: boolean }
  | { readonly kind: "grid"; readonly slides: readonly { slide: Slide; position: number }[]; readonly endKey: string; readonly last: boolean };

/** The grid's rows: each section's header, then its slides `columns` to a row unless it is collapsed. */
export function sorterRows(slides: readonly Slide[], ranges: readonly SectionRange[], collapsed: ReadonlySet<number>, columns: number): SorterRow[] {
  const out: SorterRow[] = [];
  const per = Math.max(1, columns);
  for (const g of listGroups(slides, ranges)) {
    const section = g.section;
    const open = !section || !collapsed.has(section.index);
    if (section) out.push({ kind: "header", section, open });
    if (!open) continue;
    const endKey = section ? `e${section.index}` : "bend";
    for (let i = 0; i < g.slides.length; i += per) out.push({ kind: "grid", slides: g.slides.slice(i, i + per), endKey, last: i + per >= g.slides.length });
  }
  return out;
}

/** How many thumbnails of `width` fit across `space` with GAP between them. */
export const sorterColumns = (space: number, width: number) => Math.max(1, Math.floor((space + GAP) / (width + GAP)));

interface Press {
  readonly id: number;
  readonly x: number;
  readonly y: number;
  readonly plain: boolean;
  dragging: boolean;
}

export function SlideSorter({ store, state, paths }: SlideViewsProps) {
  const { t, slides, deck, ranges, media, order } = useSlideViews(store, state);
  const press = useRef<Press | null>(null);
  const [held, setHeld] = useState<number | null>(null);
  const [target, setTarget] = useState<SorterTarget | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number; label: string; entries: readonly ContextEntry[] } | null>(null);
  const collapsed = new Set(state.collapsedSections);
  const width = sorterThumbWidth(state.sorterZoom);
  const selected = new Set(state.slideSel);
  const [columns, setColumns] = useState(1);
  const rows = sorterRows(slides, ranges, collapsed, columns);
  const rowOf = (id: number | null) => (id === null ? -1 : rows.findIndex((r) => r.kind === "grid" && r.slides.some((x) => x.slide.id === id)));
  const currentRow = rowOf(state.current);
  const thumbHeight = deck && deck.slideSize.w > 0 ? Math.max(1, Math.round((deck.slideSize.h * width) / deck.slideSize.w)) : 1;
  const w = useWindowing({
    kinds: rows.map((r) => r.kind),
    // A grid row: the image in its 1 px frame, the line of its number and the gaps; a header: 32 px.
    estimate: { grid: thumbHeight + 2 + 4 + 16 + GAP, header: 32 },
    measureKey: `${width}:${thumbHeight}`,
    // The row of the current slide and the one a press holds stay in the document.
    pinned: [currentRow, rowOf(held)],
  });
  const grid = w.scrollRef;
  const fits = sorterColumns(w.cross, width);
  if (w.cross > 0 && fits !== columns) setColumns(fits);
  // The current slide stays in view: on open, when it changes and when the rows before it change.
  const { scrollToRow } = w;
  const current = state.current;
  const currentOffset = w.offset(Math.max(0, currentRow));
  useLayoutEffect(() => {
    if (currentRow >= 0) scrollToRow(currentRow);
  }, [current, currentRow, currentOffset, scrollToRow]);

  const targetAt = (x: number, y: number): SorterTarget | null => {
    const el = grid.current;
    if (!el) return null;
    const thumbs = [...el.querySelectorAll<HTMLElement>("[data-testid=sorter-thumb]")].map((n) => ({
      id: Number(n.dataset.slide), position: Number(n.dataset.position), box: boxOf(n),
    }));
    const headers = [...el.querySelectorAll<HTMLElement>("[data-testid=sorter-section]")].map((n) => ({ index: Number(n.dataset.section), box: boxOf(n) }));
    return sorterTarget(order, ranges, { thumbs, headers }, x, y);
  };

  const onPointerDown = (e: ReactPointerEvent, slide: Slide) => {
    if (e.button !== 0) return;
    capturePointer(e.currentTarget, e.pointerId);
    const mode = e.ctrlKey || e.metaKey ? "toggle" : e.shiftKey ? "range" : "replace";
    if (!(mode === "replace" && selected.has(slide.id))) void clickSlide(store, slide.id, mode);
    press.current = { id: slide.id, x: e.clientX, y: e.clientY, plain: mode === "replace", dragging: false };
    setHeld(slide.id);
    grid.current?.focus({ preventScroll: true });
  };
  const onPointerMove = (e: ReactPointerEvent) => {
    const p = press.current;
    if (!p) return;
    if (!p.dragging && Math.hypot(e.clientX - p.x, e.clientY - p.y) >= 5) p.dragging = true;
    if (p.dragging) {
      const next = targetAt(e.clientX, e.clientY);
      if (next?.key !== target?.key) setTarget(next);
      edge({ x: e.clientX, y: e.clientY });
    }
  };
  const edge = useEdgeScroll(grid, "y", (at) => {
    if (press.current?.dragging) setTarget(targetAt(at.x, at.y));
  });
  const onPointerUp = (e: ReactPointerEvent) => {
    const p = press.current;
    press.current = null;
    setHeld(null);
    edge(null);
    setTarget(null);
    if (!p) return;
    if (p.dragging) {
      const to = targetAt(e.clientX, e.clientY);
      if (to) void moveSlidesTo(store, { before: to.before, section: to.section });
    } else if (p.plain && !e.shiftKey && !e.ctrlKey && !e.metaKey && store.getState().slideSel.length > 1) void selectSlide(store, p.id);
  };

  const onKeyDown = (e: ReactKeyboardEvent) => {
    const mod = e.ctrlKey || e.metaKey;
    const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    const sel = selectedSlides(store);
    const all = sel.length > 0 && sel.length === slides.length;
    const at = state.current === null ? -1 : order.indexOf(state.current);
    let done = true;
    if (mod && (key === "ArrowUp" || key === "ArrowDown")) void nudgeSlides(store, key === "ArrowUp" ? -1 : 1);
    else if (!mod && (key === "Delete" || key === "Backspace")) {
      if (!all && sel.length > 0) void deleteSlides(store, sel);
    } else if (mod && key === "d") void duplicateSlides(store, sel);
    else if (mod && key === "a") {
      if (state.current !== null) void selectSlide(store, state.current, order);
    } else if (mod && key === "c") copySlides(store, sel);
    else if (mod && key === "x") {
      copySlides(store, sel);
      if (!all && sel.length > 0) void deleteSlides(store, sel);
    } else if (mod && key === "v") void paste(store);
    else if (key === "Enter") void setView(store, "normal");
    else if (!mod && (key === "ArrowDown" || key === "ArrowUp" || keyTarget(key, at, order.length, 1, "ArrowLeft", "ArrowRight") !== null)) {
      // Up and down step by one as left and right do; PageUp and PageDown move by the rows that fit in view.
      const page = columns * Math.max(1, Math.floor(w.viewport / Math.max(1, w.size(Math.max(0, currentRow)))));
      const step = key === "ArrowDown" ? "ArrowRight" : key === "ArrowUp" ? "ArrowLeft" : key;
      const to = keyTarget(step, at, order.length, page, "ArrowLeft", "ArrowRight") ?? -1;
      if (at >= 0 && to >= 0 && to !== at) {
        if (e.shiftKey) {
          const anchor = state.slideSel.includes(state.current!) ? state.current! : order[at];
          const from = order.indexOf(anchor);
          const range = order.slice(Math.min(from, to), Math.max(from, to) + 1);
          void selectSlide(store, order[to], [...new Set([...state.slideSel.filter((id) => !range.includes(id)), ...range])]);
        } else void selectSlide(store, order[to]);
      }
    } else done = false;
    if (done) {
      e.preventDefault();
      e.stopPropagation();
    }
  };

  // The drop bar sits in the gap before or after a thumbnail, over the layout.
  const bar = (key: string, side: "before" | "after") => (
    <div key={key} data-testid="sorter-drop" data-key={key} className="pointer-events-none absolute inset-y-0 rounded" style={{ width: 4, [side === "before" ? "left" : "right"]: -(GAP / 2 + 2), background: ORANGE }} />
  );

  const thumb = ({ slide, position }: { slide: Slide; position: number }, endKey: string | null) => {
    const hidden = slide.hidden === true;
    const isSelected = selected.has(slide.id);
    const advance = slide.transition?.advanceAfterMs;
    return (
      <div key={slide.id} className="relative flex">
        {target && target.before === slide.id && (target.key.startsWith("b") || ranges.length === 0) && bar(`b${slide.id}`, "before")}
        {endKey !== null && target?.key === endKey && bar(endKey, "after")}
        <div
          role="option"
          aria-selected={isSelected}
          aria-label={t("dravo.slideN", { n: position + 1 })}
          aria-setsize={slides.length}
          aria-posinset={position + 1}
          data-testid="sorter-thumb"
          data-slide={slide.id}
          data-position={position}
          className="flex cursor-pointer select-none flex-col gap-1"
          style={{ width }}
          onPointerDown={(e) => onPointerDown(e, slide)}
          onPointerMove={onPointerMove}
          onPointerUp={onPointerUp}
          onPointerCancel={() => {
            press.current = null;
            setTarget(null);
          }}
          onDoubleClick={() => void selectSlide(store, slide.id).then(() => setView(store, "normal"))}
          onContextMenu={(e) => {
            e.preventDefault();
            const x = e.clientX, y = e.clientY;
            const ready = selected.has(slide.id) ? Promise.resolve() : selectSlide(store, slide.id);
            void ready.then(() => setMenu({ x, y, label: t("dravo.slideActions"), entries: slideMenuEntries(store, t, slide.id) }));
          }}
        >
          <div className="bg-white" style={{ outline: isSelected ? `3px solid ${ORANGE}` : "1px solid #9ca3af", opacity: hidden ? 0.4 : 1 }}>
            {deck && <Thumbnail deck={deck} slide={slide} width={width} media={media} mediaVersion={state.mediaVersion} {...(paths ? { paths } : {})} />}
          </div>
          <div className="flex items-center gap-1 text-xs text-ui-muted">
            <span data-testid="sorter-number" className={hidden ? "line-through" : ""} title={hidden ? t("dravo.hiddenSlide") : undefined}>
              {position + 1}
            </span>
            {hasEffects(slide) && <span title={t("dravo.hasEffects")}>★</span>}
            <span className="flex-1" />
            {advance != null && <span data-testid="sorter-advance">{advanceText(advance)}</span>}
          </div>
        </div>
      </div>
    );
  };

  const header = (section: SectionRange, open: boolean, row: number) => (
    <SectionHeader key={`s${section.index}`} store={store} section={section} open={open} look="sorter" style={w.rowStyle(row)} onMenu={setMenu} highlight={target?.key === `s${section.index}`}>
      <span>{section.name}</span>
      <span className="text-ui-muted">{t("dravo.sorter.count", { count: section.count })}</span>
    </SectionHeader>
  );

  return (
    <div data-testid="slide-sorter" className="flex min-h-0 min-w-0 flex-1 flex-col bg-neutral-200 dark:bg-neutral-800">
      <div
        ref={grid}
        role="listbox"
        aria-label={t("dravo.view.sorter")}
        aria-multiselectable="true"
        tabIndex={0}
        className="relative min-h-0 flex-1 overflow-auto p-4 outline-none"
        onKeyDown={onKeyDown}
      >
        <div ref={w.innerRef} style={w.innerStyle}>
          {w.rows.map((i) => {
            const r = rows[i];
            if (r.kind === "header") return header(r.section, r.open, i);
            const lastAt = r.last ? r.slides.length - 1 : -1;
            return (
              <div key={`r${r.slides[0].slide.id}`} data-row-kind="grid" className="flex" style={{ ...w.rowStyle(i), gap: GAP, paddingTop: GAP / 2, paddingBottom: GAP / 2 }}>
                {r.slides.map((x, k) => thumb(x, k === lastAt ? r.endKey : null))}
              </div>
            );
          })}
        </div>
      </div>
      <div className="flex h-8 shrink-0 items-center gap-3 border-t border-ui-border bg-ui-panel px-3 text-xs">
        <span data-testid="sorter-selected">{t("dravo.sorter.selected", { count: state.slideSel.length })}</span>
        <span className="flex-1" />
        <span>{t("group.zoom")}</span>
        <input
          type="range"
          data-testid="sorter-zoom"
          aria-label={t("dravo.sorter.zoom")}
          min={20}
          max={200}
          step={10}
          value={state.sorterZoom}
          onChange={(e) => setSorterZoom(store, Number(e.currentTarget.value))}
        />
        <span>{`${state.sorterZoom} %`}</span>
      </div>
      <ContextMenu position={menu ? { x: menu.x, y: menu.y } : null} label={menu?.label ?? ""} entries={menu?.entries ?? []} onClose={() => setMenu(null)} />
    </div>
  );
}
