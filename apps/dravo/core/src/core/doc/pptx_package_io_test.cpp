// The core's default package I/O over real files: a package from another
// program opens through the requests, keeps its theme part for the writer
// and reports the reader's failures as their text.
#include "core/doc/pptx_package_io.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/doc/document_core.hpp"
#include "coremodel/media/base64.hpp"
#include "pptx/read/design_source.hpp"
#include "pptx/theme/theme_xml.hpp"

namespace dravo::core {
namespace {

namespace fs = std::filesystem;

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

TEST(PptxPackageIo, ReadsAPackageAndKeepsItsThemePart) {
  const Bytes bytes = read_file(kCorpus / "font-color.pptx");
  ASSERT_FALSE(bytes.empty());
  auto read = pptx_package_io().read_pptx(bytes);
  ASSERT_TRUE(read) << read.error();
  EXPECT_FALSE(read->presentation.slides.empty());
  ASSERT_TRUE(read->source.theme_xml);
  EXPECT_NE(read->source.theme_xml->find("theme"), std::string::npos);
  EXPECT_TRUE(read->source.date_texts.empty());
}

TEST(PptxPackageIo, NotAPackageIsTheReadersError) {
  const std::string text = "{}";
  auto read = pptx_package_io().read_pptx(as_bytes(text));
  ASSERT_FALSE(read);
  EXPECT_FALSE(read.error().empty());
}

TEST(PptxPackageIo, IsTheCoresDefaultForOpenAndPeek) {
  const std::string b64 = base64_encode(read_file(kCorpus / "font-color.pptx"));
  DocumentCore core;
  const std::string peek = handle_request(core, R"({"type":"peekPresentation","bytesBase64":")" + b64 + "\"}").reply;
  EXPECT_EQ(peek.rfind(R"({"ok":)", 0), 0u) << peek.substr(0, 200);
  const std::string open =
      handle_request(core, R"({"type":"openPptx","bytesBase64":")" + b64 + R"(","name":"font-color.pptx"})").reply;
  ASSERT_EQ(open.rfind(R"({"ok":{"type":"opened")", 0), 0u) << open.substr(0, 200);
  EXPECT_EQ(core.document.name, "font-color.pptx");
  ASSERT_TRUE(core.document.package_source);
  EXPECT_TRUE(core.document.package_source->theme_xml);
}

TEST(PptxPackageIo, AnOwnedRequestIsAnsweredAsTheSameText) {
  const std::string open = R"({"type":"openPptx","bytesBase64":")" +
                           base64_encode(read_file(kCorpus / "font-color.pptx")) + R"(","name":"f.pptx"})";
  DocumentCore by_view;
  DocumentCore owned;
  const HandledRequest a = handle_request(by_view, open);
  const HandledRequest b = handle_owned_request(owned, open);
  ASSERT_EQ(a.reply.rfind(R"({"ok":{"type":"opened")", 0), 0u) << a.reply.substr(0, 200);
  EXPECT_EQ(b.reply, a.reply);
  EXPECT_EQ(b.kind, a.kind);
  EXPECT_EQ(owned.document.presentation, by_view.document.presentation);
  // A text that is no request is refused the same way.
  EXPECT_EQ(handle_owned_request(owned, "{\"type\":").reply, handle_request(by_view, "{\"type\":").reply);
  EXPECT_EQ(handle_owned_request(owned, R"({"type":"savePptx"})").reply,
            handle_request(by_view, R"({"type":"savePptx"})").reply);
}

// The base64 text of the "bytesBase64" member of a reply.
Bytes saved_bytes(const std::string& reply) {
  const std::string key = "\"bytesBase64\":\"";
  const std::size_t at = reply.find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  auto bytes = base64_decode_strict(std::string_view(reply).substr(start, reply.find('"', start) - start));
  return bytes ? std::move(*bytes) : Bytes{};
}

TEST(PptxPackageIo, SavesThePackageAndTheThemePackageItOpened) {
  const Bytes in = read_file(kCorpus / "font-color.pptx");
  DocumentCore core;
  ASSERT_EQ(handle_request(core, R"({"type":"openPptx","bytesBase64":")" + base64_encode(in) + R"(","name":"f.pptx"})")
                .reply.rfind(R"({"ok":{"type":"opened")", 0),
            0u);
  const std::string saved = handle_request(core, R"({"type":"savePptx","dateTexts":{"1":"today"}})").reply;
  ASSERT_EQ(saved.rfind(R"({"ok":{"type":"saved")", 0), 0u) << saved.substr(0, 300);
  auto back = pptx_package_io().read_pptx(saved_bytes(saved));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->presentation.slides, core.document.presentation.slides);
  EXPECT_EQ(back->presentation.theme, core.document.presentation.theme);
  // The kept theme part is stored again as it was read.
  EXPECT_EQ(back->source.theme_xml, core.document.package_source->theme_xml);

  const std::string theme = handle_request(core, R"({"type":"saveTheme"})").reply;
  ASSERT_EQ(theme.rfind(R"({"ok":{"type":"saved")", 0), 0u) << theme.substr(0, 300);
  const Bytes thmx = saved_bytes(theme);
  auto design = pptx::read_design_source(thmx, 12192000, 6858000);
  ASSERT_TRUE(design) << pptx::fmt_pptx_error(design.error());
  EXPECT_EQ(design->presentation.theme, core.document.presentation.theme);
}

// The package is laid out in the reply and encoded where it stands: the
// reply is exactly the one the writer's own bytes give, media included, for
// a name that needs escaping too.
TEST(PptxPackageIo, TheSavedReplyIsTheWritersBytesAsText) {
  for (const char* file : {"shp-picture.pptx", "shp-movie-props.pptx", "minimal.pptx"}) {
    const Bytes in = read_file(kCorpus / file);
    DocumentCore core;
    ASSERT_TRUE(handle_request(core, R"({"type":"openPptx","bytesBase64":")" + base64_encode(in) +
                                         R"(","name":"a \"quoted\" name.pptx"})")
                    .reply.starts_with(R"({"ok":{"type":"opened")"));
    const std::string saved = handle_request(core, R"({"type":"savePptx"})").reply;
    auto bytes = pptx_package_io().write_pptx(core.document.presentation,
                                              PackageSource{core.document.package_source->theme_xml, {}});
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(saved, R"({"ok":{"type":"saved","bytesBase64":")" + base64_encode(*bytes) +
                         R"(","suggestedName":"a \"quoted\" name.pptx"}})")
        << file;
  }
}

// A save compares the document's theme with the one the reader kept
// instead of reading the kept part again: what it keeps must be exactly
// what that part reads as, for every file that keeps one.
TEST(PptxPackageIo, TheKeptThemeIsWhatItsPartReadsAs) {
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    if (!entry.is_regular_file()) continue;
    auto read = pptx_package_io().read_pptx(read_file(entry.path()));
    if (!read || !read->source.theme_xml) continue;
    ++kept;
    const std::string file = entry.path().filename().string();
    ASSERT_TRUE(read->source.theme_read) << file;
    auto again = pptx::read_theme(as_bytes(*read->source.theme_xml), "theme");
    ASSERT_TRUE(again) << file;
    EXPECT_EQ(*read->source.theme_read, *again) << file;
  }
  EXPECT_GT(kept, 0);
}

// The kept part is stored again only while the document's theme is the one
// it was read as: an edit since the open writes the theme anew, and undoing
// the edit brings the kept part back.
TEST(PptxPackageIo, AnEditedThemeIsWrittenAnewOverTheKeptPart) {
  DocumentCore core;
  ASSERT_TRUE(handle_request(core, R"({"type":"openPptx","bytesBase64":")" +
                                       base64_encode(read_file(kCorpus / "font-color.pptx")) + R"(","name":"f.pptx"})")
                  .reply.starts_with(R"({"ok":{"type":"opened")"));
  const std::string kept = *core.document.package_source->theme_xml;
  const std::string name = core.document.presentation.theme.name;
  auto save = [&] {
    auto back = pptx_package_io().read_pptx(saved_bytes(handle_request(core, R"({"type":"savePptx"})").reply));
    EXPECT_TRUE(back);
    return back ? std::move(*back) : ReadPackage{};
  };
  core.document.presentation.theme.name = "Edited";
  const ReadPackage edited = save();
  EXPECT_EQ(edited.presentation.theme.name, "Edited");
  EXPECT_NE(edited.source.theme_xml, kept);
  core.document.presentation.theme.name = name;
  EXPECT_EQ(save().source.theme_xml, kept);
}

}  // namespace
}  // namespace dravo::core
