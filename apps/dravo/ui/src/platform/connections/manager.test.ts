import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import sharedEnglish from "../i18n/shared.en.json";
import { Translator } from "../i18n/translator";
import { MemoryConnectionStore, DesktopConnectionStore, DesktopConnectorTransport } from "./desktop";
import { readConnectionList } from "./list";
import { ConnectionManager } from "./manager";
import { copyName, firstFreeName, formatEntrySize, formatModified } from "./names";
import { StandInServer } from "./testing";
import type { ConnectionInput, ConnectionStore, RemoteLocation } from "./types";

const tr = new Translator();
tr.extend({ en: sharedEnglish });
const t = tr.bind("en");

const form = (over: Partial<ConnectionInput> = {}): ConnectionInput => ({
  name: "Work",
  baseUrl: "https://dav.example.com/files/ ",
  auth: { kind: "basic", username: "me", password: "" },
  rootPath: "",
  allowHttp: false,
  rememberPassword: false,
  ...over,
});

const b64 = (text: string) => btoa(text);

function setup(store: ConnectionStore = new MemoryConnectionStore()) {
  const server = new StandInServer();
  const manager = new ConnectionManager({ platform: { kind: "web", store, provider: server.provider, extensions: [".pptx"] }, translate: t, origin: () => "https://app.example" });
  return { server, manager, store };
}

/** Answers the next prompt the manager raises. */
function answerNext(manager: ConnectionManager, answer: Parameters<ConnectionManager["answer"]>[0]) {
  const stop = manager.subscribe(() => {
    if (manager.getState().prompt) {
      stop();
      queueMicrotask(() => manager.answer(answer));
    }
  });
}

beforeEach(() => vi.useRealTimers());
afterEach(() => vi.useRealTimers());

describe("passwords", () => {
  it("asks once, then uses the typed password for the window's later requests", async () => {
    const { server, manager } = setup();
    const rec = await manager.saveConnection(form());
    answerNext(manager, { secret: "secret", remember: false });
    await manager.list(rec.id, "/");
    await manager.list(rec.id, "/");
    expect(server.targets.map((x) => x.auth)).toEqual([
      { kind: "basic", username: "me", password: "secret" },
      { kind: "basic", username: "me", password: "secret" },
    ]);
  });

  it("fails with Cancelled. and shows no notice when the prompt is cancelled", async () => {
    const { server, manager } = setup();
    const rec = await manager.saveConnection(form());
    answerNext(manager, null);
    await expect(manager.list(rec.id, "/")).rejects.toMatchObject({ name: "ConnectorError", kind: "cancelled", message: "Cancelled." });
    expect(manager.getState().notice).toBeNull();
    expect(server.targets).toEqual([]);
  });

  it("forgets a refused password, also the remembered one, so the next request asks again", async () => {
    const { manager, store } = setup();
    const rec = await manager.saveConnection(form({ rememberPassword: true, auth: { kind: "basic", username: "me", password: "old" } }));
    expect(await store.getSecret(rec.id)).toBe("old");
    await expect(manager.list(rec.id, "/")).rejects.toMatchObject({ kind: "auth" });
    expect(await store.getSecret(rec.id)).toBeNull();
    let asked = 0;
    manager.subscribe(() => {
      if (manager.getState().prompt?.kind === "password") {
        asked++;
        queueMicrotask(() => manager.answer({ secret: "secret", remember: true }));
      }
    });
    await manager.list(rec.id, "/");
    expect(asked).toBe(1);
    expect(await store.getSecret(rec.id)).toBe("secret");
  });

  it("keeps the held password when a connection is edited with an empty password field; unticking remember deletes the stored one", async () => {
    const { server, manager, store } = setup();
    const rec = await manager.saveConnection(form({ rememberPassword: true, auth: { kind: "basic", username: "me", password: "secret" } }));
    await manager.saveConnection(form({ name: "Renamed", rememberPassword: false }), rec.id);
    expect(await store.getSecret(rec.id)).toBeNull();
    await manager.list(rec.id, "/");
    expect(server.targets.at(-1)?.auth).toEqual({ kind: "basic", username: "me", password: "secret" });
    expect(manager.getState().connections.map((c) => c.name)).toEqual(["Renamed"]);
  });
});

describe("saving to a connection", () => {
  async function bound(answer: "overwrite" | "copy" | "reload" | "cancel", taken: string[] = []) {
    const { server, manager } = setup();
    server.password = "";
    const rec = await manager.saveConnection(form({ auth: { kind: "basic", username: "", password: "" } }));
    const etag = server.put("/Decks/deck.pptx", "mine");
    for (const name of taken) server.put(`/Decks/${name}`, "other");
    const reopened: { name: string; location: RemoteLocation }[] = [];
    manager.attachSession({ reopen: async (file, location) => (reopened.push({ name: file.name, location }), true) });
    manager.bind({ connectionId: rec.id, path: "/Decks/deck.pptx", etag });
    server.put("/Decks/deck.pptx", "theirs");
    answerNext(manager, answer);
    const result = await manager.trySave("deck.pptx", b64("edited"), {});
    await new Promise((r) => setTimeout(r, 0));
    return { server, manager, result, reopened, rec };
  }

  it("overwrite writes again without a condition and binds the new tag", async () => {
    const { server, manager, result } = await bound("overwrite");
    expect(result).toEqual({ name: "deck.pptx" });
    expect(server.text("/Decks/deck.pptx")).toBe("edited");
    expect(server.writes.map((w) => w.options)).toEqual([{ ifMatch: '"e1"' }, {}]);
    expect(manager.getState().location?.etag).toBe(server.files.get("/Decks/deck.pptx")?.etag);
  });

  it.each([
    [[], "deck (copy).pptx"],
    [["deck (copy).pptx"], "deck (copy) (copy).pptx"],
    [["DECK (COPY).pptx", "deck (copy) (copy).pptx"], "deck (copy) (copy 2).pptx"],
  ])("copy with %j taken saves %s next to it and binds the copy", async (taken, copy) => {
    const { server, manager, result } = await bound("copy", taken);
    expect(result).toEqual({ name: copy });
    expect(server.text(`/Decks/${copy}`)).toBe("edited");
    expect(server.text("/Decks/deck.pptx")).toBe("theirs");
    expect(server.writes.at(-1)?.options).toEqual({ ifNoneMatch: true });
    expect(manager.getState().location?.path).toBe(`/Decks/${copy}`);
    expect(manager.getState().notice).toMatchObject({ tone: "info", text: `Saved as "${copy}" on Work.` });
  });

  it("reload opens the server's version and reports the save as not done", async () => {
    const { server, result, reopened } = await bound("reload");
    expect(result).toBe(false);
    expect(server.text("/Decks/deck.pptx")).toBe("theirs");
    expect(reopened).toEqual([{ name: "deck.pptx", location: expect.objectContaining({ path: "/Decks/deck.pptx", etag: '"e2"' }) }]);
  });

  it("cancel writes nothing more and keeps the document bound where it was", async () => {
    const { server, manager, result, reopened } = await bound("cancel");
    expect(result).toBe(false);
    expect(server.writes).toHaveLength(1);
    expect(reopened).toEqual([]);
    expect(manager.getState().location?.path).toBe("/Decks/deck.pptx");
    expect(manager.getState().notice).toBeNull();
  });

  it("a Save As target is written without a condition; a local save then unbinds", async () => {
    const { server, manager } = setup();
    server.password = "";
    const rec = await manager.saveConnection(form({ auth: { kind: "basic", username: "", password: "" } }));
    server.put("/new.pptx", "old");
    manager.pendingSave = { connectionId: rec.id, path: "/new.pptx" };
    expect(await manager.trySave("new.pptx", b64("x"), { saveAs: true })).toEqual({ name: "new.pptx" });
    expect(server.writes[0].options).toEqual({});
    expect(manager.getState().location?.path).toBe("/new.pptx");
    expect(await manager.trySave("new.pptx", b64("x"), { saveAs: true })).toBeUndefined();
    manager.localSaved();
    expect(manager.getState().location).toBeNull();
    expect(await manager.trySave("new.pptx", b64("x"), {})).toBeUndefined();
  });

  it("a refused password asks at once, with the reason and the connection's remember choice, and the save goes on", async () => {
    for (const remembered of [false, true]) {
      const { server, manager, store } = setup();
      const rec = await manager.saveConnection(form({ rememberPassword: remembered, auth: { kind: "basic", username: "me", password: "old" } }));
      manager.bind({ connectionId: rec.id, path: "/deck.pptx", etag: null });
      const prompts: unknown[] = [];
      manager.subscribe(() => {
        const prompt = manager.getState().prompt;
        if (prompt?.kind === "password" && prompts.at(-1) !== prompt) {
          prompts.push(prompt);
          queueMicrotask(() => manager.answer({ secret: "secret", remember: prompt.connection.rememberPassword }));
        }
      });
      expect(await manager.trySave("deck.pptx", b64("x"), {})).toEqual({ name: "deck.pptx" });
      expect(prompts).toEqual([
        expect.objectContaining({ error: "The server did not accept the user name or password.", connection: expect.objectContaining({ rememberPassword: remembered }) }),
      ]);
      expect(server.text("/deck.pptx")).toBe("x");
      expect(manager.getState().notice).toBeNull();
      expect(await store.getSecret(rec.id)).toBe(remembered ? "secret" : null);
      expect(manager.connection(rec.id)?.rememberPassword).toBe(remembered);
    }
  });

  it("a failed save shows the save notice with the reason and reports false", async () => {
    const { server, manager } = setup();
    const rec = await manager.saveConnection(form({ auth: { kind: "basic", username: "me", password: "wrong" } }));
    manager.bind({ connectionId: rec.id, path: "/deck.pptx", etag: null });
    // Every password typed is refused too: after a few the save gives up.
    let asked = 0;
    manager.subscribe(() => {
      if (manager.getState().prompt?.kind === "password" && asked++ < 10) queueMicrotask(() => manager.answer({ secret: "wrong again", remember: false }));
    });
    expect(await manager.trySave("deck.pptx", b64("x"), {})).toBe(false);
    expect(asked).toBe(3);
    expect(manager.getState().notice?.text).toBe(
      '"deck.pptx" was not saved to the server: The server did not accept the user name or password. Your changes are still here.',
    );
    expect(server.files.size).toBe(0);
  });

  it("cancelling the password prompt of a save shows no notice", async () => {
    const { server, manager } = setup();
    const rec = await manager.saveConnection(form({ auth: { kind: "basic", username: "me", password: "wrong" } }));
    manager.bind({ connectionId: rec.id, path: "/deck.pptx", etag: null });
    answerNext(manager, null);
    expect(await manager.trySave("deck.pptx", b64("x"), {})).toBe(false);
    expect(manager.getState().notice).toBeNull();
    expect(server.files.size).toBe(0);
  });
});

describe("the stored list", () => {
  it("drops connections without a text id or baseUrl and recents without a path; reads any version as 1", () => {
    const text = JSON.stringify({
      version: 2,
      extra: true,
      connections: [
        { id: "c-1", kind: "webdav", name: "A", baseUrl: "https://a", auth: { kind: "basic", username: "u", password: "leak" }, rootPath: "/", allowHttp: false, rememberPassword: true },
        { id: 7, baseUrl: "https://b" },
        { id: "c-3" },
        { id: "c-4", baseUrl: "https://d", auth: { kind: "bearer", token: "t", extra: 1 } },
      ],
      recent: [{ connectionId: "c-1", path: "/a.pptx", name: "a.pptx", openedAt: 5 }, { connectionId: "c-1" }, { path: "/x" }],
    });
    const list = readConnectionList(text);
    expect(list.version).toBe(1);
    expect(list.connections.map((c) => c.id)).toEqual(["c-1", "c-4"]);
    expect(list.connections[0].auth).toEqual({ kind: "basic", username: "u", password: "" });
    expect(list.connections[1].auth).toEqual({ kind: "bearer", token: "" });
    expect(list.recent).toEqual([{ connectionId: "c-1", path: "/a.pptx", name: "a.pptx", openedAt: 5 }]);
    expect(Object.keys(list)).toEqual(["version", "connections", "recent"]);
    for (const bad of ["", "not json", "[1]", "null", "3"]) expect(readConnectionList(bad)).toEqual({ version: 1, connections: [], recent: [] });
  });

  it("names a nameless connection after its host and port and trims its address", async () => {
    const { manager } = setup();
    const rec = await manager.saveConnection(form({ name: "  ", baseUrl: " https://dav.example.com:8443/remote.php/dav/// " }));
    expect(rec).toMatchObject({ name: "dav.example.com:8443", baseUrl: "https://dav.example.com:8443/remote.php/dav", rootPath: "/" });
    expect(rec.id).toMatch(/^c-[A-Za-z0-9_-]{1,40}$/);
  });

  it("keeps 30 recent entries, newest first, one per place, and shows only known connections' presentations", async () => {
    const { manager } = setup();
    const rec = await manager.saveConnection(form());
    for (let i = 1; i <= 31; i++) await manager.rememberRecent({ connectionId: rec.id, path: `/d${i}.pptx`, etag: null }, `d${i}.pptx`, i);
    let recent = manager.getState().recent;
    expect(recent).toHaveLength(30);
    expect(recent[0].path).toBe("/d31.pptx");
    expect(recent.at(-1)?.path).toBe("/d2.pptx");
    await manager.rememberRecent({ connectionId: rec.id, path: "/d10.pptx", etag: null }, "d10.pptx", 100);
    recent = manager.getState().recent;
    expect(recent[0]).toMatchObject({ path: "/d10.pptx", openedAt: 100 });
    expect(recent.filter((r) => r.path === "/d10.pptx")).toHaveLength(1);
    await manager.rememberRecent({ connectionId: rec.id, path: "/notes.txt", etag: null }, "notes.txt", 200);
    await manager.rememberRecent({ connectionId: "c-gone", path: "/x.pptx", etag: null }, "x.pptx", 300);
    expect(manager.getState().recent[0].path).toBe("/d10.pptx");
  });

  it("keeps what another window stored meanwhile: each save applies its one change to the list as stored now", async () => {
    const store = new MemoryConnectionStore();
    const a = setup(store).manager;
    const b = setup(store).manager;
    await a.load();
    await b.load();
    const first = await b.saveConnection(form({ name: "From B" }));
    await b.rememberRecent({ connectionId: first.id, path: "/b.pptx", etag: null }, "b.pptx", 1);
    const second = await a.saveConnection(form({ name: "From A" }));
    await a.rememberRecent({ connectionId: second.id, path: "/a.pptx", etag: null }, "a.pptx", 2);
    const stored = await store.load();
    expect(stored.connections.map((c) => c.name)).toEqual(["From B", "From A"]);
    expect(stored.recent.map((r) => r.path)).toEqual(["/a.pptx", "/b.pptx"]);
    await b.removeConnection(second.id);
    expect((await store.load()).connections.map((c) => c.name)).toEqual(["From B"]);
    expect((await store.load()).recent.map((r) => r.path)).toEqual(["/b.pptx"]);
  });
});

describe("the window title", () => {
  it.each([
    ["deck.pptx – Corvane Dravo", "deck.pptx – Work – Corvane Dravo"],
    ["• deck.pptx – Corvane Dravo", "• deck.pptx – Work – Corvane Dravo"],
    ["deck.pptx", "deck.pptx – Work"],
  ])("%s bound to Work reads %s", async (title, shown) => {
    const { manager } = setup();
    const rec = await manager.saveConnection(form());
    expect(manager.decorateTitle(title)).toBe(title);
    manager.bind({ connectionId: rec.id, path: "/deck.pptx", etag: null });
    expect(manager.decorateTitle(title)).toBe(shown);
  });

  it("opening a local file or a new document ends the binding; opening from the connection sets it", async () => {
    const { manager } = setup();
    const at = { connectionId: "c-1", path: "/a.pptx", etag: '"1"' };
    manager.pendingOpen = at;
    manager.documentReplaced(true);
    expect(manager.getState().location).toEqual(at);
    manager.documentReplaced(true);
    expect(manager.getState().location).toBeNull();
  });
});

describe("names", () => {
  it.each([
    ["deck.pptx", 1, "deck (copy).pptx"],
    ["deck.pptx", 0, "deck (copy).pptx"],
    ["deck.PPTX", 2, "deck (copy 2).PPTX"],
    [".hidden", 1, ".hidden (copy)"],
    ["notes", 3, "notes (copy 3)"],
    ["a.b.pptx", 1, "a.b (copy).pptx"],
  ])("copyName(%s, %i) is %s", (name, n, out) => expect(copyName(name, n)).toBe(out));

  it.each([
    [[], "deck.pptx", "deck.pptx"],
    [["Deck.PPTX"], "deck.pptx", "deck (copy).pptx"],
    [["deck.pptx", "deck (copy).pptx", "deck (copy 2).pptx"], "deck.pptx", "deck (copy 3).pptx"],
  ])("with %j taken, %s becomes %s", (taken, name, out) => expect(firstFreeName(taken, name)).toBe(out));

  it.each([
    [null, ""],
    [0, "0 B"],
    [1023, "1,023 B"],
    [1536, "1.5 KB"],
    [10 * 1024, "10 KB"],
    [1024 * 1024 * 9.25, "9.3 MB"],
    [5 * 1024 ** 3, "5 GB"],
    [2 * 1024 ** 5, "2,048 TB"],
  ])("the size %s reads %j", (size, text) => expect(formatEntrySize(size, "en")).toBe(text));

  it("dates read in the interface language, none for an unknown one", () => {
    expect(formatModified(null, "en")).toBe("");
    expect(formatModified(784111777000, "en")).toMatch(/^Nov [5-7], 1994, \d{1,2}:\d{2}\s?[AP]M$/);
  });

  it("falls back to the time when 999 copies are taken", () => {
    const taken = ["d", ...Array.from({ length: 999 }, (_, i) => copyName("d", i + 1))];
    expect(firstFreeName(taken, "d", () => 12345)).toBe("d (copy 12345)");
  });
});

describe("on the desktop", () => {
  function desktop() {
    const calls: { command: string; args: Record<string, unknown> }[] = [];
    let stored: string | null = null;
    const invoke = async (command: string, args: Record<string, unknown> = {}) => {
      calls.push({ command, args });
      if (command === "connector_store_load") return stored;
      if (command === "connector_store_save") stored = args.json as string;
      if (command === "connector_list") {
        const auth = (args.target as { auth: { password?: string } }).auth;
        if (auth.password === "wrong-password") throw { kind: "auth", status: 401, message: "PROPFIND failed: HTTP 401" };
        return [];
      }
      return null;
    };
    const manager = new ConnectionManager({
      platform: { kind: "desktop", store: new DesktopConnectionStore(invoke), provider: (target) => new DesktopConnectorTransport(invoke, target), extensions: [".pptx"] },
      translate: t,
    });
    const targets = () => calls.filter((c) => c.command === "connector_list").map((c) => c.args.target);
    return { manager, calls, targets, stored: () => stored };
  }

  it("a typed password travels once; later targets name the connection and carry none", async () => {
    const { manager, targets, calls } = desktop();
    const rec = await manager.saveConnection(form());
    answerNext(manager, { secret: "typed", remember: false });
    await manager.list(rec.id, "/");
    await manager.list(rec.id, "/");
    expect(targets()).toEqual([
      { baseUrl: "https://dav.example.com/files", rootPath: "/", allowHttp: false, auth: { kind: "basic", username: "me", password: "typed" }, connectionId: rec.id },
      { baseUrl: "https://dav.example.com/files", rootPath: "/", allowHttp: false, auth: { kind: "basic", username: "me", password: "" }, connectionId: rec.id },
    ]);
    expect(calls.some((c) => c.command === "connector_secret_get")).toBe(false);
  });

  it("a remembered password is stored by the host and never asked back; a refusal asks the next time", async () => {
    const { manager, targets, calls, stored } = desktop();
    const rec = await manager.saveConnection(form({ rememberPassword: true, auth: { kind: "basic", username: "me", password: "wrong-password" } }));
    expect(calls.find((c) => c.command === "connector_secret_set")?.args).toEqual({ id: rec.id, secret: "wrong-password" });
    expect(stored()).not.toContain("wrong-password");
    await expect(manager.list(rec.id, "/")).rejects.toMatchObject({ kind: "auth" });
    expect(calls.some((c) => c.command === "connector_secret_delete" && c.args.id === rec.id)).toBe(true);
    answerNext(manager, { secret: "good", remember: true });
    await manager.list(rec.id, "/");
    await manager.list(rec.id, "/");
    expect(targets().map((x) => (x as { auth: { password: string } }).auth.password)).toEqual(["wrong-password", "good", ""]);
    expect(calls.filter((c) => c.command === "connector_secret_set").map((c) => c.args.secret)).toEqual(["wrong-password", "good"]);
    expect(calls.some((c) => c.command === "connector_secret_get")).toBe(false);
  });
});
