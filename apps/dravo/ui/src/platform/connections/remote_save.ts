// Saving the open document back to its server: a write guarded by the
// entity tag it was read with, and, when someone else changed the file
// since, the user's choice of overwriting it, saving a copy beside it, or
// reloading theirs.

import type { Translate } from "../i18n/translator";
import { FileContents } from "../files/base64";
import type { SavedFile } from "../host/types";
import { helpFor, toConnectorError } from "./errors";
import { copyName } from "./names";
import { joinPath, lastSegment, parentPath } from "./paths";
import type { ConflictAnswer } from "./state";
import type { ConnectionRecord, ConnectorProvider, RemoteLocation } from "./types";

/** What a save needs of the window's connections. */
export interface RemoteSaveHost {
  readonly t: Translate;
  connection(id: string): ConnectionRecord | undefined;
  run<T>(id: string, action: (provider: ConnectorProvider) => Promise<T>): Promise<T>;
  bind(location: RemoteLocation | null): void;
  askConflict(name: string, connection: string): Promise<ConflictAnswer>;
  freeName(provider: ConnectorProvider, folder: string, name: string): Promise<string>;
  reload(id: string, path: string): Promise<boolean>;
  needsSecret(record: ConnectionRecord): boolean;
  notify(tone: "info" | "error", text: string, help?: string | null): void;
  describe(value: unknown): string;
}

/**
 * Writes the document to `location`; `promptReasons` takes why the next
 * password prompt of a connection is shown.
 */
export async function writeRemote(
  host: RemoteSaveHost,
  promptReasons: Map<string, string>,
  location: RemoteLocation,
  bytesBase64: string,
  guarded: boolean,
): Promise<SavedFile | false> {
  const name = lastSegment(location.path);
  const record = host.connection(location.connectionId);
  if (!record) {
    host.bind(null);
    host.notify("error", host.t("conn.err.gone"), null);
    return false;
  }
  // The core's text, sent on as it is where the host takes text.
  const contents = FileContents.fromBase64(bytesBase64);
  let afterwards = null as (() => void) | null;
  // A password the server no longer takes is asked for at once, and the
  // save goes on with the new one; a few refusals in a row end it.
  for (let refusals = 0; ; refusals++) {
    try {
      return await host.run(location.connectionId, async (provider): Promise<SavedFile | false> => {
        try {
          const etag = await provider.write(location.path, contents, guarded && location.etag !== null ? { ifMatch: location.etag } : {});
          host.bind({ connectionId: location.connectionId, path: location.path, etag });
          return { name };
        } catch (e) {
          const error = toConnectorError(e);
          if (error.kind !== "conflict" || !guarded) throw error;
        }
        const answer = await host.askConflict(name, record.name);
        if (answer === "overwrite") {
          const etag = await provider.write(location.path, contents, {});
          host.bind({ connectionId: location.connectionId, path: location.path, etag });
          return { name };
        }
        if (answer === "copy") {
          const folder = parentPath(location.path);
          const copy = await host.freeName(provider, folder, copyName(name, 1));
          const path = joinPath(folder, copy);
          const etag = await provider.write(path, contents, { ifNoneMatch: true });
          host.bind({ connectionId: location.connectionId, path, etag });
          host.notify("info", host.t("conn.savedCopy", { name: copy, connection: record.name }), null);
          return { name: copy };
        }
        if (answer === "reload") afterwards = () => void host.reload(location.connectionId, location.path);
        return false;
      });
    } catch (e) {
      const error = toConnectorError(e);
      if (error.kind === "auth" && refusals < 3 && host.needsSecret(record)) {
        promptReasons.set(record.id, host.describe(error));
        continue;
      }
      if (error.kind !== "cancelled") host.notify("error", host.t("conn.err.save", { name, detail: host.describe(error) }), helpFor(error));
      return false;
    } finally {
      if (afterwards) queueMicrotask(afterwards);
    }
  }
}
