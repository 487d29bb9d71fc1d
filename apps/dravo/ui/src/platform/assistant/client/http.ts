// The one way the assistant reaches a service: fetch without credentials,
// cache, referrer or redirects; a fetch that throws is told apart as
// cancelled, blocked by the page's content policy, offline or refused by
// the service's cross-origin rules; an unsuccessful answer becomes an error
// by its status.
import { CspWatch, documentCspWatch } from "../../connections/csp_watch";
import { AiError, type AiErrorKind } from "./types";

export { CspWatch };

/** The fields a service rejected, per origin and model, for as long as the page lives. */
export class RejectedFields {
  private readonly fields = new Map<string, Set<string>>();
  private key(origin: string, model: string) {
    return `${origin}\u0000${model}`;
  }
  of(origin: string, model: string): ReadonlySet<string> {
    return this.fields.get(this.key(origin, model)) ?? new Set();
  }
  add(origin: string, model: string, field: string): void {
    const k = this.key(origin, model);
    const set = this.fields.get(k) ?? new Set<string>();
    set.add(field);
    this.fields.set(k, set);
  }
}

/** What the client needs of its page: one per page, shared by every provider made. */
export interface AiClientContext {
  readonly fetch: typeof fetch;
  readonly now: () => number;
  readonly online: () => boolean;
  readonly sleep: (ms: number) => Promise<void>;
  readonly csp: CspWatch;
  readonly rejections: RejectedFields;
}

export function createAiClientContext(page: Window & typeof globalThis = window): AiClientContext {
  const now = () => Date.now();
  return {
    fetch: page.fetch.bind(page),
    now,
    online: () => page.navigator.onLine !== false,
    sleep: (ms) => new Promise((r) => page.setTimeout(r, ms)),
    csp: documentCspWatch(page.document),
    rejections: new RejectedFields(),
  };
}

/** Sends a request; answers a successful response, or throws the AiError its failure is. */
export async function send(ctx: AiClientContext, url: string, init: RequestInit & { signal?: AbortSignal }): Promise<Response> {
  ctx.csp.start();
  const origin = new URL(url).origin;
  const started = ctx.now();
  let response: Response;
  try {
    response = await ctx.fetch(url, { ...init, credentials: "omit", cache: "no-store", referrerPolicy: "no-referrer", redirect: "error", mode: "cors" });
  } catch {
    if (init.signal?.aborted) throw new AiError("aborted", "The request was cancelled");
    // The policy's violation event comes a little after the failed fetch.
    await ctx.sleep(30);
    if (ctx.csp.blockedSince(origin, started - 1000)) throw new AiError("csp", "The page's content policy blocked the request", { detail: origin });
    if (!ctx.online()) throw new AiError("network", "The browser is offline");
    throw new AiError("cors", "The service could not be reached from the page", { detail: origin });
  }
  if (!response.ok) throw await errorOfResponse(response, ctx.now());
  return response;
}

/** The service's own message in an error body: "error" as text, else "error"."message", else "message". */
export function serviceMessage(body: unknown): string | undefined {
  if (!body || typeof body !== "object") return undefined;
  const b = body as { error?: unknown; message?: unknown };
  if (typeof b.error === "string") return b.error;
  if (b.error && typeof b.error === "object" && typeof (b.error as { message?: unknown }).message === "string") return (b.error as { message: string }).message;
  return typeof b.message === "string" ? b.message : undefined;
}

/** Seconds from a "retry-after" header: a number of seconds or an HTTP date; none when unreadable. */
export function retryAfterSeconds(header: string | null, now: number): number | undefined {
  if (header === null) return undefined;
  const text = header.trim();
  if (text === "") return undefined;
  if (/^[+-]?\d+(\.\d+)?$/.test(text)) return Math.max(0, Math.ceil(Number(text)));
  const at = Date.parse(text);
  if (Number.isNaN(at)) return undefined;
  return Math.max(0, Math.ceil((at - now) / 1000));
}

function kindOfStatus(status: number): AiErrorKind {
  if (status === 401 || status === 403) return "auth";
  if (status === 429) return "rateLimit";
  if (status === 529 || status === 503) return "overloaded";
  if (status === 404) return "notFound";
  if (status >= 500) return "server";
  return "invalid";
}

export async function errorOfResponse(response: Response, now: number): Promise<AiError> {
  let detail: string | undefined;
  try {
    detail = serviceMessage(JSON.parse(await response.text()));
  } catch {
    detail = undefined;
  }
  const kind = kindOfStatus(response.status);
  const retryAfter = kind === "rateLimit" ? retryAfterSeconds(response.headers.get("retry-after"), now) : undefined;
  return new AiError(kind, `The service answered HTTP ${response.status}`, {
    status: response.status,
    ...(retryAfter !== undefined ? { retryAfter } : {}),
    ...(detail !== undefined ? { detail } : {}),
  });
}

/** The response's JSON, or a "badResponse" error. */
export async function jsonOf(response: Response): Promise<unknown> {
  try {
    return JSON.parse(await response.text());
  } catch {
    throw new AiError("badResponse", "The provider sent an unreadable answer");
  }
}
