/*
 * Pins the JSON form of Line with a table of cases, each pairing an input with the text it is
 * written back as or the error it is refused with. Inputs come as objects and as positional
 * arrays.
 */
#include "model/outline/line.hpp"

#include <gtest/gtest.h>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

// The written form of a default line. compound is missing because its field is omitted at its
// default, while fill, width and dash are written even at theirs.
constexpr std::string_view kDefault = R"({"fill":{"kind":"none"},"width":12700,"dash":"solid"})";

// Array elements fill the members in declaration order, so a fifth one is refused. The unknown key
// color is ignored, but a repeated known key is an error. width must be written as an integer: 1e3
// fails although its value is whole, while -1 is kept.
TEST(LineJson, Forms) {
  const JsonCase cases[] = {
      {"{}", kDefault},
      {"[]", kDefault},
      {R"({"compound":"single"})", kDefault},
      {R"({"color":{"kind":"auto"}})", kDefault},
      {R"({"compound":"triple","dash":{"dot":null},"width":-1,"fill":{"kind":"solid","value":{"kind":"auto"}}})",
       R"({"fill":{"kind":"solid","value":{"kind":"auto"}},"width":-1,"dash":"dot","compound":"triple"})"},
      {R"([{"kind":"none"},25400,"dash","double"])",
       R"({"fill":{"kind":"none"},"width":25400,"dash":"dash","compound":"double"})"},
      {R"([{"kind":"none"},1,"dash","double",0])", "trailing characters",
       "invalid length 5, expected 4 elements in sequence"},
      {R"({"dash":"Dot"})", "unknown variant `Dot`, expected one of `solid`, `dash`, `dot`"},
      {R"({"compound":"dbl"})",
       "unknown variant `dbl`, expected one of `single`, `double`, `thickThin`, `thinThick`, `triple`"},
      {R"({"dash":null})", "expected value", "invalid type: null, expected string or map"},
      {R"({"dash":{"dot":1}})", "invalid type: integer `1`, expected unit"},
      {R"({"width":12.5})", "invalid type: floating point `12.5`, expected i64"},
      {R"({"width":1e3})", "invalid type: floating point `1000.0`, expected i64"},
      {R"({"fill":null})", "invalid type: null, expected adjacently tagged enum Fill"},
      {R"({"width":1,"width":1})", "duplicate field `width`"},
      {R"({"compound":"single","compound":"single"})", "duplicate field `compound`"},
      {"5", "invalid type: integer `5`, expected struct Line"},
  };
  check_cases<Line>(cases);
}

}  // namespace
}  // namespace dravo
