#include "base/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dravo {
namespace {

struct Case {
  std::string_view bytes;
  bool valid;
  std::size_t length;
  char32_t cp;
};

TEST(DecodeUtf8, WellFormedAndIllFormedSequences) {
  const Case cases[] = {
      {"A", true, 1, 0x41},
      {"\xC3\xA9", true, 2, 0xE9},
      {"\xE2\x82\xAC", true, 3, 0x20AC},
      {"\xF0\x9F\x98\x80", true, 4, 0x1F600},
      {"\xF4\x8F\xBF\xBF", true, 4, 0x10FFFF},
      {"\xEF\xBF\xBF", true, 3, 0xFFFF},
      // overlong forms, surrogates and values past U+10FFFF
      {"\xC0\x80", false, 1, 0xFFFD},
      {"\xC1\xBF", false, 1, 0xFFFD},
      {"\xE0\x80\x80", false, 1, 0xFFFD},
      {"\xF0\x80\x80\x80", false, 1, 0xFFFD},
      {"\xED\xA0\x80", false, 1, 0xFFFD},
      {"\xF4\x90\x80\x80", false, 1, 0xFFFD},
      {"\xF5\x80\x80\x80", false, 1, 0xFFFD},
      // a continuation byte alone, and sequences cut short: the maximal
      // ill-formed part is what came before the break
      {"\x80", false, 1, 0xFFFD},
      {"\xE2\x82", false, 2, 0xFFFD},
      {"\xE2\x82" "A", false, 2, 0xFFFD},
      {"\xF0\x9F\x98", false, 3, 0xFFFD},
      {"\xC3", false, 1, 0xFFFD},
  };
  for (const Case& c : cases) {
    const Utf8Char got = decode_utf8(c.bytes, 0);
    EXPECT_EQ(got.valid, c.valid) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(got.length, c.length) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(got.cp, c.cp) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(DecodeUtf8, ReadsAtAnOffsetAndRoundTripsWithAppend) {
  for (char32_t cp : {char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xD7FF},
                      char32_t{0xE000}, char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    std::string text = "x";
    append_utf8(text, cp);
    const Utf8Char got = decode_utf8(text, 1);
    EXPECT_TRUE(got.valid) << static_cast<unsigned>(cp);
    EXPECT_EQ(got.cp, cp);
    EXPECT_EQ(got.length, text.size() - 1);
  }
}

}  // namespace
}  // namespace dravo
