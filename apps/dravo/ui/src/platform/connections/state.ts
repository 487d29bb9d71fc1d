// What a window's connection views read: the list, the open document's
// place on a server, the prompt waiting for an answer and the notice shown,
// kept in one value that listeners are told of whenever it changes.

import { recordWithoutSecret } from "./list";
import type { ConnectionRecord, RemoteLocation, RemoteRecent } from "./types";

export type ConflictAnswer = "overwrite" | "copy" | "reload" | "cancel";
export interface PasswordAnswer {
  readonly secret: string;
  readonly remember: boolean;
}

export type ConnectionPrompt =
  | { readonly kind: "password"; readonly connection: ConnectionRecord; readonly error: string | null }
  | { readonly kind: "conflict"; readonly name: string; readonly connection: string };

export interface ConnectionNotice {
  readonly id: number;
  readonly tone: "info" | "error";
  readonly text: string;
  readonly help: string | null;
}

export interface ConnectionState {
  readonly loaded: boolean;
  readonly connections: readonly ConnectionRecord[];
  readonly blocked: Readonly<Record<string, string>>;
  readonly location: RemoteLocation | null;
  readonly prompt: ConnectionPrompt | null;
  readonly notice: ConnectionNotice | null;
  readonly recent: readonly RemoteRecent[];
}

const NOTICE_MS = { error: 12_000, info: 6_000 } as const;

/** The state, its listeners, and the one prompt and one notice a window shows at a time. */
export class ConnectionStateStore {
  protected state: ConnectionState = {
    loaded: false,
    connections: [],
    blocked: {},
    location: null,
    prompt: null,
    notice: null,
    recent: [],
  };
  private readonly listeners = new Set<() => void>();
  private settle: ((value: unknown) => void) | null = null;
  private noticeTimer: ReturnType<typeof setTimeout> | null = null;
  private noticeCounter = 0;

  getState = (): ConnectionState => this.state;

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  protected set(patch: Partial<ConnectionState>): void {
    this.state = { ...this.state, ...patch };
    for (const l of [...this.listeners]) l();
  }

  // ---- prompts and notices ----

  askPassword(record: ConnectionRecord, error: string | null): Promise<PasswordAnswer | null> {
    return this.prompt({ kind: "password", connection: recordWithoutSecret(record), error }) as Promise<PasswordAnswer | null>;
  }

  askConflict(name: string, connection: string): Promise<ConflictAnswer> {
    return this.prompt({ kind: "conflict", name, connection }) as Promise<ConflictAnswer>;
  }

  private prompt(prompt: ConnectionPrompt): Promise<unknown> {
    this.answer();
    return new Promise((resolve) => {
      this.settle = resolve;
      this.set({ prompt });
    });
  }

  answer(value?: PasswordAnswer | ConflictAnswer | null): void {
    const prompt = this.state.prompt;
    const settle = this.settle;
    this.settle = null;
    if (prompt === null) return;
    this.set({ prompt: null });
    const fallback = prompt.kind === "conflict" ? "cancel" : null;
    settle?.(value ?? fallback);
  }

  notify(tone: "info" | "error", text: string, help: string | null = null): void {
    if (this.noticeTimer !== null) clearTimeout(this.noticeTimer);
    const id = ++this.noticeCounter;
    this.set({ notice: { id, tone, text, help } });
    this.noticeTimer = setTimeout(() => {
      if (this.state.notice?.id === id) this.set({ notice: null });
    }, NOTICE_MS[tone]);
  }

  dismissNotice(): void {
    if (this.noticeTimer !== null) clearTimeout(this.noticeTimer);
    this.noticeTimer = null;
    if (this.state.notice !== null) this.set({ notice: null });
  }
}
