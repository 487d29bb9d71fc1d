// What the document core tells the session: read from each reply as it
// passes, the document's revision and dirty flag, the name a save suggests, a
// save that left the document clean and a request that put another document
// in the window's place; asked for, this page's recovery snapshot.

import { DravoApiError, okReply, type DocumentClient, type RecoverySnapshotReply } from "../store/client";

const REPLACING = new Set(["openPptx", "newPresentation", "load", "restoreRecovery"]);
const OPENING = new Set(["openPptx", "load"]);

function isObject(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

export interface ReplySeen {
  /** The document's revision and dirty flag, where the reply tells them. */
  readonly state: { readonly revision: number; readonly dirty: boolean } | null;
  /** The name a save suggested, where the reply is one. */
  readonly suggestedName: string | null;
  /** A mark-saved answered with a clean document: the name the core gives it, if any. */
  readonly savedClean: { readonly name: string | null } | null;
  /** The request put another document in place: a restored snapshot, an opened file or a new document. */
  readonly replaced: "restored" | "opened" | "new" | null;
  /** The name an opened file came with. */
  readonly openedName: string | null;
}

/** What a successful reply tells; null for a failure or a reply not understood. */
export function readReply(request: unknown, reply: unknown): ReplySeen | null {
  const ok = okReply(reply);
  if (!ok) return null;
  const kind = isObject(request) && typeof request.type === "string" ? request.type : "";
  const state =
    ok.type === "patch" || ok.type === "presentation" || ok.type === "opened"
      ? { revision: ok.envelope.revision, dirty: ok.envelope.dirty }
      : ok.type === "documentState"
        ? { revision: ok.revision, dirty: ok.dirty }
        : null;
  const savedClean = kind === "markSaved" && ok.type === "documentState" && !ok.dirty ? { name: ok.name ?? null } : null;
  const replaced = !REPLACING.has(kind) ? null : kind === "restoreRecovery" ? "restored" : OPENING.has(kind) ? "opened" : "new";
  return {
    state,
    suggestedName: ok.type === "saved" ? ok.suggestedName : null,
    savedClean,
    replaced,
    openedName: replaced === "opened" && isObject(request) && typeof request.name === "string" ? request.name : null,
  };
}

/** This page's document as a recovery snapshot. */
export interface Snapshot {
  readonly json: string;
  readonly revision: number;
  readonly dirty: boolean;
  readonly name: string | null;
}

/** The core's snapshot of the document; a refusal is an error naming what the core said. */
export async function recoverySnapshot(client: DocumentClient): Promise<Snapshot> {
  let ok: RecoverySnapshotReply;
  try {
    ok = await client.recoverySnapshot();
  } catch (e) {
    if (!(e instanceof DravoApiError) || e.code === "transport") throw e;
    throw new Error(`recoverySnapshot failed: ${e.code === "bad_response" ? "bad reply" : `${e.code}: ${e.message}`}`);
  }
  return { json: ok.json, revision: ok.revision, dirty: ok.dirty, name: ok.name ?? null };
}
