// A test-only page: the page's language state, hosts and storage modules
// on a global, for the browser tests to drive.
import { pageI18n, pageLanguageReady } from "../../src/platform/ui_language/page";
import { BrowserStorage, updateRecentList } from "../../src/platform/host/browser_storage";
import { browserHost as createBrowserHost, createPageHost, loadNoCore, PRESENTATION_FILES } from "../../src/app/page_host";

declare global {
  interface Window {
    __fixture: unknown;
  }
}

window.__fixture = {
  i18n: pageI18n,
  languageReady: pageLanguageReady,
  BrowserStorage,
  updateRecentList,
  host: () => createPageHost(loadNoCore, PRESENTATION_FILES),
  // The browser host over an in-page core module that forwards to the
  // harness's real document core.
  browserHost: () =>
    createBrowserHost(
      {
        ping: () => window.__corvaneBridge!.invoke("ping") as Promise<string>,
        dispatch: (request) => window.__corvaneBridge!.invoke("dispatch", { request }) as Promise<string>,
      },
      { ...PRESENTATION_FILES, translate: pageI18n.translate },
    ),
};
document.body.dataset.ready = "true";
