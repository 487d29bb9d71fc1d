// The part writer over the shared corpus of real packages: every shape (and
// the background) of every slide, as the readers give it, written into a
// slide part and read back the same, with the same media.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "ooxml/chart/write_chart.hpp"
#include "ooxml/package/read_package.hpp"
#include "pptx/chart/chart_cache.hpp"
#include "model/design/layouts.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/shapes/part_shapes_read.hpp"
#include "pptx/shapes/picture_read.hpp"
#include "pptx/shapes/part_shapes_write_test_support.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

ooxml::Package package_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto pkg = ooxml::read_package(as_bytes(bytes));
  EXPECT_TRUE(pkg.has_value()) << file;
  return pkg ? *std::move(pkg) : ooxml::Package{};
}

// The slide number of a slide part name ("/ppt/slides/slide12.xml": 12).
std::optional<std::uint64_t> slide_number(std::string_view part) {
  constexpr std::string_view kStem = "/ppt/slides/slide";
  if (!part.starts_with(kStem) || !part.ends_with(".xml")) return std::nullopt;
  std::string_view digits = part.substr(kStem.size(), part.size() - kStem.size() - 4);
  std::uint64_t n = 0;
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return n;
}

// A tree read on its own keeps its slide links as pending part names; they
// become links to the slide whose id is the part's number, so that the
// writer (given slides with those ids) writes them to the same part.
std::uint64_t settle_slide_links(std::vector<Shape>& shapes) {
  std::uint64_t highest = 0;
  for_each_hyperlink(shapes, [&](std::optional<Hyperlink>& slot) {
    if (!slot) return;
    auto part = pending_link_rest(*slot, kPartLinkMarker);
    if (!part) return;
    if (auto n = slide_number(*part)) {
      slot->target = SlideRef{*n};
      highest = std::max(highest, *n);
    }
  });
  return highest;
}

// The two texts from a little before their first difference on.
std::string first_difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::size_t from = i > 120 ? i - 120 : 0;
  return "\n  read back: " + a.substr(from, 300) + "\n  first read: " + b.substr(from, 300);
}

// The chart records of the shapes (into groups) give way to the text the
// chart part writer makes of them, appended to `charts`: the chart part
// writer's own round trip is not this test's, what the shape writer hands
// it and keeps beside it (data grid, workbook, frame) is.
void chart_records_as_parts(std::vector<Shape>& shapes, std::vector<std::string>& charts) {
  for (Shape& s : shapes) {
    if (auto* g = std::get_if<ShapeGroup>(&s.kind)) chart_records_as_parts(g->children, charts);
    if (auto* c = std::get_if<ShapeChart>(&s.kind)) {
      Bytes xml = ooxml::write_chart((*c)->chart, build_chart_cache_lookup(**c));
      charts.emplace_back(xml.begin(), xml.end());
      (*c)->chart = ooxml::empty_default_chart();
    }
  }
}

struct ReadSlide {
  std::vector<Shape> shapes;
  std::optional<Background> background;
  Presentation presentation;
};

std::optional<ReadSlide> read_slide(const ooxml::Package& pkg, std::string_view part) {
  auto read = read_part_shapes(pkg, part);
  EXPECT_TRUE(read.has_value()) << part << ": " << (read ? "" : read.error());
  if (!read) return std::nullopt;
  ReadSlide out{std::move(read->shapes), std::nullopt, std::move(read->presentation)};
  auto root = ooxml::xml_parse_document(ooxml::package_get_part(pkg, part)->data, part);
  const ooxml::XmlElement* c_sld = root ? ooxml::xml_child(*root, "cSld") : nullptr;
  if (const ooxml::XmlElement* bg = c_sld ? ooxml::xml_child(*c_sld, "bg") : nullptr) {
    ooxml::Package copy = pkg;
    WarningSink sink;
    VisitedParts visited;
    ReadContext ctx{.default_table_style = std::nullopt, .design_id = std::nullopt, .package = copy,
                    .presentation = out.presentation, .warnings = sink, .visited = visited};
    ColorMap map{};
    out.background = read_background(ctx, *bg, part, map);
  }
  return out;
}

// The package the written slide is read from: the original's presentation
// part (for the slide size) and the slide's layout part (for its kind), the
// written slide with the layout relationship first, its media and charts.
ooxml::Package package_around(const ooxml::Package& original, std::string_view part,
                              const testing::WrittenPart& written, const PackageWriteContext& ctx) {
  ooxml::Package pkg;
  pkg.root_rels = original.root_rels;
  if (auto main = ooxml::package_main_document_part(original)) {
    auto view = ooxml::package_get_part(original, main->view());
    if (view) ooxml::package_put_part(pkg, *main, view->content_type, Bytes(view->data.begin(), view->data.end()));
  }
  if (auto layout = find_related_part(original, part, "slideLayout")) {
    auto view = ooxml::package_get_part(original, layout->view());
    if (view) ooxml::package_put_part(pkg, *layout, view->content_type, Bytes(view->data.begin(), view->data.end()));
  }
  testing::install_part(pkg, part, written, ctx);
  return pkg;
}

TEST(PartWriterCorpus, EverySlideTreeAndBackgroundReadsBackTheSame) {
  std::size_t slides = 0, shapes = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    ooxml::Package pkg = package_of(entry.path());
    for (const ooxml::Part& part : pkg.parts) {
      if (!part.content_type.ends_with("presentationml.slide+xml")) continue;
      std::string label = entry.path().filename().string() + " " + part.name.str();
      std::optional<ReadSlide> first = read_slide(pkg, part.name.view());
      ASSERT_TRUE(first.has_value()) << label;
      std::uint64_t highest = settle_slide_links(first->shapes);
      for (std::uint64_t id = 1; id <= highest; ++id) {
        Slide s;
        s.id = id;
        first->presentation.slides.push_back(std::move(s));
      }

      ooxml::Relationships rels;
      if (auto layout = find_related_part(pkg, part.name.view(), "slideLayout"))
        ooxml::push_relationship(rels, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout",
                                 "../slideLayouts/" + std::string(layout->view().substr(layout->view().rfind('/') + 1)),
                                 ooxml::TargetMode::Internal);
      // The layout the reader read the tree against.
      LayoutKind kind = BuiltinLayout::titleContent;
      if (auto layout = read_related_xml(pkg, part.name.view(), "slideLayout"))
        if (auto k = layout_kind_from_pptx_type(ooxml::xml_attr(*layout, "type").value_or("obj"))) kind = *k;
      Layout layout = clone_layout(first->presentation, kind);
      PackageWriteContext ctx;
      auto written = testing::write_slide(first->presentation, ctx, first->shapes, rels, layout.placeholders,
                                          first->background);
      ASSERT_TRUE(written.has_value()) << label << ": " << fmt_pptx_error(written.error());
      ASSERT_TRUE(ooxml::xml_parse_document(written->part.xml, part.name.view()).has_value()) << label;

      ooxml::Package out = package_around(pkg, part.name.view(), *written, ctx);
      std::optional<ReadSlide> back = read_slide(out, part.name.view());
      ASSERT_TRUE(back.has_value()) << label;
      settle_slide_links(back->shapes);
      std::vector<std::string> charts_first, charts_back;
      chart_records_as_parts(first->shapes, charts_first);
      chart_records_as_parts(back->shapes, charts_back);
      EXPECT_EQ(charts_back, charts_first) << label;
      ASSERT_EQ(back->shapes.size(), first->shapes.size()) << label;
      for (std::size_t i = 0; i < first->shapes.size(); ++i) {
        std::string got = shapes_to_json({back->shapes[i]}), want = shapes_to_json({first->shapes[i]});
        EXPECT_TRUE(got == want) << label << " shape " << i << first_difference(got, want);
      }
      EXPECT_EQ(back->background, first->background) << label;
      EXPECT_EQ(back->presentation.media, first->presentation.media) << label;
      ++slides;
      shapes += first->shapes.size();
    }
  }
  EXPECT_GT(slides, 0u);
  EXPECT_GT(shapes, 0u);
}

}  // namespace
}  // namespace dravo::pptx
