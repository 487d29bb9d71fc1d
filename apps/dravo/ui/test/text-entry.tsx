// The editing stage's page with the text overlay's needs: the window's
// shortcut table installed over the store, the store's edit operations,
// and a count of the edited text's lay-outs.
import type { CloseManager } from "../src/app/session";
import { shortcutStore } from "../src/app/shortcut_store";
import { installShortcuts } from "../src/shortcuts/dispatcher";
import { editorShortcuts } from "../src/shortcuts/editor_table";
import { commitEdit, startEdit } from "../src/store/ops/edit";
import { applyRunPatch } from "../src/store/ops/text";
import { stageExtras, store } from "./stage-entry";

export * from "./stage-entry";

let layouts = 0;
stageExtras.onTextLayout = () => void layouts++;
/** How often the edited text was laid out since the last call. */
export const takeLayouts = () => {
  const n = layouts;
  layouts = 0;
  return n;
};

const close = { runNew: async () => undefined, runOpen: async () => undefined, closeWindow: async () => undefined } as unknown as CloseManager;
installShortcuts(() =>
  editorShortcuts({ store: shortcutStore(store), close, hasWindows: false, fileIo: () => false, openSaveAs: () => undefined, openHelp: () => undefined }),
);

export const edit = (id: number) => startEdit(store, id);
export const commit = () => commitEdit(store);
export const bold = () => applyRunPatch(store, { bold: true });
/** The edit state without its working body. */
export const editing = () => {
  const e = store.getState().editing;
  if (!e) return null;
  const { body: _body, ...rest } = e;
  return rest;
};
/** The active element's test id. */
export const focused = () => (document.activeElement as HTMLElement | null)?.dataset.testid ?? null;
