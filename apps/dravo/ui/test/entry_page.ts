// A browser test's bundled entry page in Chromium over a real core: the
// entry's exports under one global, its requests answered by the core, each
// "apply" command shown to the test first (which may answer it itself).
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { Browser, Page } from "playwright-core";

import { CoreProcess, launchBrowser, openEntryPage, REFUSED_FOR_THE_TEST } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

const here = dirname(fileURLToPath(import.meta.url));

export interface EntryPage {
  readonly browser: Browser;
  readonly page: Page;
  readonly core: CoreProcess;
}

export interface EntryOptions {
  /** The entry module's file name in this folder. */
  readonly entry: string;
  /** The global that holds the entry's exports. */
  readonly name: string;
  /** The binding the entry's document client sends its requests through. */
  readonly binding: string;
  readonly viewport?: { readonly width: number; readonly height: number };
  readonly rootStyle?: string;
  /** Sees each "apply" command first; a text it returns is the answer, in place of the core's. */
  readonly onApply?: (command: Record<string, unknown>) => string | undefined;
  /** Collects the page's uncaught errors. */
  readonly errors?: string[];
}

export async function startEntryPage(o: EntryOptions): Promise<EntryPage> {
  const { js, css } = await uiBundle(resolve(here, o.entry), o.name);
  const browser = await launchBrowser();
  const core = new CoreProcess();
  const page = await browser.newPage({ deviceScaleFactor: 1, viewport: o.viewport ?? { width: 1400, height: 900 } });
  if (o.errors) page.on("pageerror", (e) => o.errors!.push(String(e)));
  await openEntryPage(page, { js, css, binding: o.binding, core, rootStyle: o.rootStyle ?? "", onApply: o.onApply });
  return { browser, page, core };
}

export async function stopEntryPage(p: Partial<EntryPage> | undefined): Promise<void> {
  await p?.browser?.close();
  p?.core?.close();
}

/** Runs one of the entry's exported functions in the page, with arguments that survive structured cloning. */
export function entryCaller(page: () => Page, name: string) {
  return <T = unknown>(fn: string, ...args: unknown[]): Promise<T> =>
    page().evaluate(
      ([n, f, a]) => (window as unknown as Record<string, Record<string, (...x: unknown[]) => unknown>>)[n]![f]!(...a),
      [name, fn, args] as const,
    ) as Promise<T>;
}

/** Answers the next "apply" of a chosen type with a refusal (call `answer` from the page's `onApply`). */
export function refusal() {
  let type: string | null = null;
  return {
    next(t: string): void {
      type = t;
    },
    clear(): void {
      type = null;
    },
    /** The refusal when `command` is of the chosen type (once), else nothing. */
    answer(command: Record<string, unknown>): string | undefined {
      if (type === null || type !== command.type) return undefined;
      type = null;
      return REFUSED_FOR_THE_TEST;
    },
  };
}
