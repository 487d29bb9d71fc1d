/*
 * Builds the inputs of the import tests by going through the same JSON the page uses: decks are
 * peeked with a request and the reply is parsed back into model types. The parsed slides, media
 * and designs go into an InsertSlides payload, which insert_command turns into command text again.
 * Parse failures are recorded as test failures and the helpers still return what they could read,
 * so a caller should check sizes before indexing.
 */
#include "core/doc/rich/import_test_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/doc/core_test_support.hpp"
#include "json/json.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::core::testing {

std::filesystem::path corpus_file(std::string_view name) {
  return std::filesystem::path(DRAVO_SHARED_DIR) / "corpus" / "pptx" / name;
}

Bytes read_file(const std::filesystem::path& p) {
  // A file that cannot be opened gives empty bytes here and no error, so a wrong path shows up
  // later, when the bytes are used as a package.
  std::ifstream in(p, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Bytes(text.begin(), text.end());
}

std::string media_bytes(DocumentCore& core, std::uint32_t id) {
  return member(handle_request(core, R"({"type":"getMedia","id":)" + std::to_string(id) + "}").reply, "bytesBase64");
}

std::string insert_command(const InsertSlides& payload) {
  // Dropping the first character removes the payload's opening brace so that the type can stand
  // before its fields: {"slides":[]} becomes {"type":"insertSlides","slides":[]}. The payload must
  // therefore serialise to an object with at least one field.
  return R"({"type":"insertSlides",)" + json::to_json(payload).substr(1);
}

InsertSlides peeked(DocumentCore& core, const std::filesystem::path& file) {
  const std::string reply =
      handle_request(core, R"({"type":"peekPresentation","bytesBase64":")" + base64_encode(read_file(file)) + "\"}")
          .reply;
  InsertSlides out;
  for (const std::string& slide : array_items(member(reply, "presentation.slides"))) {
    auto s = json::read_json_text<Slide>(slide);
    EXPECT_TRUE(s.has_value()) << slide.substr(0, 200);
    // A slide that does not parse is left out, so the result can hold fewer slides than the deck.
    if (s) out.slides.push_back(std::move(*s));
  }
  auto media = json::read_json_text<PayloadMedia>(member(reply, "presentation.media"));
  EXPECT_TRUE(media.has_value());
  if (media) out.media = std::move(*media);
  return out;
}

std::vector<Design> peeked_designs(DocumentCore& core, const std::filesystem::path& file) {
  const std::string reply =
      handle_request(core, R"({"type":"peekPresentation","bytesBase64":")" + base64_encode(read_file(file)) + "\"}")
          .reply;
  // The list starts with one default design, so index 0 is the deck's own even when its parts fail
  // to parse.
  std::vector<Design> out(1);
  auto master = json::read_json_text<SlideMaster>(member(reply, "presentation.master"));
  auto layouts = json::read_json_text<std::vector<Layout>>(member(reply, "presentation.layouts"));
  auto theme = json::read_json_text<Theme>(member(reply, "presentation.theme"));
  EXPECT_TRUE(master && layouts && theme);
  // The peek answers the deck's own design as separate master, layouts and theme. They are joined
  // under id 0, the id that slides naming no design are matched with.
  if (master && layouts && theme) out[0] = Design{0, std::move(*master), std::move(*layouts), std::move(*theme)};
  for (const std::string& design : array_items(member(reply, "presentation.designs"))) {
    auto d = json::read_json_text<Design>(design);
    EXPECT_TRUE(d.has_value());
    if (d) out.push_back(std::move(*d));
  }
  return out;
}

Slide source_slide(NodeId id, std::string_view layout) {
  // The shape and animation ids are the same in every slide built here. Two such slides in one
  // payload clash on purpose unless the insert renumbers them.
  auto s = json::read_json_text<Slide>(
      R"({"id":)" + std::to_string(id) + R"(,"layout":")" + std::string(layout) + R"(","shapes":[)"
      R"({"id":10,"name":"T","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"title"},)"
      R"({"id":11,"name":"B","transform":{"x":0,"y":20,"w":10,"h":10},"kind":{"kind":"auto","value":{"geometry":"rect"}},"placeholder":"body","placeholderIdx":1},)"
      R"({"id":12,"name":"C","transform":{"x":5,"y":10,"w":0,"h":10},"kind":{"kind":"connector","value":{"kind":"straight","start":{"shape":10,"site":2},"end":{"shape":11,"site":0}}}}],)"
      R"("animations":[{"id":13,"shape":11,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0}]})");
  EXPECT_TRUE(s.has_value());
  return s ? *s : Slide{};
}

}  // namespace dravo::core::testing
