// A bare page for the report tests: the window capture and a report store
// posting to a given relay.
import { captureWindow } from "../src/views/report/capture";
import { ReportStore } from "../src/views/report/store";
import { EMPTY_DRAFT } from "../src/views/report/rules";
import { LocalSettings } from "../src/platform/settings/local";

export { captureWindow };

export async function send(relayUrl: string, ping: string | null) {
  const store = new ReportStore({
    relayUrl,
    settings: new LocalSettings(() => window.localStorage),
    now: () => Date.now(),
    fetch: window.fetch.bind(window),
    locale: () => "en",
    userAgent: () => navigator.userAgent,
    platform: () => navigator.platform,
    pathname: () => "/index.html",
    viewport: () => ({ width: window.innerWidth, height: window.innerHeight }),
    online: () => navigator.onLine,
  });
  store.attach({ kind: "browser", ping: () => (ping === null ? Promise.reject(new Error("no ping")) : Promise.resolve(ping)) });
  store.open();
  const outcome = await store.submit({ ...EMPTY_DRAFT, title: "A title", description: "Something went wrong here.", understood: true });
  return { outcome, waitMs: store.waitMs() };
}
