// What the page tells the shell about the start picture the shell's window
// shows above it: its settings at once, its first full frame of an
// untouched editor once it is drawn, and a fault in its start.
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

type Opened = Awaited<ReturnType<typeof openPage>>;
type Call = { command: string; args: { look?: string } };

const answering = { start_picture_look: () => ({ ok: true }), start_frame_drawn: () => ({ ok: true }), start_failed: () => ({ ok: null }) };
const named = (o: Opened, command: string) => o.calls.filter((c: Call) => c.command === command);

describe("the start picture", () => {
  it("tells the shell once the untouched editor is drawn, with the page's settings", async () => {
    const o: Opened = await openPage(browser, { commands: answering });
    try {
      await expect.poll(() => named(o, "start_frame_drawn").length, { timeout: 20000 }).toBe(1);
      const looks = o.calls.filter((c: Call) => c.command.startsWith("start_")).map((c: Call) => c.args.look);
      expect(looks).toHaveLength(2);
      expect(looks[0]).toBe(looks[1]);
      // Reported in a frame after the one in which the editor's first document was drawn.
      const marks = await o.page.evaluate(() => ({
        ready: performance.getEntriesByName("dravo:root-ready")[0]?.startTime ?? null,
        live: performance.getEntriesByName("dravo:live")[0]?.startTime ?? null,
      }));
      expect(marks.ready).not.toBeNull();
      expect(marks.live).toBeGreaterThan(marks.ready ?? Infinity);
      expect(named(o, "start_failed")).toHaveLength(0);
    } finally {
      await o.close();
    }
  });

  it("says once that its start failed when an error escapes before the editor is drawn", async () => {
    const o: Opened = await openPage(browser, { commands: answering });
    try {
      // The error comes right after the first render is asked for.
      await o.page.addInitScript(() => {
        const mark = performance.mark.bind(performance);
        performance.mark = (name: string, options?: PerformanceMarkOptions) => {
          if (name === "dravo:render")
            setTimeout(() => {
              throw new Error("a fault in the start");
            });
          return mark(name, options);
        };
      });
      await o.page.reload();
      await expect.poll(() => named(o, "start_failed").length, { timeout: 20000 }).toBe(1);
      await o.page.evaluate(() => {
        throw new Error("another fault");
      }).catch(() => undefined);
      await o.page.evaluate(() => setTimeout(() => {
        throw new Error("a third fault");
      }));
      await expect.poll(() => named(o, "start_frame_drawn").length, { timeout: 20000 }).toBe(1);
      expect(named(o, "start_failed")).toHaveLength(1);
    } finally {
      await o.close();
    }
  });
});
