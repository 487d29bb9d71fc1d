// The presenter console and its audience window as two pages of one
// browser context, with a real dravo-core behind the document window: the
// audience waits for the deck, mirrors the show and sends its clicks back;
// forged messages on the channel change nothing; media cross once per link.
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser, openPage } from "./harness.mjs";

const corpus = join(import.meta.dirname, "../../../../../shared/corpus/pptx");
// Nine slides, two pictures.
const DECK = "ph-populated-placeholders.pptx";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

type Opened = Awaited<ReturnType<typeof openPage>>;

/** Opens the deck through the open dialog (once more when the first key press found the page not ready). */
async function openDeck(o: Opened) {
  const title = `${DECK} – Corvane Dravo`;
  for (let i = 0; i < 2 && o.titles.get("main") !== title; i++) {
    await o.page.keyboard.press("Control+O");
    await expect.poll(() => o.titles.get("main"), { timeout: 8000 }).toBe(title).catch(() => undefined);
  }
  expect(o.titles.get("main")).toBe(title);
}

/** The document window with the corpus deck as the open dialog's answer. */
const openWithDeck = (): Promise<Opened> => openPage(browser, { dialogAnswers: [join(corpus, DECK)], viewport: { width: 1280, height: 800 } } as Record<string, unknown>);

/** Opens the corpus deck in the document window and starts the presenter view; answers the show id. */
async function presenting(o: Opened): Promise<string> {
  const p = o.page;
  await p.getByTestId("canvas-area").waitFor();
  await p.waitForFunction(() => document.querySelector("[data-testid=canvas-area]")?.getAttribute("data-stage-scale") !== "0");
  await openDeck(o);
  await p.keyboard.press("Alt+F5");
  await p.getByTestId("presenter-console").waitFor();
  let page = "";
  await expect.poll(() => (page = String(o.calls.find((c) => c.command === "plugin:window|create")?.args?.page ?? ""))).toMatch(/^\/index\.html\?audience=[0-9a-z]{8}$/);
  // Without a monitor list (no display here) the window opens wherever the shell puts it, 960 × 540.
  // One window, even when the show's first render is made twice.
  expect(o.calls.filter((c) => c.command === "plugin:window|create").map((c) => c.args)).toEqual([{
    label: "audience", page, title: "Corvane Dravo – Slide show", width: 960, height: 540,
  }]);
  return page.slice(page.indexOf("=") + 1);
}

/** The audience page, with a record of every presenter message on the channel. */
async function audience(o: Opened, id: string): Promise<Page> {
  const a = await o.context.newPage();
  await a.addInitScript((name: string) => {
    const w = window as unknown as { __seen: unknown[]; __tap: BroadcastChannel };
    w.__seen = [];
    w.__tap = new BroadcastChannel(name);
    w.__tap.onmessage = (e) => {
      if ((e.data as { from?: string })?.from === "presenter") w.__seen.push((e.data as { msg: unknown }).msg);
    };
  }, `corvane-dravo-presenter-${id}`);
  await a.goto(`${o.origin}/index.html?audience=${id}`);
  return a;
}

/** Posts an envelope on the channel from the audience page, as any page of the origin could. */
const forge = (a: Page, envelope: unknown) =>
  a.evaluate((e) => (window as unknown as { __tap: BroadcastChannel }).__tap.postMessage(e), envelope);

const consoleAt = (p: Page) => p.getByTestId("presenter-console").evaluate((el) => [el.getAttribute("data-index"), el.getAttribute("data-step"), el.getAttribute("data-blank")]);
const audienceAt = (a: Page) => a.getByTestId("presenter").evaluate((el) => [el.getAttribute("data-index"), el.getAttribute("data-step"), el.getAttribute("data-blank")]);
const seenKinds = (a: Page) => a.evaluate(() => (window as unknown as { __seen: { kind: string }[] }).__seen.map((m) => m.kind));
const seenMedia = (a: Page) =>
  a.evaluate(() => (window as unknown as { __seen: { kind: string; media?: [number, string][] }[] }).__seen.flatMap((m) => (m.kind === "deck" ? m.media!.map(([id]) => id) : [])));

describe("presenter and audience", () => {
  it("waits for the deck, mirrors slide, step and screen, and sends its clicks back; bye ends the show", async () => {
    const o = await openWithDeck();
    const errors: string[] = [];
    o.page.on("pageerror", (e: Error) => errors.push(String(e)));
    try {
      const id = await presenting(o);
      // An audience nobody answers keeps waiting.
      const lonely = await audience(o, "nobody1");
      await lonely.getByTestId("audience-waiting").waitFor();
      expect(await lonely.getByText("Waiting for the presentation…").count()).toBe(1);
      await lonely.close();

      const a = await audience(o, id);
      a.on("pageerror", (e: Error) => errors.push(String(e)));
      await a.getByTestId("presenter").waitFor();
      expect(await a.title()).toBe("Corvane Dravo – Slide show");
      expect(await audienceAt(a)).toEqual(["0", "0", "none"]);
      expect(await o.page.getByTestId("console-counter").textContent()).toBe("Slide 1 of 9");

      await o.page.keyboard.press("ArrowRight");
      await expect.poll(() => audienceAt(a)).toEqual(await consoleAt(o.page));
      await o.page.keyboard.press("b");
      await expect.poll(() => audienceAt(a)).toEqual([...(await consoleAt(o.page)).slice(0, 2), "black"]);
      await o.page.keyboard.press("b");
      await expect.poll(() => audienceAt(a)).toEqual([...(await consoleAt(o.page)).slice(0, 2), "none"]);

      // A click in the audience's right half advances the console.
      const before = await consoleAt(o.page);
      await a.mouse.click(1000, 400);
      await expect.poll(() => consoleAt(o.page)).not.toEqual(before);
      await expect.poll(() => audienceAt(a)).toEqual(await consoleAt(o.page));

      // The audience page going away says "bye": the console ends the show.
      await a.close({ runBeforeUnload: true });
      await o.page.getByTestId("presenter-console").waitFor({ state: "detached" });
      expect(await o.page.evaluate(() => document.documentElement.hasAttribute("data-presenting"))).toBe(false);
    } finally {
      await o.close();
    }
    expect(errors).toEqual([]);
  });

  it("the console's timers: paused time does not count, a new slide restarts the slide timer; notes sizes step and are kept", async () => {
    const o = await openWithDeck();
    try {
      const p = o.page;
      await p.clock.install();
      await p.clock.pauseAt(Date.now() + 10_000);
      await presenting(o);
      const timers = async () => [await p.getByTestId("presenter-timer").textContent(), await p.getByTestId("presenter-slide-timer").textContent()];
      await p.clock.runFor(5000);
      expect(await timers()).toEqual(["00:05", "00:05"]);
      await p.getByTestId("timer-pause").click();
      await p.clock.runFor(30_000);
      expect(await timers()).toEqual(["00:05", "00:05"]);
      expect(await p.getByTestId("timer-pause").textContent()).toBe("Resume");
      await p.getByTestId("timer-pause").click();
      await p.clock.runFor(2000);
      expect(await timers()).toEqual(["00:07", "00:07"]);
      await p.keyboard.press("ArrowRight");
      await p.clock.runFor(3000);
      expect(await timers()).toEqual(["00:10", "00:03"]);

      const notes = p.getByTestId("console-notes");
      const size = () => notes.evaluate((el: Element) => (el as HTMLElement).style.fontSize);
      expect(await size()).toBe("18px");
      const larger = p.getByRole("button", { name: "Larger notes text" });
      for (let i = 0; i < 5; i++) await larger.click();
      expect([await size(), await larger.isDisabled()]).toEqual(["40px", true]);
      expect(await p.evaluate(() => localStorage.getItem("corvane.dravo.notesSize"))).toBe("40");
    } finally {
      await o.close();
    }
  });

  it("without a second window the presenter gets the single view with the notes overlay open", async () => {
    const o = await openPage(browser, { commands: { "plugin:window|create": () => ({ err: "no window here" }) } } as Record<string, unknown>);
    try {
      const p = o.page;
      await p.getByTestId("canvas-area").waitFor();
      await p.waitForFunction(() => document.querySelector("[data-testid=canvas-area]")?.getAttribute("data-stage-scale") !== "0");
      await p.keyboard.press("Alt+F5");
      await p.getByTestId("presenter").waitFor();
      expect(await p.getByTestId("presenter-console").count()).toBe(0);
      expect(await p.getByTestId("notes-overlay").textContent()).toBe("No notes");
      // The fallback view has no show tools.
      expect(await p.getByTestId("show-toolbar").count()).toBe(0);
      await p.getByTestId("notes-overlay-toggle").click();
      expect(await p.getByTestId("notes-overlay").count()).toBe(0);
      expect(await p.getByTestId("presenter").getAttribute("data-index")).toBe("0");
      await p.keyboard.press("Escape");
      await p.getByTestId("presenter").waitFor({ state: "detached" });
    } finally {
      await o.close();
    }
  });

  it("ignores forged actions, sends media once across edits, and a second hello gets deck, state and tools again", async () => {
    const o = await openWithDeck();
    try {
      const id = await presenting(o);
      const a = await audience(o, id);
      await a.getByTestId("presenter").waitFor();
      await expect.poll(() => seenKinds(a)).toContain("state");
      const at = await consoleAt(o.page);

      for (const action of [
        { type: "print" },
        { type: "goto", index: 1e9 },
        { type: "goto", index: -1 },
        { type: "goto", index: 1.5 },
        { type: "blank", color: "red" },
        { type: "digit", digit: "12" },
      ]) await forge(a, { from: "audience", msg: { kind: "action", action } });
      await a.evaluate(() => {
        const tap = (window as unknown as { __tap: BroadcastChannel }).__tap;
        // An own "__proto__" key, as JSON text makes it, carrying a valid action.
        tap.postMessage(JSON.parse('{"from":"audience","msg":{"kind":"action","action":{"__proto__":{"type":"last"}}}}'));
        tap.postMessage(JSON.parse('{"from":"audience","msg":{"__proto__":{"kind":"bye"}}}'));
        tap.postMessage(JSON.parse('{"__proto__":{"from":"audience"},"msg":{"kind":"bye"}}'));
      });
      // A valid action after the forged ones shows they were all read and dropped.
      await forge(a, { from: "audience", msg: { kind: "action", action: { type: "goto", index: 3 } } });
      await expect.poll(() => consoleAt(o.page)).toEqual(["3", "0", "none"]);
      expect(at).toEqual(["0", "0", "none"]);

      // Ten notes edits: ten more decks, the pictures in none of them.
      const firstMedia = await seenMedia(a);
      expect(firstMedia.length).toBeGreaterThan(0);
      expect(new Set(firstMedia).size).toBe(firstMedia.length);
      const decksBefore = (await seenKinds(a)).filter((k) => k === "deck").length;
      const notes = o.page.getByTestId("console-notes");
      for (let i = 0; i < 10; i++) {
        await notes.focus();
        await o.page.keyboard.type(`n${i}`);
        await notes.blur();
        await expect.poll(async () => (await seenKinds(a)).filter((k) => k === "deck").length).toBe(decksBefore + i + 1);
      }
      expect(await seenMedia(a)).toEqual(firstMedia);
      expect(await notes.inputValue()).toBe("n0n1n2n3n4n5n6n7n8n9");

      // A reloaded audience says hello again and gets everything, media included.
      const count = (await seenKinds(a)).length;
      await forge(a, { from: "audience", msg: { kind: "hello" } });
      await expect.poll(async () => (await seenKinds(a)).slice(count)).toEqual(["deck", "state", "tools"]);
      expect((await seenMedia(a)).slice(firstMedia.length)).toEqual(firstMedia);
      await a.close();
    } finally {
      await o.close();
    }
  });
});
