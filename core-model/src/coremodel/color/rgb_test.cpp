/*
 * Checks formatting against fixed strings, then formatting and parsing against each other, then
 * parsing alone against a table of accepted and refused texts. Failures are compared through
 * color_error_message, so the table covers the parser and the message wording together.
 */
#include "coremodel/color/rgb.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dravo {
namespace {

TEST(Rgb, FormatsSixUpperCaseDigits) {
  EXPECT_EQ(format_hex_color({255, 0, 0}), "FF0000");
  EXPECT_EQ(format_hex_color({10, 10, 10}), "0A0A0A");
  EXPECT_EQ(format_hex_color({0x44, 0x72, 0xC4}), "4472C4");
  // Starting from a non-empty string shows that appending keeps what is there, and black shows
  // that zero channels keep both digits.
  std::string out = "x";
  format_hex_color_append({0, 0, 0}, out);
  EXPECT_EQ(out, "x000000");
}

// Each channel runs through all 256 values, and the three differ in every pass, so swapped
// channels would be noticed: v = 1 gives 1, 254 and 91.
TEST(Rgb, EveryChannelValueRoundTrips) {
  for (int v = 0; v < 256; ++v) {
    Rgb c{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(255 - v),
          static_cast<std::uint8_t>(v ^ 0x5A)};
    auto back = parse_hex_color(format_hex_color(c));
    // An assertion rather than an expectation, because the next line dereferences the result.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c);
  }
}

TEST(Rgb, ParseTable) {
  // The expected error is the message text, not a ColorError, so a row states what a reader of the
  // message would see.
  struct Case {
    std::string_view text;
    std::expected<Rgb, std::string> want;
  };
  const Rgb orange{0xFF, 0x80, 0x00};
  const std::vector<Case> cases = {
      {"ff8000", orange},
      {"#FF8000", orange},
      {"12FF8000", orange},
      {"#zzFF8000", std::unexpected(R"(invalid character in hex color "#zzFF8000")")},
      {"#4472c4", Rgb{0x44, 0x72, 0xC4}},
      {"FF4472C4", Rgb{0x44, 0x72, 0xC4}},
      {"#FF80", std::unexpected(R"(invalid hex color length 4 in "#FF80": expected 6 or 8 hex digits)")},
      {"#12345", std::unexpected(R"(invalid hex color length 5 in "#12345": expected 6 or 8 hex digits)")},
      {"", std::unexpected(R"(invalid hex color length 0 in "": expected 6 or 8 hex digits)")},
      {"#", std::unexpected(R"(invalid hex color length 0 in "#": expected 6 or 8 hex digits)")},
      {"FF80001", std::unexpected(R"(invalid hex color length 7 in "FF80001": expected 6 or 8 hex digits)")},
      {"#GG0000", std::unexpected(R"(invalid character in hex color "#GG0000")")},
      {"##FF0000", std::unexpected(R"(invalid character in hex color "##FF0000")")},
      {"FF 000", std::unexpected(R"(invalid character in hex color "FF 000")")},
      {"12345G", std::unexpected(R"(invalid character in hex color "12345G")")},
      // The character test comes before the length test.
      {"#G", std::unexpected(R"(invalid character in hex color "#G")")},
      // The quoted text is escaped like a string literal.
      {"FF\t0000", std::unexpected(R"(invalid character in hex color "FF\t0000")")},
      {"\"FF0000\"", std::unexpected(R"(invalid character in hex color "\"FF0000\"")")},
      {"#FF00\u00e90", std::unexpected("invalid character in hex color \"#FF00\u00e90\"")},
      {"FF0000\u0301", std::unexpected(R"(invalid character in hex color "FF0000\u{301}")")},
  };
  for (const auto& c : cases) {
    auto got = parse_hex_color(c.text);
    if (c.want) {
      ASSERT_TRUE(got.has_value()) << c.text;
      EXPECT_EQ(*got, *c.want) << c.text;
    } else {
      ASSERT_FALSE(got.has_value()) << c.text;
      // The message depends on the error's kind, its text and, for a bad length, its digit count,
      // so one comparison checks them all.
      EXPECT_EQ(color_error_message(got.error()), c.want.error()) << c.text;
    }
  }
}

}  // namespace
}  // namespace dravo
