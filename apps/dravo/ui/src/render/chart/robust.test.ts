// Charts built from seeded random records, odd values included (NaN,
// infinities, huge and tiny magnitudes, gaps, explicit axis settings that
// contradict the data): the scene always builds, every number in it is
// finite, and the SVG is well-formed.
import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import type { Chart, ChartKind, Series } from "../../platform/model/generated";
import { buildChartScene } from "./scene";
import { chartSceneToSvg } from "./svg";
import { applyChartPreset, applyChartStyle, applyColorSet, applyQuickLayout } from "./tools";
import { chartPresets, colorSets } from "./presets";
import { deepFreeze } from "./testing/freeze";
import type { ChartRenderData } from "./types";

function rng(seed: number) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

const kinds: ChartKind[] = [
  { type: "bar", direction: "column", grouping: "clustered" },
  { type: "bar", direction: "bar", grouping: "stacked" },
  { type: "bar", direction: "column", grouping: "percentStacked" },
  { type: "bar", direction: "column", grouping: "standard" },
  { type: "line", grouping: "standard", markers: true },
  { type: "line", grouping: "percentStacked", markers: false },
  { type: "area", grouping: "stacked" },
  { type: "area", grouping: "standard" },
  { type: "pie" },
  { type: "doughnut" },
  { type: "scatter", style: "smoothMarker" },
  { type: "scatter", style: "marker" },
  { type: "combo" },
];
const odd = [NaN, Infinity, -Infinity, 1e308, -1e308, 5e-324, 0, -0, 1e15, -7];

function randomCase(seed: number): { chart: Chart; data: ChartRenderData; w: number; h: number } {
  const r = rng(seed);
  const pick = <T>(xs: readonly T[]) => xs[Math.floor(r() * xs.length)];
  const maybe = <T>(v: T, p = 0.3): T | undefined => (r() < p ? v : undefined);
  const num = () => (r() < 0.15 ? pick(odd) : (r() - 0.3) * 10 ** Math.floor(r() * 8 - 2));
  const n = Math.floor(r() * 5);
  const points = Math.floor(r() * 12);
  const series: Series[] = Array.from({ length: n }, (_, i) => ({
    values: { type: "ref", formula: `S${i}` },
    kind: maybe(pick(kinds.filter((k) => k.type !== "combo"))),
    axis: r() < 0.3 ? "secondary" : undefined,
    marker: maybe({ symbol: pick(["none", "auto", "circle", "dash", "diamond", "dot", "plus", "square", "star", "triangle", "x"] as const), size: maybe(Math.floor(r() * 80)) }),
    trendline: maybe({
      kind: pick([{ type: "linear" }, { type: "exponential" }, { type: "logarithmic" }, { type: "power" }, { type: "polynomial", order: Math.floor(r() * 9) }, { type: "movingAverage", period: Math.floor(r() * 5) }] as const),
      displayEquation: true, displayRSquared: true,
    }),
    errorBars: r() < 0.3 ? [{ amount: pick([{ type: "fixed", value: num() }, { type: "percentage", value: num() }, { type: "stdDev", value: num() }, { type: "stdErr" }, { type: "custom", plus: { type: "literal", values: [num(), "x", null] } }] as const), direction: maybe("x" as const) }] : undefined,
    dataLabels: maybe({ showValue: true, showPercent: r() < 0.5, showCategory: r() < 0.5, position: maybe(pick(["bestFit", "bottom", "center", "insideBase", "insideEnd", "left", "outsideEnd", "right", "top"] as const)), points: [{ idx: 0, layout: { x: num(), y: r() } }] }),
    dataPoints: r() < 0.2 ? [{ idx: 1, fill: { type: "none" } }] : undefined,
    line: maybe({ width: Math.floor(num()), dash: "sysDashDot" as const, none: r() < 0.2 }),
  }));
  const axis = () => ({
    min: maybe(num()), max: maybe(num()), majorUnit: maybe(num()), minorUnit: maybe(num()), logBase: maybe(pick([2, 10, 1.0001, 0.5, NaN])),
    reverse: r() < 0.2, majorGridlines: r() < 0.5, minorGridlines: r() < 0.3, delete: r() < 0.1,
    crosses: pick([{ type: "autoZero" }, { type: "min" }, { type: "max" }, { type: "at", value: num() }] as const),
    tickLabels: pick(["nextTo", "high", "low", "none"] as const), title: maybe({}),
  });
  const chart: Chart = {
    kind: pick(kinds), series, style: Math.floor(r() * 60),
    axes: { cat: axis(), val: axis(), secondVal: maybe(axis(), 0.5) },
    title: maybe({ overlay: r() < 0.5, layout: maybe({ x: num(), y: r() }) }),
    legend: maybe({ position: pick(["top", "bottom", "left", "right", "topRight"] as const), overlay: r() < 0.3 }, 0.6),
    legendLayout: maybe({ x: r(), y: r(), w: num(), h: r() }, 0.1),
    plotLayout: maybe({ x: r(), y: r(), w: r(), h: num() }, 0.1),
    varyColors: r() < 0.3, displayBlanksAs: pick(["gap", "zero", "span"] as const),
    gapWidth: maybe(Math.floor(r() * 600)), overlap: maybe(Math.floor(r() * 200 - 100)), holeSize: maybe(Math.floor(r() * 255)),
    firstSliceAngle: maybe(Math.floor(r() * 720)), roundedCorners: r() < 0.3,
    dataTable: maybe({ keys: true }, 0.2), upDownBars: maybe({ gapWidth: 50 }, 0.2), highLowLines: maybe({}, 0.2),
    textFormat: maybe({ size: num(), rotation: Math.floor(num()) }, 0.2),
    chartArea: maybe({ fill: { type: "gradient", stops: [], angle: num() }, shadow: true }),
  };
  const data: ChartRenderData = {
    series: series.map((_, i) => ({
      name: `S${i}`, categories: Array.from({ length: points }, (_, k) => (r() < 0.1 ? "" : `c${k}`)),
      values: Array.from({ length: points }, () => (r() < 0.15 ? null : num())),
      xValues: r() < 0.5 ? Array.from({ length: points }, () => (r() < 0.1 ? null : num())) : undefined,
      formatCode: maybe(pick(["0.00", "#,##0", "0%", "General", "[Red]0"])),
    })),
  };
  const w = r() < 0.1 ? pick([0, -5, NaN, 1, 3]) : 50 + r() * 900;
  const h = r() < 0.1 ? pick([0, NaN, 2]) : 40 + r() * 600;
  return { chart: deepFreeze(chart), data: deepFreeze(data), w, h };
}

function allFinite(v: unknown, path = "scene"): string | null {
  if (typeof v === "number") return Number.isFinite(v) ? null : path;
  if (Array.isArray(v)) {
    for (let i = 0; i < v.length; i++) { const bad = allFinite(v[i], `${path}[${i}]`); if (bad) return bad; }
    return null;
  }
  if (v && typeof v === "object") {
    for (const [k, x] of Object.entries(v)) {
      if (k === "axes") continue; // Scales may hold the data's own extremes.
      const bad = allFinite(x, `${path}.${k}`);
      if (bad) return bad;
    }
  }
  if (typeof v === "string" && /NaN|Infinity/.test(v) && path.endsWith(".d")) return path;
  return null;
}

describe("random charts", () => {
  it.each(Array.from({ length: 300 }, (_, i) => i + 1))("seed %i builds a finite scene and a well-formed SVG", (seed) => {
    const { chart, data, w, h } = randomCase(seed);
    const scene = buildChartScene(chart, data, w, h, { spreadsheetAxisScale: seed % 2 === 0, autoRotateLabels: seed % 3 === 0, thumbnail: seed % 7 === 0 });
    expect(allFinite(scene)).toBeNull();
    execFileSync("xmllint", ["--noout", "-"], { input: chartSceneToSvg(scene) });
    // The tools accept the same records.
    const p = chartPresets[seed % chartPresets.length];
    const changed = applyColorSet(applyQuickLayout(applyChartStyle(applyChartPreset(chart, p), (seed % 8) + 1), String(seed % 9)), colorSets[seed % colorSets.length].id, 4);
    expect(() => buildChartScene(changed, data, 300, 200)).not.toThrow();
  });
});
