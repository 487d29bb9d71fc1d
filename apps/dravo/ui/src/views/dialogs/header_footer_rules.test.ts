import { describe, expect, it } from "vitest";

import type { HeaderFooter, Shape, Slide, TextRun } from "../../platform/model/generated";
import { DEFAULT_NOTES_HF } from "../../document/print/options";
import { DEFAULT_SLIDE_HF, headerFooterOf, notesToggle, slideHfInitial, type SlideHfValues } from "./header_footer_rules";

const placeholder = (id: number, kind: Shape["placeholder"], paragraphs: TextRun[][] = []): Shape =>
  ({ id, placeholder: kind, transform: { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 }, kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: paragraphs.map((runs) => ({ runs })) } } } });
const slide = (...shapes: Shape[]): Slide => ({ id: 5, layout: { kind: "blank" } as unknown as Slide["layout"], shapes });
const master: HeaderFooter = { date: { kind: "auto", value: { format: 4 } }, footer: "Master foot", slideNumber: true, notOnTitle: true };

describe("the slide values the dialog opens with", () => {
  it.each<[string, Slide | null, HeaderFooter | null, SlideHfValues]>([
    ["without a document, the defaults", null, master, DEFAULT_SLIDE_HF],
    ["a slide without those placeholders takes the master's", slide(placeholder(1, "title")), master,
      { ...DEFAULT_SLIDE_HF, dateOn: true, format: 4, slideNumber: true, footerOn: true, footer: "Master foot", notOnTitle: true }],
    ["a master date that is off is off", slide(), { date: { kind: "off" } }, DEFAULT_SLIDE_HF],
    ["a master fixed date", slide(), { date: { kind: "fixed", value: { text: "May" } } }, { ...DEFAULT_SLIDE_HF, dateOn: true, auto: false, fixed: "May" }],
    ["a footer placeholder alone: footer on, date and number off, whatever the master says",
      slide(placeholder(2, "footer", [[{ text: "Team " }, { text: "A" }]])), master,
      { ...DEFAULT_SLIDE_HF, footerOn: true, footer: "Team A", notOnTitle: true }],
    ["a date placeholder of plain text opens as fixed, paragraphs on lines",
      slide(placeholder(3, "dateTime", [[{ text: "1 May" }], [{ text: "2026" }]])), null,
      { ...DEFAULT_SLIDE_HF, dateOn: true, auto: false, fixed: "1 May\n2026" }],
    ["a date placeholder with a field is automatic in its format; a number placeholder turns the number on",
      slide(placeholder(3, "dateTime", [[{ text: "on " }, { text: "x", field: { kind: "dateTime", value: { format: 9 } } }]]), placeholder(4, "slideNumber")), null,
      { ...DEFAULT_SLIDE_HF, dateOn: true, format: 9, slideNumber: true }],
  ])("%s", (_, s, m, values) => {
    expect(slideHfInitial(s, m)).toEqual(values);
  });
});

describe("the setHeaderFooter fields", () => {
  it.each<[string, Partial<SlideHfValues>, ReturnType<typeof headerFooterOf>]>([
    ["all off", {}, { date: { kind: "off" }, footer: null, slideNumber: false, notOnTitle: false }],
    ["an automatic date in its format", { dateOn: true, format: 7 }, { date: { kind: "auto", value: { format: 7 } }, footer: null, slideNumber: false, notOnTitle: false }],
    ["a fixed date", { dateOn: true, auto: false, fixed: "Q3", format: 7 }, { date: { kind: "fixed", value: { text: "Q3" } }, footer: null, slideNumber: false, notOnTitle: false }],
    ["a footer that is on and empty is sent as an empty text", { footerOn: true, slideNumber: true, notOnTitle: true },
      { date: { kind: "off" }, footer: "", slideNumber: true, notOnTitle: true }],
    ["a footer text of a footer turned off is dropped", { footer: "old" }, { date: { kind: "off" }, footer: null, slideNumber: false, notOnTitle: false }],
  ])("%s", (_, v, fields) => {
    expect(headerFooterOf({ ...DEFAULT_SLIDE_HF, ...v })).toEqual(fields);
  });
});

describe("the notes and handouts items", () => {
  it.each<[string, "date" | "header" | "footer", boolean, object]>([
    ["the date on gives format 1", "date", true, { date: 1 }],
    ["the date off", "date", false, { date: "off" }],
    ["the header on keeps an empty header", "header", true, { header: "" }],
    ["the footer off is none", "footer", false, { footer: null }],
  ])("%s", (_, item, on, change) => {
    expect(notesToggle({ ...DEFAULT_NOTES_HF, date: 3, footer: "f" }, item, on)).toEqual({ ...DEFAULT_NOTES_HF, date: 3, footer: "f", ...change });
  });
});
