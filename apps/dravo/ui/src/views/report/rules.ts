// The problem report's rules that need no page: lengths in code points, the
// form's validation, the context read from the host's ping, the request body
// and the reading of the relay's answer.

import { decodedSize } from "../../platform/files/base64";

export { decodedSize };

export const LIMITS = {
  title: 120,
  descriptionMin: 20,
  description: 4000,
  descriptionTyped: 4200,
  steps: 4000,
  screenshots: 3,
  screenshotBytes: 2097152,
  screenshotsTotalBytes: 5242880,
  fileName: 100,
  gapMs: 3600000,
  userAgent: 500,
  lastError: 300,
  lastErrorShown: 2000,
  refusal: 300,
  appVersion: 40,
} as const;

export type ReportKind = "bug" | "feature" | "question";

export interface Screenshot {
  readonly name: string;
  readonly mime: "image/png" | "image/jpeg";
  readonly dataBase64: string;
}

export interface Draft {
  readonly kind: ReportKind;
  readonly title: string;
  readonly description: string;
  readonly steps: string;
  readonly screenshots: readonly Screenshot[];
  readonly includeDiagnostics: boolean;
  readonly understood: boolean;
}

export const EMPTY_DRAFT: Draft = {
  kind: "bug", title: "", description: "", steps: "", screenshots: [], includeDiagnostics: true, understood: false,
};

export interface ReportContext {
  readonly app: string;
  readonly appVersion: string;
  readonly platform: "desktop" | "web";
  readonly os: string;
  readonly locale: string;
  readonly instanceId: string;
}

export interface DocStats {
  readonly blocks?: number;
  readonly cells?: number;
  readonly slides?: number;
}

export interface Diagnostics {
  readonly userAgent: string;
  readonly viewport: { readonly width: number; readonly height: number };
  readonly docStats?: DocStats;
  readonly lastError?: string;
}

export type Outcome =
  | { readonly kind: "ok"; readonly number: number; readonly url: string; readonly warnings: readonly string[] }
  | { readonly kind: "rateLimited"; readonly retryAfterSeconds: number }
  | { readonly kind: "invalid"; readonly message: string }
  | { readonly kind: "tooLarge" }
  | { readonly kind: "github" }
  | { readonly kind: "offline" }
  | { readonly kind: "network" }
  | { readonly kind: "failed"; readonly status: number };

/** The number of Unicode code points of a text. */
export function codePointLength(text: string): number {
  let n = 0;
  for (const _ of text) n++;
  return n;
}

/** The first `n` code points of a text. */
export function cutCodePoints(text: string, n: number): string {
  if (text.length <= n) return text;
  let out = "";
  let count = 0;
  for (const ch of text) {
    if (count === n) break;
    out += ch;
    count++;
  }
  return out;
}

/** Control characters as one space per run, trimmed, cut to `n` code points. */
export function sanitise(text: string, n: number): string {
  // eslint-disable-next-line no-control-regex -- the control characters are what it replaces
  return cutCodePoints(text.replace(/[\u0000-\u001f\u007f]+/g, " ").trim(), n);
}

/** Bytes that base64 text decodes to. */

export type FieldError = { readonly key: string; readonly params?: Readonly<Record<string, unknown>> };
export type Validation = Partial<Record<"title" | "description" | "steps" | "screenshots" | "understood", FieldError>>;

/** The messages of every failing field; empty when the draft may be sent. */
export function validateDraft(draft: Draft): Validation {
  const out: Record<string, FieldError> = {};
  const title = codePointLength(draft.title.trim());
  if (title === 0 || title > LIMITS.title) out.title = { key: "report.v.title" };
  const description = codePointLength(draft.description.trim());
  if (description < LIMITS.descriptionMin || description > LIMITS.description) out.description = { key: "report.v.description" };
  if (draft.kind === "bug" && codePointLength(draft.steps.trim()) > LIMITS.steps) out.steps = { key: "report.v.steps" };
  const shots = draft.screenshots;
  const big = shots.find((s) => decodedSize(s.dataBase64) > LIMITS.screenshotBytes);
  if (shots.length > LIMITS.screenshots) out.screenshots = { key: "report.v.count" };
  else if (big) out.screenshots = { key: "report.v.size", params: { name: big.name } };
  else if (shots.reduce((a, s) => a + decodedSize(s.dataBase64), 0) > LIMITS.screenshotsTotalBytes)
    out.screenshots = { key: "report.v.total" };
  if (!draft.understood) out.understood = { key: "report.v.understand" };
  return out;
}

/**
 * Whether one more screenshot of `bytes` decoded bytes may join the list:
 * undefined when it may, else the message that stops adding.
 */
export function screenshotRefusal(list: readonly Screenshot[], bytes: number): FieldError | undefined {
  if (list.length + 1 > LIMITS.screenshots) return { key: "report.v.count" };
  const total = list.reduce((a, s) => a + decodedSize(s.dataBase64), 0) + bytes;
  if (total > LIMITS.screenshotsTotalBytes) return { key: "report.v.total" };
  return undefined;
}

const OS_RULES: readonly [RegExp, string][] = [
  [/android/i, "Android"],
  [/iphone|ipad|ipod/i, "iOS"],
  [/cros|chrome os/i, "ChromeOS"],
  [/win/i, "Windows"],
  [/mac/i, "macOS"],
  [/linux|x11/i, "Linux"],
];

/** The operating system named by the platform string, else by the user agent. */
export function detectOs(userAgent: string, platform: string): string {
  for (const source of [platform, userAgent])
    for (const [re, name] of OS_RULES) if (re.test(source)) return name;
  return "unknown";
}

/**
 * The application and version named by the host's ping, else the
 * application of the page's path with "unknown" as version. A page path
 * naming no application is this one ("dravo").
 */
export function appFromPing(ping: string, pathname: string): { app: string; appVersion: string } {
  const m = /Corvane\s+(Pelmo|Quorn|Dravo)\b\s*(\S+)?/i.exec(ping);
  if (m) return { app: m[1].toLowerCase(), appVersion: m[2] ? cutCodePoints(m[2], LIMITS.appVersion) : "unknown" };
  const app = pathname.includes("/quorn/") ? "quorn" : "dravo";
  return { app, appVersion: "unknown" };
}

/** The request body, its fields in the relay's order. */
export function requestBody(context: ReportContext, draft: Draft, diagnostics: Diagnostics | undefined): Record<string, unknown> {
  const body: Record<string, unknown> = {
    app: context.app,
    appVersion: context.appVersion,
    platform: context.platform,
    os: context.os,
    locale: context.locale,
    instanceId: context.instanceId,
    kind: draft.kind,
    title: sanitise(draft.title, LIMITS.title),
    description: draft.description.trim(),
    screenshots: draft.screenshots.map((s) => ({ name: s.name, mime: s.mime, dataBase64: s.dataBase64 })),
  };
  const steps = draft.steps.trim();
  if (draft.kind === "bug" && steps !== "") body.steps = steps;
  if (draft.includeDiagnostics && diagnostics) body.diagnostics = diagnostics;
  return body;
}

const finiteUp = (v: unknown): number | undefined => {
  const n = typeof v === "number" ? v : typeof v === "string" && v.trim() !== "" ? Number(v) : NaN;
  return Number.isFinite(n) && n >= 0 ? Math.ceil(n) : undefined;
};

/** The outcome of the relay's answer: its status, JSON body (or undefined) and "retry-after" header. */
export function readAnswer(status: number, body: unknown, retryAfter: string | null): Outcome {
  const obj = body !== null && typeof body === "object" && !Array.isArray(body) ? (body as Record<string, unknown>) : {};
  if (status === 200 || status === 201) {
    const { number, url, warnings } = obj;
    if (typeof number === "number" && Number.isFinite(number) && typeof url === "string" && url.startsWith("https://"))
      return { kind: "ok", number, url, warnings: Array.isArray(warnings) ? warnings.filter((w) => typeof w === "string") : [] };
    return { kind: "failed", status };
  }
  if (status === 400)
    return { kind: "invalid", message: typeof obj.error === "string" ? cutCodePoints(obj.error, LIMITS.refusal) : "" };
  if (status === 413) return { kind: "tooLarge" };
  if (status === 429) {
    const seconds = finiteUp(typeof obj.retryAfterSeconds === "number" ? obj.retryAfterSeconds : undefined)
      ?? (retryAfter === null ? undefined : finiteUp(retryAfter))
      ?? 3600;
    return { kind: "rateLimited", retryAfterSeconds: seconds };
  }
  if (status === 502) return { kind: "github" };
  return { kind: "failed", status };
}

/** Minutes shown for a wait of `ms`. */
export function waitMinutes(ms: number): number {
  return ms <= 0 ? 0 : Math.max(1, Math.ceil(ms / 60000));
}

/** The message key and parameters of an outcome, or undefined for success. */
export function outcomeMessage(outcome: Outcome, waitMs: number): FieldError | undefined {
  switch (outcome.kind) {
    case "ok": return undefined;
    case "rateLimited": return { key: "report.err.rate", params: { minutes: waitMinutes(Math.max(1000, waitMs)) } };
    case "github": return { key: "report.err.github" };
    case "offline": return { key: "report.err.offline" };
    case "network": return { key: "report.err.network" };
    case "tooLarge": return { key: "report.err.tooLarge" };
    case "invalid": return { key: "report.err.invalid", params: { message: outcome.message } };
    case "failed": return { key: "report.err.failed", params: { status: outcome.status } };
  }
}

/** "YYYY-MM-DD-hh-mm-ss" of a time in UTC. */
export function captureStamp(ms: number): string {
  const d = new Date(ms);
  const p = (n: number) => String(n).padStart(2, "0");
  return `${String(d.getUTCFullYear()).padStart(4, "0")}-${p(d.getUTCMonth() + 1)}-${p(d.getUTCDate())}-${p(d.getUTCHours())}-${p(d.getUTCMinutes())}-${p(d.getUTCSeconds())}`;
}

/** The base64 payload of a data address ("data:…;base64,XXX"), or the text itself when it has no prefix. */
export function stripDataPrefix(url: string): string {
  const i = url.indexOf("base64,");
  return url.startsWith("data:") && i >= 0 ? url.slice(i + 7) : url;
}

/**
 * The window capture's encodings tried in order (PNG, JPEG 0.85, JPEG 0.6):
 * the first whose decoded size is at most 2 MiB, or undefined.
 */
export async function pickCaptureEncoding(
  encode: (mime: "image/png" | "image/jpeg", quality?: number) => Promise<string>, stamp: string,
): Promise<Screenshot | undefined> {
  const tries: [Screenshot["mime"], number | undefined, string][] = [
    ["image/png", undefined, "png"], ["image/jpeg", 0.85, "jpg"], ["image/jpeg", 0.6, "jpg"],
  ];
  for (const [mime, quality, ext] of tries) {
    const data = stripDataPrefix(await encode(mime, quality));
    if (decodedSize(data) <= LIMITS.screenshotBytes) return { name: `window-${stamp}.${ext}`, mime, dataBase64: data };
  }
  return undefined;
}
