import { describe, expect, it } from "vitest";

import { pickerEntries } from "./search";

const ids = (e: ReturnType<typeof pickerEntries>) => e.groups.flatMap((g) => g.languages.map((l) => l.id));

describe("the language pickers' search", () => {
  it.each([
    ["cest", ["cs"]],
    ["CEŠ", ["cs"]],
    ["sl", ["sk", "sl"]], // the id, and "Slovenčina" / "Slovenian" contain "sl"
    ["  german ", ["de"]],
    ["ελλ", ["el"]],
    ["qq", []],
  ] as const)("%s finds %o", (query, found) => {
    expect(ids(pickerEntries("en", query)).sort()).toEqual([...found].sort());
  });

  it("shows the current language first and groups the others by their own names' first letter", () => {
    const all = pickerEntries("de", "");
    expect(all.current?.id).toBe("de");
    expect(ids(all)).not.toContain("de");
    expect(ids(all)).toHaveLength(23);
    const letters = all.groups.map((g) => g.letter);
    expect(new Set(letters).size).toBe(letters.length);
    // Čeština sorts and groups under C beside the other C, not after Z.
    const c = all.groups.find((g) => g.letter === "C");
    expect(c?.languages.map((l) => l.id)).toEqual(["cs"]);
    // The English collator puts Greek before Cyrillic, both after Latin.
    expect(letters.slice(-2)).toEqual(["Ε", "Б"]);
  });

  it("leaves the current language out when it does not match", () => {
    expect(pickerEntries("de", "pol").current).toBeNull();
  });
});
