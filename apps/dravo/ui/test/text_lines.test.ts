// Where the page draws text against the lines its paragraph layout makes:
// corpus text boxes drawn by the real page with a dravo-core behind it,
// read back pixel by pixel.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { PNG } from "pngjs";
import { beforeAll, describe, expect, it } from "vitest";

import { renderSlides } from "../tools/render-slides.mjs";
import { EMU_PER_PX } from "../src/render/geometry/units";

const corpus = join(import.meta.dirname, "../../../../../shared/corpus/pptx");
const PX = EMU_PER_PX;

type Png = ReturnType<typeof PNG.sync.read>;
type Result = { slides: string[]; errors: string[] } | { error: string; errors: string[] };

let slides: Png[] = [];
beforeAll(async () => {
  const file = "txt-font-props.pptx";
  const r = (await renderSlides(readFileSync(join(corpus, file)), file)) as Result;
  if ("error" in r) throw new Error(r.error);
  expect(r.errors).toEqual([]);
  slides = r.slides.map((url) => PNG.sync.read(Buffer.from(url.slice(url.indexOf(",") + 1), "base64")));
}, 120000);

/** Dark pixels of each row y0..y1 between columns x0 and x1 (inclusive). */
function inkRows(png: Png, x0: number, x1: number, y0: number, y1: number): number[] {
  const rows: number[] = [];
  for (let y = y0; y <= y1; y++) {
    let n = 0;
    for (let x = x0; x <= x1; x++) {
      const i = 4 * (y * png.width + x);
      if (png.data[i]! + png.data[i + 1]! + png.data[i + 2]! < 3 * 128) n++;
    }
    rows.push(n);
  }
  return rows;
}

// The first line's baseline in a top-anchored box with the default insets:
// top + 4.8 px + half the leading (0.1 × size) + the ascent (0.85 × size).
const baseline = (topEmu: number, sizePx: number) => topEmu / PX + 4.8 + 0.1 * sizePx + 0.85 * sizePx;

describe("text on its lines", () => {
  it.each([
    // slide, box top (EMU), size (px), columns of glyphs without descenders
    { slide: 2, top: 914400, size: 24, x0: 108, x1: 116 }, // "A"
    { slide: 2, top: 1828800, size: 56, x0: 107, x1: 160 }, // "42"
  ])("glyphs of slide $slide at $size px stand on the laid-out baseline", ({ slide, top, size, x0, x1 }) => {
    const b = baseline(top, size);
    const y0 = Math.floor(b - size), y1 = Math.ceil(b + 0.5 * size);
    const rows = inkRows(slides[slide - 1]!, x0, x1, y0, y1);
    const lowest = y0 + rows.findLastIndex((n) => n > 0);
    // The last row of ink is the one just above the baseline (a pixel of
    // rasterising either way); a baseline a tenth of the size higher fails.
    expect(lowest).toBeGreaterThanOrEqual(Math.floor(b) - 2);
    expect(lowest).toBeLessThanOrEqual(Math.ceil(b));
  });

  it("an underline sits just under the baseline, not a quarter of the size below it", () => {
    // Slide 4, "Underline on": 24 px, centred in a box at x 3662850, y 2690336, 1818301 wide.
    const size = 24;
    const b = baseline(2690336, size);
    const centre = Math.round((3662850 + 1818301 / 2) / PX);
    const y0 = Math.floor(b - size), y1 = Math.ceil(b + 0.5 * size);
    const rows = inkRows(slides[3]!, centre - 40, centre + 40, y0, y1);
    // The underline is the one row dark all across; the glyphs are stems.
    const line = rows.indexOf(Math.max(...rows));
    expect(rows[line]).toBeGreaterThan(70);
    // "Underline on" has no descenders: its glyphs end on the drawn
    // baseline, and a blank gap parts them from the underline.
    const glyphsEnd = rows.slice(0, line).findLastIndex((n, i) => n > 0 && rows[i + 1] === 0) + 1;
    expect(glyphsEnd).toBeGreaterThan(0);
    expect(line - glyphsEnd).toBeGreaterThanOrEqual(1);
    expect(line - glyphsEnd).toBeLessThanOrEqual(0.15 * size);
    expect(y0 + glyphsEnd).toBeGreaterThanOrEqual(Math.floor(b) - 1);
  });
});
