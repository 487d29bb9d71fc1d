// A bare page for the chart dialog and chart format pane tests: the dialog
// host and the chart format pane over an editor store whose requests go to
// window.__chartDialogsDispatch (a real dravo-core on the test's side, every
// request recorded there), in the page's interface language.
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import { DialogHost } from "../src/views/dialogs/DialogHost";
import { pageI18n } from "../src/platform/ui_language/page";
import type { LanguageId } from "../src/platform/i18n/languages";
import type { DravoCommand } from "../src/platform/model/generated";
import { ChartFormatPane } from "../src/views/panes/chart/ChartFormatPane";
import type { Dialog, EditorState } from "../src/document/store/state";
import { entryStore } from "./entry_store";

declare global {
  interface Window {
    __chartDialogsDispatch(request: string): Promise<string>;
  }
}

// A German set with no texts of its own: German numbers, English words.
pageI18n.register({ name: "test-chart-de", builtIn: { de: {} }, loaders: {} });

const entry = entryStore((request) => window.__chartDialogsDispatch(request), { translate: pageI18n.translate });
export const { store, shapes, undo, presentationText, settled } = entry;
const root = createRoot(document.getElementById("root")!);

/** A new presentation with the commands applied ("$slide" names its slide), shown in `language`. */
export async function mount(commands: DravoCommand[], language: LanguageId = "en"): Promise<number> {
  await pageI18n.setLanguage(language, false);
  await entry.freshDeck([], commands);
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
