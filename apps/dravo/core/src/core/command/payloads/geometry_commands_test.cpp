// Geometry, connector, table-insertion and cell-text payloads.
#include <gtest/gtest.h>

#include <string>

#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"

namespace dravo::core {
namespace {

// Each row reads one command and compares either its rewritten JSON or the exact error. Repeated
// names are treated in two ways: a second "patch" is an error because it is a declared field,
// while a second "adj" is only a map key, so 25000 replaces 50000. A null "start" inside a patch
// survives the round trip, whereas a null geometry or adjust is dropped.
TEST(GeometryCommands, Payloads) {
  struct Case {
    // The input may be an object or an array with the type name first. That name is not counted in
    // the lengths the errors report.
    std::string_view text;
    // A bad value is reported before missing fields: row -1 fails although col and body are absent
    // too. With several fields missing, the first declared is named, so shape comes before body.
    // For ["insertTable",1,2,3] the length is 4, not 3, since the absent transform is passed over
    // and newId at index 4 is the first element that cannot be filled.
    std::string_view want;
  } cases[] = {
      {R"({"type":"setGeometry","shapes":[5]})", R"(ok {"type":"setGeometry","shapes":[5]})"},
      {R"({"type":"setGeometry","shapes":[5],"geometry":null,"adjust":null})", R"(ok {"type":"setGeometry","shapes":[5]})"},
      {R"({"type":"setGeometry","geometry":"rect"})", "err missing field `shapes`"},
      {R"({"type":"setGeometry","shapes":[5],"adjust":{"adj":50000,"adj":25000}})",
       R"(ok {"type":"setGeometry","shapes":[5],"adjust":{"adj":25000}})"},
      {R"({"type":"setGeometry","shapes":[5],"adjust":{"b":1,"a":2}})",
       R"(ok {"type":"setGeometry","shapes":[5],"adjust":{"a":2,"b":1}})"},
      {R"({"type":"setGeometry","shapes":[5],"adjust":{"adj":0.5}})",
       "err invalid type: floating point `0.5`, expected i64"},
      {R"({"type":"setGeometry","shapes":[5],"adjust":[1]})", "err invalid type: sequence, expected a map"},
      {R"(["setGeometry",[5],"rect",{},7])", "err invalid length 4, expected 3 elements in sequence"},
      {R"(["setGeometry",[5],"rect"])", R"(ok {"type":"setGeometry","shapes":[5],"geometry":"rect"})"},
      {R"({"type":"setGeometry","shapes":[5],"geometry":5})", "err invalid type: integer `5`, expected string or map"},
      {R"({"type":"insertTable","slide":1,"rows":2,"cols":3})", "err missing field `newId`"},
      {R"({"type":"insertTable","slide":1,"rows":2,"cols":3,"newId":-1})",
       R"(ok {"type":"insertTable","slide":1,"rows":2,"cols":3,"newId":-1})"},
      {R"({"type":"insertTable","slide":1,"cols":3,"newId":-1})", "err missing field `rows`"},
      {R"(["insertTable",1,2,3])", "err invalid length 4, expected struct variant DravoCommand::InsertTable with 5 elements"},
      {R"(["insertTable",1,2,3,null,-1])", R"(ok {"type":"insertTable","slide":1,"rows":2,"cols":3,"newId":-1})"},
      {R"(["setConnector",9])", "err invalid length 1, expected struct variant DravoCommand::SetConnector with 2 elements"},
      {R"({"type":"setConnector","shape":9,"patch":{},"patch":{}})", "err duplicate field `patch`"},
      {R"({"type":"setConnector","shape":9,"patch":null})", "err invalid type: null, expected struct ConnectorPatch"},
      {R"(["setConnector",9,{"start":null,"bends":3}])",
       R"(ok {"type":"setConnector","shape":9,"patch":{"bends":3,"start":null}})"},
      {R"({"type":"setConnector","shape":9,"patch":{"start":{"shape":-2,"site":0}}})",
       "err invalid value: integer `-2`, expected u64"},
      {R"({"type":"setTableCellText","shape":1,"row":0,"col":4294967295})", "err missing field `body`"},
      {R"({"type":"setTableCellText","row":0,"col":0})", "err missing field `shape`"},
      {R"({"type":"setTableCellText","shape":1,"row":-1})", "err invalid value: integer `-1`, expected u32"},
  };
  // EXPECT_EQ does not stop the loop, so one run shows all mismatches, each labelled with its
  // input.
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace dravo::core
