import { describe, expect, it, vi } from "vitest";

import dravoEnglish from "../../platform/i18n/dravo.en.json";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { Translator } from "../../platform/i18n/translator";
import { capabilitiesOf, type PageHost, type Paper } from "../../platform/host/types";
import type { Slide } from "../../platform/model/generated";
import { exportOrPrint, exportPdfJob, jobPaper, PdfExportFlag, printJob, PRINT_ROOT_ID, PrintRoot, sheetRules, type PrintJob } from "./job";
import { parsePageRange } from "./page_range";
import { DEFAULT_PRINT_OPTIONS, selectSlides, sheetSize, type PrintOptions } from "./options";
import { escapeHtml, fitBox, layoutSheets, sheetJob } from "./sheets";
import { SlidePrintService } from "./print_service";
import { buildSlidePrintJob, EMPTY_JOB, runPrintAction } from "./slide_job";

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
const t = tr.bind("en");

const WIDE = { width: 12192000, height: 6858000 };
const slide = (id: number, extra: Partial<Slide> = {}): Slide => ({ id, layout: "blank", ...extra });
const slides = (n: number) => Array.from({ length: n }, (_, i) => slide(i + 1));
const opts = (o: Partial<PrintOptions> = {}): PrintOptions => ({ ...DEFAULT_PRINT_OPTIONS, ...o });

describe("page ranges", () => {
  it.each([
    ["", 3, [1, 2, 3]],
    ["  ", 0, []],
    ["3-", 5, [3, 4, 5]],
    ["-2", 5, [1, 2]],
    ["2-9", 5, [2, 3, 4, 5]],
    ["2, 1; 2", 5, [1, 2]],
    [" 1 - 2 ,, 4", 5, [1, 2, 4]],
    ["5,3-4", 5, [3, 4, 5]],
  ])("%j over %i pages gives %j", (text, count, pages) => {
    expect(parsePageRange(text, count, t)).toEqual({ pages });
  });

  it.each([
    ["0", 5, "“0” is not a valid range"],
    ["5-3", 5, "“5-3” is not a valid range"],
    ["a", 5, "“a” is not a page or a range"],
    ["-", 5, "“-” is not a page or a range"],
    ["1 2", 5, "“1 2” is not a page or a range"],
    ["2,x-3", 5, "“x-3” is not a page or a range"],
    ["4", 3, "The document has 3 pages"],
    ["4", 1, "The document has 1 page"],
    ["1", 0, "Nothing to print"],
  ])("%j over %i pages is refused: %s", (text, count, error) => {
    expect(parsePageRange(text, count, t)).toEqual({ error });
  });
});

describe("slide selection", () => {
  const pres = {
    slides: [slide(10), slide(11, { hidden: true }), slide(12), slide(13)],
    sections: [{ name: "A", slideIds: [10, 11] }, { name: "B", slideIds: [12, 13] }],
  };
  const numbers = (r: ReturnType<typeof selectSlides>) => ("error" in r ? r.error : r.slides.map((s) => s.number));

  it("keeps the range's slides in order, numbers counting hidden ones, hidden skipped unless asked", () => {
    expect(numbers(selectSlides(pres, opts({ range: "3,1-2,3" }), t))).toEqual([1, 3]);
    expect(numbers(selectSlides(pres, opts({ range: "1-3", hidden: true }), t))).toEqual([1, 2, 3]);
  });

  it("keeps one section's slides; a missing section keeps nothing", () => {
    expect(numbers(selectSlides(pres, opts({ range: "", section: 1 }), t))).toEqual([3, 4]);
    expect(numbers(selectSlides(pres, opts({ range: "", section: 5 }), t))).toBe("No slides to print in this range.");
    expect(numbers(selectSlides(pres, opts({ range: "2", hidden: false }), t))).toBe("No slides to print in this range.");
  });

  it("passes a range error on unchanged", () => {
    expect(numbers(selectSlides(pres, opts({ range: "9" }), t))).toBe("The document has 4 pages");
  });
});

describe("sheet sizes", () => {
  const A4 = { w: 210 / 25.4, h: 297 / 25.4 };
  it.each([
    [{ paper: "slide", layout: "full" }, { w: 12192000 / 914400, h: 7.5 }],
    [{ paper: "slide", layout: "handout4" }, A4],
    [{ paper: "A4", layout: "full" }, { w: A4.h, h: A4.w }],
    [{ paper: "A4", layout: "full", orientation: "portrait" }, A4],
    [{ paper: "Letter", layout: "notes", orientation: "landscape" }, { w: 11, h: 8.5 }],
    [{ paper: "Legal", layout: "notes" }, { w: 8.5, h: 14 }],
    [{ paper: "A3", layout: "handout6" }, { w: 297 / 25.4, h: 420 / 25.4 }],
  ] as const)("%j gives %j", (o, size) => {
    const s = sheetSize({ orientation: "auto", ...o }, WIDE);
    expect(s.w).toBeCloseTo(size.w, 9);
    expect(s.h).toBeCloseTo(size.h, 9);
  });

  it("the default slide prints on 13.333 × 7.5 in", () => {
    const job = sheetJob(opts(), { slides: [{ slide: slide(1), number: 1 }], pictures: ["data:image/png;base64,AA"], slideSize: WIDE, sheet: sheetSize(opts(), WIDE), translate: t });
    expect(sheetRules(job)).toContain("@page{size:13.333in 7.5in;margin:0}");
    expect(job.pages[0]).toContain('style="left:0in;top:0in;width:13.333in;height:7.5in"');
  });
});

/** The inch boxes of the elements of one class in a sheet's HTML. */
function boxes(html: string, cls: string): number[][] {
  const doc = new DOMParser().parseFromString(`<div>${html}</div>`, "text/html");
  return [...doc.querySelectorAll<HTMLElement>(`.${cls}`)].map((e) =>
    ["left", "top", "width", "height"].map((k) => parseFloat(e.style.getPropertyValue(k))),
  );
}

const texts = (html: string, selector: string) =>
  [...new DOMParser().parseFromString(`<div>${html}</div>`, "text/html").querySelectorAll(selector)].map((e) => e.textContent);

describe("sheet layouts", () => {
  const sel = (n: number) => slides(n).map((s, i) => ({ slide: s, number: i + 1 }));
  const sheets = (o: Partial<PrintOptions>, n: number, extra: { dateText?: (f: number) => string } = {}) => {
    const options = opts(o);
    return layoutSheets(options, { slides: sel(n), pictures: sel(n).map((_, i) => `p${i + 1}`), slideSize: WIDE, sheet: sheetSize(options, WIDE), translate: t, ...extra });
  };

  it("scale 50 without fitting halves a full-page slide, centred", () => {
    const [page] = sheets({ fit: false, scale: 50, paper: "A4", orientation: "landscape" }, 1);
    const W = 297 / 25.4, H = 210 / 25.4;
    const [[x, y, w, h]] = boxes(page, "cv-dravo-slide");
    expect([w, h]).toEqual([6.667, 3.75]);
    expect(x).toBeCloseTo((W - 6.6667) / 2, 2);
    expect(y).toBeCloseTo((H - 3.75) / 2, 2);
  });

  it("fits a full-page slide inside the quarter-inch margin of real paper, framed when asked", () => {
    const [page] = sheets({ paper: "Letter", frame: true }, 1);
    const [[x, y, w, h]] = boxes(page, "cv-dravo-slide");
    expect(w).toBe(10.5);
    expect(x).toBe(0.25);
    expect(y + h / 2).toBeCloseTo(4.25, 2);
    expect(page).toContain('class="cv-dravo-slide cv-frame"');
    expect(page).toContain('alt="Slide 1"');
    expect(page).not.toContain("cv-dravo-pageno");
  });

  it("six slides as handout4 give two sheets, the second with two slides and the number 2", () => {
    const pages = sheets({ layout: "handout4" }, 6);
    expect(pages).toHaveLength(2);
    expect(boxes(pages[1], "cv-dravo-slide")).toHaveLength(2);
    expect(texts(pages[0], "[data-hf=number]")).toEqual(["1"]);
    expect(texts(pages[1], "[data-hf=number]")).toEqual(["2"]);
    expect(texts(pages[1], ".cv-dravo-num")).toEqual(["5", "6"]);
    // 2 × 2 cells on A4 portrait, every slide framed, its number left of it.
    const b = boxes(pages[0], "cv-dravo-slide");
    expect(b[0][0]).toBe(0.6);
    expect(b[1][0]).toBeCloseTo(0.6 + (210 / 25.4 - 1.2 - 0.35) / 2 + 0.35, 2);
    expect(pages[0]).not.toContain('class="cv-dravo-slide"');
    const n = boxes(pages[0], "cv-dravo-num")[0];
    expect(n[0]).toBeCloseTo(b[0][0] - 0.45, 3);
    expect(n[1]).toBe(b[0][1]);
  });

  it("handout3 puts slides in the left half with eight ruled lines beside each", () => {
    const [page] = sheets({ layout: "handout3" }, 3);
    const W = 210 / 25.4;
    const slidesBoxes = boxes(page, "cv-dravo-slide");
    const lines = boxes(page, "cv-dravo-lines");
    expect(lines).toHaveLength(3);
    for (const s of slidesBoxes) expect(s[0] + s[2]).toBeLessThanOrEqual(W / 2 + 0.001);
    expect(lines[1][0]).toBeCloseTo(W / 2 + 0.175, 3);
    expect(lines[1][1]).toBe(slidesBoxes[1][1]);
    expect(lines[1][3]).toBe(slidesBoxes[1][3]);
    expect(page.match(/<div><\/div>/g)).toHaveLength(24);
  });

  it("notes pages put the escaped notes under the slide with header, footer and date", () => {
    const options = opts({ layout: "notes", notesHf: { date: 3, header: "Head <1>", footer: "", pageNumber: false } });
    const one = [{ slide: slide(7, { notes: 'Say "hi" & <wave>' }), number: 4 }];
    const [page] = layoutSheets(options, { slides: one, pictures: ['x"y'], slideSize: WIDE, sheet: sheetSize(options, WIDE), translate: t, dateText: (f) => `date ${f}` });
    expect(page).toContain("Say &quot;hi&quot; &amp; &lt;wave&gt;");
    expect(page).toContain('src="x&quot;y"');
    expect(texts(page, "[data-hf]")).toEqual(["Head <1>", "date 3"]);
    const [[, sy, , sh]] = boxes(page, "cv-dravo-slide");
    const [[nx, ny]] = boxes(page, "cv-dravo-notes");
    expect(nx).toBe(0.75);
    expect(ny).toBeCloseTo(sy + sh + 0.35, 2);
  });

  it("fits a box of a ratio centred and escapes the four characters", () => {
    expect(fitBox({ x: 0, y: 0, w: 4, h: 1 }, 2)).toEqual({ x: 1, y: 0, w: 2, h: 1 });
    expect(escapeHtml(`<a href="x">&'`)).toBe("&lt;a href=&quot;x&quot;&gt;&amp;'");
  });
});

describe("print jobs on the page", () => {
  const job: PrintJob = { pages: ["<p>one</p>", "<p>two</p>"], css: ".x{}", widthIn: 8.27, heightIn: 11.69 };

  it("gives the paper of a job in millimetres", () => {
    expect(jobPaper(job)).toEqual({ widthMm: 210.06, heightMm: 296.93, landscape: false });
    expect(jobPaper({ widthIn: 11, heightIn: 8.5 })).toEqual({ widthMm: 279.4, heightMm: 215.9, landscape: true });
  });

  const fakeHost = (kind: "desktop" | "browser", print: (p?: Paper) => Promise<void> = async () => undefined) =>
    ({ kind, print, capabilities: { print: true, saveAs: true, share: false, pdf: false } }) as Pick<PageHost, "kind" | "print" | "capabilities">;

  it("fails a job without pages before any print root", async () => {
    const print = vi.fn(async () => undefined);
    const root = new PrintRoot(document);
    await expect(printJob({ ...job, pages: [] }, fakeHost("desktop", print), { root, translate: t })).rejects.toThrow("Nothing to print");
    await expect(exportPdfJob({ ...job, pages: [] }, "a.pdf", { ...fakeHost("desktop"), exportPdf: async () => "x" }, "save", { root, translate: t })).rejects.toThrow("Nothing to print");
    expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();
    expect(print).not.toHaveBeenCalled();
  });

  it("prints the sheets in a root that the desktop keeps a minute and a new print replaces", async () => {
    vi.useFakeTimers();
    try {
      const papers: (Paper | undefined)[] = [];
      let seen = "";
      const host = fakeHost("desktop", async (p) => {
        papers.push(p);
        seen = document.getElementById(PRINT_ROOT_ID)?.querySelector("[data-page='2']")?.textContent ?? "";
      });
      const root = new PrintRoot(document);
      const done = printJob(job, host, { root, translate: t });
      await vi.advanceTimersByTimeAsync(1500);
      await done;
      expect(papers).toEqual([{ widthMm: 210.06, heightMm: 296.93, landscape: false }]);
      expect(seen).toBe("two");
      const el = document.getElementById(PRINT_ROOT_ID)!;
      expect(el.getAttribute("aria-hidden")).toBe("true");
      expect(el.parentElement).toBe(document.body);
      expect(el.querySelector("style")!.textContent).toContain("@page{size:8.27in 11.69in;margin:0}");
      expect([...el.querySelectorAll(".cv-print-page")].map((p) => p.getAttribute("data-page"))).toEqual(["1", "2"]);
      await vi.advanceTimersByTimeAsync(59_000);
      const again = printJob({ ...job, pages: ["<p>three</p>"] }, host, { root, translate: t });
      window.dispatchEvent(new Event("afterprint"));
      await again;
      expect(document.querySelectorAll(`#${PRINT_ROOT_ID}`)).toHaveLength(1);
      await vi.advanceTimersByTimeAsync(59_000);
      expect(document.getElementById(PRINT_ROOT_ID)?.textContent).toContain("three");
      await vi.advanceTimersByTimeAsync(1_000);
      expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it("removes the root at once on other hosts and when printing fails", async () => {
    const root = new PrintRoot(document);
    const failing = fakeHost("desktop", async () => {
      throw new Error("no printer");
    });
    await expect(printJob(job, failing, { root, translate: t })).rejects.toThrow("no printer");
    expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();
    const browser = fakeHost("browser", async () => void window.dispatchEvent(new Event("afterprint")));
    await printJob(job, browser, { root, translate: t });
    expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();
  });

  it("exports with the job's paper under the running flag, and words every failure", async () => {
    const root = new PrintRoot(document);
    const flag = new PdfExportFlag();
    const seen: boolean[] = [];
    flag.subscribe((up) => seen.push(up));
    const calls: unknown[] = [];
    const host = {
      ...fakeHost("desktop"),
      capabilities: { print: true, saveAs: true, share: false, pdf: true },
      exportPdf: async (name: string, paper: Paper) => {
        calls.push([name, paper, !!document.getElementById(PRINT_ROOT_ID)]);
        return "/tmp/Deck.pdf";
      },
    };
    expect(await exportOrPrint(job, "Deck.pdf", host, { root, translate: t, flag })).toBe("/tmp/Deck.pdf");
    expect(calls).toEqual([["Deck.pdf", { widthMm: 210.06, heightMm: 296.93, landscape: false }, true]]);
    expect(seen).toEqual([true, false]);
    expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();

    const broken = { ...host, exportPdf: async () => Promise.reject(new Error("disk full")) };
    await expect(exportPdfJob(job, "a.pdf", broken, "save", { root, translate: t, flag })).rejects.toThrow("Could not create the PDF: disk full");
    await expect(exportPdfJob(job, "a.pdf", host, "share", { root, translate: t, flag })).rejects.toThrow("Could not create the PDF: unsupported");
    expect(flag.running).toBe(false);
    expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();
  });

  it("reads absent capability flags as print and save-as only", async () => {
    expect(capabilitiesOf({})).toEqual({ print: true, saveAs: true, share: false, pdf: false });
    expect(capabilitiesOf({ capabilities: { pdf: true, print: "yes" as never } })).toEqual({ print: true, saveAs: true, share: false, pdf: true });
  });

  it("prints instead of exporting where the host writes no PDF, and puts failures in the error list", async () => {
    const printed: unknown[] = [];
    const host = { ...fakeHost("browser", async () => void printed.push(1)), exportPdf: async () => "never" } as unknown as PageHost;
    const root = new PrintRoot(document);
    const errors: string[] = [];
    const after = () => window.dispatchEvent(new Event("afterprint"));
    const p = runPrintAction({ name: "• Deck.pptx" }, host, job, "pdf", { root, translate: t, pushError: (e) => errors.push(e) });
    after();
    expect(await p).toBe(true);
    expect(printed).toEqual([1]);
    expect(await runPrintAction({ name: null }, host, { ...job, pages: [] }, "print", { root, translate: t, pushError: (e) => errors.push(e) })).toBe(false);
    expect(errors).toEqual(["Nothing to print"]);
  });
});

describe("building a slide job", () => {
  it("without a presentation gives an empty A4 job", async () => {
    const job = await buildSlidePrintJob({ pres: null, name: null, media: new Map() }, opts(), { pictures: { render: async () => [] }, translate: t });
    expect(job).toEqual(EMPTY_JOB);
    expect(jobPaper(job)).toEqual({ widthMm: 210.06, heightMm: 296.93, landscape: false });
  });

  it("renders only the selected slides and gives no sheets for a refused range", async () => {
    const asked: number[][] = [];
    const pictures = { render: async (_d: unknown, s: readonly Slide[]) => (asked.push(s.map((x) => x.id)), s.map((x) => `pic-${x.id}`)) };
    const pres = { slides: [slide(5), slide(6, { hidden: true }), slide(7)], slideSize: WIDE } as never;
    const job = await buildSlidePrintJob({ pres, name: "D", media: new Map() }, opts({ layout: "handout2" }), { pictures, translate: t });
    expect(asked).toEqual([[5, 7]]);
    expect(job.pages).toHaveLength(1);
    expect(job.pages[0]).toContain('src="pic-7"');
    const refused = await buildSlidePrintJob({ pres, name: "D", media: new Map() }, opts({ range: "x" }), { pictures, translate: t });
    expect(refused.pages).toEqual([]);
    expect(asked).toHaveLength(1);
  });
});

describe("the window's print service", () => {
  it("commits the text edit, then fails an export of a deck without slides with no root and no shell call", async () => {
    const order: string[] = [];
    const exportPdf = vi.fn(async () => "/tmp/x.pdf");
    const store = {
      getState: () => ({ pres: { slides: [] }, name: "Deck.pptx", mediaVersion: 0 }),
      mediaUrl: () => undefined,
      pushError: (text: string) => void order.push(`error ${text}`),
      finishTextEdit: async () => void order.push("commit"),
      subscribe: () => () => undefined,
    } as never;
    const host = { kind: "desktop", capabilities: { print: true, saveAs: true, share: false, pdf: true }, print: async () => undefined, exportPdf } as unknown as PageHost;
    const service = new SlidePrintService({ store, host, translate: t });
    expect(await service.exportCurrent("pdf")).toBe(false);
    expect(order).toEqual(["commit", "error Nothing to print"]);
    expect(exportPdf).not.toHaveBeenCalled();
    expect(document.getElementById(PRINT_ROOT_ID)).toBeNull();
  });

  it("keeps its options, notifies on change and drops a cleared section", async () => {
    const service = new SlidePrintService({ store: {} as never, host: {} as PageHost, translate: t });
    let calls = 0;
    service.subscribe(() => calls++);
    service.setOptions({ section: 2, layout: "notes" });
    service.setOptions({ section: undefined });
    expect(service.options).toEqual({ ...DEFAULT_PRINT_OPTIONS, layout: "notes" });
    expect("section" in service.options).toBe(false);
    expect(calls).toBe(2);
  });
});
