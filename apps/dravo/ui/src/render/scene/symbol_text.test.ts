import { describe, expect, it } from "vitest";

import { symbolFontOf, symbolFontText } from "./symbol_text";
import { SYMBOL, WEBDINGS, WINGDINGS, WINGDINGS_2, WINGDINGS_3 } from "./symbol_fonts";

describe("symbol fonts", () => {
  it("every table covers the codes 0x20 to 0xFF", () => {
    for (const table of [SYMBOL, WINGDINGS, WINGDINGS_2, WINGDINGS_3, WEBDINGS]) expect(table).toHaveLength(0xe0);
  });

  // The bullets decks use, written as the code or as the font's private-use character.
  it.each<[string, string, string]>([
    ["Wingdings 3", "\uF07D", "\u{1F782}"],
    ["wingdings 3", "u", "\u25B6"],
    ["Wingdings 3", "p", "\u25B2"],
    ["Wingdings 2", "\uF097", "\u2981"],
    ["Wingdings 2", "\uF098", "\u25CF"],
    ["Wingdings 2", "P", "\u{1F5F8}"],
    ["WEBDINGS", "a", "\u2714"],
    ["Webdings", "4", "\u23F5"],
    ["Wingdings", "l", "\u25CF"],
    ["Wingdings 3", "\uF07F", "\uF07F"],
  ])("%s %j draws %j", (face, text, want) => {
    const font = symbolFontOf(face);
    expect(font).not.toBeNull();
    expect(symbolFontText(font!, text)).toBe(want);
  });

  it.each(["Wingdings 4", "Arial", "", null, undefined, "constructor"])("%j is no symbol font", (face) => {
    expect(symbolFontOf(face)).toBeNull();
  });
});
