// The page's language state, hosts and browser storage in chromium: a
// test-only build of the page's modules with fixture catalogues, and the
// shipped page.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, Page, Request } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { writeFixtureCatalogues } from "./fixture-catalogues.mjs";
import { buildFixturePage } from "./fixture-page/build.mjs";
import { hasShellCommandMode, launchBrowser, openPage } from "./harness.mjs";

let browser: Browser;
let scratch: string;
let fixtureDist: string;

beforeAll(async () => {
  scratch = mkdtempSync(join(tmpdir(), "dravo-fixture-page-"));
  writeFixtureCatalogues(join(scratch, "catalogues"), ["pl", "fr", "pt"]);
  fixtureDist = join(scratch, "dist");
  await buildFixturePage(fixtureDist, join(scratch, "catalogues"));
  // The shell's command mode keeps its data directory in here.
  process.env.XDG_DATA_HOME = join(scratch, "data");
  browser = await launchBrowser();
}, 120000);
afterAll(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

type Opened = Awaited<ReturnType<typeof openPage>>;

async function withFixture<T>(f: (o: Opened, chunks: string[]) => Promise<T>): Promise<T> {
  const o: Opened = await openPage(browser, { dist: fixtureDist });
  const errors: string[] = [];
  const chunks: string[] = [];
  o.page.on("pageerror", (e: Error) => errors.push(String(e)));
  o.page.on("request", (r: Request) => chunks.push(new URL(r.url()).pathname));
  try {
    await o.page.waitForSelector("body[data-ready]", { state: "attached" });
    return await f(o, chunks);
  } finally {
    await o.close();
    expect(errors).toEqual([]);
  }
}

const localeChunks = (paths: string[]) => paths.filter((p) => /^\/assets\/(pl|fr|pt)-[^/]+\.js$/.test(p));

function evalFixture<T>(page: Page, body: string): Promise<T> {
  return page.evaluate(`(async () => { const f = window.__fixture; ${body} })()`) as Promise<T>;
}

describe("lazily loaded catalogues", () => {
  it("French loads exactly its two chunks, once when asked twice quickly", async () => {
    await withFixture(async (o, requests) => {
      await evalFixture(o.page, "await f.languageReady;");
      expect(localeChunks(requests)).toEqual([]);
      const shown = await evalFixture<string[]>(
        o.page,
        `await Promise.all([f.i18n.setLanguage("fr"), f.i18n.setLanguage("fr")]);
         return [f.i18n.current, f.i18n.translate("menu.quit"), f.i18n.translate("dravo.fileType"), document.documentElement.lang];`,
      );
      expect(shown).toEqual(["fr", "[fr] Quit {app}", "[fr] PowerPoint presentation", "fr"]);
      const fr = localeChunks(requests);
      expect(fr).toHaveLength(2);
      expect(fr.every((p) => p.startsWith("/assets/fr-"))).toBe(true);
    });
  });

  it("switching back to English during the load leaves English", async () => {
    await withFixture(async (o) => {
      const shown = await evalFixture<string[]>(
        o.page,
        `await f.languageReady;
         const load = f.i18n.setLanguage("pl");
         await f.i18n.setLanguage("en");
         await load;
         return [f.i18n.current, f.i18n.translate("menu.quit")];`,
      );
      expect(shown).toEqual(["en", "Quit {app}"]);
    });
  });

  it("the shipped page loads no catalogue chunk at start", async () => {
    const o = await openPage(browser);
    const requests: string[] = [];
    o.page.on("request", (r: Request) => requests.push(new URL(r.url()).pathname));
    try {
      await o.page.reload();
      await o.page.getByTestId("canvas-area").waitFor();
      await o.page.waitForLoadState("networkidle");
      const languageChunk = new RegExp(`^/assets/(${["bg", "cs", "de", "fr", "pl", "pt", "sv"].join("|")})-[^/]+\\.js$`);
      expect(requests.filter((p) => languageChunk.test(p))).toEqual([]);
      expect(requests.length).toBeGreaterThan(0);
    } finally {
      await o.close();
    }
  });
});

describe("the browser database", () => {
  const fresh = (name: string) => `const s = new f.BrowserStorage({ name: ${JSON.stringify(name)}, translate: (k, p) => k + ":" + p.name, now: (() => { let t = 0; return () => ++t; })() });`;

  it("drops the oldest of eleven names with its copy, reuses a known name's blob and keeps a copy on a null snapshot", async () => {
    await withFixture(async (o) => {
      const result = await evalFixture<{
        names: string[];
        firstGone: string;
        blobSame: boolean;
        kept: string;
        replaced: string;
      }>(
        o.page,
        `${fresh("corvane-test-recent")}
         for (let i = 0; i < 10; i++) await s.rememberRecent("doc" + i + ".pptx", "snapshot " + i);
         const before = await s.listRecent();
         const oldest = before[before.length - 1];
         const again = await s.rememberRecent("doc5.pptx", null);
         const kept = (await s.openRecent(again[0])).snapshot;
         await s.rememberRecent("doc5.pptx", "snapshot 5b");
         const replaced = (await s.openRecent((await s.listRecent())[0])).snapshot;
         const after = await s.rememberRecent("doc10.pptx", "snapshot 10");
         let firstGone = "";
         try { await s.openRecent(oldest); } catch (e) { firstGone = e.message; }
         return { names: after.map((e) => e.name), firstGone, blobSame: again[0].blobId === before.find((e) => e.name === "doc5.pptx").blobId, kept, replaced };`,
      );
      expect(result.names).toHaveLength(10);
      expect(result.names[0]).toBe("doc10.pptx");
      expect(result.names).not.toContain("doc0.pptx");
      expect(result.firstGone).toBe("recent.notStored:doc0.pptx");
      expect(result.blobSame).toBe(true);
      expect(result.kept).toBe("snapshot 5");
      expect(result.replaced).toBe("snapshot 5b");
    });
  });

  it("refuses bad recovery ids before opening the database, and clearAll leaves three empty stores", async () => {
    await withFixture(async (o) => {
      const result = await evalFixture<{ errors: string[]; dbsBefore: string[]; summaries: unknown[]; stores: unknown }>(
        o.page,
        `${fresh("corvane-test-recovery")}
         const errors = [];
         for (const id of ["x".repeat(65), "a.b", ""]) {
           try { await s.putRecovery({ id, name: null, savedAt: 1, revision: 1, json: "{}" }); } catch (e) { errors.push(e.message); }
         }
         const dbsBefore = (await indexedDB.databases()).map((d) => d.name).filter((n) => n === "corvane-test-recovery");
         await s.putRecovery({ id: "old_1", name: "A", savedAt: 5, revision: 2, json: "{\\"a\\":1}" });
         await s.putRecovery({ id: "new-2", name: null, savedAt: 9, revision: 7, json: "{}" });
         await s.rememberRecent("a.pptx", "snap");
         const summaries = await s.listRecovery();
         const entry = await s.getRecovery("old_1");
         await s.removeRecovery("missing");
         await s.clearAll();
         const stores = [await s.listRecent(), await s.listRecovery(), await s.getRecovery("old_1"), entry.json];
         return { errors, dbsBefore, summaries, stores };`,
      );
      expect(result.errors).toEqual([
        `invalid document id "${"x".repeat(65)}"`,
        'invalid document id "a.b"',
        'invalid document id ""',
      ]);
      expect(result.dbsBefore).toEqual([]);
      expect(result.summaries).toEqual([
        { id: "new-2", name: null, savedAt: 9, revision: 7 },
        { id: "old_1", name: "A", savedAt: 5, revision: 2 },
      ]);
      expect(result.stores).toEqual([[], [], null, '{"a":1}']);
    });
  });
});

describe("the browser host", () => {
  it("runs the document core it was given, keeps recent documents in its database and downloads saves", async () => {
    await withFixture(async (o) => {
      const head = await evalFixture<{ kind: string; caps: unknown; ping: string; reply: unknown; ext: string; pdf: unknown; dbs: string[] }>(
        o.page,
        `const h = f.browserHost();
         window.__browserHost = h;
         const ping = await h.ping();
         const reply = await h.dispatch({ type: "newPresentation" });
         await h.storage.rememberRecent("a.pptx", "{}");
         let pdf = null;
         try { await h.exportPdf("a.pdf", { widthMm: 210, heightMm: 297, landscape: false }); } catch (e) { pdf = { name: e.name, feature: e.feature }; }
         const dbs = (await indexedDB.databases()).map((d) => d.name);
         return { kind: h.kind, caps: h.capabilities, ping, reply: Object.keys(reply), ext: h.ext, pdf, dbs };`,
      );
      expect(head).toEqual({
        kind: "browser",
        caps: { print: true, saveAs: true, share: false, pdf: false },
        ping: "Corvane Dravo 3.14159.0",
        reply: ["ok"],
        ext: ".pptx",
        pdf: { name: "UnsupportedError", feature: "pdf" },
        dbs: ["corvane-dravo"],
      });
      const [download] = await Promise.all([
        o.page.waitForEvent("download"),
        evalFixture(o.page, `return window.__browserHost.saveFile("deck.PPTX", btoa("PK\\x03\\x04"));`),
      ]);
      expect(download.suggestedFilename()).toBe("deck.PPTX");
      const [chooser] = await Promise.all([
        o.page.waitForEvent("filechooser"),
        evalFixture(o.page, `window.__opened = window.__browserHost.openFile(); return null;`),
      ]);
      await chooser.setFiles({ name: "in.pptx", mimeType: "application/octet-stream", buffer: Buffer.from([0x50, 0x4b, 0xff]) });
      expect(await evalFixture(o.page, "return await window.__opened;")).toEqual({ name: "in.pptx", bytesBase64: "UEv/" });
      expect(await o.page.locator("input[type=file]").count()).toBe(0);
    });
  });
});

// The shell's command mode has no windows, so it refuses what needs the
// window list (listing recovery entries); the rest runs the shell's own code.
describe.runIf(hasShellCommandMode())("the desktop host on the shell", () => {
  it("keeps recovery entries in the shell's files and fails an open of a recent entry without a path before sending it", async () => {
    await withFixture(async (o) => {
      const result = await evalFixture<{ kind: string; got: unknown; after: unknown; noPath: string; pdf: unknown }>(
        o.page,
        `const h = await f.host();
         const entry = { id: "doc-test-1", name: "A.pptx", savedAt: 1700000000000, revision: 3, json: "{\\"revision\\":3}" };
         await h.storage.putRecovery(entry);
         const got = await h.storage.getRecovery("doc-test-1");
         await h.storage.removeRecovery("doc-test-1");
         const after = await h.storage.getRecovery("doc-test-1");
         let noPath = "";
         try { await h.storage.openRecent({ name: "x.pptx", path: null, blobId: null, openedAt: 0 }); } catch (e) { noPath = e.message; }
         let pdf = null;
         try { await h.exportPdf("a.pdf", { widthMm: 210, heightMm: 297, landscape: false }); } catch (e) { pdf = { name: e.name, feature: e.feature }; }
         return { kind: h.kind, got, after, noPath, pdf };`,
      );
      expect(result.kind).toBe("desktop");
      expect(result.got).toEqual({ id: "doc-test-1", name: "A.pptx", savedAt: 1700000000000, revision: 3, json: '{"revision":3}' });
      expect(result.after).toBeNull();
      expect(result.noPath).toBe('"x.pptx" has no path');
      expect(result.pdf).toEqual({ name: "UnsupportedError", feature: "pdf" });
      expect(o.calls.map((c) => c.command)).toEqual(["recovery_put", "recovery_get", "recovery_remove", "recovery_get"]);
    });
  });
});
