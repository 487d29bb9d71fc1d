// Arrangement payloads: names, stacking, alignment, spacing, groups and
// alternative text.
#include <gtest/gtest.h>

#include <string>

#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"

namespace dravo::core {
namespace {

// Covers each arrangement payload in object form and most in array form too. Keys are matched by
// exact case, so Shape is dropped as unknown and shape is then reported missing. A bad value is
// reported before a missing member: the row with shape 3.0 also lacks name, yet the message is
// about 3.0. When several members are missing, the first declared one is named, as shapes is for a
// bare align.
TEST(ArrangementCommands, Payloads) {
  // Each want is the complete outcome, so a change in the wording of a message or in the order of
  // written keys fails its row. A choice may come as a string or as a map with one key and null,
  // and is written back as the string: {"bringToFront":null} becomes "bringToFront". Messages list
  // two choices with "or" and longer lists with "one of". The shape id 18446744073709551615 is the
  // largest 64-bit unsigned value and must survive without rounding.
  struct Case {
    std::string_view text;
    std::string_view want;
  } cases[] = {
      {R"({"type":"setName","shape":5,"name":""})", R"(ok {"type":"setName","shape":5,"name":""})"},
      {R"({"name":"a","type":"setName","shape":18446744073709551615})",
       R"(ok {"type":"setName","shape":18446744073709551615,"name":"a"})"},
      {R"({"type":"setName","shape":5,"name":null})", "err invalid type: null, expected a string"},
      {R"({"type":"setName","Shape":5,"name":"a"})", "err missing field `shape`"},
      {R"({"type":"setName","shape":3.0})", "err invalid type: floating point `3.0`, expected u64"},
      {R"({"type":"setName","shape":-4})", "err invalid value: integer `-4`, expected u64"},
      {R"({"type":"setName","shape":"5"})", "err invalid type: string \"5\", expected u64"},
      {R"(["setName",5,"x"])", R"(ok {"type":"setName","shape":5,"name":"x"})"},
      {R"(["setName",5])", "err invalid length 1, expected struct variant DravoCommand::SetName with 2 elements"},
      {R"(["setName",5,"x",1])", "err invalid length 3, expected 2 elements in sequence"},
      {R"({"type":"zOrder","shapes":[],"op":{"bringToFront":null}})",
       R"(ok {"type":"zOrder","shapes":[],"op":"bringToFront"})"},
      {R"({"type":"zOrder","shapes":[1,1],"op":"front"})",
       "err unknown variant `front`, expected one of `bringForward`, `sendBackward`, `bringToFront`, `sendToBack`"},
      {R"({"type":"zOrder","shapes":[1],"op":"BringForward"})",
       "err unknown variant `BringForward`, expected one of `bringForward`, `sendBackward`, `bringToFront`, `sendToBack`"},
      {R"({"type":"zOrder","shapes":[1],"op":{}})", "err invalid value: map, expected map with a single key"},
      {R"({"type":"zOrder","shapes":[1],"op":{"bringForward":1}})", "err invalid type: integer `1`, expected unit"},
      {R"({"type":"zOrder","shapes":[1],"op":1})", "err invalid type: integer `1`, expected string or map"},
      {R"({"type":"align"})", "err missing field `shapes`"},
      {R"({"type":"align","shapes":[1],"mode":"centerV","to":"page"})",
       "err unknown variant `page`, expected `slide` or `selection`"},
      {R"(["align",[1,2],"left","selection"])", R"(ok {"type":"align","shapes":[1,2],"mode":"left","to":"selection"})"},
      {R"({"type":"distribute","shapes":[1],"axis":"diagonal"})",
       "err unknown variant `diagonal`, expected `horizontal` or `vertical`"},
      {R"(["group",[1,2],-3])", R"(ok {"type":"group","shapes":[1,2],"newId":-3})"},
      {R"({"type":"group","shapes":[1,2]})", "err missing field `newId`"},
      {R"(["ungroup",4,5])", "err invalid length 2, expected 1 element in sequence"},
      {R"(["setAltText",5])", R"(ok {"type":"setAltText","shape":5,"alt":null})"},
      {R"({"type":"setAltText","shape":5,"alt":null})", R"(ok {"type":"setAltText","shape":5,"alt":null})"},
      {R"({"type":"setAltText","shape":5,"alt":null,"alt":null})", "err duplicate field `alt`"},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed text tells which row
  // failed.
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace dravo::core
