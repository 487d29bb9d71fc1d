// Reading requests: the tag, the object and array forms, the payloads of
// the kinds, number classes, nesting, and the exact message of each failure
// with its position (parsing) or without (payloads).
#include "core/request/request_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace dravo::core {
namespace {

// Folds both outcomes of read_request into one string, so a table row can state either. "ok " is
// followed by the request written back by request_to_json, so the row shows the canonical form and
// not the input: ["undo"] comes back as {"type":"undo"}. "err " is followed by the message, with
// its position if it has one.
std::string read(std::string_view text) {
  auto r = read_request(text);
  if (!r) return "err " + r.error().text();
  return "ok " + request_to_json(*r);
}

// Both members only view their text. A row may take its want from the temporary string that
// unknown() returns because that string lives until the whole check(...) call ends; a Case kept in
// a variable would be left dangling.
struct Case {
  std::string_view text;
  std::string_view want;
};

// EXPECT_EQ rather than ASSERT_EQ lets the remaining rows run after a mismatch, and the streamed
// input text tells which row failed.
void check(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.want) << c.text;
}

// The order is that of the alternatives in Request, since the message lists the declared names in
// sequence. A new or moved kind has to be entered here at the same place.
constexpr std::string_view kRequestTags =
    "`apply`, `undo`, `redo`, `load`, `getPresentation`, `newPresentation`, `getMedia`, `openPptx`, "
    "`saveTheme`, `savePptx`, `recoverySnapshot`, `restoreRecovery`, `documentState`, `markSaved`, "
    "`shapePaths`, `getThemes`, `peekPresentation`";

std::string unknown(std::string_view name, std::string_view where) {
  return "err unknown variant `" + std::string(name) + "`, expected one of " + std::string(kRequestTags) + std::string(where);
}

// Columns count from 1 and name the last character consumed: in {"type":5} the 5 is the ninth
// character. Empty input therefore gives column 0, and a newline starts the count again. Unknown
// members are skipped but still have to parse, so 1e400 under "x" fails at its last digit, column
// 17, before the stray e is reached. An array that is too long for a kind without payload gets a
// length message with no position.
TEST(Request, TheTagAndTheOuterForm) {
  check({
      {R"({"type":"undo"})", R"(ok {"type":"undo"})"},
      {R"({"type":"undo","extra":[1,2]})", R"(ok {"type":"undo"})"},
      {R"(["undo"])", R"(ok {"type":"undo"})"},
      {R"( {"x":{"y":[1e400e]}, "type":"redo"})", "err number out of range at line 1 column 17"},
      {R"({"typ\u0065":"getThemes"})", R"(ok {"type":"getThemes"})"},
      {R"({"Type":"undo"})", "err missing field `type` at line 1 column 15"},
      {R"({})", "err missing field `type` at line 1 column 2"},
      {R"([])", "err missing field `type` at line 1 column 2"},
      {R"({"type":5})", "err invalid type: integer `5`, expected variant identifier at line 1 column 9"},
      {R"(["undo" , 1])", "err invalid length 1, expected 0 elements in sequence"},
      {R"([0])", "err invalid type: integer `0`, expected variant identifier at line 1 column 2"},
      {R"({"type":null})", "err invalid type: null, expected variant identifier at line 1 column 12"},
      {R"({"type":"undo","type":"undo"})", "err duplicate field `type` at line 1 column 21"},
      {R"({"type":"Undo"})", unknown("Undo", " at line 1 column 14")},
      {R"("undo")", "err invalid type: string \"undo\", expected internally tagged enum Request at line 1 column 6"},
      {"7", "err invalid type: integer `7`, expected internally tagged enum Request at line 1 column 1"},
      {"", "err EOF while parsing a value at line 1 column 0"},
      {" \n\t", "err EOF while parsing a value at line 2 column 1"},
      {"{\"type\":\"undo\"}{\"type\":\"undo\"}", "err trailing characters at line 1 column 16"},
      {"{\"type\":\"undo\"}  \n\n", R"(ok {"type":"undo"})"},
      {"{\"type\":\"undo\",\n\"x\":tru}", "err expected ident at line 2 column 8"},
      // A payload failure is reported although text follows.
      {R"({"type":"getMedia"} x)", "err missing field `id`"},
  });
}

// Array lengths leave out the tag, so ["openPptx","AAAA"] has length 1. Too few elements names the
// struct variant, too many says "elements in sequence", and a short array passes if the missing
// tail is optional, as in ["savePptx"]. Null for an optional field equals leaving it out, whereas
// an empty "dateTexts" map is a value and is written back. A repeated payload key is an error, but
// a repeated key inside "dateTexts" keeps the later value.
TEST(Request, PayloadsOfEachForm) {
  check({
      {R"({"name":"a.pptx","bytesBase64":"AAAA","type":"openPptx"})",
       R"(ok {"type":"openPptx","bytesBase64":"AAAA","name":"a.pptx"})"},
      {R"(["openPptx","AAAA","a.pptx"])", R"(ok {"type":"openPptx","bytesBase64":"AAAA","name":"a.pptx"})"},
      {R"({"type":"openPptx","bytesBase64":"AAAA"})", "err missing field `name`"},
      {R"(["openPptx","AAAA"])", "err invalid length 1, expected struct variant Request::OpenPptx with 2 elements"},
      {R"(["openPptx","AAAA","a","b"])", "err invalid length 3, expected 2 elements in sequence"},
      {R"({"type":"openPptx","bytesBase64":"A","bytesBase64":"A","name":"n"})", "err duplicate field `bytesBase64`"},
      {R"({"type":"peekPresentation","bytesBase64":"AAAA"})", R"(ok {"type":"peekPresentation","bytesBase64":"AAAA"})"},
      {R"(["peekPresentation"])",
       "err invalid length 0, expected struct variant Request::PeekPresentation with 1 element"},
      {R"({"type":"savePptx"})", R"(ok {"type":"savePptx"})"},
      {R"(["savePptx"])", R"(ok {"type":"savePptx"})"},
      {R"({"type":"savePptx","lastView":null})", R"(ok {"type":"savePptx"})"},
      {R"({"type":"savePptx","lastView":{"reading":null}})", R"(ok {"type":"savePptx","lastView":"reading"})"},
      {R"({"type":"savePptx","lastView":"Normal"})",
       "err unknown variant `Normal`, expected one of `normal`, `outline`, `slideSorter`, `notesPage`, `reading`"},
      {R"({"type":"savePptx","lastView":{}})", "err invalid value: map, expected map with a single key"},
      {R"({"type":"savePptx","lastView":1})", "err invalid type: integer `1`, expected string or map"},
      {R"({"type":"savePptx","viewState":[null,90]})", R"(ok {"type":"savePptx","viewState":{"sorterZoom":90}})"},
      {R"({"type":"savePptx","viewState":[1,2,3,4,5]})", "err invalid length 5, expected 4 elements in sequence"},
      {R"({"type":"savePptx","viewState":"fit"})",
       "err invalid type: string \"fit\", expected struct ViewState"},
      {R"(["savePptx","slideSorter",{"zoom":100,"restoredTop":94660},{"3":"x"}])",
       R"(ok {"type":"savePptx","lastView":"slideSorter","viewState":{"zoom":100,"restoredTop":94660},"dateTexts":{"3":"x"}})"},
      {R"({"type":"savePptx","dateTexts":{"0":"1/2/2026","0":"2/1/2026","x":"y"}})",
       R"(ok {"type":"savePptx","dateTexts":{"0":"2/1/2026","x":"y"}})"},
      {R"({"type":"savePptx","dateTexts":{}})", R"(ok {"type":"savePptx","dateTexts":{}})"},
      {R"({"type":"savePptx","dateTexts":{"0":5}})", "err invalid type: integer `5`, expected a string"},
      {R"({"type":"savePptx","dateTexts":["x"]})", "err invalid type: sequence, expected a map"},
      {R"({"type":"markSaved"})", R"(ok {"type":"markSaved"})"},
      {R"({"type":"markSaved","name":null})", R"(ok {"type":"markSaved"})"},
      {R"({"type":"markSaved","n\u0061me":"b.pptx"})", R"(ok {"type":"markSaved","name":"b.pptx"})"},
      {R"(["markSaved","a","b"])", "err invalid length 2, expected 1 element in sequence"},
      {R"({"type":"restoreRecovery","json":"{"})", R"(ok {"type":"restoreRecovery","json":"{"})"},
      {R"(["restoreRecovery"])",
       "err invalid length 0, expected struct variant Request::RestoreRecovery with 2 elements"},
      {R"({"type":"restoreRecovery","json":null})", "err invalid type: null, expected a string"},
  });
}

// An id must be an integer from 0 to 4294967295, and the class of a number follows from how it is
// written: 3.0 and 1e2 are floating point even though their values are whole. Nearly all failures
// here come from the payload and have no position. 1e400 is the exception: it already fails while
// the text is parsed, so it ends in a line and column.
TEST(Request, MediaIdsAndTheNumberClasses) {
  check({
      {R"({"type":"getMedia","id":4294967295})", R"(ok {"type":"getMedia","id":4294967295})"},
      {R"(["getMedia",0])", R"(ok {"type":"getMedia","id":0})"},
      {R"({"type":"getMedia","id":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"getMedia","id":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"getMedia","id":3.0})", "err invalid type: floating point `3.0`, expected u32"},
      {R"({"type":"getMedia","id":1e2})", "err invalid type: floating point `100.0`, expected u32"},
      {R"({"type":"getMedia","id":"3"})", "err invalid type: string \"3\", expected u32"},
      {R"({"type":"getMedia"})", "err missing field `id`"},
      {R"({"type":"getMedia","id":null})", "err invalid type: null, expected u32"},
      // Minus zero, negatives below -2^63 and integers past 64 bits are
      // floating-point values in a request.
      {R"({"type":"getMedia","id":-0})", "err invalid type: floating point `-0.0`, expected u32"},
      {R"({"type":"getMedia","id":18446744073709551616})",
       "err invalid type: floating point `1.8446744073709552e+19`, expected u32"},
      {R"({"type":"getMedia","id":-9223372036854775809})",
       "err invalid type: floating point `-9.223372036854776e+18`, expected u32"},
      {R"({"type":"getMedia","id":1e400})", "err number out of range at line 1 column 29"},
  });
}

// Widths and heights are doubles, so 100 is written back as 100.0. An elbow connector without
// "bends" gets 2, and that default is written out. "adjust" may be left out, and is then not
// written, but it is defaulted and not optional, so null is refused. The array form nests: in
// [["preset","roundRect"],1,2,{"adj":5000}] the kind is itself a tag and value pair.
TEST(Request, ShapePathQueries) {
  check({
      {R"({"type":"shapePaths","queries":[]})", R"(ok {"type":"shapePaths","queries":[]})"},
      {R"({"type":"shapePaths","queries":{}})", "err invalid type: map, expected a sequence"},
      {R"({"type":"shapePaths","queries":[{"kind":{"kind":"connector","value":{"kind":"elbow"}},"w":100,"h":50}]})",
       R"(ok {"type":"shapePaths","queries":[{"kind":{"kind":"connector","value":{"kind":"elbow","bends":2}},"w":100.0,"h":50.0}]})"},
      {R"({"type":"shapePaths","queries":[[["preset","roundRect"],1,2,{"adj":5000}]]})",
       R"(ok {"type":"shapePaths","queries":[{"kind":{"kind":"preset","value":"roundRect"},"w":1.0,"h":2.0,"adjust":{"adj":5000}}]})"},
      {R"({"type":"shapePaths","queries":[{"kind":["preset","rect"],"w":1,"h":2,"adjust":{"adj":1.5}}]})",
       "err invalid type: floating point `1.5`, expected i64"},
      {R"({"type":"shapePaths","queries":[{"kind":["preset","rect"],"w":1,"h":2,"adjust":null}]})",
       "err invalid type: null, expected a map"},
      {R"({"type":"shapePaths","queries":[[["preset","rect"],1]]})",
       "err invalid length 2, expected struct PathQuery with 4 elements"},
      {R"({"type":"shapePaths","queries":[{"kind":["preset","rect"],"w":"1","h":2}]})",
       "err invalid type: string \"1\", expected f64"},
      {R"({"type":"shapePaths","queries":[{"w":1,"h":2}]})", "err missing field `kind`"},
      {R"({"type":"shapePaths","queries":[{"kind":{"kind":"connector","value":{"kind":"elbow","bends":256}},"w":1,"h":2}]})",
       "err invalid value: integer `256`, expected u8"},
  });
}

// The two failing "load" rows have the plain shape that read_plain_load tries first. It drops its
// own failure, and the message expected here comes from the second reading through the tree, which
// is why it carries no position.
TEST(Request, EditCommandsAndWholeDocuments) {
  check({
      {R"({"type":"apply","command":{"type":"moveSlide","id":3,"toIndex":0}})",
       R"(ok {"type":"apply","command":{"type":"moveSlide","id":3,"toIndex":0}})"},
      {R"({"type":"apply","command":["moveSlide",3,0,4]})", "err invalid length 3, expected 2 elements in sequence"},
      {R"({"type":"apply","command":"addSlide"})",
       "err invalid type: string \"addSlide\", expected internally tagged enum DravoCommand"},
      {R"(["apply"])", "err invalid length 0, expected struct variant Request::Apply with 1 element"},
      {R"({"type":"apply"})", "err missing field `command`"},
      {R"({"type":"load","presentation":{"slides":[{"id":1}]}})", "err missing field `layout`"},
      {R"({"type":"load","presentation":7})", "err invalid type: integer `7`, expected struct PresentationData"},
  });
  // Only the start is compared, because the writer adds further members of the document after
  // "slideSize" although the input gave none. The text is in the exact form read_plain_load takes:
  // "type" first, then "presentation", then the end.
  auto load = read(R"({"type":"load","presentation":{"slideSize":{"width":100,"height":200}}})");
  EXPECT_TRUE(load.starts_with(R"(ok {"type":"load","presentation":{"slideSize":{"width":100,"height":200},)"))
      << load;
}

TEST(Request, NestingLimit) {
  // Builds an "undo" whose unknown key "x" holds levels - 1 nested containers, alternating arrays
  // and objects so that both kinds count towards the limit. nested(3) gives
  // {"type":"undo","x":[{"a":0}]}.
  auto nested = [](int levels) {
    // The request itself is the first level.
    std::string s = R"({"type":"undo","x":)";
    for (int i = 1; i < levels; ++i) s += i % 2 ? "[" : "{\"a\":";
    s += "0";
    // Runs backwards with the same parity test, so each closing bracket matches the one opened for
    // that i.
    for (int i = levels - 1; i >= 1; --i) s += i % 2 ? "]" : "}";
    return s + "}";
  };
  // 127 levels, the request's own object included, are the most that is accepted; one more is
  // refused even under a key that is otherwise ignored.
  EXPECT_EQ(read(nested(127)), R"(ok {"type":"undo"})");
  std::string deep = nested(128);
  // 36 is the length of the expected text, which leaves the line and column unchecked.
  EXPECT_EQ(read(deep).substr(0, 36), "err recursion limit exceeded at line");
}

TEST(Request, TagsAndKinds) {
  // The index is the position in Request, so the last of the 17 kinds gives 16. Comparing the
  // std::expected directly with a number also fails if it holds an error.
  EXPECT_EQ(request_variant_from_str("peekPresentation"), 16u);
  EXPECT_EQ(request_variant_from_str("apply"), 0u);
  EXPECT_EQ("err " + request_variant_from_str("x").error(), unknown("x", ""));
  auto r = read_request(R"({"type":"openPptx","bytesBase64":"QUJD","name":"deck.pptx"})");
  // Has to be an ASSERT: it ends the test before *r is used on a result without a value.
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(request_tag(*r), "openPptx");
  // std::get throws if the request holds another kind, so this line also checks the alternative
  // that was chosen.
  const auto& open = std::get<request::OpenPptx>(*r);
  // The base64 text is kept as it came.
  EXPECT_EQ(open.bytes_base64, "QUJD");
  EXPECT_EQ(open.name, "deck.pptx");
}

}  // namespace
}  // namespace dravo::core
