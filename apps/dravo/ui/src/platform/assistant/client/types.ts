// The provider-neutral records of the AI client: what the assistant asks,
// what a service streams back, and how a failure is told.

import type { ProviderKind } from "../../host/types";

export type { ProviderKind };

export type Effort = "off" | "low" | "medium" | "high";

export interface ImagePart {
  readonly type: "image";
  readonly image: { readonly mediaType: string; readonly data: string };
}
export interface TextPart {
  readonly type: "text";
  readonly text: string;
}
export type ContentPart = TextPart | ImagePart;

export interface ChatMessage {
  readonly role: "user" | "assistant";
  readonly content: string | readonly ContentPart[];
}

export interface ToolSpec {
  readonly name: string;
  readonly description: string;
  /** A JSON schema of an object. */
  readonly schema: Record<string, unknown>;
}

export interface CompletionRequest {
  readonly model: string;
  readonly effort?: Effort;
  readonly system: string;
  readonly documentContext?: string;
  readonly messages: readonly ChatMessage[];
  readonly maxTokens: number;
  readonly temperature?: number;
  readonly tools?: readonly ToolSpec[];
  readonly signal?: AbortSignal;
}

export interface Usage {
  readonly inputTokens?: number;
  readonly outputTokens?: number;
  readonly cacheReadTokens?: number;
  readonly cacheWriteTokens?: number;
}

export type StreamEvent =
  | { readonly type: "model"; readonly model: string }
  | { readonly type: "text"; readonly text: string }
  | { readonly type: "thinking"; readonly text: string }
  | { readonly type: "toolUse"; readonly id: string; readonly name: string; readonly input: unknown }
  | ({ readonly type: "usage" } & Usage)
  | { readonly type: "stop"; readonly reason: string };

export interface ModelInfo {
  readonly id: string;
  readonly name: string;
}

export type AiErrorKind =
  | "aborted" | "csp" | "network" | "cors" | "auth" | "rateLimit" | "overloaded" | "notFound" | "server" | "invalid"
  | "badResponse" | "noKey" | "off" | "busy" | "refusal" | "truncated" | "noResult" | "noVision" | "imageUnsupported"
  | "imageTooLarge";

/** A failure of the assistant; the user reads the catalogue text of its kind, never the English message. */
export class AiError extends Error {
  override readonly name = "AiError";
  readonly kind: AiErrorKind;
  readonly status?: number;
  readonly retryAfter?: number;
  readonly detail?: string;
  constructor(kind: AiErrorKind, message: string, extra: { status?: number; retryAfter?: number; detail?: string } = {}) {
    super(message);
    this.kind = kind;
    if (extra.status !== undefined) this.status = extra.status;
    if (extra.retryAfter !== undefined) this.retryAfter = extra.retryAfter;
    if (extra.detail !== undefined) this.detail = extra.detail;
  }
}

export interface Provider {
  readonly kind: ProviderKind;
  readonly name: string;
  /** The normalised base URL. */
  readonly base: string;
  readonly origin: string;
  /** Whether the base is the official service's. */
  readonly official: boolean;
  /** The built-in model list (no network). */
  models(): readonly ModelInfo[];
  /** The service's own model list, read over the network. */
  test(signal?: AbortSignal): Promise<ModelInfo[]>;
  complete(request: CompletionRequest): AsyncGenerator<StreamEvent, void, undefined>;
}
