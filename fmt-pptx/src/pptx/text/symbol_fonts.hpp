#pragma once
// The symbol fonts (Symbol, Wingdings, Wingdings 2 and 3, Webdings) draw
// their own pictures at the codes of ordinary letters: "l" in Wingdings is a
// black circle, "a" in Symbol an alpha, "}" in Wingdings 3 a triangle. A
// text in one of them is kept as the Unicode characters that those codes
// stand for, so that it reads and draws the same in any font. The one
// table of both directions' callers: the reader's bullets here, the page's
// runs through `dravo-tool ts-types --symbol-fonts`.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dravo::pptx {

enum class SymbolFont { symbol, wingdings, wingdings2, wingdings3, webdings };

// The codes 0x20 to 0xFF of a symbol font, each as the Unicode character it
// draws (0: none).
inline constexpr std::size_t kSymbolFontCodes = 0xE0;
using SymbolFontTable = std::array<char32_t, kSymbolFontCodes>;
const SymbolFontTable& symbol_font_table(SymbolFont font);

// The symbol font a typeface names ("Symbol", "Wingdings", "Wingdings 2",
// "Wingdings 3", "Webdings", in any case), or none.
std::optional<SymbolFont> symbol_font_of(std::string_view typeface);

// The text with every code of the font (0x20 to 0xFF, or the same codes at
// U+F020 to U+F0FF) as the character it draws; other characters unchanged.
std::string symbol_font_text(SymbolFont font, std::string_view utf8);

}  // namespace dravo::pptx
