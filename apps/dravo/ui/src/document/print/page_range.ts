// The page-range text of a print dialog ("1-3,5", "4-", "-2"): the pages it
// names over a document of a given page count, or the text of its problem.

import type { Translate } from "../../platform/i18n/translator";

export type RangeResult = { readonly pages: number[] } | { readonly error: string };

const PART = /^(\d*)\s*(-?)\s*(\d*)$/u;

/** The sorted pages, each once, that `text` names among 1 to `count`. */
export function parsePageRange(text: string, count: number, t: Translate): RangeResult {
  if (text.trim() === "") return { pages: Array.from({ length: Math.max(0, count) }, (_, i) => i + 1) };
  const chosen = new Set<number>();
  for (const raw of text.split(/[,;]/u)) {
    const part = raw.trim();
    if (part === "") continue;
    const m = PART.exec(part);
    if (!m || (m[1] === "" && m[3] === "") || (m[2] === "" && m[3] !== "")) return { error: t("print.range.notPage", { part }) };
    const start = m[1] === "" ? 1 : Number(m[1]);
    const end = m[2] === "" ? start : m[3] === "" ? count : Number(m[3]);
    if (start < 1 || end < start) return { error: t("print.range.invalid", { part }) };
    for (let p = start, last = Math.min(end, count); p <= last; p++) chosen.add(p);
  }
  if (chosen.size === 0) return { error: count === 0 ? t("print.nothing") : t("print.range.pages", { count }) };
  return { pages: [...chosen].sort((a, b) => a - b) };
}
