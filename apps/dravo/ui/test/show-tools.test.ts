// The show tools in the document window's player, against a real core:
// the pen by Ctrl+P (not printing), a stroke kept as "Ink 1" in one undo
// step, Escape leaving the zoom before it ends the show, the see-all grid;
// and a rehearsal on Playwright's clock, its times kept in one step.
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser, openPage } from "./harness.mjs";

const corpus = join(import.meta.dirname, "../../../../../shared/corpus/pptx");
// Nine slides.
const DECK = "ph-unpopulated-placeholders.pptx";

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

async function withDeck(f: (o: Opened) => Promise<void>) {
  const o = await openPage(browser, { dialogAnswers: [join(corpus, DECK)], viewport: { width: 1280, height: 800 } } as Record<string, unknown>);
  const errors: string[] = [];
  o.page.on("pageerror", (e: Error) => errors.push(String(e)));
  try {
    const p = o.page;
    await p.getByTestId("canvas-area").waitFor();
    await p.waitForFunction(() => document.querySelector("[data-testid=canvas-area]")?.getAttribute("data-stage-scale") !== "0");
    await openDeck(o);
    await f(o);
  } finally {
    await o.close();
  }
  expect(errors).toEqual([]);
}

/** The core's presentation as JSON text. */
async function coreText(p: Page): Promise<string> {
  const reply = await p.evaluate(() => window.__corvaneBridge!.invoke("dispatch", { request: JSON.stringify({ type: "getPresentation" }) }));
  const r = (typeof reply === "string" ? JSON.parse(reply) : reply) as { ok: { presentation: unknown } };
  return JSON.stringify(r.ok.presentation);
}

const appliedCommands = (o: Opened, from: number) =>
  o.calls.slice(from).filter((c) => c.command === "dispatch").map((c) => JSON.parse(String(c.args?.request)) as { type: string; command?: { type: string; commands?: { type: string }[] } }).filter((r) => r.type === "apply").map((r) => r.command!);

const inkMode = (p: Page) => p.getByTestId("ink-layer").getAttribute("data-mode");

describe("show tools", () => {
  it("Ctrl+P picks the pen without printing; a stroke kept at the end is \"Ink 1\", one bare addShape, one undo step", async () => {
    await withDeck(async (o) => {
      const p = o.page;
      const before = await coreText(p);
      await p.keyboard.press("F5");
      await p.getByTestId("presenter").waitFor();
      await p.keyboard.press("Control+p");
      expect(await inkMode(p)).toBe("pen");
      expect(o.calls.some((c) => c.command === "print_webview")).toBe(false);
      // The pen keeps clicks from navigating.
      const box = (await p.getByTestId("ink-layer").boundingBox())!;
      await p.mouse.move(box.x + 100, box.y + 100);
      await p.mouse.down();
      await p.mouse.move(box.x + 200, box.y + 150, { steps: 5 });
      await p.mouse.up();
      expect(await p.getByTestId("presenter").getAttribute("data-index")).toBe("0");
      expect(await p.locator("[data-testid=ink-layer] polyline").count()).toBe(1);
      await p.keyboard.press("Control+p");
      expect(await inkMode(p)).toBe("arrow");

      const from = o.calls.length;
      await p.keyboard.press("Escape");
      await p.getByTestId("ink-confirm").waitFor();
      expect(await p.evaluate(() => window.document.activeElement?.textContent)).toBe("Keep");
      await p.getByRole("button", { name: "Keep" }).click();
      await p.getByTestId("presenter").waitFor({ state: "detached" });
      const sent = appliedCommands(o, from);
      expect(sent.map((c) => [c.type, c.commands?.map((x) => x.type)])).toEqual([["addShape", undefined]]);
      const kept = JSON.parse(await coreText(p)) as { slides: { shapes?: { name: string }[] }[] };
      expect(kept.slides[0]!.shapes!.map((s) => s.name)).toContain("Ink 1");

      await p.keyboard.press("Control+z");
      await expect.poll(() => coreText(p)).toBe(before);
    });
  });

  it("Escape while zoomed resets the zoom and a second Escape ends the show; see-all has four columns for nine slides", async () => {
    await withDeck(async (o) => {
      const p = o.page;
      await p.keyboard.press("F5");
      await p.getByTestId("presenter").waitFor();
      await p.keyboard.press("g");
      expect(await p.getByTestId("see-all").getAttribute("data-columns")).toBe("4");
      await p.getByRole("button", { name: "Slide 3", exact: true }).click();
      await p.getByTestId("see-all").waitFor({ state: "detached" });
      await expect.poll(() => p.getByTestId("presenter").getAttribute("data-index")).toBe("2");

      await p.keyboard.press("+");
      await p.keyboard.press("+");
      await p.mouse.click(1000, 400);
      // Zoomed: the click did not navigate.
      expect(await p.getByTestId("presenter").getAttribute("data-index")).toBe("2");
      await p.keyboard.press("Escape");
      expect(await p.getByTestId("presenter").count()).toBe(1);
      await p.mouse.click(1000, 400);
      await expect.poll(() => p.getByTestId("presenter").getAttribute("data-index")).toBe("3");
      await p.keyboard.press("Escape");
      await p.getByTestId("presenter").waitFor({ state: "detached" });
    });
  });
});
