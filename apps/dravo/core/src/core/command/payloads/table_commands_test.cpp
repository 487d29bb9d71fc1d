// Table command payloads and the table-cell and connector patches: spans
// that default, optional style and grid lists, the three states of a
// cell's fill and borders and of a connector's ends.
#include <gtest/gtest.h>

#include <string>

#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"
#include "core/command/payloads/cell_connector_patch_json.hpp"

namespace dravo::core {
namespace {

struct Case {
  std::string_view text;
  std::string_view want;
};

constexpr std::string_view kLook =
    R"({"firstRow":true,"firstCol":false,"lastRow":false,"lastCol":false,"bandRows":true,"bandCols":false})";

TEST(TableCommands, Payloads) {
  const std::string look(kLook);
  const Case cases[] = {
      {R"({"type":"insertTableRow","shape":7,"index":0,"other":[1]})", R"(ok {"type":"insertTableRow","shape":7,"index":0})"},
      {R"(["insertTableRow",7,0])", R"(ok {"type":"insertTableRow","shape":7,"index":0})"},
      {R"(["insertTableCol",7,4294967295])", R"(ok {"type":"insertTableCol","shape":7,"index":4294967295})"},
      {R"({"type":"insertTableCol","shape":7,"index":4294967296})",
       "err invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"deleteTableRow","shape":7,"index":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"deleteTableRow","shape":7,"index":2.0})", "err invalid type: floating point `2.0`, expected u32"},
      {R"({"type":"deleteTableRow","shape":null,"index":2})", "err invalid type: null, expected u64"},
      {R"({"type":"deleteTableRow","shape":-1,"index":2})", "err invalid value: integer `-1`, expected u64"},
      {R"({"type":"deleteTableRow","index":2})", "err missing field `shape`"},
      {R"(["deleteTableCol",1,2,3])", "err invalid length 3, expected 2 elements in sequence"},
      {R"(["deleteTableCol",1])", "err invalid length 1, expected struct variant DravoCommand::DeleteTableCol with 2 elements"},
      {R"({"type":"mergeTableCells","shape":1,"row":0,"col":0,"colSpan":2})", "err missing field `rowSpan`"},
      {R"(["mergeTableCells",1,0,0,2,2])",
       R"(ok {"type":"mergeTableCells","shape":1,"row":0,"col":0,"rowSpan":2,"colSpan":2})"},
      {R"(["splitTableCell",1,0,0])", R"(ok {"type":"splitTableCell","shape":1,"row":0,"col":0})"},
      {R"({"type":"splitTableCellGrid","shape":1,"row":0,"col":0,"rows":1})", "err missing field `cols`"},
      {R"({"type":"setTableCellProps","shape":9,"row":1,"col":2,"patch":{}})",
       R"(ok {"type":"setTableCellProps","shape":9,"row":1,"col":2,"rowSpan":1,"colSpan":1,"patch":{}})"},
      {R"({"type":"setTableCellProps","shape":9,"row":1,"col":2,"rowSpan":null,"patch":{}})",
       "err invalid type: null, expected u32"},
      {R"(["setTableCellProps",9,0,0])",
       "err invalid length 5, expected struct variant DravoCommand::SetTableCellProps with 6 elements"},
      {R"({"type":"setTableCellProps","shape":9,"row":1,"col":2})", "err missing field `patch`"},
      {R"(["setTableStyle",9])", "err invalid length 2, expected struct variant DravoCommand::SetTableStyle with 3 elements"},
      {R"({"type":"setTableStyle","shape":9,"styleId":null})", "err missing field `look`"},
      {R"({"type":"setTableStyle","shape":9,"styleId":5})", "err invalid type: integer `5`, expected a string"},
      {R"(["setTableGrid",9])", R"(ok {"type":"setTableGrid","shape":9})"},
      {R"({"type":"setTableGrid","shape":9,"colWidths":[],"rowHeights":[-5,9223372036854775807]})",
       R"(ok {"type":"setTableGrid","shape":9,"colWidths":[],"rowHeights":[-5,9223372036854775807]})"},
      {R"({"type":"setTableGrid","shape":9,"colWidths":null,"colWidths":null})", "err duplicate field `colWidths`"},
      {R"({"type":"setTableGrid","shape":9,"colWidths":3})", "err invalid type: integer `3`, expected a sequence"},
      {R"({"type":"setTableGrid","shape":9,"colWidths":[1.5]})", "err invalid type: floating point `1.5`, expected i64"},
  };
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
  auto none = command_from_text(R"({"type":"setTableStyle","shape":9,"look":)" + look + "}");
  ASSERT_TRUE(none.starts_with("ok ")) << none;
  EXPECT_EQ(command_from_text(R"({"type":"setTableStyle","shape":9,"styleId":null,"look":)" + look + "}"), none);
  EXPECT_EQ(command_from_text(R"(["setTableStyle",9,null,)" + look + "]"), none);
}

std::string cell(std::string_view text) {
  auto p = table_cell_patch_from_text(text);
  return p ? "ok " + table_cell_patch_to_json(*p) : "err " + p.error();
}
std::string connector(std::string_view text) {
  auto p = connector_patch_from_text(text);
  return p ? "ok " + connector_patch_to_json(*p) : "err " + p.error();
}

constexpr std::string_view kLine = R"({"fill":{"kind":"none"},"width":12700,"dash":"solid"})";

TEST(TableCellPatch, ThreeStates) {
  const Case cases[] = {
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"fill":null})", R"(ok {"fill":null})"},
      {R"({"fill":{"kind":"none"}})", R"(ok {"fill":{"kind":"none"}})"},
      {R"([null,null])", R"(ok {"fill":null,"left":null})"},
      {R"({"vert":null,"anchor":null,"margins":null})", "ok {}"},
      {R"({"anchor":"middle","vert":{"stacked":null}})", R"(ok {"vert":"stacked","anchor":"middle"})"},
      {R"({"diagUp":null,"diagUp":null})", "err duplicate field `diagUp`"},
      {R"([null,null,null,null,null,null,null,null,null,null,null])",
       "err invalid length 11, expected 10 elements in sequence"},
      {"null", "err invalid type: null, expected struct TableCellPatch"},
      {R"({"anchor":"Middle"})", "err unknown variant `Middle`, expected one of `top`, `middle`, `bottom`"},
  };
  for (const auto& c : cases) EXPECT_EQ(cell(c.text), c.want) << c.text;
  EXPECT_NE(*table_cell_patch_from_text("{}"), *table_cell_patch_from_text(R"({"fill":null})"));
  EXPECT_NE(*table_cell_patch_from_text(R"({"fill":null})"), *table_cell_patch_from_text(R"({"fill":{"kind":"none"}})"));
  auto p = table_cell_patch_from_text(R"({"left":null,"right":)" + std::string(kLine) + "}");
  ASSERT_TRUE(p.has_value()) << p.error();
  EXPECT_EQ(p->left, cleared<Line>());
  EXPECT_TRUE(p->right && *p->right);
  EXPECT_FALSE(p->top || p->bottom || p->fill || p->diag_down);
}

TEST(ConnectorPatch, EndsAndAdjust) {
  const Case cases[] = {
      {"{}", "ok {}"},
      {R"({"start":null})", R"(ok {"start":null})"},
      {R"({"start":{"shape":7,"site":2}})", R"(ok {"start":{"shape":7,"site":2}})"},
      {R"({"start":{"shape":-2,"site":0}})", "err invalid value: integer `-2`, expected u64"},
      {R"({"start":{"site":0}})", "err missing field `shape`"},
      {R"({"end":{"shape":1}})", "err missing field `site`"},
      {R"({"end":[]})", "err invalid length 0, expected struct Attach with 2 elements"},
      {R"({"bends":0})", R"(ok {"bends":0})"},
      {R"({"bends":256})", "err invalid value: integer `256`, expected u8"},
      {R"({"bends":-1})", "err invalid value: integer `-1`, expected u8"},
      {R"({"kind":"Elbow"})", "err unknown variant `Elbow`, expected one of `straight`, `elbow`, `curved`"},
      {R"({"adjust":{"b":1,"adj":50000,"adj":25000}})", R"(ok {"adjust":{"adj":25000,"b":1}})"},
      {R"([null,null,null,null,null,null,null,null])", "err invalid length 8, expected 7 elements in sequence"},
      {"5", "err invalid type: integer `5`, expected struct ConnectorPatch"},
  };
  for (const auto& c : cases) EXPECT_EQ(connector(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace dravo::core
