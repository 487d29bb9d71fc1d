// The failures of storage connections as the page sees them: the host's
// nine kinds and the page's own three (a browser request that could not be
// made, one the page's security policy blocked, a cancelled prompt).

export const CONNECTOR_ERROR_KINDS = [
  "conflict",
  "notFound",
  "auth",
  "forbidden",
  "insecure",
  "network",
  "http",
  "invalid",
  "storage",
  "cors",
  "csp",
  "cancelled",
] as const;

export type ConnectorErrorKind = (typeof CONNECTOR_ERROR_KINDS)[number];

export class ConnectorError extends Error {
  constructor(
    readonly kind: ConnectorErrorKind,
    message: string,
    readonly status: number | null = null,
  ) {
    super(message);
    this.name = "ConnectorError";
  }
}

/** The file changed on the server (or the name is taken). */
export class ConflictError extends ConnectorError {
  constructor(message = "the file was changed on the server", status: number | null = null) {
    super("conflict", message, status);
    this.name = "ConflictError";
  }
}

export function makeConnectorError(kind: ConnectorErrorKind, message: string, status: number | null = null): ConnectorError {
  return kind === "conflict" ? new ConflictError(message, status) : new ConnectorError(kind, message, status);
}

function isKind(v: unknown): v is ConnectorErrorKind {
  return typeof v === "string" && (CONNECTOR_ERROR_KINDS as readonly string[]).includes(v);
}

/** Any failure as a connector error: host error objects keep their kind, the rest count as network failures. */
export function toConnectorError(value: unknown): ConnectorError {
  if (value instanceof ConnectorError) return value;
  if (typeof value === "object" && value !== null) {
    const v = value as { kind?: unknown; message?: unknown; status?: unknown };
    if (isKind(v.kind)) {
      const message = typeof v.message === "string" ? v.message : v.kind;
      const status = typeof v.status === "number" ? v.status : null;
      return makeConnectorError(v.kind, message, status);
    }
  }
  if (value instanceof Error) return new ConnectorError("network", value.message);
  return new ConnectorError("network", String(value));
}

/** The address of the privacy page's connections section, offered with blocked and cross-origin failures. */
export const CONNECTIONS_HELP = "/privacy.html#connections";

export function helpFor(error: ConnectorError): string | null {
  return error.kind === "cors" || error.kind === "csp" ? CONNECTIONS_HELP : null;
}
