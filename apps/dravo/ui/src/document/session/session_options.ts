// What a document session is made with: the editor it restores into, the
// page's settings and storage, the host's locks and launch documents, and
// the times it keeps.

import type { LaunchDocuments, PickedDocument, StorageBackend } from "../../platform/host/types";
import type { ConnectionManager } from "../../platform/connections/manager";

export const AUTOSAVE_INTERVAL_MS = 30_000;
export const RECOVERY_MAX_AGE_MS = 604_800_000;
export const SESSION_LOCK_PREFIX = "corvane-session-";

/** How many recent documents are listed, local and remote ones together. */
export const RECENT_SHOWN = 10;

/** What the session needs of the editor. */
export interface SessionAdapter {
  /** Puts a recovered document in place of the current one; false when it did not. */
  restore(json: string, name: string | null): Promise<boolean>;
  /** Whether the current document may be replaced (asks about unsaved changes). */
  confirmReplace(): Promise<boolean>;
  onError(error: unknown): void;
  /** Opens a file the shell handed back; false when it did not. */
  openFile?(file: PickedDocument): Promise<boolean>;
  /** Saves the document under a new name (the save-as action); false when it did not. */
  saveAs?(name: string): Promise<boolean>;
}

export interface SessionSettings {
  keepAutosave(): boolean;
  setKeepAutosave(on: boolean): void;
}

export interface DocumentSessionOptions {
  readonly dispatch: (request: unknown) => Promise<unknown>;
  readonly storage: StorageBackend;
  readonly settings: SessionSettings;
  /** This page's snapshot id. */
  readonly docId: string;
  /** The names of the held locks (the lock manager's query); none when there is no lock manager. */
  readonly heldLocks?: () => Promise<readonly string[]>;
  /** Holds this page's session lock until the answer is called. */
  readonly holdLock?: (name: string) => () => void;
  /** Empties the shell's recent list (desktop). */
  readonly clearRecent?: () => Promise<void>;
  /** The documents the program was started with or handed later, for this window. */
  readonly launchDocuments?: LaunchDocuments;
  /** The page's catalogue texts (the launch messages). */
  readonly text?: (key: string, params?: Record<string, string>) => string;
  readonly now?: () => number;
  readonly untitled?: () => string;
  /** The page's visibility and its going away. */
  readonly page?: { hidden(): boolean; onVisibility(l: () => void): () => void; onPageHide(l: () => void): () => void };
  /** This window's storage connections, where it has them. */
  readonly connections?: ConnectionManager | null;
  /** This window's assistant: its conversation belongs to the document it was about. */
  readonly assistant?: { documentReplaced(): void } | null;
}
