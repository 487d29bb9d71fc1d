// The page's chart renderer as one script for a bare Chromium page (tests
// and benchmarks): window.DravoChart holds the module's exports (or another
// entry's, under another name).
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const here = dirname(fileURLToPath(import.meta.url));

export async function chartBundle(entry = resolve(here, "../src/render/chart/tool_entry.ts"), name = "DravoChart") {
  const out = await build({
    configFile: false,
    logLevel: "error",
    root: resolve(here, ".."),
    mode: "production",
    // Production JSX whatever NODE_ENV the caller runs under (Vitest sets "test").
    oxc: { jsx: { runtime: "automatic", development: false } },
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    build: {
      write: false,
      minify: false,
      target: "es2022",
      lib: { entry, name, formats: ["iife"], fileName: () => "chart.js" },
    },
  });
  const result = Array.isArray(out) ? out[0] : out;
  const chunk = result.output.find((o) => o.type === "chunk");
  return chunk.code;
}
