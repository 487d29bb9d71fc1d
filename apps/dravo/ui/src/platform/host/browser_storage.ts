// The browser host's storage back end: recent documents, their stored
// copies and recovery snapshots in one IndexedDB database (stores "kv",
// "recovery" and "blobs"), one transaction per operation.

import type { RecentEntry, RecoveryEntry, RecoverySummary, StorageBackend } from "./types";
import type { Translate } from "../i18n/translator";

const VERSION = 1;
const STORES = ["kv", "recovery", "blobs"] as const;
type StoreName = (typeof STORES)[number];
const RECENT_KEY = "recent";
const RECENT_LIMIT = 10;

const DOCUMENT_ID = /^[A-Za-z0-9_-]{1,64}$/;

/** Blob ids: "r-" and a random UUID, else "d", the time in base 36 and eight random base-36 characters. */
export function newBlobId(): string {
  if (typeof crypto !== "undefined" && typeof crypto.randomUUID === "function") return `r-${crypto.randomUUID()}`;
  let tail = "";
  for (let i = 0; i < 8; i++) tail += Math.floor(Math.random() * 36).toString(36);
  return `d${Date.now().toString(36)}${tail}`;
}

function identity(e: RecentEntry): string {
  return e.path ?? e.name;
}

/**
 * The recent list with `entry` first: entries of the same identity (path,
 * else name) removed, at most ten kept. Also answers the entries dropped.
 */
export function updateRecentList(list: readonly RecentEntry[], entry: RecentEntry): { list: RecentEntry[]; removed: RecentEntry[] } {
  const same = (e: RecentEntry) => identity(e) === identity(entry);
  const kept = [entry, ...list.filter((e) => !same(e))];
  return { list: kept.slice(0, RECENT_LIMIT), removed: [...list.filter(same), ...kept.slice(RECENT_LIMIT)] };
}

function requestPromise<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error("IndexedDB request failed"));
  });
}

function transactionDone(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error ?? new Error("IndexedDB transaction failed"));
    tx.onabort = () => reject(tx.error ?? new Error("IndexedDB transaction failed"));
  });
}

export interface BrowserStorageOptions {
  /** The database name, or how to get it (from the core's ping) on first use. */
  readonly name: string | (() => Promise<string>);
  readonly translate: Translate;
  readonly factory?: IDBFactory;
  readonly now?: () => number;
}

export class BrowserStorage implements StorageBackend {
  readonly kind = "browser" as const;
  private opening: Promise<IDBDatabase> | null = null;

  constructor(private readonly options: BrowserStorageOptions) {}

  /** Whether this browser has the database facility at all. */
  static available(factory: IDBFactory | undefined = globalThis.indexedDB): boolean {
    return typeof factory !== "undefined" && factory !== null;
  }

  private database(): Promise<IDBDatabase> {
    if (!this.opening) {
      this.opening = (async () => {
        const factory = this.options.factory ?? globalThis.indexedDB;
        const name = typeof this.options.name === "string" ? this.options.name : await this.options.name();
        const request = factory.open(name, VERSION);
        request.onupgradeneeded = () => {
          const db = request.result;
          if (!db.objectStoreNames.contains("kv")) db.createObjectStore("kv");
          if (!db.objectStoreNames.contains("recovery")) db.createObjectStore("recovery", { keyPath: "id" });
          if (!db.objectStoreNames.contains("blobs")) db.createObjectStore("blobs");
        };
        return requestPromise(request);
      })();
      // A failed open is forgotten: the next operation tries again.
      this.opening.catch(() => {
        this.opening = null;
      });
    }
    return this.opening;
  }

  /** Runs `work` in one transaction over `stores` and answers once it has completed. */
  private async run<T>(stores: readonly StoreName[], mode: IDBTransactionMode, work: (tx: IDBTransaction) => Promise<T>): Promise<T> {
    const db = await this.database();
    const tx = db.transaction([...stores], mode);
    const done = transactionDone(tx);
    let result: T;
    try {
      result = await work(tx);
    } catch (e) {
      try {
        tx.abort();
      } catch {
        // already finished
      }
      await done.catch(() => undefined);
      throw e;
    }
    await done;
    return result;
  }

  private static async readRecent(tx: IDBTransaction): Promise<RecentEntry[]> {
    const v: unknown = await requestPromise(tx.objectStore("kv").get(RECENT_KEY));
    return Array.isArray(v) ? (v as RecentEntry[]) : [];
  }

  listRecent(): Promise<RecentEntry[]> {
    return this.run(["kv"], "readonly", (tx) => BrowserStorage.readRecent(tx));
  }

  rememberRecent(name: string, snapshot: string | null): Promise<RecentEntry[]> {
    return this.run(["kv", "blobs"], "readwrite", async (tx) => {
      const list = await BrowserStorage.readRecent(tx);
      const blobId = list.find((e) => e.path === null && e.name === name)?.blobId ?? newBlobId();
      const blobs = tx.objectStore("blobs");
      if (snapshot !== null) await requestPromise(blobs.put(snapshot, blobId));
      const entry: RecentEntry = { name, path: null, blobId, openedAt: (this.options.now ?? Date.now)() };
      const updated = updateRecentList(list, entry);
      for (const r of updated.removed)
        if (r.blobId !== null && r.blobId !== blobId) await requestPromise(blobs.delete(r.blobId));
      await requestPromise(tx.objectStore("kv").put(updated.list, RECENT_KEY));
      return updated.list;
    });
  }

  async openRecent(entry: RecentEntry): Promise<{ snapshot: string }> {
    const stored = entry.blobId
      ? await this.run(["blobs"], "readonly", (tx) => requestPromise(tx.objectStore("blobs").get(entry.blobId!)))
      : undefined;
    if (typeof stored === "string") return { snapshot: stored };
    await this.run(["kv"], "readwrite", async (tx) => {
      const list = await BrowserStorage.readRecent(tx);
      await requestPromise(tx.objectStore("kv").put(list.filter((e) => identity(e) !== identity(entry)), RECENT_KEY));
    });
    throw new Error(this.options.translate("recent.notStored", { name: entry.name }));
  }

  listRecovery(): Promise<RecoverySummary[]> {
    return this.run(["recovery"], "readonly", async (tx) => {
      const all = (await requestPromise(tx.objectStore("recovery").getAll())) as RecoveryEntry[];
      return all
        .map(({ id, name, savedAt, revision }) => ({ id, name, savedAt, revision }))
        .sort((a, b) => b.savedAt - a.savedAt);
    });
  }

  getRecovery(id: string): Promise<RecoveryEntry | null> {
    return this.run(["recovery"], "readonly", async (tx) => {
      const v = (await requestPromise(tx.objectStore("recovery").get(id))) as RecoveryEntry | undefined;
      return v ?? null;
    });
  }

  async putRecovery(entry: RecoveryEntry): Promise<void> {
    if (typeof entry.id !== "string" || !DOCUMENT_ID.test(entry.id))
      throw new Error(`invalid document id ${JSON.stringify(String(entry.id))}`);
    await this.run(["recovery"], "readwrite", async (tx) => {
      await requestPromise(tx.objectStore("recovery").put(entry));
    });
  }

  async removeRecovery(id: string): Promise<void> {
    await this.run(["recovery"], "readwrite", async (tx) => {
      await requestPromise(tx.objectStore("recovery").delete(id));
    });
  }

  async clearAll(): Promise<void> {
    await this.run(STORES, "readwrite", async (tx) => {
      for (const s of STORES) await requestPromise(tx.objectStore(s).clear());
    });
  }

  /** Closes the database; the next operation opens it again. */
  async close(): Promise<void> {
    const opening = this.opening;
    this.opening = null;
    if (opening) (await opening.catch(() => null))?.close();
  }
}
