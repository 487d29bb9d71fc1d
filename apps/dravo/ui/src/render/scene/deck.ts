// The deck a slide is drawn with: its size and design parts, the design
// of its own, its background, the master and layout shapes it inherits,
// and the slide number it shows.
import type { Background, Design, Either, Layout, PresentationData, Section, Shape, Slide, SlideMaster, TableStyleDef, Theme } from "../../platform/model/generated";
import { DEFAULT_SLIDE_SIZE } from "../geometry/units";

export interface Deck {
  slideSize: { w: number; h: number };
  layouts: Layout[];
  theme: Theme | undefined;
  master: SlideMaster | null | undefined;
  order: number[];
  sections: Section[] | undefined;
  tableStyles: TableStyleDef[] | undefined;
  designs?: Design[];
}

let cachedDeck: { key: unknown[]; deck: Deck } | null = null;

/** Whether `slides` holds the slides of `order`, in that order. */
function sameOrder(order: readonly number[], slides: readonly Slide[]): boolean {
  if (order.length !== slides.length) return false;
  for (let i = 0; i < order.length; i++) if (order[i] !== slides[i].id) return false;
  return true;
}

/** The design view of a presentation, reused while its parts are the same objects. */
export function deckOf(p: PresentationData): Deck {
  const key = [p.slideSize, p.layouts, p.theme, p.master, p.sections, p.designs, p.tableStyles];
  const slides = p.slides ?? [];
  // The same ids in the same order, compared without making a text of them.
  if (cachedDeck && cachedDeck.key.every((k, i) => k === key[i]) && sameOrder(cachedDeck.deck.order, slides)) return cachedDeck.deck;
  const deck: Deck = {
    slideSize: { w: p.slideSize?.width ?? DEFAULT_SLIDE_SIZE.width, h: p.slideSize?.height ?? DEFAULT_SLIDE_SIZE.height },
    layouts: p.layouts ?? [], theme: p.theme, master: p.master, order: slides.map((s) => s.id),
    sections: p.sections, tableStyles: p.tableStyles,
  };
  if (p.designs && p.designs.length > 0) deck.designs = p.designs;
  cachedDeck = { key, deck };
  return deck;
}

export type DesignView = "master" | "layout" | undefined;

/**
 * What a slide's drawing takes from its deck, as values and objects to
 * compare one by one: the size and the design parts. A deck made again for
 * another slide order (a slide added or deleted) has the same parts, so the
 * nodes built with the former deck stay.
 */
export function deckParts(deck: Deck): unknown[] {
  return [deck.slideSize.w, deck.slideSize.h, deck.layouts, deck.theme, deck.master, deck.tableStyles, deck.designs];
}

// The deck of each design, kept per deck: the slides of one design share one object.
const designDecks = new WeakMap<Deck, Map<Design, Deck>>();

/** The deck a slide is drawn with: its own design's master, layouts and theme when that design exists. */
export function slideDeck(deck: Deck, slide: Slide, design: DesignView): Deck {
  if (design || slide.design == null) return deck;
  const d = deck.designs?.find((x) => x.id === slide.design);
  if (!d) return deck;
  let decks = designDecks.get(deck);
  if (!decks) { decks = new Map(); designDecks.set(deck, decks); }
  let own = decks.get(d);
  if (!own) { own = { ...deck, master: d.master, layouts: d.layouts, theme: d.theme }; decks.set(d, own); }
  return own;
}

export function slideNumberOf(deck: Deck, slide: Slide, design: DesignView): number | null {
  if (design) return null;
  const i = deck.order.indexOf(slide.id);
  return i < 0 ? null : i + 1;
}

/**
 * The slide's number as its drawing shows it: null when none of the shapes
 * drawn on it (its own, its layout's and master's, those drawn in place of
 * its own) holds a slide number field, so that a slide added or deleted
 * before it leaves its drawing as it was.
 */
export function shownSlideNumber(deck: Deck, slide: Slide, design: DesignView, overrides?: ReadonlyMap<number, Shape>): number | null {
  if (design) return null;
  const shows = (slide.shapes ?? []).some(showsSlideNumber) || inheritedShapes(deck, slide, design).some(showsSlideNumber)
    || (overrides !== undefined && [...overrides.values()].some(showsSlideNumber));
  return shows ? slideNumberOf(deck, slide, design) : null;
}

const WHITE: Background = { kind: "fill", value: { kind: "solid", value: { kind: "rgb", value: "FFFFFF" } } };

function asBackground(b: Either | null | undefined): Background | null {
  return b ? (b as Background) : null;
}

export function layoutOf(deck: Deck, ref: string | null): Layout | undefined {
  return ref === null ? undefined : deck.layouts.find((l) => l.kind === ref);
}

/** The background drawn under a slide, or under a master or layout view. */
export function backgroundOf(deck: Deck, slide: Slide, design: DesignView): Background {
  const ref = design === "master" ? null : slide.layout;
  const layout = layoutOf(deck, ref);
  if (design) return layout?.background ?? deck.master?.background ?? WHITE;
  return asBackground(slide.background) ?? layout?.background ?? deck.master?.background ?? WHITE;
}

/** The master and layout shapes drawn under a slide or view. */
export function inheritedShapes(deck: Deck, slide: Slide, design: DesignView): Shape[] {
  if (!design && slide.showMasterShapes === false) return [];
  const ref = design === "master" ? null : slide.layout;
  const masterShapes = deck.master?.shapes ?? [];
  if (ref === null) return masterShapes;
  const layout = layoutOf(deck, ref);
  return [...(layout?.showMasterShapes === false ? [] : masterShapes), ...(layout?.shapes ?? [])];
}

/** Whether a shape is a table or a group holding one: the only shapes the built-in table styles draw. */
export function drawsTable(shape: Shape): boolean {
  if (shape.kind.kind === "table") return true;
  return shape.kind.kind === "group" && shape.kind.value.children.some(drawsTable);
}

/** Whether a slide's scene draws a table, of its own or of its layout or master. */
export function drawsTables(deck: Deck, slide: Slide, design: DesignView): boolean {
  return (slide.shapes ?? []).some(drawsTable) || inheritedShapes(deck, slide, design).some(drawsTable);
}

export type AutoBody = NonNullable<Extract<Shape["kind"], { kind: "auto" }>["value"]["text"]>;

export function bodyShowsNumber(body: AutoBody | null | undefined): boolean {
  return !!body?.paragraphs?.some((p) => p.runs?.some((r) => r.field?.kind === "slideNumber"));
}

// Whether a shape shows its slide's number, kept per shape object.
const numbered = new WeakMap<Shape, boolean>();

/** Whether a shape's text (a group member's or a table cell's included) holds a slide number field. */
export function showsSlideNumber(shape: Shape): boolean {
  let v = numbered.get(shape);
  if (v === undefined) {
    const k = shape.kind;
    v = k.kind === "auto" ? bodyShowsNumber(k.value.text)
      : k.kind === "group" ? k.value.children.some(showsSlideNumber)
      : k.kind === "table" ? k.value.cells.some((row) => row.some((c) => bodyShowsNumber(c.text)))
      : false;
    numbered.set(shape, v);
  }
  return v;
}
