import { describe, expect, it } from "vitest";
import type { Chart, ChartShape, Series } from "../../platform/model/generated";
import { buildChartRenderData, ChartSceneCache, chartLabelsOf, stageChartOptions } from "./render_data";
import { estimateTextWidth } from "./format";
import { buildChartScene } from "./scene";
import { deepFreeze } from "./testing/freeze";
import type { ChartRenderData, ChartScene, HitRegion, PathItem, RectItem, TextItem } from "./types";

const column: Chart["kind"] = { type: "bar", direction: "column", grouping: "clustered" };
const ref = (f: string) => ({ type: "ref" as const, formula: f });

function chartOf(kind: Chart["kind"], n: number, extra: Partial<Chart> = {}, series: Partial<Series>[] = []): Chart {
  return deepFreeze({
    kind,
    series: Array.from({ length: n }, (_, i) => ({ values: ref(`S${i}`), ...(series[i] ?? {}) })),
    axes: { cat: {}, val: {} },
    ...extra,
  });
}

function dataOf(values: (number | null)[][], categories?: string[]): ChartRenderData {
  return deepFreeze({
    series: values.map((v, i) => ({ name: `S${i + 1}`, categories: categories ?? v.map((_, k) => `C${k + 1}`), values: v })),
  });
}

const texts = (s: ChartScene) => s.items.filter((i): i is TextItem => i.t === "text");
const seriesItems = <T extends RectItem | PathItem>(s: ChartScene, t: T["t"], series?: number) =>
  s.items.filter((i): i is T => i.t === t && i.el?.el === "series" && (series === undefined || i.el.series === series));
const hitsOf = (s: ChartScene, el: string) => s.hits.filter((h: HitRegion) => h.el.el === el);

describe("buildChartScene", () => {
  it("draws an unsupported chart as the chart area and one message", () => {
    const chart = deepFreeze<Chart>({ kind: { type: "unsupported", kind: "bubbleChart", xml: "<c/>" }, axes: { cat: {}, val: {} } });
    const s = buildChartScene(chart, null, 400, 300);
    expect(s.items.map((i) => i.t)).toEqual(["rect", "text"]);
    expect((s.items[1] as TextItem)).toMatchObject({ text: "This chart type (bubbleChart) cannot be displayed", size: 12, align: "center", x: 200, y: 150 });
    expect(s.plot).toEqual({ x: 0, y: 0, w: 400, h: 300 });
  });

  it("places each column's end by the value axis", () => {
    const chart = chartOf(column, 2);
    const data = dataOf([[3, 7, 12], [5, -2, 1]]);
    const s = buildChartScene(chart, data, 500, 300);
    const val = s.axes.val!;
    const y = (v: number) => s.plot.y + s.plot.h * (1 - (v - val.min) / (val.max - val.min));
    const bars = seriesItems<RectItem>(s, "rect");
    expect(bars).toHaveLength(6);
    for (const b of bars) {
      const v = data.series[b.el!.series!].values[b.el!.point!]!;
      const end = v >= 0 ? b.y : b.y + b.h;
      const base = v >= 0 ? b.y + b.h : b.y;
      expect(Math.abs(end - y(v))).toBeLessThanOrEqual(0.011);
      expect(Math.abs(base - y(0))).toBeLessThanOrEqual(0.011);
    }
    // Clustered: the two bars of a category side by side inside its slot.
    const [a, b] = [bars[0], bars[3]];
    expect(b.x).toBeGreaterThan(a.x);
    expect(a.w).toBeCloseTo(b.w, 2);
  });

  it("a percent-stacked column chart of positive values runs 0 to 1 with labels 0% to 100%", () => {
    const chart = chartOf({ type: "bar", direction: "column", grouping: "percentStacked" }, 2);
    const s = buildChartScene(chart, dataOf([[1, 2], [3, 2]]), 400, 300);
    expect(s.axes.val).toMatchObject({ min: 0, max: 1 });
    const labels = texts(s).filter((t) => t.el?.el === "axis" && t.el.axis === "val").map((t) => t.text);
    expect(labels[0]).toBe("0%");
    expect(labels[labels.length - 1]).toBe("100%");
    // Each category's stack fills the plot height.
    const bars = seriesItems<RectItem>(s, "rect");
    const first = bars.filter((b) => b.el!.point === 0).reduce((h, b) => h + b.h, 0);
    expect(first).toBeCloseTo(s.plot.h, 1);
  });

  it("a pie of 2, −1, null and 2 draws two half slices", () => {
    const chart = chartOf({ type: "pie" }, 1);
    const s = buildChartScene(chart, dataOf([[2, -1, null, 2]]), 400, 300);
    const sectors = hitsOf(s, "series").map((h) => h.shape);
    expect(sectors).toHaveLength(2);
    for (const sh of sectors) {
      expect(sh.type).toBe("sector");
      if (sh.type === "sector") expect(sh.a1 - sh.a0).toBeCloseTo(Math.PI, 9);
    }
    expect(seriesItems<PathItem>(s, "path").map((p) => p.el!.point)).toEqual([0, 3]);
  });

  it("a single positive value is one closed circle", () => {
    const s = buildChartScene(chartOf({ type: "doughnut" }, 1), dataOf([[0, 5]]), 300, 300);
    const slices = seriesItems<PathItem>(s, "path");
    expect(slices).toHaveLength(1);
    expect(slices[0].d.match(/A/g)).toHaveLength(4);
  });

  it("wraps a top legend wider than the chart into centred rows", () => {
    const names = ["A fairly long series name", "Another long series name", "Third series"];
    const chart = chartOf(column, 3, { legend: { position: "top" } });
    const data = deepFreeze({ series: names.map((name) => ({ name, categories: ["x"], values: [1] })) });
    const s = buildChartScene(chart, data, 260, 300);
    const legendTexts = texts(s).filter((t) => t.el?.el === "legend");
    const rows = [...new Set(legendTexts.map((t) => t.y))];
    expect(rows.length).toBeGreaterThan(1);
    const box = hitsOf(s, "legend")[0].shape;
    expect(box.type).toBe("rect");
    if (box.type === "rect") {
      // The legend sits at the top and the plot starts below it.
      expect(box.y).toBeLessThan(s.plot.y);
      expect(box.h).toBeCloseTo(rows.length * 14.4 + 4, 1);
      // Centred: the single-entry last row starts right of the legend's left edge.
      const last = legendTexts[legendTexts.length - 1];
      expect(last.x - 11).toBeGreaterThan(box.x + 4);
    }
  });

  it("error bars of one standard deviation on 1, 2, 3 span 1 to 3 at every point", () => {
    const chart = chartOf({ type: "line", grouping: "standard", markers: false }, 1, {}, [
      { errorBars: [{ amount: { type: "stdDev", value: 1 } }] },
    ]);
    const s = buildChartScene(chart, dataOf([[1, 2, 3]]), 400, 300);
    const val = s.axes.val!;
    const y = (v: number) => s.plot.y + s.plot.h * (1 - (v - val.min) / (val.max - val.min));
    const bars = hitsOf(s, "errorBars");
    expect(bars).toHaveLength(3);
    for (const b of bars) {
      if (b.shape.type !== "polyline") throw new Error("error bar hit is a band");
      const [, y0, , y1] = b.shape.points;
      expect(Math.min(y0, y1)).toBeCloseTo(y(3), 1);
      expect(Math.max(y0, y1)).toBeCloseTo(y(1), 1);
    }
  });

  it.each([
    ["gap", 2],
    ["span", 1],
  ] as const)("a line with a missing middle value and blanks as %s draws %s piece(s)", (blanks, pieces) => {
    const chart = chartOf({ type: "line", grouping: "standard", markers: false }, 1, { displayBlanksAs: blanks });
    const s = buildChartScene(chart, dataOf([[1, 2, null, 4, 5]]), 400, 300);
    expect(seriesItems<PathItem>(s, "path")).toHaveLength(pieces);
  });

  it("shows the equation and R² of a linear trendline", () => {
    const chart = chartOf({ type: "scatter", style: "marker" }, 1, {}, [
      { trendline: { kind: { type: "linear" }, displayEquation: true, displayRSquared: true } },
    ]);
    const data = deepFreeze({ series: [{ name: "S", categories: [], values: [2, 4, 6], xValues: [1, 2, 3] }] });
    const s = buildChartScene(chart, data, 400, 300);
    const t = texts(s).filter((x) => x.el?.el === "trendline").map((x) => x.text);
    expect(t).toEqual(["y = 2x", "R² = 1"]);
    expect(s.items.some((i) => i.t === "path" && i.el?.el === "trendline")).toBe(true);
  });

  it("draws nothing for a trendline whose fit fails", () => {
    const chart = chartOf({ type: "line", grouping: "standard", markers: false }, 1, {}, [
      { trendline: { kind: { type: "polynomial", order: 3 }, displayEquation: true } },
    ]);
    const s = buildChartScene(chart, dataOf([[1, 4, 9]]), 400, 300);
    expect(s.items.filter((i) => i.el?.el === "trendline")).toEqual([]);
  });

  it("keeps every hit region inside the scene and rounds coordinates to 0.01 px", () => {
    const chart = chartOf(column, 2, {
      legend: { position: "right" },
      title: {},
      dataLabels: { showValue: true, position: "outsideEnd" },
    });
    const s = buildChartScene(chart, dataOf([[1e6, 3, 9], [4, 5, 6]]), 180, 120);
    for (const h of s.hits) {
      const sh = h.shape;
      if (sh.type === "rect") {
        expect(sh.x).toBeGreaterThanOrEqual(0);
        expect(sh.y).toBeGreaterThanOrEqual(0);
        expect(sh.x + sh.w).toBeLessThanOrEqual(180.01);
        expect(sh.y + sh.h).toBeLessThanOrEqual(120.01);
      }
    }
    for (const i of s.items) {
      if (i.t === "text") continue;
      if (i.t === "rect") for (const v of [i.x, i.y, i.w, i.h]) expect(Math.round(v * 100) / 100).toBe(v);
    }
  });

  it("titles a chart from the render data, else from its only series", () => {
    const data = dataOf([[1, 2]]);
    expect(buildChartScene(chartOf(column, 1, { title: {} }), data, 300, 200).titleText).toBe("S1");
    expect(buildChartScene(chartOf(column, 1, { title: {} }), { ...data, title: "Sales" }, 300, 200).titleText).toBe("Sales");
    expect(buildChartScene(chartOf(column, 1), data, 300, 200).titleText).toBeUndefined();
    expect(buildChartScene(chartOf(column, 1, { title: {} }), data, 300, 200, { thumbnail: true }).titleText).toBeUndefined();
  });

  it("renders a series without render data by position, and odd sizes as at least 1 px", () => {
    const s = buildChartScene(chartOf(column, 2, { legend: { position: "bottom" } }), { series: [] }, 0, -5);
    expect([s.width, s.height]).toEqual([1, 1]);
    const t = buildChartScene(chartOf(column, 2, { legend: { position: "bottom" } }), { series: [] }, 300, 200);
    expect(texts(t).filter((x) => x.el?.el === "legend").map((x) => x.text)).toEqual(["Series 1", "Series 2"]);
  });

  it.each([
    ["column", column, "y"],
    ["bar", { type: "bar", direction: "bar", grouping: "clustered" } as const, "x"],
  ] as const)("points the category ticks of a %s chart away from the plot", (_n, kind, along) => {
    const s = buildChartScene(chartOf(kind, 1), dataOf([[2, 4]]), 400, 300);
    const axis = s.items.find((i): i is PathItem => i.t === "path" && i.el?.el === "axis" && i.el.axis === "cat")!;
    const nums = [...axis.d.matchAll(/[ML](-?[\d.]+) (-?[\d.]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
    const coords = nums.map(([x, y]) => (along === "y" ? y : x));
    // Every tick end lies outside the plot: below it for columns, left of it for bars.
    if (along === "y") expect(Math.max(...coords)).toBeCloseTo(s.plot.y + s.plot.h + 4, 1);
    else expect(Math.min(...coords)).toBeCloseTo(s.plot.x - 4, 1);
  });

  it("draws horizontal bars from the left, categories from the bottom", () => {
    const chart = chartOf({ type: "bar", direction: "bar", grouping: "clustered" }, 1);
    const s = buildChartScene(chart, dataOf([[2, 4]]), 400, 300);
    const val = s.axes.val!;
    const x = (v: number) => s.plot.x + (s.plot.w * (v - val.min)) / (val.max - val.min);
    const bars = seriesItems<RectItem>(s, "rect");
    expect(bars.map((b) => Math.abs(b.x + b.w - x(b.el!.point === 0 ? 2 : 4)) <= 0.011)).toEqual([true, true]);
    expect(bars[0].y).toBeGreaterThan(bars[1].y);
  });

  it("a secondary series gets its own value axis", () => {
    const chart = chartOf({ type: "combo" }, 2, { axes: { cat: {}, val: {}, secondVal: { crosses: { type: "max" } } } }, [
      { kind: column },
      { kind: { type: "line", grouping: "standard", markers: true }, axis: "secondary" },
    ]);
    const s = buildChartScene(chart, dataOf([[1, 2, 3], [100, 300, 200]]), 500, 300);
    expect(s.axes.val!.max).toBeLessThan(10);
    expect(s.axes.secondVal!.max).toBeGreaterThanOrEqual(300);
  });

  it("varies bar colours by point only in a chart of one series", () => {
    const fills = (n: number) => {
      const s = buildChartScene(chartOf(column, n, { varyColors: true }), dataOf(Array.from({ length: n }, () => [1, 2, 3])), 400, 300);
      return seriesItems<RectItem>(s, "rect", 0).map((b) => b.fill);
    };
    expect(new Set(fills(1)).size).toBe(3);
    expect(new Set(fills(2))).toEqual(new Set(["#4472C4"]));
  });

  it("stays linear in the points: large series with as many data points and point labels", () => {
    // The builder's reads of the points' arrays are counted: each point is
    // read a few times, where a scan per point would read them n² times.
    const reads = { count: 0 };
    const counted = <T,>(items: T[]): T[] =>
      new Proxy(items, {
        get(target, key, receiver) {
          if (typeof key === "string" && /^\d+$/.test(key)) reads.count++;
          return Reflect.get(target, key, receiver);
        },
      });
    const build = (n: number) => {
      const values = Array.from({ length: n }, (_, k) => (k % 97) - 40);
      const cats = values.map((_, k) => `c${k}`);
      const dataPoints = values.map((_, k) => ({ idx: k, fill: { type: "solid" as const, color: { kind: "rgb" as const, value: "112233" } } }));
      const points = values.map((_, k) => ({ idx: k, delete: k % 2 === 0 }));
      const chart = chartOf(column, 1, { legend: { position: "bottom" }, varyColors: true }, [
        { dataPoints: counted(dataPoints), dataLabels: { showValue: true, points: counted(points) }, errorBars: [{ amount: { type: "fixed", value: 1 } }] },
      ]);
      const data = deepFreeze({ series: [{ name: "big", categories: counted(cats), values: counted(values) }] });
      reads.count = 0;
      const s = buildChartScene(chart, data, 800, 400);
      expect(seriesItems<RectItem>(s, "rect").length).toBeGreaterThan(n - n / 100);
      return reads.count;
    };
    const small = build(2_000);
    const large = build(8_000);
    expect(large).toBeLessThan(small * 4 * 1.5);
    expect(large).toBeLessThan(8_000 * 40);
  }, 60_000);

  it("leaves its inputs unchanged", () => {
    const chart = chartOf(column, 1, { legend: { position: "right" }, dataLabels: { showValue: true } }, [
      { trendline: { kind: { type: "movingAverage", period: 2 } } },
    ]);
    expect(() => buildChartScene(chart, dataOf([[1, 2, 3]]), 300, 200)).not.toThrow();
  });
});

describe("buildChartRenderData", () => {
  const shape = (chart: Partial<Chart>, data: ChartShape["data"]): ChartShape =>
    deepFreeze({ chart: { kind: column, axes: { cat: {}, val: {} }, ...chart }, data });

  it("names, cuts and pads the series, reads numeric categories as x values", () => {
    const rd = buildChartRenderData(shape(
      { series: [{ values: ref("a"), name: { type: "literal", text: "Own" } }, { values: ref("b") }, { values: ref("c") }] },
      { categories: ["1", "2.5", ""], series: [{ name: "Grid", values: [1, 2, 3, 4] }, { name: "Second", values: [5], formatCode: "0.0" }] },
    ))!;
    expect(rd.series.map((s) => s.name)).toEqual(["Own", "Second", "Series 3"]);
    expect(rd.series.map((s) => s.values)).toEqual([[1, 2, 3], [5, null, null], [null, null, null]]);
    expect(rd.series[0].xValues).toEqual([1, 2.5, null]);
    expect(rd.series[1].formatCode).toBe("0.0");
    expect(rd.title).toBeUndefined();
  });

  it("gives scatter series x values 1..n when the categories are not numbers", () => {
    const rd = buildChartRenderData(shape(
      { kind: { type: "scatter", style: "marker" }, series: [{ values: ref("a") }] },
      { categories: ["a", "b"], series: [{ name: "S", values: [3, 4] }] },
    ))!;
    expect(rd.series[0].xValues).toEqual([1, 2]);
    expect(rd.title).toBe("S");
  });

  it("takes the title's literal, else its cached text; nothing for an unsupported chart", () => {
    const data = { categories: ["x"], series: [{ name: "S", values: [1] }] };
    expect(buildChartRenderData(shape({ series: [{ values: ref("a") }], title: { text: { type: "literal", text: "T" } } }, data))!.title).toBe("T");
    expect(buildChartRenderData(shape({ series: [{ values: ref("a") }], title: { text: { type: "ref", formula: "A1", cache: "C" } } }, data))!.title).toBe("C");
    expect(buildChartRenderData(shape({ kind: { type: "unsupported", kind: "x", xml: "" } }, data))).toBeNull();
  });
});

describe("ChartSceneCache", () => {
  const shape: ChartShape = deepFreeze({ chart: chartOf(column, 1), data: { categories: ["a"], series: [{ name: "S", values: [1] }] } });
  it("builds a scene only when the chart, the size to 0.1 px or the palette changes", () => {
    const cache = new ChartSceneCache();
    const opts = stageChartOptions({ accent1: "112233" });
    const first = cache.scene(shape, 300, 200, opts);
    expect(cache.scene(shape, 300.04, 199.96, opts)).toBe(first);
    expect(cache.scene(shape, 300, 200, stageChartOptions({ accent1: "112233" }))).toBe(first);
    expect(cache.builds).toBe(1);
    cache.scene(shape, 300.2, 200, opts);
    cache.scene(shape, 300.2, 200, stageChartOptions({ accent1: "445566" }));
    cache.scene({ ...shape, chart: { ...shape.chart } }, 300.2, 200, stageChartOptions({ accent1: "445566" }));
    expect(cache.builds).toBe(4);
    // A data edit under the same chart record.
    const edited = cache.scene({ ...shape, data: { categories: ["a"], series: [{ name: "S", values: [5] }] } }, 300, 200, opts);
    expect(cache.builds).toBe(5);
    expect(edited).not.toBe(first);
  });

  it("writes its own texts in the page's language, English where the catalogue has none", () => {
    const german: Record<string, string> = { "dravo.chart.lbl.chartTitle": "Diagrammtitel", "dravo.chart.lbl.unsupported": "Diagrammtyp {kind} nicht darstellbar" };
    const labels = chartLabelsOf((k) => german[k] ?? k);
    expect(labels.chartTitle).toBe("Diagrammtitel");
    expect(labels.axisTitle).toBe("Axis Title");
    const titled = chartOf(column, 2, { title: {} });
    const odd = buildChartScene(chartOf({ type: "unsupported", kind: "sunburst", xml: "" }, 0), null, 300, 200, stageChartOptions({}, labels));
    expect(texts(odd).map((t) => t.text)).toEqual(["Diagrammtyp sunburst nicht darstellbar"]);
    // Another language is another scene.
    const cache = new ChartSceneCache();
    const s = deepFreeze({ chart: titled, data: { categories: ["a"], series: [{ name: "S", values: [1] }, { name: "T", values: [2] }] } }) as ChartShape;
    cache.scene(s, 300, 200, stageChartOptions({}, labels));
    cache.scene(s, 300, 200, stageChartOptions({}, chartLabelsOf((k) => k)));
    expect(cache.builds).toBe(2);
  });

  it("draws the stage's text in dark1 lightened by 0.35", () => {
    expect(stageChartOptions({ dark1: "000000" }).textColor).toBe("#595959");
    expect(stageChartOptions({}).textColor).toBe("#595959");
  });
});

describe("titles, legends and colours as the file gives them", () => {
  it("a title longer than the chart is wide breaks into lines inside it", () => {
    const title = "Quarterly revenue by region and product line, compared with the plan for the year";
    const chart = chartOf(column, 1, { title: { text: { type: "literal", text: title } } });
    const s = buildChartScene(chart, dataOf([[1, 2, 3]]), 300, 240);
    const lines = texts(s).filter((t) => t.el?.el === "title");
    expect(lines.length).toBeGreaterThan(1);
    expect(lines.map((t) => t.text).join(" ")).toBe(title);
    for (const t of lines) {
      const w = estimateTextWidth(t.text, t.size);
      expect(t.x - w / 2).toBeGreaterThanOrEqual(0);
      expect(t.x + w / 2).toBeLessThanOrEqual(300);
    }
    // The plot starts below the last line.
    expect(s.plot.y).toBeGreaterThan(Math.max(...lines.map((t) => t.y)) + lines[0].size);
    // A short title stays one line.
    const short = buildChartScene(chartOf(column, 1, { title: { text: { type: "literal", text: "Sales" } } }), dataOf([[1]]), 300, 240);
    expect(texts(short).filter((t) => t.el?.el === "title").map((t) => t.text)).toEqual(["Sales"]);
  });

  it.each(["right", "left"] as const)("a %s legend's keys line up at one left edge", (position) => {
    const chart = chartOf(column, 3, { legend: { position } });
    const data = { series: [{ name: "A", categories: [], values: [1] }, { name: "A much longer name", categories: [], values: [2] }, { name: "Mid name", categories: [], values: [3] }] };
    const s = buildChartScene(chart, data, 500, 300);
    const keys = s.items.filter((i): i is RectItem => i.t === "rect" && i.el?.el === "legend");
    expect(keys).toHaveLength(3);
    expect(new Set(keys.map((k) => k.x)).size).toBe(1);
    const labels = texts(s).filter((t) => t.el?.el === "legend");
    expect(new Set(labels.map((t) => t.x)).size).toBe(1);
  });

  it("a level value-axis title beside a vertical axis takes its width beside the plot", () => {
    const title = { text: { type: "literal" as const, text: "Revenue in thousands" }, textFormat: { rotation: 0 } };
    const s = buildChartScene(chartOf(column, 1, { axes: { cat: {}, val: { title } } }), dataOf([[1, 2, 3]]), 500, 300);
    const t = texts(s).find((x) => x.el?.el === "axisTitle")!;
    expect(t.x + estimateTextWidth(t.text, t.size, true) / 2).toBeLessThanOrEqual(s.plot.x);
    // Turned (the default), it keeps its line's height beside the plot.
    const turned = buildChartScene(chartOf(column, 1, { axes: { cat: {}, val: { title: { text: title.text } } } }), dataOf([[1, 2, 3]]), 500, 300);
    expect(turned.plot.x).toBeLessThan(s.plot.x);
  });

  it("automatic series colours follow the file's series index", () => {
    const data = dataOf([[1], [2]]);
    const plain = buildChartScene(chartOf(column, 2), data, 400, 300);
    const swapped = buildChartScene(chartOf(column, 2, {}, [{ idx: 1 }, { idx: 0 }]), data, 400, 300);
    const fillOf = (s: ChartScene, k: number) => seriesItems<RectItem>(s, "rect", k)[0].fill;
    expect(fillOf(swapped, 0)).toBe(fillOf(plain, 1));
    expect(fillOf(swapped, 1)).toBe(fillOf(plain, 0));
    const far = buildChartScene(chartOf(column, 1, {}, [{ idx: 3 }]), dataOf([[1]]), 400, 300);
    expect(fillOf(far, 0)).toBe(fillOf(buildChartScene(chartOf(column, 4), dataOf([[1], [1], [1], [1]]), 400, 300), 3));
  });
});
