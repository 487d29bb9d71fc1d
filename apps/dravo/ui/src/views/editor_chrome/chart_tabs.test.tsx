// The chart tabs over a given store state: what each control sends, the
// galleries drawn from the selected chart, the element menu of a pie, the
// Format tab's series, and an unsupported chart with every control disabled.
import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it, vi } from "vitest";

import type { RootServices } from "../../document/react";
import { EditorRibbon } from "./EditorChrome";
import { LATER_TAB_BUILDERS } from "../tabs/later_tabs";
import type { PageHost } from "../../platform/host/types";
import type { Chart, ChartShape, Shape } from "../../platform/model/generated";
import { ShapePathCache } from "../../render/geometry/shape_path_cache";
import { INITIAL_STATE, type EditorState, type Presentation } from "../../document/store/state";
import { withTestRoot } from "../../platform/testing/react_root";

Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 4000 });

let host: HTMLDivElement;
let root: Root;
withTestRoot((made) => ({ host, root } = made), { english: true });

const ref = (f: string) => ({ type: "ref" as const, formula: f });
const red = { type: "solid" as const, color: { kind: "rgb" as const, value: "FF0000" } };
const columnChart: Chart = {
  kind: { type: "bar", direction: "column", grouping: "clustered" },
  series: [{ values: ref("A"), fill: red }, { values: ref("B"), fill: red, dataPoints: [{ idx: 0, fill: red }] }],
  axes: { cat: {}, val: { majorGridlines: true } },
  legend: { position: "right" },
};
const data = { categories: ["Q1", "Q2", "Q3"], series: [{ name: "North", values: [1, 2, 3] }, { name: "South", values: [3, 2, 1] }] };

function chartShape(chart: Chart): Shape {
  const value = { chart, data } as unknown as ChartShape;
  return { id: 7, name: "Chart 7", transform: { x: 0, y: 0, w: 4000000, h: 3000000, rotationDeg: 0 }, kind: { kind: "chart", value } };
}

function render(chart: Chart, over: Partial<EditorState> = {}) {
  const pres = {
    slideSize: { width: 12192000, height: 6858000 },
    slides: [{ id: 1, layout: "title", shapes: [chartShape(chart)] }],
    layouts: [{ kind: "title", placeholders: [] }],
  } as unknown as Presentation;
  let state: EditorState = { ...INITIAL_STATE, fileIo: true, pres, current: 1, selection: [7], ribbonTab: "chartDesign", ...over };
  const run = vi.fn(async (_c: unknown) => null);
  const set = vi.fn((p: Partial<EditorState>) => {
    state = { ...state, ...p };
  });
  const store = { getState: () => state, subscribe: () => () => {}, set, run, finishTextEdit: async () => {}, save: vi.fn(), undo: vi.fn(), redo: vi.fn(), mediaUrl: () => undefined };
  const services = { store, paths: new ShapePathCache(), win: { close: { closeWindow: vi.fn() } } } as unknown as RootServices;
  const page = { kind: "desktop", capabilities: { print: false, saveAs: true, share: false, pdf: false } } as unknown as PageHost;
  act(() => root.render(<EditorRibbon host={page} services={services} laterTabs={LATER_TAB_BUILDERS} appName="Corvane Dravo" version="1" report={null} />));
  /** The charts sent, one per "updateChart". */
  const sent = () => run.mock.calls.map(([c]) => c as { type: string; shape: number; chart: Chart });
  return { store, run, set, sent };
}

const panel = () => host.querySelector<HTMLElement>("[data-ribbon-panel]")!;
const button = (label: string) => {
  const b = [...document.querySelectorAll<HTMLButtonElement>("button")].find((x) => x.getAttribute("aria-label") === label);
  expect(b, label).toBeTruthy();
  return b!;
};
const click = async (el: HTMLElement) => {
  await act(async () => el.click());
};
const galleryItems = () => [...document.querySelectorAll<HTMLButtonElement>("[data-popup] [data-gallery-item]")];

describe("the Chart Design tab", () => {
  it("draws each chart style on the chart at 96 × 52 and sends the chosen one as one updateChart", async () => {
    const { sent } = render(columnChart);
    await click(button("Chart Styles"));
    const items = galleryItems();
    expect(items.map((b) => b.getAttribute("aria-label"))).toEqual(["Style 1", "Style 2", "Style 3", "Style 4", "Style 5", "Style 6", "Style 7", "Style 8"]);
    expect(items.every((b) => b.style.width === "100px" && b.style.height === "68px")).toBe(true);
    // Each picture is the chart renderer's, three times finer and shrunk.
    const svg = items[1].querySelector("svg")!;
    expect([svg.getAttribute("width"), svg.getAttribute("height")]).toEqual(["288", "156"]);
    expect(items[0].innerHTML).not.toBe(items[1].innerHTML);
    expect(document.activeElement).toBe(items[0]);
    await click(items[1]);
    expect(galleryItems()).toEqual([]);
    expect(sent()).toHaveLength(1);
    expect(sent()[0]).toMatchObject({ type: "updateChart", shape: 7 });
    expect(sent()[0].chart.axes!.val).toEqual({ delete: true });
    expect(sent()[0].chart.dataLabels).toEqual({ showValue: true, position: "insideEnd" });
  });

  it("offers eight quick layouts in four columns and applies the chosen one", async () => {
    const { sent } = render(columnChart);
    await click(button("Quick Layout"));
    const items = galleryItems();
    expect(items.map((b) => b.getAttribute("aria-label"))).toEqual(["Layout 1", "Layout 2", "Layout 3", "Layout 4", "Layout 5", "Layout 6", "Layout 7", "Layout 8"]);
    expect(items[0].parentElement!.style.gridTemplateColumns).toBe("repeat(4, max-content)");
    await click(items[3]);
    expect(sent()[0].chart).toMatchObject({ legend: { position: "bottom" }, dataLabels: { showValue: true, position: "outsideEnd" } });
    expect(sent()[0].chart.title).toBeUndefined();
  });

  it("lists the colour sets with six swatches each, marks the current one and applies a pick", async () => {
    const { sent } = render({ ...columnChart, series: columnChart.series!.map((s) => ({ values: s.values })), style: 4 });
    await click(button("Change Colors"));
    const items = galleryItems();
    expect(items).toHaveLength(11);
    expect(items.map((b) => b.getAttribute("aria-label")).slice(0, 5)).toEqual(["Colorful Palette 1", "Colorful Palette 2", "Colorful Palette 3", "Colorful Palette 4", "Monochromatic Palette 1 (Accent 1)"]);
    expect(items.filter((b) => b.getAttribute("aria-pressed") === "true").map((b) => b.getAttribute("aria-label"))).toEqual(["Monochromatic Palette 2 (Accent 2)"]);
    expect(items.every((b) => b.style.width === "320px" && b.style.height === "28px")).toBe(true);
    const swatches = [...items[1].querySelectorAll<HTMLElement>("[data-color-set] > span[aria-hidden]")];
    expect(swatches.map((s) => s.style.width)).toEqual(Array(6).fill("14px"));
    expect(items[1].textContent).toBe("Colorful Palette 2");
    await click(items[0]);
    expect(sent()[0].chart.style).toBe(2);
  });

  it("marks no colour set while a series has its own colour", async () => {
    render(columnChart);
    await click(button("Change Colors"));
    expect(galleryItems().filter((b) => b.getAttribute("aria-pressed") === "true")).toEqual([]);
  });

  it("builds a pie's element menu without axes, axis titles, gridlines or trendline, and applies an entry", async () => {
    const pie: Chart = { kind: { type: "pie" }, varyColors: true, series: [{ values: ref("A") }], legend: { position: "bottom" } };
    const { sent } = render(pie);
    await click(button("Add Chart Element"));
    const menu = document.querySelector<HTMLElement>("[role=menu]")!;
    const headings = [...menu.children].filter((c) => c.tagName === "DIV").map((c) => c.textContent);
    expect(headings).toEqual(["Chart Title", "Data Labels", "Legend"]);
    const entries = [...menu.querySelectorAll<HTMLButtonElement>("[role=menuitemradio]")];
    expect(entries.map((e) => e.textContent)).toEqual([
      "None", "Above Chart", "Centered Overlay", "None", "Best Fit", "Center", "Inside End", "Outside End", "None", "Right", "Top", "Left", "Bottom",
    ]);
    expect(entries.filter((e) => e.getAttribute("aria-checked") === "true").map((e) => e.textContent)).toEqual(["None", "None", "Bottom"]);
    await click(entries[5]);
    expect(sent()[0].chart.dataLabels).toEqual({ showValue: true, position: "center" });
  });

  it("switches rows and columns through the data, and opens the data and chart-type dialogs", async () => {
    const { run, set } = render(columnChart);
    await click(button("Switch Row/Column"));
    // The switch waits for the chart code on its first use.
    await vi.waitFor(() => expect(run.mock.calls.length).toBeGreaterThan(0));
    expect(run.mock.calls[0][0]).toEqual({ type: "setChartData", shape: 7, data: { categories: ["North", "South"], series: [{ name: "Q1", values: [1, 3] }, { name: "Q2", values: [2, 2] }, { name: "Q3", values: [3, 1] }] } });
    await click(button("Edit Data"));
    await click(button("Change Chart Type"));
    expect(set.mock.calls.map(([p]) => p).filter((p) => "dialog" in p)).toEqual([{ dialog: { kind: "editData" } }, { dialog: { kind: "chartType" } }]);
  });
});

describe("the Chart Format tab", () => {
  it("acts on the last series when the stored index is past it", async () => {
    const { sent } = render(columnChart, { ribbonTab: "chartFormat", chartSeries: 5 });
    const select = panel().querySelector<HTMLSelectElement>("[data-testid=chart-series]")!;
    expect([...select.options].map((o) => o.textContent)).toEqual(["Series “North”", "Series “South”"]);
    expect(select.value).toBe("1");
    await click(button("Reset to Match Style"));
    const [first, second] = sent()[0].chart.series!;
    expect(first).toEqual(columnChart.series![0]);
    expect(second).toEqual({ values: ref("B") });
  });

  it("keeps the chosen series in the store and toggles the chart pane", async () => {
    const { set } = render(columnChart, { ribbonTab: "chartFormat" });
    const select = panel().querySelector<HTMLSelectElement>("[data-testid=chart-series]")!;
    await act(async () => {
      select.value = "1";
      select.dispatchEvent(new Event("change", { bubbles: true }));
    });
    await click(button("Format pane"));
    expect(set.mock.calls.map(([p]) => p)).toEqual(expect.arrayContaining([{ chartSeries: 1 }, { chartPane: true }]));
  });

  it("disables the series controls of a chart without series", () => {
    render({ ...columnChart, series: [] }, { ribbonTab: "chartFormat" });
    expect(panel().querySelector<HTMLSelectElement>("[data-testid=chart-series]")!.disabled).toBe(true);
    expect(button("Reset to Match Style").disabled).toBe(true);
    expect(button("Shape Fill").disabled).toBe(true);
    expect(button("Format pane").disabled).toBe(false);
  });
});

describe("an unsupported chart", () => {
  const unsupported = { kind: { type: "unsupported", kind: "radarChart", xml: "<c:radarChart/>" }, series: [{ values: ref("A") }] } as unknown as Chart;
  it.each(["chartDesign", "chartFormat"] as const)("leaves every control of %s disabled and sends nothing", async (tab) => {
    const { run } = render(unsupported, { ribbonTab: tab });
    const controls = [...panel().querySelectorAll<HTMLButtonElement | HTMLSelectElement>("button, select")];
    expect(controls.length).toBeGreaterThan(3);
    expect(controls.filter((c) => !c.disabled).map((c) => c.getAttribute("aria-label"))).toEqual([]);
    expect(run).not.toHaveBeenCalled();
  });
});
