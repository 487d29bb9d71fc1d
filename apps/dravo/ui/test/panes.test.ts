// The animation, selection, reuse and notes panes and the timing dialog in
// Chromium over a real dravo-core: what each change sends (one command, or
// nothing), that the core takes it, and that one undo gives the document
// back byte for byte.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { CoreProcess } from "./harness.mjs";
import { entryCaller, refusal, startEntryPage, stopEntryPage } from "./entry_page";

let browser: Browser;
let page: Page;
let core: CoreProcess;
/** Every "apply" command the page sent since the last mount. */
let applied: Record<string, unknown>[] = [];
/** Refuses the next "apply" of a chosen type. */
const refuse = refusal();

beforeAll(async () => {
  ({ browser, page, core } = await startEntryPage({ entry: "panes-entry.tsx", name: "PanesPage", binding: "__panesDispatch", viewport: { width: 1400, height: 900 }, onApply: (command: Record<string, unknown>) => {
    applied.push(command);
    return refuse.answer(command);
  } }));
});
afterAll(() => stopEntryPage({ browser, core }));

const call = entryCaller(() => page, "PanesPage");

const IN = 914400;
const box = (id: number, name: string, y = 0) => ({
  id,
  name,
  transform: { x: 0, y: y * IN, w: IN, h: IN, rotationDeg: 0 },
  kind: { kind: "auto", value: { geometry: "rect" } },
});
const animation = (id: number, shape: number, trigger: string, extra: Record<string, unknown> = {}) => ({
  type: "addAnimation", slide: "$slide", newId: -id,
  animation: { id: 0, shape, kind: "entrance", effect: "fade", trigger, durationMs: 500, delayMs: 0, ...extra },
});

async function mount(shapes: unknown[], commands: unknown[] = [], slideCount = 1) {
  const slides = await call<{ current: number; ids: number[] }>("mount", shapes, commands, slideCount);
  await settle();
  applied = [];
  refuse.clear();
  return slides;
}
const settle = async () => {
  await call("settled");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
};
type SlideJson = { id: number; notes?: string | null; animations?: { id: number; shape: number; trigger?: string; durationMs: number; repeat?: unknown }[]; shapes?: { id: number }[] };
const slidesNow = () => call<SlideJson[]>("slides");
const text = () => call<string>("presentationText");

/** Drags an element's grip (by selector and index) to a point `dy` pixels below its centre. */
async function dragGrip(selector: string, index: number, dy: number) {
  const grip = page.locator(selector).nth(index);
  const b = (await grip.boundingBox())!;
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
  await page.mouse.down();
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2 + dy / 2, { steps: 3 });
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2 + dy, { steps: 3 });
  await page.mouse.up();
  await settle();
}

describe("the animation pane", () => {
  const three = [animation(1, 5, "onClick"), animation(2, 6, "withPrevious"), animation(3, 7, "onClick")];

  it("numbers the rows and sends nothing for a row dragged to its own place or directly below it", async () => {
    await mount([box(5, "Title"), box(6, "Body", 1), box(7, "Logo", 2)], three);
    expect(await page.locator("[data-testid=anim-number]").allTextContents()).toEqual(["1", "", "2"]);
    for (const dy of [0, 10, 20]) await dragGrip("[data-testid=anim-grip]", 1, dy);
    expect(applied).toEqual([]);
    const [slide] = await slidesNow();
    expect(slide.animations!.map((a) => a.shape)).toEqual([5, 6, 7]);
  });

  it("a row dragged below the last sends one reorder, and one undo gives the document back", async () => {
    await mount([box(5, "Title"), box(6, "Body", 1), box(7, "Logo", 2)], three);
    const before = await text();
    await dragGrip("[data-testid=anim-grip]", 0, 90);
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "reorderAnimation", index: 2 });
    expect((await slidesNow())[0].animations!.map((a) => a.shape)).toEqual([6, 7, 5]);
    await call("undo");
    expect(await text()).toBe(before);
  });

  it("moves a click block later with its with-previous member by the button, as one order", async () => {
    await mount([box(5, "Title"), box(6, "Body", 1), box(7, "Logo", 2)], three);
    const before = await text();
    await page.locator("[data-testid=anim-row]").nth(0).click();
    expect(await page.isDisabled("[data-testid=anim-move-earlier]")).toBe(true);
    await page.click("[data-testid=anim-move-later]");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setAnimationOrder"]);
    expect((await slidesNow())[0].animations!.map((a) => a.shape)).toEqual([7, 5, 6]);
    await call("undo");
    expect(await text()).toBe(before);
  });
  it("a refused drop is one toast and the list keeps its order", async () => {
    await mount([box(5, "Title"), box(6, "Body", 1), box(7, "Logo", 2)], three);
    refuse.next("reorderAnimation");
    await dragGrip("[data-testid=anim-grip]", 0, 90);
    expect(applied.map((c) => c.type)).toEqual(["reorderAnimation"]);
    expect((await call<{ toasts: string[] }>("state")).toasts).toHaveLength(1);
    expect(await page.locator("[data-testid=anim-row]").evaluateAll((rows) => rows.map((r) => r.getAttribute("aria-label")))).toEqual([
      "1 Title: Fade", "1 Body: Fade", "2 Logo: Fade",
    ]);
  });

  it("keys on the list select, move with Alt and remove, each change one command", async () => {
    await mount([box(5, "Title"), box(6, "Body", 1), box(7, "Logo", 2)], three);
    const before = await text();
    await page.focus("[data-testid=anim-list]");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await settle();
    expect(await page.locator("[data-testid=anim-row][aria-selected=true]").getAttribute("aria-label")).toBe("1 Body: Fade");
    await page.keyboard.press("Alt+ArrowUp");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setAnimationOrder"]);
    expect((await slidesNow())[0].animations!.map((a) => a.shape)).toEqual([6, 5, 7]);
    await page.keyboard.press("Delete");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setAnimationOrder", "removeAnimation"]);
    expect((await slidesNow())[0].animations!.map((a) => a.shape)).toEqual([5, 7]);
    await call("undo");
    await call("undo");
    expect(await text()).toBe(before);
  });
});

describe("the timing dialog", () => {
  it("keeps a repeat of 2.5 times through OK and sends only the changed duration, clamped", async () => {
    await mount([box(5, "Title")], [animation(1, 5, "onClick", { repeat: { kind: "times", value: 2500 } })]);
    const before = await text();
    await page.locator("[data-testid=anim-row]").nth(0).click();
    await page.click("[data-testid=anim-timing]");
    expect(await page.locator("[data-testid=timing-repeat] option:checked").textContent()).toBe("2.5");
    await page.fill("[data-testid=timing-duration]", "0");
    await page.fill("[data-testid=timing-delay]", "70");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "updateAnimation", patch: { durationMs: 10, delayMs: 59000 } });
    expect(Object.keys((applied[0] as { patch: object }).patch).sort()).toEqual(["delayMs", "durationMs"]);
    const a = (await slidesNow())[0].animations![0];
    expect([a.durationMs, a.repeat]).toEqual([10, { kind: "times", value: 2500 }]);
    await call("undo");
    expect(await text()).toBe(before);
  });

  it("starts an animation on another shape's click and builds its text by level, as one change the pane then heads", async () => {
    const text5 = { ...box(5, "Title"), kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs: [{ text: "One" }] }, { runs: [{ text: "Two" }] }] } } } };
    await mount([text5, box(6, "Button", 1)], [animation(1, 5, "onClick")]);
    const before = await text();
    await page.locator("[data-testid=anim-row]").nth(0).click();
    await page.click("[data-testid=anim-timing]");
    expect(await page.isDisabled("[data-testid=timing-click-shape]")).toBe(true);
    expect(await page.isDisabled("[data-testid=timing-start-bookmark]")).toBe(true);
    await page.check("[data-testid=timing-start-click]");
    // The first top-level shape other than the animated one: the slide's title placeholder.
    const firstOther = (await slidesNow())[0].shapes!.find((s) => s.id !== 5)!.id;
    expect(await page.inputValue("[data-testid=timing-click-shape]")).toBe(String(firstOther));
    await page.selectOption("[data-testid=timing-click-shape]", "6");
    await page.click("[data-testid=timing-tab-text-button]");
    expect(await page.isDisabled("[data-testid=timing-reverse]")).toBe(true);
    await page.selectOption("[data-testid=timing-group]", "2");
    await page.check("[data-testid=timing-reverse]");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([{ type: "updateAnimation", id: expect.any(Number), patch: { startOn: { kind: "click", value: 6 }, build: { level: 2, reverse: true } } }]);
    expect(await page.locator("[data-testid=anim-trigger-heading]").allTextContents()).toEqual(["⚡ Trigger: Button"]);
    expect(await page.locator("[data-testid=anim-build]").count()).toBe(1);
    await call("undo");
    expect(await text()).toBe(before);
  });

  it("is not shown without a target animation", async () => {
    await mount([box(5, "Title")], [animation(1, 5, "onClick")]);
    await call("set", { selection: [], animSelection: null, dialog: { kind: "animTiming", tab: "timing" } });
    await settle();
    expect(await page.locator("[data-testid=anim-timing-dialog]").count()).toBe(0);
  });

  it("sends nothing for OK without changes", async () => {
    await mount([box(5, "Title")], [animation(1, 5, "onClick", { repeat: { kind: "times", value: 2500 } })]);
    await page.locator("[data-testid=anim-row]").nth(0).click();
    await page.click("[data-testid=anim-timing]");
    await page.click("[data-testid=timing-tab-text-button]");
    await page.click("[data-testid=timing-tab-effect-button]");
    await page.click("[data-testid=timing-tab-timing-button]");
    await page.focus("[data-testid=timing-delay]");
    await page.focus("[data-testid=timing-duration]");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([]);
  });

  it("with two shapes and no animation selected, a new start changes both triggers and leaves their durations", async () => {
    await mount([box(5, "Title"), box(6, "Body", 1)], [animation(1, 5, "onClick", { durationMs: 700 }), animation(2, 6, "onClick", { durationMs: 1200 })]);
    const before = await text();
    await call("set", { selection: [5, 6], animSelection: null, dialog: { kind: "animTiming", tab: "timing" } });
    await page.selectOption("[data-testid=timing-trigger]", "afterPrevious");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "compound" });
    expect((applied[0] as { commands: { patch: unknown }[] }).commands.map((c) => c.patch)).toEqual([{ trigger: "afterPrevious" }, { trigger: "afterPrevious" }]);
    expect((await slidesNow())[0].animations!.map((a) => [a.trigger, a.durationMs])).toEqual([["afterPrevious", 700], ["afterPrevious", 1200]]);
    await call("undo");
    expect(await text()).toBe(before);
  });
});

describe("the selection pane", () => {
  it("dragging a row to its own place sends nothing; the topmost below the second sends one sendBackward", async () => {
    await mount([box(5, "Bottom"), box(6, "Middle", 1), box(7, "Top", 2)]);
    // The new slide's own placeholders lie below the added shapes.
    expect((await page.locator("[data-testid=selection-name]").allTextContents()).slice(0, 3)).toEqual(["Top", "Middle", "Bottom"]);
    await dragGrip("[data-testid=selection-grip]", 1, 0);
    await dragGrip("[data-testid=selection-grip]", 1, 20);
    expect(applied).toEqual([]);
    const before = await text();
    await dragGrip("[data-testid=selection-grip]", 0, 50);
    expect(applied).toEqual([{ type: "zOrder", shapes: [7], op: "sendBackward" }]);
    expect((await slidesNow())[0].shapes!.map((s) => s.id).slice(-3)).toEqual([5, 7, 6]);
    await call("undo");
    expect(await text()).toBe(before);
  });

  it("the eye hides a shape without selecting it, and a nested row selects its group", async () => {
    const group = { id: 8, name: "Pair", transform: { x: 0, y: 0, w: IN, h: IN, rotationDeg: 0 }, kind: { kind: "group", value: { children: [box(9, "Left"), box(10, "Right")] } } };
    await mount([box(5, "Bottom"), group]);
    expect((await page.locator("[data-testid=selection-name]").allTextContents()).slice(0, 4)).toEqual(["Pair", "Right", "Left", "Bottom"]);
    const before = await text();
    await page.locator("[data-testid=selection-row][data-shape-id='5'] [data-testid=selection-eye]").click();
    await settle();
    expect(applied).toEqual([{ type: "setShapesHidden", shapes: [5], hidden: true }]);
    expect((await call<{ selection: number[] }>("state")).selection).toEqual([]);
    expect(await page.getAttribute("[data-testid=selection-row][data-shape-id='5'] [data-testid=selection-eye]", "aria-label")).toBe("Show Bottom");
    await page.locator("[data-testid=selection-row][data-shape-id='10']").click();
    expect((await call<{ selection: number[] }>("state")).selection).toEqual([8]);
    await call("undo");
    expect(await text()).toBe(before);
  });

  it("renames by double click and Enter, and a blank name sends nothing", async () => {
    await mount([box(5, "Bottom")]);
    await page.locator("[data-testid=selection-row]").nth(0).dblclick();
    await page.fill("[data-testid=selection-rename]", "   ");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toEqual([]);
    await page.locator("[data-testid=selection-row]").nth(0).dblclick();
    await page.fill("[data-testid=selection-rename]", "  Logo ");
    await page.keyboard.press("Enter");
    await settle();
    expect(applied).toEqual([{ type: "setName", shape: 5, name: "Logo" }]);
  });
});

describe("the notes pane", () => {
  it("notes typed and then another slide chosen land on the first slide; one undo takes them off", async () => {
    const { current: first, ids } = await mount([], [], 2);
    const second = ids.find((id) => id !== first)!;
    const before = await text();
    await page.fill("[data-testid=notes-text]", "Remember the demo");
    expect(applied).toEqual([]);
    await page.locator("[data-testid=thumbnail]").nth(ids.indexOf(second)).click();
    await settle();
    expect(applied).toEqual([{ type: "setNotes", slide: first, notes: "Remember the demo" }]);
    expect((await call<{ current: number }>("state")).current).toBe(second);
    expect(await page.inputValue("[data-testid=notes-text]")).toBe("");
    const notes = new Map((await slidesNow()).map((s) => [s.id, s.notes ?? null]));
    expect([notes.get(first), notes.get(second)]).toEqual(["Remember the demo", null]);
    await call("undo");
    expect(await text()).toBe(before);
  });

  it("refused notes leave the slide's notes, and the pane shows them again", async () => {
    await mount([], [{ type: "setNotes", slide: "$slide", notes: "old" }]);
    refuse.next("setNotes");
    await page.fill("[data-testid=notes-text]", "new");
    await page.locator("[data-testid=notes-text]").blur();
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["setNotes"]);
    expect((await slidesNow())[0].notes).toBe("old");
    expect(await page.inputValue("[data-testid=notes-text]")).toBe("old");
  });

  it("a slide changed without the pane losing focus still gets its notes, and emptying stores null", async () => {
    const { current: first, ids } = await mount([], [{ type: "setNotes", slide: "$slide", notes: "old" }], 2);
    const second = ids.find((id) => id !== first)!;
    expect(await page.inputValue("[data-testid=notes-text]")).toBe("old");
    await page.fill("[data-testid=notes-text]", "");
    await call("set", { current: second });
    await settle();
    expect(applied).toEqual([{ type: "setNotes", slide: first, notes: null }]);
  });
});

describe("the reuse pane", () => {
  const shared = process.env.DRAVO_SHARED_DIR ?? "/work/shared";
  const corpusFile = join(shared, "corpus", "pptx", "prs-slide-masters.pptx");
  const scratchDirs: string[] = [];
  afterAll(() => scratchDirs.forEach((d) => rmSync(d, { recursive: true, force: true })));

  /** The corpus file's two masters with a slide on each, written by a core of its own. */
  async function withSlides(): Promise<string> {
    const scratch = new CoreProcess();
    try {
      const ask = async (request: object) => {
        const reply = JSON.parse(await scratch.request(JSON.stringify(request)));
        if (!reply.ok) throw new Error(JSON.stringify(reply));
        return reply.ok;
      };
      const opened = await ask({ type: "openPptx", bytesBase64: readFileSync(corpusFile).toString("base64"), name: "prs-slide-masters.pptx" });
      const pres = opened.presentation;
      const second = pres.designs[0].id;
      pres.slides = [{ id: 1, layout: "title", shapes: [] }, { id: 2, layout: "titleContent", design: second, shapes: [] }];
      await ask({ type: "load", presentation: pres });
      const saved = await ask({ type: "savePptx" });
      const dir = mkdtempSync(join(tmpdir(), "dravo-reuse-"));
      scratchDirs.push(dir);
      const out = join(dir, "two-masters.pptx");
      writeFileSync(out, Buffer.from(saved.bytesBase64, "base64"));
      return out;
    } finally {
      scratch.close();
    }
  }

  it("opens the masters-only file as a file of no slides and sends nothing", async () => {
    await mount([]);
    await page.setInputFiles("[data-testid=reuse-input]", corpusFile);
    await page.waitForSelector("[data-testid=reuse-from]");
    expect(await page.textContent("[data-testid=reuse-from]")).toBe("prs-slide-masters.pptx (0 slides)");
    await page.click("[data-testid=reuse-insert-all]");
    await settle();
    expect(applied).toEqual([]);
  });

  it("sends designs only when keeping the source formatting; each insert is one undo step", async () => {
    const file = await withSlides();
    await mount([]);
    await page.setInputFiles("[data-testid=reuse-input]", file);
    await page.waitForSelector("[data-testid=reuse-slide-2]");
    const before = await text();
    await page.click("[data-testid=reuse-slide-1]");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "insertSlides", keepSourceFormatting: false });
    expect(applied[0]).not.toHaveProperty("designs");
    await call("undo");
    expect(await text()).toBe(before);

    applied = [];
    await page.check("[data-testid=reuse-keep]");
    await page.click("[data-testid=reuse-insert-all]");
    await settle();
    expect(applied).toHaveLength(1);
    const sent = applied[0] as { type: string; keepSourceFormatting: boolean; designs?: { id: number }[]; slides: unknown[] };
    expect([sent.type, sent.keepSourceFormatting, sent.slides.length]).toEqual(["insertSlides", true, 2]);
    expect(sent.designs!.map((d) => d.id)).toEqual([0, (await call<number[]>("reuseDesigns"))[0]]);
    expect((await call<{ toasts: string[] }>("state")).toasts).toEqual([]);
    expect(await slidesNow()).toHaveLength(3);
    await call("undo");
    expect(await text()).toBe(before);
  });
});
