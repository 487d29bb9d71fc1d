// The shipped catalogues in the real page: German chosen in the backstage's
// picker turns the ribbon, a dialog and the reader's warnings German
// without a reload; Polish loads its two modules once and reads its plural
// forms; the longest languages' labels fit the Home ribbon and the Options
// dialog at 1280 × 800 (or are cut with an ellipsis and carry the whole
// text as their tooltip); every large ribbon button of the seven main tabs
// holds its label, in English and in every other language, with long
// words broken only where a hyphen shows.
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page, Request } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { cloneDir, hasShellCommandMode, launchBrowser } from "./harness.mjs";
import { pressFileShortcut, withWindow } from "./window_page";

const corpus = join(process.env.DRAVO_SHARED_DIR ?? join(cloneDir, "..", "shared"), "corpus", "pptx");
const i18n = join(import.meta.dirname, "..", "src", "platform", "i18n");
const catalogue = (set: "shared" | "dravo", id: string): Record<string, string> =>
  JSON.parse(readFileSync(join(i18n, "locales", set, `${id}.json`), "utf8"));
const texts = (id: string) => ({ ...catalogue("shared", id), ...catalogue("dravo", id) });
const fill = (text: string, params: Record<string, string | number>) =>
  text.replace(/\{([A-Za-z0-9_]+)\}/g, (whole, name: string) => (name in params ? String(params[name]) : whole));

let browser: Browser;
beforeAll(async () => {
  mkdirSync(screens, { recursive: true });
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

const VIEWPORT = { width: 1280, height: 800 };
// The pictures of the longest languages' ribbon and Options dialog, kept for a look.
const screens = join(process.env.DRAVO_BUILD_DIR ?? join(cloneDir, "build"), "ui-screens");

/** Chooses the language in the backstage's picker and waits until the backstage speaks it. */
async function chooseInBackstage(page: Page, id: string) {
  await page.locator("[data-ribbon-tab=file]").click();
  await page.getByTestId("backstage").waitFor();
  await page.getByTestId("backstage").getByTestId("language-select").locator("select").selectOption(id);
  await expect.poll(() => page.getByTestId("backstage-back").getAttribute("aria-label")).toBe(texts(id)["backstage.back"]);
}

async function leaveBackstage(page: Page) {
  await page.getByTestId("backstage-back").click();
  await page.getByTestId("backstage").waitFor({ state: "detached" });
}

describe.skipIf(!hasShellCommandMode())("the shipped languages", () => {
  it("German from the backstage's picker: the ribbon, the Options dialog and the reader's warnings, without a reload", async () => {
    if (!existsSync(corpus)) throw new Error(`needs the shared PPTX corpus: ${corpus} is missing`);
    const de = texts("de");
    const chunks: string[] = [];
    await withWindow(
      browser,
      async (o) => {
        o.page.on("request", (r: Request) => chunks.push(new URL(r.url()).pathname));
        await o.page.getByTestId("canvas-area").waitFor();
        await o.page.evaluate(() => ((window as { __sameDocument?: boolean }).__sameDocument = true));
        await chooseInBackstage(o.page, "de");
        await o.page.getByTestId("backstage").getByText(de["backstage.options"], { exact: true }).click();
        const options = o.page.getByRole("dialog", { name: de["settings.title"] });
        await options.waitFor();
        await o.page.keyboard.press("Escape");
        await options.waitFor({ state: "detached" });
        if (await o.page.getByTestId("backstage").count()) await leaveBackstage(o.page);
        const tabs = o.page.getByRole("tablist");
        for (const key of ["tab.insert", "dravo.tab.transitions", "dravo.tab.animations", "dravo.tab.slideShow"])
          await tabs.getByText(de[key], { exact: true }).waitFor();

        await pressFileShortcut(o.page, "Control+o", o.page.getByTestId("warnings"));
        const shown = await o.page.getByTestId("warnings").textContent();
        const template = de["reader.pptx.chart.elementsDropped"];
        expect(shown).toContain(fill(de["status.warnings.one"], { count: 1, first: "" }).trim());
        expect(shown).toContain(template.split("{")[0].trim());
        // German is built in: no catalogue module was fetched for it, and the page was never loaded again.
        expect(chunks.filter((p) => /^\/assets\/de-[^/]+\.js$/.test(p))).toEqual([]);
        expect(await o.page.evaluate(() => (window as { __sameDocument?: boolean }).__sameDocument)).toBe(true);
      },
      { viewport: VIEWPORT, dialogAnswers: [join(corpus, "cht-category-access.pptx")] as never[] },
    );
  });

  it("Polish loads its two modules once and reads {count} for 1, 2, 5 and 22 slides", async () => {
    const pl = texts("pl");
    const forms = new Intl.PluralRules("pl-PL");
    const chunks: string[] = [];
    await withWindow(
      browser,
      async (o) => {
        o.page.on("request", (r: Request) => chunks.push(new URL(r.url()).pathname));
        await o.page.getByTestId("slide-list").waitFor();
        await chooseInBackstage(o.page, "pl");
        await leaveBackstage(o.page);
        expect(chunks.filter((p) => /^\/assets\/pl-[^/]+\.js$/.test(p))).toHaveLength(2);

        let slides = 1;
        for (const count of [1, 2, 5, 22]) {
          while (slides < count) {
            await o.page.getByTestId("slide-list-add").click();
            await o.page.getByRole("menuitem").first().click();
            slides++;
            // The list keeps only the rows near view in the document; each row tells the count.
            await expect.poll(() => o.page.getByTestId("slide-list").locator("[role=option]").first().getAttribute("aria-setsize")).toBe(String(slides));
          }
          await pressFileShortcut(o.page, "Control+p", o.page.getByTestId("print-range"));
          await o.page.getByTestId("print-range").fill("99");
          const expected = fill(pl[`print.range.pages.${forms.select(count)}`], { count });
          await expect.poll(() => o.page.getByTestId("print-problem").textContent()).toBe(expected);
          await leaveBackstage(o.page);
        }
        expect(chunks.filter((p) => /^\/assets\/pl-[^/]+\.js$/.test(p))).toHaveLength(2);
      },
      { viewport: VIEWPORT },
    );
  });

  // Every text of the region drawn whole inside the boxes that clip it, or
  // cut with an ellipsis under a tooltip that holds the whole text.
  async function clippedTexts(page: Page, selector: string): Promise<string[]> {
    return page.evaluate((selector) => {
      const clipped: string[] = [];
      for (const region of document.querySelectorAll(selector)) {
        const walker = document.createTreeWalker(region, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const text = node.textContent?.trim() ?? "";
          const element = node.parentElement;
          if (!text || !element) continue;
          const range = document.createRange();
          range.selectNodeContents(node);
          const box = range.getBoundingClientRect();
          if (box.width === 0 || box.height === 0) continue;
          // What a box scrolls to is shown when it is scrolled there: past a
          // scrolling box, only the sides it does not scroll can cut.
          const scrolls = (overflow: string) => overflow === "auto" || overflow === "scroll";
          let scrolledAcross = false;
          let scrolledDown = false;
          for (let clip: HTMLElement | null = element; clip && clip !== document.body; clip = clip.parentElement) {
            const style = getComputedStyle(clip);
            if (style.overflowX === "visible" && style.overflowY === "visible") continue;
            const edge = clip.getBoundingClientRect();
            scrolledAcross ||= scrolls(style.overflowX);
            scrolledDown ||= scrolls(style.overflowY);
            const across = scrolledAcross || (box.left >= edge.left - 1 && box.right <= edge.right + 1);
            const down = scrolledDown || (box.top >= edge.top - 1 && box.bottom <= edge.bottom + 1);
            if (across && down) continue;
            const cut = getComputedStyle(element).textOverflow === "ellipsis" || getComputedStyle(clip).textOverflow === "ellipsis";
            const tip = element.closest("[title]")?.getAttribute("title") ?? "";
            if (!(cut && tip.includes(text))) clipped.push(text);
            break;
          }
        }
      }
      return clipped;
    }, selector);
  }

  it.each(["de", "fi"])("%s: the Home ribbon and the Options dialog at 1280 × 800 cut no label", async (id) => {
    const own = texts(id);
    await withWindow(
      browser,
      async (o) => {
        await o.page.getByTestId("canvas-area").waitFor();
        await chooseInBackstage(o.page, id);
        await leaveBackstage(o.page);
        await o.page.getByRole("tablist").getByText(own["tab.home"], { exact: true }).click();
        await o.page.screenshot({ path: join(screens, `home-ribbon-${id}.png`) });
        expect(await clippedTexts(o.page, "[data-testid=ribbon]")).toEqual([]);
        await o.page.locator("[data-ribbon-tab=file]").click();
        await o.page.getByTestId("backstage").getByText(own["backstage.options"], { exact: true }).click();
        const options = o.page.getByRole("dialog", { name: own["settings.title"] });
        await options.waitFor();
        await o.page.screenshot({ path: join(screens, `options-${id}.png`) });
        expect(await clippedTexts(o.page, "[role=dialog]")).toEqual([]);
      },
      { viewport: VIEWPORT },
    );
  });

  // The tabs every document has, by id.
  const MAIN_TABS = ["home", "insert", "design", "transitions", "animations", "slideShow", "view"];
  const english = { ...JSON.parse(readFileSync(join(i18n, "shared.en.json"), "utf8")), ...JSON.parse(readFileSync(join(i18n, "dravo.en.json"), "utf8")) } as Record<string, string>;
  const LANGUAGES = ["bg", "cs", "da", "de", "el", "es", "et", "fi", "fr", "ga", "hr", "hu", "it", "lt", "lv", "mt", "nl", "pl", "pt", "ro", "sk", "sl", "sv"];

  interface Measured { readonly text: string; readonly lines: number; readonly faults: string[] }

  /**
   * The large buttons' labels in the ribbon's panel, each with the lines it
   * is drawn on and what is wrong with it: wider or taller than its box
   * (so cut off), not inside its button, or a line that ends inside a word
   * with no hyphen drawn (a break after a space, a hyphen or a soft hyphen
   * is a word's end or a hyphen shown).
   */
  const largeLabels = (page: Page): Promise<Measured[]> =>
    page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>("[data-testid=ribbon-panel] [data-large-label]")].map((label) => {
        const faults: string[] = [];
        const text = label.textContent ?? "";
        if (label.scrollWidth > label.clientWidth) faults.push(`wider than its box (${label.scrollWidth} > ${label.clientWidth} px)`);
        if (label.scrollHeight > label.clientHeight) faults.push(`taller than its box (${label.scrollHeight} > ${label.clientHeight} px)`);
        const outer = label.closest("button")!.getBoundingClientRect();
        const inner = label.getBoundingClientRect();
        if (inner.left < outer.left - 0.5 || inner.right > outer.right + 0.5 || inner.top < outer.top - 0.5 || inner.bottom > outer.bottom + 0.5)
          faults.push(`outside its button (${inner.top.toFixed(1)}–${inner.bottom.toFixed(1)} in ${outer.top.toFixed(1)}–${outer.bottom.toFixed(1)})`);
        // Each drawn character's line, in the order of the text.
        const chars: { at: number; top: number }[] = [];
        const walker = document.createTreeWalker(label, NodeFilter.SHOW_TEXT);
        let offset = 0;
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const range = document.createRange();
          for (let i = 0; i < node.textContent!.length; i++) {
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            // The last box: a hyphen drawn at a soft hyphen's break is also
            // a box of the character after it, on the line before.
            const boxes = [...range.getClientRects()].filter((b) => b.width > 0);
            if (boxes.length > 0) chars.push({ at: offset + i, top: boxes[boxes.length - 1].top });
          }
          offset += node.textContent!.length;
        }
        let lines = chars.length > 0 ? 1 : 0;
        for (let i = 1; i < chars.length; i++) {
          if (chars[i].top <= chars[i - 1].top + 2) continue;
          lines++;
          const between = text.slice(chars[i - 1].at, chars[i].at);
          if (!/[\s\u00ad\-‐–/]/u.test(between)) faults.push(`cut mid-word at "${text.slice(0, chars[i].at)}|"`);
        }
        return { text, lines, faults };
      }),
    );

  /** Shows each main tab in turn and measures its large labels: [tab, label] for each fault, and every label seen. */
  async function measureTabs(page: Page) {
    const faults: string[] = [];
    const seen: Measured[] = [];
    for (const tab of MAIN_TABS) {
      await page.locator(`[data-ribbon-tab=${tab}]`).click();
      await expect.poll(() => page.getByTestId("ribbon-panel").locator("[data-tab-waiting]").count()).toBe(0);
      // Wide enough that no group folds: every large button is in the strip.
      expect(await page.getByTestId("ribbon-panel").locator("[data-folded]").count()).toBe(0);
      for (const label of await largeLabels(page)) {
        seen.push(label);
        for (const fault of label.faults) faults.push(`${tab}: "${label.text}": ${fault}`);
      }
    }
    return { faults, seen };
  }

  it("every large ribbon button of the main tabs holds its label, in English and every other language", async () => {
    await withWindow(
      browser,
      async (o) => {
        await o.page.getByTestId("canvas-area").waitFor();
        const inEnglish = await measureTabs(o.page);
        expect(inEnglish.faults).toEqual([]);
        // English has labels on two lines, each inside its button.
        expect(inEnglish.seen.filter((l) => l.lines === 2).map((l) => l.text)).toContain(english["dravo.fromBeginning"]);
        // Every other language: the long ones (German, Swedish, Finnish,
        // Dutch, and those whose labels run over 1.3 times the English)
        // most of all, but a single long word can break any.
        const faults: string[] = [];
        for (const id of LANGUAGES) {
          await chooseInBackstage(o.page, id);
          await leaveBackstage(o.page);
          await expect.poll(() => o.page.evaluate(() => document.documentElement.lang)).toBe(id);
          faults.push(...(await measureTabs(o.page)).faults.map((f) => `${id}: ${f}`));
        }
        expect(faults).toEqual([]);
      },
      { viewport: { width: 2400, height: 900 } },
    );
  }, 600_000);
});
