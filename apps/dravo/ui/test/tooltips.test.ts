// The window's tooltips in chromium over the real document core, driven by
// the pointer and the keys: a tooltip shows after the hover delay inside
// the window, and goes, not to come back while the pointer rests, when its
// element is pressed, goes away or opens its popup; it never covers that
// popup. And the folded Drawing group's popup in a window 1200 px wide lies
// inside the window with all its tools.
import type { Browser, Locator, Page } from "playwright-core";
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

const WIDE = { width: 1800, height: 900 };
const WAIT = { timeout: 15_000 };

interface Box { left: number; top: number; right: number; bottom: number }
const boxOf = (l: Locator): Promise<Box> =>
  l.evaluate((e: Element) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
const inside = (a: Box, w: { width: number; height: number }) => a.left >= 0 && a.top >= 0 && a.right <= w.width && a.bottom <= w.height;

const tooltip = (p: Page) => p.getByTestId("tooltip");

/**
 * From now on, the text and box of each tooltip the page puts up, in order:
 * a tooltip that comes back after it went shows here even if it goes again
 * before the test looks.
 */
async function recordTooltips(p: Page): Promise<() => Promise<{ text: string; box: Box }[]>> {
  await p.evaluate(() => {
    const w = window as unknown as { __tips: { text: string; box: Box }[] };
    w.__tips = [];
    new MutationObserver((records) => {
      for (const r of records)
        for (const n of r.addedNodes)
          if (n instanceof HTMLElement && n.dataset.testid === "tooltip") {
            // Placed in the same task it is added in: read once it is drawn.
            requestAnimationFrame(() => {
              const b = n.getBoundingClientRect();
              w.__tips.push({ text: n.textContent ?? "", box: { left: b.left, top: b.top, right: b.right, bottom: b.bottom } });
            });
          }
    }).observe(document, { childList: true, subtree: true });
  });
  return () => p.evaluate(() => (window as unknown as { __tips: { text: string; box: Box }[] }).__tips);
}

/** Hovers `l` and waits for its tooltip: its title's text, inside the window. */
async function hoverForTooltip(p: Page, l: Locator): Promise<Box> {
  const title = await l.getAttribute("title");
  expect(title).toBeTruthy();
  await l.hover();
  await expect.poll(() => tooltip(p).textContent(), WAIT).toBe(title);
  const box = await boxOf(tooltip(p));
  expect(inside(box, p.viewportSize()!)).toBe(true);
  return box;
}

/** A rectangle inserted from the quick shapes and selected. */
async function selectedShape(o: Opened) {
  await o.page.getByTestId("quick-shapes").waitFor();
  const rect = o.page.getByTestId("quick-shapes").locator('[data-gallery-item="rect"]');
  await rect.focus();
  await o.page.keyboard.press("Enter");
  await expect.poll(() => o.page.getByTestId("editor-stage").getAttribute("data-selection-count"), WAIT).toBe("1");
}

const withPage = <T,>(f: (o: Opened) => Promise<T>, options: Parameters<typeof withWindow>[2] = {}) =>
  withWindow(browser, async (o) => {
    await o.page.locator("[data-ribbon-tab=home]").waitFor();
    return f(o);
  }, { viewport: WIDE, ...options });

describe("the window's tooltips", () => {
  it("a swatch's tooltip shows on hover and goes with its popover, and does not come back while the pointer rests", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await selectedShape(o);
      await p.getByRole("button", { name: "Shape fill" }).click();
      const swatch = p.getByTestId("color-theme-grid").locator("[data-cell]").nth(3);
      const tips = await recordTooltips(p);
      await hoverForTooltip(p, swatch);
      const name = await swatch.getAttribute("title");
      await swatch.click();
      await p.getByTestId("color-theme-grid").waitFor({ state: "detached" });
      await expect.poll(() => tooltip(p).count(), WAIT).toBe(0);
      // The next element the pointer moves to gets its own tooltip; the swatch's never came back.
      const other = p.getByTestId("ribbon-doc-title");
      await hoverForTooltip(p, other);
      const otherTitle = await other.getAttribute("title");
      // Each tooltip is recorded in the frame after it is put up.
      await expect.poll(async () => (await tips()).map((t) => t.text), WAIT).toEqual([name, otherTitle]);
    });
  });

  it("a recent file's path tooltip goes when the file is opened from it", async () => {
    const recent = [{ name: "gone.pptx", path: "/docs/gone.pptx", blobId: null, openedAt: Date.now() - 60_000 }];
    await withPage(async (o) => {
      const p = o.page;
      await p.locator("[data-ribbon-tab=file]").click();
      const entry = p.getByTestId("recent-documents").locator("li button").first();
      await entry.waitFor();
      await hoverForTooltip(p, entry);
      await entry.click();
      await p.getByTestId("backstage").waitFor({ state: "detached" });
      await expect.poll(() => tooltip(p).count(), WAIT).toBe(0);
    }, { commands: { recent_list: () => ({ ok: recent }), recovery_list: () => ({ ok: [] }), recent_open: () => ({ err: "No such file" }) } });
  });

  // The openers met: a gallery button, and a grid whose caption is its first row.
  for (const { name, tab, opener, needsShape } of [
    { name: "the Animations tab's animation styles", tab: "animations", opener: "Animation styles", needsShape: true },
    { name: "Insert › Table's grid", tab: "insert", opener: "Table", needsShape: false },
  ]) {
    it(`a button's tooltip goes when it opens its popup and does not come back over it: ${name}`, async () => {
      await withPage(async (o) => {
        const p = o.page;
        if (needsShape) await selectedShape(o);
        await p.locator(`[data-ribbon-tab=${tab}]`).click();
        const button = p.getByTestId("ribbon-panel").getByRole("button", { name: opener, exact: true });
        const tips = await recordTooltips(p);
        await hoverForTooltip(p, button);
        const title = await button.getAttribute("title");
        await button.click();
        await expect.poll(() => button.getAttribute("aria-expanded"), WAIT).toBe("true");
        const popup = p.locator("[data-popup]");
        await popup.waitFor();
        await expect.poll(() => tooltip(p).count(), WAIT).toBe(0);
        // The pointer moving on over the button brings it not back; the next
        // titled element it rests on gets its own.
        const b = await boxOf(button);
        await p.mouse.move((b.left + b.right) / 2 + 3, (b.top + b.bottom) / 2 + 2, { steps: 3 });
        const other = p.getByTestId("ribbon-doc-title");
        await hoverForTooltip(p, other);
        const otherTitle = await other.getAttribute("title");
        await expect.poll(async () => (await tips()).map((t) => t.text), WAIT).toEqual([title, otherTitle]);
      });
    });
  }

  it("a key or a press hides a tooltip, and one at the window's right edge lies inside it", async () => {
    await withPage(async (o) => {
      const p = o.page;
      // The rightmost titled control of the ribbon's top row.
      const last = p.locator("[data-testid=ribbon] [title]").last();
      await hoverForTooltip(p, last);
      await p.keyboard.press("Shift");
      await expect.poll(() => tooltip(p).count(), WAIT).toBe(0);
      await hoverForTooltip(p, p.getByTestId("ribbon-doc-title"));
      await p.mouse.down();
      await expect.poll(() => tooltip(p).count(), WAIT).toBe(0);
      await p.mouse.up();
    });
  });
});

describe("the folded Drawing group in a window 1200 px wide", () => {
  it("opens its popup inside the window with all its tools, and a tool's tooltip goes with the popup", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await p.locator("[data-ribbon-tab=home]").click();
      const folded = p.locator('[data-testid=ribbon-panel] [data-folded][data-group="Drawing"] > button');
      await folded.click();
      const popup = p.getByTestId("ribbon-group-popup");
      await expect.poll(() => popup.evaluate((e: Element) => getComputedStyle(e).visibility), WAIT).toBe("visible");
      const box = await boxOf(popup);
      expect(inside(box, p.viewportSize()!)).toBe(true);
      const outside = await popup.evaluate((e: Element) => {
        const r = e.getBoundingClientRect();
        return [...e.querySelectorAll("button")]
          .filter((b) => { const c = b.getBoundingClientRect(); return c.left < r.left - 0.5 || c.right > r.right + 0.5 || c.right > window.innerWidth; })
          .map((b) => b.getAttribute("aria-label") ?? b.textContent);
      });
      expect(outside).toEqual([]);
      // Its fill and outline buttons are among what it shows.
      for (const name of ["Shape fill", "Shape outline"]) expect(await popup.getByRole("button", { name }).count()).toBeGreaterThan(0);
      // Widened, the window shows the group in full and the popup goes; the
      // tooltip of the tool the pointer rests on goes with it, though nothing
      // was pressed.
      await hoverForTooltip(p, popup.locator("[title]").first());
      await p.setViewportSize(WIDE);
      await popup.waitFor({ state: "detached" });
      await expect.poll(() => tooltip(p).count(), WAIT).toBe(0);
    }, { viewport: { width: 1200, height: 800 } });
  });
});
