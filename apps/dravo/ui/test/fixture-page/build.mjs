// Builds the fixture page into `outDir`, its other-language catalogues from
// `catalogues` (folders shared/ and dravo/ of "<id>.json").
import { dirname } from "node:path";
import { fileURLToPath } from "node:url";

import { build } from "vite";

import { localeChunks } from "../../tools/locale-chunks.mjs";

const here = dirname(fileURLToPath(import.meta.url));

export async function buildFixturePage(outDir, catalogues) {
  await build({
    configFile: false,
    root: here,
    logLevel: "warn",
    plugins: [localeChunks()],
    resolve: { alias: { "@catalogues": catalogues } },
    build: { outDir, emptyOutDir: true, target: "es2022", modulePreload: { polyfill: false }, assetsInlineLimit: 0 },
  });
}
