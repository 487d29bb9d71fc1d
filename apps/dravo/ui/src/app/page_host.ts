// The page host for this window: the desktop host inside the shell's
// webview (the bridge global is there), else the browser host over the
// in-page document core the loader brings.

import { hasBridge, invoke, listen, currentWindow } from "../platform/native/bridge";
import { pageI18n } from "../platform/ui_language/page";
import { createBrowserHost, type CoreModule, type FileOptions } from "../platform/host/browser";
import { createDesktopHost, type DesktopPlatform } from "../platform/host/desktop";
import type { PageHost } from "../platform/host/types";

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
    return createDesktopHost({
      platform: bridgePlatform(),
      translate: pageI18n.translate,
      onLanguageChange: (l) => pageI18n.subscribe(() => l()),
      fileTypeLabel: fileOptions.fileTypeLabel,
      accept: fileOptions.accept,
    });
  const core = await loadCore();
  return createBrowserHost(core, { ...fileOptions, translate: pageI18n.translate });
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
