// The English catalogue texts against the texts the design documents give
// them: every pair of a catalogue key and its English text that the
// documents quote must equal the page's English catalogue, or be listed in
// tools/texts-reviewed.json with the reason it differs, as
// { "key": { "text": "the document's text", "reason": "…" } }.
//
//   node tools/check-texts.mjs --docs DIR [--reviewed FILE] [--list]
//
// DIR holds the design documents (Markdown). A pair is written in one of
// these forms, all on one line:
//   "Text" ("key" …)              the text, then its key in brackets
//   "key" ("Text")                the key, then its text in brackets
//   "key" "Text", "key": "Text", "key" = "Text", "key" … (English "Text",
//   "key", singular "Text"
//   ("key", "Text")               inside a bracket, key then text
//   | "key" | "Text" |             a table row, under a column named English
// A key may stand in code quotes (`key`) as well. A key is one of the
// English catalogues (a plural key by its "other" form, a reader code such
// as "pptx.color.preset" by its "reader." key).
// A key-like string of a family the catalogues have that is in none of
// them is reported as missing. Each failure names the document line.
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { englishSets, readJson } from "./catalogues.mjs";

const ui = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const args = process.argv.slice(2);
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const docs = option("--docs");
if (!docs || !existsSync(docs)) {
  console.error(`check-texts: the design documents are missing (${docs ?? "no --docs given"})`);
  process.exit(1);
}
const reviewedFile = resolve(option("--reviewed") ?? join(ui, "tools", "texts-reviewed.json"));
const reviewed = readJson(reviewedFile);

const sets = englishSets(join(ui, "src", "platform", "i18n"));
const english = { ...sets.shared, ...sets.dravo };
const families = new Set(Object.keys(english).map((k) => k.split(".")[0]));

/** The catalogue key a quoted key names, or null. */
export function catalogueKey(s) {
  for (const k of [s, `${s}.other`, `reader.${s}`]) if (Object.hasOwn(english, k)) return k;
  return null;
}
const keyLike = (s) => /^[a-z][a-zA-Z0-9]*(\.[a-zA-Z0-9_]+)+$/.test(s) && families.has(s.split(".")[0]);
const isKey = (s) => catalogueKey(s) !== null || keyLike(s);
// Texts that are values, not words shown: option values, colours, symbols.
const valueLike = (s) => /^[a-z][\w-]*$/.test(s) || /^#[0-9a-f]{3,8}$/i.test(s) || /^(\P{L}{1,3}|\p{L}[−+])$/u.test(s);
const unquote = (s) => s.replace(/\\(.)/g, "$1");

/** Every quoted pair of one document: [{ key, text, line }]. */
export function pairsOf(source) {
  const pairs = [];
  let header = null;
  source.split("\n").forEach((line, li) => {
    const add = (key, text) => pairs.push({ key, text: unquote(text), line: li + 1 });
    if (line.startsWith("|")) {
      const cells = line.split("|").slice(1, -1).map((c) => c.trim());
      if (header === null) header = cells;
      else if (!/^-/.test(cells[0] ?? ""))
        cells.forEach((cell, ci) => {
          const k = /^["`]([^"`]*)["`]( with \{\w+\})?$/.exec(cell);
          const v = /^"((?:[^"\\]|\\.)*)"$/.exec(cells[ci + 1] ?? "");
          if (k && v && isKey(k[1]) && /English|^text$/i.test(header[ci + 1] ?? "")) add(k[1], v[1]);
        });
    } else header = null;
    // Quoted strings, and keys in code quotes (`conn.help`), which are never texts.
    const q = [...line.matchAll(/"((?:[^"\\]|\\.)*)"|`([^`]*)`/g)]
      .map((m) => ({ s: m[1] === undefined ? m[2] : unquote(m[1]), raw: m[1] ?? m[2], code: m[1] === undefined, a: m.index, b: m.index + m[0].length }))
      .filter((x) => !x.code || isKey(x.s));
    for (let j = 0; j < q.length; j++) {
      const k = q[j];
      if (!isKey(k.s)) continue;
      const prev = q[j - 1];
      const next = q[j + 1];
      if (prev && !isKey(prev.s) && line.slice(prev.b, k.a) === " (" && !valueLike(prev.s)) {
        // "Off", "Low" and "High" ("…off" to "…high"): a list, not a pair
        const before = q[j - 2];
        if (!(before && /^(, | and | or | to )$/.test(line.slice(before.b, prev.a)))) add(k.s, prev.raw);
      }
      if (!next || isKey(next.s)) continue;
      const gap = line.slice(k.b, next.a);
      const after = line[next.b] ?? "";
      if (line.startsWith("|") && / \| $/.test(gap)) continue;
      const open = line.slice(0, k.a);
      if ((gap === " (" && after === ")") || gap === " " || gap === ": " || gap === " = " || /^[^"()]{0,20}(\(|, )English $/.test(gap))
        add(k.s, next.raw);
      else if (gap === ", singular ") add(`${k.s}.one`, next.raw);
      else if (gap === ", " && /[),]/.test(after) && open.lastIndexOf("(") > open.lastIndexOf(")") && !valueLike(next.s))
        add(k.s, next.raw);
    }
  });
  return pairs;
}

const failures = [];
const seen = new Set();
const files = readdirSync(docs).filter((n) => n.endsWith(".md")).sort();
let count = 0;
for (const name of files) {
  for (const { key, text, line } of pairsOf(readFileSync(join(docs, name), "utf8"))) {
    count++;
    const ours = catalogueKey(key);
    const note = reviewed[ours ?? key];
    if (note && note.text === text) {
      seen.add(ours ?? key);
      continue;
    }
    if (ours === null) failures.push(`${name}:${line}: "${key}" ("${text}") is in no English catalogue`);
    else if (english[ours] !== text) failures.push(`${name}:${line}: "${ours}" reads "${english[ours]}", the document "${text}"`);
  }
}
for (const key of Object.keys(reviewed))
  if (!seen.has(key)) failures.push(`${reviewedFile}: "${key}" is listed but no document quotes it with that text any more`);

if (args.includes("--list")) console.log(`${count} quoted pairs in ${files.length} documents`);
if (failures.length) {
  console.error(failures.join("\n"));
  process.exit(1);
}
