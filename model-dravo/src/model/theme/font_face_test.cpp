// The typeface choice of text runs and the theme font slots it names.
#include <gtest/gtest.h>

#include "model/choices/text.hpp"
#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// The kind alone decides how the value is read. A named face takes any string, so an empty one is
// kept and "majorLatin" stays a name rather than becoming the theme slot. A theme value must match
// a slot name exactly, including case, and may also be given as an object with a null, which is
// written back as the plain name.
TEST(FontFaceJson, NamedAndTheme) {
  // A third string is a second expected outcome for the same input. They part where the kind is a
  // number: one is an error, the other counts kinds from 0, so 1 selects theme and 2 is out of
  // range.
  const JsonCase cases[] = {
      {R"({"kind":"named","value":""})", R"({"kind":"named","value":""})"},
      {R"({"value":"majorLatin","kind":"named"})", R"({"kind":"named","value":"majorLatin"})"},
      {R"({"kind":"theme","value":{"minorLatin":null}})", R"({"kind":"theme","value":"minorLatin"})"},
      {R"({"kind":"theme","value":{"minorLatin":{}}})", "invalid type: map, expected unit",
       R"({"kind":"theme","value":"minorLatin"})"},
      {R"(["theme","majorEastAsian"])", R"({"kind":"theme","value":"majorEastAsian"})"},
      {R"([1,"majorEastAsian"])", "invalid type: integer `1`, expected variant identifier",
       R"({"kind":"theme","value":"majorEastAsian"})"},
      {R"([2,"x"])", "invalid type: integer `2`, expected variant identifier",
       "invalid value: integer `2`, expected variant index 0 <= i < 2"},
      {R"({"kind":"named"})", "missing field `value`"},
      {R"({"kind":"theme"})", "missing field `value`"},
      {R"({"kind":"named","value":5})", "invalid type: integer `5`, expected a string"},
      {R"({"kind":"theme","value":"MajorLatin"})",
       "unknown variant `MajorLatin`, expected one of `majorLatin`, `minorLatin`, `majorEastAsian`, "
       "`minorEastAsian`, `majorComplexScript`, `minorComplexScript`"},
      {R"({"kind":"theme","value":0})", "expected value", "invalid type: integer `0`, expected string or map"},
      {R"({"kind":"Named","value":"x"})", "unknown variant `Named`, expected `named` or `theme`"},
      {"[]", "invalid length 0, expected adjacently tagged enum FontFace"},
      {R"(["named"])", "invalid length 1, expected adjacently tagged enum FontFace"},
      {R"("Calibri")", R"(invalid type: string "Calibri", expected adjacently tagged enum FontFace)"},
  };
  check_cases<FontFace>(cases);
}

}  // namespace
}  // namespace dravo
