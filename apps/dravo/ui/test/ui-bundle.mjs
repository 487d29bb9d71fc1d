// A page module and the page's stylesheet as one script and one style text
// for a bare Chromium page: window[name] holds the entry's exports.
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import { build } from "vite";

const here = dirname(fileURLToPath(import.meta.url));

export async function uiBundle(entry, name) {
  const out = await build({
    configFile: false,
    logLevel: "error",
    root: resolve(here, ".."),
    mode: "production",
    plugins: [tailwindcss()],
    oxc: { jsx: { runtime: "automatic", development: false } },
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    resolve: { alias: { "@catalogues": resolve(here, "../src/platform/i18n/locales") } },
    build: {
      write: false,
      minify: false,
      target: "es2022",
      cssCodeSplit: false,
      lib: { entry, name, formats: ["iife"], fileName: () => "entry.js", cssFileName: "entry" },
    },
  });
  const result = Array.isArray(out) ? out[0] : out;
  const js = result.output.find((o) => o.type === "chunk").code;
  const cssAsset = result.output.find((o) => o.type === "asset" && o.fileName.endsWith(".css"));
  const css = cssAsset ? String(cssAsset.source) : "";
  return { js, css };
}
