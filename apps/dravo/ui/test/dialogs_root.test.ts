// The dialog host and the format pane in the document window itself: the
// stage's context menu opens them over the real core.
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

const applies = (calls: { command: string; args?: { request?: string } }[]) =>
  calls.filter((c) => c.command === "dispatch" && JSON.parse(String(c.args?.request)).type === "apply").length;

describe("the document window's dialogs and format pane", () => {
  it("opens Format Shape and the size page from the shape's context menu; OK without changes sends nothing", async () => {
    const o = await openPage(browser);
    const errors: string[] = [];
    o.page.on("pageerror", (e: Error) => errors.push(String(e)));
    try {
      const host = o.page.getByTestId("stage-host");
      await host.waitFor();
      await expect.poll(async () => (await host.boundingBox())?.width ?? 0).toBeGreaterThan(100);
      const box = (await host.boundingBox())!;
      // The title placeholder of the new presentation's first slide.
      const at = { x: box.x + box.width / 2, y: box.y + box.height * 0.35 };
      await o.page.mouse.click(at.x, at.y);
      await o.page.mouse.click(at.x, at.y, { button: "right" });
      await o.page.getByRole("menuitem", { name: "Format shape…" }).click();
      await o.page.getByTestId("dialog-format").waitFor();
      const before = applies(o.calls);
      await o.page.getByTestId("dialog-ok").click();
      await expect.poll(() => o.page.getByTestId("dialog-format").count()).toBe(0);
      expect(applies(o.calls)).toBe(before);

      await o.page.mouse.click(at.x, at.y, { button: "right" });
      await o.page.getByRole("menuitem", { name: "Size and Position…" }).click();
      const pane = o.page.getByTestId("format-pane");
      await pane.waitFor();
      expect(await pane.getAttribute("data-page")).toBe("size");
      expect(await o.page.getByTestId("fmt-height").inputValue()).toMatch(/^\d+(\.\d+)?$/);
      await o.page.getByTestId("format-pane-close").click();
      await expect.poll(() => pane.count()).toBe(0);
    } finally {
      await o.close();
    }
    expect(errors).toEqual([]);
  });
});
