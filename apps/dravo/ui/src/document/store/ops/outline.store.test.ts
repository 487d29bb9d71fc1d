// Outline lines of a slide and committing them over a real core: what each
// commit sends, where the lines end up, and one undo giving the document back.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { DravoCommand, Shape, Slide, TextBody } from "../../../platform/model/generated";
import { pageAgrees, startStore, type Harness } from "../testing/store_harness";
import { commitOutlineLines, mergeRuns, slideOutline, type OutlineLine } from "./outline";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const bold = { bold: true };
const slideList = () => h.store.getState().pres!.slides;
const placeholder = (slide: Slide, kinds: string[]) => (slide.shapes ?? []).find((s) => kinds.includes(s.placeholder ?? ""))!;
const bodyOf = (s: Shape): TextBody => (s.kind.kind === "auto" ? s.kind.value.text : null) ?? {};

/** Two "titleContent" slides after the first: "One" with a bold line and a sub-point, "Two" with one line. */
async function twoSlides(): Promise<[Slide, Slide]> {
  const first = slideList()[0].id;
  await h.fixture({ type: "addSlide", layout: "titleContent", after: first });
  const a = slideList()[1];
  await h.fixture({ type: "addSlide", layout: "titleContent", after: a.id });
  const b = slideList()[2];
  const text = (s: Slide, kinds: string[], body: TextBody) => ({ type: "setTextBody", shape: placeholder(s, kinds).id, body }) as DravoCommand;
  await h.fixture(
    text(a, ["title"], { paragraphs: [{ runs: [{ text: "One" }] }] }),
    text(a, ["body"], { paragraphs: [{ runs: [{ text: "Bo", props: bold }, { text: "ld", props: bold }] }, { props: { level: 1 }, runs: [{ text: "sub" }] }] }),
    text(b, ["title"], { paragraphs: [{ runs: [{ text: "Two" }] }] }),
    text(b, ["body"], { paragraphs: [{ runs: [{ text: "two body" }] }] }),
  );
  return [slideList()[1], slideList()[2]];
}

const t = (depth: number, text: string, props?: object): OutlineLine => ({ depth, runs: [{ text, ...(props ? { props } : {}) }] });

/** Runs a commit, checks the page agrees with the core and that one undo gives the document back. */
async function undoable(op: () => Promise<number[] | null>): Promise<{ ids: number[] | null; sent: DravoCommand[] }> {
  const before = await h.document();
  h.mark();
  const ids = await op();
  const sent = h.sent();
  expect(h.store.getState().toasts).toEqual([]);
  expect(await pageAgrees(h)).toBe("");
  if (sent.length > 0) {
    expect(sent).toHaveLength(1);
    await h.store.undo();
    expect(await h.document()).toBe(before);
    await h.store.redo();
  }
  return { ids, sent };
}

describe("a slide's outline", () => {
  it("is its title line, then one line per body paragraph with its depth, equal runs merged", async () => {
    const [a] = await twoSlides();
    expect(slideOutline(a)).toEqual([t(0, "One"), t(1, "Bold", bold), t(2, "sub")]);
  });

  it("joins a title's paragraphs with a space and gives no line for a body of one empty paragraph", () => {
    const slide = {
      id: 9,
      layout: "titleContent",
      shapes: [
        { id: 1, placeholder: "title", transform: { x: 0, y: 0, w: 1, h: 1 }, kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "A" }] }, { runs: [{ text: "B" }] }] } } } },
        { id: 2, placeholder: "body", transform: { x: 0, y: 0, w: 1, h: 1 }, kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{}] } } } },
      ],
    } as Slide;
    expect(slideOutline(slide)).toEqual([t(0, "A B")]);
  });

  it("merges runs of equal formatting and link and drops empty runs without a field", () => {
    const field = { text: "", field: { kind: "slideNumber" as const } };
    expect(mergeRuns([{ text: "a" }, { text: "" }, { text: "b" }, field, { text: "c", props: bold }, { text: "d", props: bold }])).toEqual([
      { text: "ab" },
      field,
      { text: "cd", props: bold },
    ]);
  });
});

describe("committing outline lines", () => {
  it("sends nothing for unchanged lines", async () => {
    const [a] = await twoSlides();
    const { ids, sent } = await undoable(() => commitOutlineLines(h.store, a.id, slideOutline(a)));
    expect([ids, sent]).toEqual([[a.id], []]);
  });

  it("changes only the body when a body line changed, keeping the unchanged paragraph as it was", async () => {
    const [a] = await twoSlides();
    const oldBody = bodyOf(placeholder(a, ["body"]));
    const { ids, sent } = await undoable(() => commitOutlineLines(h.store, a.id, [t(0, "One"), t(1, "Bold", bold), t(1, "sub, now level 0")]));
    expect(ids).toEqual([a.id]);
    expect(sent).toEqual([{ type: "setTextBody", shape: placeholder(a, ["body"]).id, body: { ...oldBody, paragraphs: [oldBody.paragraphs![0], { runs: [{ text: "sub, now level 0" }] }] } }]);
  });

  it("makes a further title a new Title and Content slide after the slide, with its body", async () => {
    const [a, b] = await twoSlides();
    const { ids, sent } = await undoable(() => commitOutlineLines(h.store, a.id, [t(0, "One"), t(1, "Bold", bold), t(0, "Half"), t(1, "sub")]));
    expect(sent[0].type).toBe("compound");
    const list = slideList();
    expect(list.map((s) => s.id)).toEqual([list[0].id, a.id, ids![1], b.id]);
    expect(ids![0]).toBe(a.id);
    const made = list[2];
    expect(made.layout).toBe("titleContent");
    expect(slideOutline(made)).toEqual([t(0, "Half"), t(1, "sub")]);
    expect(slideOutline(list[1])).toEqual([t(0, "One"), t(1, "Bold", bold)]);
  });

  it("lands its new slides even when a change queued ahead of it takes the next ids", async () => {
    const [a, b] = await twoSlides();
    // Sent first and not yet answered: it draws its ids from the document's counter.
    const ahead = h.store.run({ type: "addSlide", layout: "blank", after: b.id });
    const committed = commitOutlineLines(h.store, a.id, [t(0, "One"), t(0, "Half"), t(0, "Third")]);
    expect(await ahead).not.toBeNull();
    const ids = await committed;
    expect(h.store.getState().toasts).toEqual([]);
    const list = slideList();
    expect(ids).toEqual([a.id, list[2].id, list[3].id]);
    expect([slideOutline(list[2])[0], slideOutline(list[3])[0]]).toEqual([t(0, "Half"), t(0, "Third")]);
    expect(await pageAgrees(h)).toBe("");
  });

  it("moves lines before the first title to the previous slide's body and deletes a slide left without a title", async () => {
    const [a, b] = await twoSlides();
    const { ids } = await undoable(() => commitOutlineLines(h.store, b.id, [t(1, "Two"), t(1, "two body")]));
    expect(ids).toEqual([a.id]);
    expect(slideList().map((s) => s.id)).not.toContain(b.id);
    expect(slideOutline(slideList()[1])).toEqual([t(0, "One"), t(1, "Bold", bold), t(2, "sub"), t(1, "Two"), t(1, "two body")]);
  });

  it("splits a slide where a body line became a title", async () => {
    const [a] = await twoSlides();
    const { ids } = await undoable(() => commitOutlineLines(h.store, a.id, [t(0, "One"), t(0, "Bold", bold), t(1, "sub")]));
    expect(ids).toHaveLength(2);
    expect(slideOutline(slideList()[1])).toEqual([t(0, "One")]);
    expect(slideOutline(slideList()[2])).toEqual([t(0, "Bold", bold), t(1, "sub")]);
  });

  it("answers null and sends nothing for an unknown slide", async () => {
    h.mark();
    expect(await commitOutlineLines(h.store, 987654, [t(0, "x")])).toBeNull();
    expect(h.requests()).toEqual([]);
  });
});
