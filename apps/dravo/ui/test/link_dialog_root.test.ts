// The link dialog in the document window itself: Ctrl+K during an
// on-canvas text edit commits the typing and links the word at the caret.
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

type Call = { command: string; args?: { request?: string } };
const applied = (calls: Call[]) =>
  calls.filter((c) => c.command === "dispatch").map((c) => JSON.parse(String(c.args?.request))).filter((r) => r.type === "apply").map((r) => r.command);

describe("Insert Hyperlink during a text edit", () => {
  it("commits the typing, then links the word at the caret", async () => {
    const o = await openPage(browser);
    const errors: string[] = [];
    o.page.on("pageerror", (e: Error) => errors.push(String(e)));
    try {
      const host = o.page.getByTestId("stage-host");
      await host.waitFor();
      await expect.poll(async () => (await host.boundingBox())?.width ?? 0).toBeGreaterThan(100);
      const box = (await host.boundingBox())!;
      // The title placeholder of the new presentation's first slide.
      await o.page.mouse.click(box.x + box.width / 2, box.y + box.height * 0.35);
      await o.page.keyboard.press("Enter");
      const overlay = o.page.getByTestId("text-overlay");
      await overlay.waitFor();
      await o.page.keyboard.type("see example.com now");
      for (let i = 0; i < 6; i++) await o.page.keyboard.press("ArrowLeft");
      const from = applied(o.calls).length;
      await o.page.keyboard.press("Control+k");
      await o.page.getByTestId("link-dialog").waitFor();
      await o.page.getByTestId("link-address").fill("example.com");
      await o.page.getByTestId("dialog-ok").click();
      await expect.poll(() => applied(o.calls).length - from).toBe(2);
      const [commit, link] = applied(o.calls).slice(from);
      expect(JSON.stringify(commit)).toContain("see example.com now");
      expect(link).toMatchObject({ type: "setHyperlink", paragraph: 0, from: 4, to: 15, link: { target: { kind: "url", value: "https://example.com" } } });
      expect(await o.page.getByTestId("link-dialog").count()).toBe(0);
    } finally {
      await o.close();
    }
    expect(errors).toEqual([]);
  });
});
