// The desktop host: every operation is one named shell command through the
// window layer's bridge. Failures pass on unchanged, except printing, which
// falls back to the webview's own print.

import type { Invoke } from "../native/shell_commands";
import { HOST_EVENTS } from "../settings/names";
import type { Translate } from "../i18n/translator";
import { fileData, fileSystemStorage, pickedDocument } from "./fs_storage";
import { menuTexts } from "./menu_texts";
import { createTitleKeeper, macWindowTitle, pdfNameOfTitle } from "./title";
import {
  A4_PORTRAIT,
  UnsupportedError,
  type Capabilities,
  type CloseGuardChannel,
  type ConnectionSaves,
  type HostAi,
  type LaunchDocuments,
  type LaunchTake,
  type PageHost,
  type Paper,
  type SavedFile,
  type SaveFileOptions,
  type WindowService,
} from "./types";

/** What the desktop host needs of the window it runs in. */
export interface DesktopPlatform {
  readonly invoke: Invoke;
  listen(event: string, handler: () => void): Promise<() => void>;
  setWindowTitle(title: string): Promise<void>;
  closeWindow(): Promise<void>;
  /** The page's own title and print. */
  setDocumentTitle(title: string): void;
  currentDocumentTitle(): string;
  webviewPrint(): void;
  /** The platform string; "Mac" in it means the other desktop platform's menus and titles. */
  readonly platform: string;
}

export interface DesktopHostOptions {
  readonly platform: DesktopPlatform;
  /** The interface language's translate and its change notifications. */
  readonly translate: Translate;
  readonly onLanguageChange: (listener: () => void) => () => void;
  readonly fileTypeLabel?: () => string;
  readonly accept?: string;
  readonly mobile?: boolean;
  /** Whether the host can write PDF files itself; else the page-global switch decides. */
  readonly pdf?: boolean;
  /** The storage connections' saves; none when not given. */
  readonly connectors?: ConnectionSaves | null;
  /** The assistant's part; none when not given. */
  readonly ai?: HostAi | null;
}

declare global {
  interface Window {
    __CORVANE_MOBILE__?: unknown;
    __CORVANE_PDF__?: unknown;
    __CORVANE_PLATFORM__?: unknown;
  }
}

function launchTake(answer: unknown): LaunchTake {
  const a = (answer ?? {}) as { file?: unknown; notOpened?: unknown; unsupported?: unknown };
  const names = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is string => typeof x === "string") : []);
  return { file: pickedDocument(a.file ?? null), notOpened: names(a.notOpened), unsupported: names(a.unsupported) };
}

function launchService(platform: DesktopPlatform): LaunchDocuments {
  return {
    pending: async () => (await platform.invoke("launch_pending")) === true,
    take: async (open) => launchTake(await platform.invoke("take_launch_documents", { open })),
    subscribe(callback) {
      let stopped = false;
      let stop: (() => void) | null = null;
      platform.listen(HOST_EVENTS.openDocument, () => callback()).then(
        (unlisten) => {
          if (stopped) unlisten();
          else stop = unlisten;
        },
        () => undefined,
      );
      return () => {
        stopped = true;
        stop?.();
        stop = null;
      };
    },
  };
}

/** Whether the desktop host runs in a mobile app's webview (told so, or by the page-global switch). */
export function desktopIsMobile(options: Pick<DesktopHostOptions, "mobile">): boolean {
  const g = globalThis.window;
  return options.mobile ?? (g?.__CORVANE_MOBILE__ === "android" || g?.__CORVANE_MOBILE__ === "ios");
}

export function createDesktopHost(options: DesktopHostOptions): PageHost {
  const { platform, translate: t } = options;
  const g = globalThis.window;
  const mobile = desktopIsMobile(options);
  const pdf = options.pdf ?? g?.__CORVANE_PDF__ === true;
  const mac = platform.platform.includes("Mac");
  const connectors = options.connectors ?? null;
  const capabilities: Capabilities = Object.freeze({ print: !mobile || pdf, saveAs: true, share: mobile, pdf });

  const title = createTitleKeeper((shown) => {
    if (mobile) platform.setDocumentTitle(shown);
    else void platform.setWindowTitle(mac ? macWindowTitle(shown, t("window.edited")) : shown).catch(() => undefined);
  });

  const dialogText = (dialogTitle: string) => ({
    dialog: options.fileTypeLabel ? { title: dialogTitle, filterName: options.fileTypeLabel() } : { title: dialogTitle },
  });

  if (connectors) title.follow(connectors);

  let windows: WindowService | undefined;
  let closeGuard: CloseGuardChannel | undefined;
  if (!mobile) {
    closeGuard = {
      setGuard: async (on) => {
        await platform.invoke("set_close_guard", { on });
      },
      cancelled: async () => {
        await platform.invoke("close_cancelled");
      },
      onCloseRequested: (handler) => {
        let stop: (() => void) | null = null;
        let stopped = false;
        platform.listen(HOST_EVENTS.closeRequested, () => handler()).then(
          (unlisten) => {
            if (stopped) unlisten();
            else stop = unlisten;
          },
          () => undefined,
        );
        return () => {
          stopped = true;
          stop?.();
        };
      },
      clearRecent: async () => {
        await platform.invoke("recent_clear");
      },
    };
    windows = {
      newWindow: async () => {
        await platform.invoke("window_new");
      },
      closeWindow: () => platform.closeWindow(),
    };
    if (mac) {
      const sendMenuTexts = () =>
        void platform.invoke("menu_texts", { texts: menuTexts(t) }).catch(() => undefined);
      sendMenuTexts();
      options.onLanguageChange(sendMenuTexts);
    }
  }

  const host: PageHost = {
    kind: "desktop",
    capabilities,
    storage: fileSystemStorage(platform.invoke, t),
    connectors,
    mobile,
    ai: options.ai ?? null,
    launchDocuments: mobile ? undefined : launchService(platform),
    windows,
    closeGuard,
    title,
    accept: options.accept,
    dialogText,
    ping: async () => String(await platform.invoke("ping")),
    ...(mobile
      ? {}
      : {
          async exportFile(suggestedName: string, bytesBase64: string, filterName: string, extension: string) {
            const answer = await platform.invoke("export_file", { suggestedName, bytesBase64, filterName, extension });
            return typeof answer === "string" ? answer : null;
          },
        }),
    async dispatch(request) {
      const text = typeof request === "string" ? request : JSON.stringify(request);
      const reply = await platform.invoke("dispatch", { request: text });
      return typeof reply === "string" ? JSON.parse(reply) : reply;
    },
    async openFile() {
      if (mobile) return fileData(await platform.invoke("open_document"));
      // The shell opens the chosen file in this window's core itself.
      return pickedDocument(await platform.invoke("open_file_dialog", dialogText(t("dialog.open.title"))));
    },
    async saveFile(name: string, bytesBase64: string, opts: SaveFileOptions = {}): Promise<SavedFile | boolean> {
      const handled = connectors ? await connectors.trySave(name, bytesBase64, opts) : undefined;
      if (handled !== undefined) return handled;
      const saveAs = opts.saveAs === true;
      const answer = mobile
        ? await platform.invoke("save_document", { suggestedName: name, bytesBase64, saveAs })
        : await platform.invoke("save_file", {
            suggestedName: name,
            bytesBase64,
            saveAs,
            ...dialogText(t("dialog.saveAs.title")),
          });
      if (answer === null || typeof answer !== "object") return false;
      connectors?.localSaved();
      const a = answer as { name?: unknown; path?: unknown };
      const saved: SavedFile = { name: typeof a.name === "string" ? a.name : name };
      return typeof a.path === "string" ? { ...saved, path: a.path } : saved;
    },
    async share(name: string, bytesBase64: string) {
      if (!mobile) throw new UnsupportedError("share");
      return platform.invoke("share_document", { suggestedName: name, bytesBase64 });
    },
    async exportPdf(name: string, paper: Paper) {
      if (!pdf) throw new UnsupportedError("pdf");
      const answer = await platform.invoke("export_pdf", {
        suggestedName: name,
        paper,
        dialog: { title: t("dialog.exportPdf.title") },
      });
      return typeof answer === "string" ? answer : null;
    },
    async sharePdf(name: string, paper: Paper) {
      if (!mobile || !pdf) throw new UnsupportedError("share");
      return platform.invoke("share_pdf", { suggestedName: name, paper });
    },
    async takeLaunchDocument() {
      if (!mobile) return null;
      return fileData(await platform.invoke("take_launch_document"));
    },
    setTitle: (text) => title.set(text),
    async print(paper?: Paper) {
      if (mobile) {
        if (!pdf) throw new UnsupportedError("print");
        await platform.invoke("print_pdf", {
          suggestedName: pdfNameOfTitle(platform.currentDocumentTitle(), t),
          paper: paper ?? A4_PORTRAIT,
        });
        return;
      }
      try {
        await platform.invoke("print_webview");
      } catch {
        platform.webviewPrint();
      }
    },
  };
  return host;
}

