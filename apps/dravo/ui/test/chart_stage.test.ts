// A chart shape on the Konva stage in Chromium: painted from its scene, hit
// through one rectangle, and no scene built while the chart, the size to
// 0.1 px and the palette stay the same.
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import type { ChartShape } from "../src/platform/model/generated";
import { chartBundle } from "./chart-bundle.mjs";
import { launchBrowser } from "./harness.mjs";

let browser: Browser;
let page: Page;
beforeAll(async () => {
  browser = await launchBrowser();
  page = await browser.newPage({ deviceScaleFactor: 1 });
  await page.setContent('<!doctype html><html><body style="margin:0"><div id="root"></div></body></html>');
  await page.addScriptTag({ content: await chartBundle(resolve(__dirname, "chart-stage-entry.tsx"), "ChartStage") });
});
afterAll(async () => {
  await browser?.close();
});

const shape: ChartShape = {
  chart: {
    kind: { type: "bar", direction: "column", grouping: "clustered" },
    series: [{ values: { type: "ref", formula: "A" } }, { values: { type: "ref", formula: "B" } }],
    axes: { cat: {}, val: { majorGridlines: true } },
    legend: { position: "right" },
  },
  data: { categories: ["a", "b", "c"], series: [{ name: "S1", values: [1, 3, 2] }, { name: "S2", values: [2, 1, 4] }] },
};

interface StageApi {
  render(shape: ChartShape, x: number, w: number, h: number, theme: Record<string, string>): void;
  builds(): number;
  hitAt(x: number, y: number): string | null;
  painted(): number;
}

async function step(shapeArg: ChartShape | "same", x: number, w: number, h: number, theme: Record<string, string>) {
  return page.evaluate(
    async ({ shapeArg, x, w, h, theme, first }) => {
      const api = (window as unknown as { chartStage: StageApi; lastShape?: ChartShape }).chartStage;
      const w2 = window as unknown as { lastShape?: ChartShape };
      if (shapeArg !== "same") w2.lastShape = shapeArg;
      api.render(w2.lastShape ?? first, x, w, h, theme);
      // Konva paints on the next frame.
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      return { builds: api.builds(), painted: api.painted(), hit: api.hitAt(x + w / 2, 20 + h / 2), miss: api.hitAt(x + w + 20, 20 + h / 2) };
    },
    { shapeArg, x, w, h, theme, first: shape },
  );
}

describe("a chart shape on the stage", () => {
  it("paints its scene, is hit through its rectangle and reuses the scene while nothing it depends on changes", async () => {
    const theme = { accent1: "4472C4", accent2: "ED7D31" };
    const first = await step(shape, 10, 400, 300, theme);
    expect(first.builds).toBe(1);
    expect(first.painted).toBeGreaterThan(5000);
    expect(first.hit).toBe("chart-hit");
    expect(first.miss).toBeNull();
    // Panning, and a size change below 0.05 px: the same scene.
    expect((await step("same", 60, 400, 300, { ...theme })).builds).toBe(1);
    expect((await step("same", 60, 400.04, 299.97, theme)).builds).toBe(1);
    // A new size, a new palette, a new chart record: one scene each.
    expect((await step("same", 60, 420, 300, theme)).builds).toBe(2);
    expect((await step("same", 60, 420, 300, { ...theme, accent1: "112233" })).builds).toBe(3);
    expect((await step({ ...shape, chart: { ...shape.chart, gapWidth: 50 } }, 60, 420, 300, { ...theme, accent1: "112233" })).builds).toBe(4);
  });
});
