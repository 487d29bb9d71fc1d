#!/usr/bin/env node
// Renders every visible slide of a PPTX file through the real page: the
// slide scene view in chromium, with a dravo-core behind the bridge, one
// PNG a slide ("slide-1.png", …) at 96 dpi or the one asked for.
//
//   node apps/dravo/ui/tools/render-slides.mjs IN.pptx OUTDIR [--dpi N]
//
// A file the core refuses: its message, exit 1, nothing written.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { build } from "vite";
import react from "@vitejs/plugin-react";

import { launchBrowser, openPage } from "../test/harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));

function usage(message) {
  if (message) process.stderr.write(`render-slides: ${message}\n`);
  process.stderr.write("usage: render-slides.mjs IN.pptx OUTDIR [--dpi N]\n");
  process.exit(2);
}

/** The render page, built into a scratch folder. */
export async function buildRenderPage() {
  const dist = mkdtempSync(join(tmpdir(), "dravo-render-"));
  await build({
    root: join(here, "render"),
    configFile: false,
    logLevel: "warn",
    plugins: [react()],
    build: { outDir: dist, emptyOutDir: true, target: "es2022", assetsInlineLimit: 0, modulePreload: { polyfill: false }, chunkSizeWarningLimit: 8192 },
  });
  return dist;
}


/**
 * A renderer: the render page in chromium with a dravo-core behind it.
 * render(bytes, name, dpi, breakage, fragmentNodes) gives { slides: [PNG
 * data URL], drawn: [{shapes, inherited, expected, charts}] } or { error }
 * when the core refuses the file, with the page errors it caused in
 * `errors`. `breakage` ("tints" or "inherited") draws as a renderer that
 * lost them would, for the outside comparison's own check; `fragmentNodes`
 * draws every text fragment as a node of its own, as the show does.
 */
export async function openRenderer() {
  const dist = await buildRenderPage();
  const browser = await launchBrowser();
  const opened = await openPage(browser, { dist, viewport: { width: 800, height: 600 } });
  const errors = [];
  opened.page.on("pageerror", (e) => errors.push(String(e)));
  await opened.page.waitForFunction(() => document.body.dataset.ready === "1");
  return {
    async render(bytes, name, dpi = 96, breakage = undefined, fragmentNodes = false) {
      errors.length = 0;
      const result = await opened.page.evaluate(
        ([b64, n, d, b, f]) => window.__dravoRender(b64, n, d, b ?? undefined, f),
        [bytes.toString("base64"), name, dpi, breakage ?? null, fragmentNodes],
      );
      return { ...result, errors: [...errors] };
    },
    /** The slide view's timings over a file's slides, or over a presentation given as it is. */
    async sceneBench(bytes, name, runs, presentation = undefined) {
      return opened.page.evaluate(
        ([b64, n, r, p]) => window.__dravoSceneBench(b64, n, r, p ?? undefined),
        [bytes ? bytes.toString("base64") : null, name, runs, presentation ?? null],
      );
    },
    async close() {
      await opened.close();
      await browser.close();
      rmSync(dist, { recursive: true, force: true });
    },
  };
}

/** One file through a renderer of its own. */
export async function renderSlides(bytes, name, dpi = 96) {
  const r = await openRenderer();
  try {
    return await r.render(bytes, name, dpi);
  } finally {
    await r.close();
  }
}

async function main() {
  const args = process.argv.slice(2);
  let dpi = 96;
  const positional = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--dpi") {
      dpi = Number(args[++i]);
      if (!Number.isFinite(dpi) || dpi < 10 || dpi > 600) usage("--dpi takes a number from 10 to 600");
    } else positional.push(args[i]);
  }
  if (positional.length !== 2) usage();
  const [input, outDir] = positional.map((p) => resolve(p));

  let bytes;
  try {
    bytes = readFileSync(input);
  } catch (e) {
    process.stderr.write(`render-slides: cannot read ${input}: ${e.message}\n`);
    process.exit(1);
  }

  const result = await renderSlides(bytes, basename(input), dpi);
  let status = 0;
  if ("error" in result) {
    process.stderr.write(`render-slides: ${result.error}\n`);
    status = 1;
  } else {
    mkdirSync(outDir, { recursive: true });
    result.slides.forEach((url, i) => {
      writeFileSync(join(outDir, `slide-${i + 1}.png`), Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
    });
    process.stdout.write(`render-slides: ${result.slides.length} slides written to ${outDir}\n`);
  }
  if (result.errors.length) {
    process.stderr.write(`render-slides: page errors: ${result.errors.join("; ")}\n`);
    status = 1;
  }
  process.exit(status);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();
