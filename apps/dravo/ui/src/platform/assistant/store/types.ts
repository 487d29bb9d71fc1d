// The values of a window's assistant: the pictures sent along, what a
// request is about, the actions a pane offers, the turns of a conversation
// and what the pane and the settings page read.
import type { Effort, ModelInfo, ToolSpec } from "../client/types";
import type { ErrorText } from "./error_text";
import type { AiSettings } from "./settings";

export interface Picture {
  readonly mediaType: string;
  readonly data: string;
  readonly width: number;
  readonly height: number;
  readonly label: string;
}

/** What the window's adapter says a request is about. */
export interface AiContext {
  readonly app: string;
  readonly title: string;
  readonly description?: string;
  readonly selectionLabel?: string;
  readonly selection?: string;
  readonly facts?: readonly string[];
  readonly document?: string;
}

export interface AiAction {
  readonly id: string;
  readonly label: string;
  readonly input?: { readonly placeholder: string; readonly required: boolean };
  task(input: string | undefined): string;
  readonly system?: string;
  readonly tool?: ToolSpec & { parse(result: unknown): unknown };
  attachments?(context: AiContext): Promise<{ images?: readonly Picture[]; text?: string }> | { images?: readonly Picture[]; text?: string };
  readonly apply?: readonly { readonly label: string; run(value: unknown, turn: Turn): Promise<string | void> | string | void }[];
}

export interface TurnUsage {
  readonly input: number;
  readonly output: number;
  readonly cacheRead: number;
  readonly cacheWrite: number;
}

export const NO_USAGE: TurnUsage = Object.freeze({ input: 0, output: 0, cacheRead: 0, cacheWrite: 0 });

export interface Turn {
  readonly id: number;
  readonly action: string;
  readonly prompt: string;
  readonly contextLabel?: string;
  readonly text: string;
  readonly thinking?: string;
  readonly status: "streaming" | "done" | "stopped" | "error";
  readonly usage: TurnUsage;
  readonly anchor?: unknown;
  readonly images?: readonly string[];
  readonly document?: "sent" | "same" | "changed";
  readonly model?: string;
  readonly effort?: Effort;
  readonly modelPinned?: boolean;
  readonly value?: unknown;
  readonly error?: string;
  readonly errorDetail?: string;
  readonly applied?: string;
}

export interface AiState {
  readonly settings: AiSettings;
  readonly hasKey: boolean | null;
  readonly panelOpen: boolean;
  readonly settingsOpen: boolean;
  readonly turns: readonly Turn[];
  readonly running: boolean;
  readonly includeDocument: boolean;
  readonly usage: TurnUsage;
  readonly attachments: readonly Picture[];
  /** The actions the open pane announces (the free question first), for the settings page. */
  readonly announcedActions: readonly { readonly id: string; readonly label: string }[];
}

export interface TestResult {
  readonly models: ModelInfo[] | null;
  readonly listError: ErrorText | null;
  readonly completionTried: boolean;
  readonly modelError: ErrorText | null;
  readonly model: string;
}

export const addUsage = (a: TurnUsage, b: TurnUsage): TurnUsage => ({ input: a.input + b.input, output: a.output + b.output, cacheRead: a.cacheRead + b.cacheRead, cacheWrite: a.cacheWrite + b.cacheWrite });
