// The link, action, header and footer, grid and guides, set up show and
// custom shows dialogs in Chromium over a real dravo-core: the command each
// OK sends (or nothing), what the document holds after it, and one undo
// giving back the document byte for byte.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { CoreProcess } from "./harness.mjs";
import { entryCaller, startEntryPage, stopEntryPage } from "./entry_page";

let browser: Browser;
let page: Page;
let core: CoreProcess;
/** Every "apply" command the page sent since the last mount. */
let applied: Record<string, unknown>[] = [];

beforeAll(async () => {
  ({ browser, page, core } = await startEntryPage({ entry: "dialogs-entry.tsx", name: "DialogsPage", binding: "__dialogsDispatch", viewport: { width: 1200, height: 900 }, onApply: (command: Record<string, unknown>) => {
      applied.push(command);
      return undefined;
    } }));
});
afterAll(() => stopEntryPage({ browser, core }));

const call = entryCaller(() => page, "DialogsPage");

const IN = 914400;
const textBox = (id: number, runs: unknown[], extra: Record<string, unknown> = {}) => ({
  id,
  name: `Box ${id}`,
  transform: { x: 0, y: 0, w: 4 * IN, h: IN, rotationDeg: 0 },
  kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: [{ runs }] } } },
  ...extra,
});

/** A new presentation with the shapes and commands; answers its slide id, the recorded commands cleared. */
async function mount(shapes: unknown[], commands: unknown[] = []) {
  const slide = await call<number>("mount", shapes, commands, "en");
  await call("settled");
  applied = [];
  return slide;
}
const settle = async () => {
  await call("settled");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
};
const presentation = async () => JSON.parse(await call<string>("presentationText"));
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the core's document as JSON, read freely
const shapeIn = async (id: number): Promise<any> => (await presentation()).slides.flatMap((s: { shapes?: unknown[] }) => s.shapes ?? []).find((x: { id: number }) => x.id === id);
/** Undoes `steps` steps and checks the document is the one before, byte for byte. */
async function undoGivesBack(before: string, steps = 1) {
  for (let i = 0; i < steps; i++) await call("undo");
  expect(await call<string>("presentationText")).toBe(before);
}
const ok = async () => {
  await page.click("[data-testid=dialog-ok]");
  await settle();
};

describe("Insert Hyperlink and Action Settings", () => {
  it("links the whole word at the caret with the address rule and the screen tip", async () => {
    await mount([textBox(5, [{ text: "visit example.com/a now" }])]);
    const before = await call<string>("presentationText");
    await call("set", { selection: [5], rememberedEdit: { shape: 5, text: "visit example.com/a now", start: 10, end: 10 }, dialog: { kind: "link" } });
    expect(await page.isVisible("[data-testid=link-dialog] form[data-keep-edit]")).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.getAttribute("data-testid"))).toBe("link-address");
    expect(await page.isDisabled("[data-testid=dialog-ok]")).toBe(true);
    await page.fill("[data-testid=link-address]", "  example.com/a  ");
    await page.fill("[data-testid=link-tip]", " Docs ");
    await ok();
    const link = { target: { kind: "url", value: "https://example.com/a" }, tooltip: "Docs" };
    expect(applied).toEqual([{ type: "setHyperlink", shape: 5, paragraph: 0, from: 6, to: 19, link }]);
    const runs = (await shapeIn(5)).kind.value.text.paragraphs[0].runs;
    expect(runs).toEqual([{ text: "visit " }, { text: "example.com/a", hyperlink: link }, { text: " now" }]);
    expect((await call<{ dialog: unknown }>("state")).dialog).toBeNull();
    await undoGivesBack(before);
  });

  it("links a slide picked after a custom show, and Remove Link takes the word's link off", async () => {
    const link = { target: { kind: "customShow", value: { id: 0, returnAfter: false } } };
    const slide = await mount([textBox(5, [{ text: "go " }, { text: "there", hyperlink: link }])], [
      { type: "setCustomShows", shows: [{ id: 0, name: "Short", slideIds: ["$slide"] }] },
    ]);
    await call("set", { selection: [5], rememberedEdit: { shape: 5, text: "go there", start: 5, end: 5 }, dialog: { kind: "link" } });
    // A custom show opens on the place tab, its entry picked.
    expect(await page.getAttribute("[data-testid=link-tab-place]", "aria-selected")).toBe("true");
    expect(await page.getAttribute("[data-testid=link-custom-shows] [data-show='0']", "aria-selected")).toBe("true");
    await page.click("[data-testid=link-slide-list] [data-target=slide-1]");
    expect(await page.getAttribute("[data-testid=link-custom-shows] [data-show='0']", "aria-selected")).toBe("false");
    await ok();
    expect(applied).toEqual([{ type: "setHyperlink", shape: 5, paragraph: 0, from: 3, to: 8, link: { target: { kind: "slide", value: { kind: "id", value: slide } } } }]);

    applied = [];
    await call("set", { selection: [5], rememberedEdit: { shape: 5, text: "go there", start: 4, end: 4 }, dialog: { kind: "link" } });
    expect(await page.getAttribute("[data-testid=link-slide-list] [data-target=slide-1]", "aria-selected")).toBe("true");
    await page.click("[data-testid=link-remove]");
    await settle();
    expect(applied).toEqual([{ type: "setHyperlink", shape: 5, paragraph: 0, from: 3, to: 8, link: null }]);
    const runs = (await shapeIn(5)).kind.value.text.paragraphs[0].runs;
    expect(runs).toEqual([{ text: "go there" }]);
  });

  it("stores Hyperlink to Next Slide as the click action, dropping the old tip; OK again sends nothing", async () => {
    await mount([textBox(5, [{ text: "Hi" }], { clickAction: { target: { kind: "url", value: "https://a.example" }, tooltip: "Old" } })]);
    const before = await call<string>("presentationText");
    await call("set", { selection: [5], dialog: { kind: "action" } });
    expect(await page.inputValue("[data-testid=action-choice]")).toBe("url");
    expect(await page.inputValue("[data-testid=action-address]")).toBe("https://a.example");
    await page.check("[data-testid=action-none]");
    expect(await page.isDisabled("[data-testid=action-choice]")).toBe(true);
    expect(await page.inputValue("[data-testid=action-choice]")).toBe("next");
    await page.check("[data-testid=action-hyperlink]");
    // Without custom shows there is no custom show to choose.
    expect(await page.$$eval("[data-testid=action-choice] option", (o) => o.map((e) => (e as HTMLOptionElement).value))).toEqual(
      ["next", "previous", "first", "last", "lastViewed", "endShow", "slide", "url"],
    );
    await ok();
    const action = { target: { kind: "slide", value: { kind: "next" } } };
    expect(applied).toEqual([{ type: "setClickAction", shapes: [5], action }]);
    expect((await shapeIn(5)).clickAction).toEqual(action);
    applied = [];
    await call("set", { dialog: { kind: "action" } });
    await ok();
    expect(applied).toEqual([]);
    await undoGivesBack(before);
  });
});

describe("Header and Footer, Grid and Guides", () => {
  it("applies an empty footer that is on to the current slide as an empty text", async () => {
    const slide = await mount([]);
    const before = await call<string>("presentationText");
    await call("set", { dialog: { kind: "headerFooter" } });
    expect(await page.isChecked("[data-testid=hf-footer]")).toBe(false);
    expect(await page.isDisabled("[data-testid=hf-footer-text]")).toBe(true);
    expect(await page.isDisabled("[data-testid=hf-auto]")).toBe(true);
    expect(await page.$$eval("[data-testid=hf-format] option", (o) => o.length)).toBe(13);
    await page.check("[data-testid=hf-footer]");
    await page.check("[data-testid=hf-slide-number]");
    await page.click("[data-testid=hf-apply]");
    await settle();
    expect(applied).toEqual([{
      type: "setHeaderFooter", date: { kind: "off" }, footer: "", slideNumber: true, notOnTitle: false, applyTo: { kind: "slides", value: [slide] },
    }]);
    // The slide now has its own footer and number: the dialog opens on them.
    await call("set", { dialog: { kind: "headerFooter" } });
    expect(await page.isChecked("[data-testid=hf-footer]")).toBe(true);
    expect(await page.isChecked("[data-testid=hf-slide-number]")).toBe(true);
    await page.click("[data-testid=dialog-cancel]");
    await undoGivesBack(before);
  });

  it.each([
    ["the default spacing, shown as Custom, is kept", [], ["76200", "114300"], "76200"],
    ["a spacing 1 EMU above 1/8 in opens on it and stores it", [{ type: "setViewProps", view: { gridSpacing: 114301, showGuides: false, guides: [] } }], ["114300", "152400"], "114300"],
  ])("%s", async (_, commands, firstTwo, chosen) => {
    await mount([], commands);
    const before = await call<string>("presentationText");
    await call("set", { dialog: { kind: "gridGuides" } });
    const values = await page.$$eval("[data-testid=grid-spacing] option", (o) => o.map((e) => (e as HTMLOptionElement).value));
    expect(values.slice(0, 2)).toEqual(firstTwo);
    expect(await page.inputValue("[data-testid=grid-spacing]")).toBe(chosen);
    await page.check("[data-testid=grid-snap]");
    await ok();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "setViewProps", view: { gridSpacing: Number(chosen), snapToGrid: true } });
    expect((await presentation()).view.gridSpacing).toBe(Number(chosen));
    await undoGivesBack(before);
  });

  it("turns the guides on with the two centre guides first, then the other settings, as two steps", async () => {
    await mount([]);
    const before = await call<string>("presentationText");
    const size = (await presentation()).slideSize;
    await call("set", { dialog: { kind: "gridGuides" } });
    await page.check("[data-testid=grid-guides]");
    await page.check("[data-testid=grid-show]");
    await ok();
    expect(applied.map((c) => c.type)).toEqual(["setViewProps", "setViewProps"]);
    expect(applied[0]).toMatchObject({ view: { showGuides: true, showGrid: false } });
    const view = (await presentation()).view;
    expect(view).toMatchObject({ showGuides: true, showGrid: true });
    expect(view.guides).toEqual([
      expect.objectContaining({ orient: "vertical", pos: Math.round(size.width / 2) }),
      expect.objectContaining({ orient: "horizontal", pos: Math.round(size.height / 2) }),
    ]);
    await undoGivesBack(before, 2);
  });
});

describe("Set Up Show and Custom Shows", () => {
  it("opens on the show's pen when none is stored and stores pure red as picked", async () => {
    await mount([]);
    const before = await call<string>("presentationText");
    await call("set", { dialog: { kind: "setUpShow" } });
    expect(await page.inputValue("[data-testid=setup-pen]")).toBe("#e81123");
    await ok();
    expect(applied).toEqual([]);
    await call("set", { dialog: { kind: "setUpShow" } });
    await page.fill("[data-testid=setup-pen]", "#ff0000");
    await ok();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "setShowSettings", settings: { penColor: "FF0000" } });
    expect((await presentation()).showSettings.penColor).toBe("FF0000");
    await call("set", { dialog: { kind: "setUpShow" } });
    expect(await page.inputValue("[data-testid=setup-pen]")).toBe("#ff0000");
    await page.click("[data-testid=dialog-cancel]");
    await undoGivesBack(before);
  });

  it("stores a kiosk show as looping on timings, and From 5 To 2 as 5 to 5", async () => {
    const layouts = Array.from({ length: 9 }, () => ({ type: "addSlide", layout: "blank" }));
    await mount([], [{ type: "setShowSettings", settings: { loop: false, useTimings: false } }, ...layouts]);
    const before = await call<string>("presentationText");
    await call("set", { dialog: { kind: "setUpShow" } });
    expect(await page.isChecked("[data-testid=setup-manually]")).toBe(true);
    await page.check("[data-testid=setup-type-kiosk]");
    expect(await page.isChecked("[data-testid=setup-loop]")).toBe(true);
    expect(await page.isDisabled("[data-testid=setup-loop]")).toBe(true);
    expect(await page.isChecked("[data-testid=setup-timings]")).toBe(true);
    await page.fill("[data-testid=setup-from]", "5");
    await page.fill("[data-testid=setup-to]", "2");
    expect(await page.isChecked("[data-testid=setup-range]")).toBe(true);
    await ok();
    expect(applied).toEqual([{
      type: "setShowSettings",
      settings: { loop: true, withoutNarration: false, withoutAnimation: false, useTimings: true, showScrollbar: true, showMediaControls: true, showType: "kiosk", range: { start: 5, end: 5 } },
    }]);
    expect((await presentation()).showSettings).toMatchObject({ showType: "kiosk", loop: true, useTimings: true, range: { start: 5, end: 5 } });
    await undoGivesBack(before);
  });

  it("creates, copies and refuses a name taken in another letter case, each change one step", async () => {
    const slide = await mount([], [{ type: "setCustomShows", shows: [{ id: 0, name: "Intro", slideIds: ["$slide"] }] }]);
    const before = await call<string>("presentationText");
    await call("set", { dialog: { kind: "customShows" } });
    expect(await page.getAttribute("[data-testid=custom-show-list] [data-show='0']", "aria-selected")).toBe("true");
    await page.click("[data-testid=custom-copy]");
    await settle();
    const intro = { id: 0, name: "Intro", slideIds: [slide] };
    const copy = { id: 1, name: "Copy of Intro 1", slideIds: [slide] };
    expect(applied).toEqual([{ type: "setCustomShows", shows: [intro, copy] }]);

    applied = [];
    await page.click("[data-testid=custom-new]");
    expect(await page.inputValue("[data-testid=custom-show-name]")).toBe("Custom Show 1");
    await page.fill("[data-testid=custom-show-name]", "  INTRO ");
    expect(await page.isVisible("[data-testid=custom-name-taken]")).toBe(true);
    expect(await page.isDisabled("[data-testid=dialog-ok]")).toBe(true);
    await page.fill("[data-testid=custom-show-name]", " Closing ");
    expect(await page.isVisible("[data-testid=custom-name-taken]")).toBe(false);
    expect(await page.isDisabled("[data-testid=custom-add]")).toBe(true);
    await page.check("[data-testid=custom-show-available] [data-slide='1']");
    await page.click("[data-testid=custom-add]");
    expect(await page.isDisabled("[data-testid=custom-add]")).toBe(true);
    await ok();
    const closing = { id: 2, name: "Closing", slideIds: [slide] };
    expect(applied).toEqual([{ type: "setCustomShows", shows: [intro, copy, closing] }]);
    expect((await presentation()).customShows).toEqual([intro, copy, closing]);
    expect(await page.getAttribute("[data-testid=custom-show-list] [data-show='2']", "aria-selected")).toBe("true");
    // Each change is its own step: one undo takes back the new show, a second the copy.
    await call("undo");
    expect((await presentation()).customShows).toEqual([intro, copy]);
    await undoGivesBack(before);
  });
});
