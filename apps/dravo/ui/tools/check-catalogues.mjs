// The catalogue check: every key the code names is in English; every other
// language's file of a set holds exactly the English keys, in the English
// order, with its plural forms, and the same placeholders; no text is
// empty; a text equals its English only where the reviewed list allows it;
// the texts of a language with a script of its own are written in it; the
// plural forms agree with the platform's rules, and a form that stands for
// more than one number names the {count}; the reader texts equal the
// generated ones; two keys of one group (a menu, gallery or dialog) whose
// English differs never read the same but where listed below; a notice's
// close button reads as the language's Close; French sets no-break spaces
// where its typography asks; with --dist, the built page names no chunk
// after a language but that language's catalogues.
//
//   node tools/check-catalogues.mjs [--catalogues DIR] [--tool DRAVO_TOOL] [--src SRC] [--dist DIST] [--complete]
//
// DIR holds one folder per set (shared/, dravo/) of "<id>.json" files; it
// defaults to the shipped src/platform/i18n/locales. With --tool, the reader texts
// are compared with what `dravo-tool ts-types --reader-catalogue` prints
// now. SRC is the code to scan for keys (the page's src/). With
// --complete, every language but English must have both files. DIST is a
// built page (its assets/). Each failure names file and key.
import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import {
  LANGUAGE_TAGS, SAME_TEXT, englishFor, englishSets, expectedKeys, keysInCode, languageFiles, placeholders, numbersIn, pluralBases, pluralForms, readJson,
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
const dist = option("--dist");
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

const bases = { shared: pluralBases(english.shared), dravo: pluralBases(english.dravo) };
/** The plural key and category a key of a set is a form of, or null. */
function pluralForm(set, key) {
  const dot = key.lastIndexOf(".");
  const base = key.slice(0, dot);
  return bases[set].has(base) ? { base, category: key.slice(dot + 1) } : null;
}
const categoryNumbers = new Map();
const numbersOf = (id, category) => {
  const at = `${id}.${category}`;
  if (!categoryNumbers.has(at)) categoryNumbers.set(at, numbersIn(LANGUAGE_TAGS[id], category));
  return categoryNumbers.get(at);
};

// Each language's files as read: { id: { set: { dict, file } } }.
const loaded = {};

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
    (loaded[id] ??= {})[set] = { dict, file };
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
      const form = pluralForm(set, key);
      if (form) {
        // A form takes the placeholders of the English plural; it may leave
        // the count out only where its category is one number alone.
        const numbers = numbersOf(id, form.category);
        const a = placeholders(english[set][`${form.base}.other`]).filter((p) => p !== "count").join(", ");
        const b = placeholders(text).filter((p) => p !== "count").join(", ");
        if (a !== b) fail(file, key, `placeholders {${b}} where English has {${a}}`);
        if (numbers.length > 1 && !placeholders(text).includes("count"))
          fail(file, key, `no {count}, but "${form.category}" also stands for ${numbers.filter((n) => n !== 1).slice(0, 3).join(", ")}, …`);
      } else {
        const a = placeholders(englishText).join(", ");
        const b = placeholders(text).join(", ");
        if (a !== b) fail(file, key, `placeholders {${b}} where English has {${a}}`);
      }
      if (id === "fr" && (/[ \t][:;?!]/.test(text) || (text.includes("«") && /« | »/.test(text))))
        fail(file, key, "a plain space before a colon, semicolon, question or exclamation mark or inside guillemets (a no-break one there)");
      if (text === englishText && lettersOf(text).length > 0 && !mayReadAsEnglish(id, key))
        fail(file, key, "the English text (not in src/platform/i18n/same-as-english.json)");
      const script = SCRIPTS[id];
      if (script && lettersOf(text).length > 0 && !lettersOf(text).some((c) => script.test(c)) && !mayReadAsEnglish(id, key))
        fail(file, key, "no letter of the language's script");
    }
  }
}

// Keys of one group that may read alike although their English differs:
// the two are never shown together, or name one thing, or the language
// has one form for the singular and the plural. Each entry holds in the
// languages it names (in every language without them).
const MAY_READ_ALIKE = [
  // a transition's side and an exit's direction, never in one menu
  { keys: ["dravo.dir.left", "dravo.dir.toLeft"] },
  { keys: ["dravo.dir.right", "dravo.dir.toRight"] },
  // the menu of custom shows and the name a new one gets
  { keys: ["dravo.custom.menu", "dravo.custom.defaultName"] },
  // a button and the title of the dialog it opens
  { keys: ["dravo.setup.titleDots", "dravo.setup.title"] },
  // the show's window and the group or button that starts it, where the
  // language calls the show a presentation
  { keys: ["dravo.slideShow", "dravo.presentation"], languages: ["cs", "it", "sk"] },
  { keys: ["dravo.presentation", "dravo.present"], languages: ["el", "ro"] },
  // a group of the chart type dialog and one of the Chart Design tab
  { keys: ["dravo.chart.chartType", "dravo.chart.type"], languages: ["da", "fr"] },
  // both the speaker notes
  { keys: ["dravo.notes", "dravo.speakerNotes"], languages: ["fr"] },
  // the Table Layout tab and the Arrange button of the Home and Shape Format tabs
  { keys: ["dravo.tableLayout", "dravo.arrange"], languages: ["hu"] },
  // the Insert tab's picture and the presenter console's slide timer
  { keys: ["dravo.picture", "dravo.slideTime"], languages: ["sv"] },
  // one form for one and for many
  { keys: ["dravo.slides", "dravo.slideTime"], languages: ["da"] },
  { keys: ["ai.settings.actions", "ai.settings.actionsAction"], languages: ["cs"] },
  { keys: ["dravo.fmtPane.border", "dravo.fmtPane.borderSide"], languages: ["cs"] },
  { keys: ["dravo.animations", "dravo.animation"], languages: ["cs"] },
  { keys: ["dravo.master.sampleFooter", "dravo.master.phFooter", "dravo.master.footers"], languages: ["cs", "it"] },
  { keys: ["dravo.custom.menu", "dravo.custom.shows", "dravo.custom.title", "dravo.custom.defaultName"], languages: ["cs"] },
  { keys: ["dravo.custom.titleDots", "dravo.custom.customShowDots"], languages: ["cs"] },
];
// Keys of different groups shown side by side that must never read alike.
const NEVER_ALIKE = [
  ["cmd.dismiss", "recovery.discard"],
  ["dravo.record", "cmd.save"],
];

/** English as a reader tells two texts apart: not by case, articles, "&" or trailing dots. */
const englishSense = (text) =>
  String(text).toLowerCase().replace(/&/g, " and ").replace(/…|\.\.\./g, " ").replace(/\b(a|an|the)\b/g, " ")
    .replace(/[^\p{L}\p{N}{} ]/gu, " ").split(/\s+/).filter(Boolean).join(" ");
const alikeAllowed = (id, keys) =>
  MAY_READ_ALIKE.some((entry) => (entry.languages ?? [id]).includes(id) && keys.every((key) => entry.keys.includes(key)));

for (const [id, sets] of Object.entries(loaded)) {
  const tag = LANGUAGE_TAGS[id];
  const textOf = (key) => {
    for (const { dict, file } of Object.values(sets)) if (typeof dict[key] === "string") return { text: dict[key], file };
    return null;
  };
  for (const [key, as] of SAME_TEXT) {
    const a = textOf(key);
    const b = textOf(as);
    if (a && b && a.text !== b.text) fail(a.file, key, `"${a.text}" where it reads as ${as} ("${b.text}")`);
  }
  for (const [key, other] of NEVER_ALIKE) {
    const a = textOf(key);
    const b = textOf(other);
    if (a && b && a.text.trim().toLocaleLowerCase(tag) === b.text.trim().toLocaleLowerCase(tag))
      fail(a.file, key, `reads "${a.text}" as ${other} does`);
  }
  for (const [set, { dict, file }] of Object.entries(sets)) {
    const groups = new Map();
    for (const [key, text] of Object.entries(dict)) {
      if (typeof text !== "string" || !Object.hasOwn(english[set], key) || pluralForm(set, key)) continue;
      const at = `${key.slice(0, key.lastIndexOf("."))}\u0000${text.trim().toLocaleLowerCase(tag)}`;
      groups.set(at, [...(groups.get(at) ?? []), key]);
    }
    for (const keys of groups.values()) {
      if (keys.length < 2 || new Set(keys.map((key) => englishSense(english[set][key]))).size < 2 || alikeAllowed(id, keys)) continue;
      fail(file, keys[0], `reads "${dict[keys[0]]}" as ${keys.slice(1).join(", ")} of its group, where English has ${keys.map((key) => `"${english[set][key]}"`).join(", ")}`);
    }
  }
}

// The languages whose catalogues are built into the page.
const BUILT_IN = new Set(["en", "de"]);
if (dist) {
  const assets = join(dist, "assets");
  const chunks = {};
  for (const name of existsSync(assets) ? readdirSync(assets) : []) {
    const named = /^([a-z]{2})-[\w-]+\.js$/.exec(name);
    if (!named || !Object.hasOwn(LANGUAGE_TAGS, named[1])) continue;
    if (readFileSync(join(assets, name), "utf8").startsWith("const messages={")) (chunks[named[1]] ??= []).push(name);
    else fail(join(assets, name), named[1], "a chunk named after a language that is none of its catalogues");
  }
  if (complete)
    for (const id of Object.keys(LANGUAGE_TAGS)) {
      const want = BUILT_IN.has(id) ? 0 : 2;
      if ((chunks[id] ?? []).length !== want) fail(assets, id, `${(chunks[id] ?? []).length} catalogue chunks where the page loads ${want}`);
    }
}

if (failures.length > 0) {
  for (const f of failures) console.error(f);
  console.error(`catalogue check: ${failures.length} problem(s)`);
  process.exit(1);
}
console.log("catalogue check: ok");
