// Corpus slides drawn by the real page with a dravo-core behind it.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";

import { renderSlides } from "../tools/render-slides.mjs";

const corpus = join(import.meta.dirname, "../../../../../shared/corpus/pptx");

type Drawn = { shapes: number[]; inherited: number[]; expected: number[] };
type Result = { slides: string[]; drawn: Drawn[]; errors: string[] } | { error: string; errors: string[] };

describe("corpus slides on the page", () => {
  it.each(["ph-populated-placeholders.pptx", "tbl-cell.pptx", "sld-background.pptx"])(
    "%s: every visible shape drawn under its id",
    async (file) => {
      const r = (await renderSlides(readFileSync(join(corpus, file)), file)) as Result;
      expect(r.errors).toEqual([]);
      if ("error" in r) throw new Error(r.error);
      expect(r.slides.length).toBeGreaterThan(0);
      for (const d of r.drawn) expect(d.shapes).toEqual(d.expected);
      for (const url of r.slides) expect(url.startsWith("data:image/png;base64,")).toBe(true);
      // No master or layout of the corpus holds shapes other than placeholders.
      for (const d of r.drawn) expect(d.inherited).toEqual([]);
    },
    120000,
  );

  it("a file the core refuses gives its message and no slides", async () => {
    const r = (await renderSlides(Buffer.from("not a pptx"), "bad.pptx")) as Result;
    expect(r).toMatchObject({ error: expect.stringContaining("zip") });
    expect(r.errors).toEqual([]);
  }, 120000);
});
