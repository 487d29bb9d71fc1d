// The print options of a presentation and what follows from them alone:
// the sheet size and the slides chosen for printing.

import type { Translate } from "../../platform/i18n/translator";
import type { Section, Slide } from "../../platform/model/generated";
import { parsePageRange } from "./page_range";
import { EMU_PER_INCH } from "../../render/geometry/units";

export type PrintLayout = "full" | "notes" | "handout2" | "handout3" | "handout4" | "handout6";
export type PaperName = "slide" | "A4" | "Letter" | "Legal" | "A3";
export type Orientation = "auto" | "portrait" | "landscape";

/** Header and footer of notes pages and handouts. */
export interface NotesHeaderFooter {
  /** "off", or a date format number 1 to 13. */
  readonly date: "off" | number;
  readonly header: string | null;
  readonly footer: string | null;
  readonly pageNumber: boolean;
}

export interface PrintOptions {
  /** Page-range text over slide numbers; empty means all. */
  readonly range: string;
  /** Index of a section, or absent for all sections. */
  readonly section?: number;
  readonly layout: PrintLayout;
  readonly paper: PaperName;
  readonly orientation: Orientation;
  readonly frame: boolean;
  readonly fit: boolean;
  /** Percent, 10 to 200, used when `fit` is false. */
  readonly scale: number;
  readonly hidden: boolean;
  readonly notesHf?: NotesHeaderFooter;
}

export const DEFAULT_PRINT_OPTIONS: PrintOptions = Object.freeze({
  range: "",
  layout: "full",
  paper: "slide",
  orientation: "auto",
  frame: false,
  fit: true,
  scale: 100,
  hidden: false,
});

export const DEFAULT_NOTES_HF: NotesHeaderFooter = Object.freeze({ date: "off", header: null, footer: null, pageNumber: true });

export const PRINT_LAYOUTS: readonly PrintLayout[] = ["full", "notes", "handout2", "handout3", "handout4", "handout6"];
export const PAPER_NAMES: readonly PaperName[] = ["slide", "A4", "Letter", "Legal", "A3"];
export const ORIENTATIONS: readonly Orientation[] = ["auto", "portrait", "landscape"];


/** Paper sizes in inches, portrait. */
export const PAPER_INCHES: Readonly<Record<Exclude<PaperName, "slide">, { readonly w: number; readonly h: number }>> = Object.freeze({
  A4: { w: 210 / 25.4, h: 297 / 25.4 },
  Letter: { w: 8.5, h: 11 },
  Legal: { w: 8.5, h: 14 },
  A3: { w: 297 / 25.4, h: 420 / 25.4 },
});

export interface SizeIn {
  readonly w: number;
  readonly h: number;
}

/** The sheet's width and height in inches for the options and a slide size in EMU. */
export function sheetSize(options: Pick<PrintOptions, "paper" | "layout" | "orientation">, slide: { width: number; height: number }): SizeIn {
  if (options.paper === "slide" && options.layout === "full") return { w: slide.width / EMU_PER_INCH, h: slide.height / EMU_PER_INCH };
  const paper = PAPER_INCHES[options.paper === "slide" ? "A4" : options.paper];
  const orientation = options.orientation === "auto" ? (options.layout === "full" ? "landscape" : "portrait") : options.orientation;
  return orientation === "landscape" ? { w: paper.h, h: paper.w } : { w: paper.w, h: paper.h };
}

/** A slide chosen for printing with its number in the presentation (hidden slides counted). */
export interface SelectedSlide {
  readonly slide: Slide;
  readonly number: number;
}

export type SelectResult = { readonly slides: SelectedSlide[] } | { readonly error: string };

/** The slides the options print, in presentation order. */
export function selectSlides(
  pres: { readonly slides: readonly Slide[]; readonly sections?: readonly Section[] },
  options: Pick<PrintOptions, "range" | "section" | "hidden">,
  t: Translate,
): SelectResult {
  const parsed = parsePageRange(options.range, pres.slides.length, t);
  if ("error" in parsed) return parsed;
  const wanted = new Set(parsed.pages);
  let inSection: Set<number> | null = null;
  if (options.section !== undefined) inSection = new Set(pres.sections?.[options.section]?.slideIds ?? []);
  const slides: SelectedSlide[] = [];
  pres.slides.forEach((slide, i) => {
    if (!wanted.has(i + 1)) return;
    if (slide.hidden && !options.hidden) return;
    if (inSection && !inSection.has(slide.id)) return;
    slides.push({ slide, number: i + 1 });
  });
  if (slides.length === 0) return { error: t("dravo.print.noneInRange") };
  return { slides };
}
