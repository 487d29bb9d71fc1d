// The geometry and connector commands through the document core's
// requests.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/doc/shape_edit_test_support.hpp"

namespace dravo::core {
namespace {

using namespace testing;
using Adjust = std::map<std::string, std::int64_t>;

const ShapeAuto& auto_of(DocumentCore& core, std::uint64_t id) { return std::get<ShapeAuto>(shape_of(core, id).kind); }

std::string connector(std::uint64_t id, std::string_view value) {
  return R"({"id":)" + std::to_string(id) +
         R"(,"name":"C","transform":{"x":0,"y":0,"w":10,"h":10},"kind":{"kind":"connector","value":)" +
         std::string(value) + "}}";
}

// Rectangle 2, rounded rectangle 3 with adj 1000, connector 4, group 5.
std::string geometry_deck() {
  std::string rounded = rect(3, "R", 0, 0, 100, 100, "roundRect");
  rounded.replace(rounded.find(R"("roundRect"})"), 12, R"("roundRect","adjust":{"adj":1000}})");
  return deck(rect(2, "A", 0, 0, 100, 100) + "," + rounded + "," + connector(4, R"({"kind":"elbow"})") + "," +
              group(5, "G", 200, 0, 50, 50, rect(6, "M", 0, 0, 10, 10)));
}

TEST(GeometryCommands, AdjustNamesAreCheckedAgainstTheGeometryTheShapeWillHave) {
  DocumentCore core;
  load(core, geometry_deck());
  const std::pair<std::string, std::string> refused[] = {
      {R"({"type":"setGeometry","shapes":[2],"geometry":"roundRect","adjust":{"foo":1}})",
       invalid("roundRect has no adjust value foo")},
      {R"({"type":"setGeometry","shapes":[2],"adjust":{"adj":1}})", invalid("rect has no adjust value adj")},
      {R"({"type":"setGeometry","shapes":[3],"geometry":"rect","adjust":{"adj":1}})", invalid("rect has no adjust value adj")},
      // Checked in name order.
      {R"({"type":"setGeometry","shapes":[3],"adjust":{"zz":1,"adj":2,"b":3}})", invalid("roundRect has no adjust value b")},
      {R"({"type":"setGeometry","shapes":[2,4],"geometry":"ellipse"})", invalid("shape 4 is not an auto shape")},
      {R"({"type":"setGeometry","shapes":[2,5],"geometry":"ellipse"})", invalid("shape 5 is not an auto shape")},
      {R"({"type":"setGeometry","shapes":[2,99],"geometry":"ellipse"})", "err unknown_shape: unknown shape 99"},
  };
  for (const auto& [command, want] : refused) expect_refused(core, command, want);

  apply_and_check_undo(core, R"({"type":"setGeometry","shapes":[2],"geometry":"roundRect","adjust":{"adj":30000}})");
  EXPECT_EQ(auto_of(core, 2).geometry, Preset(PresetKind::roundRect));
  EXPECT_EQ(auto_of(core, 2).adjust, (Adjust{{"adj", 30000}}));
}

TEST(GeometryCommands, SameGeometryKeepsAdjustValuesAnotherEmptiesThem) {
  DocumentCore core;
  load(core, geometry_deck());
  apply_and_check_undo(core, R"({"type":"setGeometry","shapes":[3],"geometry":"roundRect"})");
  EXPECT_EQ(auto_of(core, 3).adjust, (Adjust{{"adj", 1000}}));
  apply_and_check_undo(core, R"({"type":"setGeometry","shapes":[3],"adjust":{}})");
  EXPECT_TRUE(auto_of(core, 3).adjust.empty());
  request(core, R"({"type":"undo"})");
  apply_and_check_undo(core, R"({"type":"setGeometry","shapes":[3,2],"geometry":"ellipse"})");
  EXPECT_TRUE(auto_of(core, 3).adjust.empty());
  EXPECT_EQ(auto_of(core, 2).geometry, Preset(PresetKind::ellipse));
  // An empty map passes on every geometry, custom included.
  apply_and_check_undo(core, R"({"type":"setGeometry","shapes":[2],"geometry":{"custom":{"paths":[]}},"adjust":{}})");
  EXPECT_TRUE(auto_of(core, 2).geometry.is_custom());
  expect_refused(core, R"({"type":"setGeometry","shapes":[2],"adjust":{"adj":1}})", invalid("custom has no adjust value adj"));
}

TEST(ConnectorCommands, PatchClampsBendsAndTheSlideCheckDecides) {
  DocumentCore core;
  load(core, geometry_deck());
  apply_and_check_undo(core, R"({"type":"setConnector","shape":4,"patch":{"bends":0}})");
  EXPECT_EQ(std::get<Connector>(shape_of(core, 4).kind).bends, 1);
  apply_and_check_undo(core, R"({"type":"setConnector","shape":4,"patch":{"bends":9,"kind":"curved"}})");
  EXPECT_EQ(std::get<Connector>(shape_of(core, 4).kind).bends, 4);
  EXPECT_EQ(std::get<Connector>(shape_of(core, 4).kind).kind, ConnectorKind::curved);
  const std::pair<std::string, std::string> refused[] = {
      {R"({"type":"setConnector","shape":4,"patch":{"start":{"shape":5,"site":0}}})",
       invalid("connector 4 is attached to shape 5, which cannot take it")},
      {R"({"type":"setConnector","shape":2,"patch":{}})", invalid("shape 2 is not a connector")},
      {R"({"type":"setConnector","shape":99,"patch":{}})", "err unknown_shape: unknown shape 99"},
  };
  for (const auto& [command, want] : refused) expect_refused(core, command, want);
  // Glued to two shapes, the connector is laid out between them.
  apply_and_check_undo(core, R"({"type":"setConnector","shape":4,"patch":{"kind":"straight","start":{"shape":2,"site":3},"end":{"shape":6,"site":1}}})");
  EXPECT_NE(shape_of(core, 4).transform, (Transform{0, 0, 10, 10}));
  apply_and_check_undo(core, R"({"type":"setConnector","shape":4,"patch":{"end":null}})");
  EXPECT_FALSE(std::get<Connector>(shape_of(core, 4).kind).end.has_value());
}

}  // namespace
}  // namespace dravo::core
