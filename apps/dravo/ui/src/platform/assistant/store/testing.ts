// A stand-in for the assistant's service and key store, for tests: each
// request answers the next scripted Messages API stream and is logged.
import sharedEnglish from "../../i18n/shared.en.json";
import { Translator } from "../../i18n/translator";
import { LocalSettings, type KeyValueStore } from "../../settings/local";
import { STORAGE_KEYS } from "../../settings/names";
import { CspWatch, RejectedFields, type AiClientContext } from "../client/http";
import type { ProviderKind } from "../client/types";
import { AiStore, type AiKeyStore } from "./ai_store";

const tr = new Translator();
tr.extend({ en: sharedEnglish });
export const translate = tr.bind("en");

export class Memory implements KeyValueStore {
  readonly items = new Map<string, string>();
  getItem(k: string) {
    return this.items.get(k) ?? null;
  }
  setItem(k: string, v: string) {
    this.items.set(k, v);
  }
  removeItem(k: string) {
    this.items.delete(k);
  }
}

export class Keys implements AiKeyStore {
  readonly kind = "desktop" as const;
  readonly stored = new Map<ProviderKind, string>();
  failDelete = false;
  async get(p: ProviderKind) {
    return this.stored.get(p) ?? null;
  }
  async set(p: ProviderKind, k: string) {
    this.stored.set(p, k);
  }
  async delete(p: ProviderKind) {
    if (this.failDelete) throw new Error("The keyring is locked");
    this.stored.delete(p);
  }
}

export type Answer = { status?: number; headers?: Record<string, string>; events?: unknown[]; hold?: boolean; json?: unknown };

/** A stand-in Anthropic service: each request answers the next scripted stream, and is logged. */
export function service(answers: Answer[]) {
  const requests: { url: string; body: Record<string, unknown> }[] = [];
  const fetch = (async (url: string, init: RequestInit) => {
    requests.push({ url, body: JSON.parse(String(init.body ?? "{}")) });
    const a = answers.shift() ?? { events: [] };
    if (a.status && a.status !== 200) return new Response(JSON.stringify({ error: { message: "nope" } }), { status: a.status, headers: a.headers });
    if (a.json !== undefined) return new Response(JSON.stringify(a.json), { status: 200, headers: { "content-type": "application/json" } });
    const enc = new TextEncoder();
    const signal = init.signal;
    const body = new ReadableStream<Uint8Array>({
      start(c) {
        for (const e of a.events ?? []) c.enqueue(enc.encode(`data: ${JSON.stringify(e)}\n\n`));
        if (a.hold) signal?.addEventListener("abort", () => c.error(new DOMException("aborted", "AbortError")));
        else c.close();
      },
    });
    return new Response(body, { status: 200, headers: { "content-type": "text/event-stream" } });
  }) as unknown as typeof globalThis.fetch;
  return { fetch, requests };
}

export const said = (text: string, usage = { input_tokens: 3, output_tokens: 2 }) => [
  { type: "message_start", message: { model: "claude-sonnet-5-5", usage } },
  { type: "content_block_delta", index: 0, delta: { type: "text_delta", text } },
  { type: "message_delta", delta: { stop_reason: "end_turn" } },
  { type: "message_stop" },
];

export function setup(answers: Answer[] = [], settings: Record<string, unknown> = { enabled: true }) {
  const local = new Memory();
  local.setItem(STORAGE_KEYS.aiSettings, JSON.stringify(settings));
  const keys = new Keys();
  keys.stored.set("anthropic", "sk-1");
  const svc = service(answers);
  const now = () => Date.now();
  const client: AiClientContext = {
    fetch: svc.fetch, now, online: () => true, sleep: async () => undefined,
    csp: new CspWatch(() => undefined, now), rejections: new RejectedFields(),
  };
  const store = new AiStore({ keys, local: new LocalSettings(() => local), client, translate, uiLanguage: () => "en" });
  return { store, keys, local, svc };
}


/** A Messages API stream whose answer is one tool call with this input. */
export const toolSaid = (name: string, input: unknown) => [
  { type: "message_start", message: { model: "claude-sonnet-5-5", usage: { input_tokens: 3, output_tokens: 2 } } },
  { type: "content_block_start", index: 0, content_block: { type: "tool_use", id: "t", name } },
  { type: "content_block_delta", index: 0, delta: { type: "input_json_delta", partial_json: JSON.stringify(input) } },
  { type: "content_block_stop", index: 0 },
  { type: "message_delta", delta: { stop_reason: "tool_use" } },
  { type: "message_stop" },
];
