// The open presentation as the assistant reads it: the slides, the current
// one and what is selected on it, its layouts, and the slide and shape a
// turn was asked about.
import type { Shape, Slide } from "../../platform/model/generated";
import type { Turn } from "../../platform/assistant/store/ai_store";
import type { EditorStore } from "../../document/store/editor_store";
import { layoutList, slideTextShape, type LayoutChoice } from "../../document/assistant/slide_text";

/** Where a turn was asked: the slide, and the shape on it. */
export interface Anchor {
  readonly slide: number;
  readonly shape?: number;
}

export function deckView(store: EditorStore) {
  const state = () => store.getState();
  const slideList = () => state().pres?.slides ?? [];
  const current = (): Slide | null => {
    const s = state();
    return s.current === null ? null : (slideList().find((x) => x.id === s.current) ?? null);
  };
  const slideNumber = (slide: Slide) => slideList().indexOf(slide) + 1;
  const selectedShapes = (): Shape[] => {
    const sel = new Set(state().selection);
    return (current()?.shapes ?? []).filter((s) => sel.has(s.id));
  };
  const single = (kind: "picture" | "chart"): Shape | null => {
    const list = selectedShapes();
    return list.length === 1 && list[0].kind.kind === kind ? list[0] : null;
  };
  const textShape = (slide: Slide | null) => (slide ? slideTextShape(slide, state().selection) : null);
  const textShapeSelected = (slide: Slide | null) => {
    const shape = textShape(slide);
    return !!shape && state().selection.includes(shape.id);
  };
  const layouts = (): LayoutChoice[] => layoutList(state().pres?.layouts);

  const anchor = (): Anchor | undefined => {
    const slide = current();
    if (!slide) return undefined;
    const shape = single("picture") ?? single("chart") ?? textShape(slide);
    return shape ? { slide: slide.id, shape: shape.id } : { slide: slide.id };
  };
  /** The turn's slide, else the current one. */
  const slideOf = (turn: Turn): Slide | null => {
    const a = turn.anchor as Anchor | undefined;
    return (a && slideList().find((s) => s.id === a.slide)) || current();
  };
  const shapeOn = (slide: Slide | null, id: number | undefined) => (slide && id !== undefined ? (slide.shapes ?? []).find((s) => s.id === id) ?? null : null);

  return { state, slideList, current, slideNumber, single, textShape, textShapeSelected, layouts, anchor, slideOf, shapeOn };
}

export type DeckView = ReturnType<typeof deckView>;
