import { describe, expect, it } from "vitest";

import { LANGUAGES } from "./languages";
import { Translator } from "./translator";

describe("the translator", () => {
  const tr = new Translator();
  tr.extend({
    en: { hello: "Hello {name}", "files.one": "{count} file", "files.other": "{count} files", plain: "Plain {count}" },
    pl: {
      "files.one": "{count} plik",
      "files.few": "{count} pliki",
      "files.many": "{count} plików",
      "files.other": "{count} pliku",
    },
    de: { hello: "Hallo {name}" },
  });

  it.each([
    // language, key, params, text
    ["pl", "files", { count: 1 }, "1 plik"],
    ["pl", "files", { count: 2 }, "2 pliki"],
    ["pl", "files", { count: 5 }, "5 plików"],
    ["pl", "files", { count: 22 }, "22 pliki"],
    ["pl", "files", { count: 1.5 }, "1.5 pliku"],
    ["en", "files", { count: 1 }, "1 file"],
    ["en", "files", { count: 0 }, "0 files"],
    ["de", "hello", { name: "Ada" }, "Hallo Ada"],
    // German has no "files": English, with English plural rules.
    ["de", "files", { count: 1 }, "1 file"],
    ["en", "plain", { count: 3 }, "Plain 3"],
    ["en", "hello", {}, "Hello {name}"],
    ["en", "hello", undefined, "Hello {name}"],
    ["en", "missing.key", { name: "x" }, "missing.key"],
    ["xx", "hello", { name: "Bo" }, "Hello Bo"],
  ] as const)("%s %s %o gives %s", (lang, key, params, text) => {
    expect(tr.translate(lang, key, params)).toBe(text);
  });

  it("fills only placeholder names of letters, digits and underscores that are parameters", () => {
    tr.extend({ en: { odd: "{a_1} {b-c} {} {missing} {a_1}" } });
    expect(tr.translate("en", "odd", { a_1: 7, "b-c": "no" })).toBe("7 {b-c} {} {missing} 7");
  });

  it("later extensions add keys and override equal ones", () => {
    const t2 = new Translator();
    t2.extend({ en: { a: "1", b: "2" } });
    t2.extend({ en: { b: "3", c: "4" } });
    expect([t2.translate("en", "a"), t2.translate("en", "b"), t2.translate("en", "c")]).toEqual(["1", "3", "4"]);
    expect(t2.has("en", "c")).toBe(true);
    expect(t2.has("en", "files")).toBe(false);
    expect(tr.has("en", "files")).toBe(true);
  });

  it("picks the platform's plural category for 0 to 200 in every language", () => {
    for (const l of LANGUAGES) {
      const rules = new Intl.PluralRules(l.tag);
      for (let n = 0; n <= 200; n++) expect(tr.pluralCategory(l.id, n), `${l.id} ${n}`).toBe(rules.select(n));
    }
  });
});
