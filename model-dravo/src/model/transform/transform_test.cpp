/*
 * Checks what a Transform reads from JSON and what it writes back, using a table that pairs each
 * input with the expected output text or error message. A separate test writes a rotation that is
 * not a number, a value no JSON input can supply.
 */
#include "model/transform/transform.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/theme/testing/json_cases.hpp"

namespace dravo {
namespace {

using testing::check_cases;
using testing::JsonCase;

TEST(TransformJson, Forms) {
  // An array must supply its first four values and may stop anywhere after them: [1,2,3] fails
  // with length 3, while [1,2,3,4,90] sets the rotation. Objects are written in declaration order
  // whatever order they arrive in. A rotation of 450 stays 450, and x = 9223372036854775808 fails
  // because it is one above the largest signed 64-bit value.
  const JsonCase cases[] = {
      {R"({"x":0,"y":0,"w":0,"h":0})", R"({"x":0,"y":0,"w":0,"h":0})"},
      {R"({"h":914400,"w":1828800,"y":457200,"x":914400,"rotationDeg":30,"flipV":true,"flipH":false})",
       R"({"x":914400,"y":457200,"w":1828800,"h":914400,"rotationDeg":30.0,"flipV":true})"},
      {"[1,2,3,4]", R"({"x":1,"y":2,"w":3,"h":4})"},
      {"[1,2,3,4,90]", R"({"x":1,"y":2,"w":3,"h":4,"rotationDeg":90.0})"},
      {"[1,2,3,4,0,true,true]", R"({"x":1,"y":2,"w":3,"h":4,"flipH":true,"flipV":true})"},
      {"[1,2,3]", "invalid length 3, expected struct Transform with 7 elements"},
      {"[]", "invalid length 0, expected struct Transform with 7 elements"},
      {"[1,2,3,4,0,false,false,1]", "trailing characters", "invalid length 8, expected 7 elements in sequence"},
      {R"({"x":1,"y":1,"w":1,"h":1,"rotationDeg":0})", R"({"x":1,"y":1,"w":1,"h":1})"},
      {R"({"x":1,"y":1,"w":1,"h":1,"rotationDeg":-0.0})", R"({"x":1,"y":1,"w":1,"h":1})"},
      {R"({"x":1,"y":1,"w":1,"h":1,"rotationDeg":450})", R"({"x":1,"y":1,"w":1,"h":1,"rotationDeg":450.0})"},
      {R"({"x":-1,"y":1,"w":-5,"h":1})", R"({"x":-1,"y":1,"w":-5,"h":1})"},
      {R"({"y":1,"w":1,"h":1})", "missing field `x`"},
      {R"({"x":1,"w":1})", "missing field `y`"},
      {R"({"x":1,"y":1,"h":1})", "missing field `w`"},
      {R"({"x":1,"y":1,"w":1})", "missing field `h`"},
      {R"({"x":1.0,"y":1,"w":1,"h":1})", "invalid type: floating point `1.0`, expected i64"},
      {R"({"x":"1","y":1,"w":1,"h":1})", R"(invalid type: string "1", expected i64)"},
      {R"({"x":9223372036854775808,"y":1,"w":1,"h":1})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"x":1,"y":1,"w":1,"h":1,"flipH":0})", "invalid type: integer `0`, expected a boolean"},
      {R"({"x":1,"y":1,"w":1,"h":1,"flipH":null})", "invalid type: null, expected a boolean"},
      {R"({"x":1,"y":1,"w":1,"h":1,"rotationDeg":null})", "invalid type: null, expected f64"},
      {R"({"x":1,"y":1,"w":1,"h":1,"rotationDeg":5,"rotationDeg":5})", "duplicate field `rotationDeg`"},
      {"null", "invalid type: null, expected struct Transform"},
  };
  check_cases<Transform>(cases);
}

// JSON has no NaN literal, so the writer emits null, which the reader refuses as the table above
// shows; such a rotation does not round-trip.
TEST(TransformJson, NanRotationIsWritten) {
  Transform t;
  t.rotation_deg = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(json::to_json(t), R"({"x":0,"y":0,"w":0,"h":0,"rotationDeg":null})");
}

}  // namespace
}  // namespace dravo
