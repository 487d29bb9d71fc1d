// The stored connection list as text: what survives reading (connections
// with a text id and base URL, recents with a connection and a path), and
// secrets emptied wherever a record is kept.

import { EMPTY_LIST, type ConnectionAuth, type ConnectionList, type ConnectionRecord, type RemoteRecent } from "./types";

function isObject(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

/** The auth without its password or token. */
export function withoutSecret(auth: ConnectionAuth): ConnectionAuth {
  if (auth.kind === "bearer") return { kind: "bearer", token: "" };
  return { ...auth, password: "" };
}

export function recordWithoutSecret(record: ConnectionRecord): ConnectionRecord {
  return { ...record, auth: withoutSecret(record.auth) };
}

export function listWithoutSecrets(list: ConnectionList): ConnectionList {
  return { version: 1, connections: list.connections.map(recordWithoutSecret), recent: list.recent };
}

function readAuth(v: unknown): ConnectionAuth {
  if (isObject(v) && v.kind === "bearer") return { kind: "bearer", token: "" };
  const a = isObject(v) ? v : {};
  return { ...(a as object), kind: "basic", username: typeof a.username === "string" ? a.username : "", password: "" };
}

/** A stored list read from its parsed JSON value. */
export function readConnectionValue(value: unknown): ConnectionList {
  if (!isObject(value)) return EMPTY_LIST;
  const connections: ConnectionRecord[] = [];
  if (Array.isArray(value.connections))
    for (const c of value.connections) {
      if (!isObject(c) || typeof c.id !== "string" || typeof c.baseUrl !== "string") continue;
      connections.push({
        ...(c as object),
        id: c.id,
        kind: "webdav",
        name: typeof c.name === "string" ? c.name : "",
        baseUrl: c.baseUrl,
        auth: readAuth(c.auth),
        rootPath: typeof c.rootPath === "string" ? c.rootPath : "/",
        allowHttp: c.allowHttp === true,
        rememberPassword: c.rememberPassword === true,
      });
    }
  const recent: RemoteRecent[] = [];
  if (Array.isArray(value.recent))
    for (const r of value.recent) {
      if (!isObject(r) || typeof r.connectionId !== "string" || typeof r.path !== "string") continue;
      recent.push({
        connectionId: r.connectionId,
        path: r.path,
        name: typeof r.name === "string" ? r.name : "",
        openedAt: typeof r.openedAt === "number" ? r.openedAt : 0,
      });
    }
  return { version: 1, connections, recent };
}

/** A stored list read from its text; null, empty or broken text gives the empty list. */
export function readConnectionList(text: string | null | undefined): ConnectionList {
  if (text === null || text === undefined || text === "") return EMPTY_LIST;
  try {
    return readConnectionValue(JSON.parse(text));
  } catch {
    return EMPTY_LIST;
  }
}

export const RECENT_LIMIT = 30;

/** One change to the stored list; `persist` applies it to the list as stored now. */
export type ListChange =
  | { readonly kind: "put"; readonly record: ConnectionRecord }
  | { readonly kind: "remove"; readonly id: string }
  | { readonly kind: "recent"; readonly entry: RemoteRecent }
  | { readonly kind: "clearRecent" };

export function applyChange(list: ConnectionList, change: ListChange): ConnectionList {
  switch (change.kind) {
    case "put": {
      const record = recordWithoutSecret(change.record);
      const at = list.connections.findIndex((c) => c.id === record.id);
      const connections = at >= 0 ? list.connections.map((c, i) => (i === at ? record : c)) : [...list.connections, record];
      return { version: 1, connections, recent: list.recent };
    }
    case "remove":
      return {
        version: 1,
        connections: list.connections.filter((c) => c.id !== change.id),
        recent: list.recent.filter((r) => r.connectionId !== change.id),
      };
    case "recent": {
      const e = change.entry;
      const rest = list.recent.filter((r) => !(r.connectionId === e.connectionId && r.path === e.path));
      return { version: 1, connections: list.connections, recent: [e, ...rest].slice(0, RECENT_LIMIT) };
    }
    case "clearRecent":
      return { version: 1, connections: list.connections, recent: [] };
  }
}
