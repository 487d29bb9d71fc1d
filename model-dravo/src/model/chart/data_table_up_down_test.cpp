// Data table and up/down bars, read both ways.
#include "model/chart/data_table_up_down.hpp"

#include <gtest/gtest.h>

#include "model/chart/testing/chart_cases.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

// Only values that differ from their defaults are written, in declared order whatever the input
// order, so a table with nothing changed becomes {}. The array form fills fields from the left:
// [false,false] sets horizontal and vertical and leaves the rest at their defaults. A flag may be
// missing but not null, whereas textFormat, being optional, accepts null. One element too many is
// reported differently by the two routes: the text reader stops at trailing characters, the tree
// reader counts 6 against 5.
TEST(DataTable, Cases) {
  check_cases<DataTable>({
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"horizontal":true,"keys":false})", "ok {}"},
      {R"({"keys":true,"outline":false})", R"(ok {"outline":false,"keys":true})"},
      {R"({"textFormat":{"font":"Arial"},"vertical":false,"horizontal":false})",
       R"(ok {"horizontal":false,"vertical":false,"textFormat":{"font":"Arial"}})"},
      {"[false,false]", R"(ok {"horizontal":false,"vertical":false})"},
      {R"({"up":{},"textFormat":null})", "ok {}"},
      {R"({"vertical":null})", "err invalid type: null, expected a boolean"},
      {R"({"keys":0})", "err invalid type: integer `0`, expected a boolean"},
      {R"({"keys":true,"keys":true})", "err duplicate field `keys`"},
      {R"({"horizontal":true,"horizontal":true})", "err duplicate field `horizontal`"},
      {R"({"textFormat":{},"textFormat":{}})", "err duplicate field `textFormat`"},
      {R"({"textFormat":{"rotation":1.5}})", "err invalid type: floating point `1.5`, expected i32"},
      {"[true,true,true,false,null,1]", "err trailing characters",
       "err invalid length 6, expected 5 elements in sequence"},
      {"1", "err invalid type: integer `1`, expected struct DataTable"},
  });
}

// The gap width must fit 16 unsigned bits: 0 and 65535 pass, while -1 and 65536 are refused as
// values and 150.5 as a type. Omission depends on absence, not on the number, so an explicit 0 or
// 150 is written back. Likewise an empty format {} for up or down is kept, and only a missing or
// null one disappears.
TEST(UpDownBars, Cases) {
  check_cases<UpDownBars>({
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"gapWidth":50})", R"(ok {"gapWidth":50})"},
      {R"({"gapWidth":null,"up":null,"down":null})", "ok {}"},
      {R"({"gapWidth":0})", R"(ok {"gapWidth":0})"},
      {R"({"gapWidth":65535})", R"(ok {"gapWidth":65535})"},
      {R"({"down":{"shadow":true},"gapWidth":10,"up":{"fill":{"type":"none"}}})",
       R"(ok {"gapWidth":10,"up":{"fill":{"type":"none"}},"down":{"shadow":true}})"},
      {"[150,{},{}]", R"(ok {"gapWidth":150,"up":{},"down":{}})"},
      {R"({"gapWidth":65536})", "err invalid value: integer `65536`, expected u16"},
      {R"({"gapWidth":-1})", "err invalid value: integer `-1`, expected u16"},
      {R"({"gapWidth":150.5})", "err invalid type: floating point `150.5`, expected u16"},
      {R"({"gapWidth":"150"})", "err invalid type: string \"150\", expected u16"},
      {R"({"gapWidth":true})", "err invalid type: boolean `true`, expected u16"},
      {R"({"gapWidth":1,"gapWidth":1})", "err duplicate field `gapWidth`"},
      {R"({"up":{},"up":{}})", "err duplicate field `up`"},
      {R"({"down":null,"down":null})", "err duplicate field `down`"},
      {R"({"up":{"shadow":null}})", "err invalid type: null, expected a boolean"},
      {"[1,null,null,null]", "err trailing characters", "err invalid length 4, expected 3 elements in sequence"},
      {R"("bars")", "err invalid type: string \"bars\", expected struct UpDownBars"},
  });
}

}  // namespace
}  // namespace dravo
