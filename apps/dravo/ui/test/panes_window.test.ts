// The panes in a document window of the built page over a real core: the
// notes pane under the canvas, and the right-hand panes beside it.
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser, openPage } from "./harness.mjs";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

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
      const sentNotes = () =>
        o.calls
          .filter((c: { command: string }) => c.command === "dispatch")
          .map((c: { args: { request: string } }) => JSON.parse(c.args.request))
          .filter((r: { type: string; command?: { type: string } }) => r.type === "apply" && r.command?.type === "setNotes")
          .map((r: { command: { notes: string } }) => r.command.notes);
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
});
