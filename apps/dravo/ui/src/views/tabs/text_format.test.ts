// The current text format: the run at the caret found by text lengths, its
// paragraph, the placeholder's inherited styles beneath, and when there is none.
import { describe, expect, it } from "vitest";

import type { Shape, TextBody } from "../../platform/model/generated";
import { INITIAL_STATE, type EditorState, type Presentation } from "../../document/store/state";
import { currentTextFormat } from "./text_format";

const body: TextBody = {
  paragraphs: [
    { runs: [{ text: "ab", props: { bold: true } }, { text: "cd", props: { size: 2400 } }] },
    { props: { level: 1, alignment: "right" }, runs: [{ text: "ef", props: { italic: true } }] },
  ],
};

const titleShape = (id: number, text: TextBody | null = body): Shape => ({
  id, name: "t", placeholder: "title", transform: { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 },
  kind: { kind: "auto", value: { geometry: "rect", ...(text ? { text } : {}) } },
});

const group = (id: number, children: Shape[]): Shape =>
  ({ id, name: "g", transform: { x: 0, y: 0, w: 1, h: 1, rotationDeg: 0 }, kind: { kind: "group", value: { children } } });

const pres = (shapes: Shape[]): Presentation => ({
  slides: [{ id: 1, layout: "title", shapes }],
  layouts: [{ kind: "title", placeholders: [{ kind: "title", transform: {}, runDefaults: { size: 4400, font: { kind: "theme", value: "majorLatin" } }, paragraphDefaults: { alignment: "center" } }] }],
  master: { textStyles: { title: [{ run: { size: 4400 } }, { run: { size: 3200 }, paragraph: { alignment: "left" } }] } },
} as unknown as Presentation);

const state = (over: Partial<EditorState>): EditorState => ({ ...INITIAL_STATE, pres: pres([titleShape(7)]), current: 1, ...over });

describe("the current text format", () => {
  it.each([
    ["the first run of a selected shape", { selection: [7] }, { size: 4400, bold: true }, "center"],
    ["the run holding the caret", { selection: [7], editing: { shape: 7, text: "abcd\nef", start: 3, end: 3 } }, { size: 2400 }, "center"],
    ["the first run when the caret ends it", { selection: [7], editing: { shape: 7, text: "abcd\nef", start: 2, end: 2 } }, { size: 4400, bold: true }, "center"],
    ["a run of the second paragraph, at level 1", { selection: [7], editing: { shape: 7, text: "abcd\nef", start: 6, end: 6 } }, { size: 3200, italic: true }, "right"],
  ])("is %s", (_name, over, run, alignment) => {
    const f = currentTextFormat(state(over))!;
    expect(f.run).toMatchObject({ ...run, font: { kind: "theme", value: "majorLatin" } });
    expect(f.para.alignment).toBe(alignment);
    expect(f.hasText).toBe(true);
  });

  it("follows the live edit text typed since the body was stored", () => {
    const typed = { ...body, paragraphs: [{ runs: [{ text: "xyz", props: { size: 1000 } }] }] } as TextBody;
    const f = currentTextFormat(state({ selection: [7], editing: { shape: 7, body: typed, text: "xyz", start: 1, end: 1 } }))!;
    expect(f.run.size).toBe(1000);
  });

  it("gives a text box whose runs no style sizes the size the canvas draws it at, while edited too", () => {
    const box = { ...titleShape(9, { paragraphs: [{ runs: [{ text: "plain" }] }] }), placeholder: undefined } as Shape;
    for (const over of [{ selection: [9] }, { selection: [9], editing: { shape: 9, text: "plain", start: 2, end: 2 } }])
      expect(currentTextFormat(state({ pres: pres([box]), ...over }))!.run.size).toBe(1800);
  });

  it("finds a shape inside a group by id, and says when a shape has no text body", () => {
    const s = state({ pres: pres([group(3, [titleShape(8, null)])]), selection: [3], editing: { shape: 8 } });
    expect(currentTextFormat(s)).toMatchObject({ hasText: false, run: { size: 4400 } });
  });

  it("reads a frame of the design slide in master view through the placeholder it stands for", () => {
    const s = state({ masterView: { kind: "layout", layout: "title" }, selection: [2000000000] });
    expect(currentTextFormat(s)).toMatchObject({ hasText: true, run: { size: 4400, font: { kind: "theme", value: "majorLatin" } }, para: { alignment: "center" } });
  });

  it.each([
    ["no presentation", { pres: null }],
    ["no current slide", { current: null, selection: [7] }],
    ["nothing selected", { selection: [] }],
    ["a selected id the slide lacks", { selection: [99] }],
  ])("is absent with %s", (_name, over) => {
    expect(currentTextFormat(state(over))).toBeNull();
  });
});
