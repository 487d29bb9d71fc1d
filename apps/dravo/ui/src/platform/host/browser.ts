// The browser host: the document core runs as a module inside the page;
// files come from a file input and leave as downloads; recent documents and
// recovery snapshots live in the browser's database.

import { BrowserStorage } from "./browser_storage";
import { storageDatabaseName } from "../settings/names";
import type { Translate } from "../i18n/translator";
import { bytesToBase64 } from "../files/base64";
import { createTitleKeeper } from "./title";
import { UnsupportedError, type ConnectionSaves, type HostAi, type PageHost, type Paper, type StorageBackend } from "./types";
import { downloadBytes } from "../files/download";

/** The in-page document core: ping and dispatch over JSON text. */
export interface CoreModule {
  ping(): string | Promise<string>;
  dispatch(request: string): string | Promise<string>;
}

export interface FileOptions {
  /** The file input's filter, such as ".pptx,application/vnd…". */
  readonly accept: string;
  readonly mime: string;
  readonly fileTypeLabel?: () => string;
}

export interface BrowserHostOptions extends FileOptions {
  readonly translate: Translate;
  readonly storage?: StorageBackend | null;
  /** The storage connections' saves; none when not given. */
  readonly connectors?: ConnectionSaves | null;
  /** The assistant's part; none when not given. */
  readonly ai?: HostAi | null;
  readonly document?: Document;
}

declare global {
  interface Window {
    __CORVANE_TEST_INVOKE__?: (command: string, args?: Record<string, unknown>) => Promise<unknown>;
  }
}

function readAsBase64(file: File): Promise<string> {
  return file.arrayBuffer().then(
    (buffer) => bytesToBase64(new Uint8Array(buffer)),
    (e: unknown) => {
      throw e instanceof Error ? e : new Error("cannot read file");
    },
  );
}

export function createBrowserHost(core: CoreModule, options: BrowserHostOptions): PageHost {
  const doc = options.document ?? document;
  const t = options.translate;
  const invokeSwitch = () => globalThis.window?.__CORVANE_TEST_INVOKE__;
  const pdf = typeof invokeSwitch() === "function";
  const ext = (options.accept.split(",")[0] ?? "").trim().toLowerCase();
  const connectors = options.connectors ?? null;
  const storage =
    options.storage !== undefined
      ? options.storage
      : BrowserStorage.available()
        ? new BrowserStorage({ name: async () => storageDatabaseName(String(await core.ping())), translate: t })
        : null;
  const title = createTitleKeeper((shown) => {
    doc.title = shown;
  });
  if (connectors) title.follow(connectors);

  const ai = options.ai ?? null;

  return {
    kind: "browser",
    capabilities: Object.freeze({ print: true, saveAs: true, share: false, pdf }),
    storage,
    connectors,
    ai,
    title,
    accept: options.accept,
    mime: options.mime,
    ext,
    ping: async () => String(await core.ping()),
    async dispatch(request) {
      const text = typeof request === "string" ? request : JSON.stringify(request);
      return JSON.parse(await core.dispatch(text));
    },
    openFile() {
      return new Promise((resolve, reject) => {
        const input = doc.createElement("input");
        input.type = "file";
        input.accept = options.accept;
        input.style.display = "none";
        const finish = () => input.remove();
        input.addEventListener("cancel", () => {
          finish();
          resolve(null);
        });
        input.addEventListener("change", () => {
          const file = input.files?.[0];
          finish();
          if (!file) {
            resolve(null);
            return;
          }
          readAsBase64(file).then((bytesBase64) => resolve({ name: file.name, bytesBase64 }), reject);
        });
        doc.body.appendChild(input);
        input.click();
      });
    },
    async saveFile(name, bytesBase64, opts = {}) {
      const handled = connectors ? await connectors.trySave(name, bytesBase64, opts) : undefined;
      if (handled !== undefined) return handled;
      connectors?.localSaved();
      const typed = ext.startsWith(".") && name.toLowerCase().endsWith(ext);
      downloadBytes(name, bytesBase64, typed ? options.mime : "application/octet-stream", doc);
      return true;
    },
    setTitle: (text) => title.set(text),
    async print() {
      globalThis.window?.print();
    },
    async exportPdf(name: string, paper: Paper) {
      const invoke = invokeSwitch();
      if (typeof invoke !== "function") throw new UnsupportedError("pdf");
      const answer = await invoke("export_pdf", {
        suggestedName: name,
        paper,
        dialog: { title: t("dialog.exportPdf.title") },
      });
      return typeof answer === "string" ? answer : null;
    },
  };
}
