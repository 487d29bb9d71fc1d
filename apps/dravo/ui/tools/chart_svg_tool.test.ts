// tools/chart-svg.mjs: one SVG per chart shape of a PPTX file; a file the
// document core cannot open gets the core's message, exit status 1 and no
// output.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, describe, expect, it } from "vitest";

import type { PresentationData } from "../src/platform/model/generated";
import { collectChartShapes } from "../src/render/chart/collect";
import { cloneDir } from "../test/harness.mjs";
import { openPptx } from "./open-pptx.mjs";

const tool = resolve(__dirname, "../tools/chart-svg.mjs");
const corpus = join(process.env.DRAVO_SHARED_DIR ?? join(cloneDir, "..", "shared"), "corpus", "pptx");
const work = mkdtempSync(join(tmpdir(), "dravo-chart-svg-"));
afterAll(() => rmSync(work, { recursive: true, force: true }));

const run = (...args: string[]) => spawnSync(process.execPath, [tool, ...args], { encoding: "utf8", cwd: resolve(__dirname, "..") });

describe("chart-svg", () => {
  it.each(["cht-series.pptx", "cht-chart-type.pptx"])("writes one well-formed SVG per chart shape of %s", (file) => {
    const out = join(work, file);
    const r = run(join(corpus, file), out);
    expect(r.stderr).toBe("");
    expect(r.status).toBe(0);
    const opened = openPptx(join(corpus, file)) as { presentation: PresentationData };
    const charts = collectChartShapes(opened.presentation);
    const written = readdirSync(out).sort();
    expect(written).toEqual(charts.map((c) => `slide${c.slide + 1}-shape${c.shapeId}.svg`).sort());
    for (const f of written) execFileSync("xmllint", ["--noout", join(out, f)]);
  });

  it("prints the core's message for a file it cannot open and writes nothing", () => {
    const bad = join(work, "not-a-package.pptx");
    writeFileSync(bad, "plain text, not a ZIP archive");
    const out = join(work, "bad-out");
    const r = run(bad, out);
    expect(r.status).toBe(1);
    expect(r.stderr.trim()).toBe((openPptx(bad) as { error: string }).error);
    expect(r.stderr.trim()).not.toBe("");
    expect(existsSync(out)).toBe(false);
  });

  it("asks for both arguments", () => {
    const r = run(join(corpus, "cht-series.pptx"));
    expect(r.status).toBe(2);
    expect(r.stderr).toContain("usage");
  });
});
