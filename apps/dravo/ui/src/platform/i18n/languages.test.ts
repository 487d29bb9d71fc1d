import { describe, expect, it } from "vitest";

import { initialLanguage, isLanguageId, language } from "./languages";

describe("languages", () => {
  it.each([
    // stored, browser languages, start
    [null, ["pt-BR", "en"], "pt"],
    [null, ["xx-YY"], "en"],
    [null, [], "en"],
    ["zz", ["de"], "de"],
    ["sv", ["de"], "sv"],
    [null, [" FR_ca ", "de"], "fr"],
    [null, ["x-klingon", "sl-SI"], "sl"],
  ] as const)("stored %s and browser %o start in %s", (stored, browser, id) => {
    expect(initialLanguage(stored, browser)).toBe(id);
  });

  it("an unknown id looks up as English and is not an id", () => {
    expect(language("xx").id).toBe("en");
    expect(isLanguageId("EN")).toBe(false);
    expect(language("cs").label).toBe("Čeština");
  });
});
