/*
 * Pins how the new-shape records are read from JSON and written back, including the exact error
 * messages. The kind choice is compared with ShapeKind over shared inputs, by text and by tree,
 * after type names are translated. The shape, connector and attach records instead run through
 * tables of inputs with written-out results. Some rows list two messages, as with surplus array
 * elements, where one names trailing characters and the other the whole length.
 */
#include "model/shape/new_shape.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/shape_parts/case_table.hpp"
#include "model/testing/json_check.hpp"

namespace dravo {
namespace {

using testing::Case;

// The search resumes after the inserted text, which matters when `to` contains `from`: rescanning
// NewShapeKind would find ShapeKind again and never end. `from` must not be empty, since an empty
// match is found again at every step.
std::string replace_all(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// What `ShapeKind` reports, with the names of the new-shape records in
// place of the model's.
std::string as_new_shape_kind(std::string s) {
  // This replacement comes first: were "struct Shape" handled before it, "struct ShapeKind" would
  // turn into "struct NewShapeKind" and then into "struct NewNewShapeKind". The later two need the
  // word struct, so other uses of Shape and Connector stay.
  s = replace_all(std::move(s), "ShapeKind", "NewShapeKind");
  s = replace_all(std::move(s), "struct Connector", "struct NewConnector");
  return replace_all(std::move(s), "struct Shape", "struct NewShape");
}

// Inputs read by both choices; the outcomes differ only in type names.
constexpr std::string_view kSharedInputs[] = {
    R"({"kind":"group"})",
    R"({"value":{"children":[]}})",
    R"({})",
    R"({"kind":"group","kind":"group","value":{"children":[]}})",
    R"({"value":{},"value":{}})",
    R"(["group"])",
    R"([])",
    R"(["group",{"children":[]},1])",
    R"([7,{}])",
    R"({"kind":"Group","value":{}})",
    R"({"kind":3,"value":{}})",
    R"({"kind":{"group":{}},"value":{"children":[]}})",
    R"(null)",
    R"("auto")",
    R"({"kind":"auto","value":{"adjust":{}}})",
    R"({"kind":"auto","value":["rect"]})",
    R"({"kind":"auto","value":null})",
    R"({"value":7,"kind":"auto"})",
    R"({"kind":"auto","value":{"geometry":"rect","geometry":"rect"}})",
    R"({"kind":"auto","value":{"geometry":"rect","adjust":null}})",
    R"({"kind":"auto","value":{"geometry":"rect","adjust":{"a":1.5}}})",
    R"({"kind":"auto","value":{"geometry":"rect","text":{"paragraphs":[{"runs":[{}]}]}}})",
    R"({"kind":"auto","value":{"geometry":"custom"}})",
    R"({"kind":"auto","value":{"geometry":"rect","adjust":{"b":2,"a":1},"text":null}})",
    R"({"kind":"picture","value":[3]})",
    R"({"kind":"picture","value":{"props":{}}})",
    R"({"kind":"picture","value":{"media":-1}})",
    R"({"kind":"picture","value":{"media":3,"props":null}})",
    R"({"kind":"picture","value":{"media":3,"props":{"contrast":0.5}}})",
    R"({"kind":"group","value":[[]]})",
    R"({"kind":"group","value":"x"})",
    R"({"kind":"group","value":{}})",
    R"({"kind":"group","value":{"children":null}})",
    R"({"kind":"group","value":{"children":[],"children":[]}})",
    R"({"kind":"group","value":{"children":[null]}})",
    R"({"kind":"group","value":{"children":[{}]}})",
    R"({"kind":"group","value":{"children":[{"id":1,"id":1}]}})",
    R"({"kind":"group","value":{"children":[]}})",
    R"({"kind":"connector","value":null})",
    R"({"kind":"connector","value":{"bends":300}})",
    R"({"kind":"connector","value":{"kind":"elbow"}})",
    R"({"kind":"table","value":{}})",
    R"({"kind":"table","value":[[],[],[],"s"]})",
    R"({"kind":"chart","value":1})",
    R"({"kind":"media","value":"clip"})",
    R"({"kind":"media","value":{"kind":"audio","media":2}})",
};

TEST(NewShapeKindJson, MessagesDifferFromShapeKindOnlyInTypeNames) {
  for (std::string_view in : kSharedInputs) {
    SCOPED_TRACE(std::string(in));
    // Only agreement is tested: the expected string is computed from ShapeKind, so a change that
    // alters both choices alike still passes.
    EXPECT_EQ(testing::via_text<NewShapeKind>(in), as_new_shape_kind(testing::via_text<ShapeKind>(in)));
    EXPECT_EQ(testing::via_tree<NewShapeKind>(in), as_new_shape_kind(testing::via_tree<ShapeKind>(in)));
  }
}

// As macros these expand to string literals that join with their neighbours in the table below;
// constexpr variables would not. LINE also appears in the expected output of rows that give no
// line, since it is the default as written.
#define T R"({"x":0,"y":0,"w":5,"h":5})"
#define LINE R"({"fill":{"kind":"none"},"width":12700,"dash":"solid"})"
#define RECT R"({"kind":"auto","value":{"geometry":"rect"}})"

// A result is ok with the record written back, or err with the message. Name, fill and line have
// defaults and are written even when the input lacks them, while unset optional fields are left
// out. Null passes for alt or textColor but not for name, fill or hidden, and unknown keys such as
// effectRef are skipped. An array may stop after the kind. [1] reports length 2, not 1: the
// missing name at index 1 takes its default, and the transform at index 2 is the first element
// that has none.
constexpr Case kNewShapeCases[] = {
    {"{\"id\":-1,\"transform\":" T ",\"kind\":" RECT "}",
     "ok {\"id\":-1,\"name\":\"\",\"transform\":" T ",\"kind\":" RECT ",\"fill\":{\"kind\":\"none\"},\"line\":" LINE "}"},
    {"[-9223372036854775808,\"N\"," T "," RECT "]",
     "ok {\"id\":-9223372036854775808,\"name\":\"N\",\"transform\":" T ",\"kind\":" RECT
     ",\"fill\":{\"kind\":\"none\"},\"line\":" LINE "}"},
    // A group of new shapes, two deep, with temporary ids throughout.
    {"{\"id\":-1,\"transform\":" T ",\"kind\":{\"kind\":\"group\",\"value\":{\"children\":[{\"id\":-2,\"transform\":" T
     ",\"kind\":{\"kind\":\"group\",\"value\":{\"children\":[[-3,\"\"," T "," RECT "]]}}}]}}}",
     "ok {\"id\":-1,\"name\":\"\",\"transform\":" T ",\"kind\":{\"kind\":\"group\",\"value\":{\"children\":[{\"id\":-2,"
     "\"name\":\"\",\"transform\":" T ",\"kind\":{\"kind\":\"group\",\"value\":{\"children\":[{\"id\":-3,\"name\":\"\","
     "\"transform\":" T ",\"kind\":" RECT ",\"fill\":{\"kind\":\"none\"},\"line\":" LINE "}]}},\"fill\":{\"kind\":\"none\"},"
     "\"line\":" LINE "}]}},\"fill\":{\"kind\":\"none\"},\"line\":" LINE "}"},
    {"{\"id\":-1,\"transform\":" T ",\"kind\":" RECT
     ",\"alt\":null,\"placeholderIdx\":null,\"placeholder\":null,\"clickAction\":null,\"textColor\":null,\"effectRef\":\"x\",\"Name\":1}",
     "ok {\"id\":-1,\"name\":\"\",\"transform\":" T ",\"kind\":" RECT ",\"fill\":{\"kind\":\"none\"},\"line\":" LINE "}"},
    {"{\"id\":-1,\"transform\":" T ",\"kind\":" RECT ",\"name\":null}", "err invalid type: null, expected a string"},
    {"{\"id\":-1,\"transform\":" T ",\"kind\":" RECT ",\"fill\":null}",
     "err invalid type: null, expected adjacently tagged enum Fill"},
    {"{\"id\":-1,\"transform\":" T ",\"kind\":" RECT ",\"hidden\":null}", "err invalid type: null, expected a boolean"},
    {"{\"id\":1,\"id\":1}", "err duplicate field `id`"},
    {"{\"name\":\"a\"}", "err missing field `id`"},
    {"{\"id\":1,\"name\":\"a\"}", "err missing field `transform`"},
    {"{\"id\":1.5}", "err invalid type: floating point `1.5`, expected i64"},
    {"{\"id\":9223372036854775808}", "err invalid value: integer `9223372036854775808`, expected i64"},
    {"[]", "err invalid length 0, expected struct NewShape with 13 elements"},
    {"[1]", "err invalid length 2, expected struct NewShape with 13 elements"},
    {"[1,\"\"," T "]", "err invalid length 3, expected struct NewShape with 13 elements"},
    {"[1,\"\"," T "," RECT ",{\"kind\":\"none\"},{},null,null,null,null,false,false,null,0]", "err trailing characters",
     "err invalid length 14, expected 13 elements in sequence"},
    {"null", "err invalid type: null, expected struct NewShape"},
};

TEST(NewShapeJson, CaseTable) { testing::check_cases<NewShape>(kNewShapeCases); }

// Every field has a default or is optional, so {} and [] both read. Two bends, plain arrow ends
// and unset connector ends are not written, hence only the kind comes back; bends of 1 and 3 do
// appear. An arrow head given by kind alone is written with medium width and length. The record
// has seven fields, so an eighth array element fails.
constexpr Case kNewConnectorCases[] = {
    {R"({})", R"(ok {"kind":"straight"})"},
    {R"([])", R"(ok {"kind":"straight"})"},
    {R"({"start":{"shape":-2,"site":0},"end":null,"bends":1,"kind":"curved","adjust":{"adj1":5}})",
     R"(ok {"kind":"curved","bends":1,"start":{"shape":-2,"site":0},"adjust":{"adj1":5}})"},
    {R"(["elbow",3,[-1,2],null,{"kind":"arrow"}])",
     R"(ok {"kind":"elbow","bends":3,"start":{"shape":-1,"site":2},"head":{"kind":"arrow","width":"medium","length":"medium"}})"},
    {R"([null])", "err expected value", "err invalid type: null, expected string or map"},
    {R"(["straight",2,null,null,{},{},{},1])", "err trailing characters",
     "err invalid length 8, expected 7 elements in sequence"},
    {R"({"head":null})", "err invalid type: null, expected struct ArrowEnd"},
    {R"({"adjust":[]})", "err invalid type: sequence, expected a map"},
    {R"({"kind":"elbow","kind":"elbow"})", "err duplicate field `kind`"},
    {R"(5)", "err invalid type: integer `5`, expected struct NewConnector"},
};

TEST(NewConnectorJson, CaseTable) { testing::check_cases<NewConnector>(kNewConnectorCases); }

// Neither field has a default: an empty array fails at length 0, and a missing key is named in the
// message. The shape id is signed, which leaves room for temporary ids; site ends at 4294967295,
// the largest u32, and refuses -1.
constexpr Case kNewAttachCases[] = {
    {R"({"shape":-1,"site":4294967295})", R"(ok {"shape":-1,"site":4294967295})"},
    {R"([5,0])", R"(ok {"shape":5,"site":0})"},
    {R"({"site":1})", "err missing field `shape`"},
    {R"({"shape":1})", "err missing field `site`"},
    {R"([])", "err invalid length 0, expected struct NewAttach with 2 elements"},
    {R"([1])", "err invalid length 1, expected struct NewAttach with 2 elements"},
    {R"([1,2,3])", "err trailing characters", "err invalid length 3, expected 2 elements in sequence"},
    {R"({"shape":1,"site":-1})", "err invalid value: integer `-1`, expected u32"},
    {R"({"shape":null,"site":1})", "err invalid type: null, expected i64"},
    {R"("a")", R"(err invalid type: string "a", expected struct NewAttach)"},
};

TEST(NewAttachJson, CaseTable) { testing::check_cases<NewAttach>(kNewAttachCases); }

}  // namespace
}  // namespace dravo
