// A document warning as the page shows it: translated through its "reader."
// key when the current language has one, else the core's English text, with
// the repeat count appended.

import type { Translator } from "./translator";

export interface DocumentWarning {
  readonly code: string;
  readonly params: Readonly<Record<string, string>>;
  readonly text: string;
  readonly count: number;
}

export function warningText(translator: Translator, languageId: string, warning: DocumentWarning | string): string {
  if (typeof warning === "string") return warning;
  const key = `reader.${warning.code}`;
  const text = translator.has(languageId, key)
    ? translator.translate(languageId, key, warning.params)
    : warning.text;
  return warning.count > 1 ? `${text} (${warning.count}×)` : text;
}
