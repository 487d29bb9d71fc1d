// Titles and axes as chart parts write them.
#include "ooxml/chart/read_title_axis.hpp"

#include <gtest/gtest.h>

#include "ooxml/chart/chart_test_support.hpp"

namespace dravo::ooxml {
namespace {

using chart_test::el;

// Copies the dropped names into a vector so that a test can compare them with a plain list.
std::vector<std::string> dropped(const ChartReadContext& ctx) { return {ctx.dropped.begin(), ctx.dropped.end()}; }

// Wraps the children in a title element; the caller owns the context, so several reads can add to
// one set of dropped names.
ChartTitle title(std::string_view inner, ChartReadContext& ctx) {
  return read_chart_title(el("<c:title>" + std::string(inner) + "</c:title>"), ctx);
}

// Two paragraphs, so the expected text shows the newline that joins them.
const std::string kRich2 =
    "<c:rich><a:bodyPr/><a:p><a:r><a:t>One</a:t></a:r></a:p><a:p><a:r><a:t>Two</a:t></a:r></a:p></c:rich>";
// A cell reference with its cached text; both parts are expected in the model.
const std::string kStrRef =
    "<c:strRef><c:f>S!A1</c:f><c:strCache><c:pt idx=\"0\"><c:v>T</c:v></c:pt></c:strCache></c:strRef>";

// The third case puts the reference before the rich text and still expects the rich text, so the
// choice does not hang on element order. An empty tx and a missing tx both give no text.
TEST(ChartTitles, TextSources) {
  struct Case {
    std::string inner;
    std::optional<TextSource> want;
  } cases[] = {
      {"<c:tx>" + kRich2 + "</c:tx>", TextSource{TextSourceLiteral{"One\nTwo"}}},
      {"<c:tx>" + kStrRef + "</c:tx>", TextSource{TextSourceRef{"S!A1", "T"}}},
      {"<c:tx>" + kStrRef + kRich2 + "</c:tx>", TextSource{TextSourceLiteral{"One\nTwo"}}},
      {"<c:tx/>", std::nullopt},
      {"<c:overlay val=\"0\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    EXPECT_EQ(title(c.inner, ctx).text, c.want) << c.inner;
  }
}

TEST(ChartTitles, OverlayFormatLayoutAndDropped) {
  ChartReadContext ctx;
  // An explicit false overlay must equal a default title, so nothing records that the element was
  // there.
  EXPECT_EQ(title("<c:overlay val=\"0\"/>", ctx), ChartTitle{});
  // An element without a val counts as true.
  EXPECT_TRUE(title("<c:overlay/>", ctx).overlay);
  ChartTitle t = title("<c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>x</a:t></a:r></a:p></c:rich></c:tx>"
                       "<c:txPr><a:bodyPr/><a:p><a:pPr><a:defRPr sz=\"1400\"/></a:pPr></a:p></c:txPr>"
                       "<c:layout><c:manualLayout><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/><c:x val=\"0.5\"/>"
                       "<c:y val=\"0\"/></c:manualLayout></c:layout><c:spPr/><c:extra/>",
                       ctx);
  // The rich text here carries no format, so the size comes from txPr: sz counts hundredths of a
  // point, and 1400 gives 14.
  EXPECT_EQ(t.text_format->size, 14);
  EXPECT_EQ(t.layout, (ManualLayout{0.5, 0, std::nullopt, std::nullopt}));
  // The context has been shared by all reads so far, yet holds one name: spPr is quiet, and the
  // other children are read.
  EXPECT_EQ(dropped(ctx), std::vector<std::string>{"extra"});
  // The rich text's own format wins over the title's text properties.
  ChartTitle own = title("<c:tx><c:rich><a:bodyPr/><a:p><a:pPr><a:defRPr b=\"1\"/></a:pPr></a:p></c:rich></c:tx>"
                         "<c:txPr><a:bodyPr/><a:p><a:pPr><a:defRPr sz=\"1400\"/></a:pPr></a:p></c:txPr>",
                         ctx);
  // Comparing the whole format shows that size 14 from txPr is not merged in beside the bold.
  EXPECT_EQ(own.text_format, (TextFormat{std::nullopt, std::nullopt, true, std::nullopt, std::nullopt, std::nullopt}));
}

// Wraps the children in a value axis with an id; tests that need another axis element build their
// own XML.
Axis axis(std::string_view inner, ChartReadContext& ctx) {
  return read_chart_axis(el("<c:valAx><c:axId val=\"1\"/>" + std::string(inner) + "</c:valAx>"), ctx);
}

// A usable crossesAt beats crosses even when it comes second. Text that is no number, or 1e999,
// which is too large for a double, counts as absent, so the result falls back to crosses and then
// to autoZero.
TEST(ChartAxes, Crosses) {
  struct Case {
    std::string_view inner;
    Crosses want;
  } cases[] = {
      {"<c:crossesAt val=\"0\"/>", Crosses{CrossesAt{0}}},
      {"<c:crosses val=\"min\"/><c:crossesAt val=\"5\"/>", Crosses{CrossesAt{5}}},
      {"<c:crossesAt val=\"x\"/><c:crosses val=\"max\"/>", Crosses{CrossesMax{}}},
      {"<c:crossesAt val=\"NaN\"/><c:crossesAt val=\"2\"/>", Crosses{CrossesAt{2}}},
      {"<c:crossesAt val=\"1e999\"/>", Crosses{CrossesAutoZero{}}},
      {"<c:crosses val=\"autoZero\"/>", Crosses{CrossesAutoZero{}}},
      {"<c:crosses/>", Crosses{CrossesAutoZero{}}},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    EXPECT_EQ(axis(c.inner, ctx).crosses, c.want) << c.inner;
  }
}

TEST(ChartAxes, ScalingUnitsFormatsAndFlags) {
  ChartReadContext ctx;
  Axis a = axis(
      "<c:scaling><c:orientation val=\"maxMin\"/><c:max val=\"100\"/><c:logBase val=\"10\"/></c:scaling>"
      "<c:delete val=\"1\"/><c:majorGridlines><c:spPr/></c:majorGridlines><c:numFmt formatCode=\"General\" "
      "sourceLinked=\"1\"/><c:majorUnit val=\"20\"/><c:minorUnit val=\"INF\"/><c:tickLblPos val=\"low\"/>"
      "<c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill><a:ln><a:noFill/></a:ln></c:spPr>"
      "<c:txPr><a:bodyPr rot=\"-60000\"/></c:txPr>",
      ctx);
  EXPECT_TRUE(a.reverse);
  EXPECT_EQ(a.max, 100);
  EXPECT_EQ(a.min, std::nullopt);
  EXPECT_EQ(a.log_base, 10);
  EXPECT_TRUE(a.deleted);
  EXPECT_TRUE(a.major_gridlines);
  EXPECT_FALSE(a.minor_gridlines);
  EXPECT_EQ(a.number_format, std::nullopt);
  EXPECT_EQ(a.major_unit, 20);
  // "INF" is not taken as a number, so the unit stays empty.
  EXPECT_EQ(a.minor_unit, std::nullopt);
  EXPECT_EQ(a.tick_labels, TickLabelPosition::low);
  // The expected line comes from the noFill inside a:ln; the red fill beside it leaves no trace in
  // the axis.
  EXPECT_EQ(a.line, (LineFormat{true, std::nullopt, std::nullopt, std::nullopt}));
  // Rotation is stored in degrees and written in 60000ths of one: -60000 gives -1.
  EXPECT_EQ(a.text_format->rotation, -1);
  // Only direct children of the axis are checked, so the spPr inside majorGridlines is not
  // reported.
  EXPECT_TRUE(ctx.dropped.empty());

  Axis plain = axis("<c:scaling><c:orientation val=\"minMax\"/><c:min val=\"NaN\"/><c:max val=\"-1e999\"/>"
                    "<c:logBase val=\"inf\"/></c:scaling><c:tickLblPos val=\"nextto\"/><c:minorGridlines/>",
                    ctx);
  // Each unusable value must leave its default, so the whole axis equals a default one but for the
  // gridlines. "nextto" fails the case-sensitive lookup and falls back to nextTo.
  EXPECT_EQ(plain, (Axis{.minor_gridlines = true}));
}

// A date axis is kept as a category axis: the date format it takes from its
// source becomes its own, or its labels would show serial numbers.
TEST(ChartAxes, DateAxisKeepsTheFormatItTookFromItsSource) {
  // The catAx row has the same source-linked format as the first dateAx row but expects none,
  // which ties the fallback to the element name. "General" and a missing numFmt give no format
  // even on a date axis.
  struct Case {
    std::string_view element, num_fmt;
    std::optional<std::string> format;
  };
  const Case cases[] = {
      {"dateAx", R"(<c:numFmt formatCode="m/d/yy" sourceLinked="1"/>)", "m/d/yy"},
      {"dateAx", R"(<c:numFmt formatCode="mmm yyyy" sourceLinked="0"/>)", "mmm yyyy"},
      {"dateAx", R"(<c:numFmt formatCode="General" sourceLinked="1"/>)", std::nullopt},
      {"dateAx", "", std::nullopt},
      {"catAx", R"(<c:numFmt formatCode="m/d/yy" sourceLinked="1"/>)", std::nullopt},
  };
  for (const Case& c : cases) {
    ChartReadContext ctx;
    // The element name varies by case, so the axis helper, fixed to valAx, cannot be used.
    const std::string xml = "<c:" + std::string(c.element) + "><c:axId val=\"1\"/>" + std::string(c.num_fmt) + "</c:" +
                            std::string(c.element) + ">";
    EXPECT_EQ(read_chart_axis(el(xml), ctx).number_format, c.format) << xml;
  }
}

// The turn is dropped only for positions "l" and "r"; at "b", or with no axPos, -90 stays. The
// bold case shows that clearing the rotation keeps the rest of the format.
TEST(ChartAxes, VerticalTitleLosesItsQuarterTurn) {
  const std::string t = "<c:title><c:tx><c:rich><a:bodyPr rot=\"-5400000\"/><a:p><a:r><a:t>V</a:t></a:r></a:p>"
                        "</c:rich></c:tx></c:title>";
  const std::string bold = "<c:title><c:tx><c:rich><a:bodyPr rot=\"-5400000\"/><a:p><a:pPr><a:defRPr b=\"1\"/>"
                           "</a:pPr></a:p></c:rich></c:tx></c:title>";
  struct Case {
    std::string inner;
    std::optional<TextFormat> want;
  } cases[] = {
      {"<c:axPos val=\"l\"/>" + t, std::nullopt},
      {"<c:axPos val=\"r\"/>" + t, std::nullopt},
      {"<c:axPos val=\"b\"/>" + t, TextFormat{.rotation = -90}},
      {t, TextFormat{.rotation = -90}},
      {"<c:axPos val=\"l\"/>" + bold, TextFormat{.bold = true}},
  };
  for (const auto& c : cases) {
    ChartReadContext ctx;
    Axis a = axis(c.inner, ctx);
    // Must stop the test on failure, since the next line dereferences the title.
    ASSERT_TRUE(a.title);
    EXPECT_EQ(a.title->text_format, c.want) << c.inner;
  }
}

// The first call lists children that are left out without a report. The second reuses the context,
// so the check between them has to come before it.
TEST(ChartAxes, ReportedChildren) {
  ChartReadContext ctx;
  axis("<c:baseTimeUnit val=\"days\"/><c:majorTimeUnit val=\"months\"/><c:minorTimeUnit/><c:tickLblSkip val=\"2\"/>"
       "<c:tickMarkSkip val=\"2\"/><c:axPos val=\"b\"/><c:crossAx val=\"2\"/><c:majorTickMark val=\"out\"/>"
       "<c:minorTickMark/><c:lblAlgn/><c:lblOffset/><c:noMultiLvlLbl/><c:crossBetween/><c:auto/><c:extLst/>",
       ctx);
  EXPECT_TRUE(ctx.dropped.empty());
  axis("<c:dispUnits/><c:title><c:bogus/></c:title>", ctx);
  // The axis reports dispUnits before its title is read, yet bogus is expected first: the names
  // come out sorted, not in the order they were dropped.
  EXPECT_EQ(dropped(ctx), (std::vector<std::string>{"bogus", "dispUnits"}));
}

}  // namespace
}  // namespace dravo::ooxml
