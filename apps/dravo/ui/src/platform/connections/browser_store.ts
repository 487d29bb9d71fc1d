// The connection list and remembered secrets in the browser's database.
// Secrets are sealed (see storage/sealed_secrets) under a key kept in the
// same database; a secret found there in plain text (an older form) is
// read, sealed and stored anew.

import { CONNECTIONS_DATABASE } from "../settings/names";
import { isSealed, SecretSealer } from "../settings/sealed_secrets";
import { ConnectorError } from "./errors";
import { listWithoutSecrets, readConnectionValue } from "./list";
import { EMPTY_LIST, type ConnectionList, type ConnectionStore } from "./types";

const KV = "kv";
const SECRETS = "secrets";
const DATA_KEY = "data";
const CIPHER_KEY = "secretKey";

function storageError(e: unknown, fallback: string): ConnectorError {
  const message = e instanceof Error || (e instanceof DOMException && e.message) ? (e as Error).message : "";
  return new ConnectorError("storage", message || fallback);
}

function request<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((ok, fail) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => fail(storageError(r.error, "IndexedDB request failed"));
  });
}

function done(tx: IDBTransaction): Promise<void> {
  return new Promise((ok, fail) => {
    tx.oncomplete = () => ok();
    tx.onerror = () => fail(storageError(tx.error, "IndexedDB transaction failed"));
    tx.onabort = () => fail(storageError(tx.error, "IndexedDB transaction failed"));
  });
}

export class BrowserConnectionStore implements ConnectionStore {
  readonly kind = "browser" as const;
  private db: Promise<IDBDatabase> | null = null;
  private readonly sealer: SecretSealer;

  constructor(
    private readonly factory: IDBFactory = globalThis.indexedDB,
    subtle: SubtleCrypto = globalThis.crypto.subtle,
    private readonly name: string = CONNECTIONS_DATABASE,
  ) {
    this.sealer = new SecretSealer({ get: () => this.get(KV, CIPHER_KEY), put: (key) => this.put(KV, CIPHER_KEY, key) }, subtle);
  }

  static available(): boolean {
    return typeof globalThis.indexedDB !== "undefined" && typeof globalThis.crypto?.subtle !== "undefined";
  }

  private open(): Promise<IDBDatabase> {
    this.db ??= new Promise<IDBDatabase>((ok, fail) => {
      const r = this.factory.open(this.name, 1);
      r.onupgradeneeded = () => {
        const db = r.result;
        if (!db.objectStoreNames.contains(KV)) db.createObjectStore(KV);
        if (!db.objectStoreNames.contains(SECRETS)) db.createObjectStore(SECRETS);
      };
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(storageError(r.error, "IndexedDB request failed"));
    }).catch((e) => {
      this.db = null;
      throw e;
    });
    return this.db;
  }

  private async get(store: string, key: string): Promise<unknown> {
    const db = await this.open();
    return request(db.transaction(store, "readonly").objectStore(store).get(key));
  }

  private async put(store: string, key: string, value: unknown): Promise<void> {
    const db = await this.open();
    const tx = db.transaction(store, "readwrite");
    tx.objectStore(store).put(value, key);
    await done(tx);
  }

  private async remove(store: string, key: string): Promise<void> {
    const db = await this.open();
    const tx = db.transaction(store, "readwrite");
    tx.objectStore(store).delete(key);
    await done(tx);
  }

  async load(): Promise<ConnectionList> {
    const value = await this.get(KV, DATA_KEY);
    return value === undefined ? EMPTY_LIST : readConnectionValue(value);
  }

  async save(list: ConnectionList): Promise<void> {
    await this.put(KV, DATA_KEY, listWithoutSecrets(list));
  }

  async getSecret(id: string): Promise<string | null> {
    const value = await this.get(SECRETS, id);
    if (value === undefined || value === null) return null;
    if (typeof value === "string") {
      // Found in the clear: kept encrypted from now on.
      await this.setSecret(id, value);
      return value;
    }
    if (!isSealed(value)) return null;
    return this.sealer.open(value);
  }

  async setSecret(id: string, secret: string): Promise<void> {
    await this.put(SECRETS, id, await this.sealer.seal(secret));
  }

  async deleteSecret(id: string): Promise<void> {
    await this.remove(SECRETS, id);
  }

  async clear(): Promise<void> {
    const db = await this.open();
    const tx = db.transaction([KV, SECRETS], "readwrite");
    tx.objectStore(KV).clear();
    tx.objectStore(SECRETS).clear();
    await done(tx);
    this.sealer.forget();
  }
}
