// Axes, axis and where an axis crosses, read both ways.
#include "model/chart/axes.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/chart/testing/chart_cases.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

// Empty input of either shape reads as a complete Axis, because each field is optional or has a
// default. An optional field takes null as unset, but a defaulted one does not: "min":null is
// accepted while "reverse":null fails. Array elements follow declaration order, so [null,1,2] sets
// title, min and max, and a sixteenth element is one too many for the 15 fields.
TEST(Axis, Cases) {
  // A case holds an input and its outcome: ok with the text written back, or err with the message.
  // A third string is given where the two ways of reading differ, and is the outcome of the
  // second. Unknown keys are skipped with all they contain, but a repeated key fails even if its
  // first value was null.
  check_cases<Axis>({
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"reverse":false,"crosses":{"type":"autoZero"},"tickLabels":"nextTo","delete":false})", "ok {}"},
      {R"({"min":null,"max":null,"title":null,"textFormat":null,"line":null})", "ok {}"},
      {R"({"min":5,"max":5.0})", R"(ok {"min":5.0,"max":5.0})"},
      {R"({"crosses":{"type":"at","value":2}})", R"(ok {"crosses":{"type":"at","value":2.0}})"},
      {R"({"crosses":{"value":1.5,"type":"at"}})", R"(ok {"crosses":{"type":"at","value":1.5}})"},
      {R"({"crosses":{"type":"min","value":3}})", R"(ok {"crosses":{"type":"min"}})"},
      {R"({"crosses":["at",4]})", R"(ok {"crosses":{"type":"at","value":4.0}})"},
      {R"({"color":{"a":[1,{"b":2}]},"tickLabels":{"none":null}})", R"(ok {"tickLabels":"none"})"},
      {R"({"tickLabels":"high","reverse":true})", R"(ok {"reverse":true,"tickLabels":"high"})"},
      // Every key, given in reverse order, written in declaration order.
      {R"({"line":{"none":true},"textFormat":{"bold":true},"delete":true,"tickLabels":"low",)"
       R"("minorGridlines":true,"majorGridlines":true,"crosses":{"type":"max"},"reverse":true,"logBase":10,)"
       R"("numberFormat":"0%","minorUnit":0.5,"majorUnit":2,"max":100,"min":-1,"title":{"overlay":true}})",
       R"(ok {"title":{"overlay":true},"min":-1.0,"max":100.0,"majorUnit":2.0,"minorUnit":0.5,)"
       R"("numberFormat":"0%","logBase":10.0,"reverse":true,"crosses":{"type":"max"},"majorGridlines":true,)"
       R"("minorGridlines":true,"tickLabels":"low","delete":true,"textFormat":{"bold":true},)"
       R"("line":{"none":true}})"},
      {R"([null,1,2])", R"(ok {"min":1.0,"max":2.0})"},
      // Failures.
      {R"({"reverse":null})", "err invalid type: null, expected a boolean"},
      {R"({"majorGridlines":"yes"})", "err invalid type: string \"yes\", expected a boolean"},
      {R"({"crosses":null})", "err invalid type: null, expected internally tagged enum Crosses"},
      {R"({"tickLabels":null})", "err expected value", "err invalid type: null, expected string or map"},
      {R"({"tickLabels":"None"})", "err unknown variant `None`, expected one of `nextTo`, `high`, `low`, `none`"},
      {R"({"crosses":{"type":"Max"}})", "err unknown variant `Max`, expected one of `autoZero`, `min`, `max`, `at`"},
      {R"({"crosses":{"type":"between"}})",
       "err unknown variant `between`, expected one of `autoZero`, `min`, `max`, `at`"},
      {R"({"min":null,"min":1})", "err duplicate field `min`"},
      {R"({"min":"1"})", "err invalid type: string \"1\", expected f64"},
      {R"({"numberFormat":0})", "err invalid type: integer `0`, expected a string"},
      {"5", "err invalid type: integer `5`, expected struct Axis"},
      {"null", "err invalid type: null, expected struct Axis"},
      {R"([null,null,null,null,null,null,null,false,{"type":"min"},false,false,"low",false,null,null,null])",
       "err trailing characters", "err invalid length 16, expected 15 elements in sequence"},
  });
}

// On its own a Crosses writes out autoZero; leaving it out is a rule of the field in Axis, not of
// this type. An object may carry a value that its variant lacks, but an array may not: ["max",1]
// fails. Lengths in the array messages count what follows the tag, so ["at"] has length 0.
TEST(Crosses, Cases) {
  // A numeric tag separates the two ways of reading: one accepts names only, the other takes an
  // index into autoZero, min, max, at, so 3 means at and 7 is out of range.
  check_cases<Crosses>({
      {R"({"type":"autoZero"})", R"(ok {"type":"autoZero"})"},
      {R"({"type":"at","value":2,"x":[]})", R"(ok {"type":"at","value":2.0})"},
      {R"(["at",4])", R"(ok {"type":"at","value":4.0})"},
      {R"({"type":"at"})", "err missing field `value`"},
      {R"(["at"])", "err invalid length 0, expected struct variant Crosses::At with 1 element"},
      {"[]", "err missing field `type`"},
      {R"({"value":1})", "err missing field `type`"},
      {R"({"type":"at","value":1,"value":2})", "err duplicate field `value`"},
      {R"({"type":"min","type":"min"})", "err duplicate field `type`"},
      {R"({"type":"at","value":null})", "err invalid type: null, expected f64"},
      {R"(["max",1])", "err invalid length 1, expected 0 elements in sequence"},
      {"null", "err invalid type: null, expected internally tagged enum Crosses"},
      {R"({"type":3,"value":1})", "err invalid type: integer `3`, expected variant identifier",
       R"(ok {"type":"at","value":1.0})"},
      {R"({"type":7})", "err invalid type: integer `7`, expected variant identifier",
       "err invalid value: integer `7`, expected variant index 0 <= i < 4"},
  });
}

// Both cat and val must be present, though {} is enough, and they are written even when empty. An
// array may leave off secondVal, so [{},{}] is complete, yet the message for a shorter one counts
// it and asks for 3 elements.
TEST(Axes, Cases) {
  check_cases<Axes>({
      {R"({"cat":{},"val":{"majorGridlines":true}})", R"(ok {"cat":{},"val":{"majorGridlines":true}})"},
      {R"({"val":{},"secondVal":null,"cat":{}})", R"(ok {"cat":{},"val":{}})"},
      {R"({"cat":{},"val":{},"secondVal":{"reverse":true},"other":[1]})",
       R"(ok {"cat":{},"val":{},"secondVal":{"reverse":true}})"},
      {R"([{},{}])", R"(ok {"cat":{},"val":{}})"},
      {R"({"val":{}})", "err missing field `cat`"},
      {R"({"cat":{}})", "err missing field `val`"},
      {R"({"cat":{},"cat":{},"val":{}})", "err duplicate field `cat`"},
      {"[]", "err invalid length 0, expected struct Axes with 3 elements"},
      {"[{}]", "err invalid length 1, expected struct Axes with 3 elements"},
      {"[{},{},null,{}]", "err trailing characters", "err invalid length 4, expected 3 elements in sequence"},
      {R"({"cat":null,"val":{}})", "err invalid type: null, expected struct Axis"},
      {R"("axes")", "err invalid type: string \"axes\", expected struct Axes"},
  });
}

TEST(Axis, NonFiniteBoundsAreWrittenAsNull) {
  Axis a;
  // Both members set here hold a value, so their keys are not omitted, but JSON has no literal for
  // infinity or NaN and null takes their place.
  a.max = std::numeric_limits<double>::infinity();
  a.log_base = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(json::to_json(a), R"({"max":null,"logBase":null})");
  auto back = json::read_json_text<Axis>(json::to_json(a));
  ASSERT_TRUE(back);
  // Null reads back as an empty optional, so the round trip loses both values and the result
  // equals a fresh Axis. Comparing with a would fail, not least because NaN never equals itself.
  EXPECT_EQ(*back, Axis{});
}

TEST(Axes, ChartDefaultHasGridlinesOnTheValueAxisOnly) {
  EXPECT_EQ(json::to_json(default_chart_axes()), R"({"cat":{},"val":{"majorGridlines":true}})");
}

}  // namespace
}  // namespace dravo
