#include "coremodel/color/quoted_text.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace dravo {
namespace {

using namespace std::string_view_literals;

TEST(QuotedText, EscapesLikeAStringLiteral) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  const std::vector<Case> cases = {
      {"", R"("")"},
      {"plain #1", R"("plain #1")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\0x"sv, R"("\0x")"},
      {"\t\r\n", R"("\t\r\n")"},
      {"\x01\x1b\x7f", R"("\u{1}\u{1b}\u{7f}")"},
      {"'single'", R"("'single'")"},
      // Printable non-ASCII characters stay as they are.
      {"caf\u00e9 \u65e5\u672c \U0001F600", "\"caf\u00e9 \u65e5\u672c \U0001F600\""},
      // Combining (grapheme-extending) characters are escaped, also after a base letter.
      {"e\u0301", R"("e\u{301}")"},
      {"\u200d", R"("\u{200d}")"},      // zero-width joiner
      {"\u200b", R"("\u{200b}")"},      // zero-width space: a format character
      {"\u00a0\u2028\u2029", R"("\u{a0}\u{2028}\u{2029}")"},  // spaces and separators
      {"\u00ad", R"("\u{ad}")"},        // soft hyphen: a format character
      {"\ue000", R"("\u{e000}")"},      // private use
      {"\U000E0001", R"("\u{e0001}")"},  // language tag: format
      {"\xF0\x9F\x98", "\"\uFFFD\""},   // cut-off UTF-8 shows as the replacement character
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_text(c.text), c.want) << c.want;
}

TEST(QuotedText, AppendsToTheGivenText) {
  std::string out = "text ";
  quoted_text_append("x", out);
  EXPECT_EQ(out, "text \"x\"");
}

}  // namespace
}  // namespace dravo
