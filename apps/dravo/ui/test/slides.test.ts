// The slide list, sorter, outline, notes page and reading view in Chromium
// over a real dravo-core: each gesture is one step that one undo takes back
// to the same presentation text, and a refused gesture sends nothing.
import type { Browser, Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { CoreProcess as Core } from "./harness.mjs";
import { entryCaller, startEntryPage, stopEntryPage } from "./entry_page";

let browser: Browser;
let page: Page;
let core: Core;
/** The "apply" commands since the last mark. */
let applied: { type: string }[] = [];
const errors: string[] = [];

beforeAll(async () => {
  ({ browser, page, core } = await startEntryPage({ entry: "slides-entry.tsx", name: "SlidesPage", binding: "__slidesDispatch", viewport: { width: 1400, height: 900 }, errors, onApply: (command) => void applied.push(command as { type: string }) }));
});
afterAll(async () => {
  await stopEntryPage({ browser, core });
  expect(errors).toEqual([]);
});

const call = entryCaller(() => page, "SlidesPage");
const settle = async () => {
  await call("settled");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await call("settled");
};
type ViewState = { current: number; slideSel: number[]; view: string; width: number; clip: unknown; collapsed: number[]; dialog: unknown; shows: number; toasts: string[] };
const state = () => call<ViewState>("state");
const order = () => call<number[]>("order");

/** Mounts a deck of those titles in a view; answers the slide ids, with the presentation text and the record cleared. */
async function mount(titles: string[], view: string, commands: unknown[] = []) {
  const ids = await call<number[]>("mount", titles, commands, view);
  await settle();
  applied = [];
  return { ids, before: await call<string>("presentationText") };
}

/** One undo takes the presentation back to `before`. */
async function undoneTo(before: string) {
  await call("undo");
  await settle();
  expect(await call<string>("presentationText")).toBe(before);
}

async function nothingSent(before: string) {
  await settle();
  expect(applied).toEqual([]);
  expect(await call<string>("presentationText")).toBe(before);
}

const thumb = (id: number) => page.locator(`[data-testid=thumbnail][data-slide="${id}"]`);
/** A point in the upper or lower half of an element. */
async function half(l: Locator, lower: boolean) {
  const b = (await l.boundingBox())!;
  return { x: b.width / 2, y: lower ? b.height * 0.8 : b.height * 0.2 };
}

describe("the slide list", () => {
  it("moves slide 2 dropped on the lower half of slide 4 to index 3, in one step", async () => {
    const { ids, before } = await mount(["1", "2", "3", "4", "5"], "normal");
    await thumb(ids[1]).dragTo(thumb(ids[3]), { targetPosition: await half(thumb(ids[3]), true) });
    await settle();
    expect(await order()).toEqual([ids[0], ids[2], ids[3], ids[1], ids[4]]);
    await undoneTo(before);
  });

  it("leaves slide 2 in place when dropped on the upper half of slide 3, or on its own lower half", async () => {
    const { ids, before } = await mount(["1", "2", "3"], "normal");
    await thumb(ids[1]).dragTo(thumb(ids[2]), { targetPosition: await half(thumb(ids[2]), false) });
    await thumb(ids[1]).dragTo(thumb(ids[0]), { targetPosition: await half(thumb(ids[0]), true) });
    await nothingSent(before);
  });

  it("ignores a drop of text that names no slide of the presentation", async () => {
    const { ids, before } = await mount(["1", "2", "3"], "normal");
    for (const text of ["999", "abc", `${ids[1]} `.repeat(3), "", "__proto__"]) {
      await thumb(ids[0]).evaluate((el, t) => {
        const dt = new DataTransfer();
        dt.setData("text/plain", t);
        for (const type of ["dragover", "drop"]) el.dispatchEvent(new DragEvent(type, { dataTransfer: dt, bubbles: true, cancelable: true, clientY: el.getBoundingClientRect().bottom - 2 }));
      }, text);
    }
    await nothingSent(before);
    expect(await page.getByTestId("drop-indicator").count()).toBe(0);
  });

  it("puts a slide dropped on a section header first in that section, from a later section", async () => {
    const { ids, before } = await mount(["1", "2", "3", "4", "5"], "normal", [
      { type: "addSection", name: "A", firstSlide: "$0" },
      { type: "addSection", name: "B", firstSlide: "$2" },
    ]);
    const header = page.getByTestId("section-header").nth(0);
    await thumb(ids[4]).dragTo(header);
    await settle();
    expect(await call("sections")).toEqual([["A", ids[4], ids[0], ids[1]], ["B", ids[2], ids[3]]]);
    expect(await order()).toEqual([ids[4], ids[0], ids[1], ids[2], ids[3]]);
    await undoneTo(before);
  });

  it("moves a slide into another section at the drop position", async () => {
    const { ids, before } = await mount(["1", "2", "3", "4", "5"], "normal", [
      { type: "addSection", name: "A", firstSlide: "$0" },
      { type: "addSection", name: "B", firstSlide: "$2" },
    ]);
    await thumb(ids[0]).dragTo(thumb(ids[3]), { targetPosition: await half(thumb(ids[3]), false) });
    await settle();
    expect(await call("sections")).toEqual([["A", ids[1]], ["B", ids[2], ids[0], ids[3], ids[4]]]);
    await undoneTo(before);
  });

  it("with one slide, offers Delete disabled and Ctrl+X only copies", async () => {
    const { ids, before } = await mount(["only"], "normal");
    await thumb(ids[0]).click({ button: "right" });
    await expect.poll(() => page.getByTestId("context-deleteSlide").isDisabled()).toBe(true);
    await page.keyboard.press("Escape");
    await thumb(ids[0]).click();
    for (const key of ["Control+x", "Delete", "Backspace"]) await page.keyboard.press(key);
    await nothingSent(before);
    expect((await state()).clip).toEqual({ kind: "slides", slides: [ids[0]] });
  });

  it("deletes the slide with Ctrl+X when there are more, in one step", async () => {
    const { ids, before } = await mount(["1", "2"], "normal");
    await thumb(ids[1]).click();
    await page.keyboard.press("Control+x");
    await settle();
    expect(await order()).toEqual([ids[0]]);
    await undoneTo(before);
  });

  it.each([
    ["dragged far left", { drag: -1000 }, 120],
    ["dragged far right", { drag: 1000 }, 480],
    ["dragged by 40 px", { drag: 40 }, 232],
    ["stepped left", { keys: ["ArrowLeft"] }, 176],
    ["stepped right past the limit", { keys: Array(30).fill("ArrowRight") }, 480],
  ])("keeps the width in 120…480 when %s", async (_what, how, width) => {
    const { ids } = await mount(["1", "2"], "normal");
    const handle = page.getByTestId("sidebar-resize");
    if ("drag" in how) {
      const b = (await handle.boundingBox())!;
      await page.mouse.move(b.x + 4, b.y + 100);
      await page.mouse.down();
      await page.mouse.move(b.x + 4 + how.drag / 2, b.y + 100, { steps: 3 });
      await page.mouse.move(b.x + 4 + how.drag, b.y + 100, { steps: 3 });
      await page.mouse.up();
    } else {
      await handle.focus();
      for (const k of how.keys) await page.keyboard.press(k);
    }
    await settle();
    expect((await state()).width).toBe(width);
    const listWidth = (await page.getByTestId("slide-list").boundingBox())!.width;
    expect(listWidth).toBe(width);
    const image = (await thumb(ids[0]).getByTestId("slide-thumbnail-image").boundingBox())!.width;
    expect(image).toBe(Math.max(60, width - 40));
  });

  it("keeps its scroll bar away as a long deck comes and shows it once the pointer comes over the list", async () => {
    // A list made afresh, the pointer far from it (the window's far corner).
    await page.mouse.move(1390, 890);
    await mount(["1"], "sorter");
    await mount(Array.from({ length: 24 }, (_, i) => String(i + 1)), "normal");
    const list = page.getByTestId("slide-list-items");
    const bar = () => list.evaluate((el) => getComputedStyle(el).scrollbarWidth);
    await settle();
    expect(await bar()).toBe("none");
    await list.hover();
    await expect.poll(bar).toBe("auto");
  });

  it("draws a thumbnail only once it scrolls into view", async () => {
    const { ids } = await mount(Array.from({ length: 24 }, (_, i) => String(i + 1)), "normal");
    const image = (id: number) => thumb(id).getByTestId("slide-thumbnail-image");
    await expect.poll(() => image(ids[0]).getAttribute("data-drawn")).toBe("");
    // Far below the view the thumbnail is not even in the document.
    expect(await image(ids[23]).count()).toBe(0);
    expect(await image(ids[23]).locator("canvas").count()).toBe(0);
    await page.getByTestId("slide-list-items").hover();
    await page.mouse.wheel(0, 10_000);
    await expect.poll(() => image(ids[23]).locator("canvas").count()).toBe(1);
  });

  it("draws a thumbnail that comes into the list in view in the frame that shows it, and leaves those far above the view undrawn", async () => {
    const { ids } = await mount(Array.from({ length: 40 }, (_, i) => String(i + 1)), "normal");
    await expect.poll(() => thumb(ids[0]).getByTestId("slide-thumbnail-image").getAttribute("data-drawn")).toBe("");
    // End takes the list to its last slide: the rows there come into the
    // document as the list scrolls. Each is looked at as it comes in, before
    // any frame shows it.
    await page.evaluate(() => {
      const w = window as unknown as { __came: Record<string, boolean> };
      w.__came = {};
      new MutationObserver(() => {
        for (const el of document.querySelectorAll<HTMLElement>("[data-testid=thumbnail]")) {
          const id = el.dataset.slide!;
          if (!(id in w.__came)) w.__came[id] = el.querySelector("[data-testid=slide-thumbnail-image]")?.hasAttribute("data-drawn") ?? false;
        }
      }).observe(document.querySelector("[data-testid=slide-list-items]")!, { childList: true, subtree: true });
    });
    await thumb(ids[0]).click();
    await page.keyboard.press("End");
    await settle();
    expect((await state()).current).toBe(ids[39]);
    const came = await page.evaluate(() => (window as unknown as { __came: Record<string, boolean> }).__came);
    // (The chosen slide's own row comes in ahead of the scroll, kept as the
    // current one, and is drawn as it scrolls into view.)
    expect([came[String(ids[38])], came[String(ids[37])]]).toEqual([true, true]);
    // The rows kept above the view, beyond the margin, wait until they scroll near.
    const list = (await page.getByTestId("slide-list-items").boundingBox())!;
    for (const [id, drawn] of Object.entries(came)) {
      const b = await thumb(Number(id)).getByTestId("slide-thumbnail-image").boundingBox();
      if (b && b.y + b.height < list.y - 250) expect(drawn).toBe(false);
    }
    expect(Object.values(came).some((drawn) => !drawn)).toBe(true);
  });

  it("takes a deleted slide's thumbnail out of the list at once and out of the page once it is idle; an undo brings it back drawn", async () => {
    const { ids, before } = await mount(["1", "2", "3"], "normal");
    const images = page.getByTestId("slide-list-items").locator("[data-testid=slide-thumbnail-image]");
    await expect.poll(() => thumb(ids[1]).locator("canvas").count()).toBe(1);
    await thumb(ids[1]).click();
    await page.keyboard.press("Delete");
    await settle();
    expect(await order()).toEqual([ids[0], ids[2]]);
    expect(await thumb(ids[1]).count()).toBe(0);
    expect(await page.getByRole("option").count()).toBe(2);
    await expect.poll(() => page.getByTestId("thumbnail-number").allTextContents()).toEqual(["1", "2"]);
    // Whatever is still in the page of it shows nowhere.
    expect(await images.evaluateAll((els) => els.filter((e) => e.getClientRects().length > 0).length)).toBe(2);
    await expect.poll(() => images.count(), { timeout: 10_000 }).toBe(2);
    await undoneTo(before);
    await expect.poll(() => thumb(ids[1]).locator("canvas").count()).toBe(1);
    // Deleted and brought back before the page was idle: the same thumbnail, drawn.
    await thumb(ids[1]).click();
    await page.keyboard.press("Delete");
    await settle();
    expect(await thumb(ids[1]).count()).toBe(0);
    await undoneTo(before);
    expect(await thumb(ids[1]).getByTestId("slide-thumbnail-image").getAttribute("data-drawn")).toBe("");
    expect(await thumb(ids[1]).locator("canvas").count()).toBe(1);
    expect(await page.getByTestId("thumbnail-number").allTextContents()).toEqual(["1", "2", "3"]);
    await expect.poll(() => images.count(), { timeout: 10_000 }).toBe(3);
  });

  it("draws a thumbnail that shows its slide's number again when a slide before it is deleted, as a new thumbnail draws it", async () => {
    const { ids } = await mount(["1", "2", "3"], "normal", [
      { type: "setHeaderFooter", date: { kind: "off" }, slideNumber: true, applyTo: { kind: "slides", value: ["$2"] } },
    ]);
    const pixels = (id: number) => thumb(id).locator("canvas").evaluate((c) => (c as HTMLCanvasElement).toDataURL());
    await expect.poll(() => thumb(ids[2]).locator("canvas").count()).toBe(1);
    const third = await pixels(ids[2]);
    await thumb(ids[0]).click();
    await page.keyboard.press("Delete");
    await settle();
    expect(await order()).toEqual([ids[1], ids[2]]);
    // The number it shows went from 3 to 2.
    await expect.poll(() => pixels(ids[2])).not.toBe(third);
    const second = await pixels(ids[2]);
    await call("view", "sorter");
    await call("view", "normal");
    await settle();
    await expect.poll(() => thumb(ids[2]).locator("canvas").count()).toBe(1);
    await expect.poll(() => pixels(ids[2])).toBe(second);
  });

  it.each([
    ["Ctrl+ArrowDown moves the current slide down", "Control+ArrowDown", [1, 0, 2]],
    ["Ctrl+ArrowUp moves it up", "Control+ArrowUp", [0, 1, 2]],
    ["Ctrl+D duplicates it", "Control+d", null],
  ])("%s, in one step", async (_what, key, want) => {
    const { ids, before } = await mount(["1", "2", "3"], "normal");
    await thumb(ids[0]).click();
    await page.keyboard.press(key as string);
    await settle();
    if (want) expect(await order()).toEqual((want as number[]).map((i) => ids[i]));
    else expect((await order()).length).toBe(4);
    if (key === "Control+ArrowUp") await nothingSent(before);
    else await undoneTo(before);
  });

  it.each([
    ["hides the slides", "context-hideSlide"],
    ["sets a layout on the clicked slide", "context-layout-blank"],
    ["duplicates the slides", "context-duplicateSlide"],
    ["deletes the slides", "context-deleteSlide"],
  ])("from the slide menu %s, in one step", async (_what, item) => {
    const { ids, before } = await mount(["1", "2", "3"], "normal");
    // Slides 2 and 3 selected; the menu opens on slide 3.
    await call("select", ids[1], [ids[1], ids[2]]);
    await thumb(ids[2]).click({ button: "right" });
    await page.getByTestId(item).click();
    await settle();
    const now = await call<{ id: number; layout: string }[]>("outline");
    if (item === "context-hideSlide") {
      for (const id of [ids[1], ids[2]]) expect(await thumb(id).getByTestId("thumbnail-number").getAttribute("title")).toBe("Hidden slide");
    }
    if (item === "context-layout-blank") expect(now.filter((x) => x.layout === "blank").map((x) => x.id)).toEqual([ids[2]]);
    if (item === "context-duplicateSlide") expect(now.length).toBe(5);
    if (item === "context-deleteSlide") expect(await order()).toEqual([ids[0]]);
    await undoneTo(before);
  });

  it("keeps a section collapsed when a slide is added, and Expand All opens every section", async () => {
    const { ids } = await mount(["1", "2", "3"], "normal", [
      { type: "addSection", name: "A", firstSlide: "$0" },
      { type: "addSection", name: "B", firstSlide: "$2" },
    ]);
    await page.getByTestId("section-header").nth(1).click();
    expect(await page.getByTestId("section-name").nth(1).textContent()).toBe("B (1)");
    await thumb(ids[0]).click();
    await page.keyboard.press("Control+d");
    await settle();
    expect((await state()).collapsed).toEqual([1]);
    await page.getByTestId("section-header").nth(0).click({ button: "right" });
    await page.getByTestId("context-expandAll").click();
    expect((await state()).collapsed).toEqual([]);
    expect(await thumb(ids[2]).count()).toBe(1);
  });

  it("does not offer removing a section with its slides when it holds every slide; renaming opens the dialog", async () => {
    await mount(["1", "2"], "normal", [{ type: "addSection", name: "All", firstSlide: "$0" }]);
    await page.getByTestId("section-header").click({ button: "right" });
    expect(await page.getByTestId("context-removeSectionWithSlides").isDisabled()).toBe(true);
    expect(await page.getByTestId("context-moveSectionUp").isDisabled()).toBe(true);
    await page.getByTestId("context-renameSection").click();
    await settle();
    expect((await state()).dialog).toEqual({ kind: "renameSection", index: 0 });
  });
});

const stripThumb = (id: number) => page.locator(`[data-testid=strip-thumb][data-slide="${id}"]`);

/** Pointer events of one touch on a strip thumbnail: down, a long press, moves, up. */
async function touchGesture(id: number, moves: number[], y = 30) {
  await stripThumb(id).evaluate((el, [xs, yy]) => {
    const r = el.getBoundingClientRect();
    const at = (x: number) => ({ bubbles: true, cancelable: true, pointerId: 5, pointerType: "touch", isPrimary: true, clientX: x, clientY: r.top + (yy as number) });
    const x0 = r.left + r.width / 2;
    el.dispatchEvent(new PointerEvent("pointerdown", at(x0)));
    el.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: x0, clientY: r.top + (yy as number), button: 2 }));
    let x = x0;
    for (const dx of xs as number[]) {
      x = x0 + dx;
      el.dispatchEvent(new PointerEvent("pointermove", at(x)));
    }
    el.dispatchEvent(new PointerEvent("pointerup", at(x)));
  }, [moves, y] as const);
  await settle();
}

describe("the slide strip", () => {
  it("moves a slide dragged by mouse past the centre of a later one, in one step", async () => {
    const { ids, before } = await mount(["1", "2", "3", "4"], "strip");
    const a = (await stripThumb(ids[0]).boundingBox())!;
    const c = (await stripThumb(ids[2]).boundingBox())!;
    await page.mouse.move(a.x + a.width / 2, a.y + 20);
    await page.mouse.down();
    await page.mouse.move(c.x + c.width * 0.75, c.y + 20, { steps: 6 });
    expect(await page.getByTestId("strip-drop").count()).toBe(1);
    await page.mouse.up();
    await settle();
    expect(await order()).toEqual([ids[1], ids[2], ids[0], ids[3]]);
    await undoneTo(before);
  });

  it("drags a touch only once a long press armed it", async () => {
    const { ids, before } = await mount(["1", "2", "3"], "strip");
    const far = (await stripThumb(ids[2]).boundingBox())!.x + 200 - (await stripThumb(ids[0]).boundingBox())!.x;
    // Without the long press the touch does not drag.
    await stripThumb(ids[0]).evaluate((el, dx) => {
      const r = el.getBoundingClientRect();
      const at = (x: number) => ({ bubbles: true, pointerId: 6, pointerType: "touch", isPrimary: true, clientX: x, clientY: r.top + 20 });
      el.dispatchEvent(new PointerEvent("pointerdown", at(r.left + 5)));
      el.dispatchEvent(new PointerEvent("pointermove", at(r.left + 5 + (dx as number))));
      el.dispatchEvent(new PointerEvent("pointerup", at(r.left + 5 + (dx as number))));
    }, far);
    await nothingSent(before);
    await touchGesture(ids[0], [20, far]);
    expect(await order()).toEqual([ids[1], ids[2], ids[0]]);
    await undoneTo(before);
  });

  it("opens the touch menu when a long press lifts without dragging; its layout item swaps in the layouts", async () => {
    const { ids } = await mount(["1", "2"], "strip");
    await touchGesture(ids[1], []);
    await page.getByTestId("context-menu").waitFor();
    expect(await page.getByTestId("context-deleteSlide").isDisabled()).toBe(false);
    await page.getByTestId("context-transitionMenu").click();
    expect((await state() as unknown as { ribbonTab: string }).ribbonTab).toBe("transitions");
    await touchGesture(ids[1], []);
    await page.getByTestId("context-layoutMenu").click();
    await page.getByTestId("context-layout-titleContent").waitFor();
    await page.keyboard.press("Escape");
  });
});

const sorterThumb = (id: number) => page.locator(`[data-testid=sorter-thumb][data-slide="${id}"]`);

/** Drags from the centre of `from` to a point of `to` (its left or right edge area). */
async function pointerDrag(from: Locator, to: Locator, side: "left" | "right", modifiers: string[] = []) {
  const a = (await from.boundingBox())!;
  const b = (await to.boundingBox())!;
  for (const m of modifiers) await page.keyboard.down(m);
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
  await page.mouse.down();
  for (const m of modifiers) await page.keyboard.up(m);
  const x = side === "left" ? b.x + b.width * 0.2 : b.x + b.width * 0.8;
  await page.mouse.move(x, b.y + b.height / 2, { steps: 8 });
  await page.mouse.up();
  await settle();
}

describe("the slide sorter", () => {
  it.each([
    ["before slide 4", 3, "left", [0, 2, 1, 4, 3]],
    ["after slide 5", 4, "right", [0, 2, 3, 1, 4]],
  ])("moves slides 2 and 5 dropped %s in one step", async (_what, at, side, want) => {
    const { ids, before } = await mount(["1", "2", "3", "4", "5"], "sorter");
    await sorterThumb(ids[1]).click();
    await sorterThumb(ids[4]).click({ modifiers: ["Control"] });
    expect((await state()).slideSel).toEqual([ids[1], ids[4]]);
    await pointerDrag(sorterThumb(ids[4]), sorterThumb(ids[at as number]), side as "left" | "right");
    expect(await order()).toEqual((want as number[]).map((i) => ids[i]));
    await undoneTo(before);
  });

  it("appends to a section when dropped after its last slide, and moves to a section's start on its header", async () => {
    const { ids, before } = await mount(["1", "2", "3", "4"], "sorter", [
      { type: "addSection", name: "A", firstSlide: "$0" },
      { type: "addSection", name: "B", firstSlide: "$2" },
    ]);
    await sorterThumb(ids[3]).click();
    await pointerDrag(sorterThumb(ids[3]), sorterThumb(ids[1]), "right");
    expect(await call("sections")).toEqual([["A", ids[0], ids[1], ids[3]], ["B", ids[2]]]);
    await undoneTo(before);
    await sorterThumb(ids[1]).click();
    await pointerDrag(sorterThumb(ids[1]), page.getByTestId("sorter-section").nth(1), "left");
    expect(await call("sections")).toEqual([["A", ids[0]], ["B", ids[1], ids[2], ids[3]]]);
    await undoneTo(before);
  });

  it("with every slide selected, Delete does nothing and Ctrl+X only copies", async () => {
    const { ids, before } = await mount(["1", "2", "3"], "sorter");
    await sorterThumb(ids[0]).click();
    await page.keyboard.press("Control+a");
    for (const key of ["Delete", "Backspace", "Control+x"]) await page.keyboard.press(key);
    await nothingSent(before);
    expect((await state()).clip).toEqual({ kind: "slides", slides: ids });
  });

  it("sizes thumbnails by the zoom, returns to the normal view on a double-click, and extends the selection with Shift+ArrowRight", async () => {
    const { ids } = await mount(["1", "2", "3"], "sorter");
    expect((await sorterThumb(ids[0]).boundingBox())!.width).toBe(180);
    await page.getByTestId("sorter-zoom").fill("40");
    await expect.poll(async () => (await sorterThumb(ids[0]).boundingBox())!.width).toBe(80);
    await sorterThumb(ids[0]).click();
    await page.keyboard.press("Shift+ArrowRight");
    await page.keyboard.press("Shift+ArrowRight");
    await settle();
    expect(await page.getByTestId("sorter-selected").textContent()).toBe("3 selected");
    await sorterThumb(ids[1]).dblclick();
    await settle();
    expect((await state()).view).toBe("normal");
    expect((await state()).current).toBe(ids[1]);
  });

  it("deletes the selected slides in one step when some are left", async () => {
    const { ids, before } = await mount(["1", "2", "3"], "sorter");
    await sorterThumb(ids[0]).click();
    await sorterThumb(ids[2]).click({ modifiers: ["Shift"] });
    await sorterThumb(ids[1]).click({ modifiers: ["Control"] });
    await page.keyboard.press("Delete");
    await settle();
    expect(await order()).toEqual([ids[1]]);
    await undoneTo(before);
  });
});

const row = (i: number) => page.getByTestId("outline-text").nth(i);
/** The runs of each body paragraph of a slide, as the store holds them. */
const presentationRuns = (id: number) =>
  page.evaluate((sid) => {
    // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the page's test hook on window is untyped
    const s = (window as any).SlidesPage.store.getState().pres.slides.find((x: { id: number }) => x.id === sid);
    const body = s.shapes.find((x: { placeholder?: string }) => x.placeholder === "body");
    return body.kind.value.text.paragraphs.map((p: { runs?: unknown[] }) => p.runs ?? []);
  }, id);

/** Puts the caret at the end of line `line` of outline row `i`. */
async function caretAtEnd(i: number, line: number) {
  await row(i).locator("[data-line]").nth(line).click();
  await page.keyboard.press("End");
}

describe("the outline", () => {
  it("makes a new Title and Content slide on Enter at the end of a title, and Tab merges it back, each in one step", async () => {
    const { ids, before } = await mount(["One", "Two"], "outline");
    await caretAtEnd(1, 0);
    await page.keyboard.press("Enter");
    await settle();
    const after = await call<{ id: number; layout: string; title: string[] }[]>("outline");
    expect(after.map((s) => s.title)).toEqual([["0:One"], ["0:Two"], ["0:"]]);
    expect(after[2].layout).toBe("titleContent");
    expect(await page.evaluate(() => document.activeElement?.closest("[data-testid=outline-slide]")?.getAttribute("data-slide"))).toBe(String(after[2].id));
    const split = await call<string>("presentationText");
    await page.keyboard.press("Tab");
    await settle();
    expect(await order()).toEqual(ids);
    await undoneTo(split);
    await undoneTo(before);
  });

  it("splits the slide on Shift+Tab on a depth-1 line, in one step", async () => {
    const { ids } = await mount(["One", "Two"], "outline");
    await call("setLines", ids[1], [[0, "Two"], [1, "a"], [1, "b"]]);
    await settle();
    const before = await call<string>("presentationText");
    await caretAtEnd(1, 1);
    await page.keyboard.press("Shift+Tab");
    await settle();
    const after = await call<{ title: string[]; body: string[] }[]>("outline");
    expect(after.map((s) => [s.title, s.body])).toEqual([[["0:One"], ["0:"]], [["0:Two"], ["0:"]], [["0:a"], ["0:b"]]]);
    await undoneTo(before);
  });

  it("does nothing on Tab on the first line of slide 1", async () => {
    const { before } = await mount(["One", "Two"], "outline");
    await caretAtEnd(0, 0);
    await page.keyboard.press("Tab");
    await page.getByTestId("elsewhere").click();
    await nothingSent(before);
  });

  it("commits typed text when the row loses focus, in one step", async () => {
    const { before } = await mount(["One", "Two"], "outline");
    await caretAtEnd(0, 0);
    await page.keyboard.type("s!");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Shift+Enter");
    await page.keyboard.type("x");
    expect(applied).toEqual([]);
    await page.getByTestId("elsewhere").click();
    await settle();
    expect((await call<{ title: string[] }[]>("outline"))[0].title).toEqual(["0:Ones\nx"]);
    await undoneTo(before);
  });

  it("moves a body line down with Alt+Shift+ArrowDown and bolds it with Ctrl+B, committed on blur in one step", async () => {
    const { ids } = await mount(["One", "Two"], "outline");
    await call("setLines", ids[1], [[0, "Two"], [1, "a"], [2, "b"]]);
    await settle();
    const before = await call<string>("presentationText");
    await caretAtEnd(1, 1);
    await page.keyboard.press("Alt+Shift+ArrowDown");
    await page.keyboard.press("Shift+Home");
    await page.keyboard.press("Control+b");
    await page.getByTestId("elsewhere").click();
    await settle();
    const slide = (await call<{ body: string[] }[]>("outline"))[1];
    expect(slide.body).toEqual(["1:b", "0:a"]);
    expect(await presentationRuns(ids[1])).toEqual([[{ text: "b" }], [{ text: "a", props: { bold: true } }]]);
    await undoneTo(before);
  });

  it("edits only the title of a collapsed row and writes its body back unchanged", async () => {
    const { ids } = await mount(["One", "Two"], "outline");
    await call("setLines", ids[1], [[0, "Two"], [1, "a"]]);
    await settle();
    const before = await call<string>("presentationText");
    await caretAtEnd(1, 0);
    await page.keyboard.press("Alt+Shift+Minus");
    await settle();
    expect(await row(1).locator("[data-line]").count()).toBe(1);
    await caretAtEnd(1, 0);
    await page.keyboard.type("!");
    await page.getByTestId("elsewhere").click();
    await settle();
    const slide = (await call<{ title: string[]; body: string[] }[]>("outline"))[1];
    expect([slide.title, slide.body]).toEqual([["0:Two!"], ["0:a"]]);
    await undoneTo(before);
    await page.getByTestId("outline-toggle").nth(1).click();
    expect(await row(1).locator("[data-line]").count()).toBe(2);
  });

  it.each([
    ["lines pasted into a body line stay body lines at its depth", "insertFromPaste", "x\r\ny", [["0:Two"], ["0:ax", "0:y"]], false],
    ["a line feed pasted into a title makes a new slide at once", "insertFromPaste", "\nNew", [["0:Two"], ["0:New"]], true],
    ["the host's own undo input changes nothing", "historyUndo", null, null, false],
  ])("%s", async (_what, inputType, data, want, atOnce) => {
    const { ids } = await mount(["One", "Two"], "outline");
    await call("setLines", ids[1], [[0, "Two"], [1, "a"]]);
    await settle();
    applied = [];
    const before = await call<string>("presentationText");
    await caretAtEnd(1, atOnce ? 0 : 1);
    await row(1).evaluate((el, [type, text]) => {
      const dt = new DataTransfer();
      if (text !== null) dt.setData("text/plain", text);
      el.dispatchEvent(new InputEvent("beforeinput", { inputType: type as string, dataTransfer: dt, bubbles: true, cancelable: true }));
    }, [inputType, data] as const);
    await settle();
    if (!want) {
      await page.getByTestId("elsewhere").click();
      await nothingSent(before);
      return;
    }
    if (!atOnce) {
      expect(applied).toEqual([]);
      await page.getByTestId("elsewhere").click();
      await settle();
    }
    const slides = await call<{ title: string[]; body: string[] }[]>("outline");
    if (atOnce) expect(slides.slice(1).map((x) => x.title)).toEqual(want);
    else expect([slides[1].title, slides[1].body]).toEqual(want);
    await undoneTo(before);
  });

  it("collapses every row with Alt+Shift+1 and expands them with Alt+Shift+9", async () => {
    const { ids } = await mount(["One", "Two"], "outline");
    await call("setLines", ids[1], [[0, "Two"], [1, "a"]]);
    await settle();
    await caretAtEnd(0, 0);
    await page.keyboard.press("Alt+Shift+Digit1");
    await expect.poll(() => page.getByTestId("outline-toggle").evaluateAll((l) => l.map((b) => b.getAttribute("aria-expanded")))).toEqual(["false", "false"]);
    expect(await row(1).locator("[data-line]").count()).toBe(1);
    await page.keyboard.press("Alt+Shift+Digit9");
    await expect.poll(() => row(1).locator("[data-line]").count()).toBe(2);
  });

  it("types where a click put the caret in a row left earlier", async () => {
    const { before } = await mount(["One", "Two"], "outline");
    await caretAtEnd(1, 0);
    await page.keyboard.type("s");
    await caretAtEnd(0, 0);
    const line = (await row(1).locator("[data-line]").first().boundingBox())!;
    await page.mouse.click(line.x + 1, line.y + line.height / 2);
    await page.keyboard.type("Z");
    await page.getByTestId("elsewhere").click();
    await settle();
    expect((await call<{ title: string[] }[]>("outline")).map((x) => x.title)).toEqual([["0:One"], ["0:ZTwos"]]);
    // Two commits, one per row left: two undos give the start back.
    await call("undo");
    await undoneTo(before);
  });

  it("shows run formatting once the pane's menu turns it on", async () => {
    await mount(["One", "Two"], "outline");
    await caretAtEnd(1, 0);
    await page.keyboard.press("Shift+Home");
    await page.keyboard.press("Control+b");
    await page.getByTestId("elsewhere").click();
    await settle();
    const spans = row(1).locator("[data-line] span");
    const weight = () => spans.first().evaluate((el) => getComputedStyle(el).fontWeight);
    expect(await spans.count()).toBe(0);
    await row(1).click({ button: "right" });
    await page.getByTestId("context-formatting").click();
    await spans.first().waitFor();
    expect(await weight()).toBe("700");
    await row(1).click({ button: "right" });
    expect(await page.getByTestId("context-formatting").textContent()).toBe("✓ Show Text Formatting");
    expect(await page.getByTestId("context-collapse").isDisabled()).toBe(false);
    expect(await page.getByTestId("context-expand").isDisabled()).toBe(true);
    await page.keyboard.press("Escape");
  });

  it("discards uncommitted changes on Ctrl+Z", async () => {
    const { before } = await mount(["One"], "outline");
    await caretAtEnd(0, 0);
    await page.keyboard.type("zzz");
    await page.keyboard.press("Control+z");
    expect(await row(0).textContent()).toBe("One");
    await page.getByTestId("elsewhere").click();
    await nothingSent(before);
  });
});

describe("the notes page", () => {
  it("lays out a 501 × 668 page with 11.1 px text in a 900 × 700 area, and writes the notes on blur in one step", async () => {
    const { ids, before } = await mount(["One", "Two"], "notesPage");
    const sheet = (await page.getByTestId("notes-page-sheet").boundingBox())!;
    expect([Math.round(sheet.width), Math.round(sheet.height)]).toEqual([501, 668]);
    const size = await page.getByTestId("notes-page-text").evaluate((el) => parseFloat(getComputedStyle(el).fontSize));
    expect(size.toFixed(1)).toBe("11.1");
    await page.getByTestId("notes-page-text").fill("Say hello");
    expect(applied).toEqual([]);
    await page.getByTestId("elsewhere").click();
    await settle();
    expect((await call<{ notes: string | null }[]>("outline"))[0].notes).toBe("Say hello");
    await undoneTo(before);
    // PageDown goes to the next slide.
    await page.getByTestId("notes-page-text").press("PageDown");
    await settle();
    expect((await state()).current).toBe(ids[1]);
  });
});

describe("the reading view", () => {
  it("goes back on a click in the left half, on through the menu, and ends on a click past the end", async () => {
    const { ids } = await mount(["First", "", "Third"], "normal");
    await call("view", "reading");
    await settle();
    const view = page.getByTestId("reading-view");
    const area = (await page.getByTestId("reading-area").boundingBox())!;
    await page.mouse.click(area.x + area.width * 0.75, area.y + 50);
    await expect.poll(() => view.getAttribute("data-slide")).toBe(String(ids[1]));
    expect(await page.getByTestId("reading-counter").textContent()).toBe("Slide 2 of 3");
    await page.mouse.click(area.x + area.width * 0.25, area.y + 50);
    await expect.poll(() => view.getAttribute("data-slide")).toBe(String(ids[0]));
    await page.getByTestId("reading-menu").click();
    const items = page.getByTestId("reading-menu-list").getByRole("menuitem");
    expect(await items.allTextContents()).toEqual(["1. First", "2. Slide 2", "3. Third", "End Show"]);
    await items.nth(2).click();
    await expect.poll(() => view.getAttribute("data-slide")).toBe(String(ids[2]));
    expect((await state()).current).toBe(ids[2]);
    await page.mouse.click(area.x + area.width * 0.75, area.y + 50);
    await page.getByTestId("reading-end").waitFor();
    await page.mouse.click(area.x + area.width * 0.75, area.y + 50);
    await settle();
    expect((await state()).view).toBe("normal");
  });

  it("starts the slide show from its bar", async () => {
    await mount(["1", "2"], "reading");
    const shows = (await state()).shows;
    await page.getByTestId("reading-bar").getByRole("button", { name: "Slide show" }).click();
    expect((await state()).shows).toBe(shows + 1);
    await page.getByTestId("reading-bar").getByRole("button", { name: "Slide Sorter" }).click();
    await settle();
    expect((await state()).view).toBe("sorter");
  });

  it.each([
    ["the first slide", 0, [0, 1, 3]],
    ["the hidden slide", 2, [2, 3]],
  ])("opened on %s skips the hidden slide unless it was current", async (_what, start, visits) => {
    const { ids } = await mount(["1", "2", "3", "4"], "normal");
    await call("hide", [ids[2]]);
    await call("select", ids[start as number]);
    await call("view", "reading");
    await settle();
    const seen: number[] = [];
    const view = page.getByTestId("reading-view");
    for (let i = 0; i < (visits as number[]).length; i++) {
      seen.push(Number(await view.getAttribute("data-slide")));
      expect((await state()).current).toBe(seen[seen.length - 1]);
      await page.keyboard.press("ArrowRight");
      await settle();
    }
    expect(seen).toEqual((visits as number[]).map((i) => ids[i]));
    expect(await view.getAttribute("data-ended")).toBe("1");
    await page.keyboard.press("Escape");
    await settle();
    expect((await state()).view).toBe("normal");
  });
});

// Long decks: only the rows in or near view are in the document, whichever
// way the user gets to a far slide.
const LONG = 120;
const longViews = [
  ["the slide list", "normal", "thumbnail", "[data-testid=slide-list-items]"],
  ["the slide strip", "strip", "strip-thumb", "[data-testid=slide-strip-list]"],
  ["the slide sorter", "sorter", "sorter-thumb", "[data-testid=slide-sorter] [role=listbox]"],
] as const;

/** The slide rows lying wholly inside the scrolling box, with their place and number as shown. */
const rowsInView = (box: string, testid: string) =>
  page.evaluate(([box, testid]) => {
    const b = document.querySelector(box)!.getBoundingClientRect();
    return [...document.querySelectorAll<HTMLElement>(`[data-testid=${testid}]`)]
      .filter((el) => {
        const r = el.getBoundingClientRect();
        return r.top >= b.top - 1 && r.bottom <= b.bottom + 1 && r.left >= b.left - 1 && r.right <= b.right + 1;
      })
      .map((el) => ({ id: Number(el.dataset.slide), position: Number(el.getAttribute("aria-posinset")), label: el.getAttribute("aria-label"), drawn: el.querySelector("canvas") !== null }));
  }, [box, testid] as const);

/** The slide row under a point, as its id. */
const slideAt = (testid: string, x: number, y: number) =>
  page.evaluate(([testid, x, y]) => Number((document.elementFromPoint(x as number, y as number)?.closest(`[data-testid=${testid}]`) as HTMLElement | null)?.dataset.slide ?? NaN), [testid, x, y] as const);

describe("a long deck", () => {
  it.each(longViews)("in %s keeps the rows off screen out of the document and shows the right thumbnails as it scrolls", async (_what, view, testid, box) => {
    const { ids } = await mount(Array(LONG).fill(""), view);
    const rows = page.locator(`[data-testid=${testid}]`);
    const inDocument = await rows.count();
    expect(inDocument).toBeGreaterThan(0);
    expect(inDocument).toBeLessThan(LONG * 0.75);
    expect(await page.locator(`[data-testid=${testid}][data-slide="${ids[LONG - 1]}"]`).count()).toBe(0);
    expect(new Set(await rows.evaluateAll((l) => l.map((el) => el.getAttribute("aria-setsize"))))).toEqual(new Set([String(LONG)]));
    // Scrolled to the end by the wheel.
    await page.locator(box).hover();
    await page.mouse.wheel(view === "strip" ? 100_000 : 0, view === "strip" ? 0 : 100_000);
    await expect.poll(() => page.locator(`[data-testid=${testid}][data-slide="${ids[LONG - 1]}"] canvas`).count()).toBe(1);
    // The first slide stays, being current (with its row of the sorter); those after it are gone.
    expect(await page.locator(`[data-testid=${testid}][data-slide="${ids[20]}"]`).count()).toBe(0);
    await expect.poll(async () => (await rowsInView(box, testid)).every((r) => r.drawn)).toBe(true);
    const shown = await rowsInView(box, testid);
    expect(shown.length).toBeGreaterThan(0);
    // Each row shows its own slide under its own number, and the last one is the deck's last.
    for (const r of shown) {
      expect(r.id).toBe(ids[r.position - 1]);
      expect(r.label).toBe(`Slide ${r.position}`);
    }
    expect(shown.at(-1)!.position).toBe(LONG);
    expect(await rows.count()).toBeLessThan(LONG * 0.75);
  });

  it.each(longViews)("in %s goes to a far slide by key, keeping it in view and the keys' focus", async (_what, view, testid, box) => {
    const { ids } = await mount(Array(LONG).fill(""), view);
    const row = (id: number) => page.locator(`[data-testid=${testid}][data-slide="${id}"]`);
    const inView = async (id: number) => (await rowsInView(box, testid)).some((r) => r.id === id);
    // The list and the sorter keep the focus on their box; the strip on the current thumbnail.
    const focusedBox = () =>
      page.evaluate(([box, testid, strip]) => {
        const a = document.activeElement as HTMLElement | null;
        if (!strip) return a === document.querySelector(box);
        return a?.dataset.testid === testid && a.getAttribute("aria-selected") === "true";
      }, [box, testid, view === "strip"] as const);
    const next = view === "strip" ? "ArrowRight" : "ArrowDown";
    await row(ids[0]).click();
    await page.keyboard.press("End");
    await expect.poll(async () => (await state()).current).toBe(ids[LONG - 1]);
    await expect.poll(() => inView(ids[LONG - 1])).toBe(true);
    await expect.poll(focusedBox).toBe(true);
    await page.keyboard.press("PageUp");
    await expect.poll(async () => (await state()).current).not.toBe(ids[LONG - 1]);
    const up = (await state()).current;
    expect(ids.indexOf(up)).toBeLessThan(LONG - 1);
    expect(ids.indexOf(up)).toBeGreaterThan(LONG / 2);
    await expect.poll(() => inView(up)).toBe(true);
    await page.keyboard.press("Home");
    await expect.poll(async () => (await state()).current).toBe(ids[0]);
    await expect.poll(() => inView(ids[0])).toBe(true);
    expect(await row(ids[LONG - 1]).count()).toBe(0);
    // Down by arrows past the first view, every step in view.
    for (let i = 1; i <= 12; i++) {
      await page.keyboard.press(next);
      await expect.poll(async () => (await state()).current).toBe(ids[i]);
      await expect.poll(() => inView(ids[i])).toBe(true);
    }
    await expect.poll(focusedBox).toBe(true);
    if (view === "sorter") {
      await page.keyboard.press("Shift+End");
      await expect.poll(() => page.getByTestId("sorter-selected").textContent()).toBe(`${LONG - 12} selected`);
      await expect.poll(() => inView(ids[LONG - 1])).toBe(true);
    }
  });

  it("in the slide list folds a far section where it stands and opens it again", async () => {
    const { ids } = await mount(Array(LONG).fill(""), "normal", [
      { type: "addSection", name: "A", firstSlide: "$0" },
      { type: "addSection", name: "B", firstSlide: "$60" },
    ]);
    const items = page.getByTestId("slide-list-items");
    const header = page.locator("[data-testid=section-header][data-section='1']");
    expect(await header.count()).toBe(0);
    const tall = await items.evaluate((el) => el.scrollHeight);
    // Going to the section's first slide brings its header in.
    await call("select", ids[60]);
    await header.waitFor();
    await header.click();
    await expect.poll(() => header.textContent()).toContain("B (60)");
    expect(await thumb(ids[60]).count()).toBe(0);
    expect(await items.evaluate((el) => el.scrollHeight)).toBeLessThan(tall / 2 + 200);
    // The slides before it are what the list ends with.
    await items.hover();
    await page.mouse.wheel(0, 100_000);
    await expect.poll(() => thumb(ids[59]).count()).toBe(1);
    await header.click();
    await expect.poll(() => header.textContent()).not.toContain("(60)");
    await expect.poll(() => thumb(ids[60]).count()).toBe(1);
    expect(await items.evaluate((el) => el.scrollHeight)).toBe(tall);
  });

  it.each(longViews)("in %s moves a slide dragged to the edge, past rows that were off screen, in one step", async (_what, view, testid, box) => {
    const { ids, before } = await mount(Array(LONG).fill(""), view);
    const b = (await page.locator(box).boundingBox())!;
    const from = (await page.locator(`[data-testid=${testid}][data-slide="${ids[0]}"]`).boundingBox())!;
    // A slide well past the rows the box keeps at the start (the sorter keeps several to a row).
    const far = ids[view === "sorter" ? 90 : 30];
    expect(await page.locator(`[data-testid=${testid}][data-slide="${far}"]`).count()).toBe(0);
    const strip = view === "strip";
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(from.x + from.width / 2 + 12, from.y + from.height / 2 + 12, { steps: 3 });
    // Held at the far edge, the box scrolls until the far slide comes in.
    const edge = strip ? { x: b.x + b.width - 6, y: from.y + from.height / 2 } : { x: from.x + from.width / 2, y: b.y + b.height - 6 };
    await page.mouse.move(edge.x, edge.y, { steps: 4 });
    await expect.poll(() => page.locator(`[data-testid=${testid}][data-slide="${far}"]`).count(), { timeout: 20_000 }).toBe(1);
    // Back to the middle: the scrolling stops; the drop lands on the slide there.
    const mid = strip ? { x: b.x + b.width / 2, y: edge.y } : { x: edge.x, y: b.y + b.height / 2 };
    await page.mouse.move(mid.x, mid.y, { steps: 3 });
    await page.mouse.move(mid.x + 1, mid.y + 1);
    const target = await slideAt(testid, mid.x, mid.y);
    expect(ids.indexOf(target)).toBeGreaterThan(10);
    const t = (await page.locator(`[data-testid=${testid}][data-slide="${target}"]`).boundingBox())!;
    // The list drops after a row's lower half, the strip after its centre, the sorter before its left part.
    const at = view === "normal" ? { x: t.x + t.width / 2, y: t.y + t.height * 0.8 } : strip ? { x: t.x + t.width * 0.75, y: t.y + t.height / 2 } : { x: t.x + t.width * 0.2, y: t.y + t.height / 2 };
    await page.mouse.move(at.x, at.y, { steps: 2 });
    await page.mouse.up();
    await settle();
    const rest = ids.slice(1);
    const k = rest.indexOf(target) + (view === "sorter" ? 0 : 1);
    expect(await order()).toEqual([...rest.slice(0, k), ids[0], ...rest.slice(k)]);
    await undoneTo(before);
  });
});
