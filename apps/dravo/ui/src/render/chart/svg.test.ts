import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import type { Chart } from "../../platform/model/generated";
import { buildChartScene } from "./scene";
import { chartSceneToSvg, escapeXml } from "./svg";
import { deepFreeze } from "./testing/freeze";
import type { ChartScene } from "./types";

const hostile = ['x" onload="alert(1)', "</text><script>alert(1)</script>", "a & b < c > d 'e'", "back\\slash\"quote"];

// The back end's own vocabulary: every element and attribute it writes.
const elements = new Set(["svg", "defs", "clipPath", "linearGradient", "radialGradient", "stop", "filter", "feDropShadow", "rect", "path", "image", "text"]);
const attributes = new Set([
  "xmlns", "width", "height", "viewBox", "font-family", "id", "x", "y", "rx", "ry", "fill", "stroke", "stroke-width", "stroke-dasharray",
  "stroke-linejoin", "stroke-linecap", "fill-rule", "clip-path", "d", "filter", "href", "preserveAspectRatio", "font-size", "font-weight",
  "font-style", "text-anchor", "dominant-baseline", "transform", "offset", "stop-color", "gradientUnits", "cx", "cy", "r", "x1", "y1", "x2",
  "y2", "dx", "dy", "stdDeviation", "flood-opacity",
]);

function xmllint(svg: string): { ok: boolean; out: string } {
  try {
    execFileSync("xmllint", ["--noout", "-"], { input: svg, stdio: ["pipe", "pipe", "pipe"] });
    return { ok: true, out: "" };
  } catch (e) {
    return { ok: false, out: String((e as { stderr?: Buffer }).stderr ?? e) };
  }
}

/** Element names, attribute names and text contents of well-formed XML (xmllint checked it first). */
function vocabulary(svg: string) {
  const names: string[] = [], attrs: string[] = [];
  for (const m of svg.matchAll(/<([A-Za-z][\w-]*)((?:\s+[\w:-]+="[^"]*")*)\s*\/?>/g)) {
    names.push(m[1]);
    for (const a of m[2].matchAll(/\s+([\w:-]+)="[^"]*"/g)) attrs.push(a[1]);
  }
  return { names, attrs };
}

describe("escapeXml", () => {
  it.each([
    ["&", "&amp;"],
    ["<>", "&lt;&gt;"],
    ['"', "&quot;"],
    ["'", "&#39;"],
    ["a\u0001b", "ab"],
    ["\uD83D\uDE00", "\uD83D\uDE00"],
    ["\uD800x", "x"],
  ])("%j becomes %j", (text, want) => {
    expect(escapeXml(text)).toBe(want);
  });
});

describe("chartSceneToSvg", () => {
  const chart = (font: string, name: string): Chart =>
    deepFreeze({
      kind: { type: "bar", direction: "column", grouping: "clustered" },
      title: { text: { type: "literal", text: name }, textFormat: { font } },
      textFormat: { font },
      legend: { position: "right" },
      legendTextFormat: { font },
      series: [{ values: { type: "ref", formula: "A" }, name: { type: "literal", text: name } }],
      axes: { cat: {}, val: { majorGridlines: true } },
      chartArea: { fill: { type: "gradient", stops: [{ pos: 0, color: { kind: "rgb", value: "FFFFFF" } }, { pos: 2, color: { kind: "rgb", value: "000000" } }], angle: 45 }, shadow: true },
      plotArea: { fill: { type: "picture", media: { contentType: 'image/png"><script>', data: "iVBORw0KGgo=" } } },
    });

  it.each(hostile)("keeps the font and text %j as data", (bad) => {
    const scene = buildChartScene(chart(bad, bad), { series: [{ name: bad, categories: [bad], values: [1] }] }, 400, 300);
    const svg = chartSceneToSvg(scene);
    const lint = xmllint(svg);
    expect(lint.out).toBe("");
    expect(lint.ok).toBe(true);
    const { names, attrs } = vocabulary(svg);
    expect(names.filter((n) => !elements.has(n))).toEqual([]);
    expect(attrs.filter((a) => !attributes.has(a))).toEqual([]);
    expect(svg).not.toContain("<script");
  });

  it("names the defs by the prefix and clips once per distinct rectangle", () => {
    const scene: ChartScene = {
      width: 10, height: 10, hits: [], axes: {}, plot: { x: 0, y: 0, w: 10, h: 10 },
      items: [
        { t: "path", d: "M0 0L5 5", stroke: "#000000", clip: { x: 1, y: 1, w: 5, h: 5 } },
        { t: "path", d: "M0 5L5 0", stroke: "#000000", clip: { x: 1, y: 1, w: 5, h: 5 } },
        { t: "text", x: 1, y: 2, text: "t", size: 12, color: "#595959", align: "right", baseline: "bottom", rotate: -45 },
      ],
    };
    const svg = chartSceneToSvg(scene, "p-");
    expect(svg.match(/<clipPath/g)).toHaveLength(1);
    expect(svg).toContain('clip-path="url(#p-clip0)"');
    expect(svg).toContain('text-anchor="end" dominant-baseline="text-after-edge" transform="rotate(-45 1 2)"');
    expect(chartSceneToSvg(scene)).toMatch(/id="rsc\d+-clip0"/);
  });
});
