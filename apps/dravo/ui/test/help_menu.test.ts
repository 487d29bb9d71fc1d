// The Help menu in Chromium: its entries with their icons in the wide
// layout's panel and, below 900 px, in the sheet named for it; the File
// view's report entry with its icon and tooltip; and the report dialog it
// opens, modal, in both colour schemes.
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

let browser: Browser;
let bundle: { js: string; css: string };
beforeAll(async () => {
  bundle = await uiBundle(resolve(__dirname, "help-entry.tsx"), "HelpPage");
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

async function open(width: number, view: "help" | "backstage" | "report"): Promise<Page> {
  const page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width, height: 700 } });
  await page.setContent('<!doctype html><html><body style="margin:0"><div id="root"></div></body></html>');
  await page.addStyleTag({ content: bundle.css });
  await page.addScriptTag({ content: bundle.js });
  await page.evaluate((v) => (window as unknown as { HelpPage: { render(v: string): Promise<void> } }).HelpPage.render(v), view);
  return page;
}

/** The menu items: their text and the icon each draws. */
const items = (page: Page) =>
  page.getByRole("menuitem").evaluateAll((els) => els.map((e) => [e.textContent?.replace(/\s+/g, " ").trim(), e.querySelector("svg[data-icon]")?.getAttribute("data-icon") ?? null]));

describe("the Help menu", () => {
  it("lists the report and the shortcut help with their icons, right-aligned under its button", async () => {
    const page = await open(1200, "help");
    try {
      const button = page.getByRole("button", { name: "Help" });
      await button.click();
      await expect.poll(() => items(page)).toEqual([
        ["Report a problem…", "report"],
        [expect.stringMatching(/^Keyboard shortcuts/), "keyboard"],
      ]);
      expect(await page.locator("[data-bottom-sheet]").count()).toBe(0);
      const b = (await button.boundingBox())!;
      const menu = (await page.getByRole("menu", { name: "Help" }).first().boundingBox())!;
      expect(Math.abs(menu.x + menu.width - (b.x + b.width))).toBeLessThan(1.5);
      expect(menu.y).toBeGreaterThanOrEqual(b.y + b.height);
      await page.getByRole("menuitem", { name: "Report a problem…" }).click();
      await expect.poll(() => page.locator("body").getAttribute("data-opened")).toBe("report");
      await expect.poll(() => page.getByRole("menuitem").count()).toBe(0);
    } finally {
      await page.close();
    }
  });

  it("opens in the help sheet titled Help at 800 px wide", async () => {
    const page = await open(800, "help");
    try {
      await page.getByRole("button", { name: "Help" }).click();
      const sheet = page.getByTestId("help-sheet");
      await sheet.waitFor();
      expect(await page.getByTestId("popover-sheet").count()).toBe(0);
      expect(await sheet.locator("[data-sheet-body]").getAttribute("aria-label")).toBe("Help");
      await expect.poll(() => items(page)).toEqual([
        ["Report a problem…", "report"],
        [expect.stringMatching(/^Keyboard shortcuts/), "keyboard"],
      ]);
      await page.keyboard.press("Escape");
      await sheet.waitFor({ state: "detached" });
    } finally {
      await page.close();
    }
  });
});

describe("the File view's report entry", () => {
  it("closes the view and opens the report, with its 18 px icon and the report tooltip", async () => {
    const page = await open(1200, "backstage");
    try {
      const entry = page.locator("[data-backstage-entry=report]");
      expect(await entry.textContent()).toBe("Report a problem…");
      expect(await entry.getAttribute("title")).toBe("Report a bug, suggest a feature or ask a question (posted publicly on GitHub)");
      const icon = (await entry.locator("svg[data-icon=report]").boundingBox())!;
      expect([icon.width, icon.height]).toEqual([18, 18]);
      // In the footer, after Close and Options.
      expect(await page.getByTestId("backstage-footer").locator("[data-backstage-entry]").evaluateAll((els) => els.map((e) => e.getAttribute("data-backstage-entry")))).toEqual(["close", "options", "report"]);
      await entry.hover();
      await entry.click();
      await expect.poll(() => page.locator("body").getAttribute("data-opened")).toBe("report");
    } finally {
      await page.close();
    }
  });
});

describe("the report dialog", () => {
  const inside = (page: Page) => page.evaluate(() => !!document.activeElement?.closest("[data-testid=report-dialog]"));
  const openReport = async (page: Page) => {
    await page.getByRole("button", { name: "Help" }).click();
    await page.getByRole("menuitem", { name: "Report a problem…" }).click();
    await page.getByRole("dialog", { name: "Report a problem" }).waitFor();
  };

  it("takes the focus and keeps Tab inside, and Escape or Cancel close it, giving the focus back", async () => {
    const page = await open(1200, "report");
    try {
      const help = page.getByRole("button", { name: "Help" });
      await openReport(page);
      expect(await page.getByRole("dialog", { name: "Report a problem" }).getAttribute("aria-modal")).toBe("true");
      await expect.poll(() => inside(page)).toBe(true);
      for (let i = 0; i < 25; i++) {
        await page.keyboard.press(i % 5 === 4 ? "Shift+Tab" : "Tab");
        expect(await inside(page)).toBe(true);
      }
      await page.getByTestId("report-title").fill("Kept while closed");
      await page.keyboard.press("Escape");
      await page.getByTestId("report-dialog").waitFor({ state: "detached" });
      await expect.poll(() => help.evaluate((b) => b === document.activeElement)).toBe(true);

      await openReport(page);
      expect(await page.getByTestId("report-title").inputValue()).toBe("Kept while closed");
      await page.getByRole("button", { name: "Cancel", exact: true }).click();
      await page.getByTestId("report-dialog").waitFor({ state: "detached" });
      await expect.poll(() => help.evaluate((b) => b === document.activeElement)).toBe(true);
    } finally {
      await page.close();
    }
  });

  it.each([
    ["light", "rgb(246, 246, 247)", "rgb(31, 35, 40)"],
    ["dark", "rgb(43, 45, 48)", "rgb(230, 230, 230)"],
  ] as const)("is drawn in the %s scheme's panel and text colours", async (scheme, panel, text) => {
    const page = await open(1200, "report");
    try {
      await page.emulateMedia({ colorScheme: scheme });
      await openReport(page);
      const dialog = page.getByTestId("report-dialog");
      const colours = await dialog.evaluate((d: Element) => {
        const label = [...d.querySelectorAll("label")].find((l) => l.textContent?.includes("Title"))!;
        const field = d.querySelector("[data-testid=report-title]")!;
        return {
          panel: getComputedStyle(d).backgroundColor,
          text: getComputedStyle(label).color,
          field: [getComputedStyle(field).backgroundColor, getComputedStyle(field).color],
          width: d.getBoundingClientRect().width,
        };
      });
      expect([colours.panel, colours.text]).toEqual([panel, text]);
      expect(colours.field).toEqual([scheme === "dark" ? "rgb(30, 31, 34)" : "rgb(255, 255, 255)", text]);
      // The content at most 36 rem wide, with the frame's padding round it.
      expect(colours.width).toBeLessThanOrEqual(36 * 16 + 2 * 16 + 2);
    } finally {
      await page.close();
    }
  });
});
