// The core's default package I/O over real files: a package from another
// program opens through the requests, keeps its theme part for the writer
// and reports the reader's failures as their text.
#include "doc/pptx_package_io.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "doc/document_core.hpp"
#include "media/base64.hpp"

namespace dravo::core {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives empty bytes, not an error, which is why the first test checks
// for that before reading.
Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

TEST(PptxPackageIo, ReadsAPackageAndKeepsItsThemePart) {
  const Bytes bytes = read_file(kCorpus / "font-color.pptx");
  ASSERT_FALSE(bytes.empty());
  auto read = pptx_package_io().read_pptx(bytes);
  // Stops the test here on failure, since the lines below dereference the result.
  ASSERT_TRUE(read) << read.error();
  EXPECT_FALSE(read->presentation.slides.empty());
  ASSERT_TRUE(read->source.theme_xml);
  EXPECT_NE(read->source.theme_xml->find("theme"), std::string::npos);
  EXPECT_TRUE(read->source.date_texts.empty());
}

TEST(PptxPackageIo, NotAPackageIsTheReadersError) {
  // Two characters of valid JSON, but no zip package, so the reader has to refuse them.
  const std::string text = "{}";
  auto read = pptx_package_io().read_pptx(as_bytes(text));
  ASSERT_FALSE(read);
  EXPECT_FALSE(read.error().empty());
}

// The core is built without naming a package I/O, so a successful peek and open show which one it
// uses by default.
TEST(PptxPackageIo, IsTheCoresDefaultForOpenAndPeek) {
  const std::string b64 = base64_encode(read_file(kCorpus / "font-color.pptx"));
  DocumentCore core;
  const std::string peek = handle_request(core, R"({"type":"peekPresentation","bytesBase64":")" + b64 + "\"}").reply;
  // rfind with position 0 matches only at the very start, which makes it a prefix test. The
  // message is cut to 200 characters because a reply can hold a whole deck.
  EXPECT_EQ(peek.rfind(R"({"ok":)", 0), 0u) << peek.substr(0, 200);
  const std::string open =
      handle_request(core, R"({"type":"openPptx","bytesBase64":")" + b64 + R"(","name":"font-color.pptx"})").reply;
  ASSERT_EQ(open.rfind(R"({"ok":{"type":"opened")", 0), 0u) << open.substr(0, 200);
  EXPECT_EQ(core.document.name, "font-color.pptx");
  // The theme part must survive inside the opened document, not just in the reader's result.
  ASSERT_TRUE(core.document.package_source);
  EXPECT_TRUE(core.document.package_source->theme_xml);
}

}  // namespace
}  // namespace dravo::core
