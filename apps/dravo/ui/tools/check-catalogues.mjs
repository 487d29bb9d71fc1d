// The catalogue check: every key the code names is in English; every other
// language's file of a set holds exactly the English keys, with its plural
// forms, and the same placeholders; the plural forms agree with the
// platform's rules; the reader texts equal the generated ones.
//
//   node tools/check-catalogues.mjs [--catalogues DIR] [--tool DRAVO_TOOL] [--src SRC]
//
// DIR holds one folder per set (shared/, dravo/) of "<id>.json" files; it
// defaults to the shipped src/i18n/locales. With --tool, the reader texts
// are compared with what `dravo-tool ts-types --reader-catalogue` prints
// now. SRC is the code to scan for keys (the page's src/). Each failure
// names file and key.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import {
  LANGUAGE_TAGS, englishFor, englishSets, expectedKeys, keysInCode, languageFiles, placeholders, pluralForms, readJson,
} from "./catalogues.mjs";

const ui = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const args = process.argv.slice(2);
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const i18nDir = join(ui, "src", "i18n");
const cataloguesDir = resolve(option("--catalogues") ?? join(i18nDir, "locales"));
const tool = option("--tool");

const failures = [];
const fail = (file, key, what) => failures.push(`${file}: ${key}: ${what}`);
const english = englishSets(i18nDir);

for (const key of Object.keys(english.dravo))
  if (!key.startsWith("dravo.")) fail("src/i18n/dravo.en.json", key, "not a key of this application (dravo.…)");
for (const key of Object.keys(english.shared))
  if (key.startsWith("dravo.")) fail("src/i18n/shared.en.json", key, "an application key in the shared catalogue");

// JSON keeps the last of two equal keys without a word: a text merged in
// twice would hide which one the page shows.
for (const file of ["shared.en.json", "dravo.en.json"]) {
  const seen = new Set();
  for (const [, key] of readFileSync(join(i18nDir, file), "utf8").matchAll(/^\s*"((?:[^"\\]|\\.)*)"\s*:/gm)) {
    if (seen.has(key)) fail(`src/i18n/${file}`, key, "named twice");
    seen.add(key);
  }
}

const has = (dict, key) => Object.hasOwn(dict, key) || Object.hasOwn(dict, `${key}.other`);
const srcDir = resolve(option("--src") ?? join(ui, "src"));
for (const { key, file } of keysInCode(srcDir))
  if (!has(english.shared, key) && !has(english.dravo, key)) fail(join(srcDir, file), key, "not in the English catalogues");

for (const [id, tag] of Object.entries(LANGUAGE_TAGS)) {
  const platform = [...new Intl.PluralRules(tag).resolvedOptions().pluralCategories].sort();
  const table = [...pluralForms(id)].sort();
  if (platform.join() !== table.join())
    fail("plural forms", id, `the table has ${table.join(", ")}, the platform's rules ${platform.join(", ")}`);
}

if (tool) {
  const generated = JSON.parse(execFileSync(tool, ["ts-types", "--reader-catalogue"], { encoding: "utf8" }));
  const committed = readJson(join(i18nDir, "reader.en.json"));
  for (const key of new Set([...Object.keys(generated), ...Object.keys(committed)]))
    if (generated[key] !== committed[key]) fail("src/i18n/reader.en.json", key, "differs from the reader's catalogue");
}

for (const set of ["shared", "dravo"]) {
  for (const { id, path } of languageFiles(join(cataloguesDir, set))) {
    const file = path.startsWith(ui + "/") ? relative(ui, path) : path;
    if (!Object.hasOwn(LANGUAGE_TAGS, id) || id === "en") {
      fail(file, id, "not a language with a loaded catalogue");
      continue;
    }
    let dict;
    try {
      dict = readJson(path);
    } catch (e) {
      fail(file, "(file)", `not JSON: ${e.message}`);
      continue;
    }
    const want = expectedKeys(english[set], id);
    const wanted = new Set(want);
    for (const key of want) if (!Object.hasOwn(dict, key)) fail(file, key, "missing");
    for (const key of Object.keys(dict)) if (!wanted.has(key)) fail(file, key, "not an English key (or plural form of this language)");
    for (const key of want) {
      if (!Object.hasOwn(dict, key)) continue;
      if (typeof dict[key] !== "string") {
        fail(file, key, "not a text");
        continue;
      }
      const a = placeholders(englishFor(english[set], key)).join(", ");
      const b = placeholders(dict[key]).join(", ");
      if (a !== b) fail(file, key, `placeholders {${b}} where English has {${a}}`);
    }
  }
}

if (failures.length > 0) {
  for (const f of failures) console.error(f);
  console.error(`catalogue check: ${failures.length} problem(s)`);
  process.exit(1);
}
console.log("catalogue check: ok");
