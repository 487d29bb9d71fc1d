// The reply records against the replies the core writes by hand: every
// reply kind, and a patch with every part, reads through its record and is
// written again byte for byte, so the page's generated reply types describe
// exactly what it is sent.
#include "core/doc/reply_forms.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/doc/core_test_support.hpp"
#include "core/doc/document_core.hpp"
#include "json/json.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::core {
namespace {

// The reply to the request, checked to be an "ok" reply of the type
// wanted that its record reads and writes again unchanged.
std::string expect_round_trip(DocumentCore& core, const std::string& request, std::string_view type) {
  const std::string text = handle_request(core, request).reply;
  auto read = json::read_json_text<reply::OkReply>(text);
  if (!read) {
    ADD_FAILURE() << request << ": " << read.error().text() << "\n" << text.substr(0, 400);
    return text;
  }
  EXPECT_EQ(json::to_json(*read), text) << request;
  EXPECT_EQ(testing::member(text, "type"), "\"" + std::string(type) + "\"") << request;
  return text;
}

std::string apply(std::string_view command) { return testing::apply_request(command); }

// The patch's lists written even when empty.
bool always_written(std::string_view key) { return key == "slides" || key == "deletedSlides" || key == "idMap"; }

TEST(ReplyForms, EveryReplyKindReadsAndWritesAsTheCoreWroteIt) {
  DocumentCore core;  // the real PPTX reader and writer
  const struct {
    std::string request;
    std::string_view type;
  } steps[] = {
      {R"({"type":"newPresentation"})", "presentation"},
      {R"({"type":"getPresentation"})", "presentation"},
      {R"({"type":"documentState"})", "documentState"},
      {apply(R"({"type":"insertPicture","slide":1,"contentType":"image/png","bytesBase64":"iVBORw0KGgo=","newId":-1})"),
       "patch"},
      {R"({"type":"getMedia","id":1})", "media"},
      {R"({"type":"undo"})", "patch"},
      {R"({"type":"redo"})", "patch"},
      {R"({"type":"markSaved","name":"Deck \"one\".pptx"})", "documentState"},
      {R"({"type":"recoverySnapshot"})", "recoverySnapshot"},
      {R"({"type":"shapePaths","queries":[{"kind":{"kind":"preset","value":"wedgeRoundRectCallout"},"w":100,"h":60},)"
       R"({"kind":{"kind":"connector","value":{"kind":"curved"}},"w":40,"h":0}]})",
       "shapePaths"},
      {R"({"type":"getThemes"})", "themes"},
      {R"({"type":"saveTheme"})", "saved"},
      {R"({"type":"savePptx"})", "saved"},
  };
  for (const auto& s : steps) expect_round_trip(core, s.request, s.type);
  // The package just written, opened and peeked at.
  const std::string saved = handle_request(core, R"({"type":"savePptx"})").reply;
  const std::string bytes = testing::member(saved, "bytesBase64");
  ASSERT_GT(bytes.size(), 2u);
  expect_round_trip(core, R"({"type":"peekPresentation","bytesBase64":)" + bytes + "}", "peeked");
  expect_round_trip(core, R"({"type":"openPptx","name":"x.pptx","bytesBase64":)" + bytes + "}", "opened");
  const std::string snapshot = testing::member(handle_request(core, R"({"type":"recoverySnapshot"})").reply, "json");
  expect_round_trip(core, R"({"type":"restoreRecovery","json":)" + snapshot + "}", "presentation");
}

TEST(ReplyForms, APatchWithEveryPartAndAnOpenedDocumentsWarnings) {
  DocumentCore core;
  // Slides added with temporary ids, the order changed, parts flagged.
  const std::string steps[] = {
      apply(R"({"type":"compound","commands":[{"type":"addSlide","layout":"titleContent","newIds":[-1,-2,-3]},)"
            R"({"type":"addSection","name":"Part"},{"type":"duplicateSlide","id":1}]})"),
      apply(R"({"type":"applyTheme","theme":{"kind":"builtin","value":"harbor"}})"),
      apply(R"({"type":"setSlideSize","size":{"width":9144000,"height":6858000},"scale":"fit"})"),
      apply(R"({"type":"setShowSettings","settings":{"loop":true}})"),
      apply(R"({"type":"setCustomShows","shows":[{"id":1,"name":"Short","slideIds":[1]}]})"),
      apply(R"({"type":"setViewProps","view":{"showGrid":true}})"),
      apply(R"({"type":"moveSlide","id":1,"toIndex":1})"),
      apply(R"({"type":"deleteSlides","ids":[1]})"),
      R"({"type":"undo"})",
  };
  std::vector<std::string> parts;
  for (const std::string& request : steps) {
    const std::string text = expect_round_trip(core, request, "patch");
    for (const char* key : {"slidesOrder", "slides", "deletedSlides", "idMap", "slideSize", "theme", "master",
                            "layouts", "designs", "sections", "view", "showSettings", "customShows"})
      if (const std::string m = testing::member(text, std::string("envelope.patch.") + key);
          !m.empty() && m != "null" && (m != "[]" || !always_written(key)))
        parts.emplace_back(key);
  }
  // Each part was sent by some step above.
  for (const char* key : {"slidesOrder", "slides", "deletedSlides", "idMap", "slideSize", "theme", "master",
                          "layouts", "designs", "sections", "view", "showSettings", "customShows"})
    EXPECT_NE(std::find(parts.begin(), parts.end(), key), parts.end()) << key;

  // An opened document with a warning that has parameters.
  testing::JsonPackageIo io;
  DocumentCore with_warnings(CoreServices{&io, &apply_edit_command});
  handle_request(with_warnings, apply(R"({"type":"setNotes","slide":1,"notes":"warn"})"));
  const std::string deck = handle_request(with_warnings, R"({"type":"recoverySnapshot"})").reply;
  const std::string json = *json::read_json_text<std::string>(testing::member(deck, "json"));
  const std::string opened = expect_round_trip(
      with_warnings, R"({"type":"openPptx","name":"w.pptx","bytesBase64":")" + base64_encode(json) + "\"}", "opened");
  EXPECT_NE(testing::member(opened, "warnings"), "[]");
}

}  // namespace
}  // namespace dravo::core
