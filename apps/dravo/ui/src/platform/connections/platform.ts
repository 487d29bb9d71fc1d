// The connection manager of a window: over the host's connector commands
// on the desktop, or over the browser's own requests and database.

import { documentCspWatch } from "./csp_watch";
import type { Translate } from "../i18n/translator";
import { BrowserConnectionStore } from "./browser_store";
import { DesktopConnectionStore, DesktopConnectorTransport, MemoryConnectionStore, type Invoke } from "./desktop";
import { ConnectionManager } from "./manager";
import { extensionsOfAccept } from "./names";
import { BrowserWebDavClient } from "./webdav_client";

export function desktopConnections(invoke: Invoke, accept: string | undefined, translate: Translate): ConnectionManager {
  return new ConnectionManager({
    platform: {
      kind: "desktop",
      store: new DesktopConnectionStore(invoke),
      provider: (target) => new DesktopConnectorTransport(invoke, target),
      extensions: extensionsOfAccept(accept),
    },
    translate,
  });
}

export function browserConnections(accept: string | undefined, translate: Translate): ConnectionManager {
  const csp = documentCspWatch();
  return new ConnectionManager({
    platform: {
      kind: "web",
      store: BrowserConnectionStore.available() ? new BrowserConnectionStore() : new MemoryConnectionStore(),
      provider: (target) => new BrowserWebDavClient(target, undefined, csp),
      extensions: extensionsOfAccept(accept),
    },
    translate,
  });
}
