// A slide master's colour map and header and footer settings, read both ways.
#include <gtest/gtest.h>

#include "model/design/color_map.hpp"
#include "model/design/header_footer.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

using testing::check_cases;

// A case holds the input, the expected outcome and, for errors, the position reported. The outcome
// is "ok" with the value written back as JSON, or "err" with the message. Position 16 for the
// missing tx1 is the closing brace of a 16-character input.
TEST(ColorMapJson, Forms) {
  // Shared by the first two cases: an object with its keys reversed and a plain array both come
  // back as an object in declaration order.
  const std::string mapped = R"(ok {"bg1":"light1","tx1":"dark1","bg2":"light2","tx2":"dark2"})";
  // The third case gives a slot as an object with a null value, which reads like the bare name and
  // is written back as the bare name.
  check_cases<ColorMap>({
      {R"({"tx2":"dark2","bg2":"light2","tx1":"dark1","bg1":"light1"})", mapped},
      {R"(["light1","dark1","light2","dark2"])", mapped},
      {R"({"bg1":"accent6","tx1":"followedHyperlink","bg2":{"hyperlink":null},"tx2":"dark1"})",
       R"(ok {"bg1":"accent6","tx1":"followedHyperlink","bg2":"hyperlink","tx2":"dark1"})"},
      {R"({"bg1":"light1"})", "err missing field `tx1`", 16},
      {R"(["light1","dark1","light2"])", "err invalid length 3, expected struct ColorMap with 4 elements", 27},
      {R"({"bg1":"Light1","tx1":"dark1","bg2":"light2","tx2":"dark2"})",
       "err unknown variant `Light1`, expected one of `dark1`, `light1`, `dark2`, `light2`, `accent1`, `accent2`, "
       "`accent3`, `accent4`, `accent5`, `accent6`, `hyperlink`, `followedHyperlink`",
       15},
      {R"(1)", "err invalid type: integer `1`, expected struct ColorMap", 1},
  });
}

// Fields at their defaults vanish on writing, except date, which is written even when off. Format
// must fit in eight bits, so 255 passes and 256 fails at position 44, the last digit of the
// number. The tag may come after its value, as in the case with "kind" last.
TEST(HeaderFooterJson, Forms) {
  check_cases<HeaderFooter>({
      {R"({})", R"(ok {"date":{"kind":"off"}})"},
      {R"([])", R"(ok {"date":{"kind":"off"}})"},
      {R"({"footer":null,"slideNumber":false,"notOnTitle":false})", R"(ok {"date":{"kind":"off"}})"},
      {R"({"footer":""})", R"(ok {"date":{"kind":"off"},"footer":""})"},
      {R"([{"kind":"fixed","value":{"text":"1 May"}}])", R"(ok {"date":{"kind":"fixed","value":{"text":"1 May"}}})"},
      {R"({"notOnTitle":true,"slideNumber":true,"footer":"f","date":{"value":{"format":3},"kind":"auto"}})",
       R"(ok {"date":{"kind":"auto","value":{"format":3}},"footer":"f","slideNumber":true,"notOnTitle":true})"},
      {R"({"date":{"kind":"auto","value":{"format":255}}})", R"(ok {"date":{"kind":"auto","value":{"format":255}}})"},
      {R"({"date":{"kind":"auto","value":{"format":256}}})", "err invalid value: integer `256`, expected u8", 44},
      {R"({"date":{"kind":"auto","value":[3]}})", "err invalid type: sequence, expected struct variant HfDate::Auto",
       31},
      {R"({"date":{"kind":"fixed","value":{}}})", "err missing field `text`", 34},
      {R"({"date":null})", "err invalid type: null, expected adjacently tagged enum HfDate", 12},
      {R"({"slideNumber":null})", "err invalid type: null, expected a boolean", 19},
      {R"("x")", R"(err invalid type: string "x", expected struct HeaderFooter)", 3},
  });
}

}  // namespace
}  // namespace dravo
