// The page's side of the document core: each method is one request sent
// through the host's dispatch, and every reply is checked before anyone
// reads it. A call fails with a DravoApiError: the core's own error codes,
// "transport" when the host could not deliver the request, "bad_response"
// when the reply is not what the request calls for.

import type { DravoCommand, PathQuery, PresentationData, Request, ViewKind } from "../../platform/model/generated";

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

export interface Patch {
  slidesOrder?: number[] | null;
  slides?: unknown[] | null;
  deletedSlides?: number[] | null;
  idMap?: [number, number][] | null;
  slideSize?: unknown;
  theme?: unknown;
  master?: unknown;
  layouts?: unknown[] | null;
  designs?: unknown[] | null;
  sections?: unknown[] | null;
  view?: unknown;
  showSettings?: unknown;
  customShows?: unknown[] | null;
  info?: string | null;
  [key: string]: unknown;
}

export interface Envelope {
  revision: number;
  patch: Patch;
  canUndo: boolean;
  canRedo: boolean;
  dirty: boolean;
}

export interface PresentationReply {
  type: "presentation" | "opened";
  presentation: PresentationData & Record<string, unknown>;
  envelope: Envelope;
  warnings?: unknown[];
  [key: string]: unknown;
}

export interface MediaReply {
  type: "media";
  contentType: string;
  bytesBase64: string;
}

export interface DocumentStateReply {
  type: "documentState";
  dirty: boolean;
  revision: number;
  name?: string | null;
}

export interface SavedReply {
  type: "saved";
  bytesBase64: string;
  suggestedName: string;
}

export interface PeekedReply {
  type: "peeked";
  presentation: PresentationData & Record<string, unknown>;
  [key: string]: unknown;
}

export interface ViewState {
  sorterZoom?: number;
  restoredLeft?: number;
  restoredTop?: number;
  zoom?: number;
}

/** What the client needs of the host: one request object in, the parsed reply out. */
export interface DispatchBackend {
  dispatch(request: unknown): Promise<unknown>;
}

type Kind = "object" | "text" | "boolean" | "number";

const REQUIRED: Record<string, [string, Kind][]> = {
  patch: [["envelope", "object"]],
  presentation: [
    ["presentation", "object"],
    ["envelope", "object"],
  ],
  opened: [
    ["presentation", "object"],
    ["envelope", "object"],
  ],
  media: [
    ["contentType", "text"],
    ["bytesBase64", "text"],
  ],
  documentState: [
    ["dirty", "boolean"],
    ["revision", "number"],
  ],
  recoverySnapshot: [
    ["json", "text"],
    ["revision", "number"],
    ["dirty", "boolean"],
  ],
  saved: [
    ["bytesBase64", "text"],
    ["suggestedName", "text"],
  ],
  peeked: [["presentation", "object"]],
};

function isObject(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

function hasKind(v: unknown, kind: Kind): boolean {
  if (kind === "object") return isObject(v);
  if (kind === "text") return typeof v === "string";
  return typeof v === kind;
}

function bad(text: string): DravoApiError {
  return new DravoApiError("bad_response", text);
}

/** The "ok" object of a reply of the expected type, or the failure the reply calls for. */
export function checkReply(reply: unknown, expected: string): Record<string, unknown> {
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
  for (const [key, kind] of REQUIRED[expected] ?? [])
    if (!hasKind(ok[key], kind)) throw bad(`${JSON.stringify(expected)} reply lacks ${JSON.stringify(key)}`);
  if (expected === "patch" || expected === "presentation") {
    const env = ok.envelope as Record<string, unknown>;
    if (typeof env.revision !== "number" || !isObject(env.patch)) throw bad("patch envelope lacks revision/patch");
  }
  return ok;
}

export class DocumentClient {
  /** "apply" requests sent since the client was made. */
  commandCount = 0;

  constructor(private readonly backend: DispatchBackend) {}

  private async send<T = Record<string, unknown>>(request: Request, expected: string): Promise<T> {
    let reply: unknown;
    try {
      reply = await this.backend.dispatch(request);
    } catch (e) {
      throw new DravoApiError("transport", e instanceof Error ? e.message : String(e));
    }
    return checkReply(reply, expected) as T;
  }

  async apply(command: DravoCommand): Promise<Envelope> {
    this.commandCount++;
    return (await this.send<{ envelope: Envelope }>({ type: "apply", command }, "patch")).envelope;
  }

  async undo(): Promise<Envelope> {
    return (await this.send<{ envelope: Envelope }>({ type: "undo" }, "patch")).envelope;
  }

  async redo(): Promise<Envelope> {
    return (await this.send<{ envelope: Envelope }>({ type: "redo" }, "patch")).envelope;
  }

  load(presentation: PresentationData): Promise<PresentationReply> {
    return this.send<PresentationReply>({ type: "load", presentation }, "presentation");
  }

  getPresentation(): Promise<PresentationReply> {
    return this.send<PresentationReply>({ type: "getPresentation" }, "presentation");
  }

  newPresentation(): Promise<PresentationReply> {
    return this.send<PresentationReply>({ type: "newPresentation" }, "presentation");
  }

  getMedia(id: number): Promise<MediaReply> {
    return this.send<MediaReply>({ type: "getMedia", id }, "media");
  }

  documentState(): Promise<DocumentStateReply> {
    return this.send<DocumentStateReply>({ type: "documentState" }, "documentState");
  }

  restoreRecovery(json: string, name?: string | null): Promise<PresentationReply> {
    const request: Request = name === undefined || name === null ? { type: "restoreRecovery", json } : { type: "restoreRecovery", json, name };
    return this.send<PresentationReply>(request, "presentation");
  }

  markSaved(name?: string | null): Promise<DocumentStateReply> {
    const request: Request = name === undefined || name === null ? { type: "markSaved" } : { type: "markSaved", name };
    return this.send<DocumentStateReply>(request, "documentState");
  }

  openPptx(bytesBase64: string, name: string): Promise<PresentationReply> {
    return this.send<PresentationReply>({ type: "openPptx", bytesBase64, name }, "opened");
  }

  async shapePaths(queries: PathQuery[]): Promise<unknown[]> {
    const ok = await this.send({ type: "shapePaths", queries }, "shapePaths");
    if (!Array.isArray(ok.shapes) || ok.shapes.length !== queries.length)
      throw bad("shapePaths reply has the wrong number of entries");
    return ok.shapes;
  }

  async getThemes(): Promise<unknown[]> {
    const ok = await this.send({ type: "getThemes" }, "themes");
    if (!Array.isArray(ok.themes)) throw bad("themes reply lacks themes");
    return ok.themes;
  }

  peekPresentation(bytesBase64: string): Promise<PeekedReply> {
    return this.send<PeekedReply>({ type: "peekPresentation", bytesBase64 }, "peeked");
  }

  saveTheme(): Promise<SavedReply> {
    return this.send<SavedReply>({ type: "saveTheme" }, "saved");
  }

  savePptx(lastView?: ViewKind, viewState?: ViewState, dateTexts?: Record<string, string>): Promise<SavedReply> {
    const request: Request = { type: "savePptx" };
    if (lastView !== undefined) request.lastView = lastView;
    if (viewState !== undefined) request.viewState = viewState;
    if (dateTexts !== undefined) request.dateTexts = dateTexts;
    return this.send<SavedReply>(request, "saved");
  }
}
