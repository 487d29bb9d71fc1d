// The assistant's slide actions over a real core: a scripted answer run
// through the assistant's store, then applied as the pane's buttons do.
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { Shape, Slide, TextBody } from "../../platform/model/generated";
import { pageAgrees, startStore, type Harness } from "../../document/store/testing/store_harness";
import type { AiStore, Turn } from "../../platform/assistant/store/ai_store";
import { said, setup, toolSaid, type Answer } from "../../platform/assistant/store/testing";
import { createDravoAdapter } from "./adapter";

let h: Harness;
beforeEach(async () => {
  h = await startStore();
});
afterEach(() => h.close());

const slides = () => h.store.getState().pres!.slides;
const placeholder = (slide: Slide, kinds: string[]) => (slide.shapes ?? []).find((s) => kinds.includes(s.placeholder ?? ""))!;
const bodyOf = (s: Shape): TextBody => (s.kind.kind === "auto" ? s.kind.value.text : null) ?? {};
const texts = (s: Shape) => (bodyOf(s).paragraphs ?? []).map((p) => (p.runs ?? []).map((r) => r.text).join(""));
const picturePng = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

function assistant(answers: Answer[]): { ai: AiStore; adapter: ReturnType<typeof createDravoAdapter> } {
  const { store: ai } = setup(answers);
  const adapter = createDravoAdapter({
    store: h.store,
    translate: h.store.translate,
    prepare: async (url, label) => ({ mediaType: "image/png", data: url.split(",")[1], width: 1, height: 1, label }),
  });
  return { ai, adapter };
}

/** Runs an action (or the free question) to its finished turn. */
async function run(a: ReturnType<typeof assistant>, id: string, input?: string): Promise<Turn> {
  const action = id === "ask" ? a.adapter.freeQuestion() : a.adapter.actions().find((x) => x.id === id)!;
  return a.ai.run(action, input, a.adapter.context(false), a.adapter.anchor());
}
async function apply(a: ReturnType<typeof assistant>, id: string, turn: Turn, entry = 0): Promise<Turn> {
  const action = id === "ask" ? a.adapter.freeQuestion() : a.adapter.actions().find((x) => x.id === id)!;
  await a.ai.apply(action, turn.id, entry);
  return a.ai.getState().turns.find((x) => x.id === turn.id)!;
}

/** Two "titleContent" slides after the first, the first of them current. */
async function threeSlides(): Promise<Slide[]> {
  await h.fixture({ type: "addSlide", layout: "titleContent", after: slides()[0].id });
  await h.fixture({ type: "addSlide", layout: "titleContent", after: slides()[1].id });
  h.store.set({ current: slides()[1].id });
  return slides();
}

const outline = (n: number) => ({
  slides: Array.from({ length: n }, (_, i) => ({ title: `Title ${i + 1}`, bullets: ["1) one", "• two"], notes: i === 0 ? "Say hi" : "" })),
});

describe("outline to slides", () => {
  it("inserts forty slides after the current one in order as one step, and selects the first", async () => {
    const [first, current, last] = await threeSlides();
    const a = assistant([{ events: toolSaid("create_slides", outline(40)) }]);
    const turn = await run(a, "outline", "Solar power");
    expect(turn.status).toBe("done");
    const before = await h.document();
    h.mark();
    expect((await apply(a, "outline", turn)).applied).toBe("Inserted 40 slides.");

    // One compound whose new nodes have temporary ids only.
    const sent = h.sent();
    expect(sent.map((c) => c.type)).toEqual(["compound"]);
    const adds = (sent[0] as unknown as { commands: { type: string; newIds?: number[] }[] }).commands.filter((c) => c.type === "addSlide");
    expect(adds.every((c) => c.newIds!.every((id) => id < 0))).toBe(true);

    const list = slides();
    expect(list).toHaveLength(43);
    expect([list[0].id, list[1].id, list[42].id]).toEqual([first.id, current.id, last.id]);
    const made = list.slice(2, 42);
    expect(made.map((s) => texts(placeholder(s, ["title"]))[0])).toEqual(Array.from({ length: 40 }, (_, i) => `Title ${i + 1}`));
    expect(texts(placeholder(made[0], ["body"]))).toEqual(["one", "two"]);
    expect([made[0].notes, made[1].notes ?? null]).toEqual(["Say hi", null]);
    expect(h.store.getState().current).toBe(made[0].id);
    expect(await pageAgrees(h)).toBe("");

    await h.store.undo();
    expect(await h.document()).toBe(before);
  });

  it("lands even when a change queued ahead of it takes the next ids", async () => {
    await threeSlides();
    const a = assistant([{ events: toolSaid("create_slides", outline(2)) }]);
    const turn = await run(a, "outline", "Two");
    // Sent before the insert's step and not yet answered: it draws ids from the document's counter.
    const ahead = h.store.run({ type: "addSlide", layout: "blank", after: slides()[2].id });
    const applied = apply(a, "outline", turn);
    expect(await ahead).not.toBeNull();
    expect((await applied).applied).toBe("Inserted 2 slides.");
    expect(h.store.getState().toasts).toEqual([]);
    expect(slides()).toHaveLength(6);
    expect(await pageAgrees(h)).toBe("");
  });

  it("refuses an answer of 41 slides and changes nothing", async () => {
    await threeSlides();
    const a = assistant([{ events: toolSaid("create_slides", outline(41)) }]);
    const before = await h.document();
    const turn = await run(a, "outline", "Too much");
    expect(turn.status).toBe("error");
    expect(turn.error).toContain("The answer has 41 slides; at most 40 are added");
    expect(await h.document()).toBe(before);
  });

  it("reports that the change could not be applied without a \"titleContent\" layout", async () => {
    await threeSlides();
    await h.fixture({ type: "deleteSlides", ids: slides().slice(1).map((s) => s.id) }, { type: "deleteLayout", layout: "titleContent" });
    expect(h.store.getState().pres!.layouts!.some((l) => l.kind === "titleContent")).toBe(false);
    const a = assistant([{ events: toolSaid("create_slides", outline(1)) }]);
    const turn = await run(a, "outline", "One");
    const before = await h.document();
    const after = await apply(a, "outline", turn);
    expect([after.error, after.applied]).toEqual(["The change could not be applied.", undefined]);
    expect(await h.document()).toBe(before);
  });
});

describe("text answers applied to the slide", () => {
  async function bodyWithLevels(): Promise<Shape> {
    const [, current] = await threeSlides();
    const body = placeholder(current, ["body"]);
    await h.fixture({
      type: "setTextBody",
      shape: body.id,
      body: { paragraphs: [{ runs: [{ text: "Alpha", props: { bold: true } }] }, { props: { level: 1 }, runs: [{ text: "Beta", props: { italic: true } }] }] },
    });
    h.store.set({ current: current.id });
    return body;
  }

  it.each([
    ["as many lines as paragraphs keep each level and first-run format", "- **New one**\n- New two", [[0, "New one", { bold: true }], [1, "New two", { italic: true }]]],
    ["another number of lines all go to level 0", "A\nB\nC", [[0, "A", { bold: true }], [0, "B", { italic: true }], [0, "C", { italic: true }]]],
  ])("a rewrite with %s", async (_, answer, want) => {
    const body = await bodyWithLevels();
    const a = assistant([{ events: said(answer) }]);
    const turn = await run(a, "rewrite");
    expect((await apply(a, "rewrite", turn)).applied).toBe("Slide text replaced.");
    const now = (slides()[1].shapes ?? []).find((s) => s.id === body.id)!;
    expect((bodyOf(now).paragraphs ?? []).map((p) => [p.props?.level ?? 0, p.runs?.[0].text, p.runs?.[0].props])).toEqual(want);
  });

  it("adds to speaker notes after a single line break, trailing blank lines of the old notes dropped", async () => {
    const [, current] = await threeSlides();
    await h.fixture({ type: "setNotes", slide: current.id, notes: "Old notes\n\n  \n" });
    const a = assistant([]);
    const add = a.adapter.actions().find((x) => x.id === "explainChart")!.apply![0];
    const note = await add.run("## Sales\n\nrose **fast**", { anchor: { slide: current.id } } as Turn);
    expect(note).toBe("Added to the speaker notes.");
    expect(slides()[1].notes).toBe("Old notes\nSales\nrose fast");
  });

  it("sets a picture's alt text without its label and quotation marks", async () => {
    await threeSlides();
    await h.store.run({ type: "insertPicture", slide: slides()[1].id, contentType: "image/png", bytesBase64: picturePng, newId: -1 });
    const picture = (slides()[1].shapes ?? []).find((s) => s.kind.kind === "picture")!;
    h.store.set({ selection: [picture.id] });
    // The media arrives on its own; the attach waits for it.
    for (let i = 0; i < 50 && !h.store.mediaUrl((picture.kind as { value: { media: number } }).value.media); i++) await new Promise((r) => setTimeout(r, 20));
    const a = assistant([{ events: said("Alt text: “A red dot on white.”") }]);
    const turn = await run(a, "alt");
    expect(turn.images).toEqual([picture.name]);
    expect((await apply(a, "alt", turn)).applied).toBe("Alt text set.");
    expect((slides()[1].shapes ?? []).find((s) => s.id === picture.id)!.alt).toBe("A red dot on white.");
  });
});

describe("a slide whose layout became Two Content", () => {
  // The switch puts the layout's new, empty content placeholder before the
  // one that holds the bullets.
  async function switched(): Promise<{ filled: Shape; fresh: Shape }> {
    const [, current] = await threeSlides();
    const body = placeholder(current, ["body"]);
    await h.fixture({ type: "setTextBody", shape: placeholder(current, ["title"]).id, body: { paragraphs: [{ runs: [{ text: "Plan" }] }] } }, {
      type: "setTextBody",
      shape: body.id,
      body: { paragraphs: [{ runs: [{ text: "Alpha" }] }, { props: { level: 1 }, runs: [{ text: "Beta" }] }] },
    });
    expect(await h.store.run({ type: "setSlideLayout", slide: current.id, layout: "twoContent" })).not.toBeNull();
    h.store.set({ current: current.id, selection: [] });
    const bodies = (slides()[1].shapes ?? []).filter((s) => s.placeholder === "body");
    expect(bodies.map(texts)).toEqual([[""], ["Alpha", "Beta"]]);
    return { fresh: bodies[0], filled: bodies[1] };
  }

  it("rewrites the filled body and leaves the new placeholder empty", async () => {
    const { filled, fresh } = await switched();
    const a = assistant([{ events: said("Alpha, shorter\nBeta, shorter") }]);
    const turn = await run(a, "rewrite");
    expect((await apply(a, "rewrite", turn)).applied).toBe("Slide text replaced.");
    const now = (id: number) => (slides()[1].shapes ?? []).find((s) => s.id === id)!;
    expect(texts(now(filled.id))).toEqual(["Alpha, shorter", "Beta, shorter"]);
    expect((bodyOf(now(filled.id)).paragraphs ?? []).map((p) => p.props?.level ?? 0)).toEqual([0, 1]);
    expect(texts(now(fresh.id))).toEqual([""]);
  });

  it("sends the visible bullets as the slide's text and in the whole document", async () => {
    await switched();
    const a = assistant([]);
    const context = a.adapter.context(true);
    expect(context.selection).toBe("Title: Plan\n- Alpha\n  - Beta");
    expect(context.document).toBe("Slide 1: \n- \n\nSlide 2: Plan\n- Alpha\n  - Beta\n\nSlide 3: \n- ");
  });
});

describe("what a request is about", () => {
  // The empty body placeholder is one empty body line: a lone paragraph is kept.
  it("names the slide, or its selected text box with that box's text", async () => {
    const [, current] = await threeSlides();
    const a = assistant([]);
    await h.fixture({ type: "setNotes", slide: current.id, notes: "N" }, {
      type: "setTextBody",
      shape: placeholder(current, ["title"]).id,
      body: { paragraphs: [{ runs: [{ text: "Plan" }] }] },
    });
    h.store.set({ current: current.id });
    const slide = a.adapter.context(true);
    expect(slide).toMatchObject({ app: "dravo", title: "Untitled", description: "Presentation with 3 slide(s).", selectionLabel: "slide 2 of 3", selection: "Title: Plan\n- \nSpeaker notes: N" });
    expect(slide.facts![0]).toBe("Current slide: 2 of 3, layout titleContent");
    expect(slide.document).toBe("Slide 1: \n- \n\nSlide 2: Plan\n- \nNotes: N\n\nSlide 3: \n- ");

    h.store.set({ selection: [placeholder(current, ["title"]).id] });
    expect(a.adapter.context(false)).toMatchObject({ selectionLabel: "selected text box on slide 2 of 3", selection: "Plan" });
    expect(a.adapter.context(false).facts).toContain("The selection is one text box of the current slide.");
    expect(a.adapter.context(false).document).toBeUndefined();
  });
});
