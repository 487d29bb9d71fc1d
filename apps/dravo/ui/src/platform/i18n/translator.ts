// Lookup of catalogue texts: one flat dictionary per language, plural forms
// chosen by a numeric `count`, "{name}" placeholders filled from the
// parameters, English as the fallback and the key itself as the last resort.

import { FALLBACK_LANGUAGE, language } from "./languages";

export type Dictionary = Readonly<Record<string, string>>;
export type Params = Readonly<Record<string, unknown>>;
export type Translate = (key: string, params?: Params) => string;

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

export class Translator {
  private readonly dictionaries = new Map<string, Record<string, string>>();
  private readonly pluralRules = new Map<string, Intl.PluralRules>();
  readonly fallback = FALLBACK_LANGUAGE;

  /** Merges dictionaries per language: later keys add to and override earlier ones. */
  extend(dictionaries: Readonly<Record<string, Dictionary | undefined>>): void {
    for (const [id, dict] of Object.entries(dictionaries)) {
      if (!dict) continue;
      const into = this.dictionaries.get(id) ?? {};
      Object.assign(into, dict);
      this.dictionaries.set(id, into);
    }
  }

  /** Whether the language's dictionary holds `key` or its ".other" form. */
  has(id: string, key: string): boolean {
    const dict = this.dictionaries.get(id);
    return dict !== undefined && (Object.hasOwn(dict, key) || Object.hasOwn(dict, key + ".other"));
  }

  /** The plural category of `count` in the language ("one", "few", "other", …). */
  pluralCategory(id: string, count: number): Intl.LDMLPluralRule {
    let rules = this.pluralRules.get(id);
    if (!rules) {
      rules = new Intl.PluralRules(language(id).tag);
      this.pluralRules.set(id, rules);
    }
    return rules.select(count);
  }

  translate(id: string, key: string, params?: Params): string {
    const text = this.find(id, key, params) ?? (id === this.fallback ? undefined : this.find(this.fallback, key, params));
    if (text === undefined) return key;
    return params ? fillPlaceholders(text, params) : text;
  }

  bind(id: string): Translate {
    return (key, params) => this.translate(id, key, params);
  }

  private find(id: string, key: string, params: Params | undefined): string | undefined {
    const dict = this.dictionaries.get(id);
    if (!dict) return undefined;
    const count = params?.count;
    if (typeof count === "number") {
      for (const form of [`${key}.${this.pluralCategory(id, count)}`, `${key}.other`])
        if (Object.hasOwn(dict, form)) return dict[form];
    }
    return Object.hasOwn(dict, key) ? dict[key] : undefined;
  }
}

/** Every "{name}" whose name is a field of `params` replaced by its value as text. */
export function fillPlaceholders(text: string, params: Params): string {
  return text.replace(PLACEHOLDER, (whole, name: string) =>
    Object.hasOwn(params, name) ? String(params[name]) : whole,
  );
}
