// The page's session manager: stores a recovery snapshot of the document
// while it has unsaved changes, offers the snapshots other pages left
// behind, keeps the recent list, and removes the local copies on request.
// It watches every reply of the document core that passes through its
// `backend`, so it knows the document's revision and dirty flag without
// asking.

import type { ClearReport, ClearStep, PrivacySession } from "./removal";
import type { FileData, LaunchDocuments, PageHost, PickedDocument, RecentEntry, RecoverySummary, StorageBackend } from "../../platform/host/types";
import type { ConnectionManager } from "../../platform/connections/manager";
import { helpFor, toConnectorError } from "../../platform/connections/errors";
import { lastSegment } from "../../platform/connections/paths";
import { DocumentClient, DravoApiError, okReply, type DispatchBackend, type RecoverySnapshotReply } from "../store/client";
import type { RecoveryItem, SessionState } from "./session";

export const AUTOSAVE_INTERVAL_MS = 30_000;
export const RECOVERY_MAX_AGE_MS = 604_800_000;
export const SESSION_LOCK_PREFIX = "corvane-session-";

/** What the session needs of the editor. */
export interface SessionAdapter {
  /** Puts a recovered document in place of the current one; false when it did not. */
  restore(json: string, name: string | null): Promise<boolean>;
  /** Whether the current document may be replaced (asks about unsaved changes). */
  confirmReplace(): Promise<boolean>;
  onError(error: unknown): void;
  /** Opens a file the shell handed back; false when it did not. */
  openFile?(file: PickedDocument): Promise<boolean>;
  /** Saves the document under a new name (the save-as action); false when it did not. */
  saveAs?(name: string): Promise<boolean>;
}

export interface SessionSettings {
  keepAutosave(): boolean;
  setKeepAutosave(on: boolean): void;
}

export interface DocumentSessionOptions {
  readonly dispatch: (request: unknown) => Promise<unknown>;
  readonly storage: StorageBackend;
  readonly settings: SessionSettings;
  /** This page's snapshot id. */
  readonly docId: string;
  /** The names of the held locks (the lock manager's query); none when there is no lock manager. */
  readonly heldLocks?: () => Promise<readonly string[]>;
  /** Holds this page's session lock until the answer is called. */
  readonly holdLock?: (name: string) => () => void;
  /** Empties the shell's recent list (desktop). */
  readonly clearRecent?: () => Promise<void>;
  /** The documents the program was started with or handed later, for this window. */
  readonly launchDocuments?: LaunchDocuments;
  /** The page's catalogue texts (the launch messages). */
  readonly text?: (key: string, params?: Record<string, string>) => string;
  readonly now?: () => number;
  readonly untitled?: () => string;
  /** The page's visibility and its going away. */
  readonly page?: { hidden(): boolean; onVisibility(l: () => void): () => void; onPageHide(l: () => void): () => void };
  /** This window's storage connections, where it has them. */
  readonly connections?: ConnectionManager | null;
  /** This window's assistant: its conversation belongs to the document it was about. */
  readonly assistant?: { documentReplaced(): void } | null;
}

export const RECENT_SHOWN = 10;

interface Snapshot {
  readonly json: string;
  readonly revision: number;
  readonly dirty: boolean;
  readonly name: string | null;
}

const REPLACING = new Set(["openPptx", "newPresentation", "load", "restoreRecovery"]);
const OPENING = new Set(["openPptx", "load"]);

function isObject(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

export class DocumentSession implements SessionState {
  private readonly listeners = new Set<() => void>();
  private seenRevision: number | null = null;
  private seenDirty = false;
  private storedRevision: number | null = null;
  private suggestedName: string | null = null;
  private adapter: SessionAdapter | null = null;
  private tail: Promise<unknown> = Promise.resolve();
  private launchTail: Promise<unknown> = Promise.resolve();
  /** The open of the document handed to this window at its start: true when one was opened; set by `start`. */
  launchOpened: Promise<boolean> = Promise.resolve(false);
  private timer: ReturnType<typeof setInterval> | null = null;
  private stops: (() => void)[] = [];
  private recent_: readonly RecentEntry[] = [];
  private merged: { local: readonly RecentEntry[]; remote: unknown; list: readonly RecentEntry[] } | null = null;
  private recoveries_: readonly RecoveryItem[] = [];
  private lastAutosave_: number | null = null;
  private keep_: boolean;
  private readonly now: () => number;
  private remoteSeen: unknown = null;

  /** The host backend as the editor sees it: every reply is observed first. */
  readonly backend: DispatchBackend;
  /** The session's own requests to the core. */
  private readonly client: DocumentClient;

  constructor(private readonly o: DocumentSessionOptions) {
    this.now = o.now ?? (() => Date.now());
    this.keep_ = o.settings.keepAutosave();
    const connections = o.connections ?? null;
    if (connections) {
      connections.attachSession({ reopen: (file, location) => this.reopen(file, location) });
      connections.subscribe(() => {
        if (connections.getState().recent !== this.remoteSeen) {
          this.remoteSeen = connections.getState().recent;
          this.publish();
        }
      });
    }
    this.backend = {
      dispatch: async (request) => {
        const reply = await o.dispatch(request);
        await this.observe(request, reply);
        return reply;
      },
      observe: (request, reply) => this.observe(request, reply),
    };
    this.client = new DocumentClient({ dispatch: o.dispatch });
  }

  /** What the privacy section needs of the session. */
  privacy(): PrivacySession {
    return {
      backend: this.o.storage.kind,
      keepAutosave: () => this.keepAutosave(),
      setKeepAutosave: (on) => this.setKeepAutosave(on),
      clearLocalData: () => this.clearLocalData(),
    };
  }

  attach(adapter: SessionAdapter): void {
    this.adapter = adapter;
  }

  recent(): readonly RecentEntry[] {
    const connections = this.o.connections;
    if (!connections) return this.recent_;
    const remote = connections.getState().recent;
    if (remote.length === 0) return this.recent_;
    if (this.merged && this.merged.local === this.recent_ && this.merged.remote === remote) return this.merged.list;
    const list = [
      ...this.recent_,
      ...remote.map((r): RecentEntry => ({ name: r.name, path: null, blobId: null, openedAt: r.openedAt, remote: { connectionId: r.connectionId, path: r.path } })),
    ]
      .sort((a, b) => b.openedAt - a.openedAt)
      .slice(0, RECENT_SHOWN);
    this.merged = { local: this.recent_, remote, list };
    return list;
  }

  /** The window's storage connections, where it has them. */
  connections(): ConnectionManager | null {
    return this.o.connections ?? null;
  }

  connectionName(id: string): string | null {
    return this.o.connections?.connection(id)?.name ?? null;
  }

  /** Whether the document can be saved to a connection. */
  canSaveRemote(): boolean {
    return !!this.o.connections && !!this.adapter?.saveAs;
  }

  /** Opens a document from a connection, after the user agreed to replace the current one. */
  async openRemote(connectionId: string, path: string): Promise<boolean> {
    const connections = this.o.connections;
    if (!connections) return false;
    if (this.adapter && !(await this.adapter.confirmReplace())) return false;
    try {
      const read = await connections.run(connectionId, (p) => p.read(path));
      return await this.reopen({ name: lastSegment(path), bytesBase64: read.contents.base64() }, { connectionId, path, etag: read.etag });
    } catch (e) {
      if ((e as { kind?: unknown }).kind !== "cancelled")
        connections.notify("error", connections.t("conn.err.open", { name: lastSegment(path), detail: connections.describe(e) }), helpFor(toConnectorError(e)));
      return false;
    }
  }

  /** Saves the document to a place on a connection; true when it is bound there afterwards. */
  async saveRemote(connectionId: string, path: string): Promise<boolean> {
    const connections = this.o.connections;
    if (!connections || !this.adapter?.saveAs) return false;
    connections.pendingSave = { connectionId, path };
    try {
      await this.adapter.saveAs(lastSegment(path));
    } finally {
      connections.pendingSave = null;
    }
    return connections.getState().location?.path === path && connections.getState().location?.connectionId === connectionId;
  }

  private async reopen(file: FileData, location: { connectionId: string; path: string; etag: string | null }): Promise<boolean> {
    const connections = this.o.connections;
    if (!connections || !this.adapter?.openFile) return false;
    connections.pendingOpen = location;
    try {
      await this.adapter.openFile(file);
    } finally {
      connections.pendingOpen = null;
    }
    return connections.getState().location?.path === location.path;
  }
  recoveries(): readonly RecoveryItem[] {
    return this.recoveries_;
  }
  lastAutosave(): number | null {
    return this.lastAutosave_;
  }
  keepAutosave(): boolean {
    return this.keep_;
  }
  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  async start(): Promise<void> {
    if (this.timer !== null) return;
    this.timer = setInterval(() => void this.autosave(), AUTOSAVE_INTERVAL_MS);
    const page = this.o.page;
    if (page) {
      this.stops.push(page.onVisibility(() => void (page.hidden() ? this.autosave() : this.openLaunchDocument())));
      this.stops.push(
        page.onPageHide(() => {
          if (!this.seenDirty) void this.queue(() => this.o.storage.removeRecovery(this.o.docId));
        }),
      );
    }
    if (this.o.holdLock) this.stops.push(this.o.holdLock(SESSION_LOCK_PREFIX + this.o.docId));
    if (this.o.launchDocuments) this.stops.push(this.o.launchDocuments.subscribe(() => void this.openLaunchDocument()));
    // Asked for beside the lists, not after them: the window's first
    // render waits for a document handed to it.
    this.launchOpened = this.openLaunchDocument();
    await this.refresh();
    await this.launchOpened;
  }

  /**
   * Opens the document handed to this window at start or by a later start
   * of the program; true when one was opened. One call at a time: each
   * waits for the one before.
   */
  openLaunchDocument(): Promise<boolean> {
    const run = this.launchTail.then(() => this.takeLaunchDocument());
    this.launchTail = run;
    return run;
  }

  /** The page's catalogue text of a key (the key itself without a catalogue). */
  private get text(): (key: string, params?: Record<string, string>) => string {
    return this.o.text ?? ((key: string) => key);
  }

  private async takeLaunchDocument(): Promise<boolean> {
    const launch = this.o.launchDocuments;
    const adapter = this.adapter;
    if (!launch || !adapter) return false;
    try {
      const open = (await launch.pending()) ? await adapter.confirmReplace() : false;
      const taken = await launch.take(open);
      const text = this.text;
      if (taken.unsupported.length > 0) this.report(new Error(text("launch.unsupported", { names: taken.unsupported.join(", ") })));
      if (taken.notOpened.length > 0)
        this.report(new Error(text("launch.notOpened", { names: taken.notOpened.join(", "), recent: text("recent.title") })));
      // The lists the shell has just changed are read beside the open, not before it.
      if (taken.file || taken.notOpened.length > 0) void this.refresh();
      if (!taken.file) return false;
      return (await adapter.openFile?.(taken.file)) !== false;
    } catch (e) {
      this.report(e);
      return false;
    }
  }

  /** Whether this page's snapshot is on disk: its window may not go away unasked while it is. */
  holdsSnapshot(): boolean {
    return this.storedRevision !== null;
  }

  /**
   * The window is about to go: a clean document's snapshot (one left from
   * before an undo back to the saved point) is removed first. A document
   * with unsaved changes keeps its snapshot for the next start.
   */
  async leave(): Promise<void> {
    if (this.seenDirty || this.storedRevision === null) return;
    this.setStored(null);
    await this.queue(() => this.o.storage.removeRecovery(this.o.docId));
  }

  stop(): void {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    for (const s of this.stops.splice(0)) s();
  }

  /** Runs after every earlier job; a failure is reported and gives undefined. */
  queue<T>(job: () => Promise<T>): Promise<T | undefined> {
    const run = this.tail.then(job).catch((e) => {
      this.report(e);
      return undefined;
    });
    this.tail = run;
    return run;
  }

  idle(): Promise<void> {
    return this.tail.then(() => undefined);
  }

  async autosave(force = false): Promise<boolean> {
    if (!this.keep_) return false;
    if (!force && (!this.seenDirty || this.seenRevision === this.storedRevision)) return false;
    const done = await this.queue(async () => {
      const snap = await this.snapshot();
      this.seenRevision = snap.revision;
      this.seenDirty = snap.dirty;
      if (!snap.dirty) {
        if (this.storedRevision !== null) await this.o.storage.removeRecovery(this.o.docId);
        this.setStored(null);
        return false;
      }
      if (!force && snap.revision === this.storedRevision) return false;
      const savedAt = this.now();
      await this.o.storage.putRecovery({ id: this.o.docId, name: snap.name, savedAt, revision: snap.revision, json: snap.json });
      this.setStored(snap.revision);
      this.lastAutosave_ = savedAt;
      this.publish();
      return true;
    });
    return done === true;
  }

  async snapshot(): Promise<Snapshot> {
    let ok: RecoverySnapshotReply;
    try {
      ok = await this.client.recoverySnapshot();
    } catch (e) {
      if (!(e instanceof DravoApiError) || e.code === "transport") throw e;
      throw new Error(`recoverySnapshot failed: ${e.code === "bad_response" ? "bad reply" : `${e.code}: ${e.message}`}`);
    }
    return { json: ok.json, revision: ok.revision, dirty: ok.dirty, name: ok.name ?? null };
  }

  async refresh(): Promise<void> {
    await this.queue(async () => {
      const [recent, listed] = await Promise.all([this.o.storage.listRecent(), this.o.storage.listRecovery()]);
      const live = await this.liveIds();
      const cutoff = this.now() - RECOVERY_MAX_AGE_MS;
      const others = listed.filter((r) => r.id !== this.o.docId && !live.has(r.id));
      for (const r of others) if (r.savedAt < cutoff) await this.o.storage.removeRecovery(r.id);
      this.recent_ = recent.filter((e) => !("remote" in e));
      this.recoveries_ = others.filter((r) => r.savedAt >= cutoff).map(({ id, name, savedAt }: RecoverySummary) => ({ id, name, savedAt }));
      this.publish();
    });
  }

  async restore(id: string): Promise<void> {
    await this.restoreDocument(id);
  }

  /** True when the document was restored. */
  async restoreDocument(id: string): Promise<boolean> {
    if (this.adapter && !(await this.adapter.confirmReplace())) return false;
    const entry = await this.queue(() => this.o.storage.getRecovery(id));
    if (!entry) {
      if (entry === null) this.report(new Error(this.text("recovery.gone")));
      this.drop([id]);
      return false;
    }
    if (!this.adapter) throw new Error("DocumentSession.attach() was not called");
    let restored = false;
    try {
      restored = await this.adapter.restore(entry.json, entry.name);
    } catch (e) {
      this.report(e);
      return false;
    }
    if (!restored) return false;
    void this.queue(() => this.o.storage.removeRecovery(id));
    this.drop([id]);
    return true;
  }

  /** Opens a recent entry here, or the shell opens it elsewhere; true when it opened here. */
  async openRecent(entry: RecentEntry): Promise<boolean> {
    if (entry.remote) return this.openRemote(entry.remote.connectionId, entry.remote.path);
    try {
      const opened = await this.o.storage.openRecent(entry);
      if (!opened || !("file" in opened)) return false;
      return (await this.adapter?.openFile?.(opened.file)) !== false;
    } catch (e) {
      this.report(e);
      await this.refresh();
      return false;
    }
  }

  async discard(id: string): Promise<void> {
    void this.queue(() => this.o.storage.removeRecovery(id));
    this.drop([id]);
  }

  async discardAll(): Promise<void> {
    const ids = this.recoveries_.map((r) => r.id);
    void this.queue(async () => {
      for (const id of ids) await this.o.storage.removeRecovery(id);
    });
    this.drop(ids);
  }

  setKeepAutosave(on: boolean): void {
    this.o.settings.setKeepAutosave(on);
    this.keep_ = on;
    if (!on) {
      this.setStored(null);
      void this.queue(async () => {
        for (const r of await this.o.storage.listRecovery()) await this.o.storage.removeRecovery(r.id);
      });
      this.recoveries_ = [];
      this.lastAutosave_ = null;
    }
    this.publish();
  }

  /** Empties the recent list and removes every snapshot; each step says whether it succeeded. */
  async clearLocalData(): Promise<ClearReport> {
    const steps: ClearStep[] = [];
    const failed = (step: string, e: unknown): ClearStep => ({ step, ok: false, error: e instanceof Error ? e.message : String(e) });
    if (this.o.clearRecent) {
      try {
        await this.o.clearRecent();
        steps.push({ step: "recent_clear", ok: true });
      } catch (e) {
        this.report(e);
        steps.push(failed("recent_clear", e));
      }
    }
    this.setStored(null);
    let storage: ClearStep = { step: "storage", ok: true };
    await this.queue(async () => {
      try {
        await this.o.storage.clearAll();
      } catch (e) {
        storage = failed("storage", e);
        throw e;
      }
    });
    steps.push(storage);
    if (this.o.connections) {
      try {
        await this.o.connections.clearRecent();
        steps.push({ step: "connections_recent", ok: true });
      } catch (e) {
        steps.push(failed("connections_recent", e));
      }
    }
    this.recent_ = [];
    this.recoveries_ = [];
    this.lastAutosave_ = null;
    this.publish();
    return { steps };
  }

  private async observe(request: unknown, reply: unknown): Promise<void> {
    const ok = okReply(reply);
    if (!ok) return;
    const kind = isObject(request) && typeof request.type === "string" ? request.type : "";
    if (ok.type === "patch" || ok.type === "presentation" || ok.type === "opened") {
      this.seenRevision = ok.envelope.revision;
      this.seenDirty = ok.envelope.dirty;
    } else if (ok.type === "documentState") {
      this.seenRevision = ok.revision;
      this.seenDirty = ok.dirty;
    }
    if (ok.type === "saved") this.suggestedName = ok.suggestedName;
    if (kind === "markSaved" && ok.type === "documentState" && !ok.dirty) {
      const name = ok.name ?? this.suggestedName;
      this.seenDirty = false;
      this.setStored(null);
      if (this.lastAutosave_ !== null) {
        this.lastAutosave_ = null;
        this.publish();
      }
      void this.queue(() => this.o.storage.removeRecovery(this.o.docId));
      const shown = name ?? this.o.untitled?.() ?? "Untitled";
      if (!this.rememberRemote(shown)) await this.remember(shown);
      return;
    }
    if (!REPLACING.has(kind)) return;
    this.o.connections?.documentReplaced(OPENING.has(kind));
    this.o.assistant?.documentReplaced();
    this.setStored(null);
    if (kind === "restoreRecovery") {
      this.seenDirty = true;
      void this.autosave(true);
      return;
    }
    this.seenDirty = false;
    this.lastAutosave_ = null;
    void this.queue(() => this.o.storage.removeRecovery(this.o.docId));
    // The recent list is read again beside the opened document's first
    // frame, not before it.
    if (OPENING.has(kind) && isObject(request) && typeof request.name === "string") {
      if (!this.rememberRemote(request.name)) void this.remember(request.name);
    }
  }

  /** Remembers a document that lives on a connection in the connection's recent list; false for a local one. */
  private rememberRemote(name: string): boolean {
    const connections = this.o.connections;
    const location = connections?.getState().location;
    if (!connections || !location) return false;
    void connections.rememberRecent(location, name, this.now()).catch((e) => this.report(e));
    return true;
  }

  private async remember(name: string): Promise<void> {
    await this.queue(async () => {
      this.recent_ = await this.o.storage.rememberRecent(name, null);
      this.publish();
    });
  }

  private async liveIds(): Promise<Set<string>> {
    const live = new Set<string>();
    try {
      for (const name of (await this.o.heldLocks?.()) ?? [])
        if (name.startsWith(SESSION_LOCK_PREFIX)) live.add(name.slice(SESSION_LOCK_PREFIX.length));
    } catch {
      // no lock manager to ask: no other page counts as live
    }
    return live;
  }

  private drop(ids: readonly string[]): void {
    this.recoveries_ = this.recoveries_.filter((r) => !ids.includes(r.id));
    this.publish();
  }

  private report(error: unknown): void {
    if (this.adapter) this.adapter.onError(error);
    else console.error(error);
  }

  /** The revision of the snapshot on disk; listeners hear when one comes or goes. */
  private setStored(revision: number | null): void {
    const had = this.storedRevision !== null;
    this.storedRevision = revision;
    if (had !== (revision !== null)) this.publish();
  }

  private publish(): void {
    for (const l of [...this.listeners]) l();
  }
}

/** The session over a desktop or browser host: the shell's recent list is emptied with the local copies. */
export function sessionOptionsOfHost(host: PageHost): Pick<DocumentSessionOptions, "dispatch" | "clearRecent" | "launchDocuments"> {
  return {
    dispatch: (r) => host.dispatch(r),
    launchDocuments: host.launchDocuments,
    clearRecent: host.closeGuard ? () => host.closeGuard!.clearRecent() : undefined,
  };
}

/** A new snapshot id for this page. */
export function newDocumentId(): string {
  return globalThis.crypto?.randomUUID?.() ?? `${Date.now().toString(16)}-${Math.random().toString(16).slice(2)}`;
}

interface LockManagerLike {
  query(): Promise<{ held?: { name?: string }[] }>;
  request(name: string, callback: () => Promise<void>): Promise<unknown>;
}

function lockManager(): LockManagerLike | null {
  const nav = (globalThis as { navigator?: { locks?: LockManagerLike } }).navigator;
  return nav?.locks ?? null;
}

/** The names of the locks held by any page of this origin; none without a lock manager. */
export async function heldSessionLocks(): Promise<readonly string[]> {
  const locks = lockManager();
  if (!locks) return [];
  const state = await locks.query();
  return (state.held ?? []).map((l) => l.name ?? "").filter((n) => n !== "");
}

/** Holds the named lock until the answer is called. */
export function holdSessionLock(name: string): () => void {
  const locks = lockManager();
  if (!locks) return () => undefined;
  let release: () => void = () => undefined;
  const held = new Promise<void>((r) => (release = r));
  void locks.request(name, () => held).catch(() => undefined);
  return () => release();
}

/** The page's visibility and its going away, where there is a document. */
export function pageEvents(): DocumentSessionOptions["page"] {
  if (typeof document === "undefined" || typeof window === "undefined") return undefined;
  return {
    hidden: () => document.visibilityState === "hidden",
    onVisibility: (l) => {
      document.addEventListener("visibilitychange", l);
      return () => document.removeEventListener("visibilitychange", l);
    },
    onPageHide: (l) => {
      window.addEventListener("pagehide", l);
      return () => window.removeEventListener("pagehide", l);
    },
  };
}
