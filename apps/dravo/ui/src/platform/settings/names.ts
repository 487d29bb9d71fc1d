// Every page-wide name built on the product prefix, in one place, so that no
// two parts of the page make up the same name twice.

export const PREFIX = "corvane";

/** Local-storage keys. */
export const STORAGE_KEYS = {
  locale: "corvane.locale",
  keepAutosave: "corvane.keepAutosave",
  reportInstance: "corvane.report.instance",
  reportNextAllowedAt: "corvane.report.nextAllowedAt",
  aiSettings: "corvane.ai.settings",
  recentShapes: "corvane.dravo.recentShapes",
  notesSize: "corvane.dravo.notesSize",
  audienceScreen: "corvane.dravo.audienceScreen",
  interfaceFonts: "corvane.interfaceFonts",
} as const;

/** The local-storage key of one AI provider's protected key. */
export function aiKeyStorageKey(providerId: string): string {
  return `corvane.ai.key.${providerId}`;
}

/** The browser database holding the key that seals the assistant's provider keys. */
export const AI_KEYS_DATABASE = "corvane-ai";

/** The browser database of storage connections. */
export const CONNECTIONS_DATABASE = "corvane-connections";

/** The web lock a window's session holds while it lives. */
export function sessionLockName(documentId: string): string {
  return `corvane-session-${documentId}`;
}

/** The presenter-to-audience sync channel (broadcast channel or host event). */
export function presenterChannelName(showId: string): string {
  return `corvane-dravo-presenter-${showId}`;
}

/** The browser window name of the audience window the browser host opens. */
export function audienceWindowName(showId: string): string {
  return `corvane-dravo-audience-${showId}`;
}

/** Host events. */
export const HOST_EVENTS = {
  openDocument: "corvane://open-document",
  closeRequested: "corvane://close-requested",
} as const;

/** Page events. */
export const PAGE_EVENTS = {
  forceCompact: "corvane:force-compact",
  visualViewport: "corvane:visualviewport",
  openBackstage: "corvane:open-backstage",
} as const;

/** Element ids. */
export const ELEMENT_IDS = {
  fontSizes: "corvane-font-sizes",
  printRoot: "corvane-print-root",
} as const;

/**
 * The browser storage back end's database: "corvane-" and the second word
 * of the core's ping text, lower case, letters and digits only ("app" when
 * the text has no second word).
 */
export function storageDatabaseName(pingText: string): string {
  const second = pingText.trim().split(/\s+/)[1];
  if (second === undefined) return "corvane-app";
  return `corvane-${second.toLowerCase().replace(/[^a-z0-9]/g, "")}`;
}
