// The page host for this window: the desktop host inside the shell's
// webview (the bridge global is there), else the browser host over the
// in-page document core the loader brings.

import { hasBridge, invoke, listen, currentWindow } from "../platform/native/bridge";
import { pageI18n } from "../platform/ui_language/page";
import { createBrowserHost, type BrowserHostOptions, type CoreModule, type FileOptions } from "../platform/host/browser";
import { createDesktopHost, desktopIsMobile, type DesktopHostOptions, type DesktopPlatform } from "../platform/host/desktop";
import type { PageHost } from "../platform/host/types";
import { browserConnections, desktopConnections } from "../platform/connections/platform";
import { desktopKeyStore } from "../platform/assistant/store/ai_store";
import { browserKeyStore } from "../platform/assistant/store/browser_keys";

/**
 * The desktop host with what the application gives it: the storage
 * connections over the shell's commands and the assistant's keys in the
 * shell's secret store (neither in the mobile apps).
 */
export function desktopHost(options: DesktopHostOptions): PageHost {
  const mobile = desktopIsMobile(options);
  const invoke = options.platform.invoke;
  return createDesktopHost({
    ...options,
    connectors: options.connectors !== undefined ? options.connectors : mobile ? null : desktopConnections(invoke, options.accept, options.translate),
    ai: options.ai !== undefined ? options.ai : mobile ? null : { keys: desktopKeyStore((command, args) => invoke(command, args)), available: true },
  });
}

/**
 * The browser host with what the application gives it: storage connections
 * and a running assistant only where the page is told to act as the
 * desktop; the assistant's keys sealed in the browser where it can seal.
 */
export function browserHost(core: CoreModule, options: BrowserHostOptions): PageHost {
  const desktop = globalThis.window?.__CORVANE_PLATFORM__ === "desktop";
  return createBrowserHost(core, {
    ...options,
    connectors: options.connectors !== undefined ? options.connectors : desktop ? browserConnections(options.accept, options.translate) : null,
    ai:
      options.ai !== undefined
        ? options.ai
        : typeof globalThis.indexedDB !== "undefined" && typeof globalThis.crypto?.subtle !== "undefined"
          ? { keys: browserKeyStore(() => globalThis.localStorage), available: desktop }
          : null,
  });
}

export function bridgePlatform(): DesktopPlatform {
  return {
    invoke: (command, args) => invoke(command, args),
    listen: (event, handler) => listen(event, () => handler()),
    setWindowTitle: async (title) => (await currentWindow()).setTitle(title),
    closeWindow: async () => (await currentWindow()).close(),
    setDocumentTitle: (title) => {
      document.title = title;
    },
    currentDocumentTitle: () => document.title,
    webviewPrint: () => window.print(),
    platform: navigator.platform || navigator.userAgent || "",
  };
}

export async function createPageHost(loadCore: () => Promise<CoreModule>, fileOptions: FileOptions): Promise<PageHost> {
  if (hasBridge())
    return desktopHost({
      platform: bridgePlatform(),
      translate: pageI18n.translate,
      onLanguageChange: (l) => pageI18n.subscribe(() => l()),
      fileTypeLabel: fileOptions.fileTypeLabel,
      accept: fileOptions.accept,
    });
  const core = await loadCore();
  return browserHost(core, { ...fileOptions, translate: pageI18n.translate });
}

/** This application has no in-page document core: outside the shell the page cannot start. */
export function loadNoCore(): Promise<CoreModule> {
  return Promise.reject(new Error("the browser back end exists only in the web build"));
}

/** This application's file options: presentations. */
export const PRESENTATION_FILES: FileOptions = {
  accept: ".pptx,application/vnd.openxmlformats-officedocument.presentationml.presentation",
  mime: "application/vnd.openxmlformats-officedocument.presentationml.presentation",
  fileTypeLabel: () => pageI18n.translate("dravo.fileType"),
};
