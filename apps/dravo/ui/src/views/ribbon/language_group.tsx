// The ribbon group that holds the language selector in its compact form;
// its label is the text of "language.label".

import type { ReactNode } from "react";

import { LanguageSelect } from "../pickers/LanguagePickers";

export function languageGroup(label: string): { label: string; items: ReactNode[] } {
  return { label, items: [<LanguageSelect key="language" compact />] };
}
