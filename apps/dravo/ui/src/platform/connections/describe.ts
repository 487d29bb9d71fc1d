// A connection failure in words a user reads.

import type { Translate } from "../i18n/translator";
import { toConnectorError } from "./errors";

/** The text of a failure; `origin` gives the page's own, named in cross-origin failures. */
export function describeConnectorError(t: Translate, origin: () => string, value: unknown): string {
  const error = toConnectorError(value);
  switch (error.kind) {
    case "auth":
    case "forbidden":
    case "notFound":
    case "conflict":
    case "insecure":
    case "csp":
    case "cancelled":
      return t(`conn.err.${error.kind}`);
    case "cors":
      return t("conn.err.cors", { origin: origin(), detail: error.message });
    case "network":
      return t("conn.err.network", { detail: error.message });
    default:
      return t("conn.err.other", { detail: error.message });
  }
}
