// The lazily loaded catalogues as the page ships them: one module per
// language and set ("assets/<id>-<hash>.js"), which declares one constant
// object of key → text and exports it as its default, nothing else. Each
// text is written double-quoted, single-quoted when it holds a double
// quote, or as a template string when it holds a line break; the bundler's
// own output would quote every text one way.

import { readFileSync } from "node:fs";

const LOCALE_MODULE = /[\\/](shared|dravo)[\\/]([a-z]{2})\.json$/;

function quoted(text) {
  if (text.includes("\n") || text.includes("\r"))
    return "`" + text.replace(/[\\`]/g, "\\$&").replace(/\$\{/g, "\\${") + "`";
  const quote = text.includes('"') ? "'" : '"';
  const escape = new RegExp(`[\\\\${quote}\\u2028\\u2029]`, "g");
  return (
    quote +
    text.replace(escape, (c) => (c === "\u2028" ? "\\u2028" : c === "\u2029" ? "\\u2029" : "\\" + c)) +
    quote
  );
}

/** The module text of one catalogue: its keys in the file's order. */
export function localeModule(dictionary) {
  const entries = Object.entries(dictionary).map(([key, text]) => `${JSON.stringify(key)}:${quoted(String(text))}`);
  return `const messages={${entries.join(",")}};\nexport default messages;\n`;
}

/** The Vite plugin: the catalogue chunks written by `localeModule` from their JSON. */
export function localeChunks() {
  return {
    name: "dravo-locale-chunks",
    generateBundle(_options, bundle) {
      for (const chunk of Object.values(bundle)) {
        if (chunk.type !== "chunk" || !chunk.isDynamicEntry || !chunk.facadeModuleId) continue;
        const path = chunk.facadeModuleId.split("?")[0];
        if (LOCALE_MODULE.test(path) && chunk.moduleIds.length === 1)
          chunk.code = localeModule(JSON.parse(readFileSync(path, "utf8")));
      }
    },
  };
}
