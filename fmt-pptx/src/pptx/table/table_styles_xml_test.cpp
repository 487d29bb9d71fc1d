/*
 * Tests table-style reading on small XML fragments and writing on presentations built in memory.
 * Most write tests read their output back, either as a list of ids or as full styles, so they rely
 * on the reader being right. The last test instead writes files to a temporary directory and has
 * the external xmllint command check them, so it needs that tool and the shared schema directory.
 */
#include "pptx/table/table_styles_xml.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/testing/run_command.hpp"
#include "pptx/table/table_xml.hpp"
#include "pptx/drawing/xml_fixture.hpp"
#include "model/presentation/presentation.hpp"
#include "model/table/table_ops.hpp"
#include "model/table_style/builtin_table_styles.hpp"

namespace dravo::pptx {
namespace {

using testing::codes;
using testing::parse_xml;
using V = std::vector<std::string>;

// The sink belongs to the caller, so a test can look at the warnings after the call.
std::vector<TableStyleDef> read(std::string_view inner, WarningSink& sink) {
  DrawingReadContext ctx{sink};
  return read_table_styles(parse_xml("<a:tblStyleLst def=\"x\">" + std::string(inner) + "</a:tblStyleLst>"), ctx);
}

// Of four children only "{mine}" remains: one has no id, one is a built-in id in lower case, and
// one is not a tblStyle. None of them may leave a warning.
TEST(ReadTableStyles, BuiltInAndNamelessStylesAreSkipped) {
  WarningSink sink;
  auto styles = read(R"(<a:tblStyle styleName="no id"/><a:tblStyle styleId="{5c22544a-7ee6-4342-b048-85bdc9fd1c3a}"/>)"
                     R"(<a:tblStyle styleId="{mine}"/><a:other/>)",
                     sink);
  ASSERT_EQ(styles.size(), 1u);
  EXPECT_EQ(styles[0], new_table_style("{mine}", ""));
  EXPECT_TRUE(sink.warnings.empty());
}

// One style covers many cases. band1H occurs twice, and the noFill of the first must not show in
// the result, since the second replaces it.
TEST(ReadTableStyles, PartsBordersFillsAndWarnings) {
  WarningSink sink;
  auto styles = read(
      R"(<a:tblStyle styleId="{s}" styleName="S">)"
      R"(<a:band1H><a:tcStyle><a:fill><a:noFill/></a:fill></a:tcStyle></a:band1H>)"
      R"(<a:band1H><a:tcTxStyle b="on" i="def"><a:fontRef idx="minor"><a:prstClr val="black"/></a:fontRef>)"
      R"(<a:schemeClr val="accent2"/></a:tcTxStyle><a:tcStyle><a:tcBdr>)"
      R"(<a:left><a:lnRef idx="7"><a:srgbClr val="010203"/></a:lnRef></a:left>)"
      R"(<a:right><a:lnRef idx="-1"><a:srgbClr val="010203"/></a:lnRef></a:right>)"
      R"(<a:top><a:lnRef><a:srgbClr val="010203"/></a:lnRef></a:top>)"
      R"(<a:bottom><a:lnRef idx="2"/></a:bottom>)"
      R"(<a:insideH><a:lnRef idx="+2"><a:srgbClr val="010203"/></a:lnRef></a:insideH>)"
      R"(<a:insideV><a:ln w="3175"><a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill></a:ln></a:insideV>)"
      R"(<a:tl2br/></a:tcBdr><a:fillRef idx="3"><a:schemeClr val="accent1"/></a:fillRef><a:cell3D/></a:tcStyle></a:band1H>)"
      R"(<a:extLst/></a:tblStyle>)",
      sink);
  ASSERT_EQ(styles.size(), 1u);
  const TableStylePart& p = styles[0].band1_h;
  EXPECT_EQ(p.bold, true);
  // i="def" leaves the choice open, which is not the same as false.
  EXPECT_EQ(p.italic, std::nullopt);
  EXPECT_EQ(p.text_color, (Color{ColorTheme{ThemeColorSlot::accent2, 0}}));
  // Gives -1 for a missing line, to tell it from a line of any real width.
  auto width = [](const std::optional<Line>& l) { return l ? l->width : -1; };
  // idx 7 lies above 3 and gets the widest line. The next two, "-1" and no idx at all, fall back
  // to the thinnest.
  EXPECT_EQ(width(p.left), 19050);
  EXPECT_EQ(width(p.right), 6350);
  EXPECT_EQ(width(p.top), 6350);
  // The reference has an idx but no colour, so no line is made.
  EXPECT_EQ(width(p.bottom), -1);
  EXPECT_EQ(width(p.inside_h), 12700);
  // The explicit a:ln keeps its own width of 3175 instead of one of the three reference widths.
  EXPECT_EQ(width(p.inside_v), 3175);
  EXPECT_EQ(p.left->fill, (Fill{Color{Rgb{1, 2, 3}}}));
  EXPECT_EQ(p.fill, (Fill{Color{ColorTheme{ThemeColorSlot::accent1, 0}}}));
  EXPECT_EQ(styles[0].name, "S");
  // Warnings come in the order of reading: the diagonal border within tcBdr, then cell3D at the
  // end of the part, then the unknown child of the style.
  EXPECT_EQ(codes(sink), (V{"pptx.tableStyle.diagonal", "pptx.tableStyle.threeD", "pptx.tableStyle.partDropped"}));
  EXPECT_EQ(sink.warnings[2].params.at("part"), "extLst");
}

TEST(ReadTableStyles, TableBackgrounds) {
  // The 0.27 tint needs both idx 2 and a theme colour, as the first three cases show. An explicit
  // noFill gives FillNone, while an empty tblBg or a reference without a colour gives no value at
  // all.
  struct Case {
    const char* bg;
    std::optional<Fill> want;
  } cases[] = {
      {R"(<a:tblBg><a:fillRef idx="2"><a:schemeClr val="accent1"/></a:fillRef></a:tblBg>)",
       Fill{Color{ColorTheme{ThemeColorSlot::accent1, 0.27}}}},
      {R"(<a:tblBg><a:fillRef idx="1"><a:schemeClr val="accent1"/></a:fillRef></a:tblBg>)",
       Fill{Color{ColorTheme{ThemeColorSlot::accent1, 0}}}},
      {R"(<a:tblBg><a:fillRef idx="2"><a:srgbClr val="010203"/></a:fillRef></a:tblBg>)", Fill{Color{Rgb{1, 2, 3}}}},
      {R"(<a:tblBg><a:fillRef idx="2"/></a:tblBg>)", std::nullopt},
      {R"(<a:tblBg><a:noFill/></a:tblBg>)", Fill{FillNone{}}},
      {R"(<a:tblBg><a:fill><a:solidFill><a:srgbClr val="010203"/></a:solidFill></a:fill></a:tblBg>)",
       Fill{Color{Rgb{1, 2, 3}}}},
      {R"(<a:tblBg/>)", std::nullopt},
  };
  for (const auto& c : cases) {
    WarningSink sink;
    auto styles = read(std::string(R"(<a:tblStyle styleId="{s}">)") + c.bg + "</a:tblStyle>", sink);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].background, c.want) << c.bg;
  }
}

// The table is as small as it can be, as only its style id matters here; nullopt stands for a
// table that names no style.
Shape table_shape(std::optional<std::string> style_id) {
  Shape s;
  Table t = new_table(1, 1, 100, 100);
  t.style_id = std::move(style_id);
  s.kind = std::move(t);
  return s;
}

std::string styles_xml(const Presentation& p) {
  Bytes b = write_table_styles(p);
  return std::string(b.begin(), b.end());
}

// Returns the ids in document order, with "" for a style that has none. Callers cut the XML
// declaration off before passing the text.
std::vector<std::string> written_ids(const std::string& xml) {
  auto root = parse_xml(xml);
  std::vector<std::string> ids;
  for (const auto& st : ooxml::xml_child_elements(root)) ids.push_back(std::string(ooxml::xml_attr(st, "styleId").value_or("")));
  return ids;
}

TEST(WriteTableStyles, WithoutTablesOnlyTheDefault) {
  Presentation p = new_presentation();
  std::string xml = styles_xml(p);
  EXPECT_TRUE(xml.starts_with(std::string(ooxml::kXmlDeclaration) +
                              R"(<a:tblStyleLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" def="{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}">)"))
      << xml;
  EXPECT_EQ(written_ids(xml.substr(ooxml::kXmlDeclaration.size())), V{std::string(kDefaultTableStyleId)});
}

TEST(WriteTableStyles, UsedIdsInOrderWithTheirOwnSpelling) {
  Presentation p = new_presentation();
  TableStyleDef mine = new_table_style("{aBc}", "Mine");
  mine.whole.bold = true;
  TableStyleDef unused = new_table_style("{unused}", "Unused");
  TableStyleDef digit = new_table_style("{9zz}", "Digit");
  // The list order differs from the expected output on purpose: writing order comes from the ids,
  // not from this list. "{unused}" must not appear, as no table names it.
  p.table_styles = {unused, mine, digit};
  Slide slide;
  // "{ABC}" and "{abc}" collapse into one id, the table without a style adds none, and "{nowhere}"
  // has no definition to write.
  slide.shapes = {table_shape("{ABC}"), table_shape("{abc}"), table_shape("{9ZZ}"), table_shape(std::nullopt),
                  table_shape("{nowhere}")};
  Shape group;
  group.kind = ShapeGroup{{table_shape("{073a0daa-6af3-43ab-8588-cec1d06c72b9}")}};  // built in
  slide.shapes.push_back(group);
  p.slides.push_back(slide);
  std::string xml = styles_xml(p).substr(ooxml::kXmlDeclaration.size());
  // After the default the order is by upper-cased bytes, '0' before '9' before 'A'. The built-in
  // id comes from a table inside a group, and the last two show the spelling of their definitions,
  // not of the tables.
  EXPECT_EQ(written_ids(xml), (V{std::string(kDefaultTableStyleId), "{073A0DAA-6AF3-43AB-8588-CEC1D06C72B9}", "{9zz}",
                                 "{aBc}"}));
  WarningSink sink;
  DrawingReadContext ctx{sink};
  auto back = read_table_styles(parse_xml(xml), ctx);
  // The default and the other built-in style were written too, but reading skips both, so only the
  // presentation's own two return, in written order.
  EXPECT_EQ(back, (std::vector<TableStyleDef>{digit, mine}));
}

// A style used only by a table on the master of a further design keeps its
// definition in the written part.
TEST(WriteTableStyles, FurtherDesignsAreWalkedToo) {
  Presentation p = new_presentation();
  p.table_styles = {new_table_style("{on-design-master}", "M"), new_table_style("{on-design-layout}", "L")};
  Design d;
  d.id = 7;
  d.master.shapes.push_back(table_shape("{on-design-master}"));
  Layout l;
  l.shapes.push_back(table_shape("{on-design-layout}"));
  d.layouts.push_back(l);
  p.designs.push_back(d);
  // The layout's style comes first although the list has it second, since "L" sorts before "M".
  EXPECT_EQ(written_ids(styles_xml(p).substr(ooxml::kXmlDeclaration.size())),
            (V{std::string(kDefaultTableStyleId), "{on-design-layout}", "{on-design-master}"}));
}

TEST(WriteTableStyles, AnEmptyWholeTablePartIsStillWritten) {
  Presentation p = new_presentation();
  TableStyleDef s = new_table_style("{a}", "A");
  s.background = Fill{Color{ColorTheme{ThemeColorSlot::accent1, 0.27}}};
  // False has to survive as a statement of its own: it is written as i="off", while bold, left
  // unset, gets no attribute.
  s.first_row.italic = false;
  s.first_row.text_color = Color{Rgb{1, 2, 3}};
  p.table_styles = {s};
  Slide slide;
  slide.shapes = {table_shape("{a}")};
  p.slides.push_back(slide);
  std::string xml = styles_xml(p);
  WarningSink sink;
  DrawingReadContext ctx{sink};
  // The background is written as an explicit fill with its tint, not as a reference with idx 2,
  // and must still read back equal.
  EXPECT_EQ(read_table_styles(parse_xml(xml.substr(ooxml::kXmlDeclaration.size())), ctx),
            std::vector<TableStyleDef>{s});
  EXPECT_NE(xml.find(R"(<a:tblStyle styleId="{a}" styleName="A"><a:tblBg><a:fill><a:solidFill>)"), std::string::npos) << xml;
  // firstRow follows wholeTbl directly, which shows that the empty parts between them were left
  // out.
  EXPECT_NE(xml.find("<a:wholeTbl><a:tcStyle></a:tcStyle></a:wholeTbl><a:firstRow>"), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(<a:tcTxStyle i="off"><a:fontRef idx="minor"><a:prstClr val="black"/></a:fontRef><a:srgbClr val="010203"/></a:tcTxStyle>)"),
            std::string::npos)
      << xml;
}

namespace fs = std::filesystem;

// Every built-in style and a table with every cell property, written and
// validated against the DrawingML schema.
TEST(WriteTableStyles, WrittenPartsValidateAgainstTheSchema) {
  Presentation p = new_presentation();
  Slide slide;
  // One table for each built-in style makes every one of them a used id, so the written part holds
  // the full list.
  for (const TableStyleDef& s : builtin_table_styles()) slide.shapes.push_back(table_shape(s.id));
  p.slides.push_back(slide);
  Bytes styles = write_table_styles(p);

  Table t = new_table(2, 3, 300, 200);
  // A merge across two columns: the first cell spans both and its neighbour is marked as covered.
  t.cells[0][0].col_span = 2;
  t.cells[0][1].covered = true;
  TableCell& c = t.cells[1][2];
  c.text.props.insets = {1, 2, 3, 4};
  c.text.props.anchor = TextAnchor::middle;
  c.text.props.vert = TextVert::rotate90;
  for (auto m : {&CellBorders::left, &CellBorders::right, &CellBorders::top, &CellBorders::bottom,
                 &CellBorders::diag_down, &CellBorders::diag_up})
    c.borders.*m = Line{Fill{Color{Rgb{1, 2, 3}}}, 6350, LineDash::dot, CompoundLine::triple};
  c.fill = Fill{Color{ColorTheme{ThemeColorSlot::accent3, -0.5}}};
  TextRun r;
  r.text = "x\ny";
  r.props.bold = true;
  r.hyperlink = Hyperlink{LinkTarget{std::string("https://example.org")}, std::nullopt};
  c.text.paragraphs[0].runs.push_back(r);
  std::string tbl = testing::written([&](DrawingWriteContext& ctx) {
    // Every link gets the same made-up relationship id. That is enough here, because a schema
    // check looks at the form of the id and not at what it points to.
    write_table(ctx, t, [](const Hyperlink&) { return std::optional<HlinkAttrs>(HlinkAttrs{"rId2", {}, {}}); });
  });
  // The first six characters are "<a:tbl". They are replaced by the same tag with both namespaces
  // declared, so that the fragment can stand as a document of its own.
  tbl.replace(0, 6,
              "<a:tbl xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
              " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");

  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  fs::path dir = fs::temp_directory_path() / ("dravo-tables-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // xmllint opens it. The same goes for tbl.xml.
  std::ofstream(dir / "styles.xml", std::ios::binary).write(reinterpret_cast<const char*>(styles.data()),
                                                            static_cast<std::streamsize>(styles.size()));
  std::ofstream(dir / "tbl.xml", std::ios::binary) << tbl;
  // Paths are quoted in case they contain spaces, and 2>&1 puts the validator's error output into
  // out, where the failure message can show it.
  auto [status, out] = dravo::testing::run_command(
      "xmllint --noout --schema '" + (fs::path(DRAVO_SHARED_DIR) / "ooxml-schemas" / "dml-main.xsd").string() + "' '" +
      (dir / "styles.xml").string() + "' '" + (dir / "tbl.xml").string() + "' 2>&1");
  // EXPECT and not ASSERT, so that the directory is removed after a failed validation too.
  EXPECT_EQ(status, 0) << out << tbl;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dravo::pptx
