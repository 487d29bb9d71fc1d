// The editing stage's page with the text overlay's needs: the window's
// shortcut table installed over the store, the store's edit operations,
// and counts of text lay-outs and canvas draws.
import Konva from "konva";

import type { CloseManager } from "../src/document/session/session";
import { shortcutStore } from "../src/views/shortcuts/shortcut_store";
import { installShortcuts } from "../src/views/shortcuts/dispatcher";
import { editorShortcuts } from "../src/views/shortcuts/editor_table";
import { commitEdit } from "../src/document/store/ops/edit";
import { startEdit } from "../src/document/store/ops/start_edit";
import { applyRunPatch } from "../src/document/store/ops/text";
import { insertTable } from "../src/document/store/ops/tables";
import { layoutWatch } from "../src/render/scene/text_layout";
import { store } from "./stage-entry";

export * from "./stage-entry";

/** The first run's text of every body laid out since the last call. */
let laidOut: string[] = [];
layoutWatch.onLayout = (body) => void laidOut.push(body.paragraphs?.[0]?.runs?.[0]?.text ?? "");
export const takeLayouts = () => {
  const out = laidOut;
  laidOut = [];
  return out;
};

const close = { runNew: async () => undefined, runOpen: async () => undefined, closeWindow: async () => undefined } as unknown as CloseManager;
installShortcuts(() =>
  editorShortcuts({ store: shortcutStore(store), close, hasWindows: false, fileIo: () => false, openSaveAs: () => undefined, openHelp: () => undefined }),
);

export const edit = (id: number) => startEdit(store, id);
export const commit = () => commitEdit(store);
export const bold = () => applyRunPatch(store, { bold: true });
export const table = (rows: number, cols: number) => insertTable(store, rows, cols);
/** The edit state without its working body. */
export const editing = () => {
  const e = store.getState().editing;
  if (!e) return null;
  const { body: _body, ...rest } = e;
  return rest;
};
/** The active element's test id. */
export const focused = () => (document.activeElement as HTMLElement | null)?.dataset.testid ?? null;
let draws = 0;
const drawScene = Konva.Layer.prototype.drawScene;
Konva.Layer.prototype.drawScene = function (this: Konva.Layer, ...a: Parameters<typeof drawScene>) {
  draws++;
  return drawScene.apply(this, a);
};
/** How often a canvas layer was drawn since the last call. */
export const takeDraws = () => {
  const n = draws;
  draws = 0;
  return n;
};
