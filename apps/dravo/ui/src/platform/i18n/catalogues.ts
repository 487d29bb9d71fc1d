// The page's two catalogue sets: the shared catalogue (with the reader's
// warning texts, generated from the native catalogue) and this
// application's. English and German are built in; every other language is
// a lazily loaded chunk named "./locales/<id>.json" in the set's folder. The
// folder is "@catalogues" (src/platform/i18n/locales in the shipped page; a test
// build points it at fixture catalogues); German always comes from
// src/platform/i18n/locales.

import dravoEnglish from "./dravo.en.json";
import readerEnglish from "./reader.en.json";
import sharedEnglish from "./shared.en.json";
import dravoGerman from "./locales/dravo/de.json";
import sharedGerman from "./locales/shared/de.json";
import type { CatalogueLoader, CatalogueSet } from "./i18n";
import { isLanguageId, type LanguageId } from "./languages";
import type { Dictionary } from "./translator";

type Modules = Record<string, () => Promise<unknown>>;

const BUILT_IN: ReadonlySet<string> = new Set<LanguageId>(["en", "de"]);

/** Loaders by language id from a folder's modules: only "<id>.json" of the 24, the built-in English and German aside. */
export function catalogueLoaders(modules: Modules): Partial<Record<LanguageId, CatalogueLoader>> {
  const loaders: Partial<Record<LanguageId, CatalogueLoader>> = {};
  for (const [path, load] of Object.entries(modules)) {
    const m = /\/([a-z]{2})\.json$/.exec(path);
    if (!m || !isLanguageId(m[1]) || BUILT_IN.has(m[1])) continue;
    loaders[m[1]] = async () => {
      const loaded = (await load()) as { default?: Dictionary } | Dictionary;
      return ("default" in loaded && typeof loaded.default === "object" ? loaded.default : loaded) as Dictionary;
    };
  }
  return loaders;
}

export const SHARED_ENGLISH: Dictionary = { ...sharedEnglish, ...readerEnglish };
export const DRAVO_ENGLISH: Dictionary = dravoEnglish;
export const SHARED_GERMAN: Dictionary = sharedGerman;
export const DRAVO_GERMAN: Dictionary = dravoGerman;

export function sharedCatalogue(): CatalogueSet {
  return {
    name: "shared",
    builtIn: { en: SHARED_ENGLISH, de: SHARED_GERMAN },
    loaders: catalogueLoaders(import.meta.glob("@catalogues/shared/*.json")),
  };
}

export function dravoCatalogue(): CatalogueSet {
  return {
    name: "dravo",
    builtIn: { en: DRAVO_ENGLISH, de: DRAVO_GERMAN },
    loaders: catalogueLoaders(import.meta.glob("@catalogues/dravo/*.json")),
  };
}
