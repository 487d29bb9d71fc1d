// A shell platform for the desktop host's tests: every command it is sent
// is recorded and answered from a table (an Error is thrown, a function is
// called with the arguments, anything else returned; unknown commands get
// null); titles, listeners and webview prints are kept for the test to read.
import type { DesktopPlatform } from "./desktop";

export type Answer = unknown | ((args: Record<string, unknown> | undefined) => unknown);

export function fakePlatform(answers: Record<string, Answer> = {}, platform = "Linux x86_64") {
  const calls: { command: string; args?: Record<string, unknown> }[] = [];
  const titles: string[] = [];
  const listeners: { event: string; handler: () => void; resolve?: (stop: () => void) => void }[] = [];
  let webviewPrints = 0;
  const p: DesktopPlatform = {
    async invoke(command, args) {
      calls.push(args === undefined ? { command } : { command, args });
      if (!(command in answers)) return null;
      const a = answers[command];
      if (a instanceof Error) throw a;
      return typeof a === "function" ? (a as (x: unknown) => unknown)(args) : a;
    },
    listen(event, handler) {
      return new Promise((resolve) => listeners.push({ event, handler, resolve }));
    },
    setWindowTitle: async (title) => void titles.push(title),
    closeWindow: async () => undefined,
    setDocumentTitle: (title) => void titles.push(`document: ${title}`),
    currentDocumentTitle: () => "• Deck.pptx – Corvane Dravo",
    webviewPrint: () => void webviewPrints++,
    platform,
  };
  return { p, calls, titles, listeners, prints: () => webviewPrints };
}
