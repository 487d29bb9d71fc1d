// The catalogue check: every key the code names is in English; every other
// language's file of a set holds exactly the English keys, in the English
// order, with its plural forms, and the same placeholders; no text is
// empty; a text equals its English only where the reviewed list allows it;
// the texts of a language with a script of its own are written in it; the
// plural forms agree with the platform's rules; the reader texts equal the
// generated ones.
//
//   node tools/check-catalogues.mjs [--catalogues DIR] [--tool DRAVO_TOOL] [--src SRC] [--complete]
//
// DIR holds one folder per set (shared/, dravo/) of "<id>.json" files; it
// defaults to the shipped src/platform/i18n/locales. With --tool, the reader texts
// are compared with what `dravo-tool ts-types --reader-catalogue` prints
// now. SRC is the code to scan for keys (the page's src/). With
// --complete, every language but English must have both files. Each
// failure names file and key.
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
const i18nDir = join(ui, "src", "platform", "i18n");
const cataloguesDir = resolve(option("--catalogues") ?? join(i18nDir, "locales"));
const tool = option("--tool");
const complete = args.includes("--complete");

const failures = [];
const fail = (file, key, what) => failures.push(`${file}: ${key}: ${what}`);
const english = englishSets(i18nDir);

for (const key of Object.keys(english.dravo))
  if (!key.startsWith("dravo.")) fail("src/platform/i18n/dravo.en.json", key, "not a key of this application (dravo.…)");
for (const key of Object.keys(english.shared))
  if (key.startsWith("dravo.")) fail("src/platform/i18n/shared.en.json", key, "an application key in the shared catalogue");

// JSON keeps the last of two equal keys without a word: a text merged in
// twice would hide which one the page shows.
for (const file of ["shared.en.json", "dravo.en.json"]) {
  const seen = new Set();
  for (const [, key] of readFileSync(join(i18nDir, file), "utf8").matchAll(/^\s*"((?:[^"\\]|\\.)*)"\s*:/gm)) {
    if (seen.has(key)) fail(`src/views/pickers/${file}`, key, "named twice");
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
    if (generated[key] !== committed[key]) fail("src/platform/i18n/reader.en.json", key, "differs from the reader's catalogue");
}

// Texts that may read as in English in any language: names, codes, units
// and the like, each reviewed.
const reviewed = readJson(join(i18nDir, "same-as-english.json"));
const mayReadAsEnglish = (id, key) => Object.hasOwn(reviewed.keys, key) || Object.hasOwn(reviewed.languages[id] ?? {}, key);
const lettersOf = (text) => String(text).replace(/\{[A-Za-z0-9_]+\}/g, "").match(/\p{L}/gu) ?? [];
// Languages written in a script of their own: a text with letters has some of them.
const SCRIPTS = { bg: /\p{Script=Cyrillic}/u, el: /\p{Script=Greek}/u };

for (const set of ["shared", "dravo"]) {
  if (complete) {
    const present = new Set(languageFiles(join(cataloguesDir, set)).map((f) => f.id));
    for (const id of Object.keys(LANGUAGE_TAGS))
      if (id !== "en" && !present.has(id)) fail(join(cataloguesDir, set), `${id}.json`, "no catalogue for this language");
  }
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
    const order = Object.keys(dict).filter((key) => wanted.has(key));
    const inOrder = want.filter((key) => Object.hasOwn(dict, key));
    const first = order.findIndex((key, i) => key !== inOrder[i]);
    if (first >= 0) fail(file, order[first], `out of the English order (expected ${inOrder[first]} here)`);
    for (const key of want) {
      if (!Object.hasOwn(dict, key)) continue;
      const text = dict[key];
      if (typeof text !== "string") {
        fail(file, key, "not a text");
        continue;
      }
      const englishText = englishFor(english[set], key);
      if (text.trim() === "") fail(file, key, "empty");
      const a = placeholders(englishText).join(", ");
      const b = placeholders(text).join(", ");
      if (a !== b) fail(file, key, `placeholders {${b}} where English has {${a}}`);
      if (text === englishText && lettersOf(text).length > 0 && !mayReadAsEnglish(id, key))
        fail(file, key, "the English text (not in src/platform/i18n/same-as-english.json)");
      const script = SCRIPTS[id];
      if (script && lettersOf(text).length > 0 && !lettersOf(text).some((c) => script.test(c)) && !mayReadAsEnglish(id, key))
        fail(file, key, "no letter of the language's script");
    }
  }
}

if (failures.length > 0) {
  for (const f of failures) console.error(f);
  console.error(`catalogue check: ${failures.length} problem(s)`);
  process.exit(1);
}
console.log("catalogue check: ok");
