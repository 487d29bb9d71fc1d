// The editor ribbon in chromium over the real document core: quick shapes
// by keyboard and by pointer, the recent shapes across reloads, a scribble
// inserted from the keyboard, the shape library's outlines arriving in one
// request, a tab whose tools load after the start chosen at once, the
// outline view on its first switch, the title's unsaved mark, the Slides
// group acting on the slide current at the click, and a tab's double click
// folding the ribbon away and back.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { hasShellCommandMode, launchBrowser } from "./harness.mjs";
import { pressFileShortcut, withWindow, type Opened } from "./window_page";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});


// Wide enough that no group of the Home tab folds.
const VIEWPORT = { width: 1800, height: 900 };

const withPage = <T,>(f: (o: Opened) => Promise<T>, init?: string, viewport = VIEWPORT, dialogAnswers: string[] = []) =>
  withWindow(browser, async (o) => {
    await o.page.getByTestId("quick-shapes").waitFor();
    return f(o);
  }, { viewport, dialogAnswers: dialogAnswers as never[], ...(init !== undefined ? { init } : {}) });

/** The requests of one type the page sent the core since call `from`; an applied command counts as its own type. */
function requests(o: Opened, type: string, from = 0): Record<string, unknown>[] {
  return o.calls
    .slice(from)
    .filter((c: { command: string }) => c.command === "dispatch")
    .map((c: { args: { request: string } }) => JSON.parse(c.args.request) as Record<string, unknown>)
    .map((r: Record<string, unknown>) => (r.type === "apply" ? (r.command as Record<string, unknown>) : r))
    .filter((r: Record<string, unknown>) => r.type === type);
}

const stage = (p: Page) => p.getByTestId("editor-stage");
const selectionBox = (p: Page) => stage(p).getAttribute("data-selection-box");
const quick = (p: Page, id: string) => p.getByTestId("quick-shapes").locator(`[data-gallery-item="${id}"]`);

/** Inserts a quick shape from the keyboard and waits until the core has it and it is selected. */
async function enterQuick(o: Opened, id: string) {
  const adds = requests(o, "addShape").length;
  await quick(o.page, id).focus();
  await o.page.keyboard.press("Enter");
  await expect.poll(() => requests(o, "addShape").length).toBe(adds + 1);
  await expect.poll(() => stage(o.page).getAttribute("data-selection-count")).toBe("1");
}

const openLibrary = async (p: Page) => {
  await p.getByRole("button", { name: "More shapes" }).click();
  await p.getByTestId("shape-library").waitFor();
};
const recentSection = (p: Page) =>
  p.$$eval("[data-testid=shape-library] [data-shape-section=recent] [data-gallery-item]", (els) => els.map((e) => e.getAttribute("data-gallery-item")));

// The slide is 12192000 × 6858000 EMU; a quick preset is 914400 on each side.
const CENTRED_PRESET = "5638800,2971800,914400,914400,0";

describe("the editor ribbon", () => {
  it("inserts a quick shape chosen with Enter at the slide centre, while a click only arms drawing", async () => {
    await withPage(async (o) => {
      expect(await o.page.getByTestId("ribbon-doc-title").textContent()).toBe("Untitled");
      const firstTabLeft = () => o.page.locator("[data-ribbon-tab=file]").evaluate((e: Element) => e.getBoundingClientRect().left);
      const cleanLeft = await firstTabLeft();
      await enterQuick(o, "rect");
      await expect.poll(() => selectionBox(o.page)).toBe(CENTRED_PRESET);
      expect(await stage(o.page).getAttribute("data-draw-mode")).toBeNull();
      await expect.poll(() => o.page.getByTestId("ribbon-doc-title").textContent()).toBe("Untitled •");
      // The modified mark has its room kept: the tabs do not move when it appears.
      expect(Math.abs((await firstTabLeft()) - cleanLeft)).toBeLessThan(0.5);

      const adds = requests(o, "addShape").length;
      await quick(o.page, "star5").click();
      await expect.poll(() => stage(o.page).getAttribute("data-draw-mode")).toBe("star5");
      expect(requests(o, "addShape").length).toBe(adds);
    });
  });

  it("keeps the recent shapes newest first without repeats, across a reload", async () => {
    await withPage(async (o) => {
      for (const id of ["rect", "rect", "ellipse"]) await enterQuick(o, id);
      await openLibrary(o.page);
      expect(await recentSection(o.page)).toEqual(["ellipse", "rect"]);
      await o.page.reload();
      await o.page.getByTestId("quick-shapes").waitFor();
      await openLibrary(o.page);
      expect(await recentSection(o.page)).toEqual(["ellipse", "rect"]);
    });
  });

  it("loads a stored list keeping only the shape choices among its strings", async () => {
    const stored = JSON.stringify(["rect", 7, "zzz", "star5"]);
    await withPage(async (o) => {
      await openLibrary(o.page);
      expect(await recentSection(o.page)).toEqual(["rect", "star5"]);
    }, `localStorage.setItem("corvane.dravo.recentShapes", ${JSON.stringify(stored)})`);
  });

  it("inserts an empty freeform of 914400 × 0 for a scribble chosen from the keyboard", async () => {
    await withPage(async (o) => {
      await openLibrary(o.page);
      const from = o.calls.length;
      await o.page.locator("[data-shape-section=lines] [data-gallery-item=scribble]").focus();
      await o.page.keyboard.press("Enter");
      await expect.poll(() => requests(o, "addShape", from).length).toBe(1);
      const shape = requests(o, "addShape", from)[0] as { shape: { transform: unknown; kind: unknown } };
      expect(shape.shape.transform).toEqual({ x: 5638800, y: 3429000, w: 914400, h: 0, rotationDeg: 0 });
      expect(shape.shape.kind).toMatchObject({ kind: "auto", value: { geometry: { custom: { paths: [{ commands: [] }] } } } });
      expect(await o.page.getByTestId("shape-library").count()).toBe(0);
    });
  });

  it("fetches the library's missing outlines in one request and draws them once they arrive", async () => {
    await withPage(async (o) => {
      // The quick shapes' outlines are in first.
      await expect.poll(() => o.page.locator("[data-testid=quick-shapes] [data-shape-pending]").count()).toBe(0);
      const from = o.calls.length;
      await openLibrary(o.page);
      const library = o.page.getByTestId("shape-library");
      await expect.poll(() => library.locator("[data-shape-pending]").count()).toBe(0);
      expect(requests(o, "shapePaths", from)).toHaveLength(1);
      // Every preset of the library is drawn from its outline, none as the stand-in.
      const drawn = await library.locator("[data-shape-icon=heart] path").getAttribute("d");
      expect(drawn).toMatch(/^M[\d.]+ [\d.]+[LCQ]/);
    });
  });

  it("names and draws every layout of a new deck in the New slide gallery, and adds the one picked", async () => {
    await withPage(async (o) => {
      const deleteSlide = o.page.getByRole("button", { name: "Delete slide", exact: true });
      expect(await deleteSlide.isDisabled()).toBe(true);
      await o.page.getByRole("button", { name: "Slide layouts" }).click();
      const gallery = o.page.getByTestId("layout-gallery");
      await gallery.waitFor();
      const labels = await gallery.locator("[data-gallery-item]").evaluateAll((els: Element[]) => els.map((e) => e.getAttribute("aria-label")));
      expect(labels).toContain("Title and Content");
      expect(labels.filter((l: string | null) => !l || l.startsWith("dravo."))).toEqual([]);
      expect(await gallery.getByTestId("layout-thumb").count()).toBe(labels.length);
      const from = o.calls.length;
      await gallery.getByRole("button", { name: "Two Content" }).click();
      await expect.poll(() => requests(o, "addSlide", from).length).toBe(1);
      expect(requests(o, "addSlide", from)[0]).toMatchObject({ layout: "twoContent" });
      await expect.poll(() => deleteSlide.isDisabled()).toBe(false);
    });
  });

  it("duplicates and deletes the slide current at the click, after another slide of the same look became current", async () => {
    await withPage(async (o) => {
      const p = o.page;
      const shown = () =>
        p.$$eval("[data-testid=slide-list-items] [data-testid=thumbnail]", (els: Element[]) =>
          els.sort((a, b) => Number(a.getAttribute("aria-posinset")) - Number(b.getAttribute("aria-posinset"))).map((e) => e.getAttribute("data-slide")));
      const current = () => p.getAttribute("[data-testid=thumbnail][aria-current=true]", "data-slide");
      const newSlide = p.getByTestId("ribbon-panel").getByRole("button", { name: "New slide", exact: true });
      for (const n of [2, 3]) {
        await newSlide.click();
        await expect.poll(async () => (await shown()).length).toBe(n);
      }
      const [first, second, third] = await shown();
      // The last two are alike: going from one to the other changes nothing the Slides group shows.
      await p.locator(`[data-testid=thumbnail][data-slide="${second}"]`).click();
      await expect.poll(current).toBe(second);
      await p.getByRole("button", { name: "Duplicate slide", exact: true }).click();
      await expect.poll(async () => (await shown()).length).toBe(4);
      const afterCopy = await shown();
      expect([afterCopy[0], afterCopy[1], afterCopy[3]]).toEqual([first, second, third]);
      await p.locator(`[data-testid=thumbnail][data-slide="${third}"]`).click();
      await expect.poll(current).toBe(third);
      await p.getByRole("button", { name: "Delete slide", exact: true }).click();
      await expect.poll(shown).toEqual(afterCopy.slice(0, 3));
    });
  });

  it("folds the ribbon away on a double click of a tab and brings it back on the next", async () => {
    await withPage(async (o) => {
      const p = o.page;
      const panel = p.getByTestId("ribbon-panel");
      const home = p.locator('[data-ribbon-tab="home"]');
      await home.dblclick();
      await expect.poll(() => panel.count()).toBe(0);
      await expect.poll(() => p.getByRole("button", { name: "Expand the ribbon" }).count()).toBe(1);
      await home.dblclick();
      await expect.poll(() => panel.count()).toBe(1);
      await panel.getByRole("button", { name: "New slide", exact: true }).waitFor();
    });
  });

  it("shows Align to Slide checked with one shape selected", async () => {
    await withPage(async (o) => {
      await enterQuick(o, "rect");
      await o.page.getByRole("button", { name: "Arrange" }).click();
      expect(await o.page.getByTestId("menu-alignToSlide").getAttribute("aria-checked")).toBe("true");
      expect(await o.page.getByTestId("menu-alignSelected").getAttribute("aria-checked")).toBe("false");
      expect(await o.page.getByTestId("menu-alignSelected").isDisabled()).toBe(true);
    });
  });

  it("shows the tools of a tab whose code loads after the start on its first click, and moves into them with Down", async () => {
    // Chosen as soon as the editor is there, before the page's first idle moment.
    await withWindow(browser, async (o) => {
      await o.page.locator("[data-ribbon-tab=design]").click();
      await o.page.locator("[data-ribbon-panel]").getByRole("button", { name: "Slide Size", exact: true }).waitFor();
    }, { viewport: VIEWPORT });
    await withWindow(browser, async (o) => {
      await o.page.locator("[data-ribbon-tab=home]").focus();
      await o.page.keyboard.press("ArrowRight");
      await o.page.keyboard.press("ArrowDown");
      await o.page.locator("[data-ribbon-panel]").getByRole("button", { name: "Text box", exact: true }).waitFor();
      await expect.poll(() => o.page.evaluate(() => !!document.activeElement?.closest("[data-ribbon-panel]"))).toBe(true);
      expect(await o.page.locator("[role=tab][aria-selected=true]").getAttribute("data-ribbon-tab")).toBe("insert");
    }, { viewport: VIEWPORT });
  });

  it("shows the outline view, whose code loads when first shown, with the deck's slides on the first switch", async () => {
    await withPage(async (o) => {
      await o.page.locator("[data-ribbon-tab=view]").click();
      await o.page.getByRole("button", { name: "Outline View", exact: true }).click();
      await expect.poll(() => o.page.getByTestId("canvas-area").getAttribute("data-view")).toBe("outline");
      await expect.poll(() => o.page.getByTestId("outline-slide").count()).toBe(1);
      expect(await o.page.getByTestId("outline-slide").getAttribute("data-current")).toBe("");
    });
  });

  it("shows the rulers around the slide while View › Ruler is checked", async () => {
    await withPage(async (o) => {
      const host = o.page.getByTestId("stage-host");
      const rulers = o.page.locator("[data-testid=ruler-h], [data-testid=ruler-v]");
      expect(await rulers.count()).toBe(0);
      await o.page.locator("[data-ribbon-tab=view]").click();
      const ruler = o.page.getByRole("checkbox", { name: "Ruler", exact: true });
      await ruler.click();
      await expect.poll(() => rulers.count()).toBe(2);
      // The rulers stand left of and above the slide, inside the stage's box.
      const [h, v, box, slide] = await Promise.all([
        o.page.getByTestId("ruler-h").boundingBox(),
        o.page.getByTestId("ruler-v").boundingBox(),
        host.boundingBox(),
        stage(o.page).boundingBox(),
      ]);
      expect(h!.y).toBeLessThan(slide!.y);
      expect(v!.x).toBeLessThan(slide!.x);
      expect(Math.round(box!.width - slide!.width)).toBe(20);
      await ruler.click();
      await expect.poll(() => rulers.count()).toBe(0);
      await expect.poll(async () => Math.round((await host.boundingBox())!.width - (await stage(o.page).boundingBox())!.width)).toBe(0);
    });
  });

  it("inserts a text box with Enter and toggles its drawing mode with clicks", async () => {
    await withPage(async (o) => {
      await o.page.locator("[data-ribbon-tab=insert]").click();
      const textBox = o.page.getByRole("button", { name: "Text box", exact: true });
      await textBox.click();
      await expect.poll(() => stage(o.page).getAttribute("data-draw-mode")).toBe("textBox");
      expect(await textBox.getAttribute("aria-pressed")).toBe("true");
      await textBox.click();
      await expect.poll(() => stage(o.page).getAttribute("data-draw-mode")).toBeNull();
      const from = o.calls.length;
      await textBox.focus();
      await o.page.keyboard.press("Enter");
      await expect.poll(() => requests(o, "addShape", from).length).toBe(1);
      const added = requests(o, "addShape", from)[0] as { shape: { transform: { w: number; h: number } } };
      expect([added.shape.transform.w, added.shape.transform.h]).toEqual([900000, 369332]);
    });
  });

  it("inserts a chosen picture file with its type, and refuses a clip file of no known type", async () => {
    const png = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");
    await withPage(async (o) => {
      await o.page.locator("[data-ribbon-tab=insert]").click();
      const from = o.calls.length;
      await o.page.getByTestId("image-input").setInputFiles({ name: "dot.png", mimeType: "image/png", buffer: png });
      await expect.poll(() => requests(o, "insertPicture", from).length).toBe(1);
      expect(requests(o, "insertPicture", from)[0]).toMatchObject({ contentType: "image/png", bytesBase64: png.toString("base64") });
      expect(await o.page.getByTestId("image-input").inputValue()).toBe("");
      await o.page.getByTestId("video-input").setInputFiles({ name: "notes.txt", mimeType: "text/plain", buffer: Buffer.from("x") });
      await expect.poll(() => o.page.getByRole("alert").allTextContents())
        .toContain("notes.txt: this file type cannot be inserted (use mp4, webm, mp3, wav or ogg)×");
      expect(requests(o, "insertMedia", from)).toEqual([]);
    });
  });

  it("brings up the table tabs for one table only, none in the sorter, and the drawing tools for a table with others", async () => {
    await withPage(async (o) => {
      const tabs = () => o.page.$$eval("[role=tab]", (els: Element[]) => els.map((e) => e.getAttribute("data-ribbon-tab")));
      const ordinary = await tabs();
      expect(ordinary.slice(0, 2)).toEqual(["home", "insert"]);
      await o.page.locator("[data-ribbon-tab=insert]").click();
      await o.page.getByRole("button", { name: "Table", exact: true }).click();
      await o.page.getByRole("button", { name: "3 × 4 table" }).click();
      await expect.poll(tabs).toEqual([...ordinary, "tableDesign", "tableLayout"]);
      expect(await o.page.getByTestId("ribbon-context-header").allTextContents()).toEqual(["Table Tools"]);

      // The sorter with the table still selected, and back.
      await o.page.locator("[data-ribbon-tab=view]").click();
      await o.page.getByRole("button", { name: "Slide Sorter", exact: true }).click();
      await expect.poll(() => o.page.getByTestId("canvas-area").getAttribute("data-view")).toBe("sorter");
      expect(await tabs()).toEqual(ordinary);
      await o.page.getByRole("button", { name: "Normal", exact: true }).click();
      await expect.poll(tabs).toEqual([...ordinary, "tableDesign", "tableLayout"]);

      // The table with the rest of the slide: the drawing tools.
      await o.page.locator("[data-ribbon-tab=home]").click();
      await enterQuick(o, "rect");
      await stage(o.page).click({ position: { x: 5, y: 5 } });
      await o.page.keyboard.press("Control+a");
      await expect.poll(() => stage(o.page).getAttribute("data-selection-count")).toBe("4");
      await expect.poll(tabs).toEqual([...ordinary, "shapeFormat"]);
      expect(await o.page.getByTestId("ribbon-context-header").allTextContents()).toEqual(["Drawing Tools"]);
    });
  });

  it("keeps the compact command bar a strip, the quick shapes behind a button", async () => {
    await withPage(async (o) => {
      expect(await o.page.evaluate(() => document.documentElement.hasAttribute("data-compact"))).toBe(true);
      const height = await o.page.evaluate(() => Number.parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--cv-command-bar-h")));
      expect(height).toBeGreaterThan(0);
      expect(height).toBeLessThan(200);
      await o.page.getByRole("button", { name: "Drawing", exact: true }).click();
      await o.page.getByRole("group", { name: "Drawing" }).locator("[data-gallery-item=rect]").waitFor();
    }, undefined, { width: 800, height: 700 });
  });

  it("shows the inherited font of the selected placeholder, and no font without a selection", async () => {
    await withPage(async (o) => {
      const family = o.page.getByRole("combobox", { name: "Font", exact: true });
      const size = o.page.getByTestId("font-size");
      expect(await family.isDisabled()).toBe(true);
      const box = (await stage(o.page).boundingBox())!;
      // The title slide's title placeholder, drawn in the theme's heading font at the layout's size.
      await o.page.mouse.click(box.x + box.width / 2, box.y + box.height * 0.38);
      await expect.poll(() => stage(o.page).getAttribute("data-selection-count")).toBe("1");
      await expect.poll(() => family.inputValue()).toBe("Calibri Light");
      expect(await size.inputValue()).toBe("60");
      expect(await family.isDisabled()).toBe(false);
    });
  });

  it("shows each text toggle as the document has it after Ctrl+Z and Ctrl+Y undo and redo it", async () => {
    await withPage(async (o) => {
      const box = (await stage(o.page).boundingBox())!;
      // The title placeholder, given a word and left again, stays selected.
      await o.page.mouse.dblclick(box.x + box.width / 2, box.y + box.height * 0.38);
      await o.page.keyboard.type("Hello");
      await o.page.keyboard.press("Escape");
      await expect.poll(() => stage(o.page).getAttribute("data-selection-count")).toBe("1");
      const undo = o.page.getByRole("button", { name: "Undo", exact: true });
      for (const name of ["Bold", "Italic", "Underline"]) {
        const toggle = o.page.getByRole("button", { name, exact: true });
        await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("false");
        await toggle.click();
        await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("true");
        expect(await undo.isDisabled()).toBe(false);
        await o.page.keyboard.press("Control+z");
        await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("false");
        await o.page.keyboard.press("Control+y");
        await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("true");
        await o.page.keyboard.press("Control+z");
        await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("false");
      }
      // The word typed is the one step left.
      await o.page.keyboard.press("Control+z");
      await expect.poll(() => undo.isDisabled()).toBe(true);
    });
  });
});

describe.skipIf(!hasShellCommandMode())("the ribbon's document title", () => {
  const dir = mkdtempSync(join(tmpdir(), "dravo-ribbon-title-"));
  afterAll(() => rmSync(dir, { recursive: true, force: true }));
  it("reads the saved name, followed by \" •\" once there are unsaved changes", async () => {
    await withPage(async (o) => {
      const title = () => o.page.getByTestId("ribbon-doc-title").textContent();
      const field = o.page.getByLabel("File name");
      await pressFileShortcut(o.page, "F12", field);
      await field.fill("deck");
      await field.press("Enter");
      await expect.poll(title).toBe("deck.pptx");
      await enterQuick(o, "rect");
      await expect.poll(title).toBe("deck.pptx •");
    }, undefined, VIEWPORT, [join(dir, "deck.pptx")]);
  });
});
