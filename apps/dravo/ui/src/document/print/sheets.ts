// The sheets of a slide print job: full-page slides, notes pages and
// handouts laid out in inches, each sheet one HTML fragment with the slides
// as pictures, and the style text they share.

import type { Translate } from "../../platform/i18n/translator";
import { DEFAULT_NOTES_HF, type NotesHeaderFooter, type PrintOptions, type SelectedSlide, type SizeIn } from "./options";
import { inches, type PrintJob } from "./job";
import { EMU_PER_INCH } from "../../render/geometry/units";

export interface Box {
  readonly x: number;
  readonly y: number;
  readonly w: number;
  readonly h: number;
}

/** The largest box of ratio `r` (width / height) inside `box`, centred. */
export function fitBox(box: Box, r: number): Box {
  const w = Math.min(box.w, box.h * r);
  const h = w / r;
  return { x: box.x + (box.w - w) / 2, y: box.y + (box.h - h) / 2, w, h };
}

/** Text or attribute value with & < > and " escaped. */
export function escapeHtml(s: string): string {
  return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

const FONTS = "Calibri,Carlito,Arial,sans-serif";

/** The style text of the sheets' contents. */
export const SHEET_CSS =
  ".cv-dravo-slide{position:absolute;display:block;box-sizing:border-box;object-fit:fill;margin:0;padding:0}" +
  ".cv-dravo-slide.cv-frame{border:1px solid #000}" +
  `.cv-dravo-num,.cv-dravo-notes,.cv-dravo-pageno{position:absolute;box-sizing:border-box;color:#000;font-family:${FONTS}}` +
  ".cv-dravo-num{font-size:10pt;text-align:right}" +
  ".cv-dravo-lines{position:absolute;box-sizing:border-box;display:flex;flex-direction:column}" +
  ".cv-dravo-lines>div{flex:1 1 0;border-bottom:1px solid #888}" +
  ".cv-dravo-notes{font-size:12pt;line-height:1.35;white-space:pre-wrap;overflow:hidden}" +
  ".cv-dravo-pageno{font-size:10pt;white-space:nowrap}";

/** What a sheet layout needs besides the options. */
export interface SheetInputs {
  readonly slides: readonly SelectedSlide[];
  /** The PNG data URL of each selected slide, in the same order ("" for one that failed). */
  readonly pictures: readonly string[];
  /** The slide size in EMU. */
  readonly slideSize: { readonly width: number; readonly height: number };
  readonly sheet: SizeIn;
  readonly translate: Translate;
  /** The date text of a format number 1 to 13 (header and footer). */
  readonly dateText?: (format: number) => string;
}

const place = (b: Box) => `left:${inches(b.x)}in;top:${inches(b.y)}in;width:${inches(b.w)}in;height:${inches(b.h)}in`;

function picture(box: Box, src: string, n: number, frame: boolean, t: Translate): string {
  const cls = frame ? "cv-dravo-slide cv-frame" : "cv-dravo-slide";
  return `<img class="${cls}" src="${escapeHtml(src)}" alt="${escapeHtml(t("dravo.slideN", { n }))}" style="${place(box)}">`;
}

function headerFooter(hf: NotesHeaderFooter, sheetNumber: number, input: SheetInputs): string {
  const out: string[] = [];
  const item = (what: string, pos: string, text: string) =>
    out.push(`<div class="cv-dravo-pageno" data-hf="${what}" style="${pos}">${escapeHtml(text)}</div>`);
  if (hf.header) item("header", "left:0.5in;top:0.3in", hf.header);
  if (hf.date !== "off" && input.dateText) {
    const text = input.dateText(hf.date);
    if (text) item("date", "right:0.5in;top:0.3in", text);
  }
  if (hf.footer) item("footer", "left:0.5in;bottom:0.3in", hf.footer);
  if (hf.pageNumber) item("number", "right:0.5in;bottom:0.3in", String(sheetNumber));
  return out.join("");
}

const GRIDS = { handout2: [1, 2], handout3: [1, 3], handout4: [2, 2], handout6: [2, 3] } as const;
const HANDOUT_MARGIN = 0.6;
const HANDOUT_GAP = 0.35;
const RULED_LINES = 8;

/** The HTML of every sheet of the options' layout. */
export function layoutSheets(options: PrintOptions, input: SheetInputs): string[] {
  const { w: W, h: H } = input.sheet;
  const t = input.translate;
  const r = input.slideSize.width / input.slideSize.height;
  const hf = options.notesHf ?? DEFAULT_NOTES_HF;
  const { slides, pictures } = input;
  if (options.layout === "full") {
    const m = options.paper === "slide" ? 0 : 0.25;
    return slides.map((s, i) => {
      let box: Box;
      if (options.fit) box = fitBox({ x: m, y: m, w: W - 2 * m, h: H - 2 * m }, r);
      else {
        const k = options.scale / 100;
        const w = (input.slideSize.width / EMU_PER_INCH) * k;
        const h = (input.slideSize.height / EMU_PER_INCH) * k;
        box = { x: (W - w) / 2, y: (H - h) / 2, w, h };
      }
      return picture(box, pictures[i] ?? "", s.number, options.frame, t);
    });
  }
  if (options.layout === "notes") {
    return slides.map((s, i) => {
      const box = fitBox({ x: 0.75, y: 0.75, w: W - 1.5, h: (H - 1.5) * 0.45 }, r);
      const y = box.y + box.h + 0.35;
      const notes: Box = { x: 0.75, y, w: W - 1.5, h: H - 0.75 - y - 0.2 };
      return (
        picture(box, pictures[i] ?? "", s.number, options.frame, t) +
        `<div class="cv-dravo-notes" style="${place(notes)}">${escapeHtml(s.slide.notes ?? "")}</div>` +
        headerFooter(hf, i + 1, input)
      );
    });
  }
  const [cols, rows] = GRIDS[options.layout];
  const perSheet = cols * rows;
  const lined = options.layout === "handout3";
  const available = lined ? (W - 2 * HANDOUT_MARGIN - HANDOUT_GAP) / 2 : W - 2 * HANDOUT_MARGIN;
  const cellW = (available - (cols - 1) * HANDOUT_GAP) / cols;
  const cellH = (H - 2 * HANDOUT_MARGIN - (rows - 1) * HANDOUT_GAP) / rows;
  const sheets: string[] = [];
  for (let first = 0; first < slides.length; first += perSheet) {
    let html = "";
    for (let k = 0; k < perSheet && first + k < slides.length; k++) {
      const s = slides[first + k];
      const col = k % cols;
      const row = Math.floor(k / cols);
      const cell = { x: HANDOUT_MARGIN + col * (cellW + HANDOUT_GAP), y: HANDOUT_MARGIN + row * (cellH + HANDOUT_GAP), w: cellW, h: cellH };
      const box = fitBox(cell, r);
      html += picture(box, pictures[first + k] ?? "", s.number, true, t);
      html += `<div class="cv-dravo-num" style="left:${inches(box.x - 0.45)}in;top:${inches(box.y)}in;width:0.35in">${s.number}</div>`;
      if (lined) {
        const lines = { x: W / 2 + 0.175, y: box.y, w: W / 2 - 0.175 - HANDOUT_MARGIN, h: box.h };
        html += `<div class="cv-dravo-lines" style="${place(lines)}">${"<div></div>".repeat(RULED_LINES)}</div>`;
      }
    }
    sheets.push(html + headerFooter(hf, sheets.length + 1, input));
  }
  return sheets;
}

/** The job of laid-out sheets. */
export function sheetJob(options: PrintOptions, input: SheetInputs): PrintJob {
  return { pages: layoutSheets(options, input), css: SHEET_CSS, widthIn: input.sheet.w, heightIn: input.sheet.h };
}
