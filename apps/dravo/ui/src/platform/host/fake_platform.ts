// A shell platform for the desktop host's tests: every command it is sent
// is recorded and answered from a table (an Error is thrown, a function is
// called with the arguments, anything else returned; unknown commands get
// null); titles, listeners and webview prints are kept for the test to read.
import { Translator } from "../i18n/translator";
import sharedEnglish from "../i18n/shared.en.json";
import type { DesktopHostOptions, DesktopPlatform } from "./desktop";

const tr = new Translator();
tr.extend({ en: { ...sharedEnglish, "dravo.fileType": "Presentation" } });
/** The English texts the hosts' tests read. */
export const t = tr.bind("en");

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

/** A desktop host's options over the fake platform, English texts and `extra`. */
export function fakeHostOptions(fake: ReturnType<typeof fakePlatform>, extra: Partial<DesktopHostOptions> = {}): DesktopHostOptions {
  return {
    platform: fake.p,
    translate: t,
    onLanguageChange: () => () => undefined,
    fileTypeLabel: () => t("dravo.fileType"),
    ...extra,
  };
}
