import { act } from "react";
import type { Root } from "react-dom/client";
import { describe, expect, it } from "vitest";

import { I18n } from "../../platform/i18n/i18n";
import sharedEnglish from "../../platform/i18n/shared.en.json";
import { LocalSettings, type KeyValueStore } from "../../platform/settings/local";
import { limitTyped, ReportDialog } from "./ReportDialog";
import { ReportStore } from "./store";
import { withTestRoot } from "../../platform/testing/react_root";

let host: HTMLDivElement;
let root: Root;
let now = 5_000_000;

async function english() {
  const i18n = new I18n({
    storedLocale: () => null, storeLocale: () => {}, browserLanguages: () => ["en"], noCatalog: () => [],
    documentElement: () => null, info: () => undefined, warn: () => undefined,
  });
  i18n.register({ name: "shared", builtIn: { en: sharedEnglish }, loaders: {} });
  await i18n.start();
  return i18n;
}

function makeStore(answer: () => Response) {
  const data = new Map<string, string>();
  const kv: KeyValueStore = { getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v), removeItem: (k) => void data.delete(k) };
  const bodies: string[] = [];
  const store = new ReportStore({
    relayUrl: "http://127.0.0.1:1/r", settings: new LocalSettings(() => kv), now: () => now,
    fetch: (async (_u: string, init: RequestInit) => (bodies.push(String(init.body)), answer())) as unknown as typeof fetch,
    locale: () => "en", userAgent: () => "ua", platform: () => "Linux", pathname: () => "/index.html",
    viewport: () => ({ width: 10, height: 10 }), online: () => true, newUuid: () => "12345678-1234-4123-8123-123456789abc",
  });
  store.attach({ kind: "browser", ping: async () => "" }, null);
  return { store, bodies };
}

function type(el: HTMLInputElement | HTMLTextAreaElement, value: string) {
  const proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(proto, "value")!.set!.call(el, value);
  el.dispatchEvent(new Event("input", { bubbles: true }));
}

const q = <T extends Element>(id: string) => host.querySelector<T>(`[data-testid="${id}"]`);

withTestRoot((made) => ({ host, root } = made));

describe("report dialog", () => {
  it("holds typed titles to 120 code points", () => {
    expect(limitTyped("😀".repeat(121), 120)).toBe("😀".repeat(120));
    expect(limitTyped("abc", 120)).toBe("abc");
  });

  it("accepts 120 emoji as a title, sends, then shows an empty form with the wait for the hour", async () => {
    const i18n = await english();
    const { store, bodies } = makeStore(() => new Response(JSON.stringify({ number: 9, url: "https://issues/9" }), { status: 201 }));
    await act(async () => root.render(<ReportDialog store={store} issuesUrl="https://github.com/o/r/issues" i18n={i18n} capture={async () => undefined} />));
    await act(async () => store.open());
    await act(async () => {
      type(q<HTMLInputElement>("report-title")!, "😀".repeat(121));
      type(q<HTMLTextAreaElement>("report-description")!, "It fails every single time I try.");
    });
    expect(q<HTMLInputElement>("report-title")!.value).toBe("😀".repeat(120));
    expect(q<HTMLInputElement>("report-title")!.hasAttribute("maxlength")).toBe(false);
    expect(q<HTMLButtonElement>("report-submit")!.disabled).toBe(true);
    expect(q("report-public")!.textContent).toContain("posted publicly at github.com/o/r/issues.");
    await act(async () => q<HTMLInputElement>("report-understood")!.click());
    await act(async () => q<HTMLButtonElement>("report-submit")!.click());
    await act(async () => {});
    expect(bodies).toHaveLength(1);
    expect(JSON.parse(bodies[0]).title).toBe("😀".repeat(120));
    expect(q("report-success")!.textContent).toContain("issue #9");

    await act(async () => store.close());
    now += 60000;
    await act(async () => store.open());
    expect(q<HTMLInputElement>("report-title")!.value).toBe("");
    expect(q("report-wait")!.textContent).toBe("You can send another report in 59 min.");
    expect(q<HTMLButtonElement>("report-submit")!.disabled).toBe(true);
    expect(q("report-dialog")!.closest("[data-report-exclude]")).not.toBeNull();
  });

  it("shows the message of a failed capture", async () => {
    const i18n = await english();
    const { store } = makeStore(() => new Response(null, { status: 500 }));
    await act(async () => root.render(<ReportDialog store={store} issuesUrl="" i18n={i18n} capture={async () => undefined} />));
    await act(async () => store.open());
    await act(async () => q<HTMLButtonElement>("report-capture")!.click());
    expect(q("report-shot-error")!.textContent).toBe("This window could not be captured.");
  });
});
