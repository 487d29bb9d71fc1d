#include "pptx/shapes/auto_shape_read.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "pptx/shapes/shape_test_support.hpp"

namespace dravo::pptx {
namespace {

using testing::prst;
using testing::ShapeFixture;
using testing::sp;
using testing::sp_tree;
using testing::xfrm;

std::optional<Shape> read_one(ShapeFixture& f, const std::string& shape_xml,
                              BuiltinLayout layout = BuiltinLayout::titleContent) {
  std::vector<Shape> shapes = f.read(sp_tree(shape_xml), f.tree_context(layout));
  EXPECT_LE(shapes.size(), 1u);
  if (shapes.empty()) return std::nullopt;
  return shapes[0];
}

const std::string kTail = "<a:ln><a:tailEnd type=\"triangle\"/></a:ln>";
const std::string kLine = xfrm(0, 0, 100, 0) + prst("line") + kTail;

std::string tx_body(std::string_view paragraphs) {
  return "<p:txBody><a:bodyPr/><a:lstStyle/>" + std::string(paragraphs) + "</p:txBody>";
}

TEST(AutoShape, ArrowedLineBecomesConnectorUnlessItIsPlaceholderOrHasText) {
  struct Case {
    std::string more, nv_more;
    bool connector;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"", "", true, {}},
      {"", "<p:ph type=\"body\" idx=\"1\"/>", false, {"pptx.connector.arrowheads"}},
      {tx_body("<a:p><a:endParaRPr/></a:p>"), "", true, {}},
      {tx_body("<a:p><a:r><a:t>a</a:t></a:r></a:p>"), "", false, {"pptx.connector.arrowheads"}},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    auto s = read_one(f, sp(2, kLine, c.more, c.nv_more));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(std::holds_alternative<Connector>(s->kind), c.connector) << c.more << c.nv_more;
    EXPECT_EQ(f.warning_codes(), c.codes) << c.more << c.nv_more;
    if (auto* conn = std::get_if<Connector>(&s->kind)) {
      EXPECT_EQ(conn->kind, ConnectorKind::straight);
      EXPECT_EQ(conn->bends, 2);
      EXPECT_EQ(conn->tail.kind, ArrowKind::triangle);
      EXPECT_FALSE(conn->start || conn->end);
    } else {
      EXPECT_EQ(std::get<ShapeAuto>(s->kind).geometry.kind, PresetKind::line);
    }
  }
}

TEST(AutoShape, BlankTextOfLineIsDropped) {
  ShapeFixture f;
  auto s = read_one(f, sp(2, xfrm(0, 0, 100, 0) + prst("line"), tx_body("<a:p/>")));
  ASSERT_TRUE(s.has_value());
  EXPECT_FALSE(std::get<ShapeAuto>(s->kind).text.has_value());
}

TEST(AutoShape, PlaceholderKindsFollowTheLayout) {
  struct Case {
    std::string ph;
    BuiltinLayout layout;
    std::optional<PlaceholderKind> kind;
    std::optional<std::uint32_t> idx;
  };
  const Case cases[] = {
      {"<p:ph type=\"title\"/>", BuiltinLayout::title, PlaceholderKind::centeredTitle, {}},
      {"<p:ph type=\"title\"/>", BuiltinLayout::titleContent, PlaceholderKind::title, {}},
      {"<p:ph type=\"ctrTitle\"/>", BuiltinLayout::titleContent, PlaceholderKind::title, {}},
      {"<p:ph idx=\"3\"/>", BuiltinLayout::titleContent, PlaceholderKind::body, 3u},
      {"<p:ph type=\"body\" idx=\"0\"/>", BuiltinLayout::titleContent, PlaceholderKind::body, {}},
      {"<p:ph type=\"sldNum\" idx=\"x\"/>", BuiltinLayout::titleContent, PlaceholderKind::slideNumber, {}},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    auto s = read_one(f, sp(2, xfrm(0, 0, 10, 10), "", c.ph), c.layout);
    ASSERT_TRUE(s.has_value()) << c.ph;
    EXPECT_EQ(s->placeholder, c.kind) << c.ph;
    EXPECT_EQ(s->placeholder_idx, c.idx) << c.ph;
    // A placeholder without txBody has an empty text body.
    const auto& text = std::get<ShapeAuto>(s->kind).text;
    ASSERT_TRUE(text.has_value()) << c.ph;
    EXPECT_TRUE(text->paragraphs.empty());
  }
}

TEST(AutoShape, FramelessPlaceholderTakesItsLayoutFrame) {
  ShapeFixture f;
  ShapeTreeContext tctx = f.tree_context();
  PlaceholderDef a, b;
  a.kind = b.kind = PlaceholderKind::body;
  a.idx = 1;
  a.transform = {1, 1, 1, 1};
  b.idx = 0;
  b.transform = {2, 2, 2, 2};
  tctx.layout.placeholders = {a, b};
  std::vector<Shape> shapes = f.read(sp_tree(sp(2, "", "", "<p:ph type=\"body\" idx=\"0\"/>") +
                                             sp(3, "", "", "<p:ph type=\"body\"/>")),
                                     tctx);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].transform, (Transform{2, 2, 2, 2}));  // idx 0 matches in the search
  EXPECT_FALSE(shapes[0].placeholder_idx.has_value());
  EXPECT_EQ(shapes[1].transform, (Transform{1, 1, 1, 1}));
  // The slide's own layout is searched first.
  Layout own = tctx.layout;
  own.placeholders[1].transform = {3, 3, 3, 3};
  tctx.slide_layout = own;
  shapes = f.read(sp_tree(sp(2, "", "", "<p:ph type=\"body\" idx=\"0\"/>")), tctx);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].transform, (Transform{3, 3, 3, 3}));
}

TEST(AutoShape, UnknownPlaceholderTypeIsPlainTextAndNeedsAFrame) {
  ShapeFixture f;
  auto s = read_one(f, sp(2, xfrm(0, 0, 10, 10), "", "<p:ph type=\"hdr\"/>"));
  ASSERT_TRUE(s.has_value());
  EXPECT_FALSE(s->placeholder.has_value());
  EXPECT_EQ(f.param("pptx.placeholder.plainText", "phType"), "hdr");

  ShapeFixture g;
  EXPECT_FALSE(read_one(g, sp(2, "", "", "<p:ph type=\"hdr\"/>")).has_value());
  EXPECT_EQ(g.warning_codes(), (std::vector<std::string>{"pptx.placeholder.plainText", "pptx.shape.noPosition"}));
}

TEST(AutoShape, StyleReferencesGiveFillLineTextColourAndEffect) {
  struct Case {
    std::string style;
    bool solid_fill;
    std::int64_t line_width;
    bool line_filled;
    std::uint8_t effect;
  };
  const std::string accent = "<a:schemeClr val=\"accent2\"/>";
  const Case cases[] = {
      {"<a:fillRef idx=\"1\">" + accent + "</a:fillRef>", true, 12700, false, 0},
      {"<a:fillRef idx=\"0\">" + accent + "</a:fillRef>", false, 12700, false, 0},
      {"<a:lnRef idx=\"7\">" + accent + "</a:lnRef>", false, 19050, true, 0},
      {"<a:lnRef idx=\"1\">" + accent + "</a:lnRef>", false, 6350, true, 0},
      {"<a:lnRef idx=\"2\"/>", false, 12700, false, 0},
      {"<a:effectRef idx=\"9\"/>", false, 12700, false, 3},
      {"<a:effectRef idx=\"-2\"/>", false, 12700, false, 0},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    auto s = read_one(f, sp(2, xfrm(0, 0, 10, 10), "<p:style>" + c.style + "<a:fontRef idx=\"minor\">" + accent +
                                                       "</a:fontRef></p:style>"));
    ASSERT_TRUE(s.has_value()) << c.style;
    EXPECT_EQ(std::holds_alternative<Color>(s->fill), c.solid_fill) << c.style;
    EXPECT_EQ(s->line.width, c.line_width) << c.style;
    EXPECT_EQ(std::holds_alternative<Color>(s->line.fill), c.line_filled) << c.style;
    EXPECT_EQ(s->effect_ref, c.effect) << c.style;
    EXPECT_TRUE(s->text_color.has_value()) << c.style;
  }
}

std::string cxn(std::string_view sp_pr, std::string_view ends = "") {
  return "<p:cxnSp><p:nvCxnSpPr><p:cNvPr id=\"9\" name=\"\"/><p:cNvCxnSpPr>" + std::string(ends) +
         "</p:cNvCxnSpPr><p:nvPr/></p:nvCxnSpPr><p:spPr>" + std::string(sp_pr) + "</p:spPr></p:cxnSp>";
}

TEST(Connector, PresetsGiveKindBendsAndAdjustValues) {
  struct Case {
    std::string geom;
    ConnectorKind kind;
    std::uint8_t bends;
    std::map<std::string, std::int64_t> adjust;
    std::vector<std::string> codes;
  };
  const std::string adj1 = "<a:avLst><a:gd name=\"adj1\" fmla=\"val 30000\"/></a:avLst>";
  const Case cases[] = {
      {"<a:prstGeom prst=\"bentConnector3\">" + adj1 + "</a:prstGeom>", ConnectorKind::elbow, 2, {{"adj1", 30000}}, {}},
      {"<a:prstGeom prst=\"curvedConnector5\"/>", ConnectorKind::curved, 4, {}, {}},
      {"<a:prstGeom prst=\"bentConnector2\">" + adj1 + "</a:prstGeom>", ConnectorKind::elbow, 1, {}, {"pptx.geom.adjust"}},
      {"<a:prstGeom prst=\"bentConnector7\"/>", ConnectorKind::straight, 2, {}, {"pptx.connector.kind"}},
      {"<a:prstGeom prst=\"bentConnector1\"/>", ConnectorKind::straight, 2, {}, {"pptx.connector.kind"}},
      {"<a:custGeom/>", ConnectorKind::straight, 2, {}, {"pptx.connector.customGeometry"}},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    auto s = read_one(f, cxn(xfrm(0, 0, 10, 10) + c.geom, "<a:endCxn id=\"3\"/>"));
    ASSERT_TRUE(s.has_value()) << c.geom;
    const Connector& conn = std::get<Connector>(s->kind);
    EXPECT_EQ(conn.kind, c.kind) << c.geom;
    EXPECT_EQ(conn.bends, c.bends) << c.geom;
    EXPECT_EQ(conn.adjust, c.adjust) << c.geom;
    EXPECT_EQ(f.warning_codes(), c.codes) << c.geom;
  }
  ShapeFixture f;
  read_one(f, cxn(xfrm(0, 0, 10, 10) + "<a:prstGeom prst=\"bentConnector7\"/>"));
  EXPECT_EQ(f.param("pptx.connector.kind", "kind"), "bentConnector7");
}

TEST(Connector, PlainLineBecomesAutoShapeAndEndsAreFileIds) {
  ShapeFixture f;
  auto plain = read_one(f, cxn(xfrm(0, 0, 10, 10) + prst("line")));
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(std::get<ShapeAuto>(plain->kind).geometry.kind, PresetKind::line);

  auto ended = read_one(f, cxn(xfrm(0, 0, 10, 10) + prst("line"), "<a:stCxn id=\"5\"/><a:endCxn id=\"x\" idx=\"2\"/>"));
  ASSERT_TRUE(ended.has_value());
  const Connector& c = std::get<Connector>(ended->kind);
  EXPECT_EQ(c.start, (Attach{5, 0}));
  EXPECT_FALSE(c.end.has_value());

  EXPECT_FALSE(read_one(f, cxn(prst("line"))).has_value());
  EXPECT_EQ(f.warning_codes(), std::vector<std::string>{"pptx.shape.noPosition"});
}

}  // namespace
}  // namespace dravo::pptx
