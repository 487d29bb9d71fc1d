// The slide-show player in Chromium with a real dravo-core behind the page,
// on Playwright's clock: effect frames, steps, transitions on goto, every
// corpus deck end to end and back, and bad input that stays inert.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import type { Animation, PresentationData, Shape, Slide } from "../src/platform/model/generated";
import { buildDir, launchBrowser, openPage } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";
import { EMU_PER_PX } from "../src/render/geometry/units";

const E = EMU_PER_PX;
const corpus = join(import.meta.dirname, "../../../../../shared/corpus/pptx");
type Deck = PresentationData & { slides: Slide[] };

let dist: string;
let browser: Browser;
let opened: Awaited<ReturnType<typeof openPage>>;
let page: Page;
const pageErrors: string[] = [];

beforeAll(async () => {
  const { js, css } = await uiBundle(resolve(__dirname, "show-entry.tsx"), "ShowPage");
  dist = mkdtempSync(join(tmpdir(), "dravo-player-"));
  writeFileSync(join(dist, "index.html"), '<!doctype html><html><head><link rel="stylesheet" href="entry.css"></head><body style="margin:0"><div id="root"></div><script src="entry.js"></script></body></html>');
  writeFileSync(join(dist, "entry.js"), js);
  writeFileSync(join(dist, "entry.css"), css);
  browser = await launchBrowser();
  opened = await openPage(browser, { dist, viewport: { width: 1200, height: 800 } });
  page = opened.page;
  page.on("pageerror", (e) => pageErrors.push(String(e)));
  // A paused clock: only runFor moves time, so the test's own calls take none.
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 60000);
}, 120000);

afterAll(async () => {
  await opened?.close();
  await browser?.close();
  if (dist) rmSync(dist, { recursive: true, force: true });
});

const call = <T>(name: string, ...args: unknown[]) =>
  page.evaluate(([n, a]) => (window as unknown as Record<string, Record<string, (...x: unknown[]) => unknown>>).ShowPage![n as string]!(...(a as unknown[])), [name, args] as const) as Promise<T>;

const solid = (hex: string) => ({ kind: "fill", value: { kind: "solid", value: { kind: "rgb", value: hex } } });
const box = (id: number, x: number, y: number, w: number, h: number, extra: Partial<Shape> = {}): Shape => ({
  id, name: `shape ${id}`, transform: { x: x * E, y: y * E, w: w * E, h: h * E },
  kind: { kind: "auto", value: { geometry: "rect" } }, fill: { kind: "solid", value: { kind: "rgb", value: "336699" } }, ...extra,
} as Shape);
const slide = (id: number, extra: Partial<Slide> = {}): Slide => ({ id, layout: "blank", background: solid("FFFFFF"), shapes: [], ...extra }) as Slide;
const deckOf = (slides: Slide[]): Deck => ({ slideSize: { width: 960 * E, height: 540 * E }, slides });
const anim = (a: Partial<Animation> & Pick<Animation, "id" | "shape" | "kind" | "effect">): Animation => ({ durationMs: 1000, trigger: "onClick", ...a });

const presenter = () => page.locator("[data-testid=presenter]");
const attr = (l: ReturnType<Page["locator"]>, name: string) => l.getAttribute(name, { timeout: 2000 });
const view = () => page.locator("[data-testid=show-layer-in] [data-testid=animated-slide]");
const key = async (k: string) => {
  await page.keyboard.press(k);
};

describe("playback on the page's clock", () => {

  it("after 250 ms a fly-in node sits where the frame formula puts it", async () => {
    await call("useDeck", deckOf([slide(1, { shapes: [box(3, 100, 100, 200, 100)], animations: [anim({ id: 1, shape: 3, kind: "entrance", effect: "flyIn", direction: "down" })] })]));
    await call("mountPlayer");
    expect(await call("nodeOf", 3)).toMatchObject({ visible: false });
    await key("ArrowRight");
    await page.clock.runFor(250);
    // Centre y from below the slide: start 540 + 50, c = 1 − (1 − 0.25)² = 0.4375.
    const n = await call<{ x: number; y: number; visible: boolean }>("nodeOf", 3);
    expect(n.visible).toBe(true);
    expect(n.x).toBeCloseTo(200, 6);
    // Display frames come every 16 ms: the last one lands within a frame of 250 ms.
    const at = (ms: number) => 590 + (150 - 590) * (1 - (1 - ms / 1000) ** 2);
    expect(n.y).toBeLessThanOrEqual(at(234));
    expect(n.y).toBeGreaterThanOrEqual(at(250));
    await page.clock.runFor(1000);
    expect((await call<{ y: number }>("nodeOf", 3)).y).toBeCloseTo(150, 6);
    await call("unmount");
  });

  it("a window resized during an animation starts that animation over at the new size", async () => {
    await call("useDeck", deckOf([slide(1, { shapes: [box(3, 100, 100, 200, 100)], animations: [anim({ id: 1, shape: 3, kind: "entrance", effect: "flyIn", direction: "down" })] })]));
    await call("mountPlayer");
    await key("ArrowRight");
    await page.clock.runFor(500);
    const half = (await call<{ y: number }>("nodeOf", 3)).y;
    expect(half).toBeLessThan(300);
    await page.setViewportSize({ width: 960, height: 600 });
    // The page sees the new size on a later frame of its own, however busy the machine: the
    // clock moves a display frame at a time until it has. Started over, the shape is back near
    // the bottom edge; without the restart it would only move on towards its end.
    let y = half;
    for (let i = 0; i < 20 && y <= 500; i++) {
      await page.waitForTimeout(20);
      await page.clock.runFor(16);
      y = (await call<{ y: number }>("nodeOf", 3)).y;
    }
    expect(y).toBeGreaterThan(500);
    await page.clock.runFor(1000);
    expect((await call<{ y: number }>("nodeOf", 3)).y).toBeCloseTo(150, 6);
    await page.setViewportSize({ width: 1200, height: 800 });
    await call("unmount");
  });

  it("next during a group's animation jumps it to its end and animates the next group", async () => {
    await call("useDeck", deckOf([slide(1, {
      shapes: [box(3, 100, 100, 200, 100), box(4, 400, 100, 200, 100)],
      animations: [
        anim({ id: 1, shape: 3, kind: "entrance", effect: "flyIn", direction: "down" }),
        anim({ id: 2, shape: 4, kind: "entrance", effect: "fade" }),
      ],
    })]));
    await call("mountPlayer");
    await key("ArrowRight");
    await page.clock.runFor(100);
    expect((await call<{ y: number }>("nodeOf", 3)).y).toBeGreaterThan(300);
    await key("ArrowRight");
    expect((await call<{ y: number }>("nodeOf", 3)).y).toBeCloseTo(150, 6);
    await page.clock.runFor(500);
    const faded = await call<{ opacity: number; visible: boolean }>("nodeOf", 4);
    expect(faded.visible).toBe(true);
    expect(faded.opacity).toBeCloseTo(1 - (1 - 0.5) ** 2, 1);
    await call("unmount");
  });

  it.each<[Animation["effect"], [number, number, number]]>([
    // Gray: the chroma scaled by 2^−2 about the luma (0.299 × 255).
    ["desaturate", [121, 57, 57]],
    ["darken", [179, 0, 0]],
    ["lighten", [255, 77, 77]],
  ])("%s draws through its own filter on the shape's cached image", async (effect, rgb) => {
    const red = box(3, 100, 100, 200, 100, { fill: { kind: "solid", value: { kind: "rgb", value: "FF0000" } } } as Partial<Shape>);
    await call("useDeck", deckOf([slide(1, { shapes: [red], animations: [anim({ id: 1, shape: 3, kind: "emphasis", effect, durationMs: 500 })] })]));
    await call("mountPlayer");
    await key("ArrowRight");
    await page.clock.runFor(600);
    const png = await page.locator("[data-testid=show-layer-in] canvas").screenshot();
    const { PNG } = await import("pngjs");
    const img = PNG.sync.read(png);
    // The slide is 1.25 times its size in the 1200 × 800 window; the shape's middle.
    const i = (img.width * Math.round(150 * 1.25) + Math.round(200 * 1.25)) * 4;
    const got = [img.data[i]!, img.data[i + 1]!, img.data[i + 2]!];
    got.forEach((v, k) => expect(Math.abs(v - rgb[k]!)).toBeLessThanOrEqual(2));
    await call("unmount");
  });

  it("data-step, data-hidden-paras and data-moved follow each step", async () => {
    const text: Shape = box(3, 50, 50, 400, 200, {
      kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: ["one", "two", "three"].map((t) => ({ runs: [{ text: t }] })) } } },
    });
    await call("useDeck", deckOf([slide(1, {
      shapes: [text, box(4, 600, 300, 100, 100)],
      animations: [
        anim({ id: 1, shape: 3, kind: "entrance", effect: "fade", durationMs: 500, build: { level: 1 } }),
        anim({ id: 2, shape: 4, kind: "path", effect: "pathCustom", durationMs: 500, path: "M 0 0 L 0.25 0 E" }),
      ],
    })]));
    await call("mountPlayer");
    const seen: string[][] = [];
    for (let i = 0; i <= 4; i++) {
      if (i > 0) await key("ArrowRight");
      await page.clock.runFor(600);
      seen.push([await attr(presenter(), "data-step"), await attr(view(), "data-hidden-paras"), await attr(view(), "data-moved")] as string[]);
    }
    expect(seen).toEqual([
      ["0", "3:0,1,2", ""],
      ["1", "3:1,2", ""],
      ["2", "3:2", ""],
      ["3", "", ""],
      ["4", "", "4:0.250,0.000"],
    ]);
    expect((await call<{ x: number }>("nodeOf", 4)).x).toBeCloseTo(650 + 240, 6);
    // Back one step: the path is undone at once.
    await key("ArrowLeft");
    expect(await view().getAttribute("data-moved")).toBe("");
    expect((await call<{ x: number }>("nodeOf", 4)).x).toBeCloseTo(650, 6);
    await call("unmount");
  });

  it("goto 2 → 7 plays slide 7's transition, 7 → 2 none", async () => {
    const push = { kind: "push" as const, direction: "left" as const, durationMs: 800 };
    await call("useDeck", deckOf([1, 2, 3, 4, 5, 6, 7].map((i) => slide(i, { transition: push }))));
    await call("mountPlayer", 2);
    const showSlide = page.locator("[data-testid=show-slide]");
    expect(await presenter().getAttribute("data-index")).toBe("1");
    await key("7");
    await key("Enter");
    expect(await presenter().getAttribute("data-index")).toBe("6");
    expect(await showSlide.getAttribute("data-transition")).toBe("push");
    expect(await page.locator("[data-testid=show-layer-out] [data-testid=animated-slide]").getAttribute("data-slide")).toBe("2");
    await page.evaluate(() => document.getAnimations().forEach((a) => a.finish()));
    await expect.poll(() => page.locator("[data-testid=show-layer-out]").count()).toBe(0);
    await key("2");
    await key("Enter");
    expect(await presenter().getAttribute("data-index")).toBe("1");
    expect(await showSlide.getAttribute("data-transition")).toBeNull();
    expect(await page.locator("[data-testid=show-layer-out]").count()).toBe(0);
    await key("Escape");
    expect(await call<{ kind: string }[]>("takeEvents")).toContainEqual({ kind: "end", value: null });
  });

  it("bad input stays inert and the show goes on", async () => {
    await call("useDeck", deckOf([
      slide(1, {
        shapes: [box(3, 100, 100, 100, 100), box(5, 300, 100, 100, 100, { kind: { kind: "media", value: { kind: "audio", media: 4242, start: "inClickSequence" } } } as Partial<Shape>)],
        animations: [
          anim({ id: 1, shape: 999, kind: "entrance", effect: "fade" }),
          anim({ id: 2, shape: 3, kind: "path", effect: "pathCustom", path: "M 0 0 X 1 1" }),
          anim({ id: 3, shape: 3, kind: "emphasis", effect: "spin", startOn: { kind: "click", value: 12345 } }),
        ],
      }),
      slide(2),
    ]));
    pageErrors.length = 0;
    await call("takeEvents");
    await call("mountPlayer");
    // Three steps (two clicks and the clip of the click sequence), the next slide, the end screen.
    for (let i = 0; i < 5; i++) {
      await key("ArrowRight");
      await page.clock.runFor(1100);
    }
    expect(await presenter().getAttribute("data-ended")).toBe("1");
    expect((await call<{ x: number }>("nodeOf", 3))).toBeNull();
    await key("ArrowRight");
    expect(pageErrors).toEqual([]);
    expect((await call<{ kind: string }[]>("takeEvents")).map((e) => e.kind)).toContain("end");
  });
});

describe("screens, pointer and automatic advance", () => {
  it("black and white screens cover the slide and its overlay; halves of the view go back and on; the end screen exits on a click", async () => {
    await call("useDeck", deckOf([slide(1, { shapes: [box(3, 10, 10, 50, 50, { clickAction: { target: { kind: "endShow" } } })] }), slide(2)]));
    await call("takeEvents");
    await call("mountPlayer");
    const covered = async () => [await attr(presenter(), "data-blank"), await page.locator("[data-testid=show-slide]").count(), await page.locator("[data-testid=show-overlay]").count(), await page.locator("[data-testid=presenter-counter]").count()];
    expect(await covered()).toEqual(["none", 1, 1, 1]);
    await key("b");
    expect(await covered()).toEqual(["black", 0, 0, 0]);
    await key("w");
    expect(await covered()).toEqual(["white", 0, 0, 0]);
    expect(await presenter().evaluate((e) => getComputedStyle(e).backgroundColor)).toBe("rgb(255, 255, 255)");
    await key("w");
    expect(await covered()).toEqual(["none", 1, 1, 1]);
    await page.mouse.click(900, 400);
    expect(await attr(presenter(), "data-index")).toBe("1");
    await page.mouse.click(100, 400);
    expect(await attr(presenter(), "data-index")).toBe("0");
    await key("End");
    await key("ArrowRight");
    expect(await page.getByTestId("presenter-end").textContent()).toBe("End of slide show, click to exit.");
    expect(await page.locator("[data-testid=show-overlay]").count()).toBe(0);
    await page.mouse.click(600, 400);
    expect(await call<{ kind: string }[]>("takeEvents")).toContainEqual({ kind: "end", value: null });
  });

  it("a slide that does not advance on click ignores clicks but not keys", async () => {
    await call("useDeck", deckOf([slide(1, { transition: { kind: "cut", durationMs: 0, advanceOnClick: false } }), slide(2)]));
    await call("mountPlayer");
    await page.mouse.click(900, 400);
    expect(await attr(presenter(), "data-index")).toBe("0");
    await key("ArrowRight");
    expect(await attr(presenter(), "data-index")).toBe("1");
    await call("unmount");
  });

  it("waits its advance time, however long, and the busy time when longer", async () => {
    const longWait = 30 * 24 * 3600 * 1000;
    const spin = anim({ id: 1, shape: 3, kind: "emphasis", effect: "spin", trigger: "afterPrevious", durationMs: 3000 });
    await call("useDeck", deckOf([
      slide(1, { transition: { kind: "cut", durationMs: 0, advanceAfterMs: 0 }, shapes: [box(3, 10, 10, 50, 50)], animations: [spin] }),
      slide(2, { transition: { kind: "cut", durationMs: 0, advanceAfterMs: longWait } }),
      slide(3),
    ]));
    await call("mountPlayer");
    await page.clock.runFor(2900);
    expect(await attr(presenter(), "data-index")).toBe("0");
    await page.clock.runFor(200);
    expect(await attr(presenter(), "data-index")).toBe("1");
    // A wait past the browser's longest timeout neither fires at once nor early.
    await page.clock.runFor(60000);
    expect(await attr(presenter(), "data-index")).toBe("1");
    await page.clock.runFor(longWait - 60000 - 1000);
    expect(await attr(presenter(), "data-index")).toBe("1");
    await page.clock.runFor(2000);
    expect(await attr(presenter(), "data-index")).toBe("2");
    await call("unmount");
  });
});

describe("touch and the cursor", () => {
  const touch = (type: string, x: number, y: number) =>
    page.evaluate(([t, px, py]) => {
      const el = document.querySelector("[data-testid=presenter]")!;
      el.dispatchEvent(new PointerEvent(t as string, { bubbles: true, pointerType: "touch", isPrimary: true, clientX: px as number, clientY: py as number }));
    }, [type, x, y] as const);

  it("a swipe left goes on, right goes back; a tap is a click by thirds 350 ms later; the cursor hides after 3 s still", async () => {
    await call("useDeck", deckOf([slide(1), slide(2), slide(3)]));
    await call("mountPlayer");
    await touch("pointerdown", 800, 400);
    await touch("pointerup", 700, 420);
    expect(await attr(presenter(), "data-index")).toBe("1");
    await touch("pointerdown", 300, 400);
    await touch("pointerup", 420, 400);
    expect(await attr(presenter(), "data-index")).toBe("0");
    await page.clock.runFor(700);
    // A tap in the middle third: on, by thirds (by halves it would go back).
    await touch("pointerdown", 500, 400);
    await touch("pointerup", 503, 401);
    await page.clock.runFor(349);
    expect(await attr(presenter(), "data-index")).toBe("0");
    await page.clock.runFor(1);
    expect(await attr(presenter(), "data-index")).toBe("1");
    await page.mouse.move(600, 300);
    expect(await presenter().evaluate((e) => (e as HTMLElement).style.cursor)).toBe("default");
    await page.clock.runFor(3000);
    expect(await presenter().evaluate((e) => (e as HTMLElement).style.cursor)).toBe("none");
    await page.mouse.move(610, 300);
    expect(await presenter().evaluate((e) => (e as HTMLElement).style.cursor)).toBe("default");
    await call("unmount");
  });

  it("a long press opens the show menu: its pen toggle, a slide picked, the backdrop closes it; a context menu long after a touch does not", async () => {
    await call("useDeck", deckOf([slide(1), slide(2), slide(3)]));
    await call("mountPlayer");
    const menu = page.getByTestId("touch-overlay");
    const contextMenu = () => presenter().dispatchEvent("contextmenu");
    await touch("pointerdown", 500, 400);
    await page.clock.runFor(2000);
    await contextMenu();
    expect(await menu.count()).toBe(0);
    await touch("pointerdown", 500, 400);
    await page.clock.runFor(600);
    await contextMenu();
    await menu.waitFor();
    expect(await page.getByTestId("touch-overlay-counter").textContent()).toBe("Slide 1 of 3");
    await menu.getByRole("button", { name: "Pen" }).click();
    expect(await page.getByTestId("ink-layer").getAttribute("data-mode")).toBe("pen");
    for (const b of await menu.getByRole("button").all()) {
      const r = (await b.boundingBox())!;
      expect([r.width >= 44, r.height >= 44]).toEqual([true, true]);
    }
    await menu.getByRole("button", { name: "Slide 3", exact: true }).click();
    expect([await menu.count(), await attr(presenter(), "data-index")]).toEqual([0, "2"]);
    await touch("pointerdown", 500, 400);
    await contextMenu();
    await menu.click({ position: { x: 5, y: 780 } });
    expect(await menu.count()).toBe(0);
    await call("unmount");
  });
});

describe("sounds beyond a slide", () => {
  it("a transition sound starts on a forward visit, also on the first slide; a clip across slides goes on from its time; all stop with the show", async () => {
    const dir = mkdtempSync(join(tmpdir(), "dravo-sounds-"));
    execFileSync("sox", ["-n", "-r", "8000", "-c", "1", join(dir, "tone.wav"), "synth", "20", "sine", "440"]);
    const wav = `data:audio/wav;base64,${readFileSync(join(dir, "tone.wav")).toString("base64")}`;
    rmSync(dir, { recursive: true, force: true });
    const clip = box(5, 100, 100, 100, 100, { kind: { kind: "media", value: { kind: "audio", media: 900, start: "automatically", playAcrossSlides: true } } } as Partial<Shape>);
    const sound = { kind: "play" as const, value: { media: 900 } };
    await call("useDeck", deckOf([
      slide(1, { shapes: [clip], transition: { kind: "cut", durationMs: 0, sound } }),
      slide(2, { transition: { kind: "cut", durationMs: 0, sound: { kind: "stopPrevious" } } }),
    ]), { 900: wav });
    await page.evaluate(() => {
      const Real = window.Audio;
      (window as unknown as { __realAudio: typeof Audio }).__realAudio = Real;
      const made: HTMLAudioElement[] = [];
      (window as unknown as { __sounds: HTMLAudioElement[] }).__sounds = made;
      window.Audio = function (src?: string) {
        const a = new Real(src);
        made.push(a);
        return a;
      } as unknown as typeof Audio;
    });
    const sounds = () => page.evaluate(() => (window as unknown as { __sounds: HTMLAudioElement[] }).__sounds.map((a) => ({ paused: a.paused, time: a.currentTime })));
    await call("mountPlayer");
    await expect.poll(async () => (await sounds()).map((x) => x.paused)).toEqual([false]);
    await page.waitForFunction(() => (document.querySelector("[data-testid=show-media-5]") as HTMLMediaElement).currentTime > 0.5, null, { timeout: 5000 });
    await key("ArrowRight");
    // The transition sound stopped by the next slide's stopPrevious; the clip goes on in a detached sound.
    const after = await sounds();
    expect(after.map((x) => x.paused)).toEqual([true, false]);
    expect(after[1]!.time).toBeGreaterThan(0.5);
    await key("Escape");
    expect((await sounds()).map((x) => x.paused)).toEqual([true, true]);
    await page.evaluate(() => (window.Audio = (window as unknown as { __realAudio: typeof Audio }).__realAudio));
  });
});

describe("links in the show", () => {
  const link = (id: number, target: NonNullable<Shape["clickAction"]>["target"]) => box(id, 10 + (id % 10) * 60, 10, 50, 50, { clickAction: { target } });
  const deck = (): Deck => ({
    ...deckOf([
      slide(1, { shapes: [link(11, { kind: "customShow", value: { id: 50, returnAfter: true } }), link(12, { kind: "customShow", value: { id: 51 } })] }),
      slide(2, { shapes: [link(21, { kind: "slide", value: { kind: "lastViewed" } }), link(22, { kind: "slide", value: { kind: "id", value: 9 } })] }),
      slide(3),
      slide(4, { hidden: true }),
    ]),
    customShows: [{ id: 50, name: "side", slideIds: [3, 4, 2] }, { id: 51, name: "empty", slideIds: [4] }],
  });
  const counter = () => page.getByTestId("presenter-counter").textContent();
  const click = (id: number) => page.locator("[data-testid=show-link]").nth([11, 12, 21, 22].indexOf(id) % 2).click();

  it("a custom show with return plays its slides and comes back; one without playable slides is ignored; last viewed goes back", async () => {
    await call("useDeck", deck());
    await call("mountPlayer");
    await click(12);
    expect(await counter()).toBe("1 / 3");
    await click(11);
    // The custom show's own list: slide 3, then 2 (4 is hidden).
    expect([await counter(), await call<{ x: number } | null>("nodeOf", 11)]).toEqual(["1 / 2", null]);
    await key("ArrowRight");
    expect(await counter()).toBe("2 / 2");
    // Slide 9 is not in the list: nothing happens.
    await click(22);
    expect(await counter()).toBe("2 / 2");
    await click(21);
    expect(await counter()).toBe("1 / 2");
    await key("End");
    await key("ArrowRight");
    // The end of the custom show returns to where it was entered.
    expect([await counter(), await attr(presenter(), "data-ended")]).toEqual(["1 / 3", "0"]);
    await call("unmount");
  });
});

describe("rehearsing and recording timings", () => {
  const timed = () => deckOf([slide(1), slide(2, { transition: { kind: "none", durationMs: 0, advanceOnClick: true, advanceAfterMs: 2000 } }), slide(3)]);
  const slideTime = () => page.getByTestId("rehearse-slide-time").textContent();
  /** The events other than the editor following the show. */
  const kept = async () => (await call<{ kind: string }[]>("takeEvents")).filter((e) => e.kind !== "slide");
  /** Every such event from now on, gathered while polling. */
  const gathered = () => {
    const all: unknown[] = [];
    return async () => (all.push(...(await kept())), all);
  };

  it("books each slide's time on screen, not the pauses nor what a repeat drops, and asks before keeping", async () => {
    await call("useDeck", timed());
    await call("mountPlayer", null, "rehearse");
    await call("takeEvents");
    await page.clock.runFor(4400);
    await key("ArrowRight");
    await page.clock.runFor(3000);
    await page.getByRole("button", { name: "Pause recording" }).click();
    await page.clock.runFor(10_000);
    expect(await slideTime()).toBe("00:03");
    await page.getByRole("button", { name: "Pause recording" }).click();
    await page.clock.runFor(1500);
    expect(await slideTime()).toBe("00:04");
    // The stored advance time does not run while rehearsing.
    expect(await attr(presenter(), "data-index")).toBe("1");
    await key("ArrowRight");
    await page.clock.runFor(7000);
    await page.getByRole("button", { name: "Repeat this slide" }).click();
    await page.clock.runFor(500);
    expect(await slideTime()).toBe("00:00");
    await page.clock.runFor(1500);
    await key("Escape");
    const ask = page.getByTestId("rehearse-confirm");
    await ask.waitFor();
    expect(await ask.textContent()).toContain("The total time for the slide show was 00:10. Do you want to keep the new slide timings?");
    expect(await kept()).toEqual([]);
    await page.getByRole("button", { name: "Yes" }).click();
    await expect.poll(gathered()).toEqual([{ kind: "timings", value: { 1: 4400, 2: 4500, 3: 2000 } }, { kind: "end", value: null }]);
  });

  it("recording keeps the times at the end of the list without asking; a rehearsal ended by No keeps nothing", async () => {
    await call("useDeck", timed());
    await call("mountPlayer", null, "record");
    await call("takeEvents");
    for (const ms of [1000, 2000, 3000]) {
      await page.clock.runFor(ms);
      await key("ArrowRight");
    }
    await expect.poll(gathered()).toEqual([{ kind: "timings", value: { 1: 1000, 2: 2000, 3: 3000 } }, { kind: "end", value: null }]);
    expect(await page.getByTestId("rehearse-confirm").count()).toBe(0);

    await call("mountPlayer", null, "rehearse");
    await call("takeEvents");
    await page.clock.runFor(1000);
    await key("Escape");
    await page.getByRole("button", { name: "No" }).click();
    await expect.poll(gathered()).toEqual([{ kind: "end", value: null }]);
  });
});

describe("corpus decks", () => {
  const files = readdirSync(corpus).filter((f) => /\.pptx$/i.test(f)).sort();
  it("every deck steps to the end and back with no page error", async () => {
    const failures: string[] = [];
    for (const file of files) {
      const opened = await call<{ ids: number[] } | { error: string }>("openDeck", readFileSync(join(corpus, file)).toString("base64"), file);
      if ("error" in opened || opened.ids.length === 0) continue;
      pageErrors.length = 0;
      await call("mountPlayer");
      for (let i = 0; i < 400 && (await presenter().getAttribute("data-ended")) !== "1"; i++) await key("ArrowRight");
      const ended = await presenter().getAttribute("data-ended");
      for (let i = 0; i < 400 && !((await presenter().getAttribute("data-index")) === "0" && (await presenter().getAttribute("data-step")) === "0"); i++) await key("ArrowLeft");
      const back = [await presenter().getAttribute("data-index"), await presenter().getAttribute("data-step")];
      if (ended !== "1" || back.join() !== "0,0" || pageErrors.length > 0) failures.push(`${file}: ended ${ended}, back at ${back.join()}, errors ${pageErrors.join(" | ")}`);
      await call("unmount");
    }
    expect(failures).toEqual([]);
  }, 600000);
});

describe("decks with timing trees from the PPTX writer", () => {
  /** A deck of one slide per effect family, written by dravo-tool and read back through the core. */
  function generated(): Buffer {
    let id = 1000;
    const next = () => ++id;
    const text = (sid: number, x: number): Shape => box(sid, x, 100, 200, 150, {
      kind: { kind: "auto", value: { geometry: "rect", text: { paragraphs: ["first", "second", "third"].map((t) => ({ runs: [{ text: t }] })) } } },
    });
    const effects: [Animation["kind"], Animation["effect"], Partial<Animation>][] = [
      ["entrance", "fade", { build: { level: 1 } }], ["entrance", "flyIn", { direction: "left" }], ["entrance", "wipe", {}], ["entrance", "split", {}],
      ["entrance", "wheel", { amount: 4 }], ["entrance", "randomBars", {}], ["entrance", "zoom", {}], ["entrance", "bounce", {}],
      ["emphasis", "spin", { repeat: { kind: "times", value: 2500 } }], ["emphasis", "growShrink", { amount: 150 }], ["emphasis", "fillColor", { color: "FF0000" }],
      ["emphasis", "desaturate", {}], ["emphasis", "transparency", { amount: 50 }], ["exit", "fade", { rewind: true }], ["exit", "flyIn", {}],
      ["path", "pathCustom", { path: "M 0 0 L 0.25 0.1 E" }],
    ];
    const slides: Slide[] = [];
    for (let i = 0; i < effects.length; i += 4) {
      const shapes = [0, 1, 2, 3].map((k) => text(next(), 20 + k * 230));
      const animations = effects.slice(i, i + 4).map(([kind, effect, extra], k) => anim({ id: next(), shape: shapes[k]!.id, kind, effect, durationMs: 400, trigger: k % 2 ? "afterPrevious" : "onClick", ...extra }));
      animations.push(anim({ id: next(), shape: shapes[0]!.id, kind: "emphasis", effect: "teeter", startOn: { kind: "click", value: shapes[3]!.id } }));
      slides.push(slide(next(), { shapes, animations, transition: { kind: (["push", "cube", "split", "fade"] as const)[(i / 4) % 4]!, durationMs: 500 } }));
    }
    const dir = mkdtempSync(join(tmpdir(), "dravo-generated-"));
    try {
      writeFileSync(join(dir, "deck.json"), JSON.stringify(deckOf(slides)));
      execFileSync(join(buildDir, "bin", "dravo-tool"), ["pptx", "write", join(dir, "deck.json"), join(dir, "deck.pptx")]);
      return readFileSync(join(dir, "deck.pptx"));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }

  it("steps through every click step to the end and back, with no page error", async () => {
    const opened = await call<{ ids: number[] } | { error: string }>("openDeck", generated().toString("base64"), "generated.pptx");
    expect("ids" in opened && opened.ids.length).toBe(4);
    pageErrors.length = 0;
    await call("mountPlayer");
    const steps: string[] = [];
    for (let i = 0; i < 60 && (await attr(presenter(), "data-ended")) !== "1"; i++) {
      await key("ArrowRight");
      await page.clock.runFor(1000);
      steps.push(`${await attr(presenter(), "data-index")}.${await attr(presenter(), "data-step")}`);
    }
    expect(await attr(presenter(), "data-ended")).toBe("1");
    // The timing trees came back: each slide has its click steps.
    expect(steps.filter((s) => s.endsWith(".0")).length).toBe(3);
    expect(steps.length).toBeGreaterThan(8);
    for (let i = 0; i < 60 && (await attr(presenter(), "data-index")) + "." + (await attr(presenter(), "data-step")) !== "0.0"; i++) {
      await key("ArrowLeft");
      await page.clock.runFor(100);
    }
    expect([await attr(presenter(), "data-index"), await attr(presenter(), "data-step")]).toEqual(["0", "0"]);
    expect(pageErrors).toEqual([]);
    await call("unmount");
  });
});
