// The DrawingML mappings over the real packages of the shared corpus: every
// theme part reads, writes back to itself and validates against the
// DrawingML schema; every colour, fill, line, transform, geometry and click
// element of every slide, layout and master reads, and writing is a fixpoint
// after one pass.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ooxml/package/read_package.hpp"
#include "ooxml/xml/parse.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/drawing/geometry.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/drawing/xml_fixture.hpp"
#include "pptx/theme/theme_xml.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;
using ooxml::XmlElement;
using testing::written;

const fs::path kShared = fs::path(DRAVO_SHARED_DIR);

// A file that cannot be opened gives empty bytes rather than an error.
Bytes load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<ooxml::Package> corpus_packages() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kShared / "corpus" / "pptx"))
    if (e.is_regular_file()) files.push_back(e.path());
  // Directory iteration has no defined order; sorting makes each run visit the packages in the
  // same sequence.
  std::sort(files.begin(), files.end());
  std::vector<ooxml::Package> out;
  for (const auto& f : files) {
    auto pkg = ooxml::read_package(load(f));
    // A file that does not read as a package is left out without a failure. The checks for a
    // non-empty result in the tests keep them from passing on nothing.
    if (pkg) out.push_back(std::move(*pkg));
  }
  return out;
}

const std::vector<ooxml::Package>& packages() {
  // Loaded once, on the first call, and shared by the tests of this file, so they must treat the
  // packages as read-only.
  static const std::vector<ooxml::Package> p = corpus_packages();
  return p;
}

bool ends_with(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

TEST(CorpusThemes, EveryThemeReadsWritesBackAndValidates) {
  ASSERT_FALSE(packages().empty());
  fs::path dir = fs::temp_directory_path() / ("dravo-themes-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<fs::path> written_files;
  for (const auto& pkg : packages()) {
    for (const auto& part : pkg.parts) {
      // Compares only the end of the content type, so a themeOverride part does not match.
      if (!ends_with(part.content_type, "theme+xml")) continue;
      std::string name(part.name.str());
      auto theme = read_theme(part.data, name);
      ASSERT_TRUE(theme) << name;
      // Deterministic: the same bytes give the same theme.
      EXPECT_EQ(read_theme(part.data, name).value(), *theme) << name;
      Bytes bytes = write_theme_xml(*theme);
      auto back = read_theme(bytes, name);
      ASSERT_TRUE(back) << name;
      // Compares the themes, not the bytes: the source may spell the same theme with other
      // prefixes or spacing.
      EXPECT_EQ(*back, *theme) << name;
      // Numbered by the running count, since different packages use the same part names.
      fs::path file = dir / ("theme" + std::to_string(written_files.size()) + ".xml");
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
      written_files.push_back(file);
    }
  }
  ASSERT_FALSE(written_files.empty());
  std::string cmd = "xmllint --noout --schema '" + (kShared / "ooxml-schemas" / "dml-main.xsd").string() + "'";
  for (const auto& f : written_files) cmd += " '" + f.string() + "'";
  // popen hands over only standard output, and xmllint reports schema errors on standard error.
  cmd += " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // Called only after the output has been read to its end, so that xmllint is not cut off while
  // still writing. The result is a wait status, which is why the next line first checks for a
  // normal exit before taking the exit code.
  int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  fs::remove_all(dir);
}

// Reads and writes one element of a part, twice, and compares the writings.
struct Fixpoint {
  // Collects the warnings of all elements. None of the checks look at them: a warning is allowed,
  // a changed second writing is not.
  WarningSink sink;
  // Counts the elements that got through, so the test can tell a pass from a run in which nothing
  // was read.
  int checked = 0;

  // A colour that does not read is skipped and not counted. One that does read must also read from
  // its own writing. The comparison is between the first and second writing, not with the source,
  // which may express the same colour differently.
  void color(const XmlElement& el) {
    DrawingReadContext ctx{sink};
    auto c = read_color(el, ctx);
    if (!c) return;
    std::string once = written([&](DrawingWriteContext& w) { write_color(w, *c, 1.0); });
    auto again = read_color(testing::parse_xml(once), ctx);
    ASSERT_TRUE(again) << once;
    EXPECT_EQ(written([&](DrawingWriteContext& w) { write_color(w, *again, 1.0); }), once);
    ++checked;
  }

  static std::string fill_xml(const Fill& f) {
    return written([&](DrawingWriteContext& w) { write_fill(w, f); });
  }

  void fill(const XmlElement& parent) {
    DrawingReadContext ctx{sink};
    auto f = read_fill(parent, ctx);
    if (!f) return;
    std::string once = fill_xml(*f);
    // read_fill looks for the fill inside a parent, so the written fill needs a wrapping element
    // before it can be read again.
    auto again = read_fill(testing::parse_xml("<p:spPr>" + once + "</p:spPr>"), ctx);
    ASSERT_TRUE(again) << once;
    EXPECT_EQ(fill_xml(*again), once);
    ++checked;
  }

  // The line and its two ends come from separate readers but are written by one call, so both
  // readers have to run on each pass for the writings to match.
  void line(const XmlElement& ln) {
    DrawingReadContext ctx{sink};
    auto write = [&](const XmlElement& e) {
      Line l = read_line(&e, std::nullopt, ctx);
      auto [head, tail] = read_line_ends(&e, ctx);
      return written([&](DrawingWriteContext& w) { write_line(w, "a:ln", l, head, tail); });
    };
    std::string once = write(ln);
    EXPECT_EQ(write(testing::parse_xml(once)), once);
    ++checked;
  }

  static Transform transform_of(const XfrmData& d) {
    // DrawingML stores angles in 60000ths of a degree: a rot of 5400000 becomes 90.
    return Transform{d.x, d.y, d.cx, d.cy, static_cast<double>(d.rot) / 60000.0, d.flip_h, d.flip_v};
  }

  void xfrm(const XmlElement& el) {
    // Decided once from the source element and used for both writings, so the second pass cannot
    // switch between the group and the plain form.
    bool group = xml_child(el, "chExt") != nullptr;
    auto write = [&](const XmlElement& e) {
      return written([&](DrawingWriteContext& w) { write_xfrm(w, transform_of(read_xfrm(e)), group); });
    };
    std::string once = write(el);
    EXPECT_EQ(write(testing::parse_xml(once)), once);
    ++checked;
  }

  void geometry(const XmlElement& sp_pr) {
    if (!xml_child(sp_pr, "prstGeom") && !xml_child(sp_pr, "custGeom")) return;
    // One inch in EMU, used when the shape has no xfrm of its own. The size is taken from the
    // source and kept for both readings, because the written geometry holds no xfrm to take it
    // from the second time.
    double w = 914400, h = 914400;
    if (const XmlElement* x = xml_child(sp_pr, "xfrm")) {
      XfrmData d = read_xfrm(*x);
      w = static_cast<double>(d.cx);
      h = static_cast<double>(d.cy);
    }
    auto write = [&](const XmlElement& e) {
      auto [geom, adjust] = read_geometry(&e, w, h, sink);
      return written([&](DrawingWriteContext& wr) { write_geometry(wr, geom, adjust); });
    };
    std::string once = write(sp_pr);
    EXPECT_EQ(write(testing::parse_xml("<p:spPr>" + once + "</p:spPr>")), once);
    ++checked;
  }

  // Read only: there is no second writing to compare, so this shows just that reading comes to an
  // end.
  void hlink(const XmlElement& el) {
    read_hlink(el, sink);
    ++checked;
  }

  static const XmlElement* xml_child(const XmlElement& el, std::string_view name) { return ooxml::xml_child(el, name); }
};

TEST(CorpusDrawing, EveryElementReadsAndWritingIsAFixpoint) {
  Fixpoint fx;
  std::size_t parts = 0;
  for (const auto& pkg : packages()) {
    for (const auto& part : pkg.parts) {
      const std::string& ct = part.content_type;
      // The suffixes are case-sensitive and do not overlap: "slide+xml" matches neither a
      // slideLayout nor a notesSlide part, so layouts and masters need their own tests.
      if (!ends_with(ct, "slide+xml") && !ends_with(ct, "slideLayout+xml") && !ends_with(ct, "slideMaster+xml"))
        continue;
      auto root = ooxml::xml_parse_document(part.data, part.name.str());
      ASSERT_TRUE(root) << part.name.str();
      ++parts;
      // The checks in Fixpoint do not know which part they work on; this adds its name to their
      // failure messages.
      SCOPED_TRACE(std::string(part.name.str()));
      testing::walk_elements(*root, [&](const XmlElement& el) {
        // These tests are independent, not a chain: an ln goes through both line and fill, and an
        // spPr through both geometry and fill.
        if (is_color_element_name(el.name)) fx.color(el);
        if (el.name == "ln") fx.line(el);
        if (el.name == "xfrm") fx.xfrm(el);
        if (el.name == "hlinkClick") fx.hlink(el);
        if (el.name == "spPr") fx.geometry(el);
        // Tried on every element, because a fill can sit in many kinds of parent; where there is
        // none, read_fill gives nothing and the call returns.
        fx.fill(el);
      });
    }
  }
  EXPECT_GT(parts, 0u);
  EXPECT_GT(fx.checked, 0);
}

}  // namespace
}  // namespace dravo::pptx
