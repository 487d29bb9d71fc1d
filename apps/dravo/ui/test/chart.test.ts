// The chart renderer in Chromium, over every chart of the shared corpus:
// the canvas and SVG back ends paint the same picture, file-chosen fonts and
// texts stay text, and every series colour of a scene shows in LibreOffice's
// own rendering of that chart.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import type { PresentationData } from "../src/platform/model/generated";
import { collectChartShapes, type PlacedChart } from "../src/render/chart/collect";
import { buildChartRenderData, stageChartOptions } from "../src/render/chart/render_data";
import { buildChartScene } from "../src/render/chart/scene";
import { effectiveKind, variesColors } from "../src/render/chart/scene_base";
import { chartBundle } from "./chart-bundle.mjs";
import { cloneDir, launchBrowser } from "./harness.mjs";
import { openPptx } from "../tools/open-pptx.mjs";
import { EMU_PER_PX } from "../src/render/geometry/units";

const corpusDir = join(process.env.DRAVO_SHARED_DIR ?? join(cloneDir, "..", "shared"), "corpus", "pptx");

interface CorpusFile {
  file: string;
  presentation: PresentationData;
  charts: PlacedChart[];
}

const corpus: CorpusFile[] = [];
for (const file of readdirSync(corpusDir).filter((f) => /\.(pptx|pptm)$/.test(f)).sort()) {
  const opened = openPptx(join(corpusDir, file)) as { presentation?: PresentationData };
  if (!opened.presentation) continue;
  const charts = collectChartShapes(opened.presentation);
  if (charts.length) corpus.push({ file, presentation: opened.presentation, charts });
}
const placed = corpus.flatMap((f) => f.charts.map((c) => ({ file: f.file, c })));
const label = (x: { file: string; c: PlacedChart }) => `${x.file} slide ${x.c.slide + 1} shape ${x.c.shapeId}`;

let browser: Browser;
let page: Page;
beforeAll(async () => {
  browser = await launchBrowser();
  page = await browser.newPage();
  await page.setContent("<!doctype html><html><body></body></html>");
  await page.addScriptTag({ content: await chartBundle() });
});
afterAll(async () => {
  await browser?.close();
});

declare global {
  interface Window {
    DravoChart: typeof import("../src/render/chart/tool_entry");
  }
}

describe("the two back ends", () => {
  it.each(placed.map((x) => [label(x), x.c] as const))("paint %s alike", async (_name, c) => {
    const share = await page.evaluate(async (c: PlacedChart) => {
      const D = window.DravoChart;
      const scene = D.sceneOfPlaced(c);
      const w = Math.ceil(scene.width), h = Math.ceil(scene.height);
      const canvas = (draw: (x: CanvasRenderingContext2D) => void) => {
        const el = document.createElement("canvas");
        el.width = w;
        el.height = h;
        const x = el.getContext("2d")!;
        x.fillStyle = "#FFFFFF";
        x.fillRect(0, 0, w, h);
        draw(x);
        return x.getImageData(0, 0, w, h).data;
      };
      const a = canvas((x) => D.drawChartScene(x, scene));
      const url = URL.createObjectURL(new Blob([D.chartSceneToSvg(scene)], { type: "image/svg+xml" }));
      const img = new Image();
      img.src = url;
      await img.decode();
      const b = canvas((x) => x.drawImage(img, 0, 0));
      URL.revokeObjectURL(url);
      let differ = 0;
      for (let i = 0; i < a.length; i += 4) {
        const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
        if (d > 48) differ++;
      }
      return differ / (w * h);
    }, c);
    expect(share).toBeLessThan(0.005);
  });
});

describe("texts a file chooses", () => {
  const hostile = ['x" onload="alert(1)', "</text><script>window.__ran = 1</script>"];
  it.each(hostile)("%j shows as text and adds no markup", async (bad) => {
    const seen = await page.evaluate((bad: string) => {
      const D = window.DravoChart;
      const chart = {
        kind: { type: "bar", direction: "column", grouping: "clustered" },
        title: { text: { type: "literal", text: bad }, textFormat: { font: bad } },
        textFormat: { font: bad },
        series: [{ values: { type: "ref", formula: "A" }, name: { type: "literal", text: bad } }],
        legend: { position: "right" },
        axes: { cat: {}, val: {} },
      } as const;
      const svg = D.chartSceneToSvg(D.buildChartScene(chart as never, { series: [{ name: bad, categories: [bad], values: [1] }] }, 400, 300));
      const root = D.parseSvgRoot(svg, document);
      if (!root) return null;
      document.body.replaceChildren(root);
      const names = new Set<string>(), attrs = new Set<string>();
      for (const el of [root, ...root.querySelectorAll("*")]) {
        names.add(el.localName);
        for (const a of el.getAttributeNames()) attrs.add(a);
      }
      const texts = [...root.querySelectorAll("text")].map((t) => t.textContent);
      const fonts = [...root.querySelectorAll("text")].map((t) => t.getAttribute("font-family"));
      return { names: [...names], attrs: [...attrs], texts, fonts, ran: (window as unknown as { __ran?: number }).__ran ?? 0 };
    }, bad);
    expect(seen).not.toBeNull();
    expect(seen!.ran).toBe(0);
    expect(seen!.names.filter((n) => !["svg", "defs", "clipPath", "rect", "path", "text"].includes(n))).toEqual([]);
    expect(seen!.attrs.some((a) => a.startsWith("on"))).toBe(false);
    expect(seen!.texts).toContain(bad);
    expect(seen!.fonts.filter((f) => f !== null).every((f) => f!.startsWith('"'))).toBe(true);
  });

  it("shows nothing for a text that does not parse as SVG", async () => {
    const got = await page.evaluate(() => [
      window.DravoChart.parseSvgRoot('<svg xmlns="http://www.w3.org/2000/svg"><text>&</text></svg>', document),
      window.DravoChart.parseSvgRoot("<html/>", document),
      window.DravoChart.parseSvgRoot('<svg xmlns="http://www.w3.org/2000/svg"/>', document) !== null,
    ]);
    expect(got).toEqual([null, null, true]);
  });
});

// LibreOffice's picture of each corpus file, one PNG per exported slide at 96 dpi.
const soffice = spawnSync("sh", ["-c", "command -v soffice"]).status === 0 && spawnSync("sh", ["-c", "command -v pdftoppm"]).status === 0;

describe.skipIf(!soffice)("series colours against LibreOffice", () => {
  const work = mkdtempSync(join(tmpdir(), "dravo-chart-oracle-"));
  const pages = new Map<string, string[]>();
  beforeAll(() => {
    execFileSync("soffice", [
      `-env:UserInstallation=file://${join(work, "profile")}`, "--headless", "--norestore", "--convert-to", "pdf", "--outdir", work,
      ...corpus.map((f) => join(corpusDir, f.file)),
    ], { stdio: "ignore", timeout: 540_000 });
    for (const f of corpus) {
      const stem = f.file.replace(/\.[^.]+$/, "");
      const pdf = join(work, `${stem}.pdf`);
      if (!existsSync(pdf)) continue;
      execFileSync("pdftoppm", ["-r", "96", "-png", pdf, join(work, `${stem}-p`)], { timeout: 120_000 });
      pages.set(f.file, readdirSync(work).filter((n) => n.startsWith(`${stem}-p`) && n.endsWith(".png")).sort().map((n) => join(work, n)));
    }
  }, 600_000);
  afterAll(() => rmSync(work, { recursive: true, force: true }));

  /**
   * The series colours a scene shows: the fill (else stroke) of each
   * series' (and varied point's) first bar, slice, area or line. Markers
   * alone are too small to judge.
   */
  function sceneColors(c: PlacedChart): string[] {
    const chart = c.chartShape.chart;
    const scene = buildChartScene(chart, buildChartRenderData(c.chartShape), c.width, c.height, stageChartOptions(c.theme));
    const seen = new Map<string, string>();
    const lineLike = (i: number) => ["line", "scatter"].includes(effectiveKind(chart, chart.series![i]).type);
    for (const i of scene.items) {
      if (i.t === "text" || i.el?.el !== "series") continue;
      // A line or scatter series by its line: markers are too small to judge.
      if (lineLike(i.el.series!) && (i.t !== "path" || i.fill || i.rule)) continue;
      const key = variesColors(chart) ? `${i.el.series}:${i.el.point}` : `${i.el.series}`;
      const color = i.fill ?? i.stroke;
      if (color && !seen.has(key)) seen.set(key, color);
    }
    return [...new Set(seen.values())];
  }

  function regionPixels(png: string, x: number, y: number, w: number, h: number): Buffer {
    return execFileSync("convert", [png, "-crop", `${Math.round(w)}x${Math.round(h)}+${Math.round(x)}+${Math.round(y)}`, "-depth", "8", "rgb:-"], {
      maxBuffer: 1 << 28,
    });
  }

  const top = corpus.flatMap((f) => {
    const topIds = new Set(f.presentation.slides?.flatMap((s) => (s.shapes ?? []).map((sh) => sh.id)) ?? []);
    return f.charts.filter((c) => topIds.has(c.shapeId) && c.chartShape.chart.kind.type !== "unsupported").map((c) => ({ file: f.file, c, f }));
  });

  // A series' automatic colour follows its own index in the chart part, also
  // where a part numbers its series otherwise than by position
  // (cht-category-access.pptx).
  it.each(top.map((x) => [label(x), x] as const))("%s", (_name, { file, c, f }) => {
    oracle(file, c, f);
  });

  function oracle(file: string, c: PlacedChart, f: CorpusFile) {
    const list = pages.get(file);
    expect(list, "LibreOffice exported the file").toBeDefined();
    // Hidden slides are not exported.
    const slides = f.presentation.slides ?? [];
    const pageIndex = slides.slice(0, c.slide).filter((s) => !s.hidden).length;
    const shape = (slides[c.slide].shapes ?? []).find((s) => s.id === c.shapeId)!;
    const rgb = regionPixels(list![pageIndex], shape.transform.x / EMU_PER_PX, shape.transform.y / EMU_PER_PX, c.width, c.height);
    for (const css of sceneColors(c)) {
      const r = parseInt(css.slice(1, 3), 16), g = parseInt(css.slice(3, 5), 16), b = parseInt(css.slice(5, 7), 16);
      let n = 0;
      for (let i = 0; i + 2 < rgb.length; i += 3)
        if (Math.abs(rgb[i] - r) <= 24 && Math.abs(rgb[i + 1] - g) <= 24 && Math.abs(rgb[i + 2] - b) <= 24) n++;
      expect(n, `${css} in LibreOffice's picture`).toBeGreaterThanOrEqual(100);
    }
  }
});

describe("crowded line charts", () => {
  // Seeded so that the jumps (markers far apart, drawn one by one) and the
  // crowded stretches (drawn as bands) fall the same way every run.
  let seed = 7;
  const random = () => ((seed = (seed * 48271) % 2147483647) / 2147483647);
  const cases: [string, (number | null)[][]][] = [
    ["smooth curves", [0, 1, 2].map((s) => Array.from({ length: 1000 }, (_, k) => Math.sin(k / 40 + s) * 50 + s * 10))],
    ["noise, jumps and gaps", [0, 1].map(() => Array.from({ length: 600 }, (_, k) => (k % 97 === 50 ? null : k % 50 < 25 ? random() * 100 : 50 + random() * 3)))],
    ["a few far-apart points", [Array.from({ length: 12 }, (_, k) => (k * 37) % 11)]],
  ];
  it.each(cases)("look as every marker and the line drawn one by one: %s", async (_name, values) => {
    const chart = {
      kind: { type: "line", grouping: "standard", markers: true },
      series: values.map((_, s) => ({ values: { type: "ref", formula: `S${s}` } })),
      axes: { cat: {}, val: {} },
    };
    const data = {
      series: values.map((v, s) => ({ name: `S${s}`, categories: v.map((_, k) => String(k + 1)), values: v })),
    };
    const result = await page.evaluate(async ({ chart, data }) => {
      const D = window.DravoChart;
      const scene = D.buildChartScene(chart as never, data as never, 900, 500, {});
      const w = 900, h = 500;
      const canvas = (draw: (x: CanvasRenderingContext2D) => void) => {
        const el = document.createElement("canvas");
        el.width = w;
        el.height = h;
        const x = el.getContext("2d")!;
        x.fillStyle = "#FFFFFF";
        x.fillRect(0, 0, w, h);
        draw(x);
        return x.getImageData(0, 0, w, h).data;
      };
      const share = (a: Uint8ClampedArray, b: Uint8ClampedArray) => {
        let differ = 0;
        for (let i = 0; i < a.length; i += 4) {
          const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
          if (d > 48) differ++;
        }
        return differ / (w * h);
      };
      const drawn = canvas((x) => D.drawChartScene(x, scene));
      const url = URL.createObjectURL(new Blob([D.chartSceneToSvg(scene)], { type: "image/svg+xml" }));
      const img = new Image();
      img.src = url;
      await img.decode();
      const svg = canvas((x) => x.drawImage(img, 0, 0));
      URL.revokeObjectURL(url);
      // The plain picture: each series' line through its markers' centres
      // (3 px, round), then every marker on its own: the default 5 pt
      // circle outlined 1 px in its own colour.
      const plain = canvas((x) => {
        D.drawChartScene(x, { ...scene, items: scene.items.filter((i) => i.el?.el !== "series") });
        const p = scene.plot;
        for (let s = 0; s < data.series.length; s++) {
          const item = scene.items.find((i) => i.el?.el === "series" && i.el.series === s && i.t === "path");
          const color = item && item.t === "path" ? item.fill ?? item.stroke ?? "#000000" : "#000000";
          const centres = scene.hits.filter((h) => h.el.el === "series" && h.el.series === s && h.shape.type === "circle")
            .map((h) => h.shape as { cx: number; cy: number });
          x.save();
          x.beginPath();
          x.rect(p.x, p.y, p.w, p.h);
          x.clip();
          x.strokeStyle = color;
          x.lineWidth = 3;
          x.lineJoin = x.lineCap = "round";
          x.beginPath();
          const values = data.series[s].values;
          let k = 0;
          for (let i = 0; i < values.length; i++) {
            if (values[i] === null) { x.stroke(); x.beginPath(); continue; }
            const c = centres[k++];
            if (k === 1 || values[i - 1] === null) x.moveTo(c.cx, c.cy);
            else x.lineTo(c.cx, c.cy);
          }
          x.stroke();
          x.restore();
          x.fillStyle = color;
          for (const c of centres) {
            x.beginPath();
            x.arc(c.cx, c.cy, (5 * 4) / 3 / 2 + 0.5, 0, 2 * Math.PI);
            x.fill();
          }
        }
      });
      const paths = scene.items.filter((i) => i.t === "path" && i.el?.el === "series").length;
      return { svg: share(drawn, svg), plain: share(drawn, plain), paths };
    }, { chart, data });
    expect(result.svg).toBeLessThan(0.005);
    expect(result.plain).toBeLessThan(0.005);
  });
});
