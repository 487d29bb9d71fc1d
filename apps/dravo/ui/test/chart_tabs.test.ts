// The chart tabs in Chromium over a real dravo-core: a chart inserted on a
// new presentation, a style chosen from the Chart Styles gallery sent as one
// "updateChart" that the core keeps and one undo takes back.
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { CoreProcess, launchBrowser, openEntryPage } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

let browser: Browser;
let page: Page;
let core: CoreProcess;
let applied: Record<string, unknown>[] = [];

beforeAll(async () => {
  const { js, css } = await uiBundle(resolve(__dirname, "chart-tabs-entry.tsx"), "ChartTabsPage");
  browser = await launchBrowser();
  core = new CoreProcess();
  page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 1600, height: 900 } });
  await openEntryPage(page, { js, css, binding: "__chartTabsDispatch", core, onApply: (command: Record<string, unknown>) => {
    applied.push(command);
    return undefined;
  } });
});
afterAll(async () => {
  await browser?.close();
  core?.close();
});

// eslint-disable-next-line @typescript-eslint/no-explicit-any
type Api = any;
const call = <T>(fn: string, ...args: unknown[]): Promise<T> =>
  page.evaluate(([f, a]) => ((window as unknown as { ChartTabsPage: Api }).ChartTabsPage[f as string] as (...x: unknown[]) => unknown)(...(a as unknown[])), [fn, args] as const) as Promise<T>;

interface ChartJson { axes?: { val?: { delete?: boolean; majorGridlines?: boolean } }; dataLabels?: { position?: string }; gapWidth?: number }
const chartNow = async () => JSON.parse(await call<string>("chart")) as ChartJson;

describe("the Chart Design tab over the core", () => {
  it("sends one updateChart for a gallery style and undoes it in one step", async () => {
    const shape = await call<number | null>("mount", "colClustered");
    expect(shape).not.toBeNull();
    await call("settled");
    const tab = page.locator("[role=tab][data-ribbon-tab=chartDesign]");
    await expect.poll(() => tab.getAttribute("aria-selected")).toBe("true");
    const before = await chartNow();
    expect(before.axes?.val?.delete).not.toBe(true);
    applied = [];

    await page.getByRole("button", { name: "Chart Styles", exact: true }).click();
    const style = page.locator("[data-popup] [data-gallery-item='2']");
    await style.waitFor();
    // The picture is the chart renderer's drawing of the inserted chart.
    expect(await style.locator("svg").count()).toBe(1);
    await style.click();
    await call("settled");
    await expect.poll(() => page.locator("[data-popup] [data-gallery-item]").count()).toBe(0);

    expect(applied.map((c) => c.type)).toEqual(["updateChart"]);
    expect(applied[0]).toMatchObject({ shape });
    const after = await chartNow();
    expect(after.axes?.val?.delete).toBe(true);
    expect(after.dataLabels?.position).toBe("insideEnd");
    expect(after.gapWidth).toBe(50);

    await call("undo");
    await call("settled");
    expect(await chartNow()).toEqual(before);
    expect(await page.locator("[role=tab][data-ribbon-tab=chartDesign]").count()).toBe(1);
  });
});
