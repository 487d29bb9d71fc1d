// What the file browser shows and does with a key or a typed name, apart
// from the browser itself.

import { extensionOf, hasAcceptedExtension } from "../../platform/connections/names";
import { joinPath } from "../../platform/connections/paths";
import type { ConnectorEntry } from "../../platform/connections/types";

/** The rows shown: folders always, files with an accepted extension (or all); folders first, then by name. */
export function shownRows(entries: readonly ConnectorEntry[], extensions: readonly string[], allFiles: boolean, locale: string): ConnectorEntry[] {
  const collator = new Intl.Collator(locale, { numeric: true, sensitivity: "base" });
  return entries
    .filter((e) => e.kind === "folder" || allFiles || hasAcceptedExtension(e.name, extensions))
    .sort((a, b) => (a.kind === b.kind ? collator.compare(a.name, b.name) : a.kind === "folder" ? -1 : 1));
}

/** The selection after a key on the list, held within the rows; null for a key that does not move. */
export function movedSelection(key: string, index: number, count: number): number | null {
  if (count === 0) return null;
  const to = { ArrowDown: index + 1, ArrowUp: index - 1, PageDown: index + 10, PageUp: index - 10, Home: 0, End: count - 1 }[key];
  if (to === undefined) return null;
  return Math.max(0, Math.min(count - 1, to));
}

/** What saving under a typed name does: nothing, the folder error, the replace question, or a save. */
export function saveDecision(
  typed: string,
  rows: readonly ConnectorEntry[],
  folder: string,
  extensions: readonly string[],
): { kind: "none" } | { kind: "folder"; name: string } | { kind: "replace"; entry: ConnectorEntry } | { kind: "save"; path: string } {
  const bare = typed.trim();
  if (bare === "" || bare.includes("/")) return { kind: "none" };
  // A folder of the typed name is in the way even before the extension is added.
  const folderNamed = rows.find((r) => r.kind === "folder" && r.name.toLowerCase() === bare.toLowerCase());
  if (folderNamed) return { kind: "folder", name: bare };
  const name = extensions.length > 0 && extensionOf(bare) === null ? bare + extensions[0] : bare;
  const same = rows.find((r) => r.name.toLowerCase() === name.toLowerCase());
  if (same?.kind === "folder") return { kind: "folder", name };
  if (same) return { kind: "replace", entry: same };
  return { kind: "save", path: joinPath(folder, name) };
}
