// A bare page for the connection tests: the browser host's connection
// manager (the page says it acts as the desktop), the connections page in
// open or save mode over a stand-in session, and the overlays.
import "../src/app/styles.css";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";

import { ConnectionOverlays } from "../src/views/connections/ConnectionPrompts";
import { ConnectionsPage } from "../src/views/connections/ConnectionsPage";
import { ConnectionManager } from "../src/platform/connections/manager";
import { bytesToBase64 } from "../src/platform/files/base64";
import { browserHost as createBrowserHost } from "../src/app/page_host";
import { I18n } from "../src/platform/i18n/i18n";
import sharedEnglish from "../src/platform/i18n/shared.en.json";

const i18n = new I18n({
  storedLocale: () => null, storeLocale: () => {}, browserLanguages: () => ["en"], noCatalog: () => [],
  documentElement: () => null, info: () => undefined, warn: () => undefined,
});
i18n.register({ name: "shared", builtIn: { en: sharedEnglish }, loaders: {} });
const ready = i18n.start();

const host = createBrowserHost(
  { ping: () => "Corvane Dravo", dispatch: () => "{}" },
  { accept: ".pptx,application/vnd.openxmlformats-officedocument.presentationml.presentation", mime: "application/vnd.openxmlformats-officedocument.presentationml.presentation", translate: i18n.translate, storage: null },
);
export const manager = host.connectors instanceof ConnectionManager ? host.connectors : null;

export const opened: { path: string; size: number }[] = [];
export const saved: string[] = [];

const session = {
  canSaveRemote: () => true,
  async openRemote(id: string, path: string) {
    const read = await manager!.run(id, (p) => p.read(path));
    opened.push({ path, size: read.contents.size });
    return true;
  },
  async saveRemote(id: string, path: string) {
    manager!.pendingSave = { connectionId: id, path };
    const result = await manager!.trySave("deck.pptx", bytesToBase64(new TextEncoder().encode("deck bytes")), { saveAs: true });
    if (result) saved.push(path);
    return !!result;
  },
};

const root = createRoot(document.getElementById("root")!);

export async function show(mode: "open" | "save", suggestedName = "deck.pptx") {
  await ready;
  if (!manager) throw new Error("no connection manager");
  flushSync(() =>
    root.render(
      <div className="p-6">
        <ConnectionsPage key={mode} manager={manager} session={session} mode={mode} suggestedName={suggestedName} done={() => undefined}
          local={() => undefined} i18n={i18n} />
        <ConnectionOverlays manager={manager} i18n={i18n} />
      </div>,
    ),
  );
}
