import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import type { RecentEntry, RecoveryEntry, RecoverySummary, StorageBackend } from "../../platform/host/types";
import { MemoryConnectionStore } from "../../platform/connections/desktop";
import { ConnectionManager } from "../../platform/connections/manager";
import { StandInServer } from "../../platform/connections/testing";
import { DocumentSession } from "./document_session";
import { AUTOSAVE_INTERVAL_MS } from "./session_options";

const DAY = 86_400_000;
const NOW = 1_800_000_000_000;

/** A storage kept in memory; every call is written down. */
function memoryStorage() {
  const recovery = new Map<string, RecoveryEntry>();
  let recent: RecentEntry[] = [];
  const calls: string[] = [];
  const storage: StorageBackend & { failClear?: boolean } = {
    kind: "fs",
    listRecent: async () => recent,
    rememberRecent: async (name) => {
      calls.push(`remember ${name}`);
      recent = [{ name, path: `/docs/${name}`, blobId: null, openedAt: NOW }, ...recent];
      return recent;
    },
    openRecent: async () => null,
    listRecovery: async () =>
      [...recovery.values()]
        .sort((a, b) => b.savedAt - a.savedAt)
        .map(({ id, name, savedAt, revision }): RecoverySummary => ({ id, name, savedAt, revision })),
    getRecovery: async (id) => recovery.get(id) ?? null,
    putRecovery: async (entry) => {
      calls.push(`put ${entry.id} r${entry.revision}`);
      recovery.set(entry.id, entry);
    },
    removeRecovery: async (id) => {
      calls.push(`remove ${id}`);
      recovery.delete(id);
    },
    clearAll: async () => {
      calls.push("clearAll");
      if (storage.failClear) throw new Error("read-only folder");
      recovery.clear();
    },
  };
  return { storage, recovery, calls, setRecent: (r: RecentEntry[]) => (recent = r) };
}

/** A document core answering snapshots of its current state. */
function core() {
  const doc = { revision: 0, dirty: false, name: "Deck.pptx" as string | null };
  const dispatch = vi.fn(async (request: unknown) => {
    const type = (request as { type: string }).type;
    if (type === "recoverySnapshot")
      return { ok: { type: "recoverySnapshot", json: `{"r":${doc.revision}}`, revision: doc.revision, dirty: doc.dirty, name: doc.name } };
    if (type === "markSaved") {
      doc.dirty = false;
      return { ok: { type: "documentState", dirty: false, revision: doc.revision, name: doc.name } };
    }
    const patch = { slidesOrder: null, slides: [], deletedSlides: [], idMap: [], slideSize: null, info: null };
    return { ok: { type: "patch", envelope: { revision: doc.revision, patch, canUndo: false, canRedo: false, dirty: doc.dirty } } };
  });
  return { doc, dispatch };
}

function settings(keep = true) {
  let on = keep;
  return { keepAutosave: () => on, setKeepAutosave: (v: boolean) => void (on = v) };
}

function make(options: { keep?: boolean; locks?: string[]; assistant?: { documentReplaced(): void } } = {}) {
  const s = memoryStorage();
  const c = core();
  const clearRecent = vi.fn(async () => undefined);
  const session = new DocumentSession({
    dispatch: c.dispatch,
    storage: s.storage,
    settings: settings(options.keep ?? true),
    docId: "me",
    now: () => Date.now(),
    heldLocks: async () => options.locks ?? [],
    clearRecent,
    ...(options.assistant ? { assistant: options.assistant } : {}),
  });
  const restored: string[] = [];
  session.attach({
    restore: async (json) => {
      restored.push(json);
      c.doc.dirty = true;
      await session.backend.dispatch({ type: "restoreRecovery", json });
      return true;
    },
    confirmReplace: async () => true,
    onError: (e) => void s.calls.push(`error ${e instanceof Error ? e.message : String(e)}`),
  });
  /** An edit: the core's reply carries the new revision. */
  const edit = async (revision: number, dirty = true) => {
    c.doc.revision = revision;
    c.doc.dirty = dirty;
    await session.backend.dispatch({ type: "edit" });
  };
  const tick = async () => {
    await vi.advanceTimersByTimeAsync(AUTOSAVE_INTERVAL_MS);
    await session.idle();
  };
  return { session, ...s, core: c, edit, tick, restored, clearRecent };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => vi.useRealTimers());

describe("DocumentSession autosave", () => {
  it("a clean window stores nothing however long it stays open", async () => {
    const t = make();
    await t.session.start();
    for (let i = 0; i < 5; i++) await t.tick();
    expect(t.calls.filter((c) => c.startsWith("put"))).toEqual([]);
    t.session.stop();
  });

  it("dirty at revision 5 stores once, then nothing until the revision moves", async () => {
    const t = make();
    await t.session.start();
    await t.edit(5);
    await t.tick();
    await t.tick();
    expect(t.calls.filter((c) => c.startsWith("put"))).toEqual(["put me r5"]);
    expect(t.session.lastAutosave()).toBe(Date.now() - AUTOSAVE_INTERVAL_MS);
    await t.edit(6);
    await t.tick();
    expect(t.calls.filter((c) => c.startsWith("put"))).toEqual(["put me r5", "put me r6"]);
    t.session.stop();
  });

  it("undoing back to clean stores nothing more", async () => {
    const t = make();
    await t.session.start();
    await t.edit(5);
    await t.tick();
    await t.edit(4, false);
    await t.tick();
    await t.tick();
    expect(t.calls.filter((c) => c.startsWith("put"))).toEqual(["put me r5"]);
    t.session.stop();
  });

  it("hiding the page stores at once", async () => {
    const t = make();
    let hidden = false;
    let onVisibility: () => void = () => undefined;
    const session = new DocumentSession({
      dispatch: t.core.dispatch,
      storage: t.storage,
      settings: settings(),
      docId: "me",
      page: { hidden: () => hidden, onVisibility: (l) => ((onVisibility = l), () => undefined), onPageHide: () => () => undefined },
    });
    await session.start();
    t.core.doc.revision = 2;
    t.core.doc.dirty = true;
    await session.backend.dispatch({ type: "edit" });
    hidden = true;
    onVisibility();
    await session.idle();
    expect(t.calls).toContain("put me r2");
    session.stop();
  });

  it("markSaved removes the snapshot, clears the status and refreshes the recent list", async () => {
    const t = make();
    await t.session.start();
    await t.edit(3);
    await t.tick();
    expect(t.recovery.has("me")).toBe(true);
    await t.session.backend.dispatch({ type: "markSaved" });
    await t.session.idle();
    expect(t.recovery.has("me")).toBe(false);
    expect(t.session.lastAutosave()).toBeNull();
    expect(t.session.recent().map((e) => e.name)).toEqual(["Deck.pptx"]);
    t.session.stop();
  });

  it('"off" stores nothing, and switching it off removes every snapshot', async () => {
    const off = make({ keep: false });
    await off.edit(5);
    expect(await off.session.autosave()).toBe(false);
    expect(await off.session.autosave(true)).toBe(false);

    const t = make();
    await t.storage.putRecovery({ id: "old-1", name: null, savedAt: NOW - DAY, revision: 1, json: "{}" });
    await t.storage.putRecovery({ id: "old-2", name: null, savedAt: NOW - DAY, revision: 1, json: "{}" });
    await t.session.refresh();
    expect(t.session.recoveries()).toHaveLength(2);
    t.session.setKeepAutosave(false);
    await t.session.idle();
    expect(t.recovery.size).toBe(0);
    expect(t.session.recoveries()).toEqual([]);
  });
});

describe("DocumentSession and the assistant", () => {
  it("tells the assistant when another document replaces this one, not on an edit", async () => {
    const assistant = { documentReplaced: vi.fn() };
    const t = make({ assistant });
    await t.session.start();
    await t.edit(3);
    expect(assistant.documentReplaced).not.toHaveBeenCalled();
    for (const type of ["newPresentation", "openPptx", "load", "restoreRecovery"]) await t.session.backend.dispatch({ type });
    expect(assistant.documentReplaced).toHaveBeenCalledTimes(4);
    t.session.stop();
  });
});

describe("DocumentSession recovery", () => {
  it("8 days old is pruned, 6 days offered, a live page's snapshot neither", async () => {
    const t = make({ locks: ["corvane-session-live", "other-lock"] });
    for (const [id, age] of [["eight", 8], ["six", 6], ["live", 30], ["me", 9]] as const)
      await t.storage.putRecovery({ id, name: id, savedAt: NOW - age * DAY, revision: 1, json: "{}" });
    await t.session.refresh();
    expect(t.session.recoveries().map((r) => r.id)).toEqual(["six"]);
    expect([...t.recovery.keys()].sort()).toEqual(["live", "me", "six"]);
  });

  it("restore stores under the new id, then removes the old one", async () => {
    const t = make();
    await t.storage.putRecovery({ id: "old", name: "Old", savedAt: NOW - DAY, revision: 7, json: '{"r":7}' });
    await t.session.refresh();
    t.calls.length = 0;
    t.core.doc.revision = 7;
    expect(await t.session.restoreDocument("old")).toBe(true);
    await t.session.idle();
    expect(t.restored).toEqual(['{"r":7}']);
    expect(t.calls).toEqual(["put me r7", "remove old"]);
    expect(t.session.recoveries()).toEqual([]);
  });

  it("a snapshot gone before its restore shows the catalogue text and leaves the list", async () => {
    const t = make();
    await t.storage.putRecovery({ id: "old", name: null, savedAt: NOW, revision: 1, json: "{}" });
    await t.session.refresh();
    t.recovery.clear();
    expect(await t.session.restoreDocument("old")).toBe(false);
    expect(t.calls).toContain("error recovery.gone");
    expect(t.session.recoveries()).toEqual([]);
  });
});

describe("DocumentSession local copies", () => {
  it("empties the shell's recent list with the snapshots and reports each step", async () => {
    const t = make();
    await t.storage.putRecovery({ id: "a", name: null, savedAt: NOW, revision: 1, json: "{}" });
    expect(await t.session.clearLocalData()).toEqual({ steps: [{ step: "recent_clear", ok: true }, { step: "storage", ok: true }] });
    expect(t.clearRecent).toHaveBeenCalledTimes(1);
    expect(t.recovery.size).toBe(0);
  });

  it("a failing step is reported, not passed off as done", async () => {
    const t = make();
    t.clearRecent.mockRejectedValueOnce(new Error("recent list locked"));
    t.storage.failClear = true;
    const report = await t.session.clearLocalData();
    expect(report.steps).toEqual([
      { step: "recent_clear", ok: false, error: "recent list locked" },
      { step: "storage", ok: false, error: "read-only folder" },
    ]);
  });
});

describe("DocumentSession launch documents", () => {
  /** A window with documents waiting for it; `answers` are the shell's replies to each take. */
  function launching(answers: { file?: string; notOpened?: string[]; unsupported?: string[] }[], confirm = true) {
    const s = memoryStorage();
    const c = core();
    let pending = answers.length > 0;
    let wake: (() => void) | null = null;
    const takes: boolean[] = [];
    const listRecent = vi.spyOn(s.storage, "listRecent");
    const launchDocuments = {
      pending: async () => pending,
      take: async (open: boolean) => {
        takes.push(open);
        const a = answers.shift() ?? {};
        pending = answers.length > 0;
        // The shell answers only after a while: later calls must wait for it.
        await new Promise((r) => setTimeout(r, 10));
        return { file: a.file ? { name: a.file, bytesBase64: "UEs=" } : null, notOpened: a.notOpened ?? [], unsupported: a.unsupported ?? [] };
      },
      subscribe: (callback: () => void) => {
        wake = callback;
        return () => (wake = null);
      },
    };
    const session = new DocumentSession({
      dispatch: c.dispatch,
      storage: s.storage,
      settings: settings(),
      docId: "me",
      launchDocuments,
      text: (key, params) => `${key}${params ? " " + JSON.stringify(params) : ""}`,
    });
    const opened: string[] = [];
    const errors: string[] = [];
    const asked = vi.fn(async () => confirm);
    const adapter = {
      restore: async () => true,
      confirmReplace: asked,
      onError: (e: unknown) => void errors.push(e instanceof Error ? e.message : String(e)),
      openFile: async (f: { name: string }) => {
        opened.push(f.name);
        return true;
      },
    };
    return {
      session,
      adapter,
      takes,
      opened,
      errors,
      asked,
      listRecent,
      more: (a: (typeof answers)[number]) => {
        answers.push(a);
        pending = true;
      },
      wake: () => wake?.(),
    };
  }

  it("does nothing before attach", async () => {
    const t = launching([{ file: "a.pptx" }]);
    expect(await t.session.openLaunchDocument()).toBe(false);
    expect(t.takes).toEqual([]);
  });

  it("start opens the waiting document after asking, and refreshes the lists", async () => {
    const t = launching([{ file: "a.pptx" }]);
    t.session.attach(t.adapter);
    const started = t.session.start();
    await vi.advanceTimersByTimeAsync(20);
    await started;
    expect(t.asked).toHaveBeenCalledTimes(1);
    expect(t.takes).toEqual([true]);
    expect(t.opened).toEqual(["a.pptx"]);
    // once at start, once after the file came back
    expect(t.listRecent).toHaveBeenCalledTimes(2);
    t.session.stop();
  });

  it("opens the waiting document while the lists are still being read, and tells the window once it is open", async () => {
    const t = launching([{ file: "a.pptx" }]);
    let release = () => {};
    t.listRecent.mockImplementationOnce(() => new Promise((done) => (release = () => done([]))));
    t.session.attach(t.adapter);
    const started = t.session.start();
    await vi.advanceTimersByTimeAsync(20);
    expect(t.opened).toEqual(["a.pptx"]);
    expect(await t.session.launchOpened).toBe(true);
    release();
    await started;
    t.session.stop();
  });

  it("keeping the current document passes open false; nothing pending asks nothing", async () => {
    const kept = launching([{ notOpened: ["a.pptx", "b.pptx"], unsupported: ["c.txt"] }], false);
    kept.session.attach(kept.adapter);
    const run = kept.session.openLaunchDocument();
    await vi.advanceTimersByTimeAsync(20);
    expect(await run).toBe(false);
    expect(kept.takes).toEqual([false]);
    expect(kept.opened).toEqual([]);
    expect(kept.errors).toEqual([
      'launch.unsupported {"names":"c.txt"}',
      'launch.notOpened {"names":"a.pptx, b.pptx","recent":"recent.title"}',
    ]);
    expect(kept.listRecent).toHaveBeenCalledTimes(1);

    const idle = launching([]);
    idle.session.attach(idle.adapter);
    const none = idle.session.openLaunchDocument();
    await vi.advanceTimersByTimeAsync(20);
    expect(await none).toBe(false);
    expect(idle.asked).not.toHaveBeenCalled();
    expect(idle.takes).toEqual([false]);
  });

  it("the open-document event takes the next document, one call after the other", async () => {
    const t = launching([]);
    t.session.attach(t.adapter);
    const started = t.session.start();
    await vi.advanceTimersByTimeAsync(20);
    await started;
    t.more({ file: "b.pptx" });
    t.wake();
    const second = t.session.openLaunchDocument();
    await vi.advanceTimersByTimeAsync(40);
    expect(await second).toBe(false);
    expect(t.opened).toEqual(["b.pptx"]);
    expect(t.takes).toEqual([false, true, false]);
    t.session.stop();
  });

  it("a failing take is reported and answers false", async () => {
    const t = launching([{ file: "a.pptx" }]);
    t.session.attach({ ...t.adapter, confirmReplace: async () => Promise.reject(new Error("no prompt")) });
    expect(await t.session.openLaunchDocument()).toBe(false);
    expect(t.errors).toEqual(["no prompt"]);
    expect(t.takes).toEqual([]);
  });
});

describe("documents on a connection", () => {
  beforeEach(() => vi.useRealTimers());
  async function remote() {
    const server = new StandInServer();
    server.password = "";
    const connections = new ConnectionManager({
      platform: { kind: "web", store: new MemoryConnectionStore(), provider: server.provider, extensions: [".pptx"] },
      translate: (key, p) => `${key}${p ? JSON.stringify(p) : ""}`,
    });
    const rec = await connections.saveConnection({ name: "Work", baseUrl: "https://dav.example.com", auth: { kind: "basic", username: "", password: "" }, rootPath: "/", allowHttp: false, rememberPassword: false });
    const c = core();
    const s = memoryStorage();
    const session = new DocumentSession({ dispatch: c.dispatch, storage: s.storage, settings: settings(), docId: "me", now: () => NOW, connections });
    const saves: { name: string; result: unknown }[] = [];
    session.attach({
      restore: async () => true,
      confirmReplace: async () => true,
      onError: () => {},
      openFile: async (file) => {
        if (!("bytesBase64" in file)) throw new Error("a connection hands over the bytes");
        await session.backend.dispatch({ type: "openPptx", name: file.name, bytesBase64: file.bytesBase64 });
        return true;
      },
      saveAs: async (name) => {
        const result = await connections.trySave(name, btoa("saved"), { saveAs: true });
        saves.push({ name, result });
        if (result) await session.backend.dispatch({ type: "markSaved" });
        return !!result;
      },
    });
    return { server, connections, session, rec, c };
  }

  it("opens from a connection, binds the window there and remembers it among the recent documents", async () => {
    const { server, connections, session, rec } = await remote();
    server.put("/Team/deck.pptx", "deck");
    expect(await session.openRemote(rec.id, "/Team/deck.pptx")).toBe(true);
    expect(connections.getState().location).toEqual({ connectionId: rec.id, path: "/Team/deck.pptx", etag: '"e1"' });
    await session.idle();
    await new Promise((r) => setTimeout(r, 0));
    expect(session.recent()[0]).toMatchObject({ name: "deck.pptx", remote: { connectionId: rec.id, path: "/Team/deck.pptx" } });
    expect(session.connectionName(rec.id)).toBe("Work");
    await session.backend.dispatch({ type: "newPresentation" });
    expect(connections.getState().location).toBeNull();
  });

  it("saves to a chosen place without a condition and reports success only when bound there", async () => {
    const { server, connections, session, rec } = await remote();
    expect(session.canSaveRemote()).toBe(true);
    expect(await session.saveRemote(rec.id, "/new.pptx")).toBe(true);
    expect(server.text("/new.pptx")).toBe("saved");
    expect(server.writes[0].options).toEqual({});
    expect(connections.pendingSave).toBeNull();
    expect(connections.getState().location?.path).toBe("/new.pptx");
  });

  it("a failed read shows the open notice and keeps the document", async () => {
    const { connections, session, rec } = await remote();
    expect(await session.openRemote(rec.id, "/missing.pptx")).toBe(false);
    expect(connections.getState().notice?.text).toMatch(/^conn\.err\.open\{"name":"missing\.pptx"/);
    expect(connections.getState().location).toBeNull();
  });
});
