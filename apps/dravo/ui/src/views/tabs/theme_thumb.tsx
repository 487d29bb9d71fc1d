// A theme drawn small: the presentation's own design (master, layouts,
// slide size) under the given theme, its master's background replaced by
// the theme's sample background when one is given, with a sample slide of
// the title layout: "Aa" in the title, the theme's name in the subtitle and
// three accent bars.

import { memo, useMemo } from "react";

import type { Background, Shape, Slide, Theme } from "../../platform/model/generated";
import { deckOf, type Deck } from "../../render/scene/slide";
import { Thumbnail } from "../../render/scene/Thumbnail";
import type { Presentation } from "../../document/store/state";

export const THEME_THUMB_WIDTH = 64;

const TITLE_KINDS = new Set(["title", "centeredTitle"]);

function textShape(id: number, p: { kind: string; idx?: number; transform: Shape["transform"] }, text: string, size: number): Shape {
  return {
    id,
    name: p.kind,
    transform: p.transform,
    kind: {
      kind: "auto",
      value: { geometry: "rect", text: { props: { autofit: "none" }, paragraphs: [{ runs: [{ text, props: { size } }] }] } },
    },
    fill: { kind: "none" },
    line: { fill: { kind: "none" } },
    placeholder: p.kind,
    ...(p.idx ? { placeholderIdx: p.idx } : {}),
  } as Shape;
}

/** The sample slide a theme is shown with, on a slide of `w` × `h` EMU. */
export function themeSampleSlide(pres: Pick<Presentation, "layouts">, theme: Pick<Theme, "name">, w: number, h: number): Slide {
  const layout = pres.layouts?.find((l) => l.kind === "title") ?? pres.layouts?.[0];
  const shapes: Shape[] = [];
  let id = 1;
  for (const p of layout?.placeholders ?? []) {
    if (TITLE_KINDS.has(p.kind)) shapes.push(textShape(id++, p, "Aa", 16600));
    else if (p.kind === "subtitle") shapes.push(textShape(id++, p, theme.name, 3600));
  }
  const u = Math.round(w / 6);
  for (let i = 0; i < 3; i++) {
    shapes.push({
      id: id++,
      name: `accent${i + 1}`,
      transform: { x: Math.round(w / 4 + i * (u + w / 40)), y: Math.round(0.86 * h), w: u, h: Math.round(h / 18) },
      kind: { kind: "auto", value: { geometry: "rect" } },
      fill: { kind: "solid", value: { kind: "theme", value: { slot: `accent${i + 1}`, tint: 0 } } },
      line: { fill: { kind: "none" } },
    } as Shape);
  }
  return { id: -1, layout: layout?.kind ?? "title", shapes };
}

/** The presentation's design under another theme, the master's background replaced when one is given. */
export function themeDeck(pres: Presentation, theme: Theme, background?: Background | null): Deck {
  const deck = deckOf(pres);
  const master = background && deck.master ? { ...deck.master, background } : deck.master;
  return { ...deck, theme, master, designs: undefined };
}

const NO_MEDIA = { get: () => undefined };

export const ThemeThumb = memo(function ThemeThumb({ pres, theme, background }: { pres: Presentation; theme: Theme; background?: Background | null }) {
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the parts of the presentation the picture draws
  const deck = useMemo(() => themeDeck(pres, theme, background), [pres.layouts, pres.master, pres.slideSize, theme, background]);
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the sample follows the deck and the theme's name
  const slide = useMemo(() => themeSampleSlide(pres, theme, deck.slideSize.w, deck.slideSize.h), [deck, theme.name]);
  return (
    <span data-testid="theme-thumb" className="block border border-ui-border">
      <Thumbnail deck={deck} slide={slide} width={THEME_THUMB_WIDTH} media={NO_MEDIA} mediaVersion={0} />
    </span>
  );
});
