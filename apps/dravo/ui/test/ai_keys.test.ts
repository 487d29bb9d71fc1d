// The assistant's browser key store in Chromium: a key is kept in local
// storage only sealed, reads back after a reload (the sealing key stays in
// the browser database, and cannot be extracted), a plain key found there
// is sealed in place, and forgetting removes it.
import { createServer, type Server } from "node:http";
import { resolve } from "node:path";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { launchBrowser } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

let server: Server;
let origin = "";
let browser: Browser;
let page: Page;
let script = "";

beforeAll(async () => {
  server = createServer((_, res) => {
    res.writeHead(200, { "content-type": "text/html" });
    res.end("<!doctype html><html><body></body></html>");
  });
  await new Promise<void>((ok) => server.listen(0, "127.0.0.1", ok));
  origin = `http://127.0.0.1:${(server.address() as { port: number }).port}`;
  script = (await uiBundle(resolve(__dirname, "ai-keys-entry.ts"), "Keys")).js;
  browser = await launchBrowser();
  page = await browser.newPage();
});
afterAll(async () => {
  await browser?.close();
  await new Promise((ok) => server?.close(ok));
});

async function load() {
  await page.goto(`${origin}/`);
  await page.addScriptTag({ content: script });
}

type Keys = { browserKeyStore(storage: () => Storage): { get(p: string): Promise<string | null>; set(p: string, k: string): Promise<void>; delete(p: string): Promise<void> } };
const store = (op: string, provider: string, key?: string) =>
  page.evaluate(
    async ([op, provider, key]) => {
      const keys = (window as unknown as { Keys: Keys }).Keys.browserKeyStore(() => localStorage);
      if (op === "get") return keys.get(provider!);
      if (op === "set") return keys.set(provider!, key!);
      return keys.delete(provider!);
    },
    [op, provider, key],
  );

describe("the browser key store", () => {
  it("keeps a key only sealed, reads it back after a reload, and forgets it", async () => {
    await load();
    await store("set", "anthropic", "sk-ant-secret-1");
    const kept = await page.evaluate(() => localStorage.getItem("corvane.ai.key.anthropic"));
    expect(kept).toMatch(/^sealed:v1:/);
    expect(kept).not.toContain("sk-ant-secret-1");
    const sealingKey = await page.evaluate(
      () =>
        new Promise<{ type: string; extractable: boolean; algorithm: string }>((ok, fail) => {
          const r = indexedDB.open("corvane-ai");
          r.onsuccess = () => {
            const g = r.result.transaction("kv").objectStore("kv").get("secretKey");
            g.onsuccess = () => ok({ type: g.result.type, extractable: g.result.extractable, algorithm: g.result.algorithm.name });
            g.onerror = () => fail(g.error);
          };
          r.onerror = () => fail(r.error);
        }),
    );
    expect(sealingKey).toEqual({ type: "secret", extractable: false, algorithm: "AES-GCM" });

    await load();
    expect(await store("get", "anthropic")).toBe("sk-ant-secret-1");
    expect(await store("get", "openai")).toBeNull();
    await store("delete", "anthropic");
    expect(await page.evaluate(() => localStorage.getItem("corvane.ai.key.anthropic"))).toBeNull();
    expect(await store("get", "anthropic")).toBeNull();
  });

  it("seals a key it finds in plain text and leaves no plain copy", async () => {
    await load();
    await page.evaluate(() => localStorage.setItem("corvane.ai.key.openai", "sk-plain-2"));
    expect(await store("get", "openai")).toBe("sk-plain-2");
    const kept = await page.evaluate(() => localStorage.getItem("corvane.ai.key.openai"));
    expect(kept).toMatch(/^sealed:v1:/);
    expect(kept).not.toContain("sk-plain-2");
    await load();
    expect(await store("get", "openai")).toBe("sk-plain-2");
  });
});
