// A bare page for the print tests: slide print jobs built with the page's
// renderer, their print root, and the preview of a job.
import "../src/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import dravoEnglish from "../src/i18n/dravo.en.json";
import sharedEnglish from "../src/i18n/shared.en.json";
import { Translator } from "../src/i18n/translator";
import { pageI18n } from "../src/i18n/page";
import { PrintRoot, type PrintJob } from "../src/print/job";
import { DEFAULT_PRINT_OPTIONS, type PrintOptions } from "../src/print/options";
import { PrintPreview } from "../src/print/PrintPreview";
import { buildSlidePrintJob } from "../src/print/slide_job";
import { SlidePictures } from "../src/scene/slide_pictures";
import type { Presentation } from "../src/store/state";

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
const t = tr.bind("en");
pageI18n.translator.extend({ en: { ...sharedEnglish, ...dravoEnglish } });

const pictures = new SlidePictures();
const printRoot = new PrintRoot(document);
const root = createRoot(document.getElementById("root")!);

export async function build(pres: Presentation, options: Partial<PrintOptions>): Promise<PrintJob> {
  const media = new Map<number, string>();
  for (const m of pres.media ?? []) media.set(m.id, `data:${m.contentType};base64,${m.data}`);
  return buildSlidePrintJob({ pres, name: "deck", media }, { ...DEFAULT_PRINT_OPTIONS, ...options }, { pictures, translate: t });
}

export function insertRoot(job: PrintJob): void {
  printRoot.insert(job);
}

export function removeRoot(): void {
  printRoot.remove();
}

export function preview(job: PrintJob | null, busy = false): void {
  flushSync(() => root.render(<div style={{ width: 800, height: 600 }}><PrintPreview job={job} busy={busy} /></div>));
}
