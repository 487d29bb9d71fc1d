// A bare page for the dialog and format pane tests: the dialog host and the
// format pane over an editor store whose requests go to
// window.__dialogsDispatch (a real dravo-core on the test's side, every
// request recorded there), in the page's interface language.
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import { DialogHost } from "../src/views/dialogs/DialogHost";
import { pageI18n } from "../src/platform/ui_language/page";
import type { LanguageId } from "../src/platform/i18n/languages";
import type { DravoCommand, Shape } from "../src/platform/model/generated";
import { FormatPane } from "../src/views/panes/format/FormatPane";
import type { Dialog, EditorState } from "../src/document/store/state";
import { entryStore } from "./entry_store";

declare global {
  interface Window {
    __dialogsDispatch(request: string): Promise<string>;
  }
}

// A German set with no texts of its own: the interface is German in its
// numbers and units, English in its words.
pageI18n.register({ name: "test-de", builtIn: { de: {} }, loaders: {} });

const entry = entryStore((request) => window.__dialogsDispatch(request), { translate: pageI18n.translate });
export const { store, shapes, undo, presentationText, settled } = entry;
const root = createRoot(document.getElementById("root")!);

/** A new presentation with the shapes on its slide and the commands applied, shown in `language`. */
export async function mount(shapes: Shape[], commands: DravoCommand[], language: LanguageId = "en"): Promise<number> {
  await pageI18n.setLanguage(language, false);
  await entry.freshDeck(shapes, commands);
  flushSync(() =>
    root.render(
      <div style={{ display: "flex", height: "100vh" }}>
        <div style={{ flex: 1 }} />
        <FormatPane store={store} />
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
  return { selection: s.selection, dialog: s.dialog, toasts: s.toasts.map((t) => t.text), formatPane: s.formatPane, language: pageI18n.current };
};
export const sections = () => store.getState().pres?.sections ?? [];
