// From the connection form to a record, and from a record and its secret
// to what a request is sent with.

import type { ConnectionInput, ConnectionRecord, ConnectorTarget } from "./types";

/** The password or token of an auth. */
export function secretOf(auth: ConnectionInput["auth"]): string {
  return auth.kind === "bearer" ? auth.token : auth.password;
}

export function withSecret(auth: ConnectionRecord["auth"], secret: string): ConnectionRecord["auth"] {
  return auth.kind === "bearer" ? { kind: "bearer", token: secret } : { ...auth, password: secret };
}

/** The origin of a server URL without its scheme: host, and port when given. */
export function serverName(baseUrl: string): string {
  try {
    return new URL(baseUrl).host;
  } catch {
    return baseUrl.replace(/^https?:\/\//i, "").split("/")[0] ?? baseUrl;
  }
}

/** The request target of a record with a secret (or none). */
export function targetFor(record: Pick<ConnectionRecord, "baseUrl" | "rootPath" | "allowHttp" | "auth">, secret: string | null): ConnectorTarget {
  const base = { baseUrl: record.baseUrl, rootPath: record.rootPath, allowHttp: record.allowHttp };
  if (record.auth.kind === "bearer") return { ...base, auth: { kind: "bearer", token: secret ?? "" } };
  if (record.auth.username === "" && secret === null) return { ...base, auth: { kind: "none" } };
  return { ...base, auth: { kind: "basic", username: record.auth.username, password: secret ?? "" } };
}

/** The record a filled-in form makes, under `id`. */
export function recordFromInput(form: ConnectionInput, id: string): ConnectionRecord {
  const baseUrl = form.baseUrl.trim().replace(/\/+$/, "");
  return {
    id,
    kind: form.kind ?? "webdav",
    name: form.name.trim() || serverName(baseUrl),
    baseUrl,
    auth: form.auth,
    rootPath: form.rootPath.trim() || "/",
    allowHttp: form.allowHttp,
    rememberPassword: form.rememberPassword,
  };
}
