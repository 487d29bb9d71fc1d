// Pictures made ready for the assistant in Chromium: kept as they are when
// small enough, scaled to 1568 pixels, re-encoded as JPEG when PNG is too
// large, refused when they cannot be read.
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

let browser: Browser;
let page: Page;

beforeAll(async () => {
  browser = await launchBrowser();
  page = await browser.newPage();
  await page.setContent("<!doctype html><html><body></body></html>");
  await page.addScriptTag({ content: (await uiBundle(resolve(__dirname, "ai-pictures-entry.ts"), "Pictures")).js });
});
afterAll(async () => {
  await browser?.close();
});

type Made = { mediaType: string; width: number; height: number; same: boolean; bytes: number } | { error: string };

/** Draws a picture of the size (noise or a plain fill) as a data address of the type and prepares it. */
const prepare = (w: number, h: number, kind: "plain" | "noise", type = "image/png") =>
  page.evaluate(
    async ([w, h, kind, type]) => {
      const c = document.createElement("canvas");
      c.width = w;
      c.height = h;
      const g = c.getContext("2d")!;
      if (kind === "noise") {
        const img = g.createImageData(w, h);
        for (let i = 0; i < img.data.length; i += 65536) crypto.getRandomValues(img.data.subarray(i, Math.min(img.data.length, i + 65536)));
        for (let i = 3; i < img.data.length; i += 4) img.data[i] = 255;
        g.putImageData(img, 0, 0);
      } else {
        g.fillStyle = "#3366cc";
        g.fillRect(0, 0, w, h);
      }
      const url = type === "image/svg+xml" ? `data:image/svg+xml;base64,${btoa(`<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}"><rect width="${w}" height="${h}" fill="red"/></svg>`)}` : c.toDataURL(type);
      const api = (window as unknown as { Pictures: { preparePicture(u: string, l: string): Promise<{ mediaType: string; data: string; width: number; height: number }> } }).Pictures;
      try {
        const p = await api.preparePicture(url, "pic");
        return { mediaType: p.mediaType, width: p.width, height: p.height, same: url.endsWith(p.data), bytes: Math.floor((p.data.length * 3) / 4) };
      } catch (e) {
        return { error: (e as { kind: string }).kind };
      }
    },
    [w, h, kind, type] as const,
  ) as Promise<Made>;

describe("preparing a picture", () => {
  it("keeps a small accepted picture as it is", async () => {
    expect(await prepare(40, 20, "plain")).toEqual({ mediaType: "image/png", width: 40, height: 20, same: true, bytes: expect.any(Number) });
  });

  it("scales a picture wider than 1568 pixels, sides rounded", async () => {
    expect(await prepare(3000, 1000, "plain")).toMatchObject({ mediaType: "image/png", width: 1568, height: 523, same: false });
  });

  it("re-encodes a type that cannot go as it is", async () => {
    expect(await prepare(30, 30, "plain", "image/svg+xml")).toMatchObject({ mediaType: "image/png", width: 30, height: 30, same: false });
  });

  it("falls back to JPEG when the PNG is over 5 MB", async () => {
    const made = await prepare(1568, 1568, "noise");
    expect(made).toMatchObject({ mediaType: "image/jpeg", width: 1568, height: 1568 });
    expect((made as { bytes: number }).bytes).toBeLessThanOrEqual(5242880);
  });

  it("refuses what cannot be read", async () => {
    const kind = await page.evaluate(async () => {
      const api = (window as unknown as { Pictures: { preparePicture(u: string, l: string): Promise<unknown> } }).Pictures;
      return api.preparePicture("data:image/png;base64,AAAA", "bad").then(
        () => "ok",
        (e) => (e as { kind: string }).kind,
      );
    });
    expect(kind).toBe("imageUnsupported");
  });
});
