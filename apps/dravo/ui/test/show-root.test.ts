// The player started from the document window's root in chromium, with the
// real document core behind the bridge.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser, openPage } from "./harness.mjs";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** Waits until the window shows its first document (F5 presents nothing before). */
async function documentShown(p: Page) {
  await p.getByTestId("canvas-area").waitFor();
  await p.waitForFunction(() => document.querySelector("[data-testid=canvas-area]")?.getAttribute("data-stage-scale") !== "0");
}

/** The window with its first document shown; no page error may happen meanwhile. */
async function withShownDocument(f: (p: Page) => Promise<void>) {
  const o = await openPage(browser);
  const errors: string[] = [];
  o.page.on("pageerror", (e: Error) => errors.push(String(e)));
  try {
    await documentShown(o.page);
    await f(o.page);
  } finally {
    await o.close();
  }
  expect(errors).toEqual([]);
}

describe("presenting from the editor", () => {
  // The presenter view opens its audience window and shows the console in this one.
  it.each([
    ["F5", "presenter", "Presentation", "presenter-counter", "1 / 1", "presenter-end", "End of slide show, click to exit."],
    ["Shift+F5", "presenter", "Presentation", "presenter-counter", "1 / 1", "presenter-end", "End of slide show, click to exit."],
    ["Alt+F5", "presenter-console", "Presenter view", "console-counter", "Slide 1 of 1", "console-counter", "End of slide show"],
  ])("%s lays the %s view over the editor until Escape", async (combo, view, label, counter, first, end, ended) => {
    await withShownDocument(async (p) => {
      await p.keyboard.press(combo);
      const player = p.getByTestId(view);
      await player.waitFor();
      expect(await player.getAttribute("aria-label")).toBe(label);
      expect(await p.evaluate(() => document.documentElement.hasAttribute("data-presenting"))).toBe(true);
      expect(await p.getByTestId(counter).textContent()).toBe(first);
      await p.keyboard.press("ArrowRight");
      expect(await p.getByTestId(end).textContent()).toBe(ended);
      await p.keyboard.press("Escape");
      await player.waitFor({ state: "detached" });
      expect(await p.evaluate(() => document.documentElement.hasAttribute("data-presenting"))).toBe(false);
    });
  });

  it("rehearses from the Slide Show tab and asks to keep the times; records from it without asking", async () => {
    await withShownDocument(async (p) => {
      await p.locator("[data-ribbon-tab=slideShow]").click();
      await p.getByRole("button", { name: "Rehearse Timings" }).click();
      await p.getByTestId("presenter").getByTestId("rehearse-bar").waitFor();
      await p.keyboard.press("ArrowRight");
      const keep = p.getByTestId("rehearse-confirm");
      await keep.waitFor();
      await keep.getByRole("button", { name: "Yes" }).click();
      await p.getByTestId("presenter").waitFor({ state: "detached" });
      // The kept time is an edit of the document.
      await expect.poll(() => p.getByTestId("dirty").textContent()).toBe("Modified");

      await p.getByRole("button", { name: "Record" }).click();
      await p.getByRole("menuitem", { name: "From Beginning…" }).click();
      const bar = p.getByTestId("presenter").getByTestId("rehearse-bar");
      await bar.waitFor();
      expect(await bar.getAttribute("aria-label")).toBe("Recording");
      await p.keyboard.press("Escape");
      await p.getByTestId("presenter").waitFor({ state: "detached" });
      expect(await p.getByTestId("rehearse-confirm").count()).toBe(0);
    });
  });

  it("asks for full screen, and leaving full screen from outside ends the show", async () => {
    const o = await openPage(browser);
    try {
      const p = o.page;
      await documentShown(p);
      await p.keyboard.press("F5");
      await p.getByTestId("presenter").waitFor();
      await p.waitForFunction(() => document.fullscreenElement?.getAttribute("data-testid") === "presenter", null, { timeout: 5000 });
      await p.evaluate(() => document.exitFullscreen());
      await p.getByTestId("presenter").waitFor({ state: "detached" });
      expect(await p.evaluate(() => document.documentElement.hasAttribute("data-presenting"))).toBe(false);
    } finally {
      await o.close();
    }
  });

  it("Escape ends the show and leaves full screen", async () => {
    const o = await openPage(browser);
    try {
      const p = o.page;
      await documentShown(p);
      await p.keyboard.press("F5");
      await p.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
      await p.keyboard.press("Escape");
      await p.getByTestId("presenter").waitFor({ state: "detached" });
      await p.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    } finally {
      await o.close();
    }
  });
});
