// A document window of the built page for a browser test, and what the
// page applied through it.
import type { Browser, Locator, Page } from "playwright-core";
import { expect } from "vitest";

import { openPage } from "./harness.mjs";

export type Opened = Awaited<ReturnType<typeof openPage>>;
export type WindowOptions = NonNullable<Parameters<typeof openPage>[1]> & {
  /** A script run before the page's own, after which the page is loaded again. */
  readonly init?: string;
};

/** Runs `f` on a window opened with `options` once its canvas shows; the window is closed after it, and no page error may have happened. */
export async function withWindow<T>(browser: Browser, f: (o: Opened) => Promise<T>, options: WindowOptions = {}): Promise<T> {
  const { init, ...open } = options;
  const o: Opened = await openPage(browser, open);
  const errors: string[] = [];
  o.page.on("pageerror", (e: Error) => errors.push(String(e)));
  try {
    if (init !== undefined) {
      await o.page.addInitScript(init);
      await o.page.reload();
    }
    await o.page.getByTestId("canvas-area").waitFor();
    return await f(o);
  } finally {
    await o.close();
    expect(errors).toEqual([]);
  }
}

/**
 * Presses a file shortcut (F12, Control+o …) until `shows` appears. The page
 * takes file shortcuts once it has found that it can reach files, which on a
 * busy machine comes some time after the canvas; a press before that does
 * nothing, and one more press after it only asks again.
 */
export async function pressFileShortcut(page: Page, key: string, shows: Locator): Promise<void> {
  for (let tries = 1; ; tries++) {
    await page.keyboard.press(key);
    try {
      await shows.waitFor({ timeout: 2000 });
      return;
    } catch (e) {
      if (tries === 10) throw e;
    }
  }
}

/** The commands of the "apply" requests the page sent since call `from`, in order. */
export function appliedSince(o: Opened, from = 0): Record<string, unknown>[] {
  const out: Record<string, unknown>[] = [];
  for (const c of o.calls.slice(from) as { command: string; args: { request: string } }[]) {
    if (c.command !== "dispatch") continue;
    const r = JSON.parse(c.args.request) as { type: string; command?: Record<string, unknown> };
    if (r.type === "apply" && r.command) out.push(r.command);
  }
  return out;
}
