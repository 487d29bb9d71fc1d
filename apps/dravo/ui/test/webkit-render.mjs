#!/usr/bin/env node
// The slide renderer in the real webview (WebKitGTK, through
// WebKitWebDriver and the shell's test build): the render page's script is
// brought into the program's own page, which opens three corpus files with
// the program's core; every visible shape of each slide is drawn under its
// id and the reviewed picture of one slide of each file (the goldens the
// Chromium run checks) matches within 0.5 % (pixelmatch, threshold 0.1).
// The program only ever shows its own page, so the script comes to it.
//
//   node apps/dravo/ui/test/webkit-render.mjs PROGRAM   (under an X server and a session bus)
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import pixelmatch from "pixelmatch";
import { PNG } from "pngjs";

import { chartBundle } from "./chart-bundle.mjs";
import { startWebKitDriver } from "./webkit-driver.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const program = process.argv[2];
if (!program) {
  process.stderr.write("usage: webkit-render.mjs PROGRAM\n");
  process.exit(2);
}
const corpus = join(process.env.DRAVO_SHARED_DIR ?? resolve(here, "../../../../../shared"), "corpus", "pptx");
const golden = { "shp-shapes.pptx": 1, "tbl-cell.pptx": 1, "sld-background.pptx": 2 };

const work = mkdtempSync(join(tmpdir(), "dravo-webkit-"));
const driver = await startWebKitDriver({ work });
const { call } = driver;
let failed = false;
const check = (name, ok, detail = "") => {
  process.stdout.write(`${ok ? "ok  " : "FAIL"} ${name}${ok || !detail ? "" : `: ${detail}`}\n`);
  if (!ok) failed = true;
};
let session;
try {
  session = await driver.openSession(program);
  const script = (body, args = []) => call("POST", `/session/${session}/execute/sync`, { script: body, args });
  const asyncScript = (body, args = []) => call("POST", `/session/${session}/execute/async`, { script: body, args });
  // The program's page has mounted and its bridge answers.
  for (let i = 0; i < 200 && !(await script("return !!window.__corvaneBridge && document.readyState === 'complete'")); i++) await new Promise((r) => setTimeout(r, 100));
  const bundle = await chartBundle(resolve(here, "../tools/render/render.tsx"), "DravoRenderPage");
  await script(`${bundle}; return typeof window.__dravoRender;`);
  check("the render script runs in the program's page", (await script("return typeof window.__dravoRender")) === "function");
  for (const [file, n] of Object.entries(golden)) {
    const bytes = readFileSync(join(corpus, file)).toString("base64");
    const r = await asyncScript("const done = arguments[arguments.length - 1]; window.__dravoRender(arguments[0], arguments[1], 96).then(done, (e) => done({ error: String(e) }));", [bytes, file]);
    if (!r || r.error) { check(`${file} renders`, false, r?.error ?? "no answer"); continue; }
    check(`${file}: every visible shape drawn under its id`, r.drawn.every((d) => JSON.stringify(d.shapes) === JSON.stringify(d.expected)));
    const url = r.slides[n - 1];
    const a = PNG.sync.read(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
    const b = PNG.sync.read(readFileSync(join(here, "goldens", "scene", file.replace(/\.pptx$/, `-${n}.png`))));
    const share = a.width === b.width && a.height === b.height ? pixelmatch(a.data, b.data, undefined, a.width, a.height, { threshold: 0.1 }) / (a.width * a.height) : 1;
    check(`${file} slide ${n} matches its reviewed picture (${(share * 100).toFixed(2)} % differ)`, share <= 0.005);
  }
} catch (e) {
  check("the webview run", false, e instanceof Error ? e.message : String(e));
} finally {
  await driver.end(session, work);
}
process.exit(failed ? 1 : 0);
