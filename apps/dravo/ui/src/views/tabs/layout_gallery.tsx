// The layout gallery of New slide and Layout: one item per layout of the
// presentation, named and drawn 88 pixels wide as the layout shows in its
// design; the items are rebuilt only when the layouts, master, theme or
// slide size change.

import { useMemo, type ReactNode } from "react";
import { Layer, Rect, Stage } from "react-konva";

import { GalleryGrid, type GalleryItem } from "../controls/Controls";
import type { Translate } from "../../platform/i18n/translator";
import type { Layout, Slide } from "../../platform/model/generated";
import { deckOf, type Deck } from "../../render/scene/slide";
import { SlideScene } from "../../render/scene/SlideScene";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import type { Presentation } from "../../document/store/state";
import type { EditorTabContext } from "./tab_context";
import { EMU_PER_PX } from "../../render/geometry/units";

export const LAYOUT_THUMB_WIDTH = 88;

/** A layout's name: its own, else the rest of a "custom:" kind, else the catalogue's. */
export function layoutLabel(layout: Pick<Layout, "kind" | "name">, t: Translate): string {
  if (layout.name) return layout.name;
  if (layout.kind.startsWith("custom:")) return layout.kind.slice("custom:".length);
  return t(`dravo.layout.${layout.kind}`);
}

/** A layout drawn as its design shows it, with a frame where each of its placeholders sits. */
function LayoutThumb({ deck, layout, paths, media }: { deck: Deck; layout: Layout; paths: ShapePathCache | undefined; media: { get(id: number): string | undefined } }) {
  const scale = LAYOUT_THUMB_WIDTH / (deck.slideSize.w / EMU_PER_PX);
  const h = Math.max(1, Math.round((deck.slideSize.h / EMU_PER_PX) * scale));
  const slide: Slide = { id: -1, layout: layout.kind, shapes: [] };
  const frames = (layout.placeholders ?? []).filter((p) => p.kind !== "dateTime" && p.kind !== "footer" && p.kind !== "slideNumber");
  return (
    <span data-testid="layout-thumb" className="block border border-ui-border" style={{ width: LAYOUT_THUMB_WIDTH + 2, height: h + 2 }}>
      <Stage width={LAYOUT_THUMB_WIDTH} height={h} scaleX={scale} scaleY={scale} listening={false}>
        <Layer>
          <Rect width={deck.slideSize.w / EMU_PER_PX} height={deck.slideSize.h / EMU_PER_PX} fill="#ffffff" />
          <SlideScene deck={deck} slide={slide} design="layout" media={media} mediaVersion={0} {...(paths ? { paths } : {})} />
          {frames.map((p, i) => (
            <Rect key={i} name="layout-placeholder" x={(p.transform?.x ?? 0) / EMU_PER_PX} y={(p.transform?.y ?? 0) / EMU_PER_PX}
              width={(p.transform?.w ?? 0) / EMU_PER_PX} height={(p.transform?.h ?? 0) / EMU_PER_PX}
              fill={p.kind === "title" || p.kind === "centeredTitle" ? "rgba(100,116,139,0.18)" : undefined}
              stroke="#94a3b8" strokeWidth={1 / scale} dash={[3 / scale, 2 / scale]} />
          ))}
        </Layer>
      </Stage>
    </span>
  );
}

/** The gallery items of a presentation's layouts. */
export function useLayoutItems(pres: Presentation | null, t: Translate, paths: ShapePathCache | undefined, media: { get(id: number): string | undefined }): GalleryItem[] {
  const layouts = pres?.layouts;
  return useMemo(() => {
    if (!pres || !layouts) return [];
    const deck = deckOf(pres);
    return layouts.map((l) => ({ id: l.kind, label: layoutLabel(l, t), preview: <LayoutThumb deck={deck} layout={l} paths={paths} media={media} /> }));
    // Rebuilt only when what the pictures show changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- keyed on the parts the pictures draw, not on every new presentation
  }, [layouts, pres?.master, pres?.theme, pres?.slideSize?.width, pres?.slideSize?.height, t]);
}

export function LayoutMenu({ ctx, selected, onPick, extra }: { ctx: EditorTabContext; selected?: string; onPick: (kind: string) => void; extra?: ReactNode }) {
  const { store, t } = ctx;
  const items = useLayoutItems(ctx.state.pres, t, ctx.services.paths, { get: (id) => store.mediaUrl(id) });
  return (
    <div data-testid="layout-gallery" className="flex flex-col">
      <GalleryGrid label={t("dravo.slideLayouts")} columns={4} items={items} selected={selected} autoFocus itemSize={{ width: 100, height: 84 }} onPick={onPick} />
      {extra}
    </div>
  );
}
