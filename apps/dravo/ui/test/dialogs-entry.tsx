// A bare page for the dialog and format pane tests: the dialog host and the
// format pane over an editor store whose requests go to
// window.__dialogsDispatch (a real dravo-core on the test's side, every
// request recorded there), in the page's interface language.
import "../src/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import { DialogHost } from "../src/dialogs/DialogHost";
import { pageI18n } from "../src/i18n/page";
import type { LanguageId } from "../src/i18n/languages";
import type { DravoCommand, Shape } from "../src/model/generated";
import { FormatPane } from "../src/panes/format/FormatPane";
import { DocumentClient } from "../src/store/client";
import { EditorStore } from "../src/store/editor_store";
import type { Dialog, EditorState } from "../src/store/state";

declare global {
  interface Window {
    __dialogsDispatch(request: string): Promise<string>;
  }
}

// A German set with no texts of its own: the interface is German in its
// numbers and units, English in its words.
pageI18n.register({ name: "test-de", builtIn: { de: {} }, loaders: {} });

const client = new DocumentClient({
  dispatch: async (request: unknown) => JSON.parse(await window.__dialogsDispatch(JSON.stringify(request))),
});
const files = { openFile: async () => null, saveFile: async () => false };
export const store = new EditorStore({ client, files, translate: pageI18n.translate });
const root = createRoot(document.getElementById("root")!);

/** A new presentation with the shapes on its slide and the commands applied, shown in `language`. */
export async function mount(shapes: Shape[], commands: DravoCommand[], language: LanguageId = "en"): Promise<number> {
  await pageI18n.setLanguage(language, false);
  await store.newFile();
  const slide = store.getState().current;
  for (const shape of shapes) await client.apply({ type: "addShape", slide, shape } as unknown as DravoCommand);
  for (const c of commands) await client.apply(JSON.parse(JSON.stringify(c).replaceAll('"$slide"', String(slide))) as DravoCommand);
  await store.init();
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
export const shapes = () => {
  const s = store.getState();
  return s.pres?.slides.find((x) => x.id === s.current)?.shapes ?? [];
};
export const sections = () => store.getState().pres?.sections ?? [];
export const undo = () => store.undo();
export const presentationText = async () => JSON.stringify((await client.getPresentation()).presentation);
export const settled = () => store.enqueue(async () => undefined);
