import { describe, expect, it, vi } from "vitest";

import { LocalSettings, type KeyValueStore } from "../../platform/settings/local";
import { EMPTY_DRAFT, type Draft } from "./rules";
import { relayAddress, ReportStore, type ReportEnvironment, type ReportHost } from "./store";

function memory(): KeyValueStore & { data: Map<string, string> } {
  const data = new Map<string, string>();
  return {
    data,
    getItem: (k) => data.get(k) ?? null,
    setItem: (k, v) => void data.set(k, v),
    removeItem: (k) => void data.delete(k),
  };
}

const draft: Draft = { ...EMPTY_DRAFT, title: "Title", description: "d".repeat(30), understood: true };

function setup(answers: (() => Response | Promise<Response>)[], host: ReportHost = { kind: "browser", ping: async () => "Corvane Dravo 2.0" }) {
  let now = 1_000_000;
  const kv = memory();
  const requests: { url: string; init: RequestInit }[] = [];
  const fetchFn = vi.fn(async (url: string, init: RequestInit) => {
    requests.push({ url, init });
    const next = answers.shift();
    if (!next) throw new TypeError("no answer");
    return next();
  });
  const env: ReportEnvironment = {
    relayUrl: "http://127.0.0.1:9/report",
    settings: new LocalSettings(() => kv),
    now: () => now,
    fetch: fetchFn as unknown as typeof fetch,
    locale: () => "en",
    userAgent: () => "Mozilla/5.0 (X11; Linux x86_64)",
    platform: () => "Linux x86_64",
    pathname: () => "/index.html",
    viewport: () => ({ width: 800.4, height: 600.6 }),
    online: () => true,
    newUuid: () => "12345678-1234-4123-8123-123456789abc",
  };
  const store = new ReportStore(env);
  store.attach(host, null);
  return { store, kv, requests, advance: (ms: number) => (now += ms), now: () => now };
}

const json = (status: number, body?: unknown, headers?: Record<string, string>) => () =>
  new Response(body === undefined ? null : JSON.stringify(body), { status, headers });

describe("report store", () => {
  it("posts once with the body keys in order and waits an hour after a success", async () => {
    const { store, kv, requests, advance } = setup([json(201, { number: 5, url: "https://issues/5", warnings: [] })]);
    store.setDocStats(() => ({ slides: 12, cells: -1 }));
    store.noteError("  boom  ");
    store.open();
    const outcome = await store.submit(draft);
    expect(outcome).toEqual({ kind: "ok", number: 5, url: "https://issues/5", warnings: [] });
    const body = JSON.parse(String(requests[0].init.body));
    expect(Object.keys(body)).toEqual([
      "app", "appVersion", "platform", "os", "locale", "instanceId", "kind", "title", "description", "screenshots", "diagnostics",
    ]);
    expect(body).toMatchObject({ app: "dravo", appVersion: "2.0", platform: "web", os: "Linux", instanceId: "12345678-1234-4123-8123-123456789abc" });
    expect(body.diagnostics).toEqual({ userAgent: "Mozilla/5.0 (X11; Linux x86_64)", viewport: { width: 800, height: 601 }, docStats: { slides: 12 }, lastError: "boom" });
    expect(requests[0].init).toMatchObject({ method: "POST", credentials: "omit", redirect: "error", referrerPolicy: "no-referrer" });
    expect(store.getState()).toMatchObject({ phase: "done", draft: EMPTY_DRAFT });
    expect(kv.data.get("corvane.report.nextAllowedAt")).toBe(String(1_000_000 + 3600000));

    // Reopened: an empty form, the wait still running, nothing sent.
    store.close();
    advance(10 * 60000);
    store.open();
    expect(store.getState()).toMatchObject({ phase: "edit", outcome: null, draft: EMPTY_DRAFT });
    expect(store.waitMs()).toBe(50 * 60000);
    expect(await store.submit(draft)).toEqual({ kind: "rateLimited", retryAfterSeconds: 3000 });
    expect(requests).toHaveLength(1);
  });

  it.each([
    [json(429), 3600],
    [json(429, undefined, { "retry-after": "90" }), 90],
  ])("a 429 answer stores its wait", async (answer, seconds) => {
    const { store, kv } = setup([answer]);
    store.open();
    expect(await store.submit(draft)).toEqual({ kind: "rateLimited", retryAfterSeconds: seconds });
    expect(store.getState().phase).toBe("edit");
    expect(kv.data.get("corvane.report.nextAllowedAt")).toBe(String(1_000_000 + seconds * 1000));
  });

  it("keeps the draft after a failure and refuses a second submit while sending", async () => {
    let release: (r: Response) => void = () => {};
    const { store, requests } = setup([() => new Promise<Response>((r) => (release = r))]);
    store.open();
    store.setDraft(draft);
    const first = store.submit();
    await vi.waitFor(() => expect(requests).toHaveLength(1));
    expect(await store.submit()).toEqual({ kind: "failed", status: 0 });
    store.close();
    expect(store.getState().open).toBe(true);
    release(new Response("{\"number\":1,\"url\":\"http://plain/1\"}", { status: 200 }));
    expect(await first).toEqual({ kind: "failed", status: 200 });
    expect(store.getState()).toMatchObject({ phase: "edit", draft });
  });

  it("labels a report whose ping fails with this application and an unknown version", async () => {
    const { store, requests } = setup([json(201, { number: 1, url: "https://i/1" })], {
      kind: "desktop", ping: () => Promise.reject(new Error("down")),
    });
    store.open();
    await store.submit(draft);
    expect(JSON.parse(String(requests[0].init.body))).toMatchObject({ app: "dravo", appVersion: "unknown", platform: "desktop" });
  });

  it("reports no answer as network or offline", async () => {
    const { store } = setup([]);
    store.open();
    expect(await store.submit(draft)).toEqual({ kind: "network" });
  });

  it("offers nothing in mobile mode or without a relay", () => {
    const { store } = setup([], { kind: "browser", mobile: true, ping: async () => "" });
    store.open();
    expect(store.getState().open).toBe(false);
    expect(store.offered()).toBe(false);
    expect(relayAddress("", "http://x")).toBe("");
    expect(relayAddress("  ", "http://x")).toBe("");
    expect(relayAddress("/api/report", "http://page:1/index.html")).toBe("http://page:1/api/report");
    expect(relayAddress("https://relay.example/r", "http://page")).toBe("https://relay.example/r");
  });
});
