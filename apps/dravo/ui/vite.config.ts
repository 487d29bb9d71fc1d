// The page build: one main module, the canvas library in a chunk of its own
// that index.html preloads beside it, the privacy page's module with the
// modules it shares with the main one, and the modules loaded on first use
// in chunks of their own. The output directory comes from the CMake target
// (DRAVO_UI_OUT_DIR); by hand it is ./dist. The other languages' catalogues
// come from "@catalogues": src/platform/i18n/locales, or the folder a test build
// names in DRAVO_UI_CATALOGUES.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";

import { dataModules } from "./tools/data-modules.mjs";
import { localeChunks } from "./tools/locale-chunks.mjs";

const canvasModules = /[\\/]node_modules[\\/](konva|react-konva|react-reconciler|its-fine)[\\/]/;
const screenshotModules = /[\\/]node_modules[\\/]html-to-image[\\/]/;
// React itself, which the privacy page needs without the canvas library.
const reactModules = /[\\/]node_modules[\\/](react-dom|react|scheduler)[\\/]/;
// What loads on first use (the show, the side panes, the assistant's
// pane and options, the other views, the ribbon's tabs but Home, the chart
// code, the built-in table styles, the other languages); every other module of the page goes into the start-up chunk,
// so the start loads one module beside the canvas library instead of many
// small ones.
const onFirstUse = new RegExp(
  String.raw`[\\/]src[\\/](` +
    [
      String.raw`views[\\/](show[\\/](?!show_keys)|panes[\\/])`,
      String.raw`views[\\/]assistant[\\/](AiPane|AiSettingsForm|SettingsDialog|test_result)`,
      String.raw`views[\\/]master[\\/]RenameLayoutDialog`,
      String.raw`views[\\/]slides[\\/](SlideSorter|NotesPage|ReadingView|OutlinePane)`,
      String.raw`views[\\/]print[\\/](SlidePrintPanel|PrintPanel|PrintPreview|SlidePrintSettings)\.`,
      String.raw`views[\\/]shortcuts[\\/]ShortcutHelp`,
      // every ribbon tab's builder but Home's, and what only they use
      String.raw`views[\\/]tabs[\\/](later_tabs|animations_tab|chart_tabs|design_tab|insert_tab|picture_format_tab|picture_presets|playback_tab|shape_format_tab|slide_master_tab|table_tabs|table_styles|theme_thumb|timing_fields|timing_menus|timing_pickers|TimeFields|transitions_tab|view_tabs|MonitorMenu|monitors|media_type)\.`,
      // the show's and the panes' modules that live on lower floors
      String.raw`render[\\/]effects[\\/]`,
      String.raw`render[\\/]geometry[\\/]motion_path\.`,
      // the built-in table styles, loaded after the first paint
      String.raw`render[\\/]scene[\\/]builtin_table_styles\.`,
      // the chart code but what the slide scene reads before it is there
      String.raw`render[\\/]chart[\\/](?!(labels|loader|types)\.)`,
      String.raw`platform[\\/]files[\\/]media_urls`,
      String.raw`platform[\\/]i18n[\\/]number_field`,
      String.raw`views[\\/]dialogs[\\/]format_rules`,
      // the dialog host and its dialogs (the picture chooser and the slide
      // size dialogs stay in the start)
      String.raw`views[\\/]dialogs[\\/](AltTextDialog|ChartDialogs|DialogHost|FormatShapeDialog|GridGuidesDialog|HeaderFooterDialog|LinkDialogs|NameDialog|RenameSectionDialog|ShowDialogs|TableDialogs|chart_rules|grid_guides_rules|header_footer_rules|link_rules|show_rules)\.`,
      String.raw`views[\\/]media[\\/](TrimDialog|trim_rule)\.`,
      // the print page, the remote open and save pages, the problem report's dialog
      String.raw`views[\\/]connections[\\/](ConnectionsPage|RemoteFileBrowser|ConnectionDialog)\.`,
      String.raw`views[\\/]report[\\/](ReportDialog|capture)\.`,
      String.raw`platform[\\/]i18n[\\/]locales[\\/](shared|dravo)[\\/](?!de\.json)`,
    ].join("|") +
    ")",
);
const entries = /[\\/]src[\\/](app[\\/](main|privacy_page)\.tsx|views[\\/]privacy[\\/]|document[\\/]session[\\/]removal)/;
const startModules = (id: string) => /[\\/]src[\\/]/.test(id) && !onFirstUse.test(id) && !entries.test(id);

// The start modules the privacy page imports go into a chunk of their own
// ("shared", which the editor loads beside "start"): the privacy page loads
// what it shows, not the editor's start. A module that neither entry
// imports, directly or through others (one only modules loaded on first
// use import), stays out of both: it loads with the first of them.
const mainEntry = fileURLToPath(new URL("./src/app/main.tsx", import.meta.url));
const privacyEntry = fileURLToPath(new URL("./src/app/privacy_page.tsx", import.meta.url));
type ModuleGraph = { getModuleInfo(id: string): { importedIds: readonly string[] } | null };
let mainModules: Set<string> | null = null;
let privacyModules: Set<string> | null = null;
/** The modules `entry` imports, directly or through others. */
function importedFrom(entry: string, graph: ModuleGraph): Set<string> {
  const found = new Set<string>();
  const todo = [entry];
  while (todo.length > 0) {
    const next = todo.pop()!;
    if (found.has(next)) continue;
    found.add(next);
    todo.push(...(graph.getModuleInfo(next)?.importedIds ?? []));
  }
  return found;
}
function startChunkOf(id: string, graph: ModuleGraph): string | null {
  mainModules ??= importedFrom(mainEntry, graph);
  privacyModules ??= importedFrom(privacyEntry, graph);
  if (privacyModules.has(id)) return "shared";
  return mainModules.has(id) ? "start" : null;
}

export default defineConfig({
  base: "/",
  plugins: [dataModules(), react(), tailwindcss(), localeChunks()],
  resolve: {
    alias: [
      { find: "@catalogues", replacement: process.env.DRAVO_UI_CATALOGUES ?? fileURLToPath(new URL("./src/platform/i18n/locales", import.meta.url)) },
      // The canvas library's core and the shapes the page draws with (see
      // src/render/scene/konva.ts), and its React components over that core.
      { find: /^konva$/, replacement: fileURLToPath(new URL("./src/render/scene/konva.ts", import.meta.url)) },
      { find: /^react-konva$/, replacement: "react-konva/es/ReactKonvaCore.js" },
    ],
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
            { name: "react", test: reactModules, priority: 2 },
            { name: "canvas", test: canvasModules, priority: 1 },
            // The problem report's screenshot library, loaded when a report
            // takes its picture; its own name keeps it from being called
            // after its folder ("es"), a language's id.
            { name: "screenshot", test: screenshotModules, priority: 1 },
            { name: startChunkOf, test: startModules },
          ],
        },
      },
    },
  },
});
