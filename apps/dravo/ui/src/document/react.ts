// The document floor as React views meet it: the editor state a view
// re-renders on, and the services a document window gives its views (set
// once by the window's root, read where a view needs them).
import { createContext, useContext, useRef } from "react";

import type { ShapePathCache } from "../render/geometry/shape_path_cache";
import type { SlidePrintService } from "./print/print_service";
import type { DocumentSession } from "./session/document_session";
import type { WindowSession } from "./session/session";
import type { EditorStore } from "./store/editor_store";
import type { EditorState } from "./store/state";
import { useSubscribed } from "../platform/subscription/use_subscribed";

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

const wholeState = (state: EditorState) => state;

/** The whole editor state: the view draws again on every change of it. */
export function useEditorState(store: EditorStore): EditorState {
  return useEditorSelector(store, wholeState);
}

/** Whether two slices hold the same values field by field. */
export function sameFields<T extends object>(a: T, b: T): boolean {
  if (a === b) return true;
  const keys = Object.keys(a) as (keyof T)[];
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((k) => Object.is(a[k], b[k]));
}

/**
 * The part of the editor state a view shows: the view draws again when the
 * part read from a new state differs from the last one (`equal`, by default
 * the same value; `sameFields` for an object of fields), not on every change.
 */
export function useEditorSelector<T>(store: EditorStore, select: (state: EditorState) => T, equal: (a: T, b: T) => boolean = Object.is): T {
  const kept = useRef<{ state: EditorState; select: (state: EditorState) => T; value: T } | null>(null);
  const read = () => {
    const state = store.getState();
    const last = kept.current;
    if (last && last.state === state && last.select === select) return last.value;
    const fresh = select(state);
    const value = last && equal(last.value, fresh) ? last.value : fresh;
    kept.current = { state, select, value };
    return value;
  };
  return useSubscribed(store, read);
}
