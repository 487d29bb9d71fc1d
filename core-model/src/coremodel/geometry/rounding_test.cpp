/*
 * Checks round_saturating at halves, NaN and both ends of the range, for signed and unsigned
 * targets of several widths.
 */
#include "coremodel/geometry/rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace dravo {
namespace {

TEST(RoundSaturating, SixtyFourBit) {
  using L = std::numeric_limits<std::int64_t>;
  struct Case {
    double in;
    std::int64_t want;
  };
  // The literal 9223372036854775807.0 has no exact double and becomes 2^63, so it saturates.
  // 9223372036854774784 is 2^63 - 1024, the largest double below that, and must pass through
  // unchanged.
  for (auto c : {Case{0.5, 1}, Case{-0.5, -1}, Case{1.4999, 1}, Case{2.5, 3}, Case{-2.5, -3}, Case{-0.0, 0},
                 Case{std::nan(""), 0}, Case{HUGE_VAL, L::max()}, Case{-HUGE_VAL, L::min()},
                 Case{9.3e18, L::max()}, Case{-9.3e18, L::min()}, Case{9223372036854775807.0, L::max()},
                 Case{-9223372036854775808.0, L::min()}, Case{9223372036854774784.0, 9223372036854774784},
                 Case{12345678.5, 12345679}})
    EXPECT_EQ(round_saturating<std::int64_t>(c.in), c.want) << c.in;
  EXPECT_EQ(round_to_i64(-7.5), -8);
}

TEST(RoundSaturating, NarrowAndUnsigned) {
  EXPECT_EQ(round_saturating<std::int32_t>(3e9), 2147483647);
  EXPECT_EQ(round_saturating<std::int32_t>(-3e9), -2147483647 - 1);
  // This reaches the maximum by rounding up, not by clamping. In the 8-bit case below, 255.5
  // rounds to 256 and is clamped to 255.
  EXPECT_EQ(round_saturating<std::int32_t>(2147483646.5), 2147483647);
  EXPECT_EQ(round_saturating<std::uint8_t>(255.4), 255);
  EXPECT_EQ(round_saturating<std::uint8_t>(255.5), 255);
  EXPECT_EQ(round_saturating<std::uint8_t>(-3), 0);
  EXPECT_EQ(round_saturating<std::uint64_t>(1e30), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(round_saturating<std::uint32_t>(std::nan("")), 0u);
}

}  // namespace
}  // namespace dravo
