// The snapshots other pages left behind: those of pages still open are not
// offered, those older than a week are removed, and each offered one is
// restored in place of the document or discarded.

import type { RecoverySummary, StorageBackend } from "../../platform/host/types";
import type { RecoveryItem } from "./session";
import { liveSessionIds } from "./session_host";
import { RECOVERY_MAX_AGE_MS, type SessionAdapter } from "./session_options";

export interface RecoveryListOptions {
  readonly storage: StorageBackend;
  /** This page's snapshot id: its own snapshot is never offered. */
  readonly docId: string;
  readonly heldLocks: (() => Promise<readonly string[]>) | undefined;
  readonly now: () => number;
  /** The session's queue of storage jobs. */
  readonly queue: <T>(job: () => Promise<T>) => Promise<T | undefined>;
  readonly adapter: () => SessionAdapter | null;
  readonly text: (key: string) => string;
  readonly report: (error: unknown) => void;
  readonly publish: () => void;
}

export class RecoveryList {
  private items_: readonly RecoveryItem[] = [];

  constructor(private readonly o: RecoveryListOptions) {}

  items(): readonly RecoveryItem[] {
    return this.items_;
  }

  /** Takes the snapshots storage lists, run in the session's queue: an expired one is removed, a live page's left alone. */
  async take(listed: readonly RecoverySummary[]): Promise<void> {
    const live = await liveSessionIds(this.o.heldLocks);
    const cutoff = this.o.now() - RECOVERY_MAX_AGE_MS;
    const others = listed.filter((r) => r.id !== this.o.docId && !live.has(r.id));
    for (const r of others) if (r.savedAt < cutoff) await this.o.storage.removeRecovery(r.id);
    this.items_ = others.filter((r) => r.savedAt >= cutoff).map(({ id, name, savedAt }: RecoverySummary) => ({ id, name, savedAt }));
  }

  /** True when the document was restored. */
  async restore(id: string): Promise<boolean> {
    const adapter = this.o.adapter();
    if (adapter && !(await adapter.confirmReplace())) return false;
    const entry = await this.o.queue(() => this.o.storage.getRecovery(id));
    if (!entry) {
      if (entry === null) this.o.report(new Error(this.o.text("recovery.gone")));
      this.drop([id]);
      return false;
    }
    const attached = this.o.adapter();
    if (!attached) throw new Error("DocumentSession.attach() was not called");
    let restored = false;
    try {
      restored = await attached.restore(entry.json, entry.name);
    } catch (e) {
      this.o.report(e);
      return false;
    }
    if (!restored) return false;
    void this.o.queue(() => this.o.storage.removeRecovery(id));
    this.drop([id]);
    return true;
  }

  discard(id: string): void {
    void this.o.queue(() => this.o.storage.removeRecovery(id));
    this.drop([id]);
  }

  discardAll(): void {
    const ids = this.items_.map((r) => r.id);
    void this.o.queue(async () => {
      for (const id of ids) await this.o.storage.removeRecovery(id);
    });
    this.drop(ids);
  }

  /** Offers none any more; the listeners are told by the caller. */
  clear(): void {
    this.items_ = [];
  }

  private drop(ids: readonly string[]): void {
    this.items_ = this.items_.filter((r) => !ids.includes(r.id));
    this.o.publish();
  }
}
