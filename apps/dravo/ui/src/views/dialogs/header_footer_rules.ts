// What the Header and Footer dialog decides before anything is sent: the
// slide values it opens with (read from the slide's own date, footer and
// number placeholders, else the master's header and footer), the fields of
// "setHeaderFooter", and the notes-page values of the print options.

import type { HeaderFooter, HfDate, Slide } from "../../platform/model/generated";
import type { NotesHeaderFooter } from "../../document/print/options";
import { paragraphText } from "../../document/store/edit_text";
import { textBodyOf } from "../../document/store/ops/context";
import type { HeaderFooterValues } from "../../document/store/ops/text";

export interface SlideHfValues {
  readonly dateOn: boolean;
  /** Update automatically, else a fixed text. */
  readonly auto: boolean;
  /** Date format number, 1 to 13. */
  readonly format: number;
  readonly fixed: string;
  readonly slideNumber: boolean;
  readonly footerOn: boolean;
  readonly footer: string;
  readonly notOnTitle: boolean;
}

export const DEFAULT_SLIDE_HF: SlideHfValues = Object.freeze({
  dateOn: false, auto: true, format: 1, fixed: "", slideNumber: false, footerOn: false, footer: "", notOnTitle: false,
});

export const DATE_FORMATS: readonly number[] = Array.from({ length: 13 }, (_, i) => i + 1);

const bodyText = (slide: Slide, kind: "dateTime" | "footer") => {
  const body = textBodyOf((slide.shapes ?? []).find((s) => s.placeholder === kind));
  return (body?.paragraphs ?? []).map(paragraphText).join("\n");
};

/** The date of a "dateTime" placeholder: automatic in its first date field's format, else fixed to its text. */
function slideDate(slide: Slide): HfDate {
  const shape = (slide.shapes ?? []).find((s) => s.placeholder === "dateTime")!;
  for (const p of textBodyOf(shape)?.paragraphs ?? []) {
    for (const r of p.runs ?? []) if (r.field?.kind === "dateTime") return { kind: "auto", value: { format: r.field.value.format } };
  }
  return { kind: "fixed", value: { text: bodyText(slide, "dateTime") } };
}

/**
 * The slide values the dialog opens with: the current slide's date, footer
 * and slide number placeholders when it has any (missing ones off), else
 * the master's header and footer; "Don't show on title slide" always from
 * the master.
 */
export function slideHfInitial(slide: Slide | null | undefined, master: HeaderFooter | null | undefined): SlideHfValues {
  if (!slide) return DEFAULT_SLIDE_HF;
  const shapes = slide.shapes ?? [];
  const has = (kind: string) => shapes.some((s) => s.placeholder === kind);
  const own = has("dateTime") || has("footer") || has("slideNumber");
  const date: HfDate = own ? (has("dateTime") ? slideDate(slide) : { kind: "off" }) : (master?.date ?? { kind: "off" });
  const footer = own ? (has("footer") ? bodyText(slide, "footer") : null) : (master?.footer ?? null);
  return {
    dateOn: date.kind !== "off",
    auto: date.kind !== "fixed",
    format: date.kind === "auto" ? date.value.format : 1,
    fixed: date.kind === "fixed" ? date.value.text : "",
    slideNumber: own ? has("slideNumber") : (master?.slideNumber ?? false),
    footerOn: footer !== null,
    footer: footer ?? "",
    notOnTitle: master?.notOnTitle ?? false,
  };
}

/** The fields of "setHeaderFooter" for the slide values: a footer that is on is sent even when empty. */
export function headerFooterOf(v: SlideHfValues): HeaderFooterValues {
  const date: HfDate = !v.dateOn ? { kind: "off" } : v.auto ? { kind: "auto", value: { format: v.format } } : { kind: "fixed", value: { text: v.fixed } };
  return { date, footer: v.footerOn ? v.footer : null, slideNumber: v.slideNumber, notOnTitle: v.notOnTitle };
}

/** Turning an item of the notes page on or off: the date on gives format 1, a header or footer on an empty text. */
export function notesToggle(hf: NotesHeaderFooter, item: "date" | "header" | "footer", on: boolean): NotesHeaderFooter {
  if (item === "date") return { ...hf, date: on ? 1 : "off" };
  return { ...hf, [item]: on ? "" : null };
}
