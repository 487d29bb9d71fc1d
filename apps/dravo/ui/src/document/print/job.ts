// A print job on the page: the sheets as HTML fragments with their style
// and size, the print root that carries them into the window's document,
// printing through the host (its dialog, then the root's removal) and the
// direct PDF export with its page-wide running flag.

import type { Translate } from "../../platform/i18n/translator";
import { capabilitiesOf, type PageHost, type Paper } from "../../platform/host/types";
import { ELEMENT_IDS } from "../../platform/settings/names";

export interface PrintJob {
  /** One HTML fragment per sheet. */
  readonly pages: readonly string[];
  /** Style text for the fragments. */
  readonly css: string;
  /** HTML for the head of a standalone print document. */
  readonly head?: string;
  readonly widthIn: number;
  readonly heightIn: number;
}

export const PRINT_ROOT_ID = ELEMENT_IDS.printRoot;
/** How long the desktop host's print root stays after its print call answered. */
export const DESKTOP_ROOT_KEEP_MS = 60_000;
/** How long printing waits for "afterprint" once the host's print call answered. */
export const AFTERPRINT_WAIT_MS = 1500;

/** A length rounded to three decimals, without trailing zeros. */
export function inches(n: number): string {
  const r = Math.round(n * 1000) / 1000;
  return String(Object.is(r, -0) ? 0 : r);
}

/** The paper of a job in millimetres to two decimals. */
export function jobPaper(job: Pick<PrintJob, "widthIn" | "heightIn">): Paper {
  return {
    widthMm: Math.round(job.widthIn * 25.4 * 100) / 100,
    heightMm: Math.round(job.heightIn * 25.4 * 100) / 100,
    landscape: job.widthIn > job.heightIn,
  };
}

/**
 * How much shorter a sheet wrapper is than its paper: WebKitGTK pushes a
 * blank page after a sheet exactly as tall as the paper, so a PDF of n
 * sheets came out with 2n pages.
 */
export const SHEET_SLACK_IN = 0.02;

/** The page size and the sheet wrappers' rules. */
export function sheetRules(job: Pick<PrintJob, "widthIn" | "heightIn">): string {
  const w = `${inches(job.widthIn)}in`;
  const h = `${inches(job.heightIn)}in`;
  const sheetH = `${inches(job.heightIn - SHEET_SLACK_IN)}in`;
  return (
    `@page{size:${w} ${h};margin:0}` +
    `.cv-print-page{position:relative;box-sizing:border-box;width:${w};height:${sheetH};overflow:hidden;background:#fff;color:#000;` +
    "break-after:page;page-break-after:always;break-inside:avoid}" +
    ".cv-print-page:last-child{break-after:auto;page-break-after:auto}"
  );
}

/** The print root hidden on screen and alone on paper. */
export const PRINT_ROOT_RULES =
  `#${PRINT_ROOT_ID}{display:none}` +
  "@media print{html,body{height:auto!important;min-height:0!important;overflow:visible!important;margin:0!important;" +
  "padding:0!important;background:#fff!important}" +
  `body>*:not(#${PRINT_ROOT_ID}){display:none!important}#${PRINT_ROOT_ID}{display:block!important}}`;

/** The sheet wrappers of a job, each with its number from 1. */
export function sheetWrappers(job: Pick<PrintJob, "pages">): string {
  return job.pages.map((html, i) => `<div class="cv-print-page" data-page="${i + 1}">${html}</div>`).join("");
}

interface Timers {
  setTimeout(f: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

const pageTimers: Timers = {
  setTimeout: (f, ms) => globalThis.setTimeout(f, ms),
  clearTimeout: (h) => globalThis.clearTimeout(h as ReturnType<typeof setTimeout>),
};

/** The one print root of a document: inserted for a job, removed at once or later. */
export class PrintRoot {
  private pending: unknown = null;

  constructor(
    private readonly doc: Document,
    private readonly timers: Timers = pageTimers,
  ) {}

  /** The root now in the document, if any. */
  get element(): HTMLElement | null {
    return this.doc.getElementById(PRINT_ROOT_ID);
  }

  /** Replaces any earlier root (and its pending removal) by one holding the job's sheets. */
  insert(job: PrintJob): HTMLElement {
    this.remove();
    const root = this.doc.createElement("div");
    root.id = PRINT_ROOT_ID;
    root.setAttribute("aria-hidden", "true");
    const style = this.doc.createElement("style");
    style.textContent = PRINT_ROOT_RULES + job.css + sheetRules(job);
    root.append(style);
    root.insertAdjacentHTML("beforeend", sheetWrappers(job));
    this.doc.body.append(root);
    return root;
  }

  remove(): void {
    if (this.pending !== null) this.timers.clearTimeout(this.pending);
    this.pending = null;
    this.element?.remove();
  }

  removeLater(ms: number): void {
    if (this.pending !== null) this.timers.clearTimeout(this.pending);
    this.pending = this.timers.setTimeout(() => {
      this.pending = null;
      this.element?.remove();
    }, ms);
  }
}

export interface PrintContext {
  readonly root: PrintRoot;
  readonly translate: Translate;
  /** The window whose "afterprint" ends the wait. */
  readonly window?: Pick<Window, "addEventListener" | "removeEventListener">;
  readonly timers?: Timers;
}

type PrintHost = Pick<PageHost, "kind" | "print">;

/**
 * Prints a job: its sheets in the print root, the host's print with the
 * job's paper, then the wait for "afterprint" (at most 1.5 s after the call
 * answered); the root goes a minute later on the desktop, at once elsewhere.
 */
export async function printJob(job: PrintJob, host: PrintHost, ctx: PrintContext): Promise<void> {
  if (job.pages.length === 0) throw new Error(ctx.translate("print.nothing"));
  const timers = ctx.timers ?? pageTimers;
  const win = ctx.window ?? globalThis.window;
  ctx.root.insert(job);
  let done: () => void = () => undefined;
  const finished = new Promise<void>((resolve) => (done = resolve));
  const listener = () => done();
  win?.addEventListener("afterprint", listener, { once: true });
  try {
    await host.print(jobPaper(job));
    timers.setTimeout(done, AFTERPRINT_WAIT_MS);
    await finished;
  } catch (e) {
    // Nothing prints the sheets any more.
    ctx.root.remove();
    throw e;
  } finally {
    win?.removeEventListener("afterprint", listener);
  }
  if (host.kind === "desktop") ctx.root.removeLater(DESKTOP_ROOT_KEEP_MS);
  else ctx.root.remove();
}

/** The page-wide flag raised while a PDF is exported, with its observers. */
export class PdfExportFlag {
  private up = false;
  private readonly observers = new Set<(up: boolean) => void>();

  get running(): boolean {
    return this.up;
  }

  set(up: boolean): void {
    if (up === this.up) return;
    this.up = up;
    for (const o of [...this.observers]) o(up);
  }

  subscribe(observer: (up: boolean) => void): () => void {
    this.observers.add(observer);
    return () => this.observers.delete(observer);
  }
}

export const pagePdfExport = new PdfExportFlag();

type ExportHost = Pick<PageHost, "kind" | "print"> & Partial<Pick<PageHost, "capabilities" | "exportPdf" | "sharePdf">>;

function messageOf(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

/**
 * Exports a job as PDF without the print dialog: saved (the path, or null
 * when cancelled) or shared (the name). Failures come back as "Could not
 * create the PDF: …".
 */
export async function exportPdfJob(
  job: PrintJob, name: string, host: ExportHost, mode: "save" | "share", ctx: PrintContext & { readonly flag?: PdfExportFlag },
): Promise<string | null> {
  const t = ctx.translate;
  if (job.pages.length === 0) throw new Error(t("print.nothing"));
  const failed = (message: string) => new Error(t("pdf.failed", { message }));
  const save = host.exportPdf;
  const share = host.sharePdf;
  if (mode === "share" ? !share : !save) throw failed("unsupported");
  const flag = ctx.flag ?? pagePdfExport;
  const paper = jobPaper(job);
  ctx.root.insert(job);
  flag.set(true);
  try {
    if (mode === "share") {
      await share!.call(host, name, paper);
      return name;
    }
    return await save!.call(host, name, paper);
  } catch (e) {
    throw failed(messageOf(e));
  } finally {
    flag.set(false);
    ctx.root.remove();
  }
}

/** Exports directly where the host writes PDF itself, else prints (the dialog's PDF printer then serves). */
export async function exportOrPrint(
  job: PrintJob, name: string, host: ExportHost, ctx: PrintContext & { readonly flag?: PdfExportFlag },
): Promise<string | null> {
  if (capabilitiesOf(host).pdf && host.exportPdf) return exportPdfJob(job, name, host, "save", ctx);
  await printJob(job, host, ctx);
  return null;
}
