// Escaping written JSON in place gives what the JSON writer's string
// escaping gives, at every position relative to the eight-byte steps.
#include "core/doc/json_text.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "json/writer.hpp"

namespace dravo::core {
namespace {

// append_string writes the quotation marks as well, so the first and last characters are cut off:
// a lone quote comes out as four characters, of which the middle two remain.
std::string expected_escape(std::string_view text) {
  std::string out;
  json::append_string(out, text);
  return out.substr(1, out.size() - 2);
}

std::string in_place(std::string_view prefix, std::string_view text) {
  std::string buffer(prefix);
  buffer += text;
  escape_json_in_place(buffer, prefix.size());
  // The text grows inside the same buffer, so the bytes before the starting offset are checked to
  // be untouched too.
  EXPECT_EQ(buffer.substr(0, prefix.size()), prefix);
  return buffer.substr(prefix.size());
}

TEST(EscapeInPlace, MatchesTheWritersEscapes) {
  std::string every_byte;
  for (int c = 0; c < 256; ++c) every_byte.push_back(static_cast<char>(c));
  const std::string cases[] = {"",
                               "plain text without escapes, longer than one step",
                               R"({"key":"va\"lue","list":[1,2]})",
                               "\"",
                               "\\\\",
                               "ends with a quote\"",
                               "\x01\x1f\x7f\b\t\n\f\r x",
                               "ünïcødé € \xF0\x9F\x98\x80 \"q\"",
                               every_byte,
                               std::string(100, '"')};
  for (const std::string& text : cases) {
    // Shifts 0 to 7 start the text at each remainder by eight; 8 puts one whole step before it.
    for (std::size_t shift = 0; shift < 9; ++shift) {
      const std::string prefix(shift, 'p');
      EXPECT_EQ(in_place(prefix, text), expected_escape(text)) << text << " after " << shift;
    }
  }
  std::mt19937_64 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::string text(rng() % 300, ' ');
    // About one byte in four falls in 0x10 to 0x33, a range with control characters and the
    // quotation mark, so escapes are frequent; the others can be any byte, valid UTF-8 or not.
    for (char& c : text) c = static_cast<char>(rng() % 4 == 0 ? rng() % 0x24 + 0x10 : rng());
    EXPECT_EQ(in_place("{", text), expected_escape(text));
  }
}

}  // namespace
}  // namespace dravo::core
