// Connections over the desktop host: every provider call and every store
// call is one connector command; the host's failures become connector
// errors.

import { FileContents } from "../files/base64";
import type { ConnectorCommand, ConnectorInvoke, ShellCommands } from "../native/shell_commands";
import { toConnectorError } from "./errors";
import { listWithoutSecrets, readConnectionList } from "./list";
import type { ConnectionList, ConnectionStore, ConnectorEntry, ConnectorProvider, ConnectorTarget, WriteOptions } from "./types";

export type Invoke = ConnectorInvoke;

async function call<K extends ConnectorCommand>(invoke: ConnectorInvoke, command: K, args: ShellCommands[K]): Promise<unknown> {
  try {
    return await invoke(command, args);
  } catch (e) {
    throw toConnectorError(e);
  }
}

function entryOf(v: unknown): ConnectorEntry {
  const e = (v ?? {}) as Record<string, unknown>;
  return {
    name: typeof e.name === "string" ? e.name : "",
    path: typeof e.path === "string" ? e.path : "/",
    kind: e.kind === "folder" ? "folder" : "file",
    size: typeof e.size === "number" ? e.size : null,
    modified: typeof e.modified === "number" ? e.modified : null,
    etag: typeof e.etag === "string" ? e.etag : null,
  };
}

export class DesktopConnectorTransport implements ConnectorProvider {
  constructor(
    private readonly invoke: Invoke,
    private readonly target: ConnectorTarget,
  ) {}

  async list(path: string): Promise<ConnectorEntry[]> {
    const answer = await call(this.invoke, "connector_list", { target: this.target, path });
    return Array.isArray(answer) ? answer.map(entryOf) : [];
  }
  async stat(path: string): Promise<ConnectorEntry> {
    return entryOf(await call(this.invoke, "connector_stat", { target: this.target, path }));
  }
  // The file's text as the host sent it and as it is sent to the host: a
  // document opened or saved here is never decoded on the way.
  async read(path: string): Promise<{ contents: FileContents; etag: string | null }> {
    const a = ((await call(this.invoke, "connector_read", { target: this.target, path })) ?? {}) as { bytesBase64?: unknown; etag?: unknown };
    return { contents: FileContents.fromBase64(typeof a.bytesBase64 === "string" ? a.bytesBase64 : ""), etag: typeof a.etag === "string" ? a.etag : null };
  }
  async write(path: string, contents: FileContents, options: WriteOptions = {}): Promise<string | null> {
    const answer = await call(this.invoke, "connector_write", {
      target: this.target,
      path,
      bytesBase64: contents.base64(),
      ifMatch: options.ifMatch ?? null,
      ifNoneMatch: options.ifNoneMatch ?? false,
    });
    return typeof answer === "string" ? answer : null;
  }
  async mkdir(path: string): Promise<void> {
    await call(this.invoke, "connector_mkdir", { target: this.target, path });
  }
  async delete(path: string): Promise<void> {
    await call(this.invoke, "connector_delete", { target: this.target, path });
  }
  async rename(from: string, to: string, options: { overwrite?: boolean } = {}): Promise<void> {
    await call(this.invoke, "connector_rename", { target: this.target, from, to, overwrite: options.overwrite ?? false });
  }
}

export class DesktopConnectionStore implements ConnectionStore {
  readonly kind = "desktop" as const;
  constructor(private readonly invoke: Invoke) {}

  async load(): Promise<ConnectionList> {
    const text = await call(this.invoke, "connector_store_load", {});
    return readConnectionList(typeof text === "string" ? text : null);
  }
  async save(list: ConnectionList): Promise<void> {
    await call(this.invoke, "connector_store_save", { json: JSON.stringify(listWithoutSecrets(list)) });
  }
  async getSecret(id: string): Promise<string | null> {
    const answer = await call(this.invoke, "connector_secret_get", { id });
    return typeof answer === "string" ? answer : null;
  }
  async setSecret(id: string, secret: string): Promise<void> {
    await call(this.invoke, "connector_secret_set", { id, secret });
  }
  async deleteSecret(id: string): Promise<void> {
    await call(this.invoke, "connector_secret_delete", { id });
  }
  async clear(): Promise<void> {
    const list = await this.load();
    for (const c of list.connections) await this.deleteSecret(c.id).catch(() => undefined);
    await call(this.invoke, "connector_store_save", { json: "null" });
  }
}

/** The list and secrets for the life of the page. */
export class MemoryConnectionStore implements ConnectionStore {
  readonly kind = "memory" as const;
  private text: string | null = null;
  private readonly secrets = new Map<string, string>();

  async load(): Promise<ConnectionList> {
    return readConnectionList(this.text);
  }
  async save(list: ConnectionList): Promise<void> {
    this.text = JSON.stringify(listWithoutSecrets(list));
  }
  async getSecret(id: string): Promise<string | null> {
    return this.secrets.get(id) ?? null;
  }
  async setSecret(id: string, secret: string): Promise<void> {
    this.secrets.set(id, secret);
  }
  async deleteSecret(id: string): Promise<void> {
    this.secrets.delete(id);
  }
  async clear(): Promise<void> {
    this.text = null;
    this.secrets.clear();
  }
}
