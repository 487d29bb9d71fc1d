// The page's data modules as the page ships them: the catalogues (JSON
// files under src) and the generated tables named here, each one constant
// written as JSON text that the module parses when it runs. A script
// engine reads a long string and JSON.parse far sooner than the same data
// as an object literal (code it must compile), and the page reads its
// catalogues and tables before its first paint.

import { runInNewContext } from "node:vm";

const SOURCE_JSON = /[\\/]src[\\/].*\.json$/;
// Generated modules that are one exported constant and a type import:
// "export const NAME: TYPE = LITERAL;" after their header.
const GENERATED_TABLES = /[\\/]src[\\/]render[\\/]scene[\\/]builtin_table_styles\.ts$/;
const CONSTANT = /^export const ([A-Za-z_$][\w$]*)\s*:[^=]+=\s*/m;

/** A module whose default export is `data`, parsed from its JSON text when the module runs. */
export function jsonTextModule(data) {
  return `export default JSON.parse(${JSON.stringify(JSON.stringify(data))});\n`;
}

/** The generated table module `code` as "export const NAME = JSON.parse(…)"; throws when it is not one constant. */
export function tableTextModule(code) {
  const m = CONSTANT.exec(code);
  if (!m) throw new Error("a generated table module must export one constant");
  const literal = code.slice(m.index + m[0].length).trim().replace(/;$/, "");
  // The literal is data only (the generator writes JSON values); it is
  // read in a context of its own with nothing to reach.
  const data = runInNewContext(`(${literal})`, Object.create(null), { timeout: 5000 });
  return `export const ${m[1]} = JSON.parse(${JSON.stringify(JSON.stringify(data))});\n`;
}

/** The Vite plugin: JSON files under src, and the generated tables, as JSON text. */
export function dataModules() {
  return {
    name: "dravo-data-modules",
    enforce: "pre",
    transform(code, id) {
      const path = id.split("?")[0];
      if (id.includes("?")) return null;
      if (SOURCE_JSON.test(path)) return { code: jsonTextModule(JSON.parse(code)), moduleType: "js", map: null };
      if (GENERATED_TABLES.test(path)) return { code: tableTextModule(code), map: null };
      return null;
    },
  };
}
