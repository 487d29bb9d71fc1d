// Slide print jobs in Chromium: the sheets a job makes from real slide
// pictures, the print root alone on paper (Chromium's own PDF of it), and
// the preview showing one sheet at a time in its sandboxed frame.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { buildDir } from "./harness.mjs";
import { launchBrowser } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";
import { openPptx } from "../tools/open-pptx.mjs";

const corpus = join(import.meta.dirname, "../../../../../shared/corpus/pptx");

type Job = { pages: string[]; css: string; widthIn: number; heightIn: number };
type Api = { pictureDraws(p: unknown): Promise<unknown>; build(p: unknown, o: unknown): Promise<Job>; insertRoot(j: Job): void; removeRoot(): void; preview(j: Job | null, busy?: boolean): void };

let browser: Browser;
let page: Page;
let scratch: string;
let defaultDeck: unknown;
let corpusDeck: unknown;

beforeAll(async () => {
  const core = execFileSync(join(buildDir, "bin", "dravo-core"), { input: '{"type":"newPresentation"}\n', encoding: "utf8" });
  defaultDeck = JSON.parse(core.split("\n")[0]!).ok.presentation;
  const opened = openPptx(join(corpus, "ph-populated-placeholders.pptx")) as { presentation?: unknown; error?: string };
  if (!opened.presentation) throw new Error(opened.error);
  corpusDeck = opened.presentation;
  const { js, css } = await uiBundle(resolve(__dirname, "print-entry.tsx"), "PrintPage");
  browser = await launchBrowser();
  page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 1000, height: 800 } });
  await page.setContent('<!doctype html><html><body style="margin:0"><div id="root"><p id="editor">EDITOR</p></div></body></html>');
  await page.addStyleTag({ content: css });
  await page.addScriptTag({ content: js });
  scratch = mkdtempSync(join(tmpdir(), "dravo-print-"));
}, 120000);
afterAll(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const api = <T>(f: (a: Api, arg: unknown) => T | Promise<T>, arg?: unknown) =>
  page.evaluate(([src, x]) => new Function("a", "x", `return (${src})(a, x)`)((window as unknown as { PrintPage: Api }).PrintPage, x), [f.toString(), arg] as const) as Promise<T>;

const build = (deck: unknown, options: object) => api((a, x) => a.build((x as [unknown, object])[0], (x as [unknown, object])[1]), [deck, options]);

/** The sheets as pdftotext reads them, one text per page. */
function pdfTexts(pdf: Buffer): { pages: string[]; info: string } {
  const path = join(scratch, "out.pdf");
  writeFileSync(path, pdf);
  const info = execFileSync("pdfinfo", [path], { encoding: "utf8" });
  const text = execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" });
  return { pages: text.split("\f").slice(0, -1), info };
}

describe("slide print jobs in Chromium", () => {
  it("draws the default slide as a 2× picture on a 13.333 × 7.5 in sheet, and prints it as a 960 × 540 pt page", async () => {
    const job = await build(defaultDeck, {});
    expect(job.pages).toHaveLength(1);
    expect([job.widthIn, job.heightIn]).toEqual([12192000 / 914400, 7.5]);
    const src = /src="([^"]+)"/.exec(job.pages[0]!)![1]!;
    expect(src.startsWith("data:image/png;base64,")).toBe(true);
    const size = await page.evaluate(async (s) => {
      const img = new Image();
      img.src = s;
      await img.decode();
      return [img.naturalWidth, img.naturalHeight];
    }, src);
    expect(size).toEqual([2560, 1440]);

    await api((a, j) => a.insertRoot(j as Job), job);
    const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
    const { pages, info } = pdfTexts(pdf);
    expect(info).toMatch(/Page size:\s+960 x 540 pts/);
    expect(pages).toHaveLength(1);
    expect(pages.join("")).not.toContain("EDITOR");
    await api((a) => a.removeRoot());
  }, 60000);

  it("prints six corpus slides as handout4 on two A4 sheets numbered 1 and 2, the editor hidden", async () => {
    const job = await build(corpusDeck, { layout: "handout4", range: "1-6" });
    expect(job.pages).toHaveLength(2);
    expect(job.pages[1]!.match(/<img /g)).toHaveLength(2);
    await api((a, j) => a.insertRoot(j as Job), job);
    const onScreen = await page.evaluate(() => getComputedStyle(document.getElementById("corvane-print-root")!).display);
    expect(onScreen).toBe("none");
    const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
    const { pages, info } = pdfTexts(pdf);
    expect(info).toMatch(/Page size:\s+[\d.]+ x [\d.]+ pts \(A4\)/);
    expect(pages).toHaveLength(2);
    const lastNumber = (text: string) => text.trim().split(/\s+/).at(-1);
    expect(pages.map(lastNumber)).toEqual(["1", "2"]);
    expect(pages[1]).toMatch(/\b5\b[\s\S]*\b6\b/);
    expect(pages.join("")).not.toContain("EDITOR");
    await api((a) => a.removeRoot());
  }, 60000);

  it("prints notes pages on A4 portrait with the speaker notes and the sheet number under the slide", async () => {
    const deck = defaultDeck as { slides: object[] };
    const withNotes = { ...deck, slides: [{ ...deck.slides[0], notes: "Greet the room\nthen begin" }] };
    const job = await build(withNotes, { layout: "notes", notesHf: { date: "off", header: "Quarterly review", footer: null, pageNumber: true } });
    await api((a, j) => a.insertRoot(j as Job), job);
    const { pages, info } = pdfTexts(await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    await api((a) => a.removeRoot());
    expect(info).toMatch(/Page size:\s+[\d.]+ x [\d.]+ pts \(A4\)/);
    expect(pages).toHaveLength(1);
    const lines = pages[0]!.split("\n").map((l) => l.trim()).filter((l) => l !== "");
    expect(lines).toEqual(["Quarterly review", "Greet the room", "then begin", "1"]);
  }, 60000);

  it("draws a slide once for two requests at the same time, and again once its object changed", async () => {
    expect(await api((a, p) => a.pictureDraws(p), corpusDeck)).toEqual({ draws: [3, 1], sameUrls: true, changedDiffers: true });
  }, 60000);

  it("shows one sheet at a time in the sandboxed preview, its pictures loaded", async () => {
    const job = await build(corpusDeck, { layout: "handout6" });
    expect(job.pages).toHaveLength(2);
    await api((a, j) => a.preview(j as Job), job);
    // The frame's document comes from its srcdoc, which can take long on a
    // busy machine; it is looked for on a timer (animation frames can be
    // held back while the page is busy), and a frame that never shows its
    // sheets is described.
    const sheetsShown = () => page.evaluate(() => {
      const frames = [...document.querySelectorAll("iframe")];
      const doc = frames[0]?.contentDocument;
      return { sheets: doc?.querySelectorAll(".cv-print-page").length ?? -1, frames: frames.length, url: doc?.URL ?? null, state: doc?.readyState ?? null, srcdoc: frames[0]?.srcdoc.length ?? 0 };
    });
    await page.waitForFunction(() => document.querySelector("iframe")?.contentDocument?.querySelectorAll(".cv-print-page").length === 2, null, { timeout: 50_000, polling: 200 })
      .catch(async (e: unknown) => { throw new Error(`${String(e)}; the preview: ${JSON.stringify(await sheetsShown())}`); });
    const frame = page.frameLocator("iframe");
    const shown = () =>
      page.evaluate(() => {
        const doc = document.querySelector("iframe")!.contentDocument!;
        return [...doc.querySelectorAll<HTMLElement>(".cv-print-page")].map((p) => getComputedStyle(p).display !== "none");
      });
    await expect.poll(shown).toEqual([true, false]);
    const images = await page.evaluate(async () => {
      const doc = document.querySelector("iframe")!.contentDocument!;
      const imgs = [...doc.querySelectorAll<HTMLImageElement>("[data-page='1'] img")];
      await Promise.all(imgs.map((i) => i.decode().catch(() => undefined)));
      return imgs.map((i) => i.naturalWidth > 0);
    });
    expect(images).toEqual([true, true, true, true, true, true]);
    expect(await page.locator("iframe").getAttribute("sandbox")).toBe("allow-same-origin");
    expect(await frame.locator("script").count()).toBe(0);
    await page.click('[aria-label="Next page"]');
    await expect.poll(shown).toEqual([false, true]);
    expect(await page.textContent("[data-testid=print-preview-counter]")).toBe("Page 2 of 2");
    await page.focus("[data-testid=print-preview]");
    await page.keyboard.press("PageUp");
    await expect.poll(shown).toEqual([true, false]);
    const zoom = await page.evaluate(() => document.querySelector("iframe")!.contentDocument!.documentElement.style.getPropertyValue("zoom"));
    expect(Number(zoom)).toBeGreaterThan(0.05);
    expect(Number(zoom)).toBeLessThan(1);
  }, 60000);
});

describe("the preview while its sheets are made", () => {
  it("turns the 16 px busy ring, bordered in the border colour with a focus-coloured top, once a second", async () => {
    await api((a) => a.preview(null, true));
    const ring = page.locator("[data-testid=print-preview-empty] [data-testid=spinner]");
    await ring.waitFor();
    const drawn = await ring.evaluate((e: Element) => {
      const css = getComputedStyle(e);
      return {
        size: [css.width, css.height],
        border: [css.borderTopWidth, css.borderTopColor, css.borderRightColor, css.borderBottomColor, css.borderLeftColor],
        turn: [css.animationName, css.animationDuration, css.animationTimingFunction, css.animationIterationCount],
      };
    });
    expect(drawn).toEqual({
      size: ["16px", "16px"],
      border: ["2px", "rgb(9, 105, 218)", "rgb(208, 215, 222)", "rgb(208, 215, 222)", "rgb(208, 215, 222)"],
      turn: ["spin", "1s", "linear", "infinite"],
    });
    await api((a) => a.preview(null, false));
  });
});
