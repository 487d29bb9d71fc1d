#include "pptx/drawing/xfrm.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::parse_xml;
using testing::written;
using P = std::pair<std::int64_t, std::int64_t>;

TEST(ReadXfrm, RawValuesAsWritten) {
  struct Case {
    const char* xml;
    XfrmData want;
  } cases[] = {
      {R"(<a:xfrm/>)", {}},
      {R"(<p:xfrm rot="5400000" flipH="true" flipV="1"><a:off x="10" y="-20"/><a:ext cx="-30" cy="40"/></p:xfrm>)",
       {10, -20, -30, 40, 5400000, true, true, std::nullopt, std::nullopt}},
      {R"(<a:xfrm rot="abc" flipH="yes"><a:off x="1.5"/><a:ext cy="7"/><a:off x="99" y="99"/></a:xfrm>)",
       {2, 0, 0, 7, 0, false, false, std::nullopt, std::nullopt}},
      {R"(<a:xfrm rot="-26000000"><a:chOff x="5"/></a:xfrm>)", {0, 0, 0, 0, -26000000, false, false, P{5, 0}, std::nullopt}},
      {R"(<a:xfrm><a:chOff x="1" y="2"/><a:chExt cx="3" cy="4"/></a:xfrm>)", {0, 0, 0, 0, 0, false, false, P{1, 2}, P{3, 4}}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_xfrm(parse_xml(c.xml)), c.want) << c.xml;
}

TEST(ReadXfrm, PositionsAndSizesBeyondTheCoordinateRangeAreClampedAndReported) {
  constexpr std::int64_t kMax = 27273042316900, kMin = -27273042329600;
  struct Case {
    const char* xml;
    XfrmData want;
  } cases[] = {
      {R"(<a:xfrm><a:off x="27273042316900" y="-27273042329600"/><a:ext cx="27273042316900" cy="0"/></a:xfrm>)",
       {kMax, kMin, kMax, 0, 0, false, false, std::nullopt, std::nullopt, false}},
      {R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="9223372036854775807" cy="1"/></a:xfrm>)",
       {0, 0, kMax, 1, 0, false, false, std::nullopt, std::nullopt, true}},
      {R"(<a:xfrm><a:off x="-9223372036854775808" y="27273042316901"/><a:ext cx="-9223372036854775807" cy="5"/></a:xfrm>)",
       {kMin, kMax, -kMax, 5, 0, false, false, std::nullopt, std::nullopt, true}},
      {R"(<a:xfrm><a:chOff x="9000000000000000" y="0"/><a:chExt cx="1" cy="9000000000000000"/></a:xfrm>)",
       {0, 0, 0, 0, 0, false, false, P{kMax, 0}, P{1, kMax}, true}},
      // Past 64 bits is far out of range as well, never 0.
      {R"(<a:xfrm><a:off x="18446744073709551616" y="-99999999999999999999"/><a:ext cx="1e308" cy="-1E400"/></a:xfrm>)",
       {kMax, kMin, kMax, -kMax, 0, false, false, std::nullopt, std::nullopt, true}},
      // What is no number at all still reads as 0, unreported.
      {R"(<a:xfrm><a:off x="12a" y=""/><a:ext cx="NaN" cy="1e3"/></a:xfrm>)",
       {0, 0, 0, 1000, 0, false, false, std::nullopt, std::nullopt, false}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(read_xfrm(parse_xml(c.xml), &sink), c.want) << c.xml;
    auto done = finish_warnings(std::move(sink));
    if (c.want.clamped) {
      ASSERT_EQ(done.warnings.size(), 1u) << c.xml;
      EXPECT_EQ(done.warnings[0].code, "pptx.shape.outOfRange");
    } else {
      EXPECT_TRUE(done.warnings.empty()) << c.xml;
    }
  }
}

TEST(WriteXfrm, NothingOutsideTheCoordinateRangeIsWritten) {
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(written([&](DrawingWriteContext& ctx) { write_xfrm(ctx, Transform{kHuge, -kHuge, kHuge, 5}, true); }),
            R"(<a:xfrm><a:off x="27273042316900" y="-27273042329600"/><a:ext cx="27273042316900" cy="5"/>)"
            R"(<a:chOff x="0" y="0"/><a:chExt cx="27273042316900" cy="5"/></a:xfrm>)");
}

TEST(WriteXfrm, RotationIntoOneTurnAndSizesNotNegative) {
  struct Case {
    Transform t;
    bool group;
    const char* xml;
  } cases[] = {
      {{0, 0, 100, 200, 0, false, false}, false, R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="100" cy="200"/></a:xfrm>)"},
      {{0, 0, 1, 1, 360, false, false}, false, R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="1" cy="1"/></a:xfrm>)"},
      {{0, 0, 1, 1, -90, true, false}, false,
       R"(<a:xfrm rot="16200000" flipH="1"><a:off x="0" y="0"/><a:ext cx="1" cy="1"/></a:xfrm>)"},
      {{0, 0, 1, 1, 450, false, true}, false,
       R"(<a:xfrm rot="5400000" flipV="1"><a:off x="0" y="0"/><a:ext cx="1" cy="1"/></a:xfrm>)"},
      {{-10, 5, -10, 3, std::numeric_limits<double>::infinity(), false, false}, false,
       R"(<a:xfrm><a:off x="-10" y="5"/><a:ext cx="0" cy="3"/></a:xfrm>)"},
      {{0, 0, 1, 1, std::nan(""), false, false}, false, R"(<a:xfrm><a:off x="0" y="0"/><a:ext cx="1" cy="1"/></a:xfrm>)"},
      {{0, 0, 1, 1, 1e300, false, false}, false,
       R"(<a:xfrm rot="4375807"><a:off x="0" y="0"/><a:ext cx="1" cy="1"/></a:xfrm>)"},
      {{7, 8, 300, -4, 0.0000083, false, false}, true,
       R"(<a:xfrm><a:off x="7" y="8"/><a:ext cx="300" cy="0"/><a:chOff x="0" y="0"/><a:chExt cx="300" cy="0"/></a:xfrm>)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(written([&](DrawingWriteContext& ctx) { write_xfrm(ctx, c.t, c.group); }), c.xml);
}

}  // namespace
}  // namespace dravo::pptx
