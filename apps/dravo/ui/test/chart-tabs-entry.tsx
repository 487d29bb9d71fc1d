// A bare page for the chart tab checks: the editor ribbon over an editor
// store whose requests go to window.__chartTabsDispatch (a real dravo-core
// on the test's side), with a chart inserted on a new presentation.
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import type { RootServices } from "../src/document/react";
import { EditorRibbon } from "../src/views/editor_chrome/EditorChrome";
import type { PageHost } from "../src/platform/host/types";
import { pageI18n } from "../src/platform/ui_language/page";
import { DocumentClient } from "../src/document/store/client";
import { EditorStore } from "../src/document/store/editor_store";
import { insertChart, selectedChart } from "../src/document/store/ops/media";
import { ShapePathCache } from "../src/render/geometry/shape_path_cache";
import { withAutofit } from "../src/render/scene/autofit";

declare global {
  interface Window {
    __chartTabsDispatch(request: string): Promise<string>;
  }
}

const client = new DocumentClient({
  dispatch: async (request: unknown) => JSON.parse(await window.__chartTabsDispatch(JSON.stringify(request))),
});
const files = { openFile: async () => null, saveFile: async () => false };
export const store = new EditorStore({ autofit: withAutofit, client, files, translate: pageI18n.translate });
const root = createRoot(document.getElementById("root")!);
const services = { store, paths: new ShapePathCache(), win: { close: { closeWindow() {} } } } as unknown as RootServices;
const host = { kind: "browser", capabilities: { print: false, saveAs: false, share: false, pdf: false } } as unknown as PageHost;

/** A new presentation with a chart of the preset inserted and selected; answers the chart's shape id. */
export async function mount(preset: string): Promise<number | null> {
  await pageI18n.setLanguage("en", false);
  await store.newFile();
  flushSync(() => root.render(<EditorRibbon host={host} services={services} appName="Corvane Dravo" version="1" report={null} />));
  return insertChart(store, preset);
}

/** The selected chart's record as the store holds it. */
export const chart = () => JSON.stringify(selectedChart(store)?.chart.chart ?? null);
export const undo = () => store.undo();
export const settled = () => store.enqueue(async () => undefined);
