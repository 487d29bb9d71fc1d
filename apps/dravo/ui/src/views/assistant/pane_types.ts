// What the assistant's pane is given: the window's adapter with its
// actions and picture sources, and the shell's ways of handing out a file.
import type { ReactNode } from "react";

import type { AiAction, AiContext } from "../../platform/assistant/store/ai_store";

/** An action as the pane offers it: why it cannot run now, and how its result is previewed. */
export type PaneAction = AiAction & {
  unavailable?(): string | null;
  preview?(value: unknown): ReactNode;
};

export interface AttachSource {
  readonly label: string;
  unavailable?(): string | null;
  /** The picture's address (a data address or any image address) and its label. */
  load(): Promise<{ url: string; label: string }>;
}

/** What the pane needs of the window's adapter. */
export interface AiAdapter {
  actions(): readonly PaneAction[];
  /** The free question, with its apply entries. */
  freeQuestion(): PaneAction;
  attachSources(): readonly AttachSource[];
  context(includeDocument: boolean): AiContext;
  anchor(): unknown;
  selectionLabel(): string;
  /** Whether there is something a request can be about (the presentation editor: a current slide). */
  hasSelection?(): boolean;
  documentSize(): number;
  appName(): string;
  subscribe(listener: () => void): () => void;
}

export interface PaneFiles {
  /** Hands a file to the shell's save dialog; null when the user cancelled. Absent where there is no such command. */
  exportFile?(suggestedName: string, bytesBase64: string, filterName: string, extension: string): Promise<unknown>;
  /** Offers a text as a download. */
  download(name: string, text: string, type: string): void;
  copyText(text: string): Promise<void>;
}
