// Fixture catalogues for tests: a complete file per set for each given
// language, every English text marked with the language id, placeholders
// and plural forms as the language needs them (each form with the English
// plural's text, which names the count), and the keys that read alike
// alike.
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { SAME_TEXT, englishFor, englishSets, expectedKeys, pluralBases } from "../tools/catalogues.mjs";

const i18nDir = resolve(dirname(fileURLToPath(import.meta.url)), "..", "src", "platform", "i18n");

export function writeFixtureCatalogues(dir, ids = ["pl", "fr", "pt"]) {
  const english = englishSets(i18nDir);
  for (const [set, dict] of Object.entries(english)) {
    mkdirSync(join(dir, set), { recursive: true });
    for (const id of ids) {
      const out = {};
      const bases = pluralBases(dict);
      for (const key of expectedKeys(dict, id)) {
        const base = key.slice(0, key.lastIndexOf("."));
        out[key] = `[${id}] ${bases.has(base) ? dict[`${base}.other`] : englishFor(dict, key)}`;
      }
      for (const [key, as] of SAME_TEXT) if (key in out && as in out) out[key] = out[as];
      writeFileSync(join(dir, set, `${id}.json`), JSON.stringify(out, null, 2) + "\n");
    }
  }
}
