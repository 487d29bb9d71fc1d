// An editor store for view tests that never reaches a core: what its views
// run is recorded in `sent`, and answered with nothing.
import type { DravoCommand } from "../../platform/model/generated";
import type { DocumentClient } from "../store/client";
import { EditorStore } from "../store/editor_store";
import { withAutofit } from "../../render/scene/autofit";

export function recordingStore(sent: DravoCommand[] = []): EditorStore & { readonly sent: DravoCommand[] } {
  const store = new EditorStore({ autofit: withAutofit, client: {} as DocumentClient, files: { openFile: async () => null, saveFile: async () => false }, translate: (k) => k });
  store.run = async (c) => {
    if (c) sent.push(c);
    return null;
  };
  return Object.assign(store, { sent });
}
