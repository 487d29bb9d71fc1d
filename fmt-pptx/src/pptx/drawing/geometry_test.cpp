/*
 * Pins down how shape outlines are read, evaluated and written, using short XML snippets. The
 * guide tests evaluate a list of gd elements into an environment and look at the guide named g.
 * The read tests send a whole shape-properties element through read_geometry, and the write tests
 * compare the exact XML text. The last test joins both ends by reading back what was written.
 * Where warning codes are compared, the sink is new for the case, because the whole list of codes
 * must match.
 */
#include "pptx/drawing/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pptx/drawing/xml_fixture.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;
using testing::written;
using V = std::vector<std::string>;

// The value of guide "g" of a list of guides, for a 1000 x 500 shape.
double guide_value(const std::string& guides, WarningSink& sink) {
  auto list = parse_xml("<a:gdLst>" + guides + "</a:gdLst>");
  // With w 1000 and h 500, ss is 500 and ls is 1000, so a mix-up of the two sides changes the
  // result.
  CustomGuideEnv env{1000, 500, {}};
  eval_guide_list(env, &list, sink);
  auto it = env.guides.find("g");
  // NaN stands for a guide that was never stored. It compares unequal to everything, so the
  // caller's check fails instead of passing on a default of 0.
  return it == env.guides.end() ? std::nan("") : it->second;
}

TEST(GuideFormulas, OperatorsWithGivenAndMissingOperands) {
  struct Case {
    const char* fmla;
    double want;
  } cases[] = {
      {"*/ w 1 2", 500},
      {"*/ 1 2", 0},
      {"*/ 6 4 0", 0},
      {"+- 1 2 10", -7},
      {"+/ 1 2 0", 0},
      {"+/ 1 2 3", 1},
      {"?: -1 5 7", 7},
      {"?: 1 5 7", 5},
      {"?:", 0},
      {"abs -3", 3},
      {"max 3 9", 9},
      {"min 3 9", 3},
      {"mod 3 4", 5},
      {"mod", 0},
      {"pin 0 -5 10", 0},
      {"pin 0 20 10", 10},
      {"pin 0 5 10", 5},
      {"sqrt -4", 0},
      {"sqrt 16", 4},
      {"val", 0},
      {"", 0},
      {"val 3 4 5", 3},
      {"at2 0 1", 5400000},
      {"at2 -1 -0", 10800000},
      {"sin 100 cd4", 100},
      {"cos 100 cd2", -100},
      {"cat2 10 0 1", 10 * std::cos(std::atan2(1.0, 0.0))},
      {"sat2 10 0 1", 10},
      {"val 3cd4", 16200000},
      {"val 7cd8", 18900000},
      {"val wd2.5", 400},
      {"val hd10", 50},
      {"val ssd8", 62.5},
      {"val ss", 500},
      {"val ls", 1000},
      {"val hc", 500},
      {"val vc", 250},
      {"val r", 1000},
      {"val b", 500},
      {"val -1.5e2", -150},
      {"val +7", 7},
      {"val .5", 0.5},
      {"val 5.", 5},
      {"val 1E3", 1000},
      {"  */\t w \xC2\xA0 3   4 ", 750},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    double v = guide_value(std::string(R"(<a:gd name="g" fmla=")") + c.fmla + R"("/>)", sink);
    // The tolerance is for the trigonometric cases, whose trip through radians is not exact; the
    // cosine of a quarter turn comes out as a tiny non-zero number.
    EXPECT_NEAR(v, c.want, 1e-6) << c.fmla;
    EXPECT_TRUE(sink.warnings.empty()) << c.fmla;
  }
}

TEST(GuideFormulas, ADivisorOfZeroIsInfiniteNotAnError) {
  WarningSink sink;
  EXPECT_EQ(guide_value(R"(<a:gd name="g" fmla="val wd0"/>)", sink), std::numeric_limits<double>::infinity());
  EXPECT_EQ(guide_value(R"(<a:gd name="g" fmla="val ssd0.0"/>)", sink), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(sink.warnings.empty());
}

// Guides are stored one after another, so a formula sees the values before it. The second guide
// "a" reads the old 10, computes 10 * 3 / 1 and replaces it with 30; the nameless guide between
// them must not disturb that. A guide called cd4 hides the built-in angle, giving 7 and not
// 5400000.
TEST(GuideFormulas, GuidesSeeEarlierGuidesAndShadowBuiltIns) {
  WarningSink sink;
  EXPECT_EQ(guide_value(R"(<a:gd name="cd4" fmla="val 7"/><a:gd name="g" fmla="+- cd4 0 0"/>)", sink), 7);
  EXPECT_EQ(guide_value(R"(<a:gd name="a" fmla="val 10"/><a:gd name="a" fmla="*/ a 3 1"/>)"
                        R"(<a:gd fmla="val 99"/><a:gd name="g" fmla="+- a 0 0"/>)",
                        sink),
            30);
  // A number is tried before the guides.
  EXPECT_EQ(guide_value(R"(<a:gd name="5" fmla="val 100"/><a:gd name="g" fmla="val 5"/>)", sink), 5);
  // A guide without a formula is "val 0".
  EXPECT_EQ(guide_value(R"(<a:gd name="g"/>)", sink), 0);
  // The sink is shared by the calls above, so a warning from one of them fails here.
  EXPECT_TRUE(sink.warnings.empty());
}

// A repeat of the same warning shows up as one entry with a count, hence "x2" for the two uses of
// nope. An unknown operator has its own code, separate from that of an unknown operand. The number
// cases keep the grammar narrow: "inf" is no number, "1e" lacks its exponent digits, and "wd2x"
// has text left after the divisor.
TEST(GuideFormulas, UnknownOperandsAndOperatorsAreReportedAndCountAsZero) {
  struct Case {
    const char* guides;
    double want;
    V codes;
    const char* text;
  } cases[] = {
      {R"(<a:gd name="g" fmla="+- 5 nope 0"/>)", 5, {"pptx.geom.guide"}, "custom geometry guide nope unknown (read as 0)"},
      {R"(<a:gd name="x" fmla="val nope"/><a:gd name="g" fmla="val nope"/>)", 0, {"pptx.geom.guide x2"},
       "custom geometry guide nope unknown (read as 0)"},
      // Surplus operands are still evaluated.
      {R"(<a:gd name="g" fmla="val 4 5 6 extra"/>)", 4, {"pptx.geom.guide"},
       "custom geometry guide extra unknown (read as 0)"},
      {R"(<a:gd name="g" fmla="wd"/>)", 0, {"pptx.geom.formula"}, "custom geometry formula wd unknown (read as 0)"},
      {R"(<a:gd name="g" fmla="val wd"/>)", 0, {"pptx.geom.guide"}, "custom geometry guide wd unknown (read as 0)"},
      {R"(<a:gd name="g" fmla="val inf"/>)", 0, {"pptx.geom.guide"}, "custom geometry guide inf unknown (read as 0)"},
      {R"(<a:gd name="g" fmla="val 1e"/>)", 0, {"pptx.geom.guide"}, "custom geometry guide 1e unknown (read as 0)"},
      {R"(<a:gd name="g" fmla="val wd2x"/>)", 0, {"pptx.geom.guide"}, "custom geometry guide wd2x unknown (read as 0)"},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    EXPECT_EQ(guide_value(c.guides, sink), c.want) << c.guides;
    EXPECT_EQ(codes(sink), c.codes) << c.guides;
    // Stops the test here if nothing was reported, because the next line indexes the first
    // warning.
    ASSERT_FALSE(sink.warnings.empty());
    EXPECT_EQ(sink.warnings[0].text, c.text);
  }
}

// The parsed element only has to live for the call, since the result is returned by value.
std::pair<Preset, AdjustValues> read(const std::string& sp_pr, WarningSink& sink, double w = 1000, double h = 500) {
  auto el = parse_xml(sp_pr);
  return read_geometry(&el, w, h, sink);
}

// The value 16667.4 loses its fraction, and of two entries with one name the later wins, so -3
// then 5 gives 5. Formulas and guide names are not plain values; both drops concern adj and are
// counted together, while adj2, a name roundRect does not permit, is a separate warning. An absent
// prst is a silent rectangle, but an unknown one warns, and so does "custom". A prstGeom wins over
// a custGeom even when it comes second.
TEST(ReadGeometry, PresetsWithTheirAdjustValues) {
  struct Case {
    const char* xml;
    PresetKind kind;
    AdjustValues adjust;
    V codes;
  } cases[] = {
      {R"(<p:spPr><a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 16667"/></a:avLst></a:prstGeom></p:spPr>)",
       PresetKind::roundRect, {{"adj", 16667}}, {}},
      {R"(<p:spPr><a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 16667.4"/></a:avLst></a:prstGeom></p:spPr>)",
       PresetKind::roundRect, {{"adj", 16667}}, {}},
      {R"(<p:spPr><a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val  -3 "/><a:gd name="adj" fmla="val 5"/>)"
       R"(</a:avLst></a:prstGeom></p:spPr>)",
       PresetKind::roundRect, {{"adj", 5}}, {}},
      {R"(<p:spPr><a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="*/ 1 2 3"/>)"
       R"(<a:gd name="adj2" fmla="val 1"/><a:gd name="adj" fmla="val adj"/></a:avLst></a:prstGeom></p:spPr>)",
       PresetKind::roundRect, {}, {"pptx.geom.adjust x2", "pptx.geom.adjust"}},
      {R"(<p:spPr><a:prstGeom prst="rect"><a:avLst><a:gd name="adj" fmla="val 1"/></a:avLst></a:prstGeom></p:spPr>)",
       PresetKind::rect, {}, {"pptx.geom.adjust"}},
      {R"(<p:spPr><a:prstGeom prst="straightConnector1"><a:avLst/></a:prstGeom></p:spPr>)", PresetKind::line, {}, {}},
      {R"(<p:spPr><a:prstGeom><a:avLst/></a:prstGeom></p:spPr>)", PresetKind::rect, {}, {}},
      {R"(<p:spPr><a:prstGeom prst="squircle"/></p:spPr>)", PresetKind::rect, {}, {"pptx.geom.preset"}},
      {R"(<p:spPr><a:prstGeom prst="custom"/></p:spPr>)", PresetKind::rect, {}, {"pptx.geom.preset"}},
      {R"(<p:spPr><a:custGeom/><a:prstGeom prst="ellipse"/></p:spPr>)", PresetKind::ellipse, {}, {}},
      {R"(<p:spPr><a:noFill/></p:spPr>)", PresetKind::rect, {}, {}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    auto [geom, adjust] = read(c.xml, sink);
    EXPECT_EQ(geom.kind, c.kind) << c.xml;
    EXPECT_EQ(adjust, c.adjust) << c.xml;
    EXPECT_EQ(codes(sink), c.codes) << c.xml;
  }
  WarningSink sink;
  read(R"(<p:spPr><a:prstGeom prst="rect"><a:avLst><a:gd name="adj" fmla="val 1"/></a:avLst></a:prstGeom></p:spPr>)",
       sink);
  // Using at() makes a missing warning throw, which fails the test, where plain indexing would be
  // undefined behaviour.
  EXPECT_EQ(sink.warnings.at(0).text, "adjust value adj of rect dropped");
  EXPECT_EQ(read_geometry(nullptr, 1, 1, sink).first, Preset(PresetKind::rect));
}

// Guides chain across both lists: k is 2 from avLst, so half in gdLst is 1000 * 1 / 2 = 500, which
// becomes the x of the first moveTo.
TEST(ReadGeometry, CustomPathsEvaluatedForTheShapeSize) {
  WarningSink sink;
  auto [geom, adjust] = read(
      R"(<p:spPr><a:custGeom><a:avLst><a:gd name="k" fmla="val 2"/></a:avLst>)"
      R"(<a:gdLst><a:gd name="half" fmla="*/ w 1 k"/></a:gdLst><a:rect l="l" t="t" r="r" b="b"/>)"
      R"(<a:pathLst><a:path w="21600"><a:moveTo><a:pt x="half" y="0"/></a:moveTo>)"
      R"(<a:lnTo><a:pt x="r" y="b"/><a:pt x="1" y="1"/></a:lnTo><a:lnTo/>)"
      R"(<a:arcTo wR="hc" hR="vc" stAng="cd4" swAng="-5400000"/>)"
      R"(<a:quadBezTo><a:pt x="1" y="2"/></a:quadBezTo><a:quadBezTo><a:pt x="1" y="2"/><a:pt x="3" y="4"/></a:quadBezTo>)"
      R"(<a:cubicBezTo><a:pt x="1" y="2"/><a:pt x="3" y="4"/><a:pt x="5"/></a:cubicBezTo><a:close/></a:path>)"
      R"(<a:path w="0" h="0" fill="darken" stroke="false"><a:moveTo><a:pt/></a:moveTo><a:spline/></a:path>)"
      R"(<a:path w="100" h="-1" fill="none" stroke="1"/></a:pathLst></a:custGeom></p:spPr>)",
      sink);
  // Both assertions stop the test on failure, because the checks below index three paths.
  ASSERT_TRUE(geom.is_custom());
  EXPECT_TRUE(adjust.empty());
  ASSERT_EQ(geom.paths.size(), 3u);
  const GeomPath& p = geom.paths[0];
  EXPECT_EQ(p.w, 1000);  // "w" without "h" takes the shape size
  EXPECT_EQ(p.h, 500);
  // The lnTo with two points uses its first, the empty lnTo and the quadBezTo with one point
  // vanish, and the y missing from the last cubic point reads as 0. The arc radii are hc = 500 and
  // vc = 250, and its angles are divided by 60000, so cd4 becomes 90 and -5400000 becomes -90.
  std::vector<PathCmd> want = {PathCmd::MoveTo{500, 0},
                               PathCmd::LineTo{1000, 500},
                               PathCmd::ArcTo{500, 250, 90, -90},
                               PathCmd::QuadTo{1, 2, 3, 4},
                               PathCmd::CubicTo{1, 2, 3, 4, 5, 0},
                               PathCmd::Close{}};
  EXPECT_EQ(p.commands, want);
  EXPECT_TRUE(p.fill && p.stroke);
  // A size of 0 x 0 counts as not given and falls back to the shape size. The fill mode "darken"
  // is kept merely as filled.
  EXPECT_EQ(geom.paths[1].w, 1000);
  EXPECT_TRUE(geom.paths[1].fill);
  EXPECT_FALSE(geom.paths[1].stroke);
  // A negative height is kept as stated, and a path without commands still counts as a path.
  EXPECT_EQ(geom.paths[2].w, 100);
  EXPECT_EQ(geom.paths[2].h, -1);
  EXPECT_FALSE(geom.paths[2].fill);
  EXPECT_TRUE(geom.paths[2].stroke);
  // Only the unknown command warns; the commands dropped for too few points do so silently.
  EXPECT_EQ(codes(sink), (V{"pptx.geom.command"}));
  EXPECT_EQ(sink.warnings[0].text, "custom geometry command spline dropped");
}

// An empty pathLst and an absent one end the same way, each with one warning.
TEST(ReadGeometry, ACustomGeometryWithoutPathsIsARectangle) {
  for (const char* xml : {R"(<p:spPr><a:custGeom><a:pathLst/></a:custGeom></p:spPr>)",
                          R"(<p:spPr><a:custGeom><a:gdLst/></a:custGeom></p:spPr>)"}) {
    WarningSink sink;
    auto [geom, adjust] = read(xml, sink);
    EXPECT_EQ(geom, Preset(PresetKind::rect)) << xml;
    EXPECT_EQ(codes(sink), (V{"pptx.geom.noPaths"})) << xml;
  }
}

TEST(WriteGeometry, PresetsAndCustomPaths) {
  EXPECT_EQ(written([](DrawingWriteContext& ctx) { write_geometry(ctx, Preset(PresetKind::rect), {}); }),
            R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)");
  // The values are given with b first but come out by name, adj before b, because AdjustValues is
  // an ordered map.
  EXPECT_EQ(written([](DrawingWriteContext& ctx) {
              write_geometry(ctx, Preset(PresetKind::roundRect), {{"b", -2}, {"adj", 16667}});
            }),
            R"(<a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 16667"/>)"
            R"(<a:gd name="b" fmla="val -2"/></a:avLst></a:prstGeom>)");
  EXPECT_EQ(written([](DrawingWriteContext& ctx) { write_geometry(ctx, Preset(PresetKind::line), {}); }),
            R"(<a:prstGeom prst="line"><a:avLst/></a:prstGeom>)");

  // Halves round away from zero: 100.5 becomes 101, 0.5 becomes 1 and -0.5 becomes -1. Angles go
  // back to 60000ths, so 90 is written as 5400000.
  GeomPath a{100.5, 50.4, true, false,
             {PathCmd::MoveTo{0.5, -0.5}, PathCmd::LineTo{10, 20}, PathCmd::ArcTo{5, 6, 90, -90},
              PathCmd::QuadTo{1, 2, 3, 4}, PathCmd::CubicTo{1, 2, 3, 4, 5, 6}, PathCmd::Close{}}};
  // Values with no integer form still need valid text: NaN is written as 0 and infinity as the
  // largest 64-bit integer.
  GeomPath b{std::nan(""), std::numeric_limits<double>::infinity(), false, true, {}};
  // The adjust value x is passed on purpose: a custom geometry writes an empty avLst whatever it
  // is given. The fill and stroke attributes appear only when switched off.
  std::string xml = written([&](DrawingWriteContext& ctx) { write_geometry(ctx, Preset::custom({a, b}), {{"x", 1}}); });
  EXPECT_EQ(xml,
            R"(<a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l="l" t="t" r="r" b="b"/><a:pathLst>)"
            R"(<a:path w="101" h="50" stroke="0"><a:moveTo><a:pt x="1" y="-1"/></a:moveTo><a:lnTo><a:pt x="10" y="20"/></a:lnTo>)"
            R"(<a:arcTo wR="5" hR="6" stAng="5400000" swAng="-5400000"/>)"
            R"(<a:quadBezTo><a:pt x="1" y="2"/><a:pt x="3" y="4"/></a:quadBezTo>)"
            R"(<a:cubicBezTo><a:pt x="1" y="2"/><a:pt x="3" y="4"/><a:pt x="5" y="6"/></a:cubicBezTo><a:close/></a:path>)"
            R"(<a:path w="0" h="9223372036854775807" fill="none"></a:path></a:pathLst></a:custGeom>)");
}

// The numbers are whole because writing rounds; a fraction would not survive the trip.
TEST(WriteGeometry, WrittenGeometryReadsBackAsItself) {
  GeomPath a{1000, 500, true, false,
             {PathCmd::MoveTo{0, 0}, PathCmd::LineTo{10, 20}, PathCmd::ArcTo{5, 6, 90, -45},
              PathCmd::QuadTo{1, 2, 3, 4}, PathCmd::CubicTo{1, 2, 3, 4, 5, 6}, PathCmd::Close{}}};
  for (const auto& [geom, adjust] :
       std::vector<std::pair<Preset, AdjustValues>>{{Preset::custom({a}), {}},
                                                     {Preset(PresetKind::wedgeRectCallout), {{"adj1", -20833}}},
                                                     {Preset(PresetKind::chartX), {}}}) {
    std::string xml = written([&](DrawingWriteContext& ctx) { write_geometry(ctx, geom, adjust); });
    WarningSink sink;
    auto el = parse_xml("<p:spPr>" + xml + "</p:spPr>");
    // The frame of 7 x 7 differs from the path's 1000 x 500, so the test fails if the reader takes
    // the frame size instead of the written one.
    auto back = read_geometry(&el, 7, 7, sink);
    EXPECT_EQ(back.first, geom) << xml;
    EXPECT_EQ(back.second, adjust) << xml;
    EXPECT_TRUE(sink.warnings.empty()) << xml;
  }
}

}  // namespace
}  // namespace dravo::pptx
