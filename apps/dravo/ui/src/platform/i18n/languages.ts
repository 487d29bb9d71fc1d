// The interface languages, in their fixed order. "en" is the fallback: an
// unknown id looks up as English.

export const LANGUAGE_IDS = [
  "bg", "cs", "da", "de", "el", "en", "es", "et", "fi", "fr", "ga", "hr",
  "hu", "it", "lt", "lv", "mt", "nl", "pl", "pt", "ro", "sk", "sl", "sv",
] as const;

export type LanguageId = (typeof LANGUAGE_IDS)[number];

export interface Language {
  readonly id: LanguageId;
  /** The language's own name. */
  readonly label: string;
  readonly english: string;
  /** The regional tag for plural rules and formatting. */
  readonly tag: string;
}

export const FALLBACK_LANGUAGE: LanguageId = "en";

export const LANGUAGES: readonly Language[] = Object.freeze([
  { id: "bg", label: "Български", english: "Bulgarian", tag: "bg-BG" },
  { id: "cs", label: "Čeština", english: "Czech", tag: "cs-CZ" },
  { id: "da", label: "Dansk", english: "Danish", tag: "da-DK" },
  { id: "de", label: "Deutsch", english: "German", tag: "de-DE" },
  { id: "el", label: "Ελληνικά", english: "Greek", tag: "el-GR" },
  { id: "en", label: "English", english: "English", tag: "en-US" },
  { id: "es", label: "Español", english: "Spanish", tag: "es-ES" },
  { id: "et", label: "Eesti", english: "Estonian", tag: "et-EE" },
  { id: "fi", label: "Suomi", english: "Finnish", tag: "fi-FI" },
  { id: "fr", label: "Français", english: "French", tag: "fr-FR" },
  { id: "ga", label: "Gaeilge", english: "Irish", tag: "ga-IE" },
  { id: "hr", label: "Hrvatski", english: "Croatian", tag: "hr-HR" },
  { id: "hu", label: "Magyar", english: "Hungarian", tag: "hu-HU" },
  { id: "it", label: "Italiano", english: "Italian", tag: "it-IT" },
  { id: "lt", label: "Lietuvių", english: "Lithuanian", tag: "lt-LT" },
  { id: "lv", label: "Latviešu", english: "Latvian", tag: "lv-LV" },
  { id: "mt", label: "Malti", english: "Maltese", tag: "mt-MT" },
  { id: "nl", label: "Nederlands", english: "Dutch", tag: "nl-NL" },
  { id: "pl", label: "Polski", english: "Polish", tag: "pl-PL" },
  { id: "pt", label: "Português", english: "Portuguese", tag: "pt-PT" },
  { id: "ro", label: "Română", english: "Romanian", tag: "ro-RO" },
  { id: "sk", label: "Slovenčina", english: "Slovak", tag: "sk-SK" },
  { id: "sl", label: "Slovenščina", english: "Slovenian", tag: "sl-SI" },
  { id: "sv", label: "Svenska", english: "Swedish", tag: "sv-SE" },
] satisfies Language[]);

const byId = new Map<string, Language>(LANGUAGES.map((l) => [l.id, l]));

export function isLanguageId(id: unknown): id is LanguageId {
  return typeof id === "string" && byId.has(id);
}

/** The language of `id`, or English for an id that is not one of the 24. */
export function language(id: string): Language {
  return byId.get(id) ?? byId.get(FALLBACK_LANGUAGE)!;
}

/**
 * The language to start in: a stored known id, else the first browser
 * language whose primary subtag is a known id, else English.
 */
export function initialLanguage(stored: string | null, browserLanguages: readonly string[]): LanguageId {
  if (isLanguageId(stored)) return stored;
  for (const tag of browserLanguages) {
    const primary = tag.split(/[-_]/)[0].trim().toLowerCase();
    if (isLanguageId(primary)) return primary;
  }
  return FALLBACK_LANGUAGE;
}
