// The language pickers' search and order: texts compared without case and
// combining marks, the current language first, the others sorted by their
// own names and grouped by initial letter.

import { LANGUAGES, type Language, type LanguageId } from "./languages";

export function normalizeForSearch(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

export function languageMatches(lang: Language, query: string): boolean {
  const q = normalizeForSearch(query.trim());
  if (q === "") return true;
  return normalizeForSearch(lang.label).includes(q) || normalizeForSearch(lang.english).includes(q) || lang.id === q;
}

export interface LetterGroup {
  readonly letter: string;
  readonly languages: readonly Language[];
}

export interface PickerEntries {
  /** The current language when it matches the query. */
  readonly current: Language | null;
  readonly groups: readonly LetterGroup[];
}

const collator = new Intl.Collator("en");

function initial(lang: Language): string {
  return [...lang.label.normalize("NFD").replace(/\p{M}/gu, "")][0].toUpperCase();
}

export function pickerEntries(current: LanguageId, query: string): PickerEntries {
  const matching = LANGUAGES.filter((l) => languageMatches(l, query));
  const others = matching.filter((l) => l.id !== current).sort((a, b) => collator.compare(a.label, b.label));
  const groups: { letter: string; languages: Language[] }[] = [];
  for (const l of others) {
    const letter = initial(l);
    const last = groups.at(-1);
    if (last && last.letter === letter) last.languages.push(l);
    else groups.push({ letter, languages: [l] });
  }
  return { current: matching.find((l) => l.id === current) ?? null, groups };
}
