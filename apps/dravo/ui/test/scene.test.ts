// Corpus slides drawn by the real page with a dravo-core behind it.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import pixelmatch from "pixelmatch";
import { PNG } from "pngjs";
import { describe, expect, it } from "vitest";

import { buildDir } from "./harness.mjs";
import { openRenderer, renderSlides } from "../tools/render-slides.mjs";
import { EMU_PER_PX } from "../src/render/geometry/units";

const corpus = join(import.meta.dirname, "../../../../../shared/corpus/pptx");
const goldens = join(import.meta.dirname, "goldens", "scene");

// The reviewed picture of one slide of each file (DRAVO_UPDATE_GOLDENS=1
// writes them anew, for review).
const golden: Record<string, number> = { "shp-shapes.pptx": 1, "tbl-cell.pptx": 1, "sld-background.pptx": 2 };

/** The share of pixels that differ from the golden beyond pixelmatch's threshold. */
function differingShare(file: string, dataUrl: string): number {
  const png = Buffer.from(dataUrl.slice(dataUrl.indexOf(",") + 1), "base64");
  const path = join(goldens, file.replace(/\.pptx$/, `-${golden[file]}.png`));
  if (process.env.DRAVO_UPDATE_GOLDENS === "1" || !existsSync(path)) {
    if (process.env.DRAVO_UPDATE_GOLDENS !== "1") throw new Error(`no golden ${path}: run with DRAVO_UPDATE_GOLDENS=1 and review it`);
    mkdirSync(goldens, { recursive: true });
    writeFileSync(path, png);
  }
  const a = PNG.sync.read(png);
  const b = PNG.sync.read(readFileSync(path));
  if (a.width !== b.width || a.height !== b.height) return 1;
  const differing = pixelmatch(a.data, b.data, undefined, a.width, a.height, { threshold: 0.1 });
  return differing / (a.width * a.height);
}

type Drawn = { shapes: number[]; inherited: number[]; expected: number[] };
type Result = { slides: string[]; drawn: Drawn[]; errors: string[] } | { error: string; errors: string[] };

describe("corpus slides on the page", () => {
  it.each(["shp-shapes.pptx", "tbl-cell.pptx", "sld-background.pptx"])(
    "%s: every visible shape drawn under its id",
    async (file) => {
      const r = (await renderSlides(readFileSync(join(corpus, file)), file)) as Result;
      expect(r.errors).toEqual([]);
      if ("error" in r) throw new Error(r.error);
      expect(r.slides.length).toBeGreaterThan(0);
      for (const d of r.drawn) expect(d.shapes).toEqual(d.expected);
      for (const url of r.slides) expect(url.startsWith("data:image/png;base64,")).toBe(true);
      expect(differingShare(file, r.slides[golden[file]! - 1]!)).toBeLessThanOrEqual(0.005);
      // No master or layout of the corpus holds shapes other than placeholders.
      for (const d of r.drawn) expect(d.inherited).toEqual([]);
    },
    120000,
  );

  it("a picture cut to a preset outline shows inside the outline only", async () => {
    const file = "shp-picture.pptx";
    const r = (await renderSlides(readFileSync(join(corpus, file)), file)) as Result;
    if ("error" in r) throw new Error(r.error);
    const url = r.slides[1]!;
    const png = PNG.sync.read(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
    const at = (x: number, y: number) => [...png.data.subarray(4 * (Math.round(y) * png.width + Math.round(x)), 4 * (Math.round(y) * png.width + Math.round(x)) + 3)];
    // The ellipse picture's box on slide 2, in px.
    const box = { x: 5462016 / EMU_PER_PX, y: 2492896 / EMU_PER_PX, w: 1891284 / EMU_PER_PX, h: 1894954 / EMU_PER_PX };
    const centre = at(box.x + box.w / 2, box.y + box.h / 2);
    expect(centre.some((c) => c < 200), `centre ${centre}`).toBe(true);
    for (const [fx, fy] of [[0.04, 0.04], [0.96, 0.04], [0.04, 0.96], [0.96, 0.96]]) {
      expect(at(box.x + box.w * fx, box.y + box.h * fy)).toEqual([255, 255, 255]);
    }
  }, 120000);

  it("text bodies drawn as one node show the very pixels of a node a fragment", async () => {
    // The files with text in every form the corpus has: fonts, sizes, styles,
    // decorations, autofit, frames, placeholders, table cells and groups.
    const files = ["txt-font-props.pptx", "txt-font-typeface.pptx", "txt-text.pptx", "txt-text-frame.pptx", "txt-fit-text.pptx", "txt-paragraph-spacing.pptx",
      "font-color.pptx", "tbl-cell.pptx", "shp-groupshape.pptx", "ph-populated-placeholders.pptx"];
    const renderer = await openRenderer();
    try {
      for (const file of files) {
        const bytes = readFileSync(join(corpus, file));
        const bodies = (await renderer.render(bytes, file, 192)) as Result;
        const fragments = (await renderer.render(bytes, file, 192, undefined, true)) as Result;
        if ("error" in bodies || "error" in fragments) throw new Error(`${file}: ${"error" in bodies ? bodies.error : ""}`);
        expect(bodies.errors).toEqual([]);
        expect(bodies.slides.length).toBe(fragments.slides.length);
        bodies.slides.forEach((url, i) => {
          const a = PNG.sync.read(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
          const b = PNG.sync.read(Buffer.from(fragments.slides[i]!.slice(fragments.slides[i]!.indexOf(",") + 1), "base64"));
          expect([a.width, a.height]).toEqual([b.width, b.height]);
          expect(pixelmatch(a.data, b.data, undefined, a.width, a.height, { threshold: 0 }), `${file} slide ${i + 1}`).toBe(0);
        });
      }
    } finally {
      await renderer.close();
    }
  }, 240000);

  // A chart whose chart area holds a picture, made here: a corpus chart deck
  // read, its first chart given a magenta picture over its whole area and a
  // tiled green one in its plot area, written back by the program's writer.
  // Drawn on the page, both pictures show, each where its area is.
  it("a chart's picture fills are drawn from the pictures the file keeps", async () => {
    const tool = join(buildDir, "bin", "dravo-tool");
    const dir = mkdtempSync(join(tmpdir(), "dravo-chart-pictures-"));
    try {
      const read = JSON.parse(execFileSync(tool, ["pptx", "read", join(corpus, "cht-charts.pptx")], { maxBuffer: 1 << 28 }).toString()) as {
        presentation: { slides: { shapes?: { kind: { kind: string; value: { chart: Record<string, unknown> } } }[] }[] };
      };
      const png = (r: number, g: number, b: number) => {
        const img = new PNG({ width: 4, height: 4 });
        for (let i = 0; i < img.data.length; i += 4) img.data.set([r, g, b, 255], i);
        return PNG.sync.write(img).toString("base64");
      };
      const index = read.presentation.slides.findIndex((sl) => sl.shapes?.some((sh) => sh.kind.kind === "chart"));
      expect(index).toBeGreaterThanOrEqual(0);
      const chart = read.presentation.slides[index]!.shapes!.find((sh) => sh.kind.kind === "chart")!.kind.value.chart;
      chart.chartArea = { fill: { type: "picture", media: { contentType: "image/png", data: png(255, 0, 255) } } };
      chart.plotArea = { fill: { type: "picture", media: { contentType: "image/png", data: png(0, 255, 0) }, tile: true } };
      writeFileSync(join(dir, "deck.json"), JSON.stringify(read.presentation));
      execFileSync(tool, ["pptx", "write", join(dir, "deck.json"), join(dir, "deck.pptx")]);
      const r = (await renderSlides(readFileSync(join(dir, "deck.pptx")), "deck.pptx")) as Result & { drawn: { charts: { x: number; y: number; width: number; height: number }[] }[] };
      if ("error" in r) throw new Error(r.error);
      expect(r.errors).toEqual([]);
      const url = r.slides[index]!;
      const img = PNG.sync.read(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
      const count = (want: number[]) => {
        let n = 0;
        for (let i = 0; i < img.data.length; i += 4)
          if (Math.abs(img.data[i]! - want[0]!) < 16 && Math.abs(img.data[i + 1]! - want[1]!) < 16 && Math.abs(img.data[i + 2]! - want[2]!) < 16) n++;
        return n;
      };
      const box = r.drawn[index]!.charts[0]!;
      const area = box.width * box.height;
      // The plot area covers part of the chart: green there, magenta around it.
      expect(count([255, 0, 255]) / area).toBeGreaterThan(0.05);
      expect(count([0, 255, 0]) / area).toBeGreaterThan(0.05);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }, 120000);

  // A slide under a layout that maps the colours the dark way (bg1 dark 1,
  // tx1 light 1) over a light master, made here from a corpus deck and
  // written by the program's writer: the text it inherits from the master
  // (top level and deeper) is drawn light on the dark background its
  // inherited background gives, not dark on dark.
  it("a slide draws what it inherits through its layout's colour map", async () => {
    const tool = join(buildDir, "bin", "dravo-tool");
    const dir = mkdtempSync(join(tmpdir(), "dravo-colour-map-"));
    try {
      type Json = Record<string, unknown>;
      const read = JSON.parse(execFileSync(tool, ["pptx", "read", join(corpus, "minimal.pptx")]).toString()) as { presentation: Json & { layouts: Json[]; slides: Json[] } };
      const p = read.presentation;
      const layout = p.layouts.find((l) => l.kind === "titleContent")!;
      layout.colorMap = { bg1: "dark1", tx1: "light1", bg2: "dark2", tx2: "light2" };
      // What the layout's placeholders have of their own: no colour.
      for (const def of layout.placeholders as { runDefaults?: Json }[]) delete def.runDefaults?.color;
      const body = (layout.placeholders as { kind: string; transform: { x: number; y: number; w: number; h: number } }[]).find((d) => d.kind === "body")!;
      const text = { paragraphs: [{ runs: [{ text: "Top level words" }] }, { props: { level: 1 }, runs: [{ text: "Deeper level words" }] }] };
      p.slides = [{ id: 900, layout: "titleContent", shapes: [{ id: 901, name: "Body", transform: body.transform, placeholder: "body", placeholderIdx: 1, kind: { kind: "auto", value: { geometry: "rect", text } } }] }];
      writeFileSync(join(dir, "deck.json"), JSON.stringify(p));
      execFileSync(tool, ["pptx", "write", join(dir, "deck.json"), join(dir, "deck.pptx")]);
      const r = (await renderSlides(readFileSync(join(dir, "deck.pptx")), "deck.pptx")) as Result;
      if ("error" in r) throw new Error(r.error);
      expect(r.errors).toEqual([]);
      const url = r.slides[0]!;
      const img = PNG.sync.read(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
      // Light and dark pixels in the body's box, in px.
      const x0 = Math.round(body.transform.x / EMU_PER_PX), y0 = Math.round(body.transform.y / EMU_PER_PX);
      const x1 = Math.round((body.transform.x + body.transform.w) / EMU_PER_PX), y1 = Math.round((body.transform.y + body.transform.h) / EMU_PER_PX);
      let light = 0, dark = 0;
      for (let y = y0; y < Math.min(y1, img.height); y++)
        for (let x = x0; x < Math.min(x1, img.width); x++) {
          const i = 4 * (y * img.width + x);
          const v = (img.data[i]! + img.data[i + 1]! + img.data[i + 2]!) / 3;
          if (v > 200) light++;
          else if (v < 55) dark++;
        }
      const all = (x1 - x0) * (y1 - y0);
      expect(dark / all, "the inherited background is dark").toBeGreaterThan(0.8);
      expect(light, "the inherited text is light").toBeGreaterThan(400);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }, 120000);

  it("a file the core refuses gives its message and no slides", async () => {
    const r = (await renderSlides(Buffer.from("not a pptx"), "bad.pptx")) as Result;
    expect(r).toMatchObject({ error: expect.stringContaining("zip") });
    expect(r.errors).toEqual([]);
  }, 120000);
});
