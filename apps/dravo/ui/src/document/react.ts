// The document floor as React views meet it: the editor state a view
// re-renders on, and the services a document window gives its views (set
// once by the window's root, read where a view needs them).
import { createContext, useCallback, useContext, useSyncExternalStore } from "react";

import type { ShapePathCache } from "../render/geometry/shape_path_cache";
import type { SlidePrintService } from "./print/print_service";
import type { DocumentSession } from "./session/document_session";
import type { WindowSession } from "./session/session";
import type { EditorStore } from "./store/editor_store";
import type { EditorState } from "./store/state";

export interface RootServices {
  readonly store: EditorStore;
  /** The shape outlines the core computes, shared by every view of the slides. */
  readonly paths: ShapePathCache;
  /** The session manager, where the host keeps files. */
  readonly documentSession?: DocumentSession | null;
  readonly win: WindowSession;
  /** The print options and actions of the window. */
  readonly print?: SlidePrintService;
}

/** The document window's services, given once by the editor root to every view under it. */
export const ServicesContext = createContext<RootServices | null>(null);

/** The services of the document window the view is drawn in. */
export function useServices(): RootServices {
  const services = useContext(ServicesContext);
  if (!services) throw new Error("useServices: the view is not drawn inside an editor root");
  return services;
}

export function useEditorState(store: EditorStore): EditorState {
  return useSyncExternalStore(
    useCallback((l: () => void) => store.subscribe(l), [store]),
    () => store.getState(),
  );
}
