// The page's one interface-language state, over the browser's storage,
// languages and console. The initial language is applied while the page
// script loads, the shared set registered first and this application's
// next.

import { dravoCatalogue, sharedCatalogue } from "../i18n/catalogues";
import { I18n, type I18nEnvironment } from "../i18n/i18n";
import { LocalSettings } from "../settings/local";
import { STORAGE_KEYS } from "../settings/names";

declare global {
  interface Window {
    __corvaneNoCatalog?: unknown;
  }
}

export function browserEnvironment(settings: LocalSettings = new LocalSettings()): I18nEnvironment {
  return {
    storedLocale: () => settings.get(STORAGE_KEYS.locale),
    storeLocale: (id) => settings.set(STORAGE_KEYS.locale, id),
    browserLanguages: () => {
      const nav = globalThis.navigator;
      if (!nav) return [];
      return nav.languages && nav.languages.length > 0 ? nav.languages : nav.language ? [nav.language] : [];
    },
    noCatalog: () => {
      const v = globalThis.window?.__corvaneNoCatalog;
      return Array.isArray(v) ? v.filter((x): x is string => typeof x === "string") : [];
    },
    documentElement: () => globalThis.document?.documentElement ?? null,
    info: (line) => console.info(line),
    warn: (line) => console.warn(line),
  };
}

export const pageI18n = new I18n(browserEnvironment());
pageI18n.register(sharedCatalogue());
/** Settles once the initial language is shown (its catalogues loaded, or English). */
export const pageLanguageReady: Promise<void> = pageI18n.start();
pageI18n.register(dravoCatalogue());

/** Translates in the current interface language. */
export const t = pageI18n.translate;
