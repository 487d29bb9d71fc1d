// A bare page for the ribbon benchmark: the editor's ribbon over an editor
// store whose requests go to window.__ribbonDispatch (a real dravo-core on
// the benchmark's side).
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import type { RootServices } from "../src/document/react";
import { EditorRibbon } from "../src/views/editor_chrome/EditorChrome";
import type { PageHost } from "../src/platform/host/types";
import { pageI18n } from "../src/platform/ui_language/page";
import sharedEnglish from "../src/platform/i18n/shared.en.json";
import dravoEnglish from "../src/platform/i18n/dravo.en.json";
import type { DravoCommand, Shape } from "../src/platform/model/generated";
import { DocumentClient } from "../src/document/store/client";
import { EditorStore } from "../src/document/store/editor_store";
import { ShapePathCache } from "../src/render/geometry/shape_path_cache";
import { editorTabs, tabBuildersWith } from "../src/views/tabs/editor_tabs";
import { LATER_TAB_BUILDERS } from "../src/views/tabs/later_tabs";
import { editorFlags } from "../src/views/tabs/tab_context";
import { currentTextFormat } from "../src/views/tabs/text_format";
import { withAutofit } from "../src/render/scene/autofit";

declare global {
  interface Window {
    __ribbonDispatch(request: string): Promise<string>;
  }
}

pageI18n.translator.extend({ en: { ...sharedEnglish, ...dravoEnglish } });
const paths = new ShapePathCache();
const client = new DocumentClient({ dispatch: async (request: unknown) => JSON.parse(await window.__ribbonDispatch(JSON.stringify(request))) });
const files = { openFile: async () => null, saveFile: async () => false };
export const store = new EditorStore({ autofit: withAutofit, client, files, translate: pageI18n.translate, shapePaths: paths });
const host = { kind: "desktop", capabilities: { print: false, saveAs: true, share: false, pdf: false } } as unknown as PageHost;
const services = { store, paths, win: { close: { closeWindow: async () => undefined } } } as unknown as RootServices;
const root = createRoot(document.getElementById("root")!);

/** A new presentation of `slides` slides whose first holds the shapes; the ribbon shown over it. */
export async function mount(slides: number, shapes: Shape[]): Promise<void> {
  await store.newFile();
  const first = store.getState().current;
  for (const shape of shapes) await client.apply({ type: "addShape", slide: first, shape } as unknown as DravoCommand);
  for (let i = 1; i < slides; i++) await client.apply({ type: "addSlide", layout: "blank" } as unknown as DravoCommand);
  await store.init();
  flushSync(() => root.render(<EditorRibbon host={host} services={services} laterTabs={LATER_TAB_BUILDERS} appName="Corvane Dravo" version="0" report={null} />));
  await paths.ensure([]);
}

/** Milliseconds from a selection change to the ribbon derived and drawn again. */
export function selectTimed(ids: number[]): number {
  const t0 = performance.now();
  flushSync(() => store.set({ selection: ids }));
  return performance.now() - t0;
}

export const slideCount = () => store.getState().pres?.slides.length ?? 0;

/** Milliseconds to derive the ribbon's tabs and text format for a selection, without drawing. */
export function deriveTimed(ids: number[]): number {
  const t0 = performance.now();
  const state = { ...store.getState(), selection: ids };
  const textFormat = currentTextFormat(state);
  editorTabs({ store, state, services, host, t: pageI18n.translate, combo: (c) => c, flags: editorFlags(state), textFormat, compact: false, actions: {} }, tabBuildersWith(LATER_TAB_BUILDERS));
  return performance.now() - t0;
}
