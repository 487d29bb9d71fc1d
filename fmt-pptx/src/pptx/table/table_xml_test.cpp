#include "pptx/table/table_xml.hpp"

#include <gtest/gtest.h>

#include "pptx/drawing/fill_line.hpp"
#include "pptx/drawing/xml_fixture.hpp"
#include "model/table/cell_style.hpp"
#include "model/table/empty_cell.hpp"
#include "model/table/table_check.hpp"
#include "model/table/table_ops.hpp"
#include "model/table_style/builtin_table_styles.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;
using testing::written;
using V = std::vector<std::string>;

std::optional<Table> read(std::string_view xml, WarningSink& sink,
                          std::optional<std::string> def = std::string(kDefaultTableStyleId)) {
  DrawingReadContext ctx{sink};
  return read_table(parse_xml(xml), def, ctx);
}

std::string tbl(std::string_view pr, std::string_view grid, std::string_view rows) {
  return "<a:tbl>" + std::string(pr) + "<a:tblGrid>" + std::string(grid) + "</a:tblGrid>" + std::string(rows) +
         "</a:tbl>";
}

constexpr std::string_view kTwoCols = R"(<a:gridCol w="100"/><a:gridCol w="200"/>)";
constexpr std::string_view kNoStylePr = "<a:tblPr><a:tableStyleId>{2D5ABB26-0587-4C30-8999-92F81FD0307C}</a:tableStyleId></a:tblPr>";

std::string cell_text(const TableCell& c) {
  std::string out;
  for (const auto& p : c.text.paragraphs)
    for (const auto& r : p.runs) out += r.text;
  return out;
}

TEST(ReadTable, StyleIdsAndTheirDefaults) {
  struct Case {
    std::string pr;
    std::optional<std::string> def;
    std::optional<std::string> want;
    V codes;
  } cases[] = {
      {"<a:tblPr><a:tableStyleId> \n{2D5ABB26-0587-4C30-8999-92F81FD0307C}\n </a:tableStyleId></a:tblPr>",
       std::string(kDefaultTableStyleId), std::nullopt, {}},
      {"<a:tblPr><a:tableStyleId> {abc} </a:tableStyleId></a:tblPr>", std::nullopt, "{abc}", {}},
      {"<a:tblPr/>", std::string("{def}"), "{def}", {}},
      {"", std::string("{def}"), "{def}", {}},
      {"", std::nullopt, std::nullopt, {}},
      {"<a:tblPr><a:tableStyle/></a:tblPr>", std::string("{def}"), "{def}", {"pptx.table.inlineStyle"}},
      {"<a:tblPr><a:tableStyleId/></a:tblPr>", std::string("{def}"), std::nullopt, {}},
      {R"(<a:tblPr rtl="1"><a:noFill/><a:solidFill/><a:gradFill/></a:tblPr>)", std::nullopt, std::nullopt,
       {"pptx.table.rtl", "pptx.table.background"}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    auto t = read(tbl(c.pr, kTwoCols, "<a:tr><a:tc/></a:tr>"), sink, c.def);
    ASSERT_TRUE(t) << c.pr;
    EXPECT_EQ(t->style_id, c.want) << c.pr;
    EXPECT_EQ(codes(sink), c.codes) << c.pr;
  }
}

TEST(ReadTable, GridRowsAndCellsBeyondIt) {
  WarningSink sink;
  auto t = read(tbl(R"(<a:tblPr firstRow="1" bandRow="true" lastCol="0" bandCol="x"/>)",
                    R"(<a:gridCol w="-4"/><a:gridCol w="200"/>)",
                    R"(<a:tr h="370840"><a:tc><a:txBody><a:p><a:r><a:t>a</a:t></a:r></a:p></a:txBody></a:tc>)"
                    R"(<a:tc/><a:tc/></a:tr><a:tr h="x"><a:tc/></a:tr><a:tr><a:tc/><a:tc/><a:tc/></a:tr>)"),
                sink);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->cols, (std::vector<ColSpec>{{0}, {200}}));
  EXPECT_EQ(t->rows, (std::vector<RowSpec>{{370840}, {0}, {0}}));
  EXPECT_TRUE(t->look.first_row && t->look.band_rows);
  EXPECT_FALSE(t->look.last_col || t->look.band_cols || t->look.first_col || t->look.last_row);
  ASSERT_EQ(t->cells.size(), 3u);
  for (const auto& row : t->cells) EXPECT_EQ(row.size(), 2u);
  EXPECT_EQ(cell_text(t->cells[0][0]), "a");
  EXPECT_EQ(t->cells[1][1], empty_table_cell());
  EXPECT_EQ(t->cells[1][1].text.paragraphs.size(), 1u);
  EXPECT_EQ(codes(sink), V{"pptx.table.beyondGrid x2"});
}

// Missing cells are made up, so a file of many short rows and many columns
// would ask for far more cells than it has bytes: the grid is bounded.
TEST(ReadTable, AHugeGridIsCutToTheBound) {
  std::string grid, rows;
  for (int i = 0; i < 2000; ++i) grid += R"(<a:gridCol w="1"/>)";
  for (int i = 0; i < 3000; ++i) rows += "<a:tr/>";
  WarningSink sink;
  auto t = read(tbl("", grid, rows), sink);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->cols.size(), 2000u);
  EXPECT_EQ(t->rows.size(), kMaxTablePositions / 2000);
  EXPECT_EQ(t->cells.size(), t->rows.size());
  EXPECT_EQ(codes(sink), V{"pptx.table.beyondGrid"});

  std::string wide;
  for (std::size_t i = 0; i < kMaxTablePositions + 5; ++i) wide += "<a:gridCol/>";
  WarningSink sink2;
  auto w = read(tbl("", wide, "<a:tr><a:tc/><a:tc/></a:tr><a:tr/>"), sink2);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cols.size(), kMaxTablePositions);
  EXPECT_EQ(w->rows.size(), 1u);
  EXPECT_EQ(codes(sink2), V{"pptx.table.beyondGrid"});
}

TEST(ReadTable, NoColumnsOrNoRowsDropTheTable) {
  for (std::string xml : {tbl("", "", "<a:tr><a:tc/></a:tr>"), tbl("", kTwoCols, ""), std::string("<a:tbl/>")}) {
    WarningSink sink;
    EXPECT_FALSE(read(xml, sink)) << xml;
    EXPECT_EQ(codes(sink), V{"pptx.table.empty"}) << xml;
  }
}

TEST(ReadTable, CellPropertiesGoIntoTheBody) {
  WarningSink sink;
  auto t = read(tbl(kNoStylePr, kTwoCols,
                    R"(<a:tr><a:tc><a:txBody><a:bodyPr anchor="b" lIns="1"/><a:p/></a:txBody>)"
                    R"(<a:tcPr marL="-5" marT="45720" marR="x" marB="7" anchor="ctr" vert="mongolianVert">)"
                    R"(<a:lnL/><a:lnTlToBr w="25400"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></a:lnTlToBr>)"
                    R"(<a:cell3D/><a:solidFill><a:srgbClr val="00FF00"/></a:solidFill></a:tcPr></a:tc>)"
                    R"(<a:tc><a:tcPr anchor="dist" vert="Vert"><a:noFill/></a:tcPr></a:tc></a:tr>)"),
                sink);
  ASSERT_TRUE(t);
  const TableCell& a = t->cells[0][0];
  EXPECT_EQ(a.text.props.insets, (Insets{-5, 45720, 91440, 7}));
  EXPECT_EQ(a.text.props.anchor, TextAnchor::middle);
  EXPECT_EQ(a.text.props.vert, TextVert::rotate270);
  EXPECT_EQ(a.borders.left, default_line());
  ASSERT_TRUE(a.borders.diag_down);
  EXPECT_EQ(a.borders.diag_down->width, 25400);
  EXPECT_FALSE(a.borders.right);
  EXPECT_EQ(a.fill, (Fill{Color{Rgb{0, 0xFF, 0}}}));
  const TableCell& b = t->cells[0][1];
  EXPECT_EQ(b.text.props.anchor, TextAnchor::top);
  EXPECT_EQ(b.text.props.vert, TextVert::horizontal);
  EXPECT_EQ(b.fill, Fill{FillNone{}});
  EXPECT_EQ(codes(sink), (V{"pptx.table.threeD", "pptx.table.justifiedAlign", "pptx.table.cellDirection"}));
  EXPECT_EQ(sink.warnings[2].params.at("value"), "Vert");
}

TEST(ReadTable, MergedRegionsFromSpans) {
  struct Case {
    const char* rows;
    int ncols;
    std::vector<std::string> want;
    V codes;
  } cases[] = {
      {R"(<a:tr><a:tc gridSpan="3"/><a:tc hMerge="1"/></a:tr><a:tr><a:tc/><a:tc/></a:tr>)", 2, {"1x2 -", ". ."}, {}},
      {R"(<a:tr><a:tc rowSpan="2" gridSpan="2"/><a:tc hMerge="1"/><a:tc/></a:tr>)"
       R"(<a:tr><a:tc vMerge="1"/><a:tc hMerge="1" vMerge="1"/><a:tc/></a:tr>)",
       3, {"2x2 - .", "- - ."}, {}},
      {R"(<a:tr><a:tc hMerge="1"><a:txBody><a:p><a:r><a:t>own</a:t></a:r></a:p></a:txBody></a:tc><a:tc/></a:tr>)", 2,
       {". ."}, {}},
      // a rowSpan=2 cell above a gridSpan=2 cell that reaches under it
      {R"(<a:tr><a:tc/><a:tc rowSpan="2"/></a:tr><a:tr><a:tc gridSpan="2"/><a:tc vMerge="1"/></a:tr>)", 2,
       {". .", ". ."}, {"pptx.table.mergesSplit"}},
      {R"(<a:tr><a:tc rowSpan="0" gridSpan="x"/><a:tc/></a:tr>)", 2, {". ."}, {}},
      // covered cells that carry spans of their own keep the region whole
      {R"(<a:tr><a:tc gridSpan="2"/><a:tc gridSpan="2" hMerge="1"/></a:tr>)", 2, {"1x2 -"}, {}},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    std::string grid;
    for (int i = 0; i < c.ncols; ++i) grid += R"(<a:gridCol w="10"/>)";
    auto t = read(tbl("", grid, c.rows), sink);
    ASSERT_TRUE(t) << c.rows;
    EXPECT_EQ(testing::merge_map(*t), c.want) << c.rows;
    EXPECT_EQ(codes(sink), c.codes) << c.rows;
    EXPECT_TRUE(check_table(*t)) << c.rows;
  }
  WarningSink sink;
  auto t = read(tbl("", kTwoCols,
                    R"(<a:tr><a:tc hMerge="1"><a:txBody><a:p><a:r><a:t>own</a:t></a:r></a:p></a:txBody></a:tc><a:tc/></a:tr>)"),
                sink);
  EXPECT_EQ(cell_text(t->cells[0][0]), "own");
}

TEST(ReadTable, FormattingThatRepeatsTheDefaultStyleIsDropped) {
  // The default style's first-row fill is accent1; its body cells have a
  // white border.
  Table probe = new_table(2, 2, 200, 200);
  CellStyle head = builtin_cell_style(probe, 0, 0);
  ASSERT_TRUE(head.fill);
  std::string fill_xml = written([&](DrawingWriteContext& ctx) { write_fill(ctx, *head.fill); });
  std::string rows = "<a:tr><a:tc><a:tcPr>" + fill_xml + "</a:tcPr></a:tc><a:tc><a:tcPr>" +
                     R"(<a:solidFill><a:srgbClr val="123456"/></a:solidFill></a:tcPr></a:tc></a:tr>)" +
                     "<a:tr><a:tc/><a:tc/></a:tr>";
  for (auto [id, keeps] : {std::pair{std::string(kDefaultTableStyleId), false},
                           std::pair{std::string("{5c22544a-7ee6-4342-b048-85bdc9fd1c3a}"), true}}) {
    WarningSink sink;
    auto t = read(tbl(R"(<a:tblPr firstRow="1" bandRow="1"><a:tableStyleId>)" + id + "</a:tableStyleId></a:tblPr>",
                      kTwoCols, rows),
                  sink);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->cells[0][0].fill.has_value(), keeps) << id;
    EXPECT_EQ(t->cells[0][1].fill, (Fill{Color{Rgb{0x12, 0x34, 0x56}}})) << id;
  }
}

std::string table_xml(const Table& t) {
  return written([&](DrawingWriteContext& ctx) { write_table(ctx, t, {}); });
}

TEST(WriteTable, CoveredCellsAndSpans) {
  Table t = new_table(3, 3, 300, 300);
  t.style_id.reset();
  t.look = {};
  t.cells[0][0].row_span = 2;
  t.cells[0][0].col_span = 2;
  t.cells[0][1].covered = t.cells[1][0].covered = t.cells[1][1].covered = true;
  ASSERT_TRUE(check_table(t));
  std::string xml = table_xml(t);
  EXPECT_TRUE(xml.starts_with(
      "<a:tbl><a:tblPr><a:tableStyleId>{2D5ABB26-0587-4C30-8999-92F81FD0307C}</a:tableStyleId></a:tblPr>"
      R"(<a:tblGrid><a:gridCol w="100"/><a:gridCol w="100"/><a:gridCol w="100"/></a:tblGrid>)"
      R"(<a:tr h="100"><a:tc rowSpan="2" gridSpan="2"><a:txBody><a:bodyPr/><a:lstStyle/><a:p/></a:txBody><a:tcPr></a:tcPr></a:tc>)"
      R"(<a:tc hMerge="1">)"))
      << xml;
  EXPECT_NE(xml.find(R"(<a:tr h="100"><a:tc vMerge="1">)"), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(</a:tc><a:tc hMerge="1" vMerge="1">)"), std::string::npos) << xml;
  WarningSink sink;
  DrawingReadContext ctx{sink};
  auto back = read_table(parse_xml(xml), std::string(kDefaultTableStyleId), ctx);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
  EXPECT_TRUE(sink.warnings.empty());
}

TEST(WriteTable, CellPropertiesLookAndSizesReadBack) {
  Table t = new_table(2, 2, 400, 200);
  t.style_id = "{custom}";
  t.look = {true, true, true, true, true, true};
  t.rows[1].height = -3;  // written as 0
  TableCell& c = t.cells[0][1];
  c.text.props.insets = {-5, 45720, 1, 2};
  c.text.props.anchor = TextAnchor::bottom;
  c.text.props.vert = TextVert::stacked;
  c.borders.left = Line{Fill{Color{Rgb{1, 2, 3}}}, 6350, LineDash::dash, CompoundLine::double_};
  c.borders.diag_up = Line{};
  c.fill = Fill{FillNone{}};
  TextRun r;
  r.text = "x";
  c.text.paragraphs[0].runs.push_back(r);
  std::string xml = table_xml(t);
  EXPECT_NE(xml.find(R"(<a:tblPr firstRow="1" firstCol="1" lastRow="1" lastCol="1" bandRow="1" bandCol="1">)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<a:tcPr marL="-5" marR="1" marB="2" vert="wordArtVert" anchor="b"><a:lnL)"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<a:tr h="0">)"), std::string::npos);
  WarningSink sink;
  DrawingReadContext ctx{sink};
  auto back = read_table(parse_xml(xml), std::nullopt, ctx);
  ASSERT_TRUE(back);
  t.rows[1].height = 0;
  EXPECT_EQ(*back, t) << xml;
}

}  // namespace
}  // namespace dravo::pptx
