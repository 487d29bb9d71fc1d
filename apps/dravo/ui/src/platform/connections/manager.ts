// One window's storage connections: the stored list, the secrets this
// window may hold, the request target of each connection, where the open
// document lives on a server, and saving back there with an entity-tag
// check. Views read its state through `getState` and `subscribe`.
//
// Desktop windows keep no secret: a record that remembers its password, or
// whose typed password the host already holds for this window, sends an
// empty secret with its id and the host fills it in. A password typed into
// the prompt travels once, in the next target.

import type { Translate } from "../i18n/translator";
import type { SavedFile } from "../host/types";
import { ConnectorError, helpFor, toConnectorError } from "./errors";
import { applyChange, listWithoutSecrets, recordWithoutSecret, type ListChange } from "./list";
import { describeConnectorError } from "./describe";
import { firstFreeName, hasAcceptedExtension, newConnectionId } from "./names";
import { lastSegment, normalizePath } from "./paths";
import { writeRemote } from "./remote_save";
import { ConnectionStateStore } from "./state";
import { recordFromInput, secretOf, targetFor, withSecret } from "./targets";
import {
  EMPTY_LIST,
  type ConnectionInput,
  type ConnectionList,
  type ConnectionRecord,
  type ConnectorEntry,
  type ConnectorPlatform,
  type ConnectorProvider,
  type RemoteLocation,
} from "./types";

export type { ConflictAnswer, ConnectionNotice, ConnectionPrompt, ConnectionState, PasswordAnswer } from "./state";

/** What the session manager gives the connection manager: opening bytes as the window's document. */
export interface AttachedSession {
  reopen(file: { name: string; bytesBase64: string }, location: RemoteLocation): Promise<boolean>;
}

export interface ConnectionManagerOptions {
  readonly platform: ConnectorPlatform;
  readonly translate: Translate;
  readonly now?: () => number;
  /** The page's own origin, for the texts of cross-origin failures. */
  readonly origin?: () => string;
}

export class ConnectionManager extends ConnectionStateStore {
  private data: ConnectionList = EMPTY_LIST;
  /** Secrets this window holds; on the desktop only a typed one on its way to the host. */
  private readonly secrets = new Map<string, string>();
  /** Desktop: connections whose typed secret the host holds for this window. */
  private readonly hostHeld = new Set<string>();
  /** Desktop: connections whose stored secret was refused; the next request asks. */
  private readonly refused = new Set<string>();
  /** Why the next password prompt of a connection is shown (its server refused the last one). */
  private readonly promptReasons = new Map<string, string>();
  private session: AttachedSession | null = null;
  private loading: Promise<void> | null = null;
  private persisting: Promise<void> = Promise.resolve();
  pendingOpen: RemoteLocation | null = null;
  pendingSave: { connectionId: string; path: string } | null = null;

  readonly platform: ConnectorPlatform;
  /** The interface texts the manager's notices use. */
  readonly t: Translate;
  private readonly now: () => number;
  private readonly origin: () => string;

  constructor(options: ConnectionManagerOptions) {
    super();
    this.platform = options.platform;
    this.t = options.translate;
    this.now = options.now ?? (() => Date.now());
    this.origin = options.origin ?? (() => globalThis.location?.origin ?? "");
  }

  private get desktop(): boolean {
    return this.platform.kind === "desktop" && this.platform.store.kind === "desktop";
  }

  // ---- state ----

  connection(id: string): ConnectionRecord | undefined {
    return this.state.connections.find((c) => c.id === id) ?? this.data.connections.find((c) => c.id === id);
  }

  attachSession(session: AttachedSession): void {
    this.session = session;
  }

  private publish(): void {
    const ids = new Set(this.data.connections.map((c) => c.id));
    this.set({
      loaded: true,
      connections: this.data.connections,
      recent: this.data.recent.filter((r) => ids.has(r.connectionId) && hasAcceptedExtension(r.name, this.platform.extensions)),
    });
  }

  // ---- the list ----

  load(force = false): Promise<void> {
    if (this.loading && !force) return this.loading;
    this.loading = (async () => {
      try {
        this.data = await this.platform.store.load();
        this.publish();
      } catch (e) {
        this.data = EMPTY_LIST;
        this.publish();
        this.notify("error", this.describe(e), helpFor(toConnectorError(e)));
      }
    })();
    return this.loading;
  }

  private async ensureLoaded(): Promise<void> {
    if (!this.state.loaded) await this.load();
  }

  /**
   * Applies one change: at once to this window's list, then to the list as
   * stored now (another window may have changed it since this one loaded),
   * which is saved. Changes of one window are saved in order.
   */
  private persist(change: ListChange): Promise<void> {
    this.data = applyChange(this.data, change);
    this.publish();
    const run = this.persisting.then(async () => {
      let stored: ConnectionList;
      try {
        stored = await this.platform.store.load();
      } catch {
        stored = this.data;
      }
      const next = applyChange(stored, change);
      this.data = next;
      this.publish();
      await this.platform.store.save(listWithoutSecrets(next));
    });
    this.persisting = run.catch(() => undefined);
    return run;
  }

  async saveConnection(form: ConnectionInput, id?: string): Promise<ConnectionRecord> {
    await this.ensureLoaded();
    const existing = id !== undefined ? this.data.connections.find((c) => c.id === id) : undefined;
    const record = recordFromInput(form, existing?.id ?? id ?? newConnectionId());
    const typed = secretOf(form.auth);
    let secret: string | null = typed !== "" ? typed : null;
    if (secret === null && existing) secret = this.secrets.get(record.id) ?? null;
    if (secret !== null) {
      this.secrets.set(record.id, secret);
      if (typed !== "") {
        this.hostHeld.delete(record.id);
        this.refused.delete(record.id);
      }
    }
    await this.persist({ kind: "put", record });
    if (record.rememberPassword && secret !== null) {
      try {
        await this.platform.store.setSecret(record.id, secret);
      } catch (e) {
        this.notify("error", this.t("conn.err.keyring", { detail: toConnectorError(e).message }), null);
      }
    } else if (!record.rememberPassword) {
      await this.platform.store.deleteSecret(record.id).catch(() => undefined);
    }
    if (record.id in this.state.blocked) {
      const { [record.id]: _gone, ...blocked } = this.state.blocked;
      this.set({ blocked });
    }
    return recordWithoutSecret(record);
  }

  async removeConnection(id: string): Promise<void> {
    await this.ensureLoaded();
    this.forgetSecret(id);
    await this.platform.store.deleteSecret(id).catch(() => undefined);
    if (this.state.location?.connectionId === id) this.set({ location: null });
    await this.persist({ kind: "remove", id });
  }

  async forgetAll(): Promise<void> {
    this.secrets.clear();
    this.hostHeld.clear();
    this.refused.clear();
    await this.platform.store.clear();
    this.data = EMPTY_LIST;
    this.set({ loaded: true, connections: [], recent: [], blocked: {}, location: null });
  }

  async clearRecent(): Promise<void> {
    await this.ensureLoaded();
    if (this.data.recent.length > 0) await this.persist({ kind: "clearRecent" });
  }

  async rememberRecent(location: RemoteLocation, name: string, time: number = this.now()): Promise<void> {
    await this.ensureLoaded();
    await this.persist({ kind: "recent", entry: { connectionId: location.connectionId, path: location.path, name, openedAt: time } });
  }

  async test(form: ConnectionInput): Promise<number> {
    const rootPath = form.rootPath.trim() || "/";
    const baseUrl = form.baseUrl.trim().replace(/\/+$/, "");
    let secret: string | null = secretOf(form.auth) || null;
    let known: ConnectionRecord | undefined;
    if (secret === null) {
      known = this.data.connections.find((c) => c.baseUrl.trim().replace(/\/+$/, "") === baseUrl && c.rootPath === rootPath);
      if (known && !this.desktop) secret = this.secrets.get(known.id) ?? "";
    }
    const record = { ...form, baseUrl, rootPath, id: known?.id ?? "" } as ConnectionRecord;
    let target = targetFor(record, secret);
    if (this.desktop && known && secret === null) target = { ...target, connectionId: known.id };
    const entries = await this.platform.provider(target).list("/");
    return entries.length;
  }

  // ---- requests ----

  needsSecret(record: ConnectionRecord): boolean {
    return record.auth.kind === "bearer" || record.auth.username !== "";
  }

  async secretFor(record: ConnectionRecord): Promise<string | null> {
    const held = this.secrets.get(record.id);
    if (held !== undefined) return held;
    if (this.desktop) {
      if (this.hostHeld.has(record.id)) return "";
      if (record.rememberPassword && !this.refused.has(record.id)) return "";
    } else if (record.rememberPassword) {
      const stored = await this.platform.store.getSecret(record.id).catch(() => null);
      if (stored) {
        this.secrets.set(record.id, stored);
        return stored;
      }
    }
    if (!this.needsSecret(record)) return null;
    const reason = this.promptReasons.get(record.id) ?? null;
    this.promptReasons.delete(record.id);
    const answer = await this.askPassword(record, reason);
    if (!answer) throw new ConnectorError("cancelled", this.t("conn.err.cancelled"));
    this.secrets.set(record.id, answer.secret);
    this.refused.delete(record.id);
    this.hostHeld.delete(record.id);
    if (answer.remember !== record.rememberPassword) {
      // The box starts as the connection has it: a change is the user's new choice.
      await this.saveConnection({ ...record, auth: withSecret(record.auth, answer.secret), rememberPassword: answer.remember }, record.id);
    } else if (record.rememberPassword) {
      await this.platform.store.setSecret(record.id, answer.secret).catch(() => undefined);
    }
    return answer.secret;
  }

  async provider(id: string): Promise<ConnectorProvider> {
    const record = this.connection(id);
    if (!record) throw new ConnectorError("notFound", this.t("conn.err.gone"));
    const blocked = this.state.blocked[id];
    if (blocked !== undefined) throw new ConnectorError("csp", blocked);
    const secret = await this.secretFor(record);
    let target = targetFor(record, secret);
    if (this.desktop) {
      target = { ...target, connectionId: record.id };
      // A typed secret goes to the host once; from then on the host holds it.
      if (this.secrets.delete(record.id)) this.hostHeld.add(record.id);
    }
    return this.platform.provider(target);
  }

  async run<T>(id: string, action: (provider: ConnectorProvider) => Promise<T>): Promise<T> {
    try {
      return await action(await this.provider(id));
    } catch (e) {
      const error = toConnectorError(e);
      if (error.kind === "auth") {
        this.forgetSecret(id);
        this.refused.add(id);
        if (this.connection(id)?.rememberPassword) await this.platform.store.deleteSecret(id).catch(() => undefined);
      } else if (error.kind === "csp") {
        this.set({ blocked: { ...this.state.blocked, [id]: this.describe(error) } });
      }
      throw error;
    }
  }

  list(id: string, path: string): Promise<ConnectorEntry[]> {
    return this.run(id, (p) => p.list(path));
  }

  async freeName(provider: ConnectorProvider, folder: string, name: string): Promise<string> {
    const entries = await provider.list(folder);
    return firstFreeName(
      entries.map((e) => e.name),
      name,
      this.now,
    );
  }

  private forgetSecret(id: string): void {
    this.secrets.delete(id);
    this.hostHeld.delete(id);
  }

  // ---- the open document ----

  bind(location: RemoteLocation | null): void {
    const old = this.state.location;
    if (old === null || location === null) {
      if (old !== location) this.set({ location });
      return;
    }
    if (old.connectionId !== location.connectionId || old.path !== location.path || old.etag !== location.etag) this.set({ location });
  }

  documentReplaced(opened: boolean): void {
    this.bind(opened ? this.pendingOpen : null);
    this.pendingOpen = null;
  }

  decorateTitle = (title: string): string => {
    const location = this.state.location;
    const record = location ? this.state.connections.find((c) => c.id === location.connectionId) : undefined;
    if (!record) return title;
    const at = title.lastIndexOf(" – Corvane");
    if (at < 0) return `${title} – ${record.name}`;
    return `${title.slice(0, at)} – ${record.name}${title.slice(at)}`;
  };

  async trySave(_name: string, bytesBase64: string, options: { saveAs?: boolean } = {}): Promise<SavedFile | false | undefined> {
    if (this.pendingSave) {
      const target = this.pendingSave;
      this.pendingSave = null;
      return this.writeRemote({ ...target, etag: null }, bytesBase64, false);
    }
    const location = this.state.location;
    if (location && options.saveAs !== true) return this.writeRemote(location, bytesBase64, true);
    return undefined;
  }

  localSaved = (): void => {
    this.bind(null);
  };

  writeRemote(location: RemoteLocation, bytesBase64: string, guarded: boolean): Promise<SavedFile | false> {
    return writeRemote(this, this.promptReasons, location, bytesBase64, guarded);
  }

  async reload(id: string, path: string): Promise<boolean> {
    try {
      const p = normalizePath(path);
      const read = await this.run(id, (provider) => provider.read(p));
      const location = { connectionId: id, path: p, etag: read.etag };
      return (await this.session?.reopen({ name: lastSegment(p), bytesBase64: read.contents.base64() }, location)) === true;
    } catch (e) {
      const error = toConnectorError(e);
      this.notify("error", this.describe(error), helpFor(error));
      return false;
    }
  }

  describe(value: unknown): string {
    return describeConnectorError(this.t, this.origin, value);
  }
}
