// A document window's services over its page host, made in the order they
// depend on each other: the session manager that watches the core's
// replies, the store, the close guard, printing and the assistant.

import type { PageHost } from "../platform/host/types";
import { pageI18n } from "../platform/ui_language/page";
import { SlidePrintService } from "../document/print/print_service";
import { DocumentClient } from "../document/store/client";
import { EditorStore, type StoreFiles } from "../document/store/editor_store";
import { ShapePathCache } from "../render/geometry/shape_path_cache";
import type { RootServices } from "../document/react";
import { withAutofit } from "../render/scene/autofit";
import { LocalSettings } from "../platform/settings/local";
import { ConnectionManager } from "../platform/connections/manager";
import { CloseGuard } from "./close_guard";
import { DocumentSession } from "../document/session/document_session";
import { heldSessionLocks, holdSessionLock, newDocumentId, pageEvents, sessionOptionsOfHost } from "../document/session/session_host";
import { standInSession, type WindowSession } from "../document/session/session";
import { loadRecentShapes } from "../document/store/ops/drawing";
import { createWindowAi, type WindowAi } from "../views/assistant/window_ai";
import { hostFiles } from "../platform/model/unchecked";

/** Performance entries the benchmarks read: the root's first document, and each core call. */
export const MARK_ROOT_READY = "dravo:root-ready";
export const MEASURE_CORE = "dravo:core";

/** The host's dispatch with each call's time kept as a performance measure. */
function timedBackend(host: Pick<PageHost, "dispatch">): { dispatch(request: unknown): Promise<unknown> } {
  return {
    dispatch(request) {
      const start = performance.now();
      const done = () => {
        try {
          performance.measure(MEASURE_CORE, { start, end: performance.now() });
        } catch {
          // no performance timeline: nothing kept
        }
      };
      return host.dispatch(request).finally(done);
    },
  };
}

/** A window's services: the document's, and the window's assistant where the host has one. */
export type WindowServices = RootServices & {
  readonly ai?: WindowAi | null;
  /** The document's first load, asked for as the services are made: its round trips run while the page draws the editor. */
  readonly firstLoad?: Promise<boolean>;
  /** The open of the document handed to the window at its start, asked for beside the first load (false when none was). */
  readonly launchLoad?: Promise<boolean>;
};

/** The services of a document window over its host, in the order they depend on each other. */
export function createRootServices(host: PageHost, makeSession?: (store: EditorStore) => WindowSession): WindowServices {
  let store: EditorStore | null = null;
  // Where the host keeps files, the session manager watches the core's
  // replies and keeps the recovery snapshots and the recent list.
  const documentSession =
    host.storage && !makeSession
      ? new DocumentSession({
          ...sessionOptionsOfHost(host),
          storage: host.storage,
          settings: new LocalSettings(),
          docId: newDocumentId(),
          heldLocks: heldSessionLocks,
          holdLock: holdSessionLock,
          untitled: () => pageI18n.translate("doc.untitled"),
          text: (key, params) => pageI18n.translate(key, params),
          page: pageEvents(),
          connections: host.connectors instanceof ConnectionManager ? host.connectors : null,
        })
      : null;
  const client = new DocumentClient({
    ...timedBackend(documentSession ? { ...host, dispatch: documentSession.backend.dispatch } : host),
    observe: documentSession?.backend.observe,
  });
  const paths = new ShapePathCache();
  store = new EditorStore({
    autofit: withAutofit,
    client,
    files: hostFiles<StoreFiles>(host),
    translate: pageI18n.translate,
    windowWidth: () => (typeof window === "undefined" ? null : window.innerWidth),
    shapePaths: paths,
    // The page's own settings (recent shapes, notes size, audience monitor) in local storage.
    settings: new LocalSettings(),
  });
  loadRecentShapes(store);
  const s = store;
  const doc = { dirty: () => s.getState().dirty, name: () => s.getState().name, save: () => s.save() };
  let replaceGuard: CloseGuard | null = null;
  let win = makeSession?.(s);
  if (!win) {
    const standIn = standInSession(host, doc);
    win = standIn;
    if (documentSession) {
      documentSession.attach({
        restore: (json, name) => s.restoreRecovery(json, name),
        // Replacing a document with unsaved changes asks first.
        confirmReplace: async () => (replaceGuard ? (await replaceGuard.ensureSaved()) === "proceed" : true),
        onError: (e) => s.pushError(e instanceof Error ? e.message : String(e)),
        openFile: (file) => s.openBytes(file),
        saveAs: (name) => s.save(name),
      });
      win = { session: documentSession, close: standIn.close };
      void documentSession.start();
    }
    if (host.closeGuard) {
      // The shell guards this window: its close requests ask here.
      const close = new CloseGuard({
        channel: host.closeGuard,
        windows: host.windows ?? null,
        ...doc,
        untitled: () => pageI18n.translate("doc.untitled"),
        snapshot: documentSession ?? null,
      });
      close.install();
      replaceGuard = close;
      win = { session: win.session, close };
    }
  }
  const print = new SlidePrintService({ store: s, host, translate: pageI18n.translate, language: () => pageI18n.current, paths });
  const ai = createWindowAi(host.ai, s, paths);
  return { store: s, paths, win, documentSession, print, ai, firstLoad: s.init(), launchLoad: documentSession?.launchOpened };
}
