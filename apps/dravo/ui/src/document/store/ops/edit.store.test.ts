// The text edit over a real core: opening it, typing spliced into the
// working body, the commit as one undo step, links at the caret and fields.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand, Shape, TextBody } from "../../../platform/model/generated";
import { addShape, pageAgrees, rect, startStore, type Harness } from "../testing/store_harness";
import { commitEdit, currentLink, editText, insertField, linkRanges, runRanges, selectedParagraphs, updateEdit } from "./edit";
import { startEdit } from "./start_edit";
import { setLink } from "./text";
import { insertTable } from "./tables";
import { applyRunPatch, indent, setAlignment } from "./text";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const bold = { bold: true };
const link = { target: { kind: "url" as const, value: "https://example.com" } };
const withText = (id: number, text: TextBody | null): Shape =>
  rect(id, 914400, 914400, { kind: { kind: "auto", value: { geometry: "rect", ...(text ? { text } : {}) } } });
const shape = (id: number) => h.store.getState().pres!.slides[0].shapes!.find((s) => s.id === id)!;
const bodyOf = (id: number): TextBody | null => {
  const k = shape(id).kind;
  return k.kind === "auto" ? (k.value.text ?? null) : null;
};

/** Runs a step, checks the page agrees with the core and that one undo gives the document back; answers what was sent. */
async function oneStep(op: () => Promise<unknown>): Promise<DravoCommand[]> {
  const before = await h.document();
  h.mark();
  await op();
  const sent = h.sent();
  expect(h.store.getState().toasts).toEqual([]);
  expect(await pageAgrees(h)).toBe("");
  expect(sent).toHaveLength(1);
  await h.store.undo();
  expect(await h.document()).toBe(before);
  await h.store.redo();
  return sent;
}

describe("editing a shape's text", () => {
  it("opens with the caret at the end and types in the format before the caret", async () => {
    await h.fixture(addShape(1, withText(5, { paragraphs: [{ runs: [{ text: "ab", props: bold }, { text: "cd" }] }] })));
    await startEdit(h.store, 5);
    expect(h.store.getState().editing).toEqual({ shape: 5, text: "abcd", start: 4, end: 4 });
    updateEdit(h.store, "abxcd", 3, 3);
    await oneStep(() => commitEdit(h.store));
    expect(h.store.getState().editing).toBeNull();
    expect(bodyOf(5)!.paragraphs).toEqual([{ runs: [{ text: "abx", props: bold }, { text: "cd" }] }]);
  });

  it("keeps the typing when the same shape is opened again, and opens the committed text after a commit on its way", async () => {
    await h.fixture(addShape(1, withText(18, { paragraphs: [{ runs: [{ text: "ab" }] }] })));
    await startEdit(h.store, 18);
    editText(h.store, 2, 2, "c");
    await startEdit(h.store, 18);
    expect(h.store.getState().editing).toMatchObject({ text: "abc", start: 3 });
    // A blur commits without waiting; a double-click opens the text again at once.
    void commitEdit(h.store);
    await startEdit(h.store, 18);
    expect(h.store.getState().editing).toEqual({ shape: 18, text: "abc", start: 3, end: 3 });
  });

  it("gives a shape without text the empty body when left without typing, as one step", async () => {
    await h.fixture(addShape(1, withText(6, null)));
    await startEdit(h.store, 6);
    const sent = await oneStep(() => commitEdit(h.store));
    expect(sent[0]).toMatchObject({ type: "setTextBody", shape: 6, body: { props: { anchor: "middle", wrap: true, autofit: "none" } } });
  });

  it("sends nothing for an unchanged text and opens nothing on a line", async () => {
    await h.fixture(addShape(1, withText(7, { paragraphs: [{ runs: [{ text: "same" }] }] })));
    await startEdit(h.store, 7);
    updateEdit(h.store, "same", 1, 2);
    h.mark();
    await commitEdit(h.store);
    expect(h.requests()).toEqual([]);
    await h.fixture(addShape(1, rect(8, 0, 0, { kind: { kind: "auto", value: { geometry: "line" } } })));
    await startEdit(h.store, 8);
    expect(h.store.getState().editing).toBeNull();
  });

  it("commits a line break inside a paragraph as a line feed in its run, and pasted CR LF as two paragraphs", async () => {
    await h.fixture(addShape(1, withText(9, { paragraphs: [{ runs: [{ text: "a" }] }] })));
    await startEdit(h.store, 9);
    editText(h.store, 1, 1, "\u000bb");
    editText(h.store, 3, 3, "\r\nc");
    expect(h.store.getState().editing).toMatchObject({ text: "a\u000bb\nc", start: 5, end: 5 });
    await oneStep(() => commitEdit(h.store));
    expect(bodyOf(9)!.paragraphs).toEqual([{ runs: [{ text: "a\nb" }] }, { runs: [{ text: "c" }] }]);
  });
});

describe("a refused commit", () => {
  it("gives the edit back with its typing and leaves the model as it was", async () => {
    await h.fixture(addShape(1, withText(17, { paragraphs: [{ runs: [{ text: "ab" }] }] })));
    await startEdit(h.store, 17);
    editText(h.store, 2, 2, "c");
    const edit = h.store.getState().editing;
    // The core no longer holds the shape, the page's copy still does.
    await h.store.client.apply({ type: "deleteShapes", ids: [17] } as unknown as DravoCommand);
    const before = await h.document();
    await commitEdit(h.store);
    expect(h.store.getState().toasts).toHaveLength(1);
    expect(h.store.getState().editing).toBe(edit);
    expect(await h.document()).toBe(before);
  });
});

describe("replies during an edit", () => {
  it("drop the working body once the model's text, line breaks as the edit shows them, equals the edit text", async () => {
    await h.fixture(addShape(1, withText(13, { paragraphs: [{ runs: [{ text: "a\nb " }] }] })));
    await startEdit(h.store, 13);
    await insertField(h.store, { kind: "slideNumber" });
    expect(h.store.getState().editing).toMatchObject({ shape: 13, text: "a\u000bb 1" });
    expect(h.store.getState().editing!.body).toBeUndefined();
  });
});

describe("links and fields at the caret", () => {
  it.each<[string, number, number, { paragraph: number; from: number; to: number }[]]>([
    ["the word around a caret", 8, 8, [{ paragraph: 0, from: 6, to: 17 }]],
    ["nothing between two spaces", 18, 18, []],
    ["each part of a selection across paragraphs, in characters", 3, 25, [{ paragraph: 0, from: 3, to: 20 }, { paragraph: 1, from: 0, to: 3 }]],
  ])("covers %s", (_, start, end, ranges) => {
    expect(linkRanges("visit a.b/c-d@e:f  x\n😀yz", start, end)).toEqual(ranges);
  });

  it("reads the link at the caret and sets one on the word there with the pending typing, as one step", async () => {
    await h.fixture(addShape(1, withText(10, { paragraphs: [{ runs: [{ text: "see " }, { text: "docs", hyperlink: link }, { text: " now" }] }] })));
    await startEdit(h.store, 10);
    updateEdit(h.store, "see docs now", 6, 6);
    expect(currentLink(h.store)).toEqual(link);
    updateEdit(h.store, "see docs now!", 13, 13);
    updateEdit(h.store, "see docs now!", 10, 10);
    const other = { target: { kind: "url", value: "https://other.example" } } as const;
    const sent = await oneStep(() => setLink(h.store, other));
    expect(sent[0]).toMatchObject({ type: "compound", commands: [{ type: "setTextBody", shape: 10 }, { type: "setHyperlink", shape: 10, paragraph: 0, from: 9, to: 12, link: other }] });
  });

  it("puts the link on the selected shape when the caret stands between spaces", async () => {
    await h.fixture(addShape(1, withText(11, { paragraphs: [{ runs: [{ text: "a  b" }] }] })));
    await startEdit(h.store, 11);
    updateEdit(h.store, "a  b", 2, 2);
    const sent = await oneStep(() => setLink(h.store, link));
    expect(sent[0]).toMatchObject({ type: "setClickAction", shapes: [11], action: link });
  });

  it("inserts the slide number at the caret, keeps editing after it, and opens the header and footer dialog without an edit", async () => {
    await h.fixture(addShape(1, withText(12, { paragraphs: [{ runs: [{ text: "Page " }] }] })));
    await startEdit(h.store, 12);
    await oneStep(async () => {
      await insertField(h.store, { kind: "slideNumber" });
      // The document's undo below commits the edit, so it is looked at here.
      expect(h.store.getState().editing).toMatchObject({ shape: 12, text: "Page 1", start: 6, end: 6 });
    });
    expect(bodyOf(12)!.paragraphs![0].runs).toEqual([{ text: "Page " }, { text: "1", field: { kind: "slideNumber" } }]);
    await commitEdit(h.store);
    await insertField(h.store, { kind: "slideNumber" });
    expect(h.store.getState().dialog).toEqual({ kind: "headerFooter" });
  });
});

describe("formats during an edit", () => {
  it.each<[string, number, number, number[], { paragraph: number; from: number; to: number }[]]>([
    ["a caret: the whole text, empty paragraphs left out", 2, 2, [0], [{ paragraph: 0, from: 0, to: 2 }, { paragraph: 2, from: 0, to: 2 }]],
    ["a selection inside one paragraph", 6, 7, [2], [{ paragraph: 2, from: 1, to: 2 }]],
    ["a selection across paragraphs, backwards, in code points", 7, 1, [0, 1, 2], [{ paragraph: 0, from: 1, to: 2 }, { paragraph: 2, from: 0, to: 2 }]],
    ["a selection ending at a paragraph's start", 0, 5, [0, 1, 2], [{ paragraph: 0, from: 0, to: 2 }]],
  ])("%s", (_, start, end, paragraphs, ranges) => {
    const text = "a\u{1F600}\n\nbc";
    expect(selectedParagraphs(text, start, end)).toEqual(paragraphs);
    expect(runRanges(text, start, end)).toEqual(ranges);
  });

  it("makes the whole text bold for a caret, with the pending typing, as one step that keeps the edit open", async () => {
    await h.fixture(addShape(1, withText(14, { paragraphs: [{ runs: [{ text: "ab" }] }, { runs: [{ text: "cd" }] }] })));
    await startEdit(h.store, 14);
    editText(h.store, 5, 5, "e");
    const sent = await oneStep(async () => {
      await applyRunPatch(h.store, { bold: true });
      expect(h.store.getState().editing).toMatchObject({ shape: 14, text: "ab\ncde", start: 6, end: 6 });
    });
    expect(sent[0]).toMatchObject({
      type: "compound",
      commands: [
        { type: "setTextBody", shape: 14 },
        { type: "setRunProps", shape: 14, paragraph: 0, from: 0, to: 2, patch: { bold: true } },
        { type: "setRunProps", shape: 14, paragraph: 1, from: 0, to: 3, patch: { bold: true } },
      ],
    });
    expect(bodyOf(14)!.paragraphs).toEqual([{ runs: [{ text: "ab", props: bold }] }, { runs: [{ text: "cde", props: bold }] }]);
  });

  it("sets paragraph formats on the selected paragraphs only, and leaves out levels that do not change", async () => {
    await h.fixture(addShape(1, withText(15, { paragraphs: [{ runs: [{ text: "a" }] }, { props: { level: 8 }, runs: [{ text: "b" }] }, { runs: [{ text: "c" }] }] })));
    await startEdit(h.store, 15);
    updateEdit(h.store, "a\nb\nc", 0, 3);
    h.mark();
    await indent(h.store, 1);
    expect(h.sent()).toEqual([{ type: "setParagraphProps", shape: 15, paragraphs: [0], patch: { level: 1 } }]);
    h.mark();
    await setAlignment(h.store, "center");
    expect(h.sent()).toEqual([{ type: "setParagraphProps", shape: 15, paragraphs: [0, 1], patch: { alignment: "center" } }]);
    expect(h.store.getState().editing).toMatchObject({ shape: 15, start: 0, end: 3 });
  });

  it("formats a cell's text by sending the cell's body", async () => {
    const id = (await insertTable(h.store, 2, 2))!;
    await startEdit(h.store, id);
    editText(h.store, 0, 0, "hi");
    const sent = await oneStep(() => applyRunPatch(h.store, { italic: true }));
    expect(sent[0]).toMatchObject({ type: "setTableCellText", shape: id, row: 0, col: 0 });
    const t = shape(id).kind;
    expect(t.kind === "table" && t.value.cells[0][0].text.paragraphs![0].runs).toEqual([{ text: "hi", props: { italic: true } }]);
  });

  it("leaves the edit and the model as they were when the core refuses the step", async () => {
    await h.fixture(addShape(1, withText(16, { paragraphs: [{ runs: [{ text: "ab" }] }] })));
    await startEdit(h.store, 16);
    editText(h.store, 2, 2, "c");
    const before = await h.document();
    const edit = h.store.getState().editing;
    await applyRunPatch(h.store, { size: -100 });
    expect(h.store.getState().toasts).toHaveLength(1);
    expect(h.store.getState().editing).toBe(edit);
    expect(await h.document()).toBe(before);
  });
});
