// The panes in a document window of the built page over a real core: the
// notes pane under the canvas, and the right-hand panes beside it.
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser, openPage } from "./harness.mjs";
import { appliedSince, type Opened } from "./window_page";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** The notes of every "setNotes" the page applied, in order. */
const notesSent = (o: Opened) => appliedSince(o).filter((c) => c.type === "setNotes").map((c) => c.notes);

describe("the panes in the document window", () => {
  it("shows the notes under the canvas and stores what is typed there when it loses focus", async () => {
    const o = await openPage(browser);
    const errors: string[] = [];
    o.page.on("pageerror", (e: Error) => errors.push(String(e)));
    try {
      const page = o.page;
      await page.getByTestId("canvas-area").waitFor();
      await page.getByTestId("status-bar").getByRole("button", { name: "Notes", exact: true }).click();
      const notes = page.getByTestId("notes-text");
      await notes.waitFor();
      const canvas = (await page.getByTestId("canvas-area").boundingBox())!;
      const pane = (await page.getByTestId("notes-pane").boundingBox())!;
      expect(Math.round(pane.height)).toBe(112);
      expect(pane.y).toBeGreaterThanOrEqual(canvas.y + canvas.height - 1);
      await notes.fill("Say hello");
      await page.getByTestId("canvas-area").click({ position: { x: 5, y: 5 } });
      const sentNotes = () => notesSent(o);
      await expect.poll(sentNotes).toEqual(["Say hello"]);
      await page.getByTestId("status-bar").getByRole("button", { name: "Notes", exact: true }).click();
      await page.getByTestId("status-bar").getByRole("button", { name: "Notes", exact: true }).click();
      // Shown again, the pane reads the slide's notes from the document.
      expect(await page.getByTestId("notes-text").inputValue()).toBe("Say hello");
      expect(sentNotes()).toEqual(["Say hello"]);
    } finally {
      await o.close();
    }
    expect(errors).toEqual([]);
  });

  it("shows the notes in a 192 px sheet of the compact layout, opened and closed by the notes chip", async () => {
    const o = await openPage(browser, { viewport: { width: 600, height: 800 } });
    const errors: string[] = [];
    o.page.on("pageerror", (e: Error) => errors.push(String(e)));
    try {
      const page = o.page;
      await page.getByTestId("canvas-area").waitFor();
      expect(await page.getByTestId("notes-pane").count()).toBe(0);
      const chip = page.getByTestId("notes-chip");
      expect(await chip.getAttribute("aria-pressed")).toBe("false");
      await chip.click();
      const sheet = page.getByRole("dialog", { name: "Speaker notes" });
      await sheet.waitFor();
      expect(await chip.getAttribute("aria-pressed")).toBe("true");
      expect(Math.round((await sheet.getByTestId("notes-pane").boundingBox())!.height)).toBe(192);
      await sheet.getByTestId("notes-text").fill("From the phone");
      await page.getByTestId("notes-sheet-backdrop").click({ position: { x: 5, y: 5 } });
      await sheet.waitFor({ state: "detached" });
      await expect.poll(() => notesSent(o)).toEqual(["From the phone"]);
      expect(await chip.getAttribute("aria-pressed")).toBe("false");
    } finally {
      await o.close();
    }
    expect(errors).toEqual([]);
  });
});
