// The print job of a presentation: the chosen slides drawn as pictures and
// laid out on sheets, and the print actions that hand a job to the host.

import { pdfNameFromDocument } from "../../platform/host/title";
import type { PageHost } from "../../platform/host/types";
import type { Translate } from "../../platform/i18n/translator";
import type { Section, Slide } from "../../platform/model/generated";
import { deckOf } from "../../render/scene/slide";
import type { MediaUrls, SlidePictures } from "../../render/scene/slide_pictures";
import type { Presentation } from "../store/state";
import type { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { exportOrPrint, exportPdfJob, printJob, type PdfExportFlag, type PrintJob, type PrintRoot } from "./job";
import { selectSlides, sheetSize, type PrintOptions } from "./options";
import { sheetJob } from "./sheets";
import { DEFAULT_SLIDE_SIZE } from "../../render/geometry/units";

/** The document state a print job is built from. */
export interface PrintDocument {
  readonly pres: (Presentation & { slides: Slide[]; sections?: Section[] }) | null;
  readonly name: string | null;
  readonly media: MediaUrls;
  /** Rises as media pictures arrive. */
  readonly mediaVersion?: number;
}

export interface SlideJobServices {
  readonly pictures: Pick<SlidePictures, "render">;
  readonly translate: Translate;
  readonly paths?: ShapePathCache;
  /** The header-and-footer date text of a format number. */
  readonly dateText?: (format: number) => string;
}

/** The job without a presentation: A4-sized, nothing on it. */
export const EMPTY_JOB: PrintJob = Object.freeze({ pages: [], css: "", widthIn: 8.27, heightIn: 11.69 });

/** Builds the job of the options: slides selected (none on a range error), drawn and laid out. */
export async function buildSlidePrintJob(doc: PrintDocument, options: PrintOptions, services: SlideJobServices): Promise<PrintJob> {
  const pres = doc.pres;
  if (!pres) return EMPTY_JOB;
  const slideSize = pres.slideSize ?? DEFAULT_SLIDE_SIZE;
  const selected = selectSlides(pres, options, services.translate);
  const slides = "error" in selected ? [] : selected.slides;
  const deck = deckOf(pres);
  const pictures = slides.length > 0 ? await services.pictures.render(deck, slides.map((s) => s.slide), doc.media, {
          ...(services.paths ? { paths: services.paths } : {}),
          mediaVersion: doc.mediaVersion ?? 0,
        }) : [];
  return sheetJob(options, {
    slides,
    pictures,
    slideSize,
    sheet: sheetSize(options, slideSize),
    translate: services.translate,
    ...(services.dateText ? { dateText: services.dateText } : {}),
  });
}

export type PrintAction = "print" | "pdf" | "share";

export interface PrintActionContext {
  readonly root: PrintRoot;
  readonly translate: Translate;
  readonly pushError: (text: string) => void;
  readonly flag?: PdfExportFlag;
}

/**
 * Runs a print action on a job: the print dialog, the PDF export (or the
 * dialog where the host cannot write PDF) or sharing a PDF. A failure goes
 * into the document's error list; the answer says whether it succeeded.
 */
export async function runPrintAction(
  doc: Pick<PrintDocument, "name">, host: PageHost, job: PrintJob, action: PrintAction, ctx: PrintActionContext,
): Promise<boolean> {
  const name = pdfNameFromDocument(doc.name ?? "", ctx.translate);
  const jobCtx = { root: ctx.root, translate: ctx.translate, ...(ctx.flag ? { flag: ctx.flag } : {}) };
  try {
    if (action === "print") await printJob(job, host, jobCtx);
    else if (action === "pdf") await exportOrPrint(job, name, host, jobCtx);
    else await exportPdfJob(job, name, host, "share", jobCtx);
    return true;
  } catch (e) {
    ctx.pushError(e instanceof Error ? e.message : String(e));
    return false;
  }
}
