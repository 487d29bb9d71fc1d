// Transition and animation payloads and the animation patch, whose
// clearable members tell null from absence.
#include <gtest/gtest.h>

#include <string>

#include "core/command/command_json.hpp"
#include "core/command/command_test_support.hpp"
#include "core/command/payloads/animation_commands.hpp"

namespace dravo::core {
namespace {

// One row of a table: a JSON text and the whole outcome wanted for it, which starts with ok and
// the value written back, or with err and the message. Both members view string literals, which
// last as long as the program.
struct Case {
  std::string_view text;
  std::string_view want;
};

// In an array the tag comes first and the members follow in declared order, and the lengths in
// messages leave the tag out: ["removeAnimation",7,8] has length 2. A missing transition or sound
// flag is filled in and written back, while stopPrevious given as null is refused. A key that no
// member claims, such as bogus, is dropped whatever its value.
TEST(AnimationCommands, Payloads) {
  // A repeated key is refused even when its first value was null, so null still counts as given.
  // In the last row the patch is itself an array: null in first place leaves kind out, and fade
  // lands in second place, effect.
  const Case cases[] = {
      {R"({"type":"removeAnimation"})", "err missing field `id`"},
      {R"({"type":"reorderAnimation","id":4})", "err missing field `index`"},
      {R"({"type":"reorderAnimation","id":4,"index":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"type":"addAnimation"})", "err missing field `slide`"},
      {R"({"type":"setTransition","slides":[1],"transition":null,"transition":{}})", "err duplicate field `transition`"},
      {R"({"type":"setTransition","slides":[1],"transition":null,"bogus":-1.5})",
       R"(ok {"type":"setTransition","slides":[1],"transition":null})"},
      {R"({"type":"setTransition","slides":[3]})", R"(ok {"type":"setTransition","slides":[3],"transition":null})"},
      {R"(["setTransition",[3]])", R"(ok {"type":"setTransition","slides":[3],"transition":null})"},
      {R"({"type":"setTransitionSound","slides":[]})",
       R"(ok {"type":"setTransitionSound","slides":[],"stopPrevious":false,"loop":false})"},
      {R"({"type":"setTransitionSound","slides":[],"stopPrevious":null})", "err invalid type: null, expected a boolean"},
      {R"({"type":"applyTransitionToAll","from":3.0})", "err invalid type: floating point `3.0`, expected u64"},
      {R"({"type":"applyTransitionToAll","from":-3})", "err invalid value: integer `-3`, expected u64"},
      {R"(["removeAnimation",7,8])", "err invalid length 2, expected 1 element in sequence"},
      {R"(["setAnimationOrder",2])", "err invalid length 1, expected struct variant DravoCommand::SetAnimationOrder with 2 elements"},
      {R"(["setAnimationOrder",2,[]])", R"(ok {"type":"setAnimationOrder","slide":2,"order":[]})"},
      {R"(["addAnimation",2,{}])", "err missing field `id`"},
      {R"({"type":"updateAnimation","id":1,"patch":{}})", R"(ok {"type":"updateAnimation","id":1,"patch":{}})"},
      {R"({"type":"updateAnimation","id":1,"patch":null})", "err invalid type: null, expected struct AnimationPatch"},
      {R"(["updateAnimation",1,[null,"fade"]])", R"(ok {"type":"updateAnimation","id":1,"patch":{"effect":"fade"}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(command_from_text(c.text), c.want) << c.text;
}

// Reads a patch and writes it back, so that the ok text shows which members the reading kept.
std::string patch(std::string_view text) {
  auto p = animation_patch_from_text(text);
  return p ? "ok " + animation_patch_to_json(*p) : "err " + p.error();
}

// The five members of the first row vanish when null, since for them null means not given, while
// direction and color keep theirs. Of the 15 nulls in the array row, 8 are written back and 7 are
// not.
TEST(AnimationPatch, SettableAndClearable) {
  const Case cases[] = {
      {R"({"kind":null,"effect":null,"durationMs":null,"autoReverse":null,"rewind":null})", "ok {}"},
      {R"({"direction":null})", R"(ok {"direction":null})"},
      {R"({"color":null,"path":"x"})", R"(ok {"color":null,"path":"x"})"},
      {R"([null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       R"(ok {"direction":null,"amount":null,"color":null,"path":null,"repeat":null,"build":null,"iterate":null,"startOn":null})"},
      {R"([null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       "err invalid length 16, expected 15 elements in sequence"},
      {R"({"amount":2147483648})", "err invalid value: integer `2147483648`, expected i32"},
      {R"({"durationMs":1.5})", "err invalid type: floating point `1.5`, expected u32"},
      {R"({"repeat":null,"repeat":null})", "err duplicate field `repeat`"},
      {"[]", "ok {}"},
      {"\"fade\"", "err invalid type: string \"fade\", expected struct AnimationPatch"},
  };
  for (const auto& c : cases) EXPECT_EQ(patch(c.text), c.want) << c.text;
  // Compares the values beside their texts: a null direction must differ from an absent one, or
  // the wish to clear it would be lost.
  EXPECT_NE(*animation_patch_from_text(R"({"direction":null})"), *animation_patch_from_text("{}"));
  // For kind the two must be equal, as null says nothing there.
  EXPECT_EQ(*animation_patch_from_text(R"({"kind":null})"), *animation_patch_from_text("{}"));
}

}  // namespace
}  // namespace dravo::core
