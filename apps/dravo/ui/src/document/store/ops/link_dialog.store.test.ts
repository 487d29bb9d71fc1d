// The link dialog over a real core: opening it during a text edit keeps the
// edit's selection for the link while the typing is committed.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { Shape, TextBody } from "../../../platform/model/generated";
import { addShape, rect, startStore, type Harness } from "../testing/store_harness";
import { currentLink, updateEdit } from "./edit";
import { startEdit } from "./start_edit";
import { setLink } from "./text";
import { closeDialog, openDialog } from "./view";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const link = { target: { kind: "url" as const, value: "https://example.com" } };
const withText = (id: number, text: TextBody): Shape =>
  rect(id, 914400, 914400, { kind: { kind: "auto", value: { geometry: "rect", text } } });
const runsOf = (id: number) => {
  const k = h.store.getState().pres!.slides[0].shapes!.find((s) => s.id === id)!.kind;
  return k.kind === "auto" ? k.value.text?.paragraphs?.map((p) => p.runs) : null;
};

describe("the link dialog during a text edit", () => {
  it("commits the typing, then links the word at the remembered caret", async () => {
    await h.fixture(addShape(1, withText(10, { paragraphs: [{ runs: [{ text: "see docs" }] }] })));
    await startEdit(h.store, 10);
    updateEdit(h.store, "see docs now", 6, 6);
    await openDialog(h.store, { kind: "link" });
    expect(h.store.getState().editing).toBeNull();
    expect(runsOf(10)).toEqual([[{ text: "see docs now" }]]);
    expect(h.store.getState().rememberedEdit).toMatchObject({ shape: 10, start: 6, end: 6 });
    h.mark();
    await setLink(h.store, link);
    expect(h.sent()).toEqual([{ type: "setHyperlink", shape: 10, paragraph: 0, from: 4, to: 8, link }]);
    expect(runsOf(10)).toEqual([[{ text: "see " }, { text: "docs", hyperlink: link }, { text: " now" }]]);
    expect(h.store.getState().rememberedEdit).toBeNull();
  });

  it("links each paragraph a remembered selection touches, as one step", async () => {
    await h.fixture(addShape(1, withText(12, { paragraphs: [{ runs: [{ text: "one" }] }, { runs: [{ text: "two" }] }, { runs: [{ text: "three" }] }] })));
    const before = await h.document();
    await startEdit(h.store, 12);
    updateEdit(h.store, "one\ntwo\nthree", 1, 10);
    await openDialog(h.store, { kind: "link" });
    h.mark();
    await setLink(h.store, link);
    expect(h.sent()).toEqual([{ type: "compound", commands: [
      { type: "setHyperlink", shape: 12, paragraph: 0, from: 1, to: 3, link },
      { type: "setHyperlink", shape: 12, paragraph: 1, from: 0, to: 3, link },
      { type: "setHyperlink", shape: 12, paragraph: 2, from: 0, to: 2, link },
    ] }]);
    await h.store.undo();
    expect(await h.document()).toBe(before);
  });

  it("prefills the link at the remembered caret and forgets the edit when closed", async () => {
    await h.fixture(addShape(1, withText(11, { paragraphs: [{ runs: [{ text: "a " }, { text: "b", hyperlink: link }] }] })));
    await startEdit(h.store, 11);
    updateEdit(h.store, "a b", 3, 3);
    await openDialog(h.store, { kind: "link" });
    expect(currentLink(h.store)).toEqual(link);
    closeDialog(h.store);
    expect(h.store.getState().rememberedEdit).toBeNull();
  });
});
