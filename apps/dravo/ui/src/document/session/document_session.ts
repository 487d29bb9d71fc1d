// The page's session manager: stores a recovery snapshot of the document
// while it has unsaved changes, offers the snapshots other pages left
// behind, keeps the recent list, and removes the local copies on request
// (the other pages' snapshots, the documents on storage connections and
// those handed to the window each in a file beside this one). It watches
// every reply of the document core that passes through its `backend`, so
// it knows the document's revision and dirty flag without asking.

import { clearStep, type ClearReport, type ClearStep, type PrivacySession } from "./removal";
import type { RecentEntry } from "../../platform/host/types";
import type { ConnectionManager } from "../../platform/connections/manager";
import { DocumentClient, type DispatchBackend } from "../store/client";
import type { RecoveryItem, SessionState } from "./session";
import { AUTOSAVE_INTERVAL_MS, SESSION_LOCK_PREFIX, type DocumentSessionOptions, type SessionAdapter } from "./session_options";
import { RemoteDocuments } from "./remote_documents";
import { LaunchOpener } from "./launch_documents";
import { readReply, recoverySnapshot, type Snapshot } from "./core_replies";
import { RecoveryList } from "./recoveries";

export class DocumentSession implements SessionState {
  private readonly listeners = new Set<() => void>();
  private seenRevision: number | null = null;
  private seenDirty = false;
  private storedRevision: number | null = null;
  private suggestedName: string | null = null;
  private adapter: SessionAdapter | null = null;
  private tail: Promise<unknown> = Promise.resolve();
  /** The open of the document handed to this window at its start: true when one was opened; set by `start`. */
  launchOpened: Promise<boolean> = Promise.resolve(false);
  private timer: ReturnType<typeof setInterval> | null = null;
  private stops: (() => void)[] = [];
  private recent_: readonly RecentEntry[] = [];
  private lastAutosave_: number | null = null;
  private keep_: boolean;
  private readonly now: () => number;
  /** The documents on this window's connections; null without connections. */
  private readonly remote: RemoteDocuments | null;
  private readonly launch: LaunchOpener;
  /** The snapshots other pages left behind. */
  private readonly others: RecoveryList;

  /** The host backend as the editor sees it: every reply is observed first. */
  readonly backend: DispatchBackend;
  /** The session's own requests to the core. */
  private readonly client: DocumentClient;

  constructor(private readonly o: DocumentSessionOptions) {
    this.now = o.now ?? (() => Date.now());
    this.keep_ = o.settings.keepAutosave();
    const connections = o.connections ?? null;
    this.remote = connections ? new RemoteDocuments(connections, () => this.adapter, (e) => this.report(e), this.now) : null;
    this.remote?.watch(() => this.publish());
    this.backend = {
      dispatch: async (request) => {
        const reply = await o.dispatch(request);
        await this.observe(request, reply);
        return reply;
      },
      observe: (request, reply) => this.observe(request, reply),
    };
    this.client = new DocumentClient({ dispatch: o.dispatch });
    this.others = new RecoveryList({
      storage: o.storage,
      docId: o.docId,
      heldLocks: o.heldLocks,
      now: this.now,
      queue: (job) => this.queue(job),
      adapter: () => this.adapter,
      text: this.text,
      report: (e) => this.report(e),
      publish: () => this.publish(),
    });
    this.launch = new LaunchOpener({ launch: o.launchDocuments, adapter: () => this.adapter, text: this.text, report: (e) => this.report(e), refresh: () => this.refresh() });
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
    return this.remote ? this.remote.recent(this.recent_) : this.recent_;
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
    return !!this.remote && !!this.adapter?.saveAs;
  }

  /** Opens a document from a connection, after the user agreed to replace the current one. */
  openRemote(connectionId: string, path: string): Promise<boolean> {
    return this.remote ? this.remote.open(connectionId, path) : Promise.resolve(false);
  }

  /** Saves the document to a place on a connection; true when it is bound there afterwards. */
  saveRemote(connectionId: string, path: string): Promise<boolean> {
    return this.remote ? this.remote.save(connectionId, path) : Promise.resolve(false);
  }

  recoveries(): readonly RecoveryItem[] {
    return this.others.items();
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
    return this.launch.open();
  }

  /** The page's catalogue text of a key (the key itself without a catalogue). */
  private get text(): (key: string, params?: Record<string, string>) => string {
    return this.o.text ?? ((key: string) => key);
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

  snapshot(): Promise<Snapshot> {
    return recoverySnapshot(this.client);
  }

  async refresh(): Promise<void> {
    await this.queue(async () => {
      const [recent, listed] = await Promise.all([this.o.storage.listRecent(), this.o.storage.listRecovery()]);
      await this.others.take(listed);
      this.recent_ = recent.filter((e) => !("remote" in e));
      this.publish();
    });
  }

  async restore(id: string): Promise<void> {
    await this.restoreDocument(id);
  }

  /** True when the document was restored. */
  restoreDocument(id: string): Promise<boolean> {
    return this.others.restore(id);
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
    this.others.discard(id);
  }

  async discardAll(): Promise<void> {
    this.others.discardAll();
  }

  setKeepAutosave(on: boolean): void {
    this.o.settings.setKeepAutosave(on);
    this.keep_ = on;
    if (!on) {
      this.setStored(null);
      void this.queue(async () => {
        for (const r of await this.o.storage.listRecovery()) await this.o.storage.removeRecovery(r.id);
      });
      this.others.clear();
      this.lastAutosave_ = null;
    }
    this.publish();
  }

  /** Empties the recent list and removes every snapshot; each step says whether it succeeded. */
  async clearLocalData(): Promise<ClearReport> {
    const steps: ClearStep[] = [];
    const clearRecent = this.o.clearRecent;
    if (clearRecent) steps.push(await clearStep("recent_clear", () => clearRecent(), (e) => this.report(e)));
    this.setStored(null);
    let storage: ClearStep = { step: "storage", ok: true };
    await this.queue(async () => {
      storage = await clearStep("storage", () => this.o.storage.clearAll(), (e) => this.report(e));
    });
    steps.push(storage);
    const connections = this.o.connections;
    if (connections) steps.push(await clearStep("connections_recent", () => connections.clearRecent()));
    this.recent_ = [];
    this.others.clear();
    this.lastAutosave_ = null;
    this.publish();
    return { steps };
  }

  private async observe(request: unknown, reply: unknown): Promise<void> {
    const seen = readReply(request, reply);
    if (!seen) return;
    if (seen.state) {
      this.seenRevision = seen.state.revision;
      this.seenDirty = seen.state.dirty;
    }
    if (seen.suggestedName !== null) this.suggestedName = seen.suggestedName;
    if (seen.savedClean) {
      const name = seen.savedClean.name ?? this.suggestedName;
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
    if (!seen.replaced) return;
    this.o.connections?.documentReplaced(seen.replaced === "opened");
    this.o.assistant?.documentReplaced();
    this.setStored(null);
    if (seen.replaced === "restored") {
      this.seenDirty = true;
      void this.autosave(true);
      return;
    }
    this.seenDirty = false;
    this.lastAutosave_ = null;
    void this.queue(() => this.o.storage.removeRecovery(this.o.docId));
    // The recent list is read again beside the opened document's first
    // frame, not before it.
    if (seen.openedName !== null) {
      if (!this.rememberRemote(seen.openedName)) void this.remember(seen.openedName);
    }
  }

  /** Remembers a document that lives on a connection in the connection's recent list; false for a local one. */
  private rememberRemote(name: string): boolean {
    return this.remote?.remember(name) ?? false;
  }

  private async remember(name: string): Promise<void> {
    await this.queue(async () => {
      this.recent_ = await this.o.storage.rememberRecent(name, null);
      this.publish();
    });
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
