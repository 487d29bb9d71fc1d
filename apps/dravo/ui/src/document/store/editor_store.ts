// The editor's store: the store core with the text edit's commit, which
// history and file operations run first. What views and the page host need
// of the store comes from here.

import { commitEdit } from "./ops/edit";
import { StoreCore } from "./store_core";

export { MASTER_VIEW_PASS_THROUGH, THEME_MEDIA_TYPE, type Autofit, type EditorStoreOptions, type RunResult, type StoreFiles } from "./store_options";

export class EditorStore extends StoreCore {
  override finishTextEdit: () => Promise<void> = () => commitEdit(this);
}
