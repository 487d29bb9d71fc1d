// Views read texts through a translator bound to the current language, and
// re-render when it changes.

import { useCallback } from "react";

import type { I18n } from "../i18n/i18n";
import type { LanguageId } from "../i18n/languages";
import { pageI18n } from "./page";
import type { Translate } from "../i18n/translator";
import { useSubscribed } from "../subscription/use_subscribed";

export interface Translation {
  readonly t: Translate;
  readonly language: LanguageId;
}

/** The current language's translator; `i18n` is the page's unless a test gives one. */
export function useTranslation(i18n: I18n = pageI18n): Translation {
  // The language, and a version so that a catalogue loaded later (a set
  // registered after the language was applied) re-renders too.
  const version = useSubscribed(i18n, () => i18n.version);
  const language = i18n.current;
  const t = useCallback<Translate>(
    (key, params) => i18n.translator.translate(language, key, params),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- a new version makes a new translator, so that what uses it renders again
    [i18n, language, version],
  );
  return { t, language };
}
