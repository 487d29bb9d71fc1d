// A bare page for the chart dialog and chart format pane tests: the dialog
// host and the chart format pane over an editor store whose requests go to
// window.__chartDialogsDispatch (a real dravo-core on the test's side, every
// request recorded there), in the page's interface language.
import "../src/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import { DialogHost } from "../src/dialogs/DialogHost";
import { pageI18n } from "../src/i18n/page";
import type { LanguageId } from "../src/i18n/languages";
import type { DravoCommand } from "../src/model/generated";
import { ChartFormatPane } from "../src/panes/chart/ChartFormatPane";
import { DocumentClient } from "../src/store/client";
import { EditorStore } from "../src/store/editor_store";
import type { Dialog, EditorState } from "../src/store/state";

declare global {
  interface Window {
    __chartDialogsDispatch(request: string): Promise<string>;
  }
}

// A German set with no texts of its own: German numbers, English words.
pageI18n.register({ name: "test-chart-de", builtIn: { de: {} }, loaders: {} });

const client = new DocumentClient({
  dispatch: async (request: unknown) => JSON.parse(await window.__chartDialogsDispatch(JSON.stringify(request))),
});
const files = { openFile: async () => null, saveFile: async () => false };
export const store = new EditorStore({ client, files, translate: pageI18n.translate });
const root = createRoot(document.getElementById("root")!);

/** A new presentation with the commands applied ("$slide" names its slide), shown in `language`. */
export async function mount(commands: DravoCommand[], language: LanguageId = "en"): Promise<number> {
  await pageI18n.setLanguage(language, false);
  await store.newFile();
  const slide = store.getState().current;
  for (const c of commands) await client.apply(JSON.parse(JSON.stringify(c).replaceAll('"$slide"', String(slide))) as DravoCommand);
  await store.init();
  flushSync(() =>
    root.render(
      <div style={{ display: "flex", height: "100vh" }}>
        <div style={{ flex: 1 }} />
        <ChartFormatPane store={store} />
        <DialogHost store={store} />
      </div>,
    ),
  );
  return store.getState().current ?? -1;
}

export const set = (partial: Partial<EditorState>) => flushSync(() => store.set(partial));
export const openDialog = (dialog: Dialog) => set({ dialog });
export const state = () => {
  const s = store.getState();
  return { selection: s.selection, dialog: s.dialog, ribbonTab: s.ribbonTab, toasts: s.toasts.map((t) => t.text) };
};
export const shapes = () => {
  const s = store.getState();
  return s.pres?.slides.find((x) => x.id === s.current)?.shapes ?? [];
};
export const undo = () => store.undo();
export const presentationText = async () => JSON.stringify((await client.getPresentation()).presentation);
export const settled = () => store.enqueue(async () => undefined);
