// One request of the assistant: the model and effort it runs with, the
// conversation so far, the user's content sent (the pictures, the action's
// own text, the message), the request as a whole, and the answer read from
// the stream as it comes.
import { takesReasoning } from "../client/anthropic";
import type { ChatMessage, CompletionRequest, ContentPart, Effort, StreamEvent } from "../client/types";
import { systemPrompt, userMessage } from "./prompt";
import type { AiSettings } from "./settings";
import { NO_USAGE, type AiAction, type AiContext, type Picture, type Turn, type TurnUsage } from "./types";

const HISTORY_TURNS = 6;

/** The model and effort an action runs with. */
export function modelChoice(s: AiSettings, action: AiAction): { model: string; effort?: Effort; pinned: boolean } {
  const override = s.actionOverrides[s.provider][action.id];
  const model = override?.model ?? s.models[s.provider];
  const level = override?.effort ?? s.effort;
  const reasoning = s.provider === "anthropic" ? takesReasoning(model) : s.reasoningModels.includes(model);
  return { model, pinned: override?.model !== undefined, ...(reasoning ? { effort: level } : {}) };
}

/** The last finished turns of a plain action, as the conversation so far. */
export function conversationSoFar(turns: readonly Turn[], action: AiAction): ChatMessage[] {
  if (action.tool) return [];
  const done = turns.filter((t) => t.action === action.id && t.status === "done" && t.text !== "");
  return done.slice(-HISTORY_TURNS).flatMap((t): ChatMessage[] => [
    { role: "user", content: t.prompt },
    { role: "assistant", content: t.text },
  ]);
}

/** What the user's turn says: the message of the context and task, after the pictures and the action's text when there are any. */
export function userContent(context: AiContext, task: string, pictures: readonly Picture[], extraText: string | undefined): string | ContentPart[] {
  const message = userMessage({
    title: context.title,
    ...(context.description !== undefined ? { description: context.description } : {}),
    ...(context.facts ? { facts: context.facts } : {}),
    ...(context.selection !== undefined ? { selection: context.selection } : {}),
    task,
  });
  if (pictures.length === 0 && !extraText) return message;
  return [
    ...pictures.map((p): ContentPart => ({ type: "image", image: { mediaType: p.mediaType, data: p.data } })),
    { type: "text", text: extraText ? `${extraText}\n\n${message}` : message },
  ];
}

export interface CompletionInput {
  readonly action: AiAction;
  readonly context: AiContext;
  readonly settings: AiSettings;
  readonly uiLanguage: string;
  readonly chosen: { readonly model: string; readonly effort?: Effort };
  readonly docContext: string | undefined;
  /** The conversation so far. */
  readonly history: readonly ChatMessage[];
  readonly content: string | ContentPart[];
  readonly signal: AbortSignal;
}

/** The request sent for an action's turn. */
export function completionRequest({ action, context, settings: s, uiLanguage, chosen, docContext, history, content, signal }: CompletionInput): CompletionRequest {
  return {
    model: chosen.model,
    ...(chosen.effort !== undefined ? { effort: chosen.effort } : {}),
    system: systemPrompt({ app: context.app, settings: s, uiLanguage, ...(action.system ? { actionSystem: action.system } : {}), ...(action.tool ? { toolName: action.tool.name } : {}) }),
    ...(docContext !== undefined ? { documentContext: docContext } : {}),
    messages: [...history, { role: "user", content }],
    maxTokens: s.maxTokens,
    temperature: s.temperature,
    ...(action.tool ? { tools: [{ name: action.tool.name, description: action.tool.description, schema: action.tool.schema }] } : {}),
    signal,
  };
}

/** What the stream has brought so far; kept when it breaks off. */
export interface Streamed {
  text: string;
  thinking: string;
  usage: TurnUsage;
  /** The first call of the action's tool. */
  tool: { name: string; input: unknown } | null;
  stop: string | undefined;
}

export function nothingStreamed(): Streamed {
  return { text: "", thinking: "", usage: NO_USAGE, tool: null, stop: undefined };
}

/**
 * Reads the stream into `into`: `grew` after each piece of text or thinking,
 * `model` when the provider names the model that answers.
 */
export async function readStream(
  events: AsyncIterable<StreamEvent>,
  toolName: string | undefined,
  into: Streamed,
  grew: () => void,
  model: (name: string) => void,
): Promise<void> {
  for await (const e of events) {
    if (e.type === "text") {
      into.text += e.text;
      grew();
    } else if (e.type === "thinking") {
      into.thinking += e.text;
      grew();
    } else if (e.type === "toolUse") {
      if (toolName !== undefined && e.name === toolName && into.tool === null) into.tool = { name: e.name, input: e.input };
    } else if (e.type === "usage") {
      const usage = into.usage;
      into.usage = {
        input: e.inputTokens ?? usage.input,
        output: e.outputTokens ?? usage.output,
        cacheRead: e.cacheReadTokens ?? usage.cacheRead,
        cacheWrite: e.cacheWriteTokens ?? usage.cacheWrite,
      };
    } else if (e.type === "model") {
      model(e.model);
    } else if (e.type === "stop") {
      into.stop = e.reason;
    }
  }
}
