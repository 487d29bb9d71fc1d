// The shipped form of a lazily loaded catalogue: one constant object,
// exported as the default and nothing else, each text quoted by what it
// holds, and the same texts when the module is loaded.
import { describe, expect, it } from "vitest";

import { localeModule } from "./locale-chunks.mjs";
import { loadModuleText as load } from "../test/module_text";

describe("a catalogue module", () => {
  it.each([
    ["plain", "Folie einfügen", '"plain":"Folie einfügen"'],
    ["double quotes", 'Nach „x“ suchen: "{name}"', `"double quotes":'Nach „x“ suchen: "{name}"'`],
    ["both quotes", `l'"a"`, `"both quotes":'l\\'"a"'`],
    ["backslash", "C:\\Temp", '"backslash":"C:\\\\Temp"'],
    ["lines", "Schritt 1\nSchritt 2 `${x}`", '"lines":`Schritt 1\nSchritt 2 \\`\\${x}\\``'],
  ])("writes %s as the text asks and reads it back", async (key, text, written) => {
    const code = localeModule({ [key]: text });
    expect(code).toContain(written);
    const module = await load(code);
    expect(Object.keys(module)).toEqual(["default"]);
    expect(module.default).toEqual({ [key]: text });
  });

  it("keeps the keys in the file's order", async () => {
    const texts = { "b.z": "zwei", "a.y": "eins", "c.x": "drei" };
    const code = localeModule(texts);
    expect(code).toBe('const messages={"b.z":"zwei","a.y":"eins","c.x":"drei"};\nexport default messages;\n');
    expect(Object.keys((await load(code)).default as object)).toEqual(["b.z", "a.y", "c.x"]);
  });
});
