// A report store for a bare test page: the page's own storage, clock,
// user agent and window size, posting with the given fetch.
import { LocalSettings } from "../src/platform/settings/local";
import { ReportStore } from "../src/views/report/store";

export function pageReportStore(relayUrl: string, post: typeof fetch, ping: string | null): ReportStore {
  const store = new ReportStore({
    relayUrl,
    settings: new LocalSettings(() => window.localStorage),
    now: () => Date.now(),
    fetch: post,
    locale: () => "en",
    userAgent: () => navigator.userAgent,
    platform: () => navigator.platform,
    pathname: () => "/index.html",
    viewport: () => ({ width: window.innerWidth, height: window.innerHeight }),
    online: () => navigator.onLine,
  });
  store.attach({ kind: "browser", ping: () => (ping === null ? Promise.reject(new Error("no ping")) : Promise.resolve(ping)) });
  return store;
}
