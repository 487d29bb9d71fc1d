// Designs, slide masters and layouts in JSON.
#include <gtest/gtest.h>

#include "model/design/default_text_style.hpp"
#include "model/design/design.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

using testing::check_cases;

constexpr const char* kMasterBackground =
    R"("background":{"kind":"style","value":{"index":1001,"color":{"kind":"theme","value":{"slot":"light1","tint":0.0}}}})";

std::string default_master() {
  return std::string("{") + kMasterBackground + R"(,"placeholders":[],"textStyles":)" +
         json::to_json(default_text_style()) +
         R"(,"colorMap":{"bg1":"light1","tx1":"dark1","bg2":"light2","tx2":"dark2"},"headerFooter":{"date":{"kind":"off"}}})";
}

TEST(SlideMasterJson, Forms) {
  check_cases<SlideMaster>({
      {"{}", "ok " + default_master()},
      {"[]", "ok " + default_master()},
      {R"({"name":"","shapes":[],"guides":[]})", "ok " + default_master()},
      {R"(["M"])", "ok " + std::string(R"({"name":"M",)") + default_master().substr(1)},
      {R"({"background":null})", "err invalid type: null, expected adjacently tagged enum Background", 18},
      {R"({"textStyles":null})", "err invalid type: null, expected struct TextStyles", 18},
      {R"({"colorMap":null})", "err invalid type: null, expected struct ColorMap", 16},
      {R"({"headerFooter":null})", "err invalid type: null, expected struct HeaderFooter", 20},
      {R"({"placeholders":null})", "err invalid type: null, expected a sequence", 20},
      {R"({"name":null})", "err invalid type: null, expected a string", 12},
      {R"(3)", "err invalid type: integer `3`, expected struct SlideMaster", 1},
  });
}

TEST(LayoutJson, Forms) {
  check_cases<Layout>({
      {R"({"kind":"title"})", R"(ok {"kind":"title","placeholders":[]})"},
      {R"(["custom:Quote"])", R"(ok {"kind":"custom:Quote","placeholders":[]})"},
      {R"({"kind":"blank","background":null,"showMasterShapes":true,"name":""})", R"(ok {"kind":"blank","placeholders":[]})"},
      {R"({"kind":"blank","showMasterShapes":false,"guides":[["vertical",1]]})",
       R"(ok {"kind":"blank","placeholders":[],"showMasterShapes":false,"guides":[{"orient":"vertical","pos":1}]})"},
      {R"({"kind":"blank","background":{"kind":"fill","value":{"kind":"none"}},"name":"B"})",
       R"(ok {"kind":"blank","name":"B","placeholders":[],"background":{"kind":"fill","value":{"kind":"none"}}})"},
      {R"({"name":"x"})", "err missing field `kind`", 12},
      {R"([])", "err invalid length 0, expected struct Layout with 8 elements", 2},
      {R"({"kind":"Blank"})", "err unknown layout Blank", 15},
      {R"({"kind":"blank","showMasterShapes":null})", "err invalid type: null, expected a boolean", 39},
  });
}

TEST(DesignJson, Forms) {
  const std::string theme = R"({"name":"T","colors":{"name":"C","colors":["000000","FFFFFF","44546A","E7E6E6","4472C4","ED7D31","A5A5A5","FFC000","5B9BD5","70AD47","0563C1","954F72"]},"fonts":{"name":"F","majorLatin":"a","minorLatin":"b","majorEastAsian":"","minorEastAsian":"","majorComplexScript":"","minorComplexScript":""}})";
  auto read = json::read_json_text<Design>(R"({"theme":)" + theme + R"(,"layouts":[],"master":{},"id":7})");
  ASSERT_TRUE(read) << read.error().text();
  EXPECT_EQ(read->id, 7u);
  EXPECT_EQ(read->master, SlideMaster{});
  std::string written = json::to_json(*read);
  EXPECT_TRUE(written.starts_with(R"({"id":7,"master":)" + default_master() + R"(,"layouts":[],"theme":)"));
  check_cases<Design>({
      {R"({"id":1,"master":{},"layouts":[]})", "err missing field `theme`", 33},
      {R"({"id":1,"theme":{}})", "err missing field `name`", 18},
      {R"({"id":1})", "err missing field `master`", 8},
      {R"({"id":1,"master":null})", "err invalid type: null, expected struct SlideMaster", 21},
      {R"([1,{},[]])", "err invalid length 3, expected struct Design with 4 elements", 9},
      {R"({"id":4294967296})", "err invalid value: integer `4294967296`, expected u32", 16},
  });
}

}  // namespace
}  // namespace dravo
