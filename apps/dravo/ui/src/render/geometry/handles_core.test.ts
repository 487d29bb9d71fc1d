// The page's handle positions against the document core's own: every preset
// with handles at 200 × 100 px with its default adjust values (one tool run
// per preset, so the test takes some seconds).
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { describe, expect, it } from "vitest";

import { handlePosition } from "./handles";
import { presetCatalogue } from "./preset_catalogue";
import type { ShapePathAnswer } from "./shape_path";
import { EMU_PER_PX } from "./units";

const buildDir = process.env.DRAVO_BUILD_DIR ?? resolve(__dirname, "../../../../../../build");
const tool = join(buildDir, "bin", "dravo-tool");
const W = 200 * EMU_PER_PX;
const H = 100 * EMU_PER_PX;

function corePath(token: string, adjust: Record<string, number>): ShapePathAnswer {
  const args = ["shape-path", token, String(W), String(H), ...Object.entries(adjust).map(([k, v]) => `${k}=${v}`)];
  return JSON.parse(execFileSync(tool, args, { encoding: "utf8" })) as ShapePathAnswer;
}

describe("handle positions agree with the core", () => {
  it("dravo-tool is built", () => {
    expect(existsSync(tool), `${tool} missing: build dravo-tool or set DRAVO_BUILD_DIR`).toBe(true);
  });

  it("every preset with handles, default adjusts given, within 1 px", () => {
    let withHandles = 0;
    const off: string[] = [];
    for (const [token, entry] of Object.entries(presetCatalogue)) {
      const answer = corePath(token, { ...entry.adjust });
      if (answer.handles.length === 0) continue;
      withHandles++;
      answer.handles.forEach((h, i) => {
        const p = handlePosition(h, entry.adjust, { w: W, h: H }, entry.adjust);
        const d = Math.hypot(p.x - h.x, p.y - h.y) / EMU_PER_PX;
        if (!(d <= 1)) off.push(`${token} handle ${i}: ${d.toFixed(3)} px off`);
      });
    }
    expect(off).toEqual([]);
    // The table has handles on most presets; none found means the answers were not read.
    expect(withHandles).toBeGreaterThan(100);
  }, 120_000);
});
