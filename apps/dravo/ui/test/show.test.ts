// The slide show in Chromium with a real dravo-core behind the page:
// transition layers, link regions, trigger buttons and media clips with
// fixtures made at test time (sox and ffmpeg).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { PNG } from "pngjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import type { Animation, PresentationData, Shape, Slide, Transition } from "../src/platform/model/generated";
import { launchBrowser, openPage } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";
import { EMU_PER_PX } from "../src/render/geometry/units";

const E = EMU_PER_PX;
type Deck = PresentationData & { slides: Slide[] };

let dist: string;
let fixtures: string;
let browser: Browser;
let opened: Awaited<ReturnType<typeof openPage>>;
let page: Page;
const pageErrors: string[] = [];

beforeAll(async () => {
  const { js, css } = await uiBundle(resolve(__dirname, "show-entry.tsx"), "ShowPage");
  dist = mkdtempSync(join(tmpdir(), "dravo-show-"));
  writeFileSync(join(dist, "index.html"), '<!doctype html><html><head><link rel="stylesheet" href="entry.css"></head><body style="margin:0"><div id="root"></div><script src="entry.js"></script></body></html>');
  writeFileSync(join(dist, "entry.js"), js);
  writeFileSync(join(dist, "entry.css"), css);
  fixtures = mkdtempSync(join(tmpdir(), "dravo-show-media-"));
  execFileSync("sox", ["-n", "-r", "8000", "-c", "1", join(fixtures, "tone.wav"), "synth", "10", "sine", "440"]);
  execFileSync("sox", ["-n", "-r", "8000", "-c", "1", join(dist, "tone.wav"), "synth", "3", "sine", "440"]);
  execFileSync("ffmpeg", ["-loglevel", "error", "-f", "lavfi", "-i", "color=c=blue:s=160x90:d=10:r=10", "-c:v", "libvpx", "-b:v", "50k", join(fixtures, "clip.webm")]);
  browser = await launchBrowser();
  opened = await openPage(browser, { dist, viewport: { width: 1200, height: 800 } });
  page = opened.page;
  page.on("pageerror", (e) => pageErrors.push(String(e)));
}, 120000);

afterAll(async () => {
  await opened?.close();
  await browser?.close();
  if (dist) rmSync(dist, { recursive: true, force: true });
  if (fixtures) rmSync(fixtures, { recursive: true, force: true });
});

const call = <T>(name: string, ...args: unknown[]) =>
  page.evaluate(([n, a]) => (window as unknown as Record<string, Record<string, (...x: unknown[]) => unknown>>).ShowPage![n as string]!(...(a as unknown[])), [name, args] as const) as Promise<T>;

const solid = (hex: string) => ({ kind: "fill", value: { kind: "solid", value: { kind: "rgb", value: hex } } });
const box = (id: number, x: number, y: number, w: number, h: number, extra: Partial<Shape> = {}): Shape => ({
  id, name: `shape ${id}`, transform: { x: x * E, y: y * E, w: w * E, h: h * E }, kind: { kind: "auto", value: { geometry: "rect" } }, ...extra,
});
const slide = (id: number, colour: string, extra: Partial<Slide> = {}): Slide => ({ id, layout: "blank", background: solid(colour), shapes: [], ...extra }) as Slide;
const deckOf = (slides: Slide[]): Deck => ({ slideSize: { width: 960 * E, height: 540 * E }, slides });
const dataUrl = (file: string, type: string) => `data:${type};base64,${readFileSync(join(fixtures, file)).toString("base64")}`;

async function settle() {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

function pixel(png: ReturnType<typeof PNG.sync.read>, x: number, y: number): [number, number, number] {
  const i = (png.width * y + x) * 4;
  return [png.data[i]!, png.data[i + 1]!, png.data[i + 2]!];
}

describe("transition layers", () => {
  const push: Transition = { kind: "push", direction: "left", durationMs: 1000 };
  const slides = [1, 2, 3, 4, 5, 6, 7].map((i) => slide(i, i % 2 ? "FF0000" : "0000FF", i === 2 || i === 7 ? { transition: push } : {}));

  it("push left, paused half way, shifts both layers by half a width", async () => {
    await call("useDeck", deckOf(slides));
    await call("mountSlide", 1, 0);
    await settle();
    const shifts = await page.evaluate(() => {
      const anims = document.getAnimations();
      for (const a of anims) {
        a.pause();
        a.currentTime = 500;
      }
      const m = (id: string) => new DOMMatrix(getComputedStyle(document.querySelector(`[data-testid=${id}]`)!).transform).m41;
      return { count: anims.length, incoming: m("show-layer-in"), outgoing: m("show-layer-out") };
    });
    expect(shifts).toEqual({ count: 2, incoming: 480, outgoing: -480 });
    const shot = PNG.sync.read(await page.locator("[data-testid=show-slide]").screenshot());
    // The old (red) slide's right half on the left, the new (blue) slide's left half on the right.
    expect(pixel(shot, 240, 270)).toEqual([255, 0, 0]);
    expect(pixel(shot, 720, 270)).toEqual([0, 0, 255]);
    await page.evaluate(() => document.getAnimations().forEach((a) => a.finish()));
    await expect.poll(() => page.locator("[data-testid=show-layer-out]").count()).toBe(0);
  });

  it.each<[string, number, number, string | null]>([
    ["slide 2 to 7 plays slide 7's transition", 6, 1, "push"],
    ["7 back to 2 plays none", 1, 6, null],
    ["a first slide plays none", 1, -1, null],
  ])("%s", async (_n, index, from, kind) => {
    await call("mountSlide", index, from);
    await settle();
    const s = page.locator("[data-testid=show-slide]");
    expect(await s.getAttribute("data-transition")).toBe(kind);
    expect(await page.locator("[data-testid=show-layer-out]").count()).toBe(kind ? 1 : 0);
    await page.evaluate(() => document.getAnimations().forEach((a) => a.finish()));
  });
});

describe("links and triggers", () => {
  const text = (runs: { text: string; url?: string }[]) => ({
    kind: "auto" as const,
    value: { geometry: "rect" as const, text: { paragraphs: [{ runs: runs.map((r) => (r.url ? { text: r.text, hyperlink: { target: { kind: "url" as const, value: r.url } } } : { text: r.text })) }] } },
  });
  const group: Shape = {
    id: 20, name: "buttons", transform: { x: 500 * E, y: 300 * E, w: 300 * E, h: 100 * E },
    kind: { kind: "group", value: { children: [box(21, 500, 300, 100, 100), box(22, 700, 300, 100, 100)] } },
  };
  const anim: Animation = { id: 1, shape: 21, kind: "emphasis", effect: "spin", durationMs: 500, startOn: { kind: "click", value: 22 } };
  const s = slide(1, "FFFFFF", {
    shapes: [
      box(10, 20, 20, 400, 60, { kind: text([{ text: "run this", url: "javascript:alert(1)" }]) }),
      box(11, 20, 120, 400, 60, { kind: text([{ text: "write", url: "MAILTO:someone@example.com" }]) }),
      box(12, 20, 220, 100, 50, { clickAction: { target: { kind: "slide", value: { kind: "next" } }, tooltip: "Onwards" } }),
      group,
    ],
    animations: [anim],
  });

  it("a script address is inert, a mail address in capitals opens, a shape action reports its link", async () => {
    await call("useDeck", deckOf([s]));
    await call("mountOverlay", 0, 1);
    const links = await page.$$eval("[data-testid=show-link]", (els) => els.map((e) => ({ tag: e.tagName, link: e.getAttribute("data-link"), href: e.getAttribute("href"), target: e.getAttribute("target"), rel: e.getAttribute("rel") })));
    expect(links).toEqual([
      { tag: "A", link: "javascript:alert(1)", href: null, target: "_blank", rel: "noopener noreferrer" },
      { tag: "A", link: "MAILTO:someone@example.com", href: "MAILTO:someone@example.com", target: "_blank", rel: "noopener noreferrer" },
      { tag: "BUTTON", link: "next", href: null, target: null, rel: null },
    ]);
    await call("takeEvents");
    await page.locator("[data-testid=show-link][data-link=next]").click();
    expect(await call("takeEvents")).toEqual([{ kind: "link", value: { target: { kind: "slide", value: { kind: "next" } }, tooltip: "Onwards" } }]);
  });

  it("a trigger on a group child makes the top-level group clickable", async () => {
    await call("mountOverlay", 0, 1);
    const t = page.locator("[data-testid=show-trigger]");
    expect(await t.count()).toBe(1);
    expect(await t.getAttribute("data-trigger")).toBe("click:22");
    expect(await t.getAttribute("aria-label")).toBe("buttons");
    const b = (await t.boundingBox())!;
    expect([b.x, b.y, b.width, b.height]).toEqual([500, 300, 300, 100]);
    await call("takeEvents");
    await page.mouse.click(550, 350);
    expect(await call("takeEvents")).toEqual([{ kind: "trigger", value: "click:22" }]);
  });
});

describe("media clips", () => {
  const audio = (extra: Record<string, unknown>): Shape =>
    box(5, 100, 100, 100, 100, { kind: { kind: "media", value: { kind: "audio", media: 900, ...extra } } as Shape["kind"] });
  const video = (extra: Record<string, unknown>): Shape =>
    box(6, 300, 100, 320, 180, { kind: { kind: "media", value: { kind: "video", media: 901, ...extra } } as Shape["kind"] });
  const withClips = (shapes: Shape[]) => call("useDeck", deckOf([slide(1, "FFFFFF", { shapes })]), { 900: dataUrl("tone.wav", "audio/wav"), 901: dataUrl("clip.webm", "video/webm") });
  const el = (id: number) => `[data-testid=show-media-${id}]`;
  const time = (id: number) => page.$eval(el(id), (e) => (e as HTMLMediaElement).currentTime);

  it("a clip with a trim start is seeked to it, and its fade-in gives half volume half way", async () => {
    await call("unmount");
    await withClips([audio({ trimStartMs: 2000, fadeInMs: 1000 }), video({ trimStartMs: 3000 })]);
    await call("mountOverlay", 0, 1);
    await page.waitForFunction(() => document.querySelectorAll("audio, video").length === 2 && [...document.querySelectorAll<HTMLMediaElement>("audio, video")].every((m) => m.readyState >= 1));
    expect(await time(5)).toBeCloseTo(2, 2);
    expect(await time(6)).toBeCloseTo(3, 2);
    expect(await page.$eval(el(5), (e) => [e.getAttribute("data-trim-start"), e.getAttribute("data-media")])).toEqual(["2000", "audio"]);
    const volumes = await page.$eval(el(5), async (e) => {
      const m = e as HTMLMediaElement;
      const at = async (t: number) => {
        m.currentTime = t;
        await new Promise((r) => m.addEventListener("seeked", r, { once: true }));
        m.dispatchEvent(new Event("timeupdate"));
        return m.volume;
      };
      return [await at(2), await at(2.5), await at(3.5)];
    });
    expect(volumes.map((v) => Math.round(v * 1000) / 1000)).toEqual([0, 0.5, 1]);
  });

  it("a bookmark fires once, a seek past one fires none, and a looping clip goes from the trim end to the trim start", async () => {
    await call("unmount");
    await withClips([audio({ start: "automatically", loop: true, trimStartMs: 1000, trimEndMs: 6000, bookmarks: [{ name: "mark", timeMs: 1400 }, { name: "skipped", timeMs: 3000 }] })]);
    await call("takeEvents");
    await call("mountOverlay", 0, 1);
    // 10 s of sound less 6 s trimmed off the end: it loops between 1 s and 4 s.
    const got: unknown[] = [];
    await expect.poll(async () => {
      got.push(...(await call<unknown[]>("takeEvents")));
      return got.length;
    }, { timeout: 5000 }).toBeGreaterThan(0);
    // Half a second on, still only the one firing.
    await page.waitForTimeout(500);
    got.push(...(await call<unknown[]>("takeEvents")));
    expect(got).toEqual([{ kind: "trigger", value: "bmk:5:mark" }]);
    await page.$eval(el(5), async (e) => {
      const m = e as HTMLMediaElement;
      m.pause();
      m.currentTime = 3.3;
      await new Promise((r) => m.addEventListener("seeked", r, { once: true }));
      m.dispatchEvent(new Event("timeupdate"));
      void m.play();
    });
    const looped = await page.waitForFunction((s) => {
      const m = document.querySelector(s) as HTMLMediaElement;
      return m.currentTime < 2 && !m.paused ? m.currentTime : null;
    }, el(5), { timeout: 5000 });
    expect(await looped.jsonValue()).toBeGreaterThanOrEqual(1);
    // The seek passed "skipped" and fired nothing.
    const seen = (await call<{ value: string }[]>("takeEvents")).map((e) => e.value);
    expect(seen.filter((k) => k === "bmk:5:skipped")).toEqual([]);
    await call("unmount");
  });

  it("an unknown media id gives an element without a source and no page error", async () => {
    await call("useDeck", deckOf([slide(1, "FFFFFF", { shapes: [audio({ start: "automatically" })] })]));
    await call("mountOverlay", 0, 1);
    expect(await page.$eval(el(5), (e) => e.hasAttribute("src"))).toBe(false);
    expect(pageErrors).toEqual([]);
    await call("unmount");
  });
});

describe("autoplay refused without a gesture", () => {
  it("shows tap-to-play, and a tap plays the clip", async () => {
    const strict = await launchBrowser(["--autoplay-policy=user-gesture-required"]);
    const o = await openPage(strict, { dist, viewport: { width: 1200, height: 800 } });
    try {
      const p = o.page;
      // The test's own page calls count as gestures: the page mounts the clip by itself.
      await p.goto(new URL("index.html?autoplay=tone.wav", p.url()).href);
      const tap = p.locator("[data-testid=show-tap-to-play]");
      await tap.waitFor({ timeout: 5000 });
      expect(await tap.textContent()).toBe("▶Tap to play");
      const b = (await tap.boundingBox())!;
      expect(b.width >= 44 && b.height >= 44).toBe(true);
      expect(await p.$eval("[data-testid=show-media-5]", (e: Element) => (e as HTMLMediaElement).paused)).toBe(true);
      await tap.click();
      await p.waitForFunction(() => !(document.querySelector("[data-testid=show-media-5]") as HTMLMediaElement).paused, null, { timeout: 5000 });
      expect(await tap.count()).toBe(0);
    } finally {
      await o.close();
      await strict.close();
    }
  });
});
