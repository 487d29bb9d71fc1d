// Every PPTX file of the shared corpus reads, reads the same twice, leaves
// no pending link marker in any design, and gives the reviewed warnings
// kept in testdata/corpus_warnings.json (regenerated with
// DRAVO_UPDATE_GOLDEN=1, then reviewed like code).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/design/default_master.hpp"
#include "pptx/read/design_source.hpp"
#include "pptx/read/read_pptx.hpp"

namespace dravo::pptx {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";
const fs::path kGolden = fs::path(DRAVO_SOURCE_DIR) / "fmt-pptx/src/pptx/read/testdata/corpus_warnings.json";

std::vector<fs::path> corpus_files() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(kCorpus)) {
    auto ext = e.path().extension().string();
    if (ext == ".pptx" || ext == ".pptm") out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

Bytes file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Bytes(s.begin(), s.end());
}

std::string text_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string warnings_json(const PptxReadResult& r) {
  std::string out = "[";
  for (std::size_t i = 0; i < r.warnings.warnings.size(); ++i) {
    out += i ? ",\n    " : "\n    ";
    append_warning_json(out, r.warnings.warnings[i]);
  }
  return out + (r.warnings.warnings.empty() ? "]" : "\n  ]");
}

TEST(ReadPptxCorpus, EveryFileReadsTheSameTwiceWithItsReviewedWarnings) {
  auto files = corpus_files();
  ASSERT_FALSE(files.empty());
  std::string golden = "{";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path& f = files[i];
    Bytes bytes = file_bytes(f);
    auto a = read_pptx(bytes);
    ASSERT_TRUE(a.has_value()) << f.filename() << ": " << fmt_pptx_error(a.error());
    auto b = read_pptx(bytes);
    ASSERT_TRUE(b.has_value());
    std::string ja = pptx_read_result_json(*a);
    EXPECT_EQ(ja, pptx_read_result_json(*b)) << f.filename();
    // A pending slide link would show its NUL marker as \u0000 in JSON.
    EXPECT_EQ(ja.find("\\u0000"), std::string::npos) << f.filename();
    golden += (i ? ",\n  \"" : "\n  \"") + f.filename().string() + "\": " + warnings_json(*a);
  }
  golden += "\n}\n";
  if (std::getenv("DRAVO_UPDATE_GOLDEN")) {
    std::ofstream(kGolden, std::ios::binary) << golden;
    GTEST_SKIP() << "golden warnings written to " << kGolden;
  }
  EXPECT_EQ(golden, text_of(kGolden)) << "the warnings differ from " << kGolden;
}

TEST(ReadPptxCorpus, NamedFiles) {
  auto read = [](std::string_view name) {
    auto r = read_pptx(file_bytes(kCorpus / std::string(name)));
    EXPECT_TRUE(r.has_value()) << name;
    return r ? std::move(*r) : PptxReadResult{};
  };
  PptxReadResult masters = read("prs-slide-masters.pptx");
  ASSERT_EQ(masters.presentation.designs.size(), 1u);
  EXPECT_EQ(masters.presentation.designs[0].id, 1u);
  EXPECT_TRUE(read("no-slides.pptx").presentation.slides.empty());

  // The second slide's title and body placeholder have no a:xfrm of their
  // own: they take the frames of their layout's placeholders.
  PptxReadResult inherit = read("ph-inherit-props.pptx");
  const Presentation& p = inherit.presentation;
  ASSERT_EQ(p.slides.size(), 2u);
  const Layout* layout = find_layout(p, p.slides[1].layout);
  ASSERT_TRUE(layout);
  std::size_t placeholders = 0;
  for (const Shape& shape : p.slides[1].shapes) {
    if (!shape.placeholder) continue;
    ++placeholders;
    const PlaceholderDef* def = find_master_placeholder(layout->placeholders, *shape.placeholder, shape.placeholder_idx);
    ASSERT_TRUE(def) << shape.name;
    EXPECT_NE(def->transform.w, 0) << shape.name;
    EXPECT_EQ(shape.transform, def->transform) << shape.name;
  }
  EXPECT_EQ(placeholders, 2u);
}

TEST(ReadPptxCorpus, EveryFileIsAlsoADesignSource) {
  for (const fs::path& f : corpus_files()) {
    Bytes bytes = file_bytes(f);
    auto a = read_design_source(bytes, 12192000, 6858000);
    ASSERT_TRUE(a.has_value()) << f.filename();
    auto b = read_pptx(bytes);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(pptx_read_result_json(*a), pptx_read_result_json(*b)) << f.filename();
  }
}

}  // namespace
}  // namespace dravo::pptx
