import { describe, expect, it } from "vitest";

import { commitFieldText, fieldText, readFieldNumber } from "./number_field";

describe("the number field's text", () => {
  it.each<["en" | "de" | "fr", number | null, number, string]>([
    ["en", 1234, 2, "1234"],
    ["de", 1234, 2, "1234"],
    ["fr", 1234567.5, 2, "1234567,5"],
    ["en", 2.5, 2, "2.5"],
    ["de", 2.5, 2, "2,5"],
    ["en", 1.23456, 2, "1.23"],
    ["en", 12.34, 1, "12.3"],
    ["en", -0.0001, 2, "0"],
    ["en", null, 2, ""],
  ])("in %s shows %s with %i decimals as %j", (lang, value, decimals, text) => {
    expect(fieldText(lang, value, decimals)).toBe(text);
  });

  it.each<["en" | "de" | "fr", string, number | null]>([
    ["en", "2.5", 2.5],
    ["de", "2,5", 2.5],
    ["de", "2.5", 2.5],
    ["fr", " 3,25 ", 3.25],
    ["en", "1 234", 1234],
    ["en", "\u22124", -4],
    ["en", ".5", 0.5],
    ["en", "1,5", null],
    ["en", "1,234", null],
    ["de", "1.234,5", null],
    ["en", "1e3", null],
    ["en", "Infinity", null],
    ["en", "0x10", null],
    ["en", "abc", null],
    ["en", "", null],
    ["en", "-", null],
  ])("in %s reads %j as %s", (lang, text, value) => {
    expect(readFieldNumber(lang, text)).toBe(value);
  });
});

describe("committing the field", () => {
  const limits = { min: 0.01, max: 100 };

  it.each<[string, "en" | "de", number | null, string, number | null]>([
    ["1234 in English left as shown", "en", 1234, "1234", null],
    ["1234 in German left as shown", "de", 1234, "1234", null],
    ["2,5 in German left as shown", "de", 2.5, "2,5", null],
    ["2.5 in English left as shown", "en", 2.5, "2.5", null],
    ["a value with more decimals than shown, left as shown", "en", 1.23456, "1.23", null],
    ["the same number typed anew", "de", 2.5, "2,50", null],
    ["a German decimal typed", "de", 2.5, "3,75", 3.75],
    ["a blank field given a value", "en", null, "2", 2],
    ["a blank field left blank", "en", null, "", null],
    ["an empty text", "en", 3, "", null],
    ["an unreadable text", "de", 3, "drei", null],
    ["a value below the minimum", "en", 3, "0", 0.01],
    ["a value above the maximum", "en", 3, "1000", 100],
    ["a value clamped onto the current one", "en", 100, "500", null],
  ])("%s", (_, lang, shown, typed, sent) => {
    expect(commitFieldText(lang, limits, shown, typed)).toBe(sent);
  });
});
