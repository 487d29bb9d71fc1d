// What the document window's root needs of the document session (recovery
// entries) and of the close manager (the unsaved-changes prompts, new, open
// and close with the question first). The real ones come with the shell's
// session layer; `standInSession` is the plain form the window runs with
// until then, and the one tests drive.

import type { PageHost } from "../../platform/host/types";

export interface RecoveryItem {
  readonly id: string;
  readonly name: string | null;
  readonly savedAt: number;
}

export interface SessionState {
  /** The recovery entries waiting for an answer. */
  recoveries(): readonly RecoveryItem[];
  restore(id: string): Promise<void>;
  discard(id: string): Promise<void>;
  discardAll(): Promise<void>;
  subscribe(listener: () => void): () => void;
}

export type UnsavedPrompt = null | { readonly kind: "save"; readonly name: string } | { readonly kind: "name"; readonly initial: string };

export type UnsavedChoice = "save" | "discard" | "cancel";

export interface CloseManager {
  prompt(): UnsavedPrompt;
  choose(choice: UnsavedChoice): void;
  submitName(name: string | null): void;
  /** A new document: a new window where the host has windows, else after the question. */
  runNew(newFile: () => Promise<unknown>): Promise<void>;
  runOpen(open: () => Promise<unknown>): Promise<void>;
  closeWindow(): Promise<void>;
  /** Brings the shell's close guard in line with the dirty flag. */
  syncDirty(dirty: boolean): void;
  subscribe(listener: () => void): () => void;
}

export interface WindowSession {
  readonly session: SessionState;
  readonly close: CloseManager;
}

/** A changeable value with listeners. */
class Cell<T> {
  private readonly listeners = new Set<() => void>();
  constructor(public value: T) {}
  set(value: T): void {
    this.value = value;
    for (const l of [...this.listeners]) l();
  }
  subscribe(l: () => void): () => void {
    this.listeners.add(l);
    return () => this.listeners.delete(l);
  }
}

export interface StandInOptions {
  /** The store's dirty flag and name, for the question before replacing the document. */
  readonly dirty: () => boolean;
  readonly name: () => string | null;
  readonly save: () => Promise<boolean>;
  readonly recoveries?: readonly RecoveryItem[];
}

/**
 * The session and close manager without the shell's session layer: no
 * recovery entries unless given, the save question asked in the window,
 * new documents in new windows where the host has them.
 */
export function standInSession(host: Pick<PageHost, "windows">, options: StandInOptions): WindowSession & {
  readonly recoveryCalls: string[];
} {
  const recoveries = new Cell<readonly RecoveryItem[]>(options.recoveries ?? []);
  const prompt = new Cell<UnsavedPrompt>(null);
  const recoveryCalls: string[] = [];
  let answer: ((c: UnsavedChoice) => void) | null = null;
  const ask = async (): Promise<boolean> => {
    if (!options.dirty()) return true;
    const choice = await new Promise<UnsavedChoice>((resolve) => {
      answer = resolve;
      prompt.set({ kind: "save", name: options.name() ?? "" });
    });
    answer = null;
    prompt.set(null);
    if (choice === "cancel") return false;
    if (choice === "save") return options.save();
    return true;
  };
  const drop = (id: string) => recoveries.set(recoveries.value.filter((r) => r.id !== id));
  return {
    recoveryCalls,
    session: {
      recoveries: () => recoveries.value,
      restore: async (id) => {
        recoveryCalls.push(`restore ${id}`);
        drop(id);
      },
      discard: async (id) => {
        recoveryCalls.push(`discard ${id}`);
        drop(id);
      },
      discardAll: async () => {
        recoveryCalls.push("discardAll");
        recoveries.set([]);
      },
      subscribe: (l) => recoveries.subscribe(l),
    },
    close: {
      prompt: () => prompt.value,
      choose: (c) => answer?.(c),
      submitName: () => undefined,
      runNew: async (newFile) => {
        if (host.windows) return host.windows.newWindow();
        if (await ask()) await newFile();
      },
      runOpen: async (open) => {
        if (await ask()) await open();
      },
      closeWindow: async () => {
        if (host.windows && (await ask())) await host.windows.closeWindow();
      },
      syncDirty: () => undefined,
      subscribe: (l) => prompt.subscribe(l),
    },
  };
}
