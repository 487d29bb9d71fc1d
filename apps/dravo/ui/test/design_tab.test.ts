// The Design tab and the background pane in chromium over the real document
// core: the slide size question, Apply to all, Reset, and a saved theme
// imported back.
import type { Browser, Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { withWindow, type Opened } from "./window_page";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

type Request = Record<string, unknown>;

const VIEWPORT = { width: 1800, height: 900 };

const withPage = <T,>(f: (o: Opened) => Promise<T>, commands: Record<string, (args: Request) => unknown> = {}) =>
  withWindow(browser, async (o) => {
    await o.page.getByTestId("quick-shapes").waitFor();
    return f(o);
  }, { viewport: VIEWPORT, commands });

/** Every request the page sent the core since call `from`, an applied command as itself. */
function requests(o: Opened, from = 0): Request[] {
  return o.calls
    .slice(from)
    .filter((c: { command: string }) => c.command === "dispatch")
    .map((c: { args: { request: string } }) => JSON.parse(c.args.request) as Request)
    .map((r: Request) => (r.type === "apply" ? (r.command as Request) : r));
}
const ofType = (o: Opened, type: string, from = 0) => requests(o, from).filter((r) => r.type === type);

/** The core's presentation now, asked outside the page. */
async function presentation(o: Opened): Promise<Request> {
  return o.page.evaluate(async () => {
    const bridge = (window as unknown as { __corvaneBridge: { invoke(c: string, a: unknown): Promise<string> } }).__corvaneBridge;
    const reply = await bridge.invoke("dispatch", { request: JSON.stringify({ type: "getPresentation" }) });
    return (JSON.parse(reply) as { ok: { presentation: Request } }).ok.presentation;
  });
}

const designTab = (p: Page) => p.locator("[data-ribbon-tab=design]").click();

async function chooseSize(p: Page, name: string) {
  await p.getByRole("button", { name: "Slide Size", exact: true }).click();
  await p.getByRole("menuitemradio", { name }).click();
}

/** Adds a blank slide after the first and deletes the first, leaving one slide without shapes. */
async function emptyDeck(o: Opened) {
  const p = o.page;
  await p.getByRole("button", { name: "Slide layouts" }).click();
  await p.getByTestId("layout-gallery").getByRole("button", { name: "Blank", exact: true }).click();
  await expect.poll(() => p.getByTestId("thumbnail").count()).toBe(2);
  await p.getByTestId("thumbnail").first().click();
  await p.getByRole("button", { name: "Delete slide", exact: true }).click();
  await expect.poll(() => p.getByTestId("thumbnail").count()).toBe(1);
}

describe("the Design tab", () => {
  it("Standard on a deck with shapes asks Maximize or Ensure Fit; on empty slides it changes at once", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await designTab(p);
      let from = o.calls.length;
      await chooseSize(p, "Standard (4:3)");
      await p.getByTestId("dialog-slideScale").waitFor();
      expect(ofType(o, "setSlideSize", from)).toEqual([]);
      await p.getByTestId("slide-scale-fit").click();
      await expect.poll(() => ofType(o, "setSlideSize", from)).toEqual([{ type: "setSlideSize", size: { width: 9144000, height: 6858000 }, scale: "fit" }]);
      expect(await p.getByTestId("dialog-slideScale").count()).toBe(0);

      await p.locator("[data-ribbon-tab=home]").click();
      await emptyDeck(o);
      await designTab(p);
      from = o.calls.length;
      await chooseSize(p, "Widescreen (16:9)");
      await expect.poll(() => ofType(o, "setSlideSize", from)).toEqual([{ type: "setSlideSize", size: { width: 12192000, height: 6858000 } }]);
      expect(await p.getByTestId("dialog-slideScale").count()).toBe(0);
      await p.getByRole("button", { name: "Slide Size", exact: true }).click();
      expect(await p.getByRole("menuitemradio", { name: "Widescreen (16:9)" }).getAttribute("aria-checked")).toBe("true");
    });
  });

  it("Save Current Theme hands the theme file to export_file, and those bytes import back as the same theme", async () => {
    const exported: Request[] = [];
    await withPage(
      async (o) => {
        const p = o.page;
        await designTab(p);
        // Another built-in theme first, so that importing back changes something.
        const gallery = p.getByTestId("themes-gallery");
        await expect.poll(() => gallery.locator("[data-gallery-item]").count()).toBeGreaterThan(1);
        const second = gallery.locator("[data-gallery-item]").nth(1);
        const name = await second.getAttribute("aria-label");
        await second.click();
        await expect.poll(async () => ((await presentation(o)).theme as { name: string }).name).toBe(name);
        const saved = (await presentation(o)).theme;

        await p.getByRole("button", { name: "More themes" }).click();
        await p.getByTestId("menu-saveTheme").click();
        await expect.poll(() => exported.length).toBe(1);
        expect(exported[0]).toMatchObject({ suggestedName: `${name}.thmx`, filterName: "Office Theme", extension: "thmx" });

        await gallery.locator("[data-gallery-item]").first().click();
        await expect.poll(async () => ((await presentation(o)).theme as { name: string }).name).not.toBe(name);
        const from = o.calls.length;
        await p.getByTestId("theme-file-input").setInputFiles({
          name: "saved.thmx", mimeType: "application/vnd.ms-officetheme", buffer: Buffer.from(String(exported[0]!.bytesBase64), "base64"),
        });
        await expect.poll(() => ofType(o, "importDesign", from).length).toBe(1);
        expect(ofType(o, "importDesign", from)[0]).toEqual({ type: "importDesign", bytesBase64: exported[0]!.bytesBase64 });
        await expect.poll(async () => (await presentation(o)).theme).toEqual(saved);
        expect(await p.getByTestId("theme-file-input").inputValue()).toBe("");
      },
      {
        export_file: (args) => {
          exported.push(args);
          return { ok: String(args.suggestedName) };
        },
      },
    );
  });
});

// The pane's choices follow the document, so a choice shows as made once
// the core has answered: click, then wait for it (Playwright's check() looks
// at once and fails when the answer is slower than the click).
async function choose(choice: Locator): Promise<void> {
  await choice.click();
  await expect.poll(() => choice.isChecked()).toBe(true);
}

describe("the background pane", () => {
  it("Apply to all from a gradient slide gives the master that gradient and no slide or layout its own", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await designTab(p);
      await p.getByRole("button", { name: "Format Background", exact: true }).click();
      const pane = p.getByTestId("bg-pane");
      await pane.waitFor();
      expect(await pane.getByTestId("bg-target").textContent()).toBe("Current slide");
      await choose(pane.getByTestId("bg-kind-gradient"));
      await pane.getByTestId("bg-gradient").waitFor();
      await pane.getByTestId("bg-preset-medium-accent2").click();
      await expect.poll(async () => ((await presentation(o)).slides as Request[])[0]!.background).toMatchObject({ kind: "gradient" });
      const own = ((await presentation(o)).slides as Request[])[0]!.background;

      // A second slide with its own pattern.
      await p.locator("[data-ribbon-tab=home]").click();
      await p.getByRole("button", { name: "Slide layouts" }).click();
      await p.getByTestId("layout-gallery").getByRole("button", { name: "Title and Content", exact: true }).click();
      await expect.poll(() => p.getByTestId("thumbnail").count()).toBe(2);
      await choose(pane.getByTestId("bg-kind-pattern"));
      await expect.poll(async () => ((await presentation(o)).slides as Request[])[1]!.background).toMatchObject({ kind: "pattern" });
      await p.getByTestId("thumbnail").first().click();

      const from = o.calls.length;
      await pane.getByTestId("bg-apply-all").click();
      await expect.poll(() => ofType(o, "compound", from).length).toBe(1);
      const pres = await presentation(o);
      expect((pres.master as Request).background).toEqual(own);
      expect((pres.slides as Request[]).filter((s) => s.background)).toEqual([]);
      expect((pres.layouts as Request[]).filter((l) => l.background)).toEqual([]);
    });
  });

  it("Reset on a slide that only hides background graphics turns hiding off", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await designTab(p);
      await p.getByRole("button", { name: "Format Background", exact: true }).click();
      const pane = p.getByTestId("bg-pane");
      const reset = pane.getByTestId("bg-reset");
      expect(await reset.isDisabled()).toBe(true);
      await choose(pane.getByTestId("bg-hide"));
      await expect.poll(async () => ((await presentation(o)).slides as Request[])[0]!.showMasterShapes).toBe(false);
      expect(((await presentation(o)).slides as Request[])[0]!.background ?? null).toBeNull();
      await expect.poll(() => reset.isDisabled()).toBe(false);
      const from = o.calls.length;
      await reset.click();
      await expect.poll(() => ofType(o, "setBackground", from)).toEqual([
        { type: "setBackground", target: { kind: "slides", value: [1] }, fill: null, hideMasterShapes: false },
      ]);
      await expect.poll(async () => ((await presentation(o)).slides as Request[])[0]!.showMasterShapes ?? true).toBe(true);
      await expect.poll(() => pane.getByTestId("bg-hide").isChecked()).toBe(false);
      expect(await reset.isDisabled()).toBe(true);
    });
  });

  it("edits gradient stops: one added after the last sits halfway to the end, Remove stops at two", async () => {
    await withPage(async (o) => {
      const p = o.page;
      await designTab(p);
      await p.getByRole("button", { name: "Format Background", exact: true }).click();
      const pane = p.getByTestId("bg-pane");
      await choose(pane.getByTestId("bg-kind-gradient"));
      const stops = pane.getByTestId("bg-stop");
      await expect.poll(() => stops.count()).toBe(3);
      await stops.nth(2).click();
      const position = pane.getByTestId("bg-stop-position");
      await position.fill("90");
      await position.press("Enter");
      await expect.poll(async () => ((((await presentation(o)).slides as Request[])[0]!.background as Request)?.value as Request)?.stops).toMatchObject([
        { pos: 0 }, { pos: 0.5 }, { pos: 0.9 },
      ]);
      await pane.getByTestId("bg-add-stop").click();
      await expect.poll(async () => ((((await presentation(o)).slides as Request[])[0]!.background as Request).value as Request).stops).toMatchObject([
        { pos: 0 }, { pos: 0.5 }, { pos: 0.9 }, { pos: 0.95 },
      ]);
      expect(await stops.nth(3).getAttribute("aria-pressed")).toBe("true");
      await pane.getByTestId("bg-remove-stop").click();
      await pane.getByTestId("bg-remove-stop").click();
      await expect.poll(() => stops.count()).toBe(2);
      expect(await pane.getByTestId("bg-remove-stop").isDisabled()).toBe(true);
    });
  });
});

