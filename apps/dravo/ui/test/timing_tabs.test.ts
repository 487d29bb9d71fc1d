// The Transitions and Animations tabs in Chromium over a real dravo-core:
// which slides a transition goes to, a custom motion path that adds nothing
// until it is drawn, the painter's one-shot and sticky arming, and a sound
// file chosen from the sound menu.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { CoreProcess as Core, openPage } from "./harness.mjs";
import { entryCaller, startEntryPage, stopEntryPage } from "./entry_page";
import { EMU_PER_PX } from "../src/render/geometry/units";

const EMU = EMU_PER_PX;

let browser: Browser;
let page: Page;
let core: Core;
/** Every "apply" command the page sent since the last mark. */
let applied: Record<string, unknown>[] = [];
const errors: string[] = [];

beforeAll(async () => {
  ({ browser, page, core } = await startEntryPage({ entry: "timing-entry.tsx", name: "TimingPage", binding: "__timingDispatch", viewport: { width: 1600, height: 1000 }, errors, onApply: (command: Record<string, unknown>) => void applied.push(command) }));
  page.setDefaultTimeout(5000);
});
afterAll(async () => {
  await stopEntryPage({ browser, core });
  expect(errors).toEqual([]);
});
beforeEach(() => {
  applied = [];
});

const call = entryCaller(() => page, "TimingPage");
const settle = async () => {
  await call("settled");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await call("settled");
};

type Box = { x: number; y: number; w: number; h: number };
const rect = (id: number, b: Box) => ({
  id,
  name: `Box ${id}`,
  transform: { x: b.x * EMU, y: b.y * EMU, w: b.w * EMU, h: b.h * EMU, rotationDeg: 0 },
  kind: { kind: "auto", value: { geometry: "rect" } },
  fill: { kind: "solid", value: { kind: "rgb", value: "4472C4" } },
});

async function mount(count: number, shapes: unknown[] = []): Promise<number[]> {
  const ids = await call<number[]>("mount", count, shapes);
  await settle();
  applied = [];
  return ids;
}

type SlideInfo = { id: number; transition: unknown; animations: { shape: number; effect: string }[] };
const slides = () => call<SlideInfo[]>("slides");
type PageState = { painter: { source: number; sticky: boolean } | null; pathDraw: boolean; selection: number[]; toasts: string[] };
const state = () => call<PageState>("state");

/** A point of the slide (slide pixels at scale 1) on the page. */
async function onStage(x: number, y: number) {
  const box = (await page.getByTestId("stage-box").boundingBox())!;
  return { x: box.x + x, y: box.y + y };
}
async function clickStage(x: number, y: number) {
  const p = await onStage(x, y);
  await page.mouse.click(p.x, p.y);
  await settle();
}

const ribbonTab = (id: string) => page.locator(`[role=tab][data-ribbon-tab="${id}"]`);
const inlineTransition = (kind: string) => page.getByRole("group", { name: "Transitions", exact: true }).locator(`[data-gallery-item="${kind}"]`);

describe("the Transitions tab", () => {
  it("sends Fade to both selected slides when the current one is among them, else only to the current slide", async () => {
    const [a, b, c] = await mount(3);
    await call("focusSlides", b, [a, b]);
    await ribbonTab("transitions").click();
    await inlineTransition("fade").click();
    await settle();
    const fade = { kind: "fade", durationMs: 700, advanceOnClick: true };
    expect(applied).toEqual([{ type: "setTransition", slides: [a, b], transition: fade }]);
    expect((await slides()).map((s) => s.transition)).toEqual([fade, fade, null]);
    await expect.poll(() => inlineTransition("fade").getAttribute("aria-pressed")).toBe("true");

    applied = [];
    await call("focusSlides", c, [a, b]);
    await settle();
    await inlineTransition("fade").click();
    await settle();
    expect(applied).toEqual([{ type: "setTransition", slides: [c], transition: fade }]);
  });

  it("types a duration, steps it and reverts a rejected text", async () => {
    const [a] = await mount(1);
    await call("focusSlides", a, [a]);
    await ribbonTab("transitions").click();
    await inlineTransition("push").click();
    await settle();
    const field = page.getByTestId("spin-Duration (s)").getByRole("textbox");
    await field.fill("2,5");
    await field.press("Enter");
    await settle();
    expect((await slides())[0].transition).toMatchObject({ kind: "push", durationMs: 2500 });
    await expect.poll(() => field.inputValue()).toBe("2.5");
    await field.fill("-1");
    await field.press("Tab");
    await settle();
    await expect.poll(() => field.inputValue()).toBe("2.5");
    await page.getByRole("button", { name: "Duration (s) +" }).click();
    await settle();
    expect((await slides())[0].transition).toMatchObject({ durationMs: 2750 });
  });

  it("sends a chosen sound file and offers Loop only while it plays", async () => {
    const [a] = await mount(1);
    await call("focusSlides", a, [a]);
    await ribbonTab("transitions").click();
    await page.getByRole("button", { name: "Sound", exact: true }).click();
    expect(await page.getByTestId("menu-sound-loop").isDisabled()).toBe(true);
    const chooser = page.waitForEvent("filechooser");
    await page.getByTestId("menu-sound-file").click();
    await (await chooser).setFiles({ name: "chime.wav", mimeType: "", buffer: Buffer.from("RIFF0000WAVE") });
    await expect.poll(() => applied.length).toBe(1);
    expect(applied[0]).toEqual({ type: "setTransitionSound", slides: [a], contentType: "audio/wav", bytesBase64: Buffer.from("RIFF0000WAVE").toString("base64"), loop: false });
    await settle();
    await expect.poll(() => page.getByTestId("transition-sound").textContent()).toBe("Other Sound…");
    await page.getByRole("button", { name: "Sound", exact: true }).click();
    expect(await page.getByTestId("menu-sound-loop").isDisabled()).toBe(false);
    await page.getByTestId("menu-sound-loop").click();
    await settle();
    expect((await slides())[0].transition).toMatchObject({ sound: { kind: "play", value: { loop: true } } });
  });
});

describe("the Animations tab", () => {
  const four = [rect(11, { x: 100, y: 100, w: 100, h: 100 }), rect(12, { x: 300, y: 100, w: 100, h: 100 }),
    rect(13, { x: 500, y: 100, w: 100, h: 100 }), rect(14, { x: 700, y: 100, w: 100, h: 100 })];

  async function addFade(shape: number) {
    await call("selectShapes", [shape]);
    await call("showTab", "animations");
    await settle();
    await page.getByRole("button", { name: "Add animation" }).click();
    await page.getByTestId("animation-gallery").locator('[data-anim-section="entrance"] [data-gallery-item="fade"]').click();
    await settle();
  }

  it("Custom motion path arms drawing and adds nothing until the path is drawn", async () => {
    await mount(1, four);
    await call("selectShapes", [11]);
    await call("showTab", "animations");
    await settle();
    await page.getByRole("button", { name: "Add animation" }).click();
    await page.getByTestId("animation-gallery").locator('[data-anim-section="path"] [data-gallery-item="pathCustom"]').click();
    await settle();
    expect((await state()).pathDraw).toBe(true);
    expect(applied).toEqual([]);
    expect((await slides())[0].animations).toEqual([]);
    const from = await onStage(150, 300);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let i = 1; i <= 8; i++) await page.mouse.move(from.x + i * 30, from.y + i * 10);
    await page.mouse.up();
    await settle();
    expect((await state()).pathDraw).toBe(false);
    expect((await slides())[0].animations.map((x) => [x.shape, x.effect])).toEqual([[11, "pathCustom"]]);
  });

  it("a double-clicked painter stays armed over three shapes; a single click paints once", async () => {
    await mount(1, four);
    await addFade(11);
    await call("selectShapes", [11]);
    await settle();
    const painter = page.getByRole("button", { name: "Animation Painter" });
    await painter.dblclick();
    await expect.poll(async () => (await state()).painter).toEqual({ source: 11, sticky: true });
    for (const [x, id] of [[350, 12], [550, 13], [750, 14]] as const) {
      await clickStage(x, 150);
      expect((await state()).selection).toEqual([id]);
      expect((await state()).painter).toEqual({ source: 11, sticky: true });
    }
    await expect.poll(() => painter.getAttribute("aria-pressed")).toBe("true");
    expect((await slides())[0].animations.map((x) => [x.shape, x.effect])).toEqual([[11, "fade"], [12, "fade"], [13, "fade"], [14, "fade"]]);

    await call("selectShapes", [11]);
    await settle();
    if ((await state()).painter) await painter.click();
    await expect.poll(async () => (await state()).painter).toBeNull();
    await painter.click();
    await expect.poll(async () => (await state()).painter).toEqual({ source: 11, sticky: false });
    await clickStage(350, 150);
    expect((await state()).painter).toBeNull();
  });
});

describe("the document window", () => {
  it("offers both tabs, sends a transition from the gallery and opens its sound chooser", async () => {
    const o = await openPage(browser, { viewport: { width: 1800, height: 900 } });
    const windowErrors: string[] = [];
    o.page.on("pageerror", (e: Error) => windowErrors.push(String(e)));
    try {
      const p = o.page;
      await p.getByTestId("canvas-area").waitFor();
      await p.locator("[data-ribbon-tab=transitions]").click();
      await p.getByRole("group", { name: "Transitions", exact: true }).locator('[data-gallery-item="fade"]').click();
      const sent = () => o.calls
        .filter((c: { command: string }) => c.command === "dispatch")
        .map((c: { args: { request: string } }) => JSON.parse(c.args.request) as { type: string; command?: { type: string } })
        .filter((r) => r.type === "apply")
        .map((r) => r.command!.type);
      await expect.poll(sent).toContain("setTransition");
      await p.getByRole("button", { name: "Sound", exact: true }).click();
      const chooser = p.waitForEvent("filechooser");
      await p.getByTestId("menu-sound-file").click();
      expect((await chooser).element()).toBeTruthy();
      await p.locator("[data-ribbon-tab=animations]").click();
      await expect.poll(() => p.getByRole("button", { name: "Add animation" }).isDisabled()).toBe(true);
    } finally {
      await o.close();
    }
    expect(windowErrors).toEqual([]);
  });
});
