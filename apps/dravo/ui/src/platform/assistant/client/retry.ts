// The one retry of a request whose service rejected an optional field: the
// field named in the 400's detail is remembered for the origin and model
// and the request is sent once more without it.
import type { AiClientContext } from "./http";
import { AiError } from "./types";

const REJECTION_WORDS = ["unexpected", "unknown", "unrecognized", "unsupported", "not supported", "not permitted", "not allowed", "extra inputs", "deprecated", "invalid"];

/** The optional field a 400's detail names as rejected, or null. */
export function rejectedField(detail: string, body: Record<string, unknown>, optional: readonly string[]): string | null {
  const lower = detail.toLowerCase();
  if (!REJECTION_WORDS.some((w) => lower.includes(w))) return null;
  for (const field of optional) {
    if (!(field in body)) continue;
    const escaped = field.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
    if (new RegExp(`(?<![\\w.])${escaped}(?!\\w)`).test(detail)) return field;
  }
  return null;
}

function without(body: Record<string, unknown>, fields: ReadonlySet<string>): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const [k, v] of Object.entries(body)) if (!fields.has(k)) out[k] = v;
  return out;
}

/** Sends the body without the fields learned to be rejected, and once more without a newly rejected one. */
export async function withFieldRetry<T>(
  ctx: AiClientContext, origin: string, model: string, body: Record<string, unknown>, optional: readonly string[],
  attempt: (body: Record<string, unknown>) => Promise<T>,
): Promise<T> {
  const first = without(body, ctx.rejections.of(origin, model));
  try {
    return await attempt(first);
  } catch (e) {
    if (!(e instanceof AiError) || e.status !== 400 || e.detail === undefined) throw e;
    const field = rejectedField(e.detail, first, optional);
    if (field === null) throw e;
    ctx.rejections.add(origin, model, field);
    return attempt(without(first, new Set([field])));
  }
}
