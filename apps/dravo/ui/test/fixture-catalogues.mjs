// Fixture catalogues for tests: a complete file per set for each given
// language, every English text marked with the language id, placeholders
// and plural forms as the language needs them.
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { englishFor, englishSets, expectedKeys } from "../tools/catalogues.mjs";

const i18nDir = resolve(dirname(fileURLToPath(import.meta.url)), "..", "src", "platform", "i18n");

export function writeFixtureCatalogues(dir, ids = ["pl", "fr", "pt"]) {
  const english = englishSets(i18nDir);
  for (const [set, dict] of Object.entries(english)) {
    mkdirSync(join(dir, set), { recursive: true });
    for (const id of ids) {
      const out = {};
      for (const key of expectedKeys(dict, id)) out[key] = `[${id}] ${englishFor(dict, key)}`;
      writeFileSync(join(dir, set, `${id}.json`), JSON.stringify(out, null, 2) + "\n");
    }
  }
}
