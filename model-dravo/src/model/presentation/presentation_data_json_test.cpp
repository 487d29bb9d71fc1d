// The whole document in JSON: defaults of a bare document, members left out
// when default, the media table in id order, and a document using every
// presentation-level record read back byte for byte, as a recovery snapshot
// (text reading) and inside a "load" request (tree reading).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "json/json.hpp"
#include "model/presentation/presentation_data.hpp"
#include "model/testing/json_check.hpp"

namespace dravo {
namespace {

using testing::via_text;
using testing::via_tree;

// Returns the file's text without its trailing line ends, since the writer adds none and the round
// trip compares every byte. A file that cannot be opened gives an empty string, which the caller
// has to test for.
std::string fixture(const char* name) {
  std::ifstream f(std::string(DRAVO_SOURCE_DIR) + "/model-dravo/src/model/presentation/testdata/" + name,
                  std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string s = ss.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// The top-level keys of a written document, in order.
std::string keys_of(const std::string& written) {
  auto tree = json::parse_json(written);
  EXPECT_TRUE(tree);
  std::string keys;
  for (const auto& m : tree->as_object()) keys += (keys.empty() ? "" : ",") + m.key;
  return keys;
}

TEST(PresentationDataJson, BareDocumentReadsAsDefaults) {
  // The three inputs are an object without members, an array without elements and an object with
  // an unknown member. A record can also be read from an array by position, and here every member
  // has a default, so zero elements are enough. The unknown "version" is skipped along with its
  // nested value.
  for (const char* text : {"{}", "[]", " {\"version\": [1, {\"x\": null}]} \n"}) {
    auto doc = json::read_json_text<PresentationData>(text);
    ASSERT_TRUE(doc) << text;
    EXPECT_EQ(doc->slide_size, (SlideSize{12192000, 6858000}));
    EXPECT_TRUE(doc->slides.empty());
    // The record keeps "missing" apart from "given but empty"; the standard master and layouts are
    // filled in later, by the conversion to a Presentation.
    EXPECT_FALSE(doc->master);
    EXPECT_FALSE(doc->layouts);
    EXPECT_EQ(doc->theme, default_theme_with_fonts());
    EXPECT_EQ(doc->view, ViewProps{});
    EXPECT_EQ(doc->show_settings, ShowSettings{});
    std::string written = json::to_json(*doc);
    // "master" and "layouts" hold nothing but are still written, because their rule is optional
    // and not omit_if_default.
    EXPECT_EQ(keys_of(written), "slideSize,slides,master,layouts,theme,media") << text;
    EXPECT_TRUE(written.starts_with(R"({"slideSize":{"width":12192000,"height":6858000},"slides":[],)"));
    EXPECT_TRUE(written.ends_with(R"(,"media":[]})"));
    EXPECT_EQ(via_tree<PresentationData>(text), "ok " + written);
  }
}

TEST(PresentationDataJson, MembersLeftOutWhenDefault) {
  // What counts is the value, not whether the input named the member: settings spelled out at
  // their defaults vanish again on writing.
  EXPECT_EQ(keys_of(json::to_json(*json::read_json_text<PresentationData>(
                R"({"view":{},"showSettings":{"showType":"speaker"},"designs":[],"sections":[],"customShows":[],)"
                R"("tableStyles":[],"master":null,"layouts":null})"))),
            "slideSize,slides,master,layouts,theme,media");
  EXPECT_EQ(keys_of(json::to_json(*json::read_json_text<PresentationData>(
                R"({"view":{"gridSpacing":38100},"showSettings":{"loop":true}})"))),
            "slideSize,slides,master,layouts,theme,media,view,showSettings");
}

// Only "master" and "layouts" accept null. For the other members a default replaces a missing
// member, never a null one.
TEST(PresentationDataJson, MemberFaults) {
  // Both readings must give the same message; only text reading can add a position, as a tree no
  // longer knows where its values stood.
  struct Case {
    const char* input;
    const char* tree;
    const char* text;
  };
  // Columns count from 1 and point at the last character read. In {"theme":null} the null fills
  // columns 10 to 13, so 13 is reported. The repeated media id is reported at column 84, the
  // bracket that closes the list.
  const Case cases[] = {
      {R"({"theme":null})", "err invalid type: null, expected struct Theme",
       "err invalid type: null, expected struct Theme at line 1 column 13"},
      {R"({"slides":null})", "err invalid type: null, expected a sequence",
       "err invalid type: null, expected a sequence at line 1 column 14"},
      {R"({"view":null})", "err invalid type: null, expected struct ViewProps",
       "err invalid type: null, expected struct ViewProps at line 1 column 12"},
      {R"({"slideSize":{"width":9144000}})", "err missing field `height`",
       "err missing field `height` at line 1 column 30"},
      {R"({"slideSize":[9144000]})", "err invalid length 1, expected struct SlideSize with 2 elements",
       "err invalid length 1, expected struct SlideSize with 2 elements at line 1 column 22"},
      {R"({"slides":[],"slides":[]})", "err duplicate field `slides`", "err duplicate field `slides` at line 1 column 21"},
      {R"({"media":[{"id":5,"contentType":"a","data":""},{"id":5,"contentType":"a","data":""}]})",
       "err media id 5 is listed twice", "err media id 5 is listed twice at line 1 column 84"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(via_tree<PresentationData>(c.input), c.tree) << c.input;
    EXPECT_EQ(via_text<PresentationData>(c.input), c.text) << c.input;
  }
  // Text reading must use up the whole input; only white space may follow the document.
  EXPECT_EQ(via_text<PresentationData>("{}\n{}"), "err trailing characters at line 2 column 1");
}

TEST(PresentationDataJson, MediaWrittenInIdOrder) {
  auto doc = json::read_json_text<PresentationData>(
      R"({"media":[{"id":5,"contentType":"image/png","data":"AQI="},{"id":2,"contentType":"audio/mpeg","data":""}]})");
  ASSERT_TRUE(doc);
  // One above the highest id read, 5, and not above the last one read, 2.
  EXPECT_EQ(doc->media.store.next_id(), 6u);
  std::string written = json::to_json(*doc);
  EXPECT_TRUE(written.ends_with(
      R"("media":[{"id":2,"contentType":"audio/mpeg","data":""},{"id":5,"contentType":"image/png","data":"AQI="}]})"))
      << written;
}

TEST(PresentationDataJson, LargeIdsStayExact) {
  // This id is 2^53 + 1, which a double would round to 9007199254740992, so ids must stay integers
  // throughout. It is above the limit for node ids, but reading accepts it, as that limit belongs
  // to the load check.
  const char* text = R"({"slides":[{"id":9007199254740993,"layout":"blank"}],"sections":[{"name":"s","slideIds":[9007199254740993]}]})";
  auto doc = json::read_json_text<PresentationData>(text);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->slides[0].id, 9007199254740993u);
  EXPECT_NE(json::to_json(*doc).find(R"({"id":9007199254740993,"layout":"blank","shapes":[]})"), std::string::npos);
}

// One document without shapes, one with shapes on slides, master and layout.
class FullDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(FullDocument, RoundTripsByteForByte) {
  const std::string doc = fixture(GetParam());
  // Stops here when the fixture is missing or empty, before a parse error could hide the cause.
  ASSERT_FALSE(doc.empty());
  // A recovery snapshot: text reading.
  auto snapshot = json::read_json_text<PresentationData>(doc);
  ASSERT_TRUE(snapshot) << snapshot.error().text();
  // Holds only while the fixture is in the writer's own form: same member order, same spacing,
  // defaults left out.
  EXPECT_EQ(json::to_json(*snapshot), doc);
  // A "load" request: the whole request into a tree, the document from its member.
  auto request = json::parse_json(R"({"presentation":)" + doc + R"(,"type":"load"})");
  ASSERT_TRUE(request);
  const json::JsonValue* member = request->find("presentation");
  ASSERT_NE(member, nullptr);
  auto loaded = json::read_json_tree<PresentationData>(*member);
  ASSERT_TRUE(loaded) << loaded.error().text();
  // Comparing the records as well as the text would show a difference that the writer drops.
  EXPECT_EQ(*loaded, *snapshot);
  EXPECT_EQ(json::to_json(*loaded), doc);
}

// Each name runs as a separate test. A further fixture needs its file in testdata and its name
// here.
INSTANTIATE_TEST_SUITE_P(Fixtures, FullDocument,
                         ::testing::Values("full_document.json", "full_document_shapes.json"));

}  // namespace
}  // namespace dravo
