// Importing a design from a package through the document core's requests:
// the design fitted to the document's slide size, every slide moved onto
// it, its pictures and picture backgrounds resolved to stored media, and
// one undo for all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/document_core.hpp"
#include "coremodel/media/base64.hpp"
#include "model/presentation/presentation.hpp"
#include "model/presentation/presentation_checks.hpp"
#include "model/shape/shape_tree.hpp"
#include "zip/zip_reader.hpp"
#include "zip/zip_writer.hpp"

namespace dravo::core {
namespace {

namespace fs = std::filesystem;
using testing::member;
using testing::summary;

// Both package tests read their decks from this folder of the shared corpus, so they need it on
// disk at the path the build passes in.
const fs::path kCorpus = fs::path(DRAVO_SHARED_DIR) / "corpus" / "pptx";

// The command goes in as raw JSON, not as a quoted string, so the caller must pass a complete JSON
// object.
std::string apply(std::string_view command) { return R"({"type":"apply","command":)" + std::string(command) + "}"; }
std::string request(DocumentCore& core, std::string_view text) { return handle_request(core, text).reply; }
std::string presentation_json(DocumentCore& core) {
  return member(request(core, R"({"type":"getPresentation"})"), "presentation");
}
// An empty result means the request was not refused. The tests compare with "" for success and
// with the whole "err code: message" text for a refusal.
std::string error_of(std::string_view reply) { return summary(reply).starts_with("err ") ? summary(reply) : ""; }
void load(DocumentCore& core, std::string_view presentation) {
  const std::string reply = request(core, R"({"type":"load","presentation":)" + std::string(presentation) + "}");
  // The assertion ends only this helper. A test that calls it runs on after a failed load, with
  // the failure recorded.
  ASSERT_TRUE(reply.starts_with(R"({"ok")")) << reply.substr(0, 300);
}
// Gives the live document, not a copy. A test can use it to set up state that no request made, and
// what it reads changes with the next request.
Presentation& doc(DocumentCore& core) { return core.document.presentation; }

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Bytes(text.begin(), text.end());
}

// The bytes of a stored media entry as the page gets them.
std::string media_bytes(DocumentCore& core, std::uint32_t id) {
  // The answer keeps its JSON quotes, so expected values are built with quotes around the base64
  // text.
  return member(request(core, R"({"type":"getMedia","id":)" + std::to_string(id) + "}"), "bytesBase64");
}

// One slide and a stored picture whose id the package uses for other bytes.
constexpr std::string_view kDestination =
    R"({"slides":[{"id":1,"layout":"blank"}],"media":[{"id":1,"contentType":"image/png","data":"AAAA"}]})";

// The corpus deck with its master's background turned into a stretched
// picture of the master's own image.
Bytes with_picture_master_background(const fs::path& file) {
  const Bytes bytes = read_file(file);
  auto reader = zip::ZipReader::open(bytes);
  if (!reader) {
    ADD_FAILURE() << "cannot read " << file;
    return {};
  }
  zip::Inflater inflater;
  zip::ZipWriter writer;
  // Each entry is copied in the package's order under its own name. Only the first slide master is
  // rewritten on the way.
  for (std::size_t i = 0; i < reader->entries().size(); ++i) {
    Bytes data = *reader->read(i, inflater);
    const std::string& name = reader->entries()[i].name;
    if (name == "ppt/slideMasters/slideMaster1.xml") {
      std::string xml(data.begin(), data.end());
      // The search text must match the master's XML to the byte. If the deck ever differs, the
      // expectation below fails and the package is written with its master unchanged.
      const std::string old_bg = R"(<p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg>)";
      const auto at = xml.find(old_bg);
      EXPECT_NE(at, std::string::npos);
      if (at != std::string::npos)
        xml.replace(at, old_bg.size(), R"(<p:bg><p:bgPr><a:blipFill><a:blip r:embed="rId3"/><a:stretch><a:fillRect/></a:stretch></a:blipFill><a:effectLst/></p:bgPr></p:bg>)");
      // The replacement is longer than the text it replaces, so the entry's bytes are set anew
      // from the whole string.
      data.assign(xml.begin(), xml.end());
    }
    EXPECT_TRUE(writer.add(name, std::move(data)).has_value());
  }
  return *writer.finish();
}

std::string import_command(const Bytes& package) {
  return R"({"type":"importDesign","bytesBase64":")" + base64_encode(package) + "\"}";
}

// A 4:3 document: slides on the title layout and on a custom layout, one
// naming a further design.
constexpr std::string_view kFourByThree =
    R"({"slideSize":{"width":9144000,"height":6858000},"layouts":[{"kind":"custom:Mine"}],"slides":[)"
    R"({"id":1,"layout":"title"},)"
    R"({"id":2,"layout":"custom:Mine","shapes":[)"
    R"({"id":3,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"title"},)"
    R"({"id":4,"name":"B","transform":{"x":0,"y":20,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"body","placeholderIdx":1}]}],)"
    R"("media":[{"id":1,"contentType":"image/png","data":"AAAA"}]})";

TEST(ImportDesign, CorpusDeckIsFittedAndTakesEverySlideAlongUndoneAsOne) {
  DocumentCore core;
  load(core, kFourByThree);
  Design extra;
  extra.id = 3;
  doc(core).designs.push_back(extra);
  // The further design and the slide that names it are put in directly, before the snapshot below
  // is taken. Undo then has to bring back both the design and the slide's reference to it.
  doc(core).slides[0].design = 3;
  const std::string before = presentation_json(core);

  const std::string reply = request(core, apply(import_command(read_file(kCorpus / "shp-embedded-pptx.pptx"))));
  ASSERT_EQ(error_of(reply), "") << reply.substr(0, 300);
  const Presentation& p = doc(core);
  // The import replaces the document's whole design, so the further design is gone and the slide
  // that named it falls back to the presentation's own.
  EXPECT_TRUE(p.designs.empty());
  // The right edge of every placeholder must lie within 9144000, the slide width that the loaded
  // document states. A placeholder left at the scale of a wider deck could end beyond it.
  for (const PlaceholderDef& d : p.master.placeholders) EXPECT_LE(d.transform.x + d.transform.w, 9144000) << d.idx;
  for (const Layout& l : p.layouts)
    for (const PlaceholderDef& d : l.placeholders) EXPECT_LE(d.transform.x + d.transform.w, 9144000);
  EXPECT_EQ(p.slides[0].layout, LayoutKind(BuiltinLayout::title));
  EXPECT_EQ(p.slides[0].design, std::nullopt);
  // This slide stood on custom:Mine, which the document no longer has. Its title and one body
  // placeholder lead to title and content.
  EXPECT_EQ(p.slides[1].layout, LayoutKind(BuiltinLayout::titleContent));
  ASSERT_TRUE(check_loaded_presentation(p) == std::nullopt) << *check_loaded_presentation(p);
  request(core, R"({"type":"undo"})");
  EXPECT_TRUE(presentation_json(core) == before);
  // Redo followed by a second undo shows that the redone import leaves an inverse as complete as
  // the first one did.
  request(core, R"({"type":"redo"})");
  request(core, R"({"type":"undo"})");
  EXPECT_TRUE(presentation_json(core) == before);
}

TEST(ImportDesign, PictureBackgroundsAndPicturesOfTheNewMasterNameStoredMedia) {
  DocumentCore core;
  load(core, kDestination);
  const Bytes package = with_picture_master_background(kCorpus / "mst-shapes.pptx");
  // The expected image below is read from the untouched deck, while the import gets the altered
  // package. The changed background therefore cannot influence the expected bytes.
  const std::string before = presentation_json(core);
  const std::string reply = request(core, apply(import_command(package)));
  ASSERT_EQ(error_of(reply), "") << reply.substr(0, 300);

  // The image the master shows, from the package itself.
  const Bytes deck = read_file(kCorpus / "mst-shapes.pptx");
  auto reader = zip::ZipReader::open(deck);
  zip::Inflater inflater;
  std::string image;
  for (std::size_t i = 0; i < reader->entries().size(); ++i)
    if (reader->entries()[i].name == "ppt/media/image1.png") image = "\"" + base64_encode(*reader->read(i, inflater)) + "\"";
  ASSERT_FALSE(image.empty());

  const Presentation& p = doc(core);
  const auto* bg = std::get_if<PictureFill>(&p.master.background);
  ASSERT_NE(bg, nullptr);
  // Id 1 belongs to the document's own picture. A background still naming 1 would show that
  // picture in place of the imported one.
  EXPECT_NE(bg->media, 1u);
  EXPECT_EQ(media_bytes(core, bg->media), image);
  for (std::uint32_t id : collect_media_ids(p.master.shapes)) EXPECT_EQ(media_bytes(core, id), image);
  // One entry for the picture and the background alike.
  EXPECT_EQ(p.media.size(), 2u);
  request(core, R"({"type":"undo"})");
  // One entry is the document's own and the second is the imported image. Undo has to take the
  // image out of the store too, which is counted here apart from the JSON comparison.
  EXPECT_EQ(doc(core).media.size(), 1u);
  EXPECT_TRUE(presentation_json(core) == before);
}

TEST(ImportDesign, UnreadableInputIsRefusedAndChangesNothing) {
  DocumentCore core;
  const std::string before = presentation_json(core);
  // This text fails while the base64 is decoded, before a package is looked at. Only the fixed
  // start of the message is compared, as the rest comes from the decoder.
  EXPECT_TRUE(error_of(request(core, apply(R"({"type":"importDesign","bytesBase64":"not base64!"})")))
                  .starts_with("err bad_request: bad request: invalid base64: "));
  // Five plain bytes encode to valid base64, so the request gets past decoding and is refused as a
  // file, under a different error code.
  const std::string not_a_package = error_of(request(core, apply(import_command(Bytes{'h', 'e', 'l', 'l', 'o'}))));
  EXPECT_TRUE(not_a_package.starts_with("err invalid_file: cannot read .pptx: ")) << not_a_package;
  EXPECT_TRUE(presentation_json(core) == before);
}

}  // namespace
}  // namespace dravo::core
