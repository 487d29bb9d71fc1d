// The normal view's slide list: numbered thumbnails under collapsible
// section headers, selection, the slide and section menus, keys, native
// drag and drop of one slide (its id as plain text) and the resizable width.
// Only the rows in or near view are in the document.
import { useLayoutEffect, useState, type KeyboardEvent as ReactKeyboardEvent } from "react";

import type { Slide } from "../../platform/model/generated";
import { hasEffects } from "../../render/effects/catalogue";
import type { EditorStore } from "../../document/store/editor_store";
import { copySlides, paste } from "../../document/store/ops/arrange";
import { addSlide, deleteSlides, duplicateSlides, moveSlide, moveSlideToSection, nudgeSlides, selectSlide } from "../../document/store/ops/slides";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import type { EditorState } from "../../document/store/state";
import { ContextMenu, type ContextEntry } from "../controls/Menu";
import { keyTarget, useEdgeScroll, useWindowing } from "../controls/windowing";
import { slideDrop, type SectionRange } from "./drop";
import { layoutName, slideMenuEntries } from "./menus";
import { NEAR_PX, Thumbnail } from "../../render/scene/Thumbnail";
import { useSlideViews } from "./slide_views";
import { droppedSlide, listRows } from "./list_rows";
import { ORANGE, SectionHeader } from "./SectionHeader";
import { useKeptRows, type KeptRow } from "./kept_rows";
import { SidebarResize } from "./SidebarResize";

export interface SlideViewsProps {
  readonly store: EditorStore;
  readonly state: EditorState;
  readonly paths?: ShapePathCache;
}

type OpenMenu = { readonly x: number; readonly y: number; readonly entries: readonly ContextEntry[]; readonly label: string } | null;

export function SlideList({ store, state, paths }: SlideViewsProps) {
  const { t, pres, slides, deck, ranges, media, order } = useSlideViews(store, state);
  const rowsKept = useKeptRows(order);
  const [menu, setMenu] = useState<OpenMenu>(null);
  // The list's scroll bar stays away until the list is used (the pointer
  // over it or its keyboard focus): the webview shows an overlay bar that
  // has just come for a second and then fades it out, which on opening a
  // long deck would keep the window changing long after it is drawn.
  const [barShown, setBarShown] = useState(false);
  const showBar = () => setBarShown(true);
  const [dragged, setDragged] = useState<number | null>(null);
  const [over, setOver] = useState<{ position: number } | { header: number } | null>(null);
  const width = state.slideListWidth;
  const imageWidth = Math.max(60, width - 40);
  const current = state.current;
  const collapsed = new Set(state.collapsedSections);
  const rows = listRows(slides, ranges, collapsed);
  const rowOf = (id: number | null) => (id === null ? -1 : rows.findIndex((r) => r.kind === "slide" && r.slide.id === id));
  const currentRow = rowOf(current);
  const thumbHeight = deck && deck.slideSize.w > 0 ? Math.max(1, Math.round((deck.slideSize.h * imageWidth) / deck.slideSize.w)) : 1;
  const w = useWindowing({
    kinds: rows.map((r) => r.kind),
    // A slide row: the image, its 1 px frame and 6 px above and below; a header: one line of small text.
    estimate: { slide: thumbHeight + 14, header: 24 },
    measureKey: `${imageWidth}:${thumbHeight}`,
    pinned: [currentRow, rowOf(dragged)],
  });
  const edge = useEdgeScroll(w.scrollRef, "y");
  // The current slide stays in view: on open, when it changes and when rows come or go before it.
  const { scrollToRow } = w;
  const currentOffset = w.offset(Math.max(0, currentRow));
  useLayoutEffect(() => {
    if (currentRow >= 0) scrollToRow(currentRow);
  }, [current, currentRow, currentOffset, scrollToRow]);

  const clearDrag = () => {
    setDragged(null);
    setOver(null);
    edge(null);
  };

  const onKeyDown = (e: ReactKeyboardEvent) => {
    const mod = e.ctrlKey || e.metaKey;
    const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    const at = current === null ? -1 : order.indexOf(current);
    // PageUp and PageDown move by the rows that fit in view, less one.
    const page = Math.floor(w.viewport / Math.max(1, w.size(Math.max(0, currentRow)))) - 1;
    const to = keyTarget(key, at, order.length, page);
    let done = true;
    if (mod && key === "c") {
      if (current !== null) copySlides(store, [current]);
    } else if (mod && key === "x") {
      if (current !== null) {
        copySlides(store, [current]);
        if (slides.length > 1) void deleteSlides(store, [current]);
      }
    } else if (mod && key === "v") void paste(store);
    else if (mod && key === "d") {
      if (current !== null) void duplicateSlides(store, [current]);
    } else if (!mod && (key === "Delete" || key === "Backspace")) {
      if (current !== null && slides.length > 1) void deleteSlides(store, [current]);
    } else if (mod && (key === "ArrowUp" || key === "ArrowDown")) void nudgeSlides(store, key === "ArrowUp" ? -1 : 1);
    // Without a current slide the arrows do nothing; Home and End still go to the ends.
    else if (!mod && to !== null && to >= 0 && to !== at && (at >= 0 || (key !== "ArrowUp" && key !== "ArrowDown"))) void selectSlide(store, order[to]);
    else done = false;
    if (done) {
      e.preventDefault();
      e.stopPropagation();
    }
  };

  const drop = (text: string, r: number, after: boolean) => {
    clearDrag();
    const id = droppedSlide(text, slides);
    if (id === null) return;
    const d = slideDrop(order, ranges, id, r, after);
    if (d.kind === "index") void moveSlide(store, id, d.index);
    else if (d.kind === "section") void moveSlideToSection(store, id, d.section, d.position);
  };

  const addMenu = (x: number, y: number) =>
    setMenu({
      x, y, label: t("dravo.newSlide"),
      entries: (pres?.layouts ?? []).map((l) => ({ id: `add-${l.kind}`, label: layoutName(l, t), onSelect: () => void addSlide(store, l.kind) })),
    });

  const indicatorAt = over && "position" in over ? over.position : null;
  const thumbnail = ({ slide, position }: { slide: Slide; position: number }, last: boolean, row: number) => {
    const isCurrent = slide.id === current;
    const hidden = slide.hidden === true;
    if (deck) rowsKept.shown.set(slide.id, { slide, deck, style: w.rowStyle(row) });
    return (
      <div
        key={slide.id}
        role="option"
        aria-selected={state.slideSel.includes(slide.id)}
        aria-current={isCurrent ? "true" : undefined}
        aria-label={t("dravo.slideN", { n: position + 1 })}
        aria-setsize={slides.length}
        aria-posinset={position + 1}
        data-testid="thumbnail"
        data-slide={slide.id}
        data-row-kind="slide"
        draggable
        className={`flex cursor-pointer gap-1 rounded px-1 py-1.5 ${isCurrent ? "bg-ui-active" : state.slideSel.includes(slide.id) ? "bg-ui-hover" : ""}`}
        style={{ ...w.rowStyle(row), opacity: dragged === slide.id ? 0.5 : 1 }}
        onClick={() => void selectSlide(store, slide.id)}
        onContextMenu={(e) => {
          e.preventDefault();
          const x = e.clientX, y = e.clientY;
          const keep = state.slideSel.includes(slide.id) ? state.slideSel : [slide.id];
          void selectSlide(store, slide.id, keep).then(() =>
            setMenu({ x, y, label: t("dravo.slideActions"), entries: slideMenuEntries(store, t, slide.id) }),
          );
        }}
        onDragStart={(e) => {
          e.dataTransfer.setData("text/plain", String(slide.id));
          e.dataTransfer.effectAllowed = "move";
          setDragged(slide.id);
        }}
        onDragEnd={clearDrag}
        onDragOver={(e) => {
          e.preventDefault();
          e.dataTransfer.dropEffect = "move";
          const r = e.currentTarget.getBoundingClientRect();
          const after = e.clientY > r.top + r.height / 2;
          const p = after ? position + 1 : position;
          if (indicatorAt !== p) setOver({ position: p });
        }}
        onDrop={(e) => {
          e.preventDefault();
          const r = e.currentTarget.getBoundingClientRect();
          drop(e.dataTransfer.getData("text/plain"), position, e.clientY > r.top + r.height / 2);
        }}
      >
        {indicatorAt === position && <div data-testid="drop-indicator" className="pointer-events-none absolute inset-x-0 top-0 h-0.5" style={{ background: ORANGE }} />}
        {last && indicatorAt === position + 1 && <div data-testid="drop-indicator" className="pointer-events-none absolute inset-x-0 bottom-0 h-0.5" style={{ background: ORANGE }} />}
        <div className="flex w-6 flex-col items-end text-xs text-ui-muted">
          <span data-testid="thumbnail-number" className={hidden ? "line-through" : ""} title={hidden ? t("dravo.hiddenSlide") : undefined}>
            {position + 1}
          </span>
          {hasEffects(slide) && (
            <span data-testid="effects-star" title={t("dravo.hasEffects")} aria-label={t("dravo.hasEffects")} style={{ fontSize: 11 }}>★</span>
          )}
        </div>
        <div className={`border ${isCurrent ? "border-orange-500 ring-2 ring-orange-500" : "border-ui-border"}`} style={{ opacity: hidden ? 0.4 : 1 }}>
          {deck && <Thumbnail deck={deck} slide={slide} width={imageWidth} media={media} mediaVersion={state.mediaVersion} near={w.near(row, NEAR_PX)} {...(paths ? { paths } : {})} />}
        </div>
      </div>
    );
  };
  // A deleted slide's row, hidden: the same elements in the same places as
  // a slide's row, so its thumbnail stays as it was until it is let go.
  const keptRow = (id: number, row: KeptRow) => (
    <div key={id} hidden aria-hidden="true" style={row.style}>
      {false}
      {false}
      <div />
      <div>
        <Thumbnail deck={row.deck} slide={row.slide} width={imageWidth} media={media} mediaVersion={state.mediaVersion} {...(paths ? { paths } : {})} />
      </div>
    </div>
  );

  const lastShown = (() => {
    for (let i = rows.length - 1; i >= 0; i--) {
      const r = rows[i];
      if (r.kind === "slide") return r.position;
    }
    return -1;
  })();

  const header = (section: SectionRange, open: boolean, row: number) => (
    <SectionHeader
      key={`s${section.index}`} store={store} section={section} open={open} look="list" style={w.rowStyle(row)} onMenu={setMenu}
      highlight={over !== null && "header" in over && over.header === section.index}
      onDragOver={(e) => {
        e.preventDefault();
        e.dataTransfer.dropEffect = "move";
        if (!(over && "header" in over && over.header === section.index)) setOver({ header: section.index });
      }}
      onDrop={(e) => {
        e.preventDefault();
        clearDrag();
        const id = droppedSlide(e.dataTransfer.getData("text/plain"), slides);
        if (id !== null) void moveSlideToSection(store, id, section.index, 0);
      }}
    >
      <span data-testid="section-name" className="truncate">
        {open ? section.name : `${section.name} (${section.count})`}
      </span>
    </SectionHeader>
  );

  return (
    <nav
      data-testid="slide-list"
      aria-label={t("dravo.slides")}
      className="relative flex shrink-0 flex-col border-r border-ui-border bg-ui-panel"
      style={{ width }}
    >
      <div className="flex h-8 items-center justify-between px-2 text-sm font-medium">
        <span>{t("dravo.slides")}</span>
        <button
          type="button"
          data-testid="slide-list-add"
          aria-label={t("dravo.newSlide")}
          title={t("dravo.newSlide")}
          className="rounded px-1.5 hover:bg-ui-hover"
          onClick={(e) => {
            const r = e.currentTarget.getBoundingClientRect();
            addMenu(r.left, r.bottom);
          }}
        >
          +
        </button>
      </div>
      {/* The list's flex share; the scroller inside it is no flex item, so its
          containment holds: a row that comes, goes or changes is laid out
          there alone, not the window around it. */}
      <div className="relative min-h-0 flex-1">
        <div
          role="listbox"
          aria-label={t("dravo.slides")}
          aria-multiselectable="true"
          tabIndex={0}
          data-testid="slide-list-items"
          data-region="slideList"
          ref={w.scrollRef}
          // Its size comes from the box around it, never from its rows.
          className={`absolute inset-0 overflow-y-auto px-1 pb-2 outline-none [contain:strict] ${barShown ? "" : "[scrollbar-width:none]"}`}
          onPointerEnter={barShown ? undefined : showBar}
          onFocus={barShown ? undefined : showBar}
          onKeyDown={onKeyDown}
          onDragOver={(e) => edge({ x: e.clientX, y: e.clientY })}
          onDragLeave={(e) => {
            if (!e.currentTarget.contains(e.relatedTarget as Node | null)) {
              setOver(null);
              edge(null);
            }
          }}
          onDrop={() => edge(null)}
        >
          <div ref={w.innerRef} style={w.innerStyle}>
            {/* One list, so that a row going from shown to kept stays the same element. */}
            {[
              ...w.rows.map((i) => {
                const r = rows[i];
                return r.kind === "header" ? header(r.section, r.open, i) : thumbnail(r, r.position === lastShown, i);
              }),
              ...[...rowsKept.kept].map(([id, row]) => keptRow(id, row)),
            ]}
          </div>
        </div>
      </div>
      <SidebarResize store={store} width={width} />
      <ContextMenu position={menu ? { x: menu.x, y: menu.y } : null} label={menu?.label ?? ""} entries={menu?.entries ?? []} onClose={() => setMenu(null)} />
    </nav>
  );
}
