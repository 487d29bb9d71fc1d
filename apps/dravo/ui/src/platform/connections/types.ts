// The records of storage connections on the page: the stored list, where
// the open document lives, the request target, and what providers and
// stores offer.

import type { FileContents } from "../files/base64";

export type ConnectionAuth =
  | { readonly kind: "basic"; readonly username: string; readonly password: string }
  | { readonly kind: "bearer"; readonly token: string };

export interface ConnectionRecord {
  readonly id: string;
  readonly kind: "webdav";
  readonly name: string;
  readonly baseUrl: string;
  readonly auth: ConnectionAuth;
  readonly rootPath: string;
  readonly allowHttp: boolean;
  readonly rememberPassword: boolean;
}

/** What the connection dialog hands the manager. */
export interface ConnectionInput {
  readonly kind?: "webdav";
  readonly name: string;
  readonly baseUrl: string;
  readonly auth: ConnectionAuth;
  readonly rootPath: string;
  readonly allowHttp: boolean;
  readonly rememberPassword: boolean;
}

export interface RemoteRecent {
  readonly connectionId: string;
  readonly path: string;
  readonly name: string;
  readonly openedAt: number;
}

export interface ConnectionList {
  readonly version: 1;
  readonly connections: readonly ConnectionRecord[];
  readonly recent: readonly RemoteRecent[];
}

export const EMPTY_LIST: ConnectionList = Object.freeze({ version: 1, connections: [], recent: [] });

export interface RemoteLocation {
  readonly connectionId: string;
  readonly path: string;
  /** The version last read or written, as the provider named it (see validator.ts); null when none is known. */
  readonly etag: string | null;
}

export type TargetAuth =
  | { readonly kind: "none" }
  | { readonly kind: "basic"; readonly username: string; readonly password: string }
  | { readonly kind: "bearer"; readonly token: string };

/** One request's server, root folder and credentials. */
export interface ConnectorTarget {
  readonly baseUrl: string;
  readonly rootPath: string;
  readonly auth: TargetAuth;
  readonly allowHttp: boolean;
  /** On the desktop: the connection whose secret the host fills in when the target carries none. */
  readonly connectionId?: string;
}

export type EntryKind = "file" | "folder";

export interface ConnectorEntry {
  readonly name: string;
  readonly path: string;
  readonly kind: EntryKind;
  readonly size: number | null;
  readonly modified: number | null;
  readonly etag: string | null;
}

export interface WriteOptions {
  /** Only over this version: the text a read or write gave, handed back unchanged. */
  readonly ifMatch?: string | null;
  readonly ifNoneMatch?: boolean;
}

export interface ConnectorProvider {
  list(path: string): Promise<ConnectorEntry[]>;
  stat(path: string): Promise<ConnectorEntry>;
  read(path: string): Promise<{ contents: FileContents; etag: string | null }>;
  write(path: string, contents: FileContents, options?: WriteOptions): Promise<string | null>;
  mkdir(path: string): Promise<void>;
  delete(path: string): Promise<void>;
  rename(from: string, to: string, options?: { overwrite?: boolean }): Promise<void>;
}

export type StoreKind = "desktop" | "browser" | "memory";

export interface ConnectionStore {
  readonly kind: StoreKind;
  load(): Promise<ConnectionList>;
  save(list: ConnectionList): Promise<void>;
  getSecret(id: string): Promise<string | null>;
  setSecret(id: string, secret: string): Promise<void>;
  deleteSecret(id: string): Promise<void>;
  clear(): Promise<void>;
}

export interface ConnectorPlatform {
  readonly kind: "desktop" | "web";
  readonly store: ConnectionStore;
  readonly provider: (target: ConnectorTarget) => ConnectorProvider;
  /** Lower case with the dot, e.g. ".pptx". */
  readonly extensions: readonly string[];
}
