/*
 * Pins down how error bars and their amounts are read from JSON, how they are written back and
 * which message each kind of bad input gives. Most checks are table rows run by check_cases, with
 * an input, an expected outcome and, where the two reading routes disagree, a second outcome for
 * the tree route. The last two tests call the routes directly, for forms whose treatment depends
 * on the route. Messages and output are compared as text, so renaming a field or reordering
 * alternatives in the declarations shows up here.
 */
#include "model/chart/error_bars.hpp"

#include <gtest/gtest.h>

#include "model/chart/testing/chart_cases.hpp"
#include "model/testing/json_check.hpp"

namespace dravo {
namespace {

using chart_testing::check_cases;

// The two defaults are written differently: direction disappears when it is y, while barType
// appears even when it is both. An enum may also be given as an object with one key, so {"x":null}
// means x. Unknown keys such as color are skipped whatever they hold. In the array form the amount
// is the third element, and the two fields after it may be left out.
TEST(ErrorBarsJson, Members) {
  check_cases<ErrorBars>({
      {R"({"amount":{"type":"stdErr"}})", R"(ok {"barType":"both","amount":{"type":"stdErr"}})"},
      {R"({"direction":"y","barType":"both","amount":{"type":"fixed","value":1}})",
       R"(ok {"barType":"both","amount":{"type":"fixed","value":1.0}})"},
      {R"({"direction":"x","barType":"both","amount":{"type":"fixed","value":1}})",
       R"(ok {"direction":"x","barType":"both","amount":{"type":"fixed","value":1.0}})"},
      {R"({"direction":{"x":null},"amount":{"type":"stdErr"},"noEndCap":false,"line":null,"color":[{}]})",
       R"(ok {"direction":"x","barType":"both","amount":{"type":"stdErr"}})"},
      {R"({"line":{"none":true},"noEndCap":true,"amount":{"value":2,"type":"percentage"},"barType":"minus","direction":"x"})",
       R"(ok {"direction":"x","barType":"minus","amount":{"type":"percentage","value":2.0},"noEndCap":true,"line":{"none":true}})"},
      {R"(["x","plus",{"type":"stdDev","value":1}])",
       R"(ok {"direction":"x","barType":"plus","amount":{"type":"stdDev","value":1.0}})"},
      {R"(["y","both",["stdErr"],false,null])", R"(ok {"barType":"both","amount":{"type":"stdErr"}})"},
  });
}

// The amount is the one field without a default. That explains why [] and ["x","plus"] both report
// length 2: direction and barType fall back to their defaults when elements run out, and reading
// first fails at index 2, where the amount belongs. A null enum is refused by both routes with
// different wording, and a null noEndCap is refused too, though a null line counts as absent.
TEST(ErrorBarsJson, Failures) {
  check_cases<ErrorBars>({
      {R"({"direction":"x","barType":"plus","noEndCap":true,"line":{}})", "err missing field `amount`"},
      {"[]", "err invalid length 2, expected struct ErrorBars with 5 elements"},
      {R"(["x","plus"])", "err invalid length 2, expected struct ErrorBars with 5 elements"},
      {R"(["y","both",["stdErr"],false,null,null])", "err trailing characters",
       "err invalid length 6, expected 5 elements in sequence"},
      {R"({"amount":{"type":"stdErr"},"amount":{"type":"stdErr"}})", "err duplicate field `amount`"},
      {R"({"direction":"x","direction":"x","amount":{"type":"stdErr"}})", "err duplicate field `direction`"},
      {R"({"amount":{"type":"stdErr"},"direction":null})", "err expected value",
       "err invalid type: null, expected string or map"},
      {R"({"amount":{"type":"stdErr"},"barType":null})", "err expected value",
       "err invalid type: null, expected string or map"},
      {R"({"amount":{"type":"stdErr"},"noEndCap":null})", "err invalid type: null, expected a boolean"},
      {R"({"amount":{"type":"stdErr"},"direction":"Y"})", "err unknown variant `Y`, expected `x` or `y`"},
      {R"({"amount":{"type":"stdErr"},"direction":"z"})", "err unknown variant `z`, expected `x` or `y`"},
      {R"({"amount":{"type":"stdErr"},"barType":"Both"})",
       "err unknown variant `Both`, expected one of `both`, `plus`, `minus`"},
      {"null", "err invalid type: null, expected struct ErrorBars"},
  });
}

// The standard error has no fields, so an object may carry a stray value, which is dropped, but
// the array form allows nothing after the tag: ["stdErr",1] fails with length 1 against 0. Custom
// is valid with neither side given, since plus and minus are both optional. The other three
// require a number; a negative one such as -7.5 is kept. Errors inside a nested data reference
// come through with their own wording, as the unknown variant Ref shows.
TEST(ErrorAmountJson, Forms) {
  check_cases<ErrorAmount>({
      {R"({"type":"fixed","value":2})", R"(ok {"type":"fixed","value":2.0})"},
      {R"({"value":2,"type":"fixed"})", R"(ok {"type":"fixed","value":2.0})"},
      {R"({"type":"percentage","value":-7.5})", R"(ok {"type":"percentage","value":-7.5})"},
      {R"({"type":"stdErr","value":5})", R"(ok {"type":"stdErr"})"},
      {R"({"type":"custom"})", R"(ok {"type":"custom"})"},
      {R"({"type":"custom","plus":null,"color":{}})", R"(ok {"type":"custom"})"},
      {R"({"minus":{"type":"literal","values":[1]},"type":"custom"})",
       R"(ok {"type":"custom","minus":{"type":"literal","values":[1.0]}})"},
      {R"(["custom",{"type":"literal","values":[1]},{"type":"ref","formula":"S!$A$1"}])",
       R"(ok {"type":"custom","plus":{"type":"literal","values":[1.0]},"minus":{"type":"ref","formula":"S!$A$1"}})"},
      {R"(["custom"])", R"(ok {"type":"custom"})"},
      {R"(["fixed",0.5])", R"(ok {"type":"fixed","value":0.5})"},
      {R"(["stdErr"])", R"(ok {"type":"stdErr"})"},
      {"{}", "err missing field `type`"},
      {"[]", "err missing field `type`"},
      {R"({"type":"fixed","type":"fixed","value":1})", "err duplicate field `type`"},
      {R"({"type":"fixedVal","value":1})",
       "err unknown variant `fixedVal`, expected one of `fixed`, `percentage`, `stdDev`, `stdErr`, `custom`"},
      {R"({"type":"percentage"})", "err missing field `value`"},
      {R"({"type":"percentage","value":null})", "err invalid type: null, expected f64"},
      {R"({"type":"stdDev","value":"1"})", "err invalid type: string \"1\", expected f64"},
      {R"({"type":"fixed","value":1,"value":2})", "err duplicate field `value`"},
      {R"({"type":"custom","plus":null,"plus":null})", "err duplicate field `plus`"},
      {R"({"type":"custom","minus":null,"minus":null})", "err duplicate field `minus`"},
      {R"({"type":"custom","plus":{"type":"Ref"}})", "err unknown variant `Ref`, expected `ref` or `literal`"},
      {R"(["fixed"])", "err invalid length 0, expected struct variant ErrorAmount::Fixed with 1 element"},
      {R"(["percentage"])", "err invalid length 0, expected struct variant ErrorAmount::Percentage with 1 element"},
      {R"(["stdDev"])", "err invalid length 0, expected struct variant ErrorAmount::StdDev with 1 element"},
      {R"(["fixed",1,2])", "err invalid length 2, expected 1 element in sequence"},
      {R"(["custom",null,null,null])", "err invalid length 3, expected 2 elements in sequence"},
      {R"(["stdErr",1])", "err invalid length 1, expected 0 elements in sequence"},
      {"null", "err invalid type: null, expected internally tagged enum ErrorAmount"},
      {"1.5", "err invalid type: floating point `1.5`, expected internally tagged enum ErrorAmount"},
  });
}

// Indexes follow the order of the alternatives in the declaration, counted from 0: fixed,
// percentage, stdDev, stdErr, custom. So 3 selects stdErr, and 5 is the first index out of range.
// Inserting an alternative before the end would shift the meaning of the later numbers.
TEST(ErrorAmountJson, TagIndexFromTree) {
  EXPECT_EQ(testing::via_tree<ErrorAmount>(R"({"type":3})"), R"(ok {"type":"stdErr"})");
  EXPECT_EQ(testing::via_tree<ErrorAmount>(R"({"type":5})"),
            "err invalid value: integer `5`, expected variant index 0 <= i < 5");
  // Only the beginning of the message is compared, so anything the text route may add after it
  // does not matter here.
  EXPECT_TRUE(testing::via_text<ErrorAmount>(R"({"type":3})")
                  .starts_with("err invalid type: integer `3`, expected variant identifier"));
}

// Here the one-key form carries an empty object instead of null as its content, and only the tree
// route is checked. The output is the plain string form, so the spelling of the input is not
// preserved.
TEST(ErrorBarsJson, DirectionOneKeyFormFromTree) {
  EXPECT_EQ(testing::via_tree<ErrorBars>(R"({"direction":{"x":{}},"amount":{"type":"stdErr"}})"),
            R"(ok {"direction":"x","barType":"both","amount":{"type":"stdErr"}})");
}

}  // namespace
}  // namespace dravo
