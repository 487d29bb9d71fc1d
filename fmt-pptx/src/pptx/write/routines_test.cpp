/*
 * Pins the integer limits and the edges of the control ranges.
 */
#include "pptx/write/routines.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace dravo::pptx {
namespace {

TEST(FormatI64, DecimalText) {
  EXPECT_EQ(format_i64(0), "0");
  EXPECT_EQ(format_i64(-10), "-10");
  EXPECT_EQ(format_i64(12700), "12700");
  EXPECT_EQ(format_i64(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(format_i64(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(StripControlChars, C0DelAndC1Dropped) {
  EXPECT_EQ(strip_control_chars("a\tb"), "ab");
  // The explicit length keeps the leading NUL and takes in the literal's closing NUL as well.
  EXPECT_EQ(strip_control_chars(std::string("\0x\r\n\x1F\x7F", 7)), "x");
  // The literals are split because a hex escape would swallow the following b or c as another
  // digit.
  EXPECT_EQ(strip_control_chars("a\xC2\x80" "b\xC2\x9F" "c"), "abc");  // U+0080, U+009F
  EXPECT_EQ(strip_control_chars("\xC2\xA0\xC3\xA9\xE2\x82\xAC"), "\xC2\xA0\xC3\xA9\xE2\x82\xAC");  // kept
  EXPECT_EQ(strip_control_chars("\xC2"), "\xC2");  // a lone lead byte is not a control
  EXPECT_EQ(strip_control_chars(""), "");
}

}  // namespace
}  // namespace dravo::pptx
