// The chart dialogs and the chart format pane in Chromium over a real
// dravo-core: what each OK or committed field sends, what the document
// holds after it, and that undo gives the document back byte for byte.
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { CoreProcess, launchBrowser, openEntryPage } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

let browser: Browser;
let page: Page;
let core: CoreProcess;
/** Every "apply" command the page sent since the last mount. */
let applied: Record<string, unknown>[] = [];

beforeAll(async () => {
  const { js, css } = await uiBundle(resolve(__dirname, "chart-dialogs-entry.tsx"), "ChartDialogsPage");
  browser = await launchBrowser();
  core = new CoreProcess();
  page = await browser.newPage({ deviceScaleFactor: 1, viewport: { width: 1200, height: 900 } });
  await openEntryPage(page, { js, css, binding: "__chartDialogsDispatch", core, onApply: (command: Record<string, unknown>) => {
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
  page.evaluate(([f, a]) => ((window as unknown as { ChartDialogsPage: Api }).ChartDialogsPage[f as string] as (...x: unknown[]) => unknown)(...(a as unknown[])), [fn, args] as const) as Promise<T>;

const settle = async () => {
  await call("settled");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
};
type ChartJson = { kind: Record<string, unknown>; series?: { kind?: Record<string, unknown>; axis?: string }[]; axes?: Record<string, unknown>; gapWidth?: number };
type ShapeJson = { id: number; kind: { kind: string; value: { chart: ChartJson; data: { categories: string[]; series: { name: string; values: (number | null)[] }[] } } } };
const chartShape = async () => (await call<ShapeJson[]>("shapes")).find((s) => s.kind.kind === "chart")!;
const column = { type: "bar", direction: "column", grouping: "clustered" };

/** A new presentation (in `language`) with one clustered column chart of the core's default data, selected. */
async function mountChart(language = "en") {
  await call("mount", [{ type: "insertChart", slide: "$slide", kind: column, newId: -1 }], language);
  await call("settled");
  const chart = await chartShape();
  await call("set", { selection: [chart.id] });
  applied = [];
  return chart;
}

describe("Insert Chart", () => {
  it("inserts a column-line combination as a clustered column chart and then one chart update, each undone in turn", async () => {
    await call("mount", []);
    await call("settled");
    applied = [];
    const before = await call<string>("presentationText");
    await call("openDialog", { kind: "insertChart" });
    expect(await page.getAttribute("[data-testid=chart-group-column]", "aria-selected")).toBe("true");
    expect(await page.getAttribute("[data-testid=chart-preset-colClustered]", "aria-pressed")).toBe("true");
    expect(await page.locator("[data-testid=chart-type-preview] svg").count()).toBe(1);
    await page.click("[data-testid=chart-group-combo]");
    expect(await page.getAttribute("[data-testid=chart-preset-comboColLine]", "aria-pressed")).toBe("true");
    await page.click("[data-testid=chart-preset-comboColLineSecondary]");
    expect(await page.textContent("[data-testid=chart-type-label]")).toBe("Clustered Column – Line on Secondary Axis");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied.map((c) => c.type)).toEqual(["insertChart", "updateChart"]);
    expect(applied[0]).toMatchObject({ type: "insertChart", kind: column });
    const chart = await chartShape();
    expect(applied[1]).toMatchObject({ type: "updateChart", shape: chart.id });
    const series = chart.kind.value.chart.series!;
    expect(chart.kind.value.chart.kind).toEqual({ type: "combo" });
    expect(series.slice(0, -1).every((s) => s.kind?.type === "bar" && s.axis !== "secondary")).toBe(true);
    expect(series.at(-1)).toMatchObject({ kind: { type: "line", grouping: "standard", markers: false }, axis: "secondary" });
    expect(await call("state")).toMatchObject({ selection: [chart.id], ribbonTab: "chartDesign", dialog: null });
    await call("undo");
    expect((await chartShape()).kind.value.chart.kind).toEqual(column);
    await call("undo");
    expect(await call<string>("presentationText")).toBe(before);
  });

  it("does nothing in master view", async () => {
    await call("mount", []);
    await call("settled");
    applied = [];
    await call("set", { masterView: { kind: "master" } });
    await call("openDialog", { kind: "insertChart" });
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([]);
    await call("set", { masterView: null });
  });
});

describe("Change Chart Type", () => {
  it("opens on the chart's own type and sends one chart update for another", async () => {
    const chart = await mountChart();
    const before = await call<string>("presentationText");
    await call("openDialog", { kind: "chartType" });
    expect(await page.getAttribute("[data-testid=chart-group-column]", "aria-selected")).toBe("true");
    expect(await page.getAttribute("[data-testid=chart-preset-colClustered]", "aria-pressed")).toBe("true");
    await page.click("[data-testid=chart-group-line]");
    await page.click("[data-testid=chart-preset-lineMarkers]");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "updateChart", shape: chart.id, chart: { kind: { type: "line", grouping: "standard", markers: true } } });
    await call("undo");
    expect(await call<string>("presentationText")).toBe(before);
  });

  it("sends nothing for the chart's own type", async () => {
    await mountChart();
    await call("openDialog", { kind: "chartType" });
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([]);
  });
});

describe("Chart Data", () => {
  it.each(["chartType", "editData"])("shows no %s dialog without a selected chart", async (kind) => {
    await mountChart();
    await call("set", { selection: [] });
    await call("openDialog", { kind });
    await settle();
    expect(await page.locator("[role=dialog]").count()).toBe(0);
  });

  it("sends nothing for OK on the unchanged grid", async () => {
    await mountChart();
    await call("openDialog", { kind: "editData" });
    expect(await page.isVisible("[data-testid=edit-data-grid]")).toBe(true);
    expect(await page.isDisabled("[data-cell=A1]")).toBe(true);
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toEqual([]);
  });

  it("saves German 2,5 as 2.5, and keeps OK disabled while a cell holds text that is no number", async () => {
    const chart = await mountChart("de");
    const data = chart.kind.value.data;
    const before = await call<string>("presentationText");
    await call("openDialog", { kind: "editData" });
    expect(await page.inputValue("[data-cell=B1]")).toBe(data.series[0].name);
    expect(await page.inputValue("[data-cell=C2]")).toBe(String(data.series[1].values[0]).replace(".", ","));
    await page.fill("[data-cell=B2]", "2,5");
    expect(await page.isDisabled("[data-testid=dialog-ok]")).toBe(false);
    await page.fill("[data-cell=C3]", "abc");
    expect(await page.getAttribute("[data-cell=C3]", "aria-invalid")).toBe("true");
    expect(await page.isDisabled("[data-testid=dialog-ok]")).toBe(true);
    await page.locator("[data-cell=C3]").press("Enter");
    await settle();
    expect(applied).toEqual([]);
    expect(await page.isVisible("[data-testid=edit-data-dialog]")).toBe(true);
    await page.fill("[data-cell=C3]", "");
    await page.click("[data-testid=dialog-ok]");
    await settle();
    const values = data.series.map((s, i) => (i === 1 ? [s.values[0], null, ...s.values.slice(2)] : s.values));
    values[0] = [2.5, ...values[0].slice(1)];
    const expected = { categories: data.categories, series: data.series.map((s, i) => ({ name: s.name, values: values[i] })) };
    expect(applied).toEqual([{ type: "setChartData", shape: chart.id, data: expected }]);
    expect((await chartShape()).kind.value.data).toEqual(expected);
    await call("undo");
    expect(await call<string>("presentationText")).toBe(before);
  });

  it("adds a series and a category named by their place", async () => {
    const chart = await mountChart();
    const data = chart.kind.value.data;
    await call("openDialog", { kind: "editData" });
    await page.click("[data-testid=chart-add-series]");
    await page.click("[data-testid=chart-add-category]");
    const col = String.fromCharCode(66 + data.series.length);
    expect(await page.inputValue(`[data-cell=${col}1]`)).toBe(`Series ${data.series.length + 1}`);
    expect(await page.inputValue(`[data-cell=A${data.categories.length + 2}]`)).toBe(`Category ${data.categories.length + 1}`);
    await page.click("[data-testid=dialog-ok]");
    await settle();
    expect(applied).toHaveLength(1);
    const sent = applied[0] as { data: { categories: string[]; series: { name: string; values: unknown[] }[] } };
    expect(sent.data.categories.at(-1)).toBe(`Category ${data.categories.length + 1}`);
    expect(sent.data.series.at(-1)).toEqual({ name: `Series ${data.series.length + 1}`, values: Array(data.categories.length + 1).fill(null) });
  });

  it("disables OK once the last series is removed", async () => {
    const chart = await mountChart();
    await call("openDialog", { kind: "editData" });
    for (let i = chart.kind.value.data.series.length; i >= 1; i--) {
      expect(await page.isDisabled("[data-testid=dialog-ok]")).toBe(false);
      await page.getByRole("button", { name: `Remove series ${i}`, exact: true }).click();
    }
    expect(await page.locator("[data-cell=B1]").count()).toBe(0);
    expect(await page.isDisabled("[data-testid=dialog-ok]")).toBe(true);
    await page.click("[data-testid=dialog-cancel]");
    await settle();
    expect(applied).toEqual([]);
  });
});

describe("the chart format pane", () => {
  it("stores gap width 900 as 500 in one undoable chart update, and hides without a selected chart", async () => {
    const chart = await mountChart();
    const before = await call<string>("presentationText");
    await call("set", { chartPane: true });
    expect(await page.isVisible("[data-testid=chart-format-pane]")).toBe(true);
    await page.fill("[data-testid=chart-fp-gap]", "900");
    await page.locator("[data-testid=chart-fp-gap]").press("Enter");
    await settle();
    expect(applied).toHaveLength(1);
    expect(applied[0]).toMatchObject({ type: "updateChart", shape: chart.id, chart: { gapWidth: 500 } });
    expect(await page.inputValue("[data-testid=chart-fp-gap]")).toBe("500");
    await page.fill("[data-testid=chart-fp-gap]", "abc");
    await page.locator("[data-testid=chart-fp-gap]").press("Enter");
    await settle();
    expect(applied).toHaveLength(1);
    await call("undo");
    expect(await call<string>("presentationText")).toBe(before);
    await call("set", { selection: [] });
    expect(await page.isVisible("[data-testid=chart-format-pane]")).toBe(false);
    await call("set", { selection: [chart.id] });
    expect(await page.isVisible("[data-testid=chart-format-pane]")).toBe(true);
    await page.click("[data-testid=chart-fp-close]");
    expect(await page.isVisible("[data-testid=chart-format-pane]")).toBe(false);
  });

  it("sends one chart update per change and none for a value the record has or refuses", async () => {
    await mountChart("de");
    const before = await call<string>("presentationText");
    await call("set", { chartPane: true });
    const commit = async (testId: string, text: string) => {
      await page.fill(`[data-testid=${testId}]`, text);
      await page.locator(`[data-testid=${testId}]`).press("Enter");
      await settle();
    };
    const last = () => applied.at(-1) as { chart: ChartJson & { style?: number; title?: unknown } };
    await commit("chart-fp-min", "2,5");
    expect(applied).toHaveLength(1);
    expect((last().chart.axes as { val: Record<string, unknown> }).val.min).toBe(2.5);
    expect(await page.inputValue("[data-testid=chart-fp-min]")).toBe("2,5");
    await commit("chart-fp-min", "");
    expect(applied).toHaveLength(2);
    expect("min" in (last().chart.axes as { val: Record<string, unknown> }).val).toBe(false);
    await page.fill("[data-testid=chart-fp-style]", "60");
    await settle();
    expect(applied).toHaveLength(2);
    await page.fill("[data-testid=chart-fp-style]", "12");
    await settle();
    expect(applied).toHaveLength(3);
    expect(last().chart.style).toBe(12);
    await commit("chart-fp-title", "Umsatz");
    expect(last().chart.title).toMatchObject({ text: { type: "literal", text: "Umsatz" } });
    await commit("chart-fp-title", "Umsatz");
    expect(applied).toHaveLength(4);
    for (let i = 0; i < 4; i++) await call("undo");
    expect(await call<string>("presentationText")).toBe(before);
  });
});
