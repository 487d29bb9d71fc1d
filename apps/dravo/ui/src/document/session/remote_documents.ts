// The session's documents that live on a storage connection: opened and
// saved there through the editor, remembered in the connection's recent
// list, and that list merged into the window's own.

import type { FileData, RecentEntry } from "../../platform/host/types";
import type { ConnectionManager } from "../../platform/connections/manager";
import { helpFor, toConnectorError } from "../../platform/connections/errors";
import { lastSegment } from "../../platform/connections/paths";
import { RECENT_SHOWN, type SessionAdapter } from "./session_options";

export class RemoteDocuments {
  private merged: { local: readonly RecentEntry[]; remote: unknown; list: readonly RecentEntry[] } | null = null;
  private remoteSeen: unknown = null;

  constructor(
    private readonly connections: ConnectionManager,
    private readonly adapter: () => SessionAdapter | null,
    private readonly report: (error: unknown) => void,
    private readonly now: () => number,
  ) {}

  /** Reopens here what the connections ask to, and tells `changed` when their recent list changes. */
  watch(changed: () => void): void {
    const connections = this.connections;
    connections.attachSession({ reopen: (file, location) => this.reopen(file, location) });
    connections.subscribe(() => {
      if (connections.getState().recent !== this.remoteSeen) {
        this.remoteSeen = connections.getState().recent;
        changed();
      }
    });
  }

  /** The local recent list with the connections' own, newest first. */
  recent(local: readonly RecentEntry[]): readonly RecentEntry[] {
    const remote = this.connections.getState().recent;
    if (remote.length === 0) return local;
    if (this.merged && this.merged.local === local && this.merged.remote === remote) return this.merged.list;
    const list = [
      ...local,
      ...remote.map((r): RecentEntry => ({ name: r.name, path: null, blobId: null, openedAt: r.openedAt, remote: { connectionId: r.connectionId, path: r.path } })),
    ]
      .sort((a, b) => b.openedAt - a.openedAt)
      .slice(0, RECENT_SHOWN);
    this.merged = { local, remote, list };
    return list;
  }

  /** Opens a document from a connection, after the user agreed to replace the current one. */
  async open(connectionId: string, path: string): Promise<boolean> {
    const connections = this.connections;
    const adapter = this.adapter();
    if (adapter && !(await adapter.confirmReplace())) return false;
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
  async save(connectionId: string, path: string): Promise<boolean> {
    const connections = this.connections;
    const adapter = this.adapter();
    if (!adapter?.saveAs) return false;
    connections.pendingSave = { connectionId, path };
    try {
      await adapter.saveAs(lastSegment(path));
    } finally {
      connections.pendingSave = null;
    }
    return connections.getState().location?.path === path && connections.getState().location?.connectionId === connectionId;
  }

  /** Opens a file read from a connection, bound to where it was read. */
  async reopen(file: FileData, location: { connectionId: string; path: string; etag: string | null }): Promise<boolean> {
    const connections = this.connections;
    const adapter = this.adapter();
    if (!adapter?.openFile) return false;
    connections.pendingOpen = location;
    try {
      await adapter.openFile(file);
    } finally {
      connections.pendingOpen = null;
    }
    return connections.getState().location?.path === location.path;
  }

  /** Remembers a document that lives on a connection in the connection's recent list; false for a local one. */
  remember(name: string): boolean {
    const location = this.connections.getState().location;
    if (!location) return false;
    void this.connections.rememberRecent(location, name, this.now()).catch((e) => this.report(e));
    return true;
  }
}
