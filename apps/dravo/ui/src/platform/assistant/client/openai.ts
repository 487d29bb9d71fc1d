// OpenAI-compatible chat completions (OpenAI itself or a local server):
// base, headers, the request body, and the stream of chunks turned into
// neutral events; a structured answer arrives as the answer's text.
import { jsonOf, send, type AiClientContext } from "./http";
import { withFieldRetry } from "./retry";
import { BUILT_IN_MODELS, OPENAI_DEFAULT_BASE } from "./services";
import { readSse } from "./sse";
import { parseToolJson } from "./tool_json";
import { AiError, type ChatMessage, type CompletionRequest, type ModelInfo, type Provider, type StreamEvent, type ToolSpec } from "./types";

export const OPENAI_OPTIONAL_FIELDS = ["temperature", "stream_options", "reasoning_effort"] as const;

/** The configured base (the official one when empty) normalised; throws "invalid" when unusable. */
export function openaiBase(configured: string): string {
  const text = (configured.trim() === "" ? OPENAI_DEFAULT_BASE : configured.trim()).replace(/\/+$/, "");
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    throw new AiError("invalid", "The base URL is not valid");
  }
  if (url.protocol !== "https:" && url.protocol !== "http:") throw new AiError("invalid", "The base URL must use https or http");
  if (url.pathname === "" || url.pathname === "/") return `${url.origin}/v1`;
  return text;
}

const officialOrigin = new URL(OPENAI_DEFAULT_BASE).origin;

function content(c: ChatMessage["content"]): unknown {
  if (typeof c === "string") return c;
  return c.map((p) => (p.type === "text" ? { type: "text", text: p.text } : { type: "image_url", image_url: { url: `data:${p.image.mediaType};base64,${p.image.data}` } }));
}

export function openaiBody(req: CompletionRequest, official: boolean): Record<string, unknown> {
  const system = req.documentContext !== undefined ? `${req.documentContext}\n\n${req.system}` : req.system;
  const body: Record<string, unknown> = {
    model: req.model,
    messages: [{ role: "system", content: system }, ...req.messages.map((m) => ({ role: m.role, content: content(m.content) }))],
    stream: true,
    stream_options: { include_usage: true },
    [official ? "max_completion_tokens" : "max_tokens"]: req.maxTokens,
  };
  if (req.temperature !== undefined && !/^o\d/.test(req.model) && !req.model.startsWith("gpt-5")) body.temperature = req.temperature;
  if (req.effort !== undefined) body.reasoning_effort = req.effort === "off" ? (official ? "minimal" : "none") : req.effort;
  const tool = req.tools?.[0];
  if (tool) body.response_format = { type: "json_schema", json_schema: { name: tool.name, description: tool.description, schema: tool.schema, strict: true } };
  return body;
}

const STOP_REASONS: Record<string, string> = { length: "max_tokens", tool_calls: "tool_use" };

/** The neutral events of a chat-completion stream. */
export async function* openaiEvents(body: ReadableStream<Uint8Array>, tool: ToolSpec | undefined, signal?: AbortSignal): AsyncGenerator<StreamEvent, void, undefined> {
  let lastModel: string | undefined;
  let finish: string | undefined;
  let json = "";
  for await (const e of readSse(body, signal)) {
    const data = e.data.trim();
    if (data === "") continue;
    if (data === "[DONE]") break;
    let chunk: Record<string, unknown>;
    try {
      chunk = JSON.parse(data) as Record<string, unknown>;
    } catch {
      throw new AiError("badResponse", "The provider sent an unreadable stream");
    }
    if (chunk.error) {
      const err = chunk.error as { message?: unknown };
      throw new AiError("server", typeof err.message === "string" ? err.message : "stream error");
    }
    if (typeof chunk.model === "string" && chunk.model !== lastModel) {
      lastModel = chunk.model;
      yield { type: "model", model: chunk.model };
    }
    for (const choice of Array.isArray(chunk.choices) ? (chunk.choices as Record<string, unknown>[]) : []) {
      const delta = (choice?.delta ?? {}) as { content?: unknown };
      if (typeof delta.content === "string" && delta.content !== "") {
        if (tool) json += delta.content;
        else yield { type: "text", text: delta.content };
      }
      if (typeof choice?.finish_reason === "string") finish = choice.finish_reason;
    }
    if (chunk.usage && typeof chunk.usage === "object") {
      const u = chunk.usage as { prompt_tokens?: unknown; completion_tokens?: unknown; prompt_tokens_details?: { cached_tokens?: unknown } };
      const usage: { type: "usage"; inputTokens?: number; outputTokens?: number; cacheReadTokens?: number } = { type: "usage" };
      if (typeof u.prompt_tokens === "number") usage.inputTokens = u.prompt_tokens;
      if (typeof u.completion_tokens === "number") usage.outputTokens = u.completion_tokens;
      if (typeof u.prompt_tokens_details?.cached_tokens === "number") usage.cacheReadTokens = u.prompt_tokens_details.cached_tokens;
      yield usage;
    }
  }
  if (finish === undefined) throw new AiError("network", "The answer ended before it was complete");
  if (tool && finish !== "length") yield { type: "toolUse", id: "json", name: tool.name, input: parseToolJson(json) };
  yield { type: "stop", reason: STOP_REASONS[finish] ?? finish };
}

export function openaiProvider(ctx: AiClientContext, key: string, configuredBase: string): Provider {
  const base = openaiBase(configuredBase);
  const url = new URL(base);
  const official = url.origin === officialOrigin;
  const headers = (extra: Record<string, string> = {}): Record<string, string> => ({ ...(key !== "" ? { authorization: `Bearer ${key}` } : {}), ...extra });
  const name = official ? "OpenAI" : url.host;
  return {
    kind: "openai",
    name,
    base,
    origin: url.origin,
    official,
    models: (): readonly ModelInfo[] => BUILT_IN_MODELS.openai,
    async test(signal) {
      const r = await send(ctx, `${base}/models`, { method: "GET", headers: headers(), ...(signal ? { signal } : {}) });
      const data = ((await jsonOf(r)) as { data?: unknown }).data;
      return (Array.isArray(data) ? data : [])
        .filter((m): m is { id: string } => !!m && typeof (m as { id?: unknown }).id === "string")
        .map((m) => ({ id: m.id, name: m.id }));
    },
    async *complete(req) {
      const body = openaiBody(req, official);
      const response = await withFieldRetry(ctx, url.origin, req.model, body, OPENAI_OPTIONAL_FIELDS, (b) =>
        send(ctx, `${base}/chat/completions`, {
          method: "POST",
          headers: headers({ "content-type": "application/json", accept: "text/event-stream" }),
          body: JSON.stringify(b),
          ...(req.signal ? { signal: req.signal } : {}),
        }),
      );
      if (!response.body) throw new AiError("badResponse", `${name} sent no answer`);
      yield* openaiEvents(response.body, req.tools?.[0], req.signal);
    },
  };
}
