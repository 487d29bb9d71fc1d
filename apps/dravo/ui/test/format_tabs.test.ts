// The Picture Format and Playback tabs and the trim dialog in chromium over
// the real document core: a picture style on three pictures as one step,
// two clips sharing a volume, a webm made with ffmpeg trimmed while it
// plays, and picked files the page refuses before reading them. Every
// command the page sends is recorded; one undo gives the document back
// byte for byte.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { launchBrowser } from "./harness.mjs";
import { withWindow, appliedSince, type Opened } from "./window_page";

let browser: Browser;
let fixtures: string;
let webm: Buffer;
beforeAll(async () => {
  browser = await launchBrowser();
  fixtures = mkdtempSync(join(tmpdir(), "dravo-format-tabs-"));
  execFileSync("ffmpeg", ["-loglevel", "error", "-f", "lavfi", "-i", "testsrc=s=160x90:d=4:r=10", "-c:v", "libvpx", "-b:v", "50k", join(fixtures, "clip.webm")]);
  webm = readFileSync(join(fixtures, "clip.webm"));
}, 60000);
afterAll(async () => {
  await browser?.close();
  if (fixtures) rmSync(fixtures, { recursive: true, force: true });
});


const withPage = <T,>(f: (o: Opened) => Promise<T>) => withWindow(browser, f, { viewport: { width: 1800, height: 900 } });

const applied = appliedSince;

/** The core's presentation exactly as it writes it. */
async function presentationText(p: Page): Promise<string> {
  const answer = await p.evaluate(() =>
    (window as unknown as { __corvaneHarnessCall(c: string, a: unknown): Promise<{ ok: string }> }).__corvaneHarnessCall("dispatch", { request: '{"type":"getPresentation"}' }));
  const text = answer.ok;
  return text.slice(text.indexOf('"presentation":'), text.lastIndexOf(',"envelope":'));
}

interface CoreShape { id: number; kind: { kind: string; value: Record<string, unknown> }; line?: unknown }
const slideShapes = async (p: Page): Promise<CoreShape[]> =>
  (JSON.parse(`{${await presentationText(p)}}`) as { presentation: { slides: { shapes?: CoreShape[] }[] } }).presentation.slides[0]!.shapes ?? [];

const stage = (p: Page) => p.getByTestId("editor-stage");
const tab = (p: Page, id: string) => p.locator(`[data-ribbon-tab=${id}]`);

/** Empties the first slide (its two placeholders), so that Ctrl+A selects only what the test inserts. */
async function emptySlide(o: Opened) {
  await stage(o.page).click({ position: { x: 5, y: 5 } });
  await o.page.keyboard.press("Control+a");
  await expect.poll(() => stage(o.page).getAttribute("data-selection-count")).toBe("2");
  await o.page.keyboard.press("Delete");
  await expect.poll(async () => (await slideShapes(o.page)).length).toBe(0);
}

async function selectAll(o: Opened, n: number) {
  await stage(o.page).click({ position: { x: 5, y: 5 } });
  await o.page.keyboard.press("Control+a");
  await expect.poll(() => stage(o.page).getAttribute("data-selection-count")).toBe(String(n));
}

/** A w × h test picture made with ffmpeg. */
function png(w: number, h: number): Buffer {
  const file = join(fixtures, `pic-${w}x${h}.png`);
  execFileSync("ffmpeg", ["-loglevel", "error", "-y", "-f", "lavfi", "-i", `testsrc=s=${w}x${h}`, "-frames:v", "1", file]);
  return readFileSync(file);
}

async function insertClip(o: Opened) {
  const before = applied(o).filter((c) => c.type === "insertMedia").length;
  await tab(o.page, "insert").click();
  await o.page.getByTestId("video-input").setInputFiles({ name: "clip.webm", mimeType: "video/webm", buffer: webm });
  await expect.poll(() => applied(o).filter((c) => c.type === "insertMedia").length).toBe(before + 1);
  await tab(o.page, "playback").waitFor();
}

const toasts = (p: Page) => p.getByRole("alert").allTextContents();

describe("the Picture Format tab", () => {
  it("puts Oval, White Frame on three pictures in one compound step, undone in one", async () => {
    await withPage(async (o) => {
      await emptySlide(o);
      await tab(o.page, "insert").click();
      const picture = png(120, 80);
      for (let i = 1; i <= 3; i++) {
        await o.page.getByTestId("image-input").setInputFiles({ name: `p${i}.png`, mimeType: "image/png", buffer: picture });
        await expect.poll(async () => (await slideShapes(o.page)).length).toBe(i);
      }
      await selectAll(o, 3);
      // Pictures alone: the picture tools only.
      await tab(o.page, "pictureFormat").click();
      expect(await tab(o.page, "shapeFormat").count()).toBe(0);
      const before = await presentationText(o.page);
      const from = o.calls.length;

      await o.page.getByTestId("pic-styles").getByRole("button", { name: "Oval, White Frame" }).click();
      await expect.poll(() => applied(o, from).length).toBe(1);
      const ids = (await slideShapes(o.page)).map((s) => s.id);
      const sent = applied(o, from)[0];
      expect(sent).toEqual({
        type: "compound",
        commands: [
          { type: "setPictureProps", shapes: ids, patch: { geometry: "ellipse", shadow: { color: { kind: "rgb", value: "000000" }, alpha: 0.4, blur: 127000, distance: 0, directionDeg: 0 } } },
          { type: "setShapeStyle", shapes: ids, line: { fill: { kind: "solid", value: { kind: "rgb", value: "FFFFFF" } }, width: 57150, dash: "solid" } },
        ],
      });
      for (const s of await slideShapes(o.page)) {
        const props = (s.kind.value as { props?: { geometry?: unknown; shadow?: { blur: number } } }).props;
        expect([props?.geometry, props?.shadow?.blur, (s.line as { width: number }).width]).toEqual(["ellipse", 127000, 57150]);
      }

      await o.page.keyboard.press("Control+z");
      await expect.poll(() => presentationText(o.page)).toBe(before);
    });
  });

  it("shows the drawing tools without the Picture group for a picture with a rectangle", async () => {
    await withPage(async (o) => {
      await emptySlide(o);
      await tab(o.page, "insert").click();
      await o.page.getByTestId("image-input").setInputFiles({ name: "p.png", mimeType: "image/png", buffer: png(40, 40) });
      await expect.poll(async () => (await slideShapes(o.page)).length).toBe(1);
      await tab(o.page, "home").click();
      await o.page.getByTestId("quick-shapes").locator('[data-gallery-item="rect"]').focus();
      await o.page.keyboard.press("Enter");
      await expect.poll(async () => (await slideShapes(o.page)).length).toBe(2);
      await selectAll(o, 2);
      expect(await tab(o.page, "pictureFormat").count()).toBe(0);
      await tab(o.page, "shapeFormat").click();
      await o.page.getByRole("button", { name: "Format shape…" }).waitFor();
      expect(await o.page.getByRole("button", { name: "Reset size" }).count()).toBe(0);
      expect(await o.page.getByRole("button", { name: "Alt text…" }).isDisabled()).toBe(true);
    });
  });
});

describe("the Playback tab", () => {
  it("with two clips asks for one clip, keeps Trim and Poster Frame off, and sets the volume of both in one step", async () => {
    await withPage(async (o) => {
      await emptySlide(o);
      // The same file chosen twice is inserted twice.
      await insertClip(o);
      await insertClip(o);
      await selectAll(o, 2);
      await tab(o.page, "playback").click();
      await expect.poll(() => o.page.getByTestId("one-clip").textContent()).toBe("Select one clip");
      expect(await o.page.getByRole("button", { name: "Trim Video" }).isDisabled()).toBe(true);
      expect(await o.page.getByRole("button", { name: "Poster Frame" }).isDisabled()).toBe(true);
      const before = await presentationText(o.page);
      const from = o.calls.length;

      await o.page.getByRole("button", { name: "Volume" }).click();
      // The clips play at full volume: High is the checked level.
      expect(await o.page.getByRole("menuitemradio", { name: "High" }).getAttribute("aria-checked")).toBe("true");
      await o.page.getByRole("menuitemradio", { name: "Low" }).click();
      await expect.poll(() => applied(o, from).length).toBe(1);
      const ids = (await slideShapes(o.page)).map((s) => s.id);
      expect(applied(o, from)[0]).toEqual({ type: "setMediaProps", shapes: ids, patch: { volume: 25000, muted: false } });
      expect((await slideShapes(o.page)).map((s) => s.kind.value.volume)).toEqual([25000, 25000]);

      await o.page.keyboard.press("Control+z");
      await expect.poll(() => presentationText(o.page)).toBe(before);
    });
  });

  it("adds Bookmark 1 at a typed time, and the same time again sends nothing", async () => {
    await withPage(async (o) => {
      await emptySlide(o);
      await insertClip(o);
      await tab(o.page, "playback").click();
      const from = o.calls.length;
      await o.page.getByTestId("bookmark-time").fill("0:01,5");
      await o.page.getByRole("button", { name: "Add Bookmark" }).click();
      await expect.poll(() => applied(o, from).length).toBe(1);
      expect(applied(o, from)[0]).toMatchObject({ type: "setMediaProps", patch: { bookmarks: [{ name: "Bookmark 1", timeMs: 1500 }] } });
      await expect.poll(async () => (await slideShapes(o.page))[0]!.kind.value.bookmarks).toEqual([{ name: "Bookmark 1", timeMs: 1500 }]);
      await o.page.getByRole("button", { name: "Add Bookmark" }).click();
      await o.page.getByTestId("bookmark-time").fill("no time");
      await o.page.getByRole("button", { name: "Add Bookmark" }).click();
      await o.page.waitForTimeout(300);
      expect(applied(o, from)).toHaveLength(1);
    });
  });
});

describe("the poster frame", () => {
  it("takes a picture from the file chooser (PNG when the file reports no type) and Reset takes it off, each one undoable step", async () => {
    await withPage(async (o) => {
      await emptySlide(o);
      await insertClip(o);
      await tab(o.page, "playback").click();
      const poster = o.page.getByRole("button", { name: "Poster Frame" });
      await poster.click();
      expect(await o.page.getByRole("menuitem", { name: "Reset" }).isDisabled()).toBe(true);
      const before = await presentationText(o.page);
      const from = o.calls.length;
      const [chooser] = await Promise.all([o.page.waitForEvent("filechooser"), o.page.getByRole("menuitem", { name: "Image from File…" }).click()]);
      // A file named without an extension reports no type.
      const picture = png(32, 18);
      const file = join(fixtures, "poster");
      writeFileSync(file, picture);
      await chooser.setFiles(file);
      await expect.poll(() => applied(o, from).length).toBe(1);
      const [clip] = await slideShapes(o.page);
      expect(applied(o, from)[0]).toEqual({ type: "setMediaPoster", shape: clip!.id, contentType: "image/png", bytesBase64: picture.toString("base64") });
      expect(clip!.kind.value.poster).toEqual(expect.any(Number));
      expect(await o.page.getByTestId("poster-input").inputValue()).toBe("");

      await poster.click();
      await o.page.getByRole("menuitem", { name: "Reset" }).click();
      await expect.poll(() => applied(o, from).length).toBe(2);
      expect(applied(o, from)[1]).toEqual({ type: "setMediaPoster", shape: clip!.id });
      await expect.poll(async () => (await slideShapes(o.page))[0]!.kind.value.poster ?? null).toBeNull();
      await o.page.keyboard.press("Control+z");
      await o.page.keyboard.press("Control+z");
      await expect.poll(() => presentationText(o.page)).toBe(before);
    });
  });
});

describe("the trim dialog", () => {
  it("plays an ffmpeg-made webm within the trimmed part and stores the cuts on OK in one undoable step", async () => {
    await withPage(async (o) => {
      await emptySlide(o);
      await insertClip(o);
      await tab(o.page, "playback").click();
      await o.page.getByRole("button", { name: "Trim Video" }).click();
      const dialog = o.page.getByTestId("trim-dialog");
      await dialog.waitFor();
      // The metadata gives the duration: the end shows it, the length with it.
      await expect.poll(() => dialog.getByTestId("trim-end").inputValue(), { timeout: 15000 }).toBe("00:04.000");
      expect(await dialog.getByTestId("trim-duration").textContent()).toBe("Duration: 00:04.000");

      await dialog.getByTestId("trim-start").fill("0:01");
      await dialog.getByTestId("trim-start").press("Enter");
      await dialog.getByTestId("trim-end").fill("3,5");
      await dialog.getByTestId("trim-end").press("Enter");
      expect(await dialog.getByTestId("trim-duration").textContent()).toBe("Duration: 00:02.500");

      // Started before the trimmed part, playing jumps to its start and goes on.
      const video = dialog.getByTestId("trim-preview");
      await video.evaluate((v: HTMLVideoElement) => { v.muted = true; v.currentTime = 0; return v.play(); });
      await expect.poll(() => video.evaluate((v: HTMLVideoElement) => v.currentTime), { timeout: 10000 }).toBeGreaterThan(0);
      expect(await video.evaluate((v: HTMLVideoElement) => v.currentTime)).toBeGreaterThanOrEqual(1);
      await expect.poll(() => video.evaluate((v: HTMLVideoElement) => v.currentTime), { timeout: 10000 }).toBeGreaterThan(1.5);
      // It pauses at the end, short of the clip's own end.
      await expect.poll(() => video.evaluate((v: HTMLVideoElement) => v.paused), { timeout: 10000 }).toBe(true);
      const stopped = await video.evaluate((v: HTMLVideoElement) => [v.currentTime, v.ended]);
      expect(stopped[0]).toBeGreaterThanOrEqual(3.5);
      expect(stopped[0]).toBeLessThan(3.95);
      expect(stopped[1]).toBe(false);

      // 5 ms apart is refused with the note.
      await dialog.getByTestId("trim-end").fill("0:01.005");
      await dialog.getByTestId("trim-end").press("Enter");
      await dialog.getByTestId("trim-invalid").waitFor();
      expect(await dialog.getByTestId("dialog-ok").isDisabled()).toBe(true);
      // Text that is no time puts the value back.
      await dialog.getByTestId("trim-end").fill("3:");
      await dialog.getByTestId("trim-end").press("Enter");
      expect(await dialog.getByTestId("trim-end").inputValue()).toBe("00:01.005");
      await dialog.getByTestId("trim-end").fill("3.5");
      await dialog.getByTestId("trim-end").press("Enter");

      const before = await presentationText(o.page);
      const from = o.calls.length;
      await dialog.getByTestId("dialog-ok").click();
      await expect.poll(() => applied(o, from).length).toBe(1);
      const [clip] = await slideShapes(o.page);
      expect(applied(o, from)[0]).toEqual({ type: "setMediaProps", shapes: [clip!.id], patch: { trimStartMs: 1000, trimEndMs: 500 } });
      expect([clip!.kind.value.trimStartMs, clip!.kind.value.trimEndMs]).toEqual([1000, 500]);
      expect(await dialog.count()).toBe(0);

      await o.page.keyboard.press("Control+z");
      await expect.poll(() => presentationText(o.page)).toBe(before);
    });
  });
});

describe("picked files the page refuses", () => {
  it("names a 300 MB file and the limit, and sends nothing", async () => {
    const big = join(fixtures, "big.webm");
    execFileSync("truncate", ["-s", "300M", big]);
    try {
      await withPage(async (o) => {
        await tab(o.page, "insert").click();
        const from = o.calls.length;
        await o.page.getByTestId("video-input").setInputFiles(big);
        await expect.poll(() => toasts(o.page)).toContain("big.webm: the file is larger than 256 MiB and cannot be read×");
        expect(applied(o, from)).toEqual([]);
      });
    } finally {
      rmSync(big, { force: true });
    }
  });
});
