// Text in a symbol font (Symbol, Wingdings, Wingdings 2 and 3, Webdings) drawn as the characters its
// codes stand for, in an ordinary font: the page has neither font, and its
// letters would draw as themselves. The tables are the reader's own.
import { SYMBOL, WEBDINGS, WINGDINGS, WINGDINGS_2, WINGDINGS_3 } from "./symbol_fonts";

const TABLES = { "symbol": SYMBOL, "wingdings": WINGDINGS, "wingdings 2": WINGDINGS_2, "wingdings 3": WINGDINGS_3, "webdings": WEBDINGS } as const;

export type SymbolFont = keyof typeof TABLES;

/** The symbol font a typeface names, in any case, or null. */
export function symbolFontOf(typeface: string | null | undefined): SymbolFont | null {
  const t = typeface?.toLowerCase();
  return t !== undefined && Object.prototype.hasOwnProperty.call(TABLES, t) ? (t as SymbolFont) : null;
}

/** The text with each of the font's codes (0x20 to 0xFF, or U+F020 to U+F0FF) as the character it draws. */
export function symbolFontText(font: SymbolFont, text: string): string {
  const table = TABLES[font];
  let out = "";
  for (const ch of text) {
    const c = ch.codePointAt(0)!;
    const code = c >= 0xf020 && c <= 0xf0ff ? c - 0xf000 : c;
    const to = code >= 0x20 && code <= 0xff ? table[code - 0x20] ?? 0 : 0;
    out += to ? String.fromCodePoint(to) : ch;
  }
  return out;
}
