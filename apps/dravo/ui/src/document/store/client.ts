// The page's side of the document core: each method is one request sent
// through the host's dispatch, and every reply is checked before anyone
// reads it. A call fails with a DravoApiError: the core's own error codes,
// "transport" when the host could not deliver the request, "bad_response"
// when the reply is not what the request calls for.

import type { BuiltinDesign, DravoCommand, Envelope, Patch, PathQuery, PresentationData, Reply, Request, ViewKind, ViewState } from "../../platform/model/generated";

export class DravoApiError extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(message);
    this.name = "DravoApiError";
  }

  /** As the user sees it: the message, a blank and the code in parentheses. */
  get display(): string {
    return `${this.message} (${this.code})`;
  }
}

export type { Envelope, Patch, ViewState };

/** The reply the core sends for `type`, as the generated reply types give it. */
export type ReplyOf<K extends Reply["type"]> = Extract<Reply, { type: K }>;
export type PresentationReply = ReplyOf<"presentation"> | ReplyOf<"opened">;
export type OpenedReply = ReplyOf<"opened">;
export type MediaReply = ReplyOf<"media">;
export type DocumentStateReply = ReplyOf<"documentState">;
export type SavedReply = ReplyOf<"saved">;
export type PeekedReply = ReplyOf<"peeked">;
export type RecoverySnapshotReply = ReplyOf<"recoverySnapshot">;

/** What the client needs of the host: one request object in, the parsed reply out. */
export interface DispatchBackend {
  dispatch(request: unknown): Promise<unknown>;
  /** Told of a reply the core gave the shell for this page (a file the shell opened itself), as if `request` had been dispatched. */
  observe?(request: unknown, reply: unknown): Promise<void>;
}

type Kind = "object" | "text" | "boolean" | "number" | "list" | "textOrNull" | "listOrNull";

// Each reply's members and their JSON kinds: the compiler holds this table
// to the generated reply types, member for member, so a member added to or
// renamed in the core's declarations cannot be missed here.
const MEMBERS: { readonly [K in Reply["type"]]: { readonly [M in Exclude<keyof ReplyOf<K>, "type">]-?: Kind } } = {
  patch: { envelope: "object" },
  presentation: { presentation: "object", envelope: "object" },
  opened: { presentation: "object", warnings: "list", envelope: "object" },
  media: { contentType: "text", bytesBase64: "text" },
  saved: { bytesBase64: "text", suggestedName: "text" },
  recoverySnapshot: { json: "text", revision: "number", dirty: "boolean", name: "textOrNull" },
  documentState: { dirty: "boolean", revision: "number", name: "textOrNull" },
  shapePaths: { shapes: "list" },
  themes: { themes: "list" },
  peeked: { presentation: "object", warnings: "list" },
};

const ENVELOPE: { readonly [M in keyof Envelope]-?: Kind } = {
  revision: "number",
  patch: "object",
  canUndo: "boolean",
  canRedo: "boolean",
  dirty: "boolean",
};

const PATCH: { readonly [M in keyof Patch]-?: Kind } = {
  slidesOrder: "listOrNull",
  slides: "list",
  deletedSlides: "list",
  idMap: "list",
  slideSize: "object",
  theme: "object",
  master: "object",
  layouts: "listOrNull",
  designs: "listOrNull",
  sections: "listOrNull",
  view: "object",
  showSettings: "object",
  customShows: "listOrNull",
  info: "textOrNull",
};
// The patch's parts are left out when unchanged; its lists are always there.
const PATCH_ALWAYS: ReadonlySet<string> = new Set<keyof Patch>(["slides", "deletedSlides", "idMap"]);

function isObject(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

function hasKind(v: unknown, kind: Kind): boolean {
  switch (kind) {
    case "object":
      return isObject(v);
    case "text":
      return typeof v === "string";
    case "list":
      return Array.isArray(v);
    case "textOrNull":
      return v === undefined || v === null || typeof v === "string";
    case "listOrNull":
      return v === undefined || v === null || Array.isArray(v);
    default:
      return typeof v === kind;
  }
}

function bad(text: string): DravoApiError {
  return new DravoApiError("bad_response", text);
}

function isReplyType(type: unknown): type is Reply["type"] {
  return typeof type === "string" && Object.hasOwn(MEMBERS, type);
}

// The two lists whose fault is named in words of their own.
const LIST_FAULTS: { readonly [K in Reply["type"]]?: string } = {
  shapePaths: "shapePaths reply has the wrong number of entries",
  themes: "themes reply lacks themes",
};

/** The fault of a reply's "ok" object, or null when it is the reply its type calls for. */
function replyFault(ok: Record<string, unknown>): string | null {
  if (!isReplyType(ok.type)) return `unknown reply type ${JSON.stringify(ok.type ?? null)}`;
  const members: Readonly<Record<string, Kind>> = MEMBERS[ok.type];
  for (const [key, kind] of Object.entries(members))
    if (!hasKind(ok[key], kind)) return LIST_FAULTS[ok.type] ?? `${JSON.stringify(ok.type)} reply lacks ${JSON.stringify(key)}`;
  if (!("envelope" in members)) return null;
  const env = ok.envelope;
  if (!isObject(env) || typeof env.revision !== "number" || !isObject(env.patch)) return "patch envelope lacks revision/patch";
  for (const [key, kind] of Object.entries(ENVELOPE))
    if (!hasKind(env[key], kind)) return `patch envelope lacks ${JSON.stringify(key)}`;
  const patch = env.patch;
  for (const [key, kind] of Object.entries(PATCH) as [string, Kind][])
    if ((PATCH_ALWAYS.has(key) || patch[key] !== undefined && patch[key] !== null) && !hasKind(patch[key], kind))
      return `patch lacks ${JSON.stringify(key)}`;
  return null;
}

function isReply(ok: Record<string, unknown>): ok is Record<string, unknown> & Reply {
  return replyFault(ok) === null;
}

/** The "ok" object of a reply of the expected type, or the failure the reply calls for. */
export function checkReply<K extends Reply["type"]>(reply: unknown, expected: K): ReplyOf<K> {
  if (!isObject(reply)) throw bad(`reply is not an object: ${JSON.stringify(reply)}`);
  const keys = Object.keys(reply);
  if (keys.length === 1 && keys[0] === "err") {
    const err = reply.err;
    if (isObject(err) && typeof err.code === "string" && typeof err.message === "string")
      throw new DravoApiError(err.code, err.message);
    throw bad(`malformed error reply: ${JSON.stringify(reply)}`);
  }
  if (keys.length !== 1 || keys[0] !== "ok" || !isObject(reply.ok))
    throw bad(`reply is neither ok nor err: ${JSON.stringify(reply).slice(0, 200)}`);
  const ok = reply.ok;
  if (ok.type !== expected)
    throw bad(`expected a ${JSON.stringify(expected)} reply, got ${JSON.stringify(ok.type ?? null)}`);
  const fault = replyFault(ok);
  if (fault !== null) throw bad(fault);
  if (!isReply(ok) || !isOfType(ok, expected)) throw bad(`expected a ${JSON.stringify(expected)} reply`);
  return ok;
}

function isOfType<K extends Reply["type"]>(reply: Reply, type: K): reply is ReplyOf<K> {
  return reply.type === type;
}

/** The "ok" reply of any type when the reply is a well-formed one, else null (errors and faults alike). */
export function okReply(reply: unknown): Reply | null {
  if (!isObject(reply) || !isObject(reply.ok)) return null;
  const ok = reply.ok;
  return isReply(ok) ? ok : null;
}

export class DocumentClient {
  /** "apply" requests sent since the client was made. */
  commandCount = 0;

  constructor(private readonly backend: DispatchBackend) {}

  private async send<K extends Reply["type"]>(request: Request, expected: K): Promise<ReplyOf<K>> {
    let reply: unknown;
    try {
      reply = await this.backend.dispatch(request);
    } catch (e) {
      throw new DravoApiError("transport", e instanceof Error ? e.message : String(e));
    }
    return checkReply(reply, expected);
  }

  async apply(command: DravoCommand): Promise<Envelope> {
    this.commandCount++;
    return (await this.send({ type: "apply", command }, "patch")).envelope;
  }

  async undo(): Promise<Envelope> {
    return (await this.send({ type: "undo" }, "patch")).envelope;
  }

  async redo(): Promise<Envelope> {
    return (await this.send({ type: "redo" }, "patch")).envelope;
  }

  load(presentation: PresentationData): Promise<PresentationReply> {
    return this.send({ type: "load", presentation }, "presentation");
  }

  getPresentation(): Promise<PresentationReply> {
    return this.send({ type: "getPresentation" }, "presentation");
  }

  newPresentation(): Promise<PresentationReply> {
    return this.send({ type: "newPresentation" }, "presentation");
  }

  getMedia(id: number): Promise<MediaReply> {
    return this.send({ type: "getMedia", id }, "media");
  }

  documentState(): Promise<DocumentStateReply> {
    return this.send({ type: "documentState" }, "documentState");
  }

  restoreRecovery(json: string, name?: string | null): Promise<PresentationReply> {
    const request: Request = name === undefined || name === null ? { type: "restoreRecovery", json } : { type: "restoreRecovery", json, name };
    return this.send(request, "presentation");
  }

  markSaved(name?: string | null): Promise<DocumentStateReply> {
    const request: Request = name === undefined || name === null ? { type: "markSaved" } : { type: "markSaved", name };
    return this.send(request, "documentState");
  }

  openPptx(bytesBase64: string, name: string): Promise<OpenedReply> {
    return this.send({ type: "openPptx", bytesBase64, name }, "opened");
  }

  /** The reply to the open of a file the shell read and handed to the core itself, taken as that of an "openPptx" of it under `name`. */
  async openedByShell(reply: unknown, name: string): Promise<OpenedReply> {
    await this.backend.observe?.({ type: "openPptx", name }, reply);
    return checkReply(reply, "opened");
  }

  recoverySnapshot(): Promise<RecoverySnapshotReply> {
    return this.send({ type: "recoverySnapshot" }, "recoverySnapshot");
  }

  async shapePaths(queries: PathQuery[]): Promise<unknown[]> {
    const ok = await this.send({ type: "shapePaths", queries }, "shapePaths");
    if (ok.shapes.length !== queries.length)
      throw bad("shapePaths reply has the wrong number of entries");
    return ok.shapes;
  }

  async getThemes(): Promise<BuiltinDesign[]> {
    return (await this.send({ type: "getThemes" }, "themes")).themes;
  }

  peekPresentation(bytesBase64: string): Promise<PeekedReply> {
    return this.send({ type: "peekPresentation", bytesBase64 }, "peeked");
  }

  saveTheme(): Promise<SavedReply> {
    return this.send({ type: "saveTheme" }, "saved");
  }

  savePptx(lastView?: ViewKind, viewState?: ViewState, dateTexts?: Record<string, string>): Promise<SavedReply> {
    const request: Request = { type: "savePptx" };
    if (lastView !== undefined) request.lastView = lastView;
    if (viewState !== undefined) request.viewState = viewState;
    if (dateTexts !== undefined) request.dateTexts = dateTexts;
    return this.send(request, "saved");
  }
}
