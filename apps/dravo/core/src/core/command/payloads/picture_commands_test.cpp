// Picture and media payloads and the picture and media patches.
#include <gtest/gtest.h>

#include <string>

#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"
#include "core/command/payloads/picture_patch_json.hpp"

namespace dravo::core {
namespace {

// One input and its exact outcome: "ok " with the JSON written back, or "err " with the message.
// The views point at string literals, which live as long as the program.
struct Case {
  std::string_view text;
  std::string_view want;
};

// Each good row is read and written again, so it checks both directions. The written form is an
// object even when the input was an array. Unknown keys are dropped and keys match by exact case:
// "Placeholder":[] does not count as placeholder. A bad value is reported ahead of keys still
// missing, as in the row with placeholder -1 and no contentType.
TEST(PictureCommands, Payloads) {
  // For an array that is too short, the length in the message is the place of the first required
  // field not found, counted from 0, not the number of values given. insertPicture with three
  // values and with five both report 5, the place of newId. replacePicture with two values reports
  // 2, the place of bytesBase64. For an array that is too long it is the number given: insertMedia
  // with six values reports 6.
  const Case cases[] = {
      {R"({"type":"insertPicture","slide":1,"contentType":"image/png","bytesBase64":"!!","newId":-1})",
       R"(ok {"type":"insertPicture","slide":1,"contentType":"image/png","bytesBase64":"!!","newId":-1})"},
      {R"({"type":"insertPicture","slide":1,"contentType":"","bytesBase64":"","transform":null,"placeholder":null,"placeholderIdx":3,"Placeholder":[],"":1,"newId":-1})",
       R"(ok {"type":"insertPicture","slide":1,"contentType":"","bytesBase64":"","newId":-1})"},
      {R"(["insertPicture",1,"image/png","AA==",null,7,-1])",
       R"(ok {"type":"insertPicture","slide":1,"contentType":"image/png","bytesBase64":"AA==","placeholder":7,"newId":-1})"},
      {R"(["insertPicture",1,"image/png","AA=="])",
       "err invalid length 5, expected struct variant DravoCommand::InsertPicture with 6 elements"},
      {R"(["insertPicture",1,"image/png","AA==",null,null])",
       "err invalid length 5, expected struct variant DravoCommand::InsertPicture with 6 elements"},
      {R"({"type":"insertPicture","slide":1,"placeholder":-1})", "err invalid value: integer `-1`, expected u64"},
      {R"({"type":"insertPicture","slide":1,"contentType":null})", "err invalid type: null, expected a string"},
      {R"({"type":"insertPicture","slide":1,"contentType":"a","bytesBase64":"b","transform":{"x":0,"y":0,"h":1}})",
       "err missing field `w`"},
      {R"({"type":"insertPicture","slide":1,"bytesBase64":"b","newId":-1})", "err missing field `contentType`"},
      {R"(["replacePicture",4,"image/gif"])",
       "err invalid length 2, expected struct variant DravoCommand::ReplacePicture with 3 elements"},
      {R"(["resetPictureSize",[1,2]])", R"(ok {"type":"resetPictureSize","shapes":[1,2]})"},
      {R"({"type":"setPictureProps","shapes":[1],"patch":{}})", R"(ok {"type":"setPictureProps","shapes":[1],"patch":{}})"},
      {R"({"type":"setPictureProps","shapes":[1]})", "err missing field `patch`"},
      {R"({"type":"cropPicture","shape":2,"crop":{"left":0.25}})",
       R"(ok {"type":"cropPicture","shape":2,"crop":{"left":0.25,"top":0.0,"right":0.0,"bottom":0.0}})"},
      {R"(["cropPicture",2,{"left":0.25},null])",
       R"(ok {"type":"cropPicture","shape":2,"crop":{"left":0.25,"top":0.0,"right":0.0,"bottom":0.0}})"},
      {R"({"type":"cropPicture","shape":2})", "err missing field `crop`"},
      {R"({"type":"resetPicture","shapes":[1,2]})", R"(ok {"type":"resetPicture","shapes":[1,2],"size":false})"},
      {R"(["resetPicture",[1,2]])", R"(ok {"type":"resetPicture","shapes":[1,2],"size":false})"},
      {R"({"type":"resetPicture","shapes":[1,2],"size":null})", "err invalid type: null, expected a boolean"},
      {R"({"type":"insertMedia","slide":1,"contentType":"video/mp4","bytesBase64":"x","newId":-1})",
       R"(ok {"type":"insertMedia","slide":1,"contentType":"video/mp4","bytesBase64":"x","newId":-1})"},
      {R"({"type":"insertMedia","slide":-1})", "err invalid value: integer `-1`, expected u64"},
      {R"(["insertMedia",1,"video/mp4","x"])",
       "err invalid length 4, expected struct variant DravoCommand::InsertMedia with 5 elements"},
      {R"(["insertMedia",1,"video/mp4","x",-1])", "err invalid type: integer `-1`, expected struct Transform"},
      {R"(["insertMedia",1,"video/mp4","x",null,-1,0])", "err invalid length 6, expected 5 elements in sequence"},
      {R"({"type":"setMediaPoster","shape":3})", R"(ok {"type":"setMediaPoster","shape":3})"},
      {R"({"type":"setMediaPoster","shape":3,"contentType":null,"bytesBase64":null})", R"(ok {"type":"setMediaPoster","shape":3})"},
      {R"(["setMediaPoster",3])", R"(ok {"type":"setMediaPoster","shape":3})"},
      {R"({"type":"setMediaProps","shapes":[3],"patch":{"volume":250000}})",
       R"(ok {"type":"setMediaProps","shapes":[3],"patch":{"volume":250000}})"},
      {R"({"type":"setMediaProps","shapes":3})", "err invalid type: integer `3`, expected a sequence"},
  };
  // The input is added to the failure message, as the rows have no names, and the loop goes on
  // after a mismatch.
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
}

// Brings a patch reading into the same "ok " or "err " form as the command rows, so both patch
// tests can share Case.
std::string picture(std::string_view text) {
  auto p = picture_patch_from_text(text);
  return p ? "ok " + picture_patch_to_json(*p) : "err " + p.error();
}
std::string media(std::string_view text) {
  auto p = media_patch_from_text(text);
  return p ? "ok " + media_patch_to_json(*p) : "err " + p.error();
}

// Null for geometry or shadow is a value of its own and is written back; null for the other five
// fields is the same as leaving them out. Seven nulls therefore give two keys. In
// [null,3,null,null,-0.5] the 3 falls on brightness and -0.5 on transparency, and the array ends
// before geometry and shadow, so neither is written. The -0.5 also shows that reading sets no
// range.
TEST(PicturePatch, GeometryAndShadowClear) {
  const Case cases[] = {
      {"{}", "ok {}"},
      {"[]", "ok {}"},
      {R"({"shadow":null,"recolor":null,"crop":null})", R"(ok {"shadow":null})"},
      {R"([null,null,null,null,null,null,null])", R"(ok {"geometry":null,"shadow":null})"},
      {R"([null,3,null,null,-0.5])", R"(ok {"brightness":3.0,"transparency":-0.5})"},
      {R"({"geometry":"ellipse"})", R"(ok {"geometry":"ellipse"})"},
      {R"({"brightness":"3"})", "err invalid type: string \"3\", expected f64"},
      {R"([null,null,null,null,null,null,null,null])", "err invalid length 8, expected 7 elements in sequence"},
      {R"({"crop":{},"crop":{}})", "err duplicate field `crop`"},
      {"null", "err invalid type: null, expected struct PicturePatch"},
  };
  for (const auto& c : cases) EXPECT_EQ(picture(c.text), c.want) << c.text;
  // Compares the patches themselves, so the difference between null and absence is shown to exist
  // in memory and not just in the text. Both inputs must read well, since the results are
  // dereferenced unchecked.
  EXPECT_NE(*picture_patch_from_text(R"({"shadow":null})"), *picture_patch_from_text("{}"));
}

// No media field tells null from absence. The volume row with 4294967296 is one above the largest
// u32, 4294967295, and is refused rather than wrapped. Likewise 1.5 is not rounded, 1 is not taken
// as true, and variant names must match in case.
TEST(MediaPatch, NullIsAbsence) {
  const Case cases[] = {
      {R"({"volume":250000,"bookmarks":[]})", R"(ok {"volume":250000,"bookmarks":[]})"},
      {R"({"bookmarks":null,"loop":null})", "ok {}"},
      {R"({"volume":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"volume":4294967296})", "err invalid value: integer `4294967296`, expected u32"},
      {R"({"trimStartMs":1.5})", "err invalid type: floating point `1.5`, expected u32"},
      {R"({"start":"OnClick"})",
       "err unknown variant `OnClick`, expected one of `onClick`, `automatically`, `inClickSequence`"},
      {R"({"loop":1})", "err invalid type: integer `1`, expected a boolean"},
      {R"([null,null,null,null,null,null,null,null,null,null,null,null,null])",
       "err invalid length 13, expected 12 elements in sequence"},
      {"7", "err invalid type: integer `7`, expected struct MediaPatch"},
  };
  for (const auto& c : cases) EXPECT_EQ(media(c.text), c.want) << c.text;
  // An empty bookmark list is a given value, unlike no list at all, so a patch can ask for having
  // no bookmarks.
  EXPECT_NE(*media_patch_from_text(R"({"bookmarks":[]})"), *media_patch_from_text("{}"));
}

}  // namespace
}  // namespace dravo::core
