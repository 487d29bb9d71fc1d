// A bare page for the print tests: slide print jobs built with the page's
// renderer, their print root, and the preview of a job.
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import dravoEnglish from "../src/platform/i18n/dravo.en.json";
import sharedEnglish from "../src/platform/i18n/shared.en.json";
import { Translator } from "../src/platform/i18n/translator";
import { pageI18n } from "../src/platform/ui_language/page";
import { PrintRoot, type PrintJob } from "../src/document/print/job";
import { DEFAULT_PRINT_OPTIONS, type PrintOptions } from "../src/document/print/options";
import { PrintPreview } from "../src/views/print/PrintPreview";
import { buildSlidePrintJob } from "../src/document/print/slide_job";
import { deckOf } from "../src/render/scene/slide";
import { SlidePictures } from "../src/render/scene/slide_pictures";
import type { Presentation } from "../src/document/store/state";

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

/** How many slides each of a few picture requests drew: twice the same slides, concurrently, then one slide changed. */
export async function pictureDraws(pres: Presentation): Promise<{ draws: number[]; sameUrls: boolean; changedDiffers: boolean }> {
  const own = new SlidePictures();
  const media = new Map<number, string>();
  for (const m of pres.media ?? []) media.set(m.id, `data:${m.contentType};base64,${m.data}`);
  const original = HTMLCanvasElement.prototype.toDataURL;
  let count = 0;
  HTMLCanvasElement.prototype.toDataURL = function (this: HTMLCanvasElement, ...args: Parameters<typeof original>) {
    count++;
    return original.apply(this, args);
  };
  try {
    const deck = deckOf(pres);
    const slides = pres.slides.slice(0, 3);
    const draws: number[] = [];
    const step = async (f: () => Promise<unknown>) => {
      const before = count;
      await f();
      draws.push(count - before);
    };
    let a: string[] = [];
    let b: string[] = [];
    await step(() => Promise.all([own.render(deck, slides, media).then((x) => (a = x)), own.render(deck, slides, media).then((x) => (b = x))]));
    const changed = { ...slides[0]!, shapes: [] };
    let c: string[] = [];
    await step(async () => (c = await own.render(deck, [changed, ...slides.slice(1)], media)));
    return { draws, sameUrls: a.length === 3 && a.every((u, i) => u === b[i] && u.startsWith("data:image/png")), changedDiffers: c[0] !== a[0] && c[1] === a[1] };
  } finally {
    HTMLCanvasElement.prototype.toDataURL = original;
  }
}
