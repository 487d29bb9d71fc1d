// The page build: one main module, the canvas library in a chunk of its own
// that index.html preloads beside it, the privacy page's module with the
// modules it shares with the main one, and the modules loaded on first use
// in chunks of their own. The output directory comes from the CMake target
// (DRAVO_UI_OUT_DIR); by hand it is ./dist. The other languages' catalogues
// come from "@catalogues": src/i18n/locales, or the folder a test build
// names in DRAVO_UI_CATALOGUES.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";

import { localeChunks } from "./tools/locale-chunks.mjs";

const canvasModules = /[\\/]node_modules[\\/](konva|react-konva|react-reconciler|react-dom|react|scheduler|its-fine)[\\/]/;
// What loads on first use (the show, the side panes, the assistant's
// pane and options, the other views, the other languages); every other
// module of the page goes into the start-up chunk, so the start loads one
// module beside the canvas library instead of many small ones.
const onFirstUse = /[\\/]src[\\/](show|panes|ai[\\/](pane|settings)|master[\\/]RenameLayoutDialog|slides[\\/](SlideSorter|NotesPage|ReadingView)|shortcuts[\\/]ShortcutHelp|i18n[\\/]locales[\\/](shared|dravo)[\\/](?!de\.json))/;
const entries = /[\\/]src[\\/](main\.tsx|privacy[\\/])/;
const startModules = (id: string) => /[\\/]src[\\/]/.test(id) && !onFirstUse.test(id) && !entries.test(id);

export default defineConfig({
  base: "/",
  plugins: [react(), tailwindcss(), localeChunks()],
  resolve: {
    alias: {
      "@catalogues": process.env.DRAVO_UI_CATALOGUES ?? fileURLToPath(new URL("./src/i18n/locales", import.meta.url)),
    },
  },
  // The problem-report relay and the public issue list: build settings with
  // no default; a build without a relay offers no report.
  define: {
    __DRAVO_REPORT_RELAY_URL__: JSON.stringify(process.env.DRAVO_REPORT_RELAY_URL ?? ""),
    __DRAVO_REPORT_ISSUES_URL__: JSON.stringify(process.env.DRAVO_REPORT_ISSUES_URL ?? ""),
  },
  server: { port: 1420, strictPort: true, host: "127.0.0.1" },
  build: {
    outDir: process.env.DRAVO_UI_OUT_DIR ?? "dist",
    emptyOutDir: true,
    target: "es2022",
    // Every file goes into the embedded table as it is: no inlined assets.
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    sourcemap: false,
    reportCompressedSize: false,
    chunkSizeWarningLimit: 2048,
    rolldownOptions: {
      // The editor and the privacy page that connection failures link to.
      input: {
        index: fileURLToPath(new URL("./index.html", import.meta.url)),
        privacy: fileURLToPath(new URL("./privacy.html", import.meta.url)),
      },
      output: {
        codeSplitting: {
          groups: [
            { name: "canvas", test: canvasModules },
            { name: "start", test: startModules },
          ],
        },
      },
    },
  },
});
