// The shape readers over the shared corpus of real packages: every shape
// tree of every slide, layout and master reads and goes through the
// model's JSON and back, and reviewed goldens (shapes and warnings) hold
// for the files that show groups, connectors, pictures, clips, tables,
// charts and embedded objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <variant>

#include "ooxml/package/read_package.hpp"
#include "ooxml/xml/parse.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/shapes/part_shapes_read.hpp"
#include "pptx/shapes/shape_tree_read.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";
const fs::path kGolden = fs::path(DRAVO_SOURCE_DIR) / "fmt-pptx" / "src" / "pptx" / "shapes" / "testdata" / "corpus";

// Binary mode keeps line endings as stored, so a golden saved with "\r\n" arrives with both
// characters. A file that can't be opened gives an empty string, not an error; a missing golden
// therefore shows up as a failed comparison with "".
std::string load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A failed read is recorded with EXPECT, as gtest's ASSERT macros need a function returning void.
// The caller then goes on with an empty package, whose part loops do nothing.
ooxml::Package package_of(const fs::path& file) {
  std::string bytes = load(file);
  auto pkg = ooxml::read_package(as_bytes(bytes));
  EXPECT_TRUE(pkg.has_value()) << file;
  return pkg ? *std::move(pkg) : ooxml::Package{};
}

// Only the end of the content type is compared. Keeping "presentationml." in the suffix shuts out
// types such as "presentationml.notesSlide+xml", which a bare "slide+xml" test would have to tell
// apart by case.
bool is_tree_part(std::string_view type) {
  return type.ends_with("presentationml.slide+xml") || type.ends_with("presentationml.slideLayout+xml") ||
         type.ends_with("presentationml.slideMaster+xml") || type.ends_with("presentationml.template.main+xml");
}

TEST(ShapesCorpus, EveryShapeTreeReadsAndRoundTripsThroughJson) {
  std::size_t trees = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    ooxml::Package pkg = package_of(entry.path());
    for (const ooxml::Part& part : pkg.parts) {
      if (!is_tree_part(part.content_type)) continue;
      std::string label = entry.path().filename().string() + " " + part.name.str();
      auto read = read_part_shapes(pkg, part.name.view());
      ASSERT_TRUE(read.has_value()) << label << ": " << read.error();
      ++trees;
      // The comparison is made on the model, not on JSON text, so a value lost on the way out or
      // misread on the way in shows as a difference between the two shape lists.
      auto back = shapes_from_json(shapes_to_json(read->shapes));
      ASSERT_TRUE(back.has_value()) << label << ": " << back.error();
      EXPECT_EQ(*back, read->shapes) << label;
      // A warning whose text is the same as its code counts as having no entry in the catalogue.
      for (const Warning& w : read->warnings) EXPECT_NE(w.code, w.text) << label << ": uncatalogued " << w.code;
    }
  }
  // Without this count the test would pass on a corpus directory with no matching parts.
  EXPECT_GT(trees, 0u);
}

TEST(ShapesCorpus, DesignTreesOfMastersAndLayoutsHoldNoPlaceholders) {
  std::size_t shapes_read = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    ooxml::Package pkg = package_of(entry.path());
    // The names are copied out first, because the loop below gives the package to a read context
    // and should not be walking pkg.parts meanwhile.
    std::vector<std::string> parts;
    for (const ooxml::Part& part : pkg.parts)
      if (part.content_type.ends_with("slideLayout+xml") || part.content_type.ends_with("slideMaster+xml"))
        parts.push_back(part.name.str());
    for (const std::string& name : parts) {
      std::string label = entry.path().filename().string() + " " + name;
      auto root = ooxml::xml_parse_document(ooxml::package_get_part(pkg, name)->data, name);
      ASSERT_TRUE(root.has_value()) << label;
      // A root without cSld leaves the tree null, so the assertion names the part instead of the
      // next lookup dereferencing a null pointer.
      const ooxml::XmlElement* c_sld = ooxml::xml_child(*root, "cSld");
      const ooxml::XmlElement* tree = c_sld ? ooxml::xml_child(*c_sld, "spTree") : nullptr;
      ASSERT_NE(tree, nullptr) << label;
      // At 914400 EMU to the inch this is a slide of 13.33 by 7.5 inches, the usual 16:9 size.
      Presentation presentation = presentation_with_size(12192000, 6858000);
      // Sink and visited set are made anew for each part, so nothing noted while reading one tree
      // carries over to the next.
      WarningSink sink;
      VisitedParts visited;
      ReadContext ctx{.default_table_style = std::nullopt, .design_id = std::nullopt, .package = pkg,
                      .presentation = presentation, .warnings = sink, .visited = visited};
      std::vector<Shape> shapes = read_design_shape_tree(ctx, name, *tree);
      std::set<NodeId> ids;
      for (const Shape& s : shapes) {
        EXPECT_FALSE(s.placeholder.has_value()) << label << " " << s.name;
        // insert reports false in its second member for an id already present. The set is new for
        // each part, so ids must differ within one tree but may recur in another.
        EXPECT_TRUE(ids.insert(s.id).second) << label << " " << s.id;
        EXPECT_FALSE(s.name.empty()) << label;
      }
      shapes_read += shapes.size();
    }
  }
  EXPECT_GT(shapes_read, 0u);
}

TEST(ShapesCorpus, GoldenShapesAndWarnings) {
  struct Case {
    const char* file;
    const char* part;
  };
  const Case cases[] = {
      {"shp-groupshape.pptx", "slide1.xml"},    // children through chOff/chExt
      {"test_slides.pptx", "slide1.xml"},       // connector glue on model ids
      {"shp-picture.pptx", "slide1.xml"},       // crop
      {"shp-movie-props.pptx", "slide1.xml"},   // a video with its poster
      {"act-props.pptm", "slide3.xml"},         // an audio clip with its poster
      {"tbl-cell.pptx", "slide1.xml"},          // table cells
      {"shp-access-chart.pptx", "slide1.xml"},  // a chart, its data grid and its workbook
      {"cht-charts.pptx", "slide1.xml"},
      {"shp-access-ole-object.pptx", "slide1.xml"},  // an embedded object dropped
  };
  for (const Case& c : cases) {
    // The golden's name joins both stems: "shp-picture.pptx" and "slide1.xml" look for
    // "shp-picture-slide1.json".
    std::string stem = fs::path(c.file).stem().string() + "-" + fs::path(c.part).stem().string();
    auto read = read_part_shapes(package_of(kCorpus / c.file), std::string("/ppt/slides/") + c.part);
    ASSERT_TRUE(read.has_value()) << stem << ": " << read.error();
    // Line ends after the JSON are cut off, so a final newline in the golden doesn't matter;
    // everything before it must match byte for byte.
    std::string golden = load(kGolden / (stem + ".json"));
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r')) golden.pop_back();
    EXPECT_EQ(part_shapes_json(*read), golden) << stem;
  }
}

TEST(ShapesCorpus, ClipBytesStayThePartsBufferAndKeepTheirTypes) {
  struct Case {
    const char* file;
    const char* part;
    const char* media_part;
    const char* type;
  };
  const Case cases[] = {
      // The package says "video/unknown": a video type, kept as it is.
      {"shp-movie-props.pptx", "/ppt/slides/slide1.xml", "/ppt/media/media1.mp4", "video/unknown"},
      {"act-props.pptm", "/ppt/slides/slide3.xml", "/ppt/media/media1.mp3", "audio/mpeg"},
  };
  for (const Case& c : cases) {
    ooxml::Package pkg = package_of(kCorpus / c.file);
    auto it = std::find_if(pkg.parts.begin(), pkg.parts.end(), [&](const ooxml::Part& p) { return p.name == c.media_part; });
    ASSERT_NE(it, pkg.parts.end()) << c.file;
    // Address and size are noted before the package is given up. After the move below neither pkg
    // nor the iterator is used again.
    const std::uint8_t* buffer = it->data.data();
    std::size_t size = it->data.size();
    auto read = read_part_shapes(std::move(pkg), c.part);
    ASSERT_TRUE(read.has_value()) << c.file;
    const MediaClip* clip = nullptr;
    // The loop has no early exit, so with several clips the last top-level one is taken; clips
    // inside groups are not looked at.
    for (const Shape& s : read->shapes)
      if (auto* m = std::get_if<MediaClip>(&s.kind)) clip = m;
    ASSERT_NE(clip, nullptr) << c.file;
    const Media* media = read->presentation.media.get(clip->media);
    ASSERT_NE(media, nullptr);
    // Comparing addresses and not contents is the point: a copy would hold equal bytes at another
    // address and fail here.
    EXPECT_EQ(media->data.data(), buffer) << c.file << ": copied, not moved";
    EXPECT_EQ(media->data.size(), size);
    EXPECT_EQ(media->content_type, c.type) << c.file;
    EXPECT_TRUE(clip->poster.has_value()) << c.file;
  }
}

}  // namespace
}  // namespace dravo::pptx
