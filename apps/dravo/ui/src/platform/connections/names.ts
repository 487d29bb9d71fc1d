// File names and sizes as the connection views show them: accepted
// extensions, the names of copies, sizes in binary units, dates, and the
// ids of new connections.

import { formatDate, formatSize } from "../i18n/format";
import type { LanguageId } from "../i18n/languages";
import { pageI18n } from "../ui_language/page";

/** The extension of a name, lower case with its dot; none when the only dot is the first character. */
export function extensionOf(name: string): string | null {
  const dot = name.lastIndexOf(".");
  if (dot <= 0) return null;
  return name.slice(dot).toLowerCase();
}

/** Whether a name carries one of the accepted extensions; an empty list accepts every name. */
export function hasAcceptedExtension(name: string, extensions: readonly string[]): boolean {
  if (extensions.length === 0) return true;
  const ext = extensionOf(name);
  return ext !== null && extensions.some((e) => e.toLowerCase() === ext);
}

/** The accepted extensions of a file input's accept list: the entries that begin with a dot. */
export function extensionsOfAccept(accept: string | undefined): string[] {
  return (accept ?? "")
    .split(",")
    .map((s) => s.trim().toLowerCase())
    .filter((s) => s.startsWith("."));
}

/** deck.pptx with n 1 gives "deck (copy).pptx", with n 3 "deck (copy 3).pptx". */
export function copyName(name: string, n: number): string {
  const dot = name.lastIndexOf(".");
  const [stem, ext] = dot > 0 ? [name.slice(0, dot), name.slice(dot)] : [name, ""];
  return `${stem} (${n <= 1 ? "copy" : `copy ${n}`})${ext}`;
}

/** The first of name, copyName(name, 1…999), copyName(name, now) that no listed name takes, ignoring case. */
export function firstFreeName(taken: readonly string[], name: string, now: () => number = Date.now): string {
  const set = new Set(taken.map((t) => t.toLowerCase()));
  if (!set.has(name.toLowerCase())) return name;
  for (let n = 1; n <= 999; n++) {
    const candidate = copyName(name, n);
    if (!set.has(candidate.toLowerCase())) return candidate;
  }
  return copyName(name, now());
}

/** The size column: the page's size text of the interface language. */
export function formatEntrySize(size: number | null, id: LanguageId = pageI18n.current): string {
  return formatSize(id, size);
}

/** The modified column: the medium date and short time of the interface language. */
export function formatModified(ms: number | null, id: LanguageId = pageI18n.current): string {
  if (ms === null || !Number.isFinite(ms)) return "";
  return formatDate(id, ms, { dateStyle: "medium", timeStyle: "short" });
}

/** "c-" and a random part that fits the host's id rule. */
export function newConnectionId(): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  const raw = uuid ?? Date.now().toString(36) + Math.random().toString(36).slice(2);
  return "c-" + raw.replace(/[^A-Za-z0-9_-]/g, "").slice(0, 40);
}
