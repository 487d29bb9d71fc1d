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

  it("shows the current slide's notes as slides are chosen, added and taken back", async () => {
    const o = await openPage(browser);
    const errors: string[] = [];
    o.page.on("pageerror", (e: Error) => errors.push(String(e)));
    try {
      const page = o.page;
      const thumbs = page.getByTestId("slide-list").getByTestId("thumbnail");
      const canvas = page.getByTestId("canvas-area");
      await expect.poll(() => thumbs.count()).toBe(1);
      await page.getByTestId("status-bar").getByRole("button", { name: "Notes", exact: true }).click();
      const notes = page.getByTestId("notes-text");
      await notes.fill("Opening words");
      await canvas.click({ position: { x: 5, y: 5 } });
      await expect.poll(() => notesSent(o)).toEqual(["Opening words"]);
      // A new slide is the current one, with no notes of its own.
      await page.getByTestId("ribbon-panel").getByRole("button", { name: "New slide", exact: true }).click();
      await expect.poll(() => thumbs.count()).toBe(2);
      await expect.poll(() => notes.inputValue()).toBe("");
      await thumbs.nth(0).click();
      await expect.poll(() => notes.inputValue()).toBe("Opening words");
      await thumbs.nth(1).click();
      await expect.poll(() => notes.inputValue()).toBe("");
      // Undo takes the slide back, then the notes typed on the first.
      await canvas.click({ position: { x: 5, y: 5 } });
      await page.keyboard.press("Control+z");
      await expect.poll(() => thumbs.count()).toBe(1);
      await expect.poll(() => notes.inputValue()).toBe("Opening words");
      await page.keyboard.press("Control+z");
      await expect.poll(() => notes.inputValue()).toBe("");
      expect(notesSent(o)).toEqual(["Opening words"]);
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
