// The shell's commands by name, each with the arguments it reads (camelCase
// keys of its declared argument record; the nested records travel as the
// page builds them and are read by the shell). The names are the shell's
// command table, which a shell test compares with this list; answers are
// left `unknown`, for each caller reads what it needs of them.

/** The arguments of a command that reads none. */
export type NoArgs = Readonly<Record<never, never>>;

/** A nested record the shell reads by its own declaration. */
type Nested = object;

type TargetPath = {
  readonly target: Nested;
  readonly path: string;
};

type DocumentBytes = {
  readonly suggestedName: string;
  readonly bytesBase64: string;
};

type PdfRequest = {
  readonly suggestedName: string;
  readonly paper: Nested;
};

export interface ShellCommands {
  readonly ping: NoArgs;
  readonly dispatch: { readonly request: string };
  readonly recent_list: NoArgs;
  readonly recent_open: { readonly path: string };
  readonly recent_clear: NoArgs;
  readonly recovery_list: NoArgs;
  readonly recovery_get: { readonly id: string };
  readonly recovery_put: { readonly entry: Nested };
  readonly recovery_remove: { readonly id: string };
  readonly open_file_dialog: { readonly dialog?: Nested };
  readonly save_file: DocumentBytes & { readonly saveAs: boolean; readonly dialog?: Nested };
  readonly export_file: DocumentBytes & { readonly filterName: string; readonly extension: string };
  readonly window_new: NoArgs;
  readonly menu_texts: { readonly texts: Nested };
  readonly set_close_guard: { readonly on: boolean };
  readonly close_cancelled: NoArgs;
  readonly print_webview: NoArgs;
  readonly export_pdf: PdfRequest & { readonly dialog?: Nested };
  readonly print_pdf: PdfRequest;
  readonly share_pdf: PdfRequest;
  readonly open_document: NoArgs;
  readonly save_document: DocumentBytes & { readonly saveAs: boolean };
  readonly export_document: DocumentBytes;
  readonly share_document: DocumentBytes;
  readonly take_launch_document: NoArgs;
  readonly launch_pending: NoArgs;
  readonly take_launch_documents: { readonly open: boolean };
  readonly show_monitors: NoArgs;
  readonly show_swap_displays: NoArgs;
  readonly smoke_report: { readonly report: Nested };
  readonly start_frame_drawn: { readonly look: string };
  readonly start_picture_look: { readonly look: string };
  readonly start_failed: NoArgs;
  readonly connector_list: TargetPath;
  readonly connector_stat: TargetPath;
  readonly connector_read: TargetPath;
  readonly connector_write: TargetPath & {
    readonly bytesBase64: string;
    readonly ifMatch: string | null;
    readonly ifNoneMatch: boolean;
  };
  readonly connector_mkdir: TargetPath;
  readonly connector_delete: TargetPath;
  readonly connector_rename: {
    readonly target: Nested;
    readonly from: string;
    readonly to: string;
    readonly overwrite: boolean;
  };
  readonly connector_store_load: NoArgs;
  readonly connector_store_save: { readonly json: string };
  readonly connector_secret_get: { readonly id: string };
  readonly connector_secret_set: { readonly id: string; readonly secret: string };
  readonly connector_secret_delete: { readonly id: string };
}

/** The window layer's own calls. */
export interface WindowCalls {
  readonly "plugin:window|current": NoArgs;
  readonly "plugin:window|list": NoArgs;
  readonly "plugin:window|create": Nested;
  readonly "plugin:window|close": { readonly label: string };
  readonly "plugin:window|set_title": { readonly label: string; readonly value: string };
  readonly "plugin:window|current_monitor": NoArgs;
  readonly "plugin:window|scale_factor": NoArgs;
  readonly "plugin:event|emit": { readonly event: string; readonly payload?: unknown };
}

export type ShellCommand = keyof ShellCommands;
export type WindowCall = keyof WindowCalls;

/** One call of a shell command, by its name and with its arguments. */
export type Invoke = <K extends ShellCommand>(command: K, args?: ShellCommands[K]) => Promise<unknown>;

/** The connector commands, which the connections and the key store call. */
export type ConnectorCommand = Extract<ShellCommand, `connector_${string}`>;
export type ConnectorInvoke = <K extends ConnectorCommand>(command: K, args: ShellCommands[K]) => Promise<unknown>;
