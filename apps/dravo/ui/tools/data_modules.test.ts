// The shipped form of the page's data modules: the catalogues and the
// generated tables as JSON text parsed when the module runs, holding the
// same values as their sources, in the same order.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

import { jsonTextModule, tableTextModule } from "./data-modules.mjs";
import { builtInTableStyles } from "../src/render/scene/builtin_table_styles";
import dravoEnglish from "../src/platform/i18n/dravo.en.json";
import { loadModuleText as load } from "../test/module_text";

describe("a catalogue as JSON text", () => {
  it.each([
    ["plain", "Folie einfügen"],
    ["quotes", `l'"a" „x“`],
    ["backslash", "C:\\Temp"],
    ["lines and template marks", "Schritt 1\nSchritt 2 `${x}`"],
    ["line separators", "a\u2028b\u2029c"],
  ])("reads %s back as written", async (key, text) => {
    const code = jsonTextModule({ first: "1", [key]: text, last: "2" });
    expect(code).toMatch(/^export default JSON\.parse\(/);
    const module = await load(code);
    expect(Object.keys(module)).toEqual(["default"]);
    expect(Object.keys(module.default as object)).toEqual(["first", key, "last"]);
    expect(module.default).toEqual({ first: "1", [key]: text, last: "2" });
  });

  it("holds the whole English catalogue", async () => {
    expect((await load(jsonTextModule(dravoEnglish))).default).toEqual(dravoEnglish);
  });
});

describe("a generated table as JSON text", () => {
  const source = readFileSync(fileURLToPath(new URL("../src/render/scene/builtin_table_styles.ts", import.meta.url)), "utf8");

  it("exports the built-in table styles under their name, equal to the source", async () => {
    const module = await load(tableTextModule(source));
    expect(Object.keys(module)).toEqual(["builtInTableStyles"]);
    expect(module.builtInTableStyles).toEqual(builtInTableStyles);
  });

  it.each([
    ["no exported constant", "const a = [1];\n"],
    ["a literal that calls out", "export const a: number[] = [globalThis.process.exit()];\n"],
  ])("refuses %s", (_name, code) => {
    expect(() => tableTextModule(code)).toThrow();
  });
});
