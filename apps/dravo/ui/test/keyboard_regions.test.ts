// The window by keyboard alone, in chromium over the real document core: Alt
// reaches the ribbon, a shape inserted from it takes the focus onto the
// slide where the arrows nudge it, a second one lands beside the first, F6
// walks the four regions with a focus ring showing at each, and Tab on the
// slide walks its shapes; the slide's ring shows in the window's picture,
// and Escape out of a text edit leaves the keyboard on the slide.
import type { Browser, Page } from "playwright-core";
import { PNG as PngFile } from "pngjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { withWindow, type Opened } from "./window_page";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const withPage = <T,>(f: (o: Opened) => Promise<T>) => withWindow(browser, f, { viewport: { width: 1800, height: 900 } });

interface CoreShape { id: number; placeholder?: string; transform: { x: number; y: number; w: number; h: number } }

async function coreShapes(p: Page): Promise<CoreShape[]> {
  const answer = await p.evaluate(() =>
    (window as unknown as { __corvaneHarnessCall(c: string, a: unknown): Promise<{ ok: string }> }).__corvaneHarnessCall("dispatch", { request: '{"type":"getPresentation"}' }));
  return (JSON.parse(answer.ok) as { ok: { presentation: { slides: { shapes?: CoreShape[] }[] } } }).ok.presentation.slides[0]?.shapes ?? [];
}

/** Waits until the core's shapes of the first slide pass `ok`, and answers them. */
async function shapesWhen(p: Page, ok: (s: CoreShape[]) => boolean): Promise<CoreShape[]> {
  for (;;) {
    const s = await coreShapes(p);
    if (ok(s)) return s;
    await p.waitForTimeout(50);
  }
}

/** The focused element's region, and whether it shows a focus ring (its own, or the ring element drawn over its content). */
const focusMark = (p: Page) =>
  p.evaluate(() => {
    const el = document.activeElement as HTMLElement | null;
    if (!el || el === document.body) return { region: null, ring: false };
    const marked = (e: Element) => {
      const cs = getComputedStyle(e);
      return cs.display !== "none" && ((cs.outlineStyle !== "none" && parseFloat(cs.outlineWidth) > 0) || cs.boxShadow !== "none");
    };
    const over = el.querySelector(":scope > [data-focus-ring]");
    const ring = marked(el) || (over !== null && marked(over));
    return { region: el.closest<HTMLElement>("[data-region]")?.dataset.region ?? null, ring };
  });

const active = (p: Page, selector: string) => p.evaluate((sel) => document.activeElement?.matches(sel) ?? false, selector);

/** Alt, then Tab until the Home tab's rectangle has the focus, then Enter. */
async function insertRectangleByKeys(p: Page) {
  await p.keyboard.press("Alt");
  await p.waitForFunction(() => document.activeElement?.getAttribute("role") === "tab");
  for (let i = 0; !(await active(p, '[data-testid="quick-shapes"] [data-gallery-item="rect"]')); i++) {
    expect(i, "Tab never reached the rectangle").toBeLessThan(200);
    await p.keyboard.press("Tab");
  }
  await p.keyboard.press("Enter");
}

describe("the keyboard road to the slide", () => {
  it("inserts from the ribbon, lands on the slide and nudges with the arrows; a second insert sits beside the first", () =>
    withPage(async ({ page }) => {
      await page.getByTestId("editor-stage").waitFor();
      const before = (await coreShapes(page)).length;
      await insertRectangleByKeys(page);
      const [rect] = (await shapesWhen(page, (s) => s.length === before + 1)).slice(-1);
      await page.waitForFunction(() => document.activeElement?.closest('[data-region="slide"]') != null);
      expect(await focusMark(page)).toEqual({ region: "slide", ring: true });
      for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowRight");
      const frameOf = async () => (await coreShapes(page)).find((x) => x.id === rect.id)!.transform;
      await expect.poll(async () => (await frameOf()).x - rect.transform.x).toBe(3 * 9525);
      expect((await frameOf()).y).toBe(rect.transform.y);

      // The first one moved by 3 px only: a second insert steps clear of the centre, where nothing sits now.
      await insertRectangleByKeys(page);
      const second = (await shapesWhen(page, (s) => s.length === before + 2)).slice(-1)[0];
      expect(second.transform.x).toBe(rect.transform.x);
      await insertRectangleByKeys(page);
      const third = (await shapesWhen(page, (s) => s.length === before + 3)).slice(-1)[0];
      expect([third.transform.x - second.transform.x, third.transform.y - second.transform.y]).toEqual([20 * 9525, 20 * 9525]);
    }));

  it("F6 and Shift+F6 walk ribbon, slide list, slide and notes, each showing a focus ring", () =>
    withPage(async ({ page }) => {
      await page.getByTestId("editor-stage").waitFor();
      const walk = async (key: string, n: number) => {
        const seen: { region: string | null; ring: boolean }[] = [];
        for (let i = 0; i < n; i++) {
          await page.keyboard.press(key);
          seen.push(await focusMark(page));
        }
        return seen;
      };
      const marked = (regions: string[]) => regions.map((region) => ({ region, ring: true }));
      // The notes start hidden: F6 passes them by.
      expect(await walk("F6", 4)).toEqual(marked(["ribbon", "slideList", "slide", "ribbon"]));

      // View › Notes by keys, then the walk takes in the notes both ways.
      for (let i = 0; !(await active(page, "[data-ribbon-tab=view]")); i++) {
        expect(i, "the arrows never reached the View tab").toBeLessThan(20);
        await page.keyboard.press("ArrowRight");
      }
      await page.keyboard.press("Enter");
      const onNotes = () => page.evaluate(() => {
        const el = document.activeElement as HTMLElement | null;
        return !!el?.closest('[data-testid="ribbon"]') && (el.getAttribute("aria-label") ?? el.textContent ?? "").trim() === "Notes";
      });
      for (let i = 0; !(await onNotes()); i++) {
        expect(i, "Tab never reached View › Notes").toBeLessThan(100);
        await page.keyboard.press("Tab");
      }
      await page.keyboard.press("Enter");
      await page.getByTestId("notes-text").waitFor();
      await page.keyboard.press("F6");
      expect(await focusMark(page)).toEqual({ region: "slideList", ring: true });
      expect(await walk("F6", 4)).toEqual(marked(["slide", "notes", "ribbon", "slideList"]));
      expect(await walk("Shift+F6", 3)).toEqual(marked(["ribbon", "notes", "slide"]));
    }));

  it("Tab on the slide selects its shapes in turn and leaves the slide past the last", () =>
    withPage(async ({ page }) => {
      await page.getByTestId("editor-stage").waitFor();
      const shapes = await coreShapes(page);
      expect(shapes.length).toBeGreaterThanOrEqual(2);
      await page.keyboard.press("F6");
      await page.keyboard.press("F6");
      await page.keyboard.press("F6");
      expect((await focusMark(page)).region).toBe("slide");
      // Tab twice: the second shape is selected, and the arrow moves it alone.
      await page.keyboard.press("Tab");
      await page.keyboard.press("Tab");
      await page.keyboard.press("ArrowDown");
      await expect.poll(async () => (await coreShapes(page))[1].transform.y - shapes[1].transform.y).toBe(9525);
      const after = await coreShapes(page);
      expect(after[0].transform).toEqual(shapes[0].transform);
      for (let i = 2; i < shapes.length; i++) await page.keyboard.press("Tab");
      expect((await focusMark(page)).region).toBe("slide");
      await page.keyboard.press("Tab");
      expect((await focusMark(page)).region).not.toBe("slide");
    }));
});

describe("the slide's focus ring", () => {
  /** The colours of the stage host's picture 1 px inside the middle of each of its four sides. */
  async function edges(p: Page): Promise<number[][]> {
    const png = PngFile.sync.read(await p.getByTestId("stage-host").screenshot());
    const at = (x: number, y: number) => [...png.data.subarray((y * png.width + x) * 4, (y * png.width + x) * 4 + 3)];
    const w = png.width, h = png.height;
    return [at(1, h >> 1), at(w >> 1, 1), at(w - 2, h >> 1), at(w >> 1, h - 2)];
  }

  it("shows in the picture on all four sides of the slide, and Escape out of a text edit leaves the keyboard there", () =>
    withPage(async ({ page }) => {
      const stage = page.getByTestId("editor-stage");
      await stage.waitFor();
      await page.keyboard.press("F6");
      expect((await focusMark(page)).region).toBe("ribbon");
      const unfocused = await edges(page);
      await page.keyboard.press("F6");
      await page.keyboard.press("F6");
      expect(await focusMark(page)).toEqual({ region: "slide", ring: true });
      const focused = await edges(page);
      for (let i = 0; i < 4; i++) expect(focused[i], `side ${i}`).not.toEqual(unfocused[i]);

      const b = (await stage.boundingBox())!;
      await page.mouse.dblclick(b.x + b.width * 0.5, b.y + b.height * 0.27);
      await page.getByTestId("text-overlay").waitFor();
      await page.keyboard.type("Ring");
      await page.keyboard.press("Escape");
      await page.getByTestId("text-overlay").waitFor({ state: "detached" });
      expect(await focusMark(page)).toEqual({ region: "slide", ring: true });
      // The keys act on the slide again: Escape there leaves the selection.
      await expect.poll(() => stage.getAttribute("data-selection-count")).toBe("1");
      await page.keyboard.press("Escape");
      await expect.poll(() => stage.getAttribute("data-selection-count")).toBe("0");
    }));
});
