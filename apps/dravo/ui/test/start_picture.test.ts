// The start picture the shell puts first in the page's document at a plain
// start: shown before the page's script has run, letting the pointer
// through, replaced once the editor is fully drawn, gone at once when it
// was taken with other settings, and hidden by the stylesheet when the page
// never starts.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, Page, Route } from "playwright-core";
import { PNG } from "pngjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { distDir, launchBrowser, openPage } from "./harness.mjs";

const PICTURE = "start-picture";
// The picture is one colour no editor shows.
const MAGENTA = [255, 0, 255];

let browser: Browser;
let dist: string;
beforeAll(async () => {
  browser = await launchBrowser();
  dist = mkdtempSync(join(tmpdir(), "dravo-start-picture-"));
  cpSync(distDir, dist, { recursive: true });
  const index = join(dist, "index.html");
  writeFileSync(
    index,
    readFileSync(index, "utf8").replace(
      "<body>",
      `<body><img id="${PICTURE}" src="/start-picture.png" width="1200" height="800" alt="" decoding="sync">`,
    ),
  );
  const maker = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  await maker.setContent('<body style="margin:0;background:rgb(255,0,255)"></body>');
  writeFileSync(join(dist, "start-picture.png"), await maker.screenshot());
  await maker.close();
});
afterAll(async () => {
  await browser?.close();
  if (dist) rmSync(dist, { recursive: true, force: true });
});

type Opened = Awaited<ReturnType<typeof openPage>>;

/** The window's pixel at a point, as the screen shows it. */
async function pixel(page: Page, x: number, y: number): Promise<number[]> {
  const png = PNG.sync.read(await page.screenshot());
  const at = (y * png.width + x) * 4;
  return [png.data[at], png.data[at + 1], png.data[at + 2]];
}

/** Opens the page with its start script held back until `release` is called. */
async function openHeld(commands: Record<string, (args: unknown) => unknown>) {
  const o: Opened = await openPage(browser, { dist, commands });
  let release: () => void = () => undefined;
  const released = new Promise<void>((r) => (release = r));
  const entry = /\/assets\/index-[^/]*\.js$/;
  await o.page.route(entry, async (route: Route) => {
    await released;
    await route.continue();
  });
  await o.page.reload({ waitUntil: "commit" });
  return { o, release };
}

const matching = { start_picture_look: () => ({ ok: true }), start_frame_drawn: () => ({ ok: true }) };

async function editorDrawn(page: Page) {
  await page.getByTestId("stage-host").locator("canvas").first().waitFor();
  await page.getByTestId("slide-thumbnail-image").locator("canvas").first().waitFor();
}

describe("the start picture", () => {
  it("shows before the script runs, lets a click through to the page, and goes once the editor is drawn", async () => {
    const { o, release } = await openHeld(matching);
    try {
      const picture = o.page.locator(`#${PICTURE}`);
      await picture.waitFor();
      await expect.poll(() => pixel(o.page, 600, 400)).toEqual(MAGENTA);
      await o.page.evaluate(() => {
        document.addEventListener("pointerdown", (e) => ((window as unknown as { hit: string }).hit = (e.target as Element).id || (e.target as Element).tagName), { capture: true });
      });
      await o.page.mouse.click(600, 400);
      expect(await o.page.evaluate(() => (window as unknown as { hit?: string }).hit)).toBe("root");
      release();
      await editorDrawn(o.page);
      await picture.waitFor({ state: "detached" });
      // Gone in a frame after the editor's first document was drawn, and nothing of it shows.
      const marks = await o.page.evaluate(() => ({
        ready: performance.getEntriesByName("dravo:root-ready")[0]?.startTime ?? null,
        live: performance.getEntriesByName("dravo:live")[0]?.startTime ?? null,
      }));
      expect(marks.ready).not.toBeNull();
      expect(marks.live).toBeGreaterThan(marks.ready ?? Infinity);
      for (const [x, y] of [[5, 5], [600, 400], [100, 600], [1190, 790]]) expect(await pixel(o.page, x, y)).not.toEqual(MAGENTA);
    } finally {
      release();
      await o.close();
    }
  });

  it("tells the shell once the untouched editor is drawn, with the page's settings", async () => {
    const o: Opened = await openPage(browser, { dist, commands: matching });
    try {
      await expect
        .poll(() => o.calls.filter((c: { command: string }) => c.command === "start_frame_drawn").length, { timeout: 20000 })
        .toBe(1);
      const looks = o.calls.filter((c: { command: string }) => c.command.startsWith("start_")).map((c: { args: { look: string } }) => c.args.look);
      expect(looks).toHaveLength(2);
      expect(looks[0]).toBe(looks[1]);
      expect(await o.page.locator(`#${PICTURE}`).count()).toBe(0);
    } finally {
      await o.close();
    }
  });

  it("goes at once when the shell says it was taken with other settings", async () => {
    const { o, release } = await openHeld({ ...matching, start_picture_look: () => ({ ok: false }) });
    try {
      await o.page.locator(`#${PICTURE}`).waitFor();
      await o.page.evaluate(() => {
        new MutationObserver(() => {
          if (!document.getElementById("start-picture")) performance.mark("test:picture-gone");
        }).observe(document.body, { childList: true });
      });
      release();
      await o.page.locator(`#${PICTURE}`).waitFor({ state: "detached" });
      await editorDrawn(o.page);
      const [gone, ready] = await o.page.evaluate(() =>
        ["test:picture-gone", "dravo:root-ready"].map((m) => performance.getEntriesByName(m)[0]?.startTime ?? Infinity),
      );
      expect(gone).toBeLessThan(ready);
    } finally {
      release();
      await o.close();
    }
  });

  it("is hidden after some seconds when the page never starts", async () => {
    const { o, release } = await openHeld(matching);
    try {
      const picture = o.page.locator(`#${PICTURE}`);
      await picture.waitFor();
      await picture.waitFor({ state: "hidden", timeout: 15000 });
      expect(await pixel(o.page, 600, 400)).not.toEqual(MAGENTA);
    } finally {
      release();
      await o.close();
    }
  });
});
