// The backstage's rules that need no page: the page it shows, its command
// entries in order, the version line, the default name of a remote save,
// and what the editor's Close does.

import type { WindowService } from "../../platform/host/types";
import type { IconName } from "../controls/icons";

export type BackstagePage = "home" | "info" | "open" | "saveAs" | "print";

export interface BackstageFacts {
  readonly hasPrintPanel: boolean;
  readonly hasInfoPage: boolean;
  readonly hasConnections: boolean;
  readonly canSaveRemote: boolean;
  readonly exportDisabled: boolean;
  readonly filesDisabled: boolean;
  readonly canShare: boolean;
  readonly reportOffered: boolean;
  readonly actions: Readonly<Partial<Record<"new" | "open" | "save" | "saveAs" | "exportPdf" | "close" | "options", boolean>>>;
}

/** The page shown for a requested one: the request when it can be shown, else home. */
export function effectivePage(requested: BackstagePage, f: BackstageFacts): BackstagePage {
  switch (requested) {
    case "print": return f.hasPrintPanel && !f.exportDisabled ? "print" : "home";
    case "info": return f.hasInfoPage ? "info" : "home";
    case "open": return f.hasConnections && f.actions.open ? "open" : "home";
    case "saveAs": return f.hasConnections && f.actions.saveAs && f.canSaveRemote ? "saveAs" : "home";
    default: return "home";
  }
}

export interface Entry {
  readonly id: string;
  readonly label: string;
  readonly icon: IconName;
  /** The tooltip's key, where it is not the label. */
  readonly tip?: string;
  /** The page it switches to; an action entry has none. */
  readonly page?: BackstagePage;
  readonly disabled: boolean;
  readonly shortcut?: string;
  readonly footer: boolean;
}

/** The command column's entries, in order, the footer ones last. */
export function backstageEntries(f: BackstageFacts, saveAsShortcut = "F12"): Entry[] {
  const out: Entry[] = [];
  const a = f.actions;
  const push = (e: Omit<Entry, "footer" | "disabled"> & { disabled?: boolean }, footer = false) =>
    out.push({ disabled: false, ...e, footer });
  if (f.hasPrintPanel || f.hasInfoPage || f.hasConnections) push({ id: "home", label: "backstage.home", icon: "home", page: "home" });
  if (f.hasInfoPage) push({ id: "info", label: "backstage.info", icon: "options", page: "info" });
  if (a.new) push({ id: "new", label: "backstage.new", icon: "new", shortcut: "Mod+N" });
  if (a.open) push({ id: "open", label: "backstage.open", icon: "open", shortcut: "Mod+O", disabled: f.filesDisabled, ...(f.hasConnections ? { page: "open" as const } : {}) });
  if (a.save) push({ id: "save", label: "backstage.save", icon: "save", shortcut: "Mod+S", disabled: f.filesDisabled });
  if (a.saveAs)
    push({ id: "saveAs", label: "backstage.saveAs", icon: "saveAs", shortcut: saveAsShortcut, disabled: f.filesDisabled, ...(f.hasConnections && f.canSaveRemote ? { page: "saveAs" as const } : {}) });
  if (f.hasPrintPanel) push({ id: "print", label: "backstage.print", icon: "print", page: "print", shortcut: "Mod+P", disabled: f.exportDisabled });
  if (a.exportPdf) {
    push({ id: "exportPdf", label: "backstage.exportPdf", icon: "pdf", disabled: f.exportDisabled, ...(f.hasPrintPanel ? {} : { shortcut: "Mod+P" }) });
    if (f.canShare) push({ id: "sharePdf", label: "backstage.sharePdf", icon: "pdf", disabled: f.exportDisabled });
  }
  if (a.close) push({ id: "close", label: "backstage.close", icon: "close" }, true);
  if (a.options) push({ id: "options", label: "backstage.options", icon: "options" }, true);
  if (f.reportOffered) push({ id: "report", label: "report.menu", icon: "report", tip: "report.tip" }, true);
  return out;
}

/** The version as the version line shows it: no leading "v", no trailing ".0" of major.minor.0. */
export function shortVersion(version: string): string {
  const v = version.startsWith("v") ? version.slice(1) : version;
  return /^\d+\.\d+\.0$/.test(v) ? v.slice(0, -2) : v;
}

/** The name a remote save proposes for the document title. */
export function defaultRemoteName(title: string | null, untitled: string, firstExtension: string): string {
  const bare = (title ?? "").replace(/\s*•$/, "").trim();
  if (bare === "" || bare === untitled) return untitled + firstExtension;
  const parts = bare.split(/[\\/]/);
  return parts[parts.length - 1];
}

/**
 * What the editor's Close does: with a window service it closes this window
 * (through the window's close guard when one is given: the save question
 * while there are unsaved changes); without one it is the same as New (the
 * save question, then a new empty presentation). It never opens a window.
 */
export function closeDocumentAction(
  windows: WindowService | undefined, newDocument: () => void, closeGuarded?: () => Promise<void>,
): () => Promise<void> {
  if (!windows) return async () => newDocument();
  return closeGuarded ?? (() => windows.closeWindow());
}
