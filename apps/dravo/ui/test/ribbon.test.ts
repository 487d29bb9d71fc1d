// The ribbon in Chromium's real layout: folded group widths, the folding
// order, narrowing and widening, the group popup at the window's edge, and
// the tabs both layouts show.
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

let browser: Browser;
let page: Page;
beforeAll(async () => {
  const { js, css } = await uiBundle(resolve(__dirname, "ribbon-entry.tsx"), "RibbonPage");
  browser = await launchBrowser();
  page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 1200, height: 600 } });
  await page.setContent('<!doctype html><html><body style="margin:0"><div id="root"></div></body></html>');
  await page.addStyleTag({ content: css });
  await page.addScriptTag({ content: js });
});
afterAll(async () => {
  await browser?.close();
});

type Spec = { label: string; width: number; priority?: number };
const render = (groups: Spec[], extra: unknown[] = []) =>
  page.evaluate(([g, e]) => (window as unknown as { RibbonPage: { render(a: unknown, b: unknown): void } }).RibbonPage.render(g, e), [groups, extra] as const);

async function settle() {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

const folded = () => page.$$eval("[role=toolbar] [data-folded]", (els) => els.map((e) => e.getAttribute("data-group")));
const foldedWidths = () => page.$$eval("[role=toolbar] [data-folded]", (els) => els.map((e) => [e.getAttribute("data-group"), e.getBoundingClientRect().width]));

describe("ribbon folding in the real layout", () => {
  it("folds the right one of two equal groups first and a priority-1 group before both", async () => {
    await page.setViewportSize({ width: 1200, height: 600 });
    await render([{ label: "Font", width: 300 }, { label: "Paragraph", width: 300 }]);
    await settle();
    expect(await folded()).toEqual([]);
    await page.setViewportSize({ width: 500, height: 600 });
    await settle();
    expect(await folded()).toEqual(["Paragraph"]);

    await page.setViewportSize({ width: 1200, height: 600 });
    await render([{ label: "A", width: 300 }, { label: "B", width: 300 }, { label: "Font", width: 200, priority: 1 }]);
    await settle();
    await page.setViewportSize({ width: 700, height: 600 });
    await settle();
    expect(await folded()).toEqual(["Font"]);
    await page.setViewportSize({ width: 500, height: 600 });
    await settle();
    expect(await folded()).toEqual(["B", "Font"]);
  });

  it("draws folded groups at about their estimate and reports the count", async () => {
    await page.setViewportSize({ width: 1200, height: 600 });
    await render([{ label: "Font", width: 600 }, { label: "Paragraph", width: 600 }]);
    await settle();
    await page.setViewportSize({ width: 100, height: 600 });
    await settle();
    const widths = Object.fromEntries(await foldedWidths());
    expect(Object.keys(widths).sort()).toEqual(["Font", "Paragraph"]);
    expect(widths.Font).toBeGreaterThanOrEqual(44);
    expect(await page.getAttribute("[role=toolbar]", "data-collapsed-groups")).toBe("2");
  });

  it("narrowing folds all, widening unfolds in reverse", async () => {
    await page.setViewportSize({ width: 1200, height: 600 });
    await render([{ label: "One", width: 250 }, { label: "Two", width: 250 }, { label: "Three", width: 250 }]);
    await settle();
    const seen: (string | null)[][] = [];
    for (const w of [1200, 700, 450, 150, 450, 700, 1200]) {
      await page.setViewportSize({ width: w, height: 600 });
      await settle();
      seen.push(await folded());
    }
    expect(seen).toEqual([[], ["Three"], ["Two", "Three"], ["One", "Two", "Three"], ["Two", "Three"], ["Three"], []]);
  });

  it("keeps a group popup at the right edge 4 px inside the window", async () => {
    await page.setViewportSize({ width: 1200, height: 600 });
    await render([{ label: "Left", width: 250 }, { label: "Wide", width: 300 }]);
    await settle();
    await page.setViewportSize({ width: 400, height: 600 });
    await settle();
    expect(await folded()).toContain("Wide");
    await page.click("[data-group=Wide] > button");
    await settle();
    const box = await page.$eval("[data-testid=ribbon-group-popup]", (e) => e.getBoundingClientRect().toJSON());
    expect(Math.round(box.right)).toBe(396);
    expect(Math.round(box.left)).toBeGreaterThanOrEqual(4);
    await page.mouse.click(200, 500);
    expect(await page.$("[data-testid=ribbon-group-popup]")).toBeNull();
  });

  it("shows no tab whose groups are empty and puts contextual tabs last", async () => {
    await page.setViewportSize({ width: 1200, height: 600 });
    await render([{ label: "Font", width: 100 }], [
      { id: "shape", label: "Shape", contextual: true }, { id: "blank", label: "Blank", empty: true }, { id: "insert", label: "Insert" },
    ]);
    await settle();
    expect(await page.$$eval("[role=tab]", (els) => els.map((e) => e.getAttribute("data-ribbon-tab")))).toEqual(["insert", "home", "shape"]);
  });
});
