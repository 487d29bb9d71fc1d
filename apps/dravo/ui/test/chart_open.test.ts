// A deck with a chart opened in the real page: the chart code is not part of
// the start, yet the chart is drawn on the stage and in its slide's
// thumbnail without the user doing anything more, and printed at once it is
// on the sheets.
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { cloneDir, hasShellCommandMode, launchBrowser } from "./harness.mjs";
import { withWindow, type Opened } from "./window_page";

const corpus = join(process.env.DRAVO_SHARED_DIR ?? join(cloneDir, "..", "shared"), "corpus", "pptx");

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** How many pixels of the canvases under the elements of a test id are strongly coloured (a chart's bars, not text or grey lines). */
function colouredPixels(page: Page, testId: string): Promise<number> {
  return page.evaluate((id) => {
    let n = 0;
    for (const el of document.querySelectorAll(`[data-testid="${id}"]`)) {
      for (const canvas of el.querySelectorAll("canvas")) {
        if (canvas.width === 0 || canvas.height === 0) continue;
        const data = canvas.getContext("2d")!.getImageData(0, 0, canvas.width, canvas.height).data;
        for (let i = 0; i < data.length; i += 4) {
          const hi = Math.max(data[i]!, data[i + 1]!, data[i + 2]!), lo = Math.min(data[i]!, data[i + 1]!, data[i + 2]!);
          if (data[i + 3]! > 128 && hi - lo > 80) n++;
        }
      }
    }
    return n;
  }, testId);
}

/** How many pixels of the pictures on the print root's sheets are strongly coloured. */
function printedColouredPixels(page: Page): Promise<number> {
  return page.evaluate(async () => {
    let n = 0;
    for (const img of document.querySelectorAll<HTMLImageElement>("#corvane-print-root .cv-print-page img")) {
      await img.decode();
      const canvas = document.createElement("canvas");
      canvas.width = img.naturalWidth;
      canvas.height = img.naturalHeight;
      const c = canvas.getContext("2d")!;
      c.drawImage(img, 0, 0);
      const data = c.getImageData(0, 0, canvas.width, canvas.height).data;
      for (let i = 0; i < data.length; i += 4) {
        const hi = Math.max(data[i]!, data[i + 1]!, data[i + 2]!), lo = Math.min(data[i]!, data[i + 1]!, data[i + 2]!);
        if (data[i + 3]! > 128 && hi - lo > 80) n++;
      }
    }
    return n;
  });
}

/** Opens the file the dialog answers with (Ctrl+O, pressed again while the page cannot reach files yet). */
async function openAnswered(o: Opened, name: string): Promise<void> {
  for (let tries = 1; ; tries++) {
    await o.page.keyboard.press("Control+o");
    try {
      await expect.poll(() => o.titles.get("main") ?? "", { timeout: 2000 }).toContain(name);
      return;
    } catch (e) {
      if (tries === 10) throw e;
    }
  }
}

describe.skipIf(!hasShellCommandMode())("a deck with a chart", () => {
  it("shows its chart drawn on the stage and in the slide's thumbnail", async () => {
    await withWindow(
      browser,
      async (o) => {
        const p = o.page;
        await p.getByTestId("slide-list").waitFor();
        await p.getByTestId("slide-thumbnail-image").first().waitFor();
        // The new document's slide has nothing of a chart's colours.
        expect(await colouredPixels(p, "stage-host")).toBeLessThan(200);
        expect(await colouredPixels(p, "slide-thumbnail-image")).toBeLessThan(20);

        await openAnswered(o, "cht-legend");
        // The bars of the first slide's chart over two thirds of the slide, and of both slides' thumbnails.
        await expect.poll(() => colouredPixels(p, "stage-host"), { timeout: 20_000 }).toBeGreaterThan(3000);
        await expect.poll(() => colouredPixels(p, "slide-thumbnail-image"), { timeout: 20_000 }).toBeGreaterThan(150);
      },
      { viewport: { width: 1280, height: 800 }, dialogAnswers: [join(corpus, "cht-legend.pptx")] as never[] },
    );
  });

  it("prints its charts when printed at once after opening", async () => {
    await withWindow(
      browser,
      async (o) => {
        const p = o.page;
        await p.getByTestId("slide-list").waitFor();
        await openAnswered(o, "cht-legend");
        await p.keyboard.press("Control+p");
        await p.getByTestId("print-panel").waitFor();
        await expect.poll(() => p.getByTestId("print-preview-counter").textContent()).toBe("Page 1 of 2");
        await p.getByTestId("print-button").click();
        await expect.poll(() => o.calls.filter((c) => c.command === "print_webview").length).toBe(1);
        // Both sheets' slides with their bars: 2560 × 1440 pictures, a few per cent of each in the bars' colours.
        expect(await printedColouredPixels(p)).toBeGreaterThan(100_000);
      },
      { viewport: { width: 1280, height: 800 }, dialogAnswers: [join(corpus, "cht-legend.pptx")] as never[] },
    );
  });
});
