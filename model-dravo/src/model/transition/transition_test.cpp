/*
 * Checks the JSON forms of a transition and of its sound, then the name lookups of the
 * enumerations they use. The first two tests are tables run through check_both_modes, whose
 * expected strings start with "ok" and the rewritten JSON, or with "err" and the message. The last
 * test builds a Transition in code, writes it, and reads the text back both directly and through a
 * parsed tree.
 */
#include "model/transition/transition.hpp"

#include <gtest/gtest.h>

#include "model/animation/both_modes.hpp"

namespace dravo {
namespace {

using timing_testing::check_both_modes;

// The unknown-variant message lists the names in table order, and enum_from_name casts a name's
// index to the enumerator. Adding or moving a TransitionKind therefore changes this text, which
// both the record table and the lookup test below compare against.
constexpr std::string_view kKinds =
    "`none`, `fade`, `push`, `wipe`, `cover`, `split`, `cut`, `zoom`, `vortex`, `ripple`, `honeycomb`, "
    "`glitter`, `shred`, `switch`, `flip`, `gallery`, `cube`, `doors`, `box`, `reveal`, `fallOver`, `drape`, "
    "`curtains`, `wind`, `prestige`, `fracture`, `crush`, `peelOff`, `pageCurl`, `airplane`, `origami`, `morph`";

// Unknown keys are skipped together with their nested values. Null counts as absent for direction,
// option, advanceAfterMs and sound, but durationMs and advanceOnClick refuse it.
TEST(TransitionJson, Records) {
  // None of the inputs sharing this result mentions advanceOnClick; it appears because the reader
  // fills in true and the writer does not omit the default.
  const std::string fade = R"(ok {"kind":"fade","durationMs":700,"advanceOnClick":true})";
  // Durations cover the full unsigned 32-bit range: 4294967295 round-trips, 4294967296 and -1 are
  // invalid values, and 1.5 is an invalid type. A repeated key fails even when both values are
  // null, as with "sound", so a repeat is judged by the key and not by whether the member was
  // filled. A name may also come as an object with a null value, {"fade":null}, and is written
  // back as a plain string.
  check_both_modes<Transition>({
      {R"({"kind":"fade","durationMs":700})", fade},
      {R"({"kind":"fade","durationMs":700,"direction":null})", fade},
      {R"({"durationMs":700,"kind":"fade","speed":{"a":[1,2]},"x":[null],"y":"s"})", fade},
      {R"({"kind":"fade","durationMs":700,"advanceOnClick":false})",
       R"(ok {"kind":"fade","durationMs":700,"advanceOnClick":false})"},
      {R"({"kind":"fade","direction":"in","durationMs":1})",
       R"(ok {"kind":"fade","direction":"in","durationMs":1,"advanceOnClick":true})"},
      // Keys are written in declaration order.
      {R"({"sound":{"kind":"stopPrevious"},"advanceAfterMs":3000,"option":"throughBlack","durationMs":500,)"
       R"("direction":"left","kind":"push","advanceOnClick":false})",
       R"(ok {"kind":"push","direction":"left","option":"throughBlack","durationMs":500,"advanceOnClick":false,)"
       R"("advanceAfterMs":3000,"sound":{"kind":"stopPrevious"}})"},
      {R"({"kind":"cut","durationMs":0,"advanceAfterMs":null,"sound":null,"option":null})",
       R"(ok {"kind":"cut","durationMs":0,"advanceOnClick":true})"},
      {R"({"kind":"morph","durationMs":4294967295})",
       R"(ok {"kind":"morph","durationMs":4294967295,"advanceOnClick":true})"},
      // Array form.
      {R"(["cut",null,null,0])", R"(ok {"kind":"cut","durationMs":0,"advanceOnClick":true})"},
      {R"(["wipe","up","strips",9,false,10,["play",{"media":3,"loop":true}]])",
       R"(ok {"kind":"wipe","direction":"up","option":"strips","durationMs":9,"advanceOnClick":false,)"
       R"("advanceAfterMs":10,"sound":{"kind":"play","value":{"media":3,"loop":true}}})"},
      // The first missing required element is reported: "durationMs" at 3.
      {R"(["cut"])", "err invalid length 3, expected struct Transition with 7 elements"},
      {R"([])", "err invalid length 0, expected struct Transition with 7 elements"},
      {R"(["cut",null,null])", "err invalid length 3, expected struct Transition with 7 elements"},
      {R"(["cut",null,null,0,true,null,null,1])", "err invalid length 8, expected 7 elements in sequence",
       "err trailing characters"},
      // Missing and repeated keys.
      {R"({"durationMs":700})", "err missing field `kind`"},
      {R"({})", "err missing field `kind`"},
      {R"({"kind":"fade"})", "err missing field `durationMs`"},
      {R"({"kind":"fade","kind":"fade","durationMs":1})", "err duplicate field `kind`"},
      {R"({"kind":"fade","durationMs":1,"sound":null,"sound":null})", "err duplicate field `sound`"},
      // Names.
      {R"({"kind":"Fade","durationMs":1})", "err unknown variant `Fade`, expected one of " + std::string(kKinds)},
      {R"({"kind":"fade","durationMs":1,"direction":"Left"})",
       "err unknown variant `Left`, expected one of `left`, `up`, `right`, `down`, `leftUp`, `rightUp`, "
       "`leftDown`, `rightDown`, `horizontalOut`, `horizontalIn`, `verticalOut`, `verticalIn`, `in`, `out`, "
       "`horizontal`, `vertical`, `center`, `objectCenter`, `slideCenter`"},
      {R"({"kind":"fade","durationMs":1,"option":"x"})",
       "err unknown variant `x`, expected one of `diamonds`, `hexagons`, `strips`, `particles`, `smoothly`, "
       "`throughBlack`, `double`, `single`, `objects`, `words`, `characters`"},
      {R"({"kind":{"fade":null},"durationMs":1})", R"(ok {"kind":"fade","durationMs":1,"advanceOnClick":true})"},
      // Numbers and null.
      {R"({"kind":"fade","durationMs":4294967296})",
       "err invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"fade","durationMs":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"({"kind":"fade","durationMs":1.5})", "err invalid type: floating point `1.5`, expected u32"},
      {R"({"kind":"fade","durationMs":null})", "err invalid type: null, expected u32"},
      {R"({"kind":"fade","durationMs":1,"advanceOnClick":null})", "err invalid type: null, expected a boolean"},
      {R"("fade")", R"(err invalid type: string "fade", expected struct Transition)"},
      {R"(7)", "err invalid type: integer `7`, expected struct Transition"},
  });
}

// A sound is a "kind" tag with its content under "value", and the two may come in either order, so
// the content can arrive before the reader knows which kind it belongs to. Only "play" needs the
// content; "stopPrevious" accepts it absent or null and refuses even an empty object.
TEST(TransitionJson, Sounds) {
  const std::string stop = R"(ok {"kind":"stopPrevious"})";
  // A loop of false is left out when written, so inputs with "loop":false and with no loop at all
  // share this result.
  const std::string play3 = R"(ok {"kind":"play","value":{"media":3}})";
  // The outer pair may be an array but the content of "play" may not: ["play",{"media":3}] reads,
  // while [3,true] in place of the inner object fails. The array form also needs both elements, so
  // ["stopPrevious"] fails with length 1 although the object form may leave "value" out.
  check_both_modes<TransitionSound>({
      {R"({"kind":"stopPrevious"})", stop},
      {R"({"kind":"stopPrevious","value":null})", stop},
      {R"({"value":null,"kind":"stopPrevious"})", stop},
      {R"({"other":1,"kind":"stopPrevious","more":[1]})", stop},
      {R"(["stopPrevious",null])", stop},
      {R"({"kind":"play","value":{"media":3}})", play3},
      {R"({"value":{"media":3},"kind":"play"})", play3},
      {R"({"kind":"play","value":{"media":3,"loop":false}})", play3},
      {R"({"kind":"play","value":{"loop":true,"media":3,"x":0}})",
       R"(ok {"kind":"play","value":{"media":3,"loop":true}})"},
      {R"(["play",{"media":3}])", play3},
      {R"({"kind":"stopPrevious","value":{}})", "err invalid type: map, expected unit variant TransitionSound::StopPrevious"},
      {R"({"kind":"stopPrevious","value":0})",
       "err invalid type: integer `0`, expected unit variant TransitionSound::StopPrevious"},
      {R"({"kind":"play"})", "err missing field `value`"},
      {R"({"kind":"play","value":{"loop":true}})", "err missing field `media`"},
      {R"({"kind":"play","value":{"media":1,"media":2}})", "err duplicate field `media`"},
      {R"({"kind":"play","value":[3,true]})", "err invalid type: sequence, expected struct variant TransitionSound::Play"},
      {R"(["play",[3,true]])", "err invalid type: sequence, expected struct variant TransitionSound::Play"},
      {R"({"kind":"play","value":null})", "err invalid type: null, expected struct variant TransitionSound::Play"},
      {R"({"value":{"media":3}})", "err missing field `kind`"},
      {R"({})", "err missing field `kind`"},
      {R"({"kind":"play","kind":"play","value":{"media":3}})", "err duplicate field `kind`"},
      {R"({"kind":"play","value":{"media":3},"value":{"media":3}})", "err duplicate field `value`"},
      {R"({"value":{"media":3},"value":{"media":3},"kind":"play"})", "err duplicate field `value`"},
      {R"({"kind":"play","value":{"media":3},"kind":"play"})", "err duplicate field `kind`"},
      {R"({"kind":"stop"})", "err unknown variant `stop`, expected `stopPrevious` or `play`"},
      {R"(["stopPrevious"])", "err invalid length 1, expected adjacently tagged enum TransitionSound"},
      {R"([])", "err invalid length 0, expected adjacently tagged enum TransitionSound"},
      {R"("play")", R"(err invalid type: string "play", expected adjacently tagged enum TransitionSound)"},
  });
}

TEST(TransitionJson, WriterAndNames) {
  Transition t;
  t.kind = TransitionKind::fallOver;
  t.duration_ms = 250;
  // With loop false, only the media number 7 reaches the written "value" object.
  t.sound = TransitionSound{SoundPlay{7, false}};
  std::string out;
  write_transition_json(t, out);
  // The unset direction, option and automatic advance leave no key behind, while the click flag
  // shows its initial true.
  EXPECT_EQ(out, R"({"kind":"fallOver","durationMs":250,"advanceOnClick":true,"sound":{"kind":"play","value":{"media":7}}})");
  auto back = json::read_json_text<Transition>(out);
  // Ends the test here on a failed read, since the next line dereferences the result.
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);

  // Repeats the round trip through a parsed tree, the input that read_transition_json takes.
  auto tree = json::parse_json(out);
  ASSERT_TRUE(tree);
  // Comparing the expected object with a plain value succeeds only if it holds a value equal to t,
  // so a read error also fails here.
  EXPECT_EQ(read_transition_json(*tree), t);

  EXPECT_EQ(transition_kind_from_str("morph"), TransitionKind::morph);
  EXPECT_EQ(transition_kind_from_str("Fade").error(), "unknown variant `Fade`, expected one of " + std::string(kKinds));
  EXPECT_EQ(transition_option_from_str("throughBlack"), TransitionOption::throughBlack);
  EXPECT_EQ(effect_direction_from_str("slideCenter"), EffectDirection::slideCenter);
  // The lookup does not trim: a leading space makes the name unknown.
  EXPECT_FALSE(effect_direction_from_str(" left"));
  EXPECT_EQ(enum_display_name(TransitionKind::none), "None");
  EXPECT_EQ(enum_display_name(TransitionKind::fallOver), "FallOver");
  // The display form is built from the JSON name `switch`, not from the enumerator, whose
  // underscore is there because switch is a C++ keyword.
  EXPECT_EQ(enum_display_name(TransitionKind::switch_), "Switch");
  EXPECT_EQ(enum_display_name(TransitionOption::throughBlack), "ThroughBlack");
  EXPECT_EQ(enum_display_name(EffectDirection::leftUp), "LeftUp");
  EXPECT_EQ(enum_display_name(EffectDirection::slideCenter), "SlideCenter");
}

}  // namespace
}  // namespace dravo
