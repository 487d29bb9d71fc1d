// The shape tree readers never crash on any input: the input is the XML of
// the one slide of a package that also holds an image, a video and a chart
// with its workbook for the tree's relationship ids rId1 to rId4 to lead
// to; a ZIP archive input is read as a package and each of its slide,
// layout and master parts is read as a shape tree in turn. What is read
// nests groups no deeper than the model allows, and goes through the
// model's JSON and back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ooxml/package/read_package.hpp"
#include "pptx/chart/workbook.hpp"
#include "pptx/shapes/part_shapes_read.hpp"

namespace {

using namespace dravo;
using namespace dravo::pptx;

constexpr std::string_view kNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::string_view kSlide = "/ppt/slides/slide1.xml";
constexpr std::string_view kChart =
    "<c:chartSpace><c:chart><c:plotArea><c:barChart><c:ser><c:idx val=\"0\"/><c:val><c:numLit><c:ptCount "
    "val=\"1\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt></c:numLit></c:val></c:ser></c:barChart></c:plotArea>"
    "</c:chart><c:externalData r:id=\"rId1\"/></c:chartSpace>";

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

void put(ooxml::Package& pkg, std::string_view name, std::string_view type, Bytes data) {
  ooxml::package_put_part(pkg, *ooxml::part_name_from_str(name), type, std::move(data));
}

void rel(ooxml::Package& pkg, std::string_view source, std::string_view id, std::string_view type,
         std::string_view target) {
  pkg.part_rels[std::string(source)].push_back(
      {std::string(id), std::string(kNs) + std::string(type), std::string(target), ooxml::TargetMode::Internal});
}

ooxml::Package one_slide_package(std::string_view slide_xml) {
  ooxml::Package pkg;
  put(pkg, kSlide, "application/vnd.openxmlformats-officedocument.presentationml.slide+xml", bytes(slide_xml));
  put(pkg, "/ppt/media/image1.png", "image/png", bytes("PNG"));
  put(pkg, "/ppt/media/media1.mp4", "video/mp4", bytes("MP4"));
  put(pkg, "/ppt/charts/chart1.xml", "application/vnd.openxmlformats-officedocument.drawingml.chart+xml",
      bytes(kChart));
  put(pkg, "/ppt/embeddings/Book1.xlsx", kWorkbookContentType, bytes("PK"));
  rel(pkg, kSlide, "rId1", "image", "../media/image1.png");
  rel(pkg, kSlide, "rId2", "video", "../media/media1.mp4");
  rel(pkg, kSlide, "rId3", "chart", "../charts/chart1.xml");
  rel(pkg, kSlide, "rId4", "slide", "slide1.xml");
  rel(pkg, "/ppt/charts/chart1.xml", "rId1", "package", "../embeddings/Book1.xlsx");
  return pkg;
}

std::size_t depth_of(const std::vector<Shape>& shapes) {
  std::size_t deepest = 0;
  std::vector<std::pair<const std::vector<Shape>*, std::size_t>> stack{{&shapes, 0}};
  while (!stack.empty()) {
    auto [list, depth] = stack.back();
    stack.pop_back();
    for (const Shape& s : *list)
      if (auto* g = std::get_if<ShapeGroup>(&s.kind)) {
        deepest = std::max(deepest, depth + 1);
        stack.push_back({&g->children, depth + 1});
      }
  }
  return deepest;
}

void check(const ooxml::Package& pkg, std::string_view part) {
  auto read = read_part_shapes(pkg, part);
  if (!read) return;
  if (depth_of(read->shapes) > kMaxGroupDepth) std::abort();
  (void)part_shapes_json(*read);
  auto back = shapes_from_json(shapes_to_json(read->shapes));
  if (!back || !(*back == read->shapes)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  if (in.starts_with("PK")) {
    auto pkg = ooxml::read_package(ByteView(data, size));
    if (!pkg) return 0;
    for (const auto& part : pkg->parts)
      if (part.content_type.ends_with("slide+xml") || part.content_type.ends_with("slideLayout+xml") ||
          part.content_type.ends_with("slideMaster+xml"))
        check(*pkg, part.name.view());
    return 0;
  }
  check(one_slide_package(in), kSlide);
  return 0;
}
