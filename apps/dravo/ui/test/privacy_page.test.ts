// The privacy page as the program serves it: its texts, and the storage
// connections' section that the help link of a blocked or cross-origin
// connection failure names, with this device's connections.
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { CONNECTIONS_HELP } from "../src/platform/connections/errors";
import { launchBrowser, openPage } from "./harness.mjs";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

describe("the privacy page", () => {
  it("opens at its connections section, counts this device's connections and forgets them", async () => {
    let stored = JSON.stringify({
      connections: [
        { id: "a", kind: "webdav", name: "Office", baseUrl: "https://dav.example/", auth: { kind: "none" }, rootPath: "/" },
        { id: "b", kind: "webdav", name: "Home", baseUrl: "https://home.example/", auth: { kind: "none" }, rootPath: "/" },
      ],
      recent: [],
    });
    const deleted: string[] = [];
    const o = await openPage(browser, {
      viewport: { width: 800, height: 300 },
      commands: {
        connector_store_load: () => ({ ok: stored }),
        connector_store_save: (a: { json: string }) => ((stored = a.json), { ok: null }),
        connector_secret_delete: (a: { id: string }) => (deleted.push(a.id), { ok: null }),
      },
    });
    try {
      const errors: string[] = [];
      o.page.on("pageerror", (e: Error) => errors.push(String(e)));
      await o.page.goto(`${o.origin}${CONNECTIONS_HELP}`);
      await expect.poll(() => o.page.getByRole("heading", { level: 1 }).textContent()).toBe("Privacy");
      expect(await o.page.title()).toBe("Privacy – Corvane Dravo");
      expect(await o.page.getByTestId("privacy-text").textContent()).toBe(
        "Your documents stay on this device. This app keeps autosave copies and a recent-files list in its data folder until you remove them.",
      );
      const section = o.page.locator("section#connections");
      await expect.poll(() => section.textContent()).toContain("This app contacts only the servers you added (2)");
      // The anchor brings the section into the window.
      await expect.poll(() => section.evaluate((el: Element) => {
        const r = el.getBoundingClientRect();
        return r.top >= 0 && r.top < window.innerHeight;
      })).toBe(true);
      await section.getByRole("button", { name: "Forget all connections" }).click();
      await section.getByRole("status").filter({ hasText: "All connections were removed from this device." }).waitFor();
      // The stored list is gone, with each connection's secret.
      expect(JSON.parse(stored)?.connections ?? []).toEqual([]);
      expect(deleted).toEqual(["a", "b"]);
      expect(await section.textContent()).toContain("servers you added (0)");
      expect(errors).toEqual([]);
    } finally {
      await o.close();
    }
  });
});
