#include "pptx/shapes/graphic_frame_read.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "ooxml/chart/read_chart.hpp"
#include "model/chart/chart_defaults.hpp"
#include "pptx/chart/collect_data.hpp"
#include "pptx/chart/workbook.hpp"
#include "pptx/shapes/shape_test_support.hpp"

namespace dravo::pptx {
namespace {

using testing::ShapeFixture;
using testing::sp_tree;

std::string frame(std::string_view xfrm_attrs, std::string_view uri, std::string_view data) {
  return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"4\" name=\"F\"/><p:cNvGraphicFramePr/><p:nvPr/>"
         "</p:nvGraphicFramePr><p:xfrm" +
         std::string(xfrm_attrs) +
         "><a:off x=\"10\" y=\"20\"/><a:ext cx=\"300\" cy=\"400\"/></p:xfrm><a:graphic><a:graphicData uri=\"" +
         std::string(uri) + "\">" + std::string(data) + "</a:graphicData></a:graphic></p:graphicFrame>";
}

constexpr std::string_view kTableUri = "http://schemas.openxmlformats.org/drawingml/2006/table";
constexpr std::string_view kChartUri = "http://schemas.openxmlformats.org/drawingml/2006/chart";
const std::string kTable =
    "<a:tbl><a:tblPr/><a:tblGrid><a:gridCol w=\"300\"/></a:tblGrid><a:tr h=\"400\"><a:tc><a:txBody><a:bodyPr/>"
    "<a:p><a:r><a:t>x</a:t></a:r></a:p></a:txBody><a:tcPr/></a:tc></a:tr></a:tbl>";

TEST(TableFrame, RotatedOrFlippedTablesLoseRotationAndFlips) {
  struct Case {
    std::string attrs;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"", {}},
      {" rot=\"5400000\"", {"pptx.table.rotation"}},
      {" flipV=\"1\"", {"pptx.table.rotation"}},
      {" rot=\"21600000\"", {}},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    std::vector<Shape> shapes = f.read(sp_tree(frame(c.attrs, kTableUri, kTable)));
    ASSERT_EQ(shapes.size(), 1u) << c.attrs;
    EXPECT_EQ(shapes[0].transform, (Transform{10, 20, 300, 400})) << c.attrs;
    EXPECT_TRUE(std::holds_alternative<Table>(shapes[0].kind));
    EXPECT_EQ(f.warning_codes(), c.codes) << c.attrs;
  }
}

TEST(TableFrame, FrameWithoutTableIsDroppedSilently) {
  ShapeFixture f;
  EXPECT_TRUE(f.read(sp_tree(frame("", kTableUri, ""))).empty());
  EXPECT_TRUE(f.warning_codes().empty());
}

const std::string kChartXml =
    "<c:chartSpace><c:chart><c:plotArea><c:barChart><c:barDir val=\"col\"/><c:ser><c:idx val=\"0\"/><c:order "
    "val=\"0\"/><c:tx><c:strRef><c:f>Sheet1!$B$1</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt "
    "idx=\"0\"><c:v>S1</c:v></c:pt></c:strCache></c:strRef></c:tx><c:cat><c:strRef><c:f>Sheet1!$A$2:$A$3</c:f>"
    "<c:strCache><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>a</c:v></c:pt><c:pt idx=\"1\"><c:v>b</c:v></c:pt>"
    "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:f>Sheet1!$B$2:$B$3</c:f><c:numCache><c:ptCount "
    "val=\"2\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt><c:pt idx=\"1\"><c:v>2</c:v></c:pt></c:numCache></c:numRef>"
    "</c:val></c:ser><c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart><c:catAx><c:axId val=\"1\"/><c:crossAx "
    "val=\"2\"/></c:catAx><c:valAx><c:axId val=\"2\"/><c:crossAx val=\"1\"/></c:valAx></c:plotArea></c:chart>"
    "<c:externalData r:id=\"rId1\"/></c:chartSpace>";

constexpr std::string_view kChartPart = "/ppt/charts/chart1.xml";
constexpr std::string_view kBookPart = "/ppt/embeddings/Book1.xlsx";
const std::string kChartRef = "<c:chart r:id=\"rId3\"/>";

// A slide with a chart part whose external data is the given part and type.
struct ChartFixture : ShapeFixture {
  explicit ChartFixture(std::string_view book_target = "../embeddings/Book1.xlsx") {
    add_part(kChartPart, "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", kChartXml);
    add_rel("rId3", "chart", "../charts/chart1.xml");
    add_rel("rId1", "package", book_target, false, kChartPart);
    add_rel("rId2", "chartStyle", "style1.xml", false, kChartPart, "http://schemas.microsoft.com/office/2011/relationships/");
    add_part("/ppt/charts/style1.xml", "application/vnd.ms-office.chartstyle+xml", "<cs/>");
    add_part("/ppt/embeddings/oleObject1.bin", "application/vnd.openxmlformats-officedocument.oleObject", "OLE");
  }
  // The workbook the chart's data make.
  Bytes rebuilt() {
    auto read = ooxml::read_chart(kChartXml, kChartPart);
    EXPECT_TRUE(read.has_value());
    ChartShape shape = collect_chart_data(std::move(read->chart));
    return *write_chart_workbook(shape.data);
  }
  const ChartShape& chart_of(const std::vector<Shape>& shapes) {
    EXPECT_EQ(shapes.size(), 1u);
    return *std::get<ShapeChart>(shapes.at(0).kind);
  }
};

TEST(ChartFrame, WorkbookEqualToTheRebuiltOneIsNotKept) {
  ChartFixture f;
  f.add_part(kBookPart, kWorkbookContentType, f.rebuilt());
  std::vector<Shape> shapes = f.read(sp_tree(frame("", kChartUri, kChartRef)));
  const ChartShape& chart = f.chart_of(shapes);
  EXPECT_FALSE(chart.workbook.has_value());
  EXPECT_EQ(chart.data.categories.size(), 2u);
  EXPECT_TRUE(f.visited.contains(std::string(kBookPart)));
  EXPECT_TRUE(f.visited.contains(std::string(kChartPart)));
  EXPECT_TRUE(f.visited.contains("/ppt/charts/style1.xml"));
  EXPECT_EQ(f.presentation.media.size(), 0u);
  EXPECT_TRUE(f.warning_codes().empty());
}

TEST(ChartFrame, EditedWorkbookIsKeptAsMedia) {
  ChartFixture f;
  Bytes edited = f.rebuilt();
  edited.push_back(0);
  f.add_part(kBookPart, kWorkbookContentType, edited);
  std::vector<Shape> shapes = f.read(sp_tree(frame(" rot=\"60000\"", kChartUri, kChartRef)));
  const ChartShape& chart = f.chart_of(shapes);
  ASSERT_TRUE(chart.workbook.has_value());
  EXPECT_EQ(f.presentation.media.get(*chart.workbook)->data, edited);
  EXPECT_EQ(f.presentation.media.get(*chart.workbook)->content_type, kWorkbookContentType);
  EXPECT_EQ(f.warning_codes(), std::vector<std::string>{"pptx.chart.rotation"});
}

TEST(ChartFrame, EmbeddedObjectDataDrawsOleData) {
  ChartFixture f("../embeddings/oleObject1.bin");
  std::vector<Shape> shapes = f.read(sp_tree(frame("", kChartUri, kChartRef)));
  const ChartShape& chart = f.chart_of(shapes);
  EXPECT_FALSE(chart.workbook.has_value());
  EXPECT_EQ(chart.data.series.size(), 1u);
  EXPECT_EQ(f.warning_codes(), std::vector<std::string>{"pptx.chart.oleData"});
  EXPECT_TRUE(f.visited.contains("/ppt/embeddings/oleObject1.bin"));
}

// A chart whose chart area, plot area and one series have picture fills,
// each naming an image through the chart part's own relationships: the
// areas keep their pictures (type and bytes), the series' fill, which holds
// one colour at most, is reported dropped, and so is a fill naming a part
// that is no picture.
TEST(ChartFrame, PictureFillsTakeTheImagesOfTheChartPart) {
  auto blip = [](std::string_view rid, std::string_view mode) {
    return "<c:spPr><a:blipFill><a:blip r:embed=\"" + std::string(rid) + "\"/>" + std::string(mode) +
           "</a:blipFill></c:spPr>";
  };
  auto chart_xml = [&](std::string_view area_rid) {
    return "<c:chartSpace><c:chart><c:plotArea><c:barChart><c:ser><c:idx val=\"0\"/>" +
           blip("rId4", "<a:stretch/>") +
           "<c:val><c:numLit><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>3</c:v></c:pt></c:numLit></c:val>"
           "</c:ser><c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart><c:catAx><c:axId val=\"1\"/></c:catAx>"
           "<c:valAx><c:axId val=\"2\"/></c:valAx>" +
           blip("rId3", "<a:tile/>") + "</c:plotArea></c:chart>" +
           blip(area_rid, "<a:stretch><a:fillRect/></a:stretch>") + "</c:chartSpace>";
  };
  const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 'j'};
  const Bytes png{0x89, 'P', 'N', 'G', 'p'};
  struct Case {
    std::string area_rid;
    bool area_kept;
  };
  for (const Case& c : {Case{"rId2", true}, Case{"rId5", false}, Case{"rId9", false}}) {
    SCOPED_TRACE(c.area_rid);
    ShapeFixture f;
    f.add_part(kChartPart, "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", chart_xml(c.area_rid));
    f.add_part("/ppt/media/image1.jpeg", "image/jpeg", jpeg);
    f.add_part("/ppt/media/image2.png", "image/png", png);
    f.add_part("/ppt/charts/colors1.xml", "application/xml", "<cs/>");
    f.add_rel("rId3", "chart", "../charts/chart1.xml");
    f.add_rel("rId2", "image", "../media/image1.jpeg", false, kChartPart);
    f.add_rel("rId3", "image", "../media/image2.png", false, kChartPart);
    f.add_rel("rId4", "image", "../media/image1.jpeg", false, kChartPart);
    f.add_rel("rId5", "image", "colors1.xml", false, kChartPart);
    std::vector<Shape> shapes = f.read(sp_tree(frame("", kChartUri, kChartRef)));
    ASSERT_EQ(shapes.size(), 1u);
    const Chart& chart = std::get<ShapeChart>(shapes[0].kind)->chart;
    if (c.area_kept) {
      ASSERT_TRUE(chart.chart_area);
      EXPECT_EQ(chart.chart_area->fill, AreaFill{(AreaFillPicture{Media{"image/jpeg", jpeg}, false})});
    } else {
      EXPECT_EQ(chart.chart_area, std::nullopt);
    }
    ASSERT_TRUE(chart.plot_area);
    EXPECT_EQ(chart.plot_area->fill, AreaFill{(AreaFillPicture{Media{"image/png", png}, true})});
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].fill, std::nullopt);
    EXPECT_EQ(f.warning_codes(), std::vector<std::string>{"pptx.chart.elementsDropped"});
    EXPECT_EQ(f.param("pptx.chart.elementsDropped", "names"), "blipFill");
    EXPECT_TRUE(f.visited.contains("/ppt/media/image1.jpeg"));
    EXPECT_TRUE(f.visited.contains("/ppt/media/image2.png"));
  }

  // Every chart holds its own copies: the copies of one read stay within
  // its budget (a picture past it is dropped with the note), however many
  // frames show the chart.
  ShapeFixture f;
  f.add_part(kChartPart, "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", chart_xml("rId2"));
  f.add_part("/ppt/media/image1.jpeg", "image/jpeg", jpeg);
  f.add_part("/ppt/media/image2.png", "image/png", png);
  f.add_rel("rId3", "chart", "../charts/chart1.xml");
  f.add_rel("rId2", "image", "../media/image1.jpeg", false, kChartPart);
  f.add_rel("rId3", "image", "../media/image2.png", false, kChartPart);
  f.ctx.chart_picture_bytes = kChartPictureBytesPerRead - jpeg.size() - png.size() - 1;
  const std::string one = frame("", kChartUri, kChartRef);
  std::vector<Shape> shapes = f.read(sp_tree(one + one));
  ASSERT_EQ(shapes.size(), 2u);
  const Chart& first = std::get<ShapeChart>(shapes[0].kind)->chart;
  const Chart& second = std::get<ShapeChart>(shapes[1].kind)->chart;
  EXPECT_TRUE(first.chart_area && first.plot_area);
  EXPECT_EQ(second.chart_area, std::nullopt);
  EXPECT_EQ(second.plot_area, std::nullopt);
  EXPECT_EQ(f.ctx.chart_picture_bytes, kChartPictureBytesPerRead - 1);
}

TEST(ChartFrame, BrokenChartReferences) {
  struct Case {
    std::string data;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"<c:chart r:id=\"rId9\"/>", {"pptx.chart.dangling"}},
      {"<c:chart r:id=\"rId8\"/>", {"pptx.chart.dangling"}},  // external
      {"<c:chart r:id=\"rId7\"/>", {}},                       // part missing
      {"<c:chart/>", {}},
      {"", {}},
      {"<c:chart r:id=\"rId6\"/>", {"pptx.chart.unreadable"}},
  };
  for (const Case& c : cases) {
    ChartFixture f;
    f.add_rel("rId8", "chart", "http://example.com/c.xml", true);
    f.add_rel("rId7", "chart", "../charts/none.xml");
    f.add_rel("rId6", "chart", "../charts/bad.xml");
    f.add_part("/ppt/charts/bad.xml", "application/xml", "<c:chartSpace><c:chart>");
    EXPECT_TRUE(f.read(sp_tree(frame("", kChartUri, c.data))).empty()) << c.data;
    EXPECT_EQ(f.warning_codes(), c.codes) << c.data;
  }
}

// What a chart's caches declare follows the part's bytes: one cache of the
// most points a cache may hold is read, and its grid cut to a grid's limits
// with a warning; two such caches in a few hundred bytes are more than the
// part's bytes allow, and the chart is left out.
TEST(ChartFrame, DeclaredPointsFollowThePartsBytesAndTheGridItsLimits) {
  const std::string cache = "<c:ptCount val=\"1048576\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt>";
  auto chart_xml = [&](std::string_view cat) {
    return "<c:chartSpace><c:chart><c:plotArea><c:barChart><c:barDir val=\"col\"/><c:ser><c:idx val=\"0\"/>" +
           std::string(cat) + "<c:val><c:numRef><c:f>Sheet1!$B$2</c:f><c:numCache>" + cache +
           "</c:numCache></c:numRef></c:val></c:ser></c:barChart></c:plotArea></c:chart></c:chartSpace>";
  };
  struct Case {
    std::string xml;
    std::vector<std::string> codes;
    std::size_t categories;  // of the chart's grid; 0: no chart
  } cases[] = {
      {chart_xml(""), {"pptx.chart.dataCut"}, kMaxChartCategories},
      {chart_xml("<c:cat><c:strRef><c:f>Sheet1!$A$2</c:f><c:strCache>" + cache + "</c:strCache></c:strRef></c:cat>"),
       {"pptx.chart.unreadable"}, 0},
  };
  for (const Case& c : cases) {
    ShapeFixture f;
    f.add_part(kChartPart, "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", c.xml);
    f.add_rel("rId3", "chart", "../charts/chart1.xml");
    std::vector<Shape> shapes = f.read(sp_tree(frame("", kChartUri, kChartRef)));
    EXPECT_EQ(f.warning_codes(), c.codes);
    ASSERT_EQ(shapes.size(), c.categories ? 1u : 0u);
    if (!c.categories) continue;
    const ChartShape& chart = *std::get<ShapeChart>(shapes[0].kind);
    EXPECT_EQ(chart.data.categories.size(), c.categories);
    EXPECT_EQ(chart.data.series.at(0).values.at(0), 1.0);
  }
}

}  // namespace
}  // namespace dravo::pptx
