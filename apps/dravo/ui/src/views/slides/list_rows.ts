// The slide list's rows: the slides grouped under their sections, a
// collapsed section's slides left out, and the slide a drag carries.
import type { Slide } from "../../platform/model/generated";
import type { SectionRange } from "./drop";

/** The slide id a drag carries, when it names a slide of the presentation. */
export function droppedSlide(text: string, slides: readonly Slide[]): number | null {
  if (!/^\d{1,15}$/.test(text.trim())) return null;
  const id = Number(text.trim());
  return slides.some((s) => s.id === id) ? id : null;
}

/** The slides the list shows, with each one's position, grouped by section when there are sections. */
export function listGroups(slides: readonly Slide[], ranges: readonly SectionRange[]): { section: SectionRange | null; slides: { slide: Slide; position: number }[] }[] {
  const at = (start: number, count: number) => slides.slice(start, start + count).map((slide, i) => ({ slide, position: start + i }));
  if (ranges.length === 0) return [{ section: null, slides: at(0, slides.length) }];
  return ranges.map((r) => ({ section: r, slides: at(r.start, r.count) }));
}

/** A row of the slide list: a section's header or a slide's thumbnail. */
export type ListRow =
  | { readonly kind: "header"; readonly section: SectionRange; readonly open: boolean }
  | { readonly kind: "slide"; readonly slide: Slide; readonly position: number };

/** The list's rows in order: each section's header, then its slides unless it is collapsed. */
export function listRows(slides: readonly Slide[], ranges: readonly SectionRange[], collapsed: ReadonlySet<number>): ListRow[] {
  const out: ListRow[] = [];
  for (const g of listGroups(slides, ranges)) {
    const open = !g.section || !collapsed.has(g.section.index);
    if (g.section) out.push({ kind: "header", section: g.section, open });
    if (open) for (const x of g.slides) out.push({ kind: "slide", ...x });
  }
  return out;
}
