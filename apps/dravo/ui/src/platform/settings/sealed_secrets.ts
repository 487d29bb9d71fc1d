// Secrets kept by the page sealed with AES-GCM under a key the browser's
// cryptography makes once, which cannot be extracted and is kept in a
// browser database; the secrets themselves are never kept in plain text.

/** A sealed secret: the random nonce and the cipher text. */
export interface Sealed {
  readonly iv: Uint8Array<ArrayBuffer>;
  readonly data: ArrayBuffer;
}

/** Where the sealing key lives: read (anything else than a key: none yet) and write. */
export interface SealingKeyPlace {
  get(): Promise<unknown>;
  put(key: CryptoKey): Promise<void>;
}

export function isSealed(v: unknown): v is Sealed {
  const s = v as Partial<Sealed> | null;
  return typeof s === "object" && s !== null && s.iv instanceof Uint8Array && s.data instanceof ArrayBuffer;
}

export class SecretSealer {
  private key: Promise<CryptoKey> | null = null;

  constructor(
    private readonly place: SealingKeyPlace,
    private readonly subtle: SubtleCrypto = globalThis.crypto.subtle,
  ) {}

  /** The kept key, or a new one kept from now on; a failure is tried afresh next time. */
  private sealingKey(): Promise<CryptoKey> {
    this.key ??= (async () => {
      const kept = await this.place.get();
      if (kept instanceof CryptoKey) return kept;
      const made = await this.subtle.generateKey({ name: "AES-GCM", length: 256 }, false, ["encrypt", "decrypt"]);
      await this.place.put(made);
      return made;
    })().catch((e) => {
      this.key = null;
      throw e;
    });
    return this.key;
  }

  async seal(secret: string): Promise<Sealed> {
    const iv = globalThis.crypto.getRandomValues(new Uint8Array(12));
    const data = await this.subtle.encrypt({ name: "AES-GCM", iv }, await this.sealingKey(), new TextEncoder().encode(secret));
    return { iv, data };
  }

  async open(sealed: Sealed): Promise<string> {
    const plain = await this.subtle.decrypt({ name: "AES-GCM", iv: sealed.iv }, await this.sealingKey(), sealed.data);
    return new TextDecoder().decode(plain);
  }

  /** Forgets the key held in memory (after its place was emptied). */
  forget(): void {
    this.key = null;
  }
}

function request<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((ok, fail) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => fail(r.error ?? new Error("IndexedDB request failed"));
  });
}

/** The sealing key under one name in a browser database of one object store, made when missing. */
export function databaseKeyPlace(factory: IDBFactory, database: string, store: string, name: string): SealingKeyPlace {
  let db: Promise<IDBDatabase> | null = null;
  const open = () => {
    db ??= new Promise<IDBDatabase>((ok, fail) => {
      const r = factory.open(database, 1);
      r.onupgradeneeded = () => {
        if (!r.result.objectStoreNames.contains(store)) r.result.createObjectStore(store);
      };
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error ?? new Error("IndexedDB request failed"));
    }).catch((e) => {
      db = null;
      throw e;
    });
    return db;
  };
  return {
    async get() {
      return request((await open()).transaction(store, "readonly").objectStore(store).get(name));
    },
    async put(key) {
      const tx = (await open()).transaction(store, "readwrite");
      tx.objectStore(store).put(key, name);
      await new Promise<void>((ok, fail) => {
        tx.oncomplete = () => ok();
        tx.onerror = () => fail(tx.error ?? new Error("IndexedDB transaction failed"));
        tx.onabort = () => fail(tx.error ?? new Error("IndexedDB transaction failed"));
      });
    },
  };
}
