/*
 * Tests reading and writing of fills, lines and arrowheads, first each direction alone and then
 * both as a round trip. Most of them run a table of cases, in which an XML text stands beside the
 * expected model value and the expected warning codes. Reading cases get a fresh WarningSink and
 * context each, so that codes from one case cannot show up in the next. The writing cases compare
 * the exact XML text, which pins the order of elements and attributes as well as the defaults that
 * are left out.
 */
#include "pptx/drawing/fill_line.hpp"

#include <gtest/gtest.h>

#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;
using testing::written;
using V = std::vector<std::string>;

const Fill kNone{FillNone{}};
Fill solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Fill{Color{Rgb{r, g, b}}}; }

// The table keeps two outcomes apart: nullopt when the parent has no fill element, and kNone when
// a fill element is there but yields no colour. An empty solidFill is of the second kind and gives
// no warning, while an hslClr in it gives the warning of the colour reader.
TEST(ReadFill, TheFirstFillChoiceDecides) {
  struct Case {
    const char* xml;
    std::optional<Fill> want;
    V codes;
  } cases[] = {
      {R"(<p:spPr><a:prstGeom prst="rect"/><a:noFill/><a:ln/></p:spPr>)", kNone, {}},
      {R"(<p:spPr><a:xfrm/><a:prstGeom prst="rect"/></p:spPr>)", std::nullopt, {}},
      {R"(<p:spPr><a:solidFill><a:srgbClr val="102030"/></a:solidFill><a:noFill/></p:spPr>)", solid(0x10, 0x20, 0x30), {}},
      {R"(<p:spPr><a:solidFill><a:hslClr/></a:solidFill></p:spPr>)", kNone, {"pptx.color.hsl"}},
      {R"(<p:spPr><a:solidFill/></p:spPr>)", kNone, {}},
      {R"(<p:spPr><a:gradFill><a:gsLst><a:gs pos="100000"><a:srgbClr val="FF0000"/></a:gs>)"
       R"(<a:gs pos="0"><a:srgbClr val="0000FF"/></a:gs></a:gsLst></a:gradFill></p:spPr>)",
       solid(0xFF, 0, 0), {"pptx.fill.gradient"}},
      {R"(<p:spPr><a:gradFill/></p:spPr>)", kNone, {"pptx.fill.gradient"}},
      {R"(<p:spPr><a:pattFill prst="pct5"><a:bgClr><a:srgbClr val="FFFFFF"/></a:bgClr>)"
       R"(<a:fgClr><a:srgbClr val="00FF00"/></a:fgClr></a:pattFill></p:spPr>)",
       solid(0, 0xFF, 0), {"pptx.fill.pattern"}},
      {R"(<p:spPr><a:pattFill/></p:spPr>)", kNone, {"pptx.fill.pattern"}},
      {R"(<p:spPr><a:blipFill/><a:solidFill><a:srgbClr val="102030"/></a:solidFill></p:spPr>)", kNone, {"pptx.fill.picture"}},
      {R"(<p:spPr><a:grpFill/></p:spPr>)", kNone, {"pptx.fill.group"}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    DrawingReadContext ctx{sink};
    EXPECT_EQ(read_fill(parse_xml(c.xml), ctx), c.want) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
}

TEST(ReadLine, AttributesAndChildrenOverTheBase) {
  // Each field differs from default_line, so a value kept from the base cannot be mistaken for a
  // default.
  Line base{solid(1, 2, 3), 25400, LineDash::dot, CompoundLine::triple};
  // The cases cover three treatments of a value. A missing or unreadable attribute keeps the base,
  // as with w="abc". A known name replaces it. An unknown name replaces it with a fixed fallback
  // and a warning: "dashDot" becomes dash, "quad" becomes single. The custDash case with a
  // prstDash after it expects no warning, since the preset is the one read.
  struct Case {
    const char* xml;
    Line want;
    V codes;
  } cases[] = {
      {R"(<a:ln w="-5"/>)", {solid(1, 2, 3), 0, LineDash::dot, CompoundLine::triple}, {}},
      {R"(<a:ln/>)", base, {}},
      {R"(<a:ln w="abc"><a:noFill/></a:ln>)", {kNone, 25400, LineDash::dot, CompoundLine::triple}, {}},
      {R"(<a:ln w="9525" cmpd="dbl"><a:prstDash val="sysDash"/></a:ln>)",
       {solid(1, 2, 3), 9525, LineDash::dash, CompoundLine::double_}, {}},
      {R"(<a:ln><a:prstDash val="dashDot"/></a:ln>)", {solid(1, 2, 3), 25400, LineDash::dash, CompoundLine::triple},
       {"pptx.line.dash"}},
      {R"(<a:ln><a:prstDash/></a:ln>)", {solid(1, 2, 3), 25400, LineDash::solid, CompoundLine::triple}, {}},
      {R"(<a:ln><a:custDash><a:ds d="1" sp="1"/></a:custDash><a:prstDash val="lgDash"/></a:ln>)",
       {solid(1, 2, 3), 25400, LineDash::dash, CompoundLine::triple}, {}},
      {R"(<a:ln><a:custDash/></a:ln>)", {solid(1, 2, 3), 25400, LineDash::dash, CompoundLine::triple},
       {"pptx.line.customDash"}},
      {R"(<a:ln cmpd="quad"/>)", {solid(1, 2, 3), 25400, LineDash::dot, CompoundLine::single}, {"pptx.line.compound"}},
      {R"(<a:ln cmpd="sng"><a:prstDash val="sysDot"/></a:ln>)",
       {solid(1, 2, 3), 25400, LineDash::dot, CompoundLine::single}, {}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    DrawingReadContext ctx{sink};
    auto el = parse_xml(c.xml);
    EXPECT_EQ(read_line(&el, base, ctx), c.want) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
  WarningSink sink;
  DrawingReadContext ctx{sink};
  // With neither an element nor a base, the result is the default line of 12700 EMU, which is 1
  // pt.
  EXPECT_EQ(read_line(nullptr, std::nullopt, ctx), default_line());
  EXPECT_EQ(default_line(), (Line{kNone, 12700, LineDash::solid, CompoundLine::single}));
  auto dash = parse_xml(R"(<a:ln><a:prstDash val="dashDot"/></a:ln>)");
  read_line(&dash, std::nullopt, ctx);
  // The wording depends on the "value" parameter attached to the warning, so this also checks that
  // the name from the file gets through.
  EXPECT_EQ(sink.warnings.at(0).text, "line dash dashDot read as dashed");
}

TEST(Arrowheads, KindsAndSizesBothWays) {
  // The length "SM" in the second case is expected to be medium because tokens are matched with
  // their case. An unknown type such as "fancy" turns into a triangle, so that some arrowhead
  // stays visible.
  struct Case {
    const char* xml;
    ArrowEnd head;
    ArrowEnd tail;
    V codes;
  } cases[] = {
      {R"(<a:ln><a:headEnd type="arrow" w="med" len="lg"/></a:ln>)",
       {ArrowKind::arrow, ArrowSize::medium, ArrowSize::large}, {}, {}},
      {R"(<a:ln><a:tailEnd type="stealth" w="sm" len="SM"/></a:ln>)", {},
       {ArrowKind::stealth, ArrowSize::small, ArrowSize::medium}, {}},
      {R"(<a:ln><a:headEnd/><a:tailEnd type="oval"/></a:ln>)", {}, {ArrowKind::oval}, {}},
      {R"(<a:ln><a:headEnd type="diamond" w="lg"/><a:tailEnd type="triangle"/></a:ln>)",
       {ArrowKind::diamond, ArrowSize::large, ArrowSize::medium}, {ArrowKind::triangle}, {}},
      {R"(<a:ln><a:headEnd type="fancy"/></a:ln>)", {ArrowKind::triangle}, {}, {"pptx.line.arrowhead"}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    DrawingReadContext ctx{sink};
    auto el = parse_xml(c.xml);
    auto [head, tail] = read_line_ends(&el, ctx);
    EXPECT_EQ(head, c.head) << c.xml;
    EXPECT_EQ(tail, c.tail) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
  WarningSink sink;
  DrawingReadContext ctx{sink};
  // Without a line element the reader returns the plain end before it looks at the name.
  EXPECT_EQ(read_arrowhead(nullptr, "headEnd", ctx), ArrowEnd{});
}

TEST(WriteLine, ElementsAndAttributesInOrder) {
  // The second case has width -3, written as 0, and a head of medium width, whose w attribute is
  // left out. In the third case the tail has large sizes but kind none, so no tailEnd is written.
  struct Case {
    Line line;
    ArrowEnd head, tail;
    const char* xml;
  } cases[] = {
      {{kNone, 12700, LineDash::solid, CompoundLine::single}, {}, {},
       R"(<a:ln w="12700"><a:noFill/><a:prstDash val="solid"/></a:ln>)"},
      {{solid(0xAB, 0, 1), -3, LineDash::dot, CompoundLine::double_}, {ArrowKind::arrow, ArrowSize::medium, ArrowSize::large},
       {ArrowKind::triangle, ArrowSize::small, ArrowSize::small},
       R"(<a:ln w="0" cmpd="dbl"><a:solidFill><a:srgbClr val="AB0001"/></a:solidFill><a:prstDash val="sysDot"/>)"
       R"(<a:headEnd type="arrow" len="lg"/><a:tailEnd type="triangle" w="sm" len="sm"/></a:ln>)"},
      {{kNone, 1, LineDash::dash, CompoundLine::thinThick}, {}, {ArrowKind::none, ArrowSize::large, ArrowSize::large},
       R"(<a:ln w="1" cmpd="thinThick"><a:noFill/><a:prstDash val="dash"/></a:ln>)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(written([&](DrawingWriteContext& ctx) { write_line(ctx, "a:ln", c.line, c.head, c.tail); }), c.xml);
  // Leaves out both ends to use their default arguments, and gives another element name, as for a
  // table cell border.
  EXPECT_EQ(written([&](DrawingWriteContext& ctx) { write_line(ctx, "a:lnL", default_line()); }),
            R"(<a:lnL w="12700"><a:noFill/><a:prstDash val="solid"/></a:lnL>)");
}

TEST(WriteFill, NoFillOrSolid) {
  EXPECT_EQ(written([](DrawingWriteContext& ctx) { write_fill(ctx, kNone); }), "<a:noFill/>");
  // The theme slot light1 is written under the scheme name bg1.
  EXPECT_EQ(written([](DrawingWriteContext& ctx) { write_fill(ctx, Fill{Color{ColorTheme{ThemeColorSlot::light1, 0}}}); }),
            R"(<a:solidFill><a:schemeClr val="bg1"/></a:solidFill>)");
}

// Runs all 5 x 3 x 6 = 90 combinations of compound type, dash and arrow kind, so a token table out
// of step with its enum would show up here.
TEST(WriteLine, EveryModelLineReadsBackAsItself) {
  for (auto compound : {CompoundLine::single, CompoundLine::double_, CompoundLine::thickThin, CompoundLine::thinThick,
                        CompoundLine::triple})
    for (auto dash : {LineDash::solid, LineDash::dash, LineDash::dot})
      for (auto kind : {ArrowKind::none, ArrowKind::triangle, ArrowKind::stealth, ArrowKind::diamond, ArrowKind::oval,
                        ArrowKind::arrow}) {
        Line line{solid(9, 8, 7), 38100, dash, compound};
        // The head keeps its sizes even for kind none, which is why the check below expects a
        // plain end in that case: the sizes are not written.
        ArrowEnd head{kind, ArrowSize::small, ArrowSize::large};
        ArrowEnd tail = kind == ArrowKind::none ? ArrowEnd{} : ArrowEnd{kind, ArrowSize::large, ArrowSize::medium};
        std::string xml = written([&](DrawingWriteContext& ctx) { write_line(ctx, "a:ln", line, head, tail); });
        WarningSink sink;
        DrawingReadContext ctx{sink};
        auto el = parse_xml(xml);
        // A single line is written without cmpd, so that value comes back from the base. The base
        // must therefore be single itself, as Line{} is.
        EXPECT_EQ(read_line(&el, Line{}, ctx), line) << xml;
        auto ends = read_line_ends(&el, ctx);
        EXPECT_EQ(ends.first, kind == ArrowKind::none ? ArrowEnd{} : head) << xml;
        EXPECT_EQ(ends.second, tail) << xml;
        // What the writer emits has to be within what the reader knows, so no value may be
        // degraded on the way back.
        EXPECT_TRUE(sink.warnings.empty()) << xml;
      }
}

}  // namespace
}  // namespace dravo::pptx
