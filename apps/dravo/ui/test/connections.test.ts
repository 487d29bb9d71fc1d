// Storage connections in Chromium against the Apache WebDAV test server:
// adding and testing a connection, browsing and changing folders, Save As
// and open, the refusals (plain http, redirects, the page's policy,
// cross-origin), what the browser database keeps, and screenshots.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import { request } from "node:https";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { cloneDir, launchBrowser } from "./harness.mjs";
import { uiBundle } from "./ui-bundle.mjs";

const serverScript = join(cloneDir, "app-common", "tests", "webdav-server.sh");
const hasApache = existsSync("/usr/sbin/apache2");
const goldens = resolve(__dirname, "goldens", "connections");

let work = "";
let port = 0;
let ca: Buffer;
let browser: Browser;
let bundle: { js: string; css: string };
let pageServer: Server;
let origin = "";

/** One request to the test server as its owner; resolves to status and body. */
function dav(method: string, path: string, body?: string, headers: Record<string, string> = {}): Promise<{ status: number; body: string }> {
  return new Promise((ok, fail) => {
    const r = request(
      { host: "127.0.0.1", port, method, path, ca, headers: { Authorization: "Basic " + Buffer.from("ann:s3cret-pass").toString("base64"), ...headers } },
      (res) => {
        let text = "";
        res.on("data", (c) => (text += c));
        res.on("end", () => ok({ status: res.statusCode ?? 0, body: text }));
      },
    );
    r.on("error", fail);
    r.end(body);
  });
}

async function openConnectionsPage(csp?: string): Promise<{ context: BrowserContext; page: Page }> {
  const context = await browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1100, height: 720 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(`${origin}/${csp ? "?csp=" + encodeURIComponent(csp) : ""}`);
  await page.waitForFunction(() => typeof (window as unknown as { Conn?: unknown }).Conn === "object");
  return { context, page };
}

const show = (page: Page, mode: "open" | "save") =>
  page.evaluate((m) => (window as unknown as { Conn: { show(m: string): Promise<void> } }).Conn.show(m), mode);

async function fillDialog(page: Page, url: string, opts: { user?: string; password?: string; name?: string; remember?: boolean } = {}) {
  await page.click('[data-testid="conn-add"]');
  const dialog = page.locator('[data-testid="conn-dialog"]');
  if (opts.name) await dialog.getByLabel("Name", { exact: true }).fill(opts.name);
  await dialog.getByLabel("Server URL").fill(url);
  if (opts.user) await dialog.getByLabel("User name").fill(opts.user);
  if (opts.password) await dialog.getByLabel("Password", { exact: true }).fill(opts.password);
  if (opts.remember) await dialog.getByLabel("Remember password on this device").check();
  return dialog;
}

async function testResult(page: Page): Promise<string> {
  await page.getByRole("button", { name: "Test connection" }).click();
  const line = page.locator('[data-testid="conn-result-text"]');
  await line.waitFor();
  return (await line.textContent()) ?? "";
}

const rows = (page: Page) => page.locator("[data-name]").evaluateAll((els) => els.map((e) => e.getAttribute("data-name")));

/** Compares a screenshot with its reviewed reference; writes the reference when DRAVO_UPDATE_GOLDENS is set. */
function compareShot(name: string, png: Buffer) {
  const ref = join(goldens, `${name}.png`);
  if (process.env.DRAVO_UPDATE_GOLDENS || !existsSync(ref)) {
    mkdirSync(goldens, { recursive: true });
    writeFileSync(ref, png);
    if (!process.env.DRAVO_UPDATE_GOLDENS) throw new Error(`no reference for ${name}: written, review it`);
    return;
  }
  const got = join(work, `${name}.png`);
  writeFileSync(got, png);
  const run = spawnSync("compare", ["-metric", "AE", "-fuzz", "2%", ref, got, join(work, `${name}-diff.png`)], { encoding: "utf8" });
  const out = `${run.stderr ?? ""}${run.stdout ?? ""}`;
  const differing = Number.parseFloat(out.trim().split(/\s/)[0] ?? "NaN");
  expect(differing, `${name}: ${out}`).toBeLessThanOrEqual(40);
}

describe.skipIf(!hasApache)("storage connections in the browser", () => {
  let page: Page;

  beforeAll(async () => {
    work = mkdtempSync(join(tmpdir(), "dravo-conn-"));
    execFileSync("bash", [serverScript, "start", work, "cors"], { stdio: "inherit" });
    port = Number(readFileSync(join(work, "port"), "utf8").trim());
    ca = readFileSync(join(work, "ca.pem"));
    await dav("PUT", "/dav/protected/Deck.pptx", "the deck");
    await dav("PUT", "/dav/protected/notes.txt", "notes");
    await dav("MKCOL", "/dav/protected/decks/");
    bundle = await uiBundle(resolve(__dirname, "connections-entry.tsx"), "Conn");
    pageServer = createServer((req, res) => {
      const url = new URL(req.url ?? "/", "http://127.0.0.1");
      const headers: Record<string, string> = { "Content-Type": "text/html; charset=utf-8" };
      const csp = url.searchParams.get("csp");
      if (csp) headers["Content-Security-Policy"] = csp;
      res.writeHead(200, headers);
      res.end(
        `<!doctype html><html><head><style>${bundle.css}</style><script>window.__CORVANE_PLATFORM__ = "desktop";</script></head>` +
          `<body style="margin:0"><div id="root"></div><script>${bundle.js}</script></body></html>`,
      );
    });
    await new Promise<void>((ok) => pageServer.listen(0, "127.0.0.1", () => ok()));
    const address = pageServer.address();
    origin = `http://127.0.0.1:${typeof address === "object" && address ? address.port : 0}`;
    browser = await launchBrowser();
    ({ page } = await openConnectionsPage());
  }, 60000);

  afterAll(async () => {
    await browser?.close();
    await new Promise((ok) => (pageServer ? pageServer.close(() => ok(null)) : ok(null)));
    if (work) {
      execFileSync("bash", [serverScript, "stop", work]);
      if (!process.env.DRAVO_KEEP_WORK) rmSync(work, { recursive: true, force: true });
    }
  });

  it("adds a connection after testing it, and keeps no secret in plain text", async () => {
    await show(page, "open");
    await fillDialog(page, `https://127.0.0.1:${port}/dav/protected/`, { name: "Test server", user: "ann", password: "s3cret-pass", remember: true });
    expect(await testResult(page)).toBe("Connected. The folder lists 3 entries.");
    compareShot("dialog", await page.locator('[data-testid="conn-dialog"]').screenshot({ mask: [page.getByLabel("Server URL"), page.locator('[data-testid="conn-contacts"]')] }));
    await page.getByRole("button", { name: "Save connection" }).click();
    await page.locator('[data-testid="remote-browser"]').waitFor();
    await expect.poll(() => rows(page)).toEqual(["decks", "Deck.pptx"]);

    const stored = await page.evaluate(async () => {
      const db = await new Promise<IDBDatabase>((ok, fail) => {
        const r = indexedDB.open("corvane-connections");
        r.onsuccess = () => ok(r.result);
        r.onerror = () => fail(r.error);
      });
      const all = (store: string) =>
        new Promise<unknown[]>((ok) => {
          const r = db.transaction(store).objectStore(store).getAll();
          r.onsuccess = () => ok(r.result);
        });
      const text = (v: unknown): string =>
        v instanceof ArrayBuffer || ArrayBuffer.isView(v)
          ? String.fromCharCode(...new Uint8Array(v instanceof ArrayBuffer ? v : (v as Uint8Array).buffer))
          : typeof v === "object" && v !== null
            ? Object.values(v).map(text).join("|")
            : String(v);
      const kv = await all("kv");
      const secrets = await all("secrets");
      return { kv: JSON.stringify(kv), secrets: secrets.map(text).join("||"), secretTypes: secrets.map((s) => typeof s), count: secrets.length };
    });
    expect(stored.count).toBe(1);
    expect(stored.secretTypes).toEqual(["object"]);
    expect(stored.kv).toContain("Test server");
    expect(stored.kv).not.toContain("s3cret-pass");
    expect(stored.secrets).not.toContain("s3cret-pass");

    // A secret found in the clear is read, and kept encrypted from then on.
    const plain = await page.evaluate(async () => {
      const db = await new Promise<IDBDatabase>((ok) => {
        const r = indexedDB.open("corvane-connections");
        r.onsuccess = () => ok(r.result);
      });
      await new Promise((ok) => {
        const tx = db.transaction("secrets", "readwrite");
        tx.objectStore("secrets").put("older-plain", "c-old");
        tx.oncomplete = ok;
      });
      const conn = (window as unknown as { Conn: { manager: { platform: { store: { getSecret(id: string): Promise<string | null> } } } } }).Conn;
      const read = await conn.manager.platform.store.getSecret("c-old");
      const after = await new Promise<unknown>((ok) => {
        const r = db.transaction("secrets").objectStore("secrets").get("c-old");
        r.onsuccess = () => ok(r.result);
      });
      return { read, afterType: typeof after, afterIsString: typeof after === "string" };
    });
    expect(plain).toEqual({ read: "older-plain", afterType: "object", afterIsString: false });
  });

  it("browses, makes a folder, renames it and deletes it after asking", async () => {
    await page.getByRole("button", { name: "New folder" }).click();
    const field = page.getByLabel("Name of the new folder");
    await field.fill("Archive");
    await field.press("Enter");
    await expect.poll(() => rows(page)).toEqual(["Archive", "decks", "Deck.pptx"]);
    expect((await dav("PROPFIND", "/dav/protected/Archive/", undefined, { Depth: "0" })).status).toBe(207);

    await page.locator('[data-name="Archive"]').click();
    await expect.poll(() => page.locator('[data-testid="remote-browser"]').getAttribute("data-folder")).toBe("/Archive");
    await page.getByRole("navigation", { name: "Folder path" }).getByRole("button", { name: "Test server" }).click();
    await expect.poll(() => rows(page)).toEqual(["Archive", "decks", "Deck.pptx"]);
    await page.getByRole("grid", { name: "Files" }).press("ArrowDown");
    await page.getByRole("grid", { name: "Files" }).press("F2");
    const rename = page.getByLabel("New name for Archive");
    await rename.fill("Old");
    await rename.press("Enter");
    await expect.poll(() => rows(page)).toEqual(["decks", "Old", "Deck.pptx"]);
    await page.getByRole("grid", { name: "Files" }).press("ArrowDown");
    await page.getByRole("grid", { name: "Files" }).press("Delete");
    const confirm = page.locator('[data-testid="browser-confirm"]');
    expect(await confirm.textContent()).toContain('Delete the folder "Old" and everything in it on Test server? This cannot be undone.');
    await confirm.getByRole("button", { name: "Delete" }).click();
    await expect.poll(() => rows(page)).toEqual(["decks", "Deck.pptx"]);
    expect((await dav("PROPFIND", "/dav/protected/Old/", undefined, { Depth: "0" })).status).toBe(404);
    compareShot("browser", await page.locator('[data-testid="connections-page"]').screenshot({ mask: [page.getByText(/127\.0\.0\.1/), page.locator('[role="gridcell"]:nth-child(3)')] }));
  });

  it("opens a presentation from the connection", async () => {
    await page.locator('[data-name="Deck.pptx"]').dblclick();
    await expect.poll(() => page.evaluate(() => (window as unknown as { Conn: { opened: unknown[] } }).Conn.opened)).toEqual([{ path: "/Deck.pptx", size: 8 }]);
  });

  it("Save As asks before replacing a file of the same name, refuses a folder's name, and saves into a folder", async () => {
    await show(page, "save");
    await page.locator("[data-connection]").click();
    await expect.poll(() => rows(page)).toEqual(["decks", "Deck.pptx"]);
    // Opened, the browser has nothing selected: Rename and Delete wait for the user's choice.
    expect(await page.locator('[data-testid="remote-browser"] [role="row"][aria-selected="true"]').count()).toBe(0);
    for (const name of ["Rename", "Delete"]) expect(await page.locator('[data-testid="remote-browser"] [role="toolbar"]').getByRole("button", { name }).isDisabled()).toBe(true);
    await page.getByRole("grid", { name: "Files" }).press("Delete");
    expect(await page.locator('[data-testid="browser-confirm"]').count()).toBe(0);
    const name = page.locator('[data-testid="browser-file-name"]');
    await name.fill("deck");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    const confirm = page.locator('[data-testid="browser-confirm"]');
    expect(await confirm.textContent()).toContain('"Deck.pptx" already exists on Test server. Do you want to replace it?');
    await confirm.getByRole("button", { name: "Cancel" }).click();
    await name.fill("Decks");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    expect(await page.locator('[data-testid="browser-error"]').textContent()).toBe('"Decks" is a folder. Choose another name.');
    await page.locator('[data-name="decks"]').dblclick();
    await expect.poll(() => page.locator('[data-testid="remote-browser"]').getAttribute("data-folder")).toBe("/decks");
    await name.fill("deck");
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await expect.poll(() => page.evaluate(() => (window as unknown as { Conn: { saved: string[] } }).Conn.saved)).toEqual(["/decks/deck.pptx"]);
    expect((await dav("GET", "/dav/protected/decks/deck.pptx")).body).toBe("deck bytes");
  });

  it("shows the conflict dialog", async () => {
    void page.evaluate(() => (window as unknown as { Conn: { manager: { askConflict(a: string, b: string): Promise<string> } } }).Conn.manager.askConflict("deck.pptx", "Test server"));
    const dialog = page.locator('[data-testid="conn-conflict"]');
    await dialog.waitFor();
    compareShot("conflict", await dialog.screenshot());
    await dialog.getByRole("button", { name: "Cancel" }).click();
  });

  it("an http:// address disables Test and Save until unencrypted http is allowed", async () => {
    const dialog = await fillDialog(page, `http://127.0.0.1:${port}/dav`);
    const test = page.getByRole("button", { name: "Test connection" });
    const save = page.getByRole("button", { name: "Save connection" });
    expect(await dialog.locator('[data-testid="conn-url-note"]').textContent()).toContain("This is an unencrypted http:// address.");
    expect([await test.isDisabled(), await save.isDisabled()]).toEqual([true, true]);
    await dialog.getByLabel("Allow unencrypted http:// (local network only)").check();
    expect([await test.isDisabled(), await save.isDisabled()]).toEqual([false, false]);
    await dialog.getByRole("button", { name: "Cancel" }).click();
  });

  it("a redirect is refused as insecure and its target never contacted", async () => {
    await fillDialog(page, `https://127.0.0.1:${port}/away`);
    expect(await testResult(page)).toBe("Refused: the connection would not be encrypted, or the server redirected to another address.");
    const other = join(work, "logs", "access-2.log");
    expect(existsSync(other) ? readFileSync(other, "utf8") : "").toBe("");
    await page.getByRole("button", { name: "Cancel" }).click();
  });

  it("a server outside the page's policy reads as blocked; one without CORS as cross-origin", async () => {
    const blocked = await openConnectionsPage("default-src 'self' 'unsafe-inline'; connect-src 'self'");
    await show(blocked.page, "open");
    await fillDialog(blocked.page, `https://127.0.0.1:${port}/dav`);
    expect(await testResult(blocked.page)).toBe("This site's security policy does not allow connections to other servers.");
    expect(await blocked.page.locator('[data-testid="conn-result"] a').getAttribute("href")).toBe("/privacy.html#connections");
    await blocked.context.close();

    await fillDialog(page, `https://127.0.0.2:${port}/dav`);
    expect(await testResult(page)).toMatch(
      new RegExp(`^The server could not be reached from this page\\. It may be offline, or it does not allow requests from ${origin.replace(/\./g, "\\.")} \\(CORS\\)\\. Details: PROPFIND https://127\\.0\\.0\\.2:${port} failed \\(`),
    );
    await page.getByRole("button", { name: "Cancel" }).click();
  });

  it("the connections page", async () => {
    await show(page, "open");
    await page.locator("[data-connection]").waitFor();
    await expect.poll(() => rows(page)).toEqual(["decks", "Deck.pptx"]);
    compareShot("page", await page.locator('[data-testid="connections-page"]').screenshot({ mask: [page.getByText(/127\.0\.0\.1/), page.locator('[role="gridcell"]:nth-child(3)')] }));
  });

  // Last: the server's password changes for good.
  it("after the server's password changes, the first refused save asks at once, remembering as the connection does, and then lands", async () => {
    const users = existsSync(join(work, "served")) ? join(readFileSync(join(work, "served"), "utf8").trim(), "users") : join(work, "users");
    execFileSync("htpasswd", ["-bB", users, "ann", "n3w-pass"]);
    const saving = page.evaluate(async () => {
      const conn = (window as unknown as { Conn: { manager: { getState(): { location: { path: string } | null }; trySave(n: string, b: string, o: object): Promise<unknown> } } }).Conn;
      const at = conn.manager.getState().location?.path;
      return { at, result: await conn.manager.trySave("deck.pptx", btoa("saved after the change"), {}) };
    });
    const prompt = page.getByTestId("conn-password");
    await prompt.waitFor();
    expect(await prompt.textContent()).toContain("The server did not accept the user name or password.");
    expect(await prompt.getByLabel("Remember password on this device").isChecked()).toBe(true);
    await prompt.getByLabel("Password", { exact: true }).click();
    await page.keyboard.type("n3w-pass");
    await page.keyboard.press("Enter");
    expect(await saving).toEqual({ at: "/decks/deck.pptx", result: { name: "deck.pptx" } });
    expect(await page.getByTestId("conn-notice").count()).toBe(0);
    const after = await dav("GET", "/dav/protected/decks/deck.pptx", undefined, { Authorization: "Basic " + Buffer.from("ann:n3w-pass").toString("base64") });
    expect(after).toEqual({ status: 200, body: "saved after the change" });
    // Remembered: the next request needs no prompt.
    await show(page, "open");
    await page.locator("[data-connection]").click();
    await expect.poll(() => rows(page)).toEqual(["decks", "Deck.pptx"]);
    expect(await prompt.count()).toBe(0);
  });
});
