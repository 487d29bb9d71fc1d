// A bare page for the report tests: the window capture and a report store
// posting to a given relay.
import { captureWindow } from "../src/views/report/capture";
import { EMPTY_DRAFT } from "../src/views/report/rules";
import { pageReportStore } from "./report_store";

export { captureWindow };

export async function send(relayUrl: string, ping: string | null) {
  const store = pageReportStore(relayUrl, window.fetch.bind(window), ping);
  store.open();
  const outcome = await store.submit({ ...EMPTY_DRAFT, title: "A title", description: "Something went wrong here.", understood: true });
  return { outcome, waitMs: store.waitMs() };
}
