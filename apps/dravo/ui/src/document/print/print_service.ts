// The print side of a document window: the print options held while the
// page lives, the slide pictures, the print root, and the actions that
// build a job from the editor's document and hand it to the host (one at a
// time).

import type { PageHost } from "../../platform/host/types";
import type { Translate } from "../../platform/i18n/translator";
import { dateText } from "../../render/scene/text_body";
import { SlidePictures } from "../../render/scene/slide_pictures";
import type { EditorStore } from "../store/editor_store";
import { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { pagePdfExport, PrintRoot, type PdfExportFlag, type PrintJob } from "./job";
import { DEFAULT_PRINT_OPTIONS, type PrintOptions } from "./options";
import { buildSlidePrintJob, runPrintAction, type PrintAction, type PrintDocument } from "./slide_job";

export interface SlidePrintServiceOptions {
  readonly store: Pick<EditorStore, "getState" | "mediaUrl" | "pushError" | "finishTextEdit" | "subscribe"> & { readonly client?: Pick<EditorStore["client"], "shapePaths"> };
  readonly host: PageHost;
  readonly translate: Translate;
  /** The interface language (the header-and-footer date). */
  readonly language?: () => string;
  readonly paths?: ShapePathCache;
  readonly doc?: Document;
  readonly flag?: PdfExportFlag;
  readonly now?: () => Date;
}

export class SlidePrintService {
  private current: PrintOptions = DEFAULT_PRINT_OPTIONS;
  private readonly listeners = new Set<() => void>();
  private readonly pictures = new SlidePictures();
  private readonly root: PrintRoot;
  private running = false;
  private readonly paths: ShapePathCache | undefined;

  constructor(private readonly o: SlidePrintServiceOptions) {
    this.root = new PrintRoot(o.doc ?? document);
    const client = o.store.client;
    this.paths = o.paths ?? (client ? new ShapePathCache() : undefined);
    if (!o.paths && client) this.paths!.setFetcher((queries) => client.shapePaths(queries));
  }

  get host(): PageHost {
    return this.o.host;
  }

  get options(): PrintOptions {
    return this.current;
  }

  setOptions(patch: Partial<PrintOptions>): void {
    const next = { ...this.current, ...patch };
    if ("section" in patch && patch.section === undefined) delete (next as { section?: number }).section;
    if ("notesHf" in patch && patch.notesHf === undefined) delete (next as { notesHf?: unknown }).notesHf;
    this.current = Object.freeze(next);
    for (const l of [...this.listeners]) l();
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** The editor's document as printing reads it. */
  document(): PrintDocument {
    const s = this.o.store.getState();
    return { pres: s.pres, name: s.name, media: { get: (id: number) => this.o.store.mediaUrl(id) }, mediaVersion: s.mediaVersion };
  }

  /** Whether an action is running now. */
  get busy(): boolean {
    return this.running;
  }

  buildJob(options: PrintOptions = this.current): Promise<PrintJob> {
    const language = this.o.language?.() ?? "en";
    const now = this.o.now?.() ?? new Date();
    return buildSlidePrintJob(this.document(), options, {
      pictures: this.pictures,
      translate: this.o.translate,
      ...(this.paths ? { paths: this.paths } : {}),
      dateText: (format) => dateText(format, now, language),
    });
  }

  /** Runs an action on a job; false (and nothing sent) while another one runs. */
  async run(action: PrintAction, job: PrintJob): Promise<boolean> {
    if (this.running) return false;
    this.running = true;
    try {
      return await runPrintAction(this.document(), this.o.host, job, action, {
        root: this.root,
        translate: this.o.translate,
        pushError: (text) => this.o.store.pushError(text),
        flag: this.o.flag ?? pagePdfExport,
      });
    } finally {
      this.running = false;
    }
  }

  /** Export PDF… and Share as PDF…: the edit in progress committed, the job of the current options. */
  async exportCurrent(action: "pdf" | "share"): Promise<boolean> {
    if (this.running) return false;
    try {
      await this.o.store.finishTextEdit();
      const job = await this.buildJob();
      return await this.run(action, job);
    } catch (e) {
      this.o.store.pushError(e instanceof Error ? e.message : String(e));
      return false;
    }
  }
}
