// The page host: the one object through which a document window's page
// reaches what lies outside it. The desktop host turns each operation into
// a shell command; the browser host runs the document core inside the page
// and keeps files in the browser.


export type HostKind = "desktop" | "browser";

export interface Capabilities {
  readonly print: boolean;
  readonly saveAs: boolean;
  readonly share: boolean;
  readonly pdf: boolean;
}

/** What readers assume of a host that gives no capabilities. */
export const DEFAULT_CAPABILITIES: Capabilities = Object.freeze({ print: true, saveAs: true, share: false, pdf: false });

/** A host's capabilities, each flag it leaves out as readers assume it. */
export function capabilitiesOf(host: { readonly capabilities?: Partial<Capabilities> | null }): Capabilities {
  const c = host.capabilities ?? {};
  const flag = (k: keyof Capabilities) => (typeof c[k] === "boolean" ? c[k] : DEFAULT_CAPABILITIES[k]);
  return { print: flag("print"), saveAs: flag("saveAs"), share: flag("share"), pdf: flag("pdf") };
}

export type UnsupportedFeature = "pdf" | "share" | "print";

/** A feature this host cannot offer. */
export class UnsupportedError extends Error {
  readonly code = "unsupported";
  constructor(readonly feature: UnsupportedFeature) {
    super(`${feature} is not supported on this platform`);
    this.name = "UnsupportedError";
  }
}

/** A file crossing the host boundary. */
export interface FileData {
  readonly name: string;
  readonly bytesBase64: string;
}

/**
 * A file the shell read and opened in the window's document core itself:
 * its name and the core's reply to that open, as an "openPptx" of its bytes
 * answers. The file's bytes never come to the page.
 */
export interface OpenedFile {
  readonly name: string;
  readonly reply: unknown;
}

/** A document file the host hands the page: its bytes, or opened already. */
export type PickedDocument = FileData | OpenedFile;

export interface SaveFileOptions {
  readonly saveAs?: boolean;
}

export interface SavedFile {
  readonly name: string;
  readonly path?: string;
}

export interface Paper {
  readonly widthMm: number;
  readonly heightMm: number;
  readonly landscape: boolean;
}

export const A4_PORTRAIT: Paper = Object.freeze({ widthMm: 210, heightMm: 297, landscape: false });

export interface RecentEntry {
  readonly name: string;
  readonly path: string | null;
  readonly blobId: string | null;
  readonly openedAt: number;
  /** A document on a storage connection. */
  readonly remote?: { readonly connectionId: string; readonly path: string };
}

export interface RecoverySummary {
  readonly id: string;
  readonly name: string | null;
  readonly savedAt: number;
  readonly revision: number;
}

export interface RecoveryEntry extends RecoverySummary {
  /** The document core's recovery-snapshot JSON text. */
  readonly json: string;
}

/** What opening a recent entry gives: a file (desktop) or a stored snapshot (browser). */
export type OpenedRecent = { readonly file: PickedDocument } | { readonly snapshot: string };

export interface StorageBackend {
  readonly kind: "fs" | "browser";
  listRecent(): Promise<RecentEntry[]>;
  rememberRecent(name: string, snapshot: string | null): Promise<RecentEntry[]>;
  openRecent(entry: RecentEntry): Promise<OpenedRecent | null>;
  listRecovery(): Promise<RecoverySummary[]>;
  getRecovery(id: string): Promise<RecoveryEntry | null>;
  putRecovery(entry: RecoveryEntry): Promise<void>;
  removeRecovery(id: string): Promise<void>;
  clearAll(): Promise<void>;
}

export interface LaunchTake {
  readonly file: PickedDocument | null;
  readonly notOpened: string[];
  readonly unsupported: string[];
}

export interface LaunchDocuments {
  pending(): Promise<boolean>;
  take(open: boolean): Promise<LaunchTake>;
  /** Calls `callback` whenever launch documents wait for this window; the answer stops listening. */
  subscribe(callback: () => void): () => void;
}

export interface WindowService {
  newWindow(): Promise<void>;
  closeWindow(): Promise<void>;
}

/** The shell's close guard of this window (desktop document windows). */
export interface CloseGuardChannel {
  /** Tells the shell whether a close must ask first. */
  setGuard(on: boolean): Promise<void>;
  /** The page kept its window after a close request. */
  cancelled(): Promise<void>;
  /** Calls `handler` on every close request the shell refused; the answer stops listening. */
  onCloseRequested(handler: () => void): () => void;
  /** Empties the shell's recent list. */
  clearRecent(): Promise<void>;
}

/**
 * The part of the storage connections' manager the host uses: saves bound
 * to a connection, the local-save notice and the title decoration.
 */
export interface ConnectionSaves {
  /** The save's result when the manager handles it (a bound document or a pending remote save), else undefined. */
  trySave(name: string, bytesBase64: string, options: SaveFileOptions): Promise<SavedFile | false | undefined>;
  localSaved(): void;
  decorateTitle(title: string): string;
  subscribe(listener: () => void): () => void;
}

export interface TitleKeeper {
  set(text: string): void;
  follow(connections: ConnectionSaves): () => void;
  readonly raw: string | null;
  readonly shown: string | null;
}

/** The assistant services a key is kept for. */
export type ProviderKind = "anthropic" | "openai";

/** Where the assistant's keys are kept: the shell's secret store, or sealed in the browser. */
export interface AiKeyStore {
  readonly kind: "desktop" | "browser";
  get(provider: ProviderKind): Promise<string | null>;
  set(provider: ProviderKind, key: string): Promise<void>;
  delete(provider: ProviderKind): Promise<void>;
}

/** Where the assistant keeps its keys, and whether it can run on this host at all. */
export interface HostAi {
  readonly keys: AiKeyStore;
  readonly available: boolean;
}

export interface PageHost {
  readonly kind: HostKind;
  /** The assistant's part of the host; none where no assistant is made (the mobile apps). */
  readonly ai?: HostAi | null;
  readonly capabilities: Capabilities;
  readonly storage: StorageBackend | null;
  readonly connectors: ConnectionSaves | null;
  readonly mobile?: boolean;
  readonly launchDocuments?: LaunchDocuments;
  readonly windows?: WindowService;
  readonly closeGuard?: CloseGuardChannel;
  readonly title: TitleKeeper;
  readonly accept?: string;
  readonly mime?: string;
  readonly ext?: string;
  ping(): Promise<string>;
  dispatch(request: unknown): Promise<unknown>;
  openFile(): Promise<PickedDocument | null>;
  saveFile(name: string, bytesBase64: string, options?: SaveFileOptions): Promise<SavedFile | boolean>;
  setTitle(text: string): void;
  /** Hands a file to the shell's save dialog ("export_file"): its name, or null when the user cancelled. */
  exportFile?(suggestedName: string, bytesBase64: string, filterName: string, extension: string): Promise<string | null>;
  print(paper?: Paper): Promise<void>;
  exportPdf(name: string, paper: Paper): Promise<string | null>;
  dialogText?(title: string): { dialog: { title: string; filterName?: string } };
  share?(name: string, bytesBase64: string): Promise<unknown>;
  sharePdf?(name: string, paper: Paper): Promise<unknown>;
  takeLaunchDocument?(): Promise<FileData | null>;
}
