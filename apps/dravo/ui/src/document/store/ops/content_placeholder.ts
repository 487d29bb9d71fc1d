// The empty placeholder a new picture, table or chart goes into: the
// selected one when it is empty and takes that kind of content, else the
// first such placeholder on the current slide.
import { Cmd, type DravoCommand, type Layout, type Shape } from "../../../platform/model/generated";
import { placeholderDefOf } from "../../../render/scene/text_style";
import type { StoreCore } from "../store_core";
import { currentSlide, selectedShapes } from "./context";

export type InsertedContent = "picture" | "table" | "chart";

/** Whether an autoshape's text holds no character and no field. */
export function blankText(s: Shape): boolean {
  if (s.kind.kind !== "auto") return false;
  const body = s.kind.value.text;
  return !body || (body.paragraphs ?? []).every((p) => (p.runs ?? []).every((r) => !r.text && !(r as { field?: unknown }).field));
}

function slideLayouts(store: StoreCore, design: number | null | undefined): readonly Layout[] {
  const pres = store.getState().pres;
  if (!pres) return [];
  const own = design != null ? pres.designs?.find((d) => d.id === design)?.layouts : undefined;
  return own ?? pres.layouts ?? [];
}

/** The empty placeholder that `what` takes the place and frame of, or null. */
export function contentPlaceholderFor(store: StoreCore, what: InsertedContent): Shape | null {
  if (store.getState().masterView) return null;
  const slide = currentSlide(store);
  if (!slide) return null;
  const layout = slideLayouts(store, slide.design).find((l) => l.kind === slide.layout);
  const editing = store.getState().editing;
  const takes = (s: Shape): boolean => {
    if (s.hidden || !s.placeholder || !blankText(s)) return false;
    // Text being typed into it is committed before the insert runs.
    if (editing?.shape === s.id && editing.text) return false;
    if (s.placeholder === what) return true;
    // A body placeholder holds any content unless its layout keeps it for text.
    return s.placeholder === "body" && !placeholderDefOf(s, layout?.placeholders ?? [])?.textOnly;
  };
  const selected = selectedShapes(store);
  if (selected.length === 1 && takes(selected[0])) return selected[0];
  return (slide.shapes ?? []).find(takes) ?? null;
}

/**
 * The insert command of a table or chart made to take the place of the
 * empty placeholder the slide offers: one step that removes the placeholder
 * and inserts the new shape in its frame. Without such a placeholder the
 * command is left as it is.
 */
export function intoPlaceholder(store: StoreCore, what: "table" | "chart", insert: DravoCommand): DravoCommand {
  const target = contentPlaceholderFor(store, what);
  if (!target) return insert;
  const placed = { ...insert, transform: target.transform };
  return Cmd.compound({ commands: [Cmd.deleteShapes({ ids: [target.id] }), placed] });
}
