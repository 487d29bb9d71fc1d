// The message catalogues as files: the English sets, the other languages'
// files of each set, the plural forms each language carries, and the keys
// the page's code names. Used by the catalogue check and by the tests that
// make fixture catalogues.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";

export const LANGUAGE_TAGS = {
  bg: "bg-BG", cs: "cs-CZ", da: "da-DK", de: "de-DE", el: "el-GR", en: "en-US", es: "es-ES", et: "et-EE",
  fi: "fi-FI", fr: "fr-FR", ga: "ga-IE", hr: "hr-HR", hu: "hu-HU", it: "it-IT", lt: "lt-LT", lv: "lv-LV",
  mt: "mt-MT", nl: "nl-NL", pl: "pl-PL", pt: "pt-PT", ro: "ro-RO", sk: "sk-SK", sl: "sl-SI", sv: "sv-SE",
};

const EXTRA_FORMS = {
  cs: ["few", "many"], lt: ["few", "many"], pl: ["few", "many"], sk: ["few", "many"],
  es: ["many"], fr: ["many"], it: ["many"], pt: ["many"],
  hr: ["few"], ro: ["few"], lv: ["zero"], sl: ["two", "few"],
  ga: ["two", "few", "many"], mt: ["two", "few", "many"],
};

/** The plural forms a language's catalogue carries for each plural key. */
export function pluralForms(id) {
  return ["one", "other", ...(EXTRA_FORMS[id] ?? [])];
}

/**
 * Keys that read the same in every language, the first as the second: the
 * close button of a notice or toast is the language's Close, never a word
 * for throwing the work away.
 */
export const SAME_TEXT = [["cmd.dismiss", "common.close"]];

/** The whole numbers up to 1000 that the language's rules put in `category`. */
export function numbersIn(tag, category) {
  const rules = new Intl.PluralRules(tag);
  const found = [];
  for (let n = 0; n <= 1000; n++) if (rules.select(n) === category) found.push(n);
  return found;
}

const CATEGORY = /\.(zero|one|two|few|many|other)$/;
// Keys whose last segment only looks like a plural category.
const PLAIN = new Set([
  "ai.errClass.other", "conn.err.other", "reader.pptx.chart.other", "reader.xlsx.chart.other",
  "dravo.chart.blanks.zero", "dravo.opt.spin.two",
]);

/** The base keys of the English plural texts ("status.warnings" for "status.warnings.one" …). */
export function pluralBases(english) {
  const bases = new Set();
  for (const key of Object.keys(english))
    if (!PLAIN.has(key) && CATEGORY.test(key) && Object.hasOwn(english, key.replace(CATEGORY, ".other")))
      bases.add(key.replace(CATEGORY, ""));
  return bases;
}

/** The keys a language's file of a set must hold, in the English order. */
export function expectedKeys(english, id) {
  const bases = pluralBases(english);
  const keys = [];
  const done = new Set();
  for (const key of Object.keys(english)) {
    const base = PLAIN.has(key) ? null : key.replace(CATEGORY, "");
    if (base !== null && base !== key && bases.has(base)) {
      if (done.has(base)) continue;
      done.add(base);
      for (const form of pluralForms(id)) keys.push(`${base}.${form}`);
    } else keys.push(key);
  }
  return keys;
}

/** The English text a key of another language must match placeholders with. */
export function englishFor(english, key) {
  if (Object.hasOwn(english, key)) return english[key];
  return english[key.replace(CATEGORY, ".other")];
}

export function placeholders(text) {
  return [...new Set([...String(text).matchAll(/\{([A-Za-z0-9_]+)\}/g)].map((m) => m[1]))].sort();
}

export function readJson(path) {
  return JSON.parse(readFileSync(path, "utf8"));
}

/** The English sets of the page: { shared, dravo }. */
export function englishSets(i18nDir) {
  return {
    shared: { ...readJson(join(i18nDir, "shared.en.json")), ...readJson(join(i18nDir, "reader.en.json")) },
    dravo: readJson(join(i18nDir, "dravo.en.json")),
  };
}

function sourceFiles(dir, out = []) {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) sourceFiles(path, out);
    else if (/\.(ts|tsx)$/.test(name) && !/\.test\.tsx?$/.test(name)) out.push(path);
  }
  return out;
}

/** Every literal key the code names as t("…") or translate("…"), with where. */
export function keysInCode(srcDir) {
  const found = [];
  for (const file of sourceFiles(srcDir)) {
    const text = readFileSync(file, "utf8");
    for (const m of text.matchAll(/\b(?:t|translate)\(\s*(["'])([A-Za-z0-9_.]+)\1/g))
      found.push({ key: m[2], file: relative(srcDir, file) });
  }
  return found;
}

/** The other-language files of a set folder: [{ id, path }]. */
export function languageFiles(dir) {
  if (!existsSync(dir)) return [];
  return readdirSync(dir)
    .filter((n) => n.endsWith(".json"))
    .map((n) => ({ id: n.slice(0, -5), path: join(dir, n) }));
}
