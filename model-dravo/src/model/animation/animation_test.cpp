/*
 * Pins how animations and their parts are read from JSON and written back, including the exact
 * wording of errors. Most tests hand check_both_modes a table whose rows give an input and the
 * wanted result, "ok " plus the written text or "err " plus the message; some rows add a second
 * error text for where the two modes differ in wording. Further tests call the writers, the name
 * lookups and effective_motion_path directly. The last one reaches each type through a registry by
 * its name, once from text and once from a parsed tree.
 */
#include "model/animation/animation.hpp"

#include <gtest/gtest.h>

#include "model/animation/both_modes.hpp"
#include "model/animation/json_types.hpp"

namespace dravo {
namespace {

using timing_testing::check_both_modes;

// The three characters "ok " belong to the wanted result, not to the JSON; WritersAndNames cuts
// them off. The trigger and the delay are written even at their defaults, while unset optional
// members and false flags are left out.
constexpr std::string_view kSmallest =
    R"(ok {"id":1,"shape":2,"kind":"entrance","effect":"appear","trigger":"onClick","durationMs":500,"delayMs":0})";

// The smallest record with one more member, as written back.
std::string with(std::string_view member) {
  std::string s(kSmallest);
  // Drops the closing brace so that the member can follow "delayMs". This gives the right text
  // only for members written after it, since the output has a fixed order.
  s.pop_back();
  return s + "," + std::string(member) + "}";
}

std::string base(std::string_view member) {
  // Leaves out "trigger" and "delayMs", so they take their defaults, onClick and 0, unless the
  // member supplies them. Repeating one of the members already present gives a duplicate field
  // error.
  return R"({"id":1,"shape":2,"kind":"entrance","effect":"appear","durationMs":500,)" + std::string(member) + "}";
}

// The same without "effect", for cases that give their own.
std::string base_without_effect(std::string_view member) {
  // With base() a second "effect" would end in a duplicate field error and never reach the value
  // under test.
  return R"({"id":1,"shape":2,"kind":"entrance","durationMs":500,)" + std::string(member) + "}";
}

// Reading looks at types and names, not at the rules for effects: a path or an amount of -5 on
// appear is read and written back here, though check_animation refuses both. Unknown members such
// as "extra" are skipped. Null means unset for the optional members, but is an error for
// "trigger", "delayMs" and "autoReverse", which have defaults and yet are not optional.
TEST(AnimationJson, Records) {
  // The length in an array error is the position of the first required value that is absent.
  // [1,2,"exit"] stops at index 3, the effect, and reports 3. [1,2,"exit","fade"] has four values
  // but reports 5: the trigger at index 4 falls back to its default, and the duration at index 5
  // is the first that cannot. In object form the first missing member in declaration order is
  // named, so {} reports `id`. The numeric rows sit on the type limits: 18446744073709551615 is
  // the largest u64 and must survive exactly, while 4294967296 and 2147483648 are one too many for
  // u32 and i32.
  check_both_modes<Animation>({
      {R"({"id":1,"shape":2,"kind":"entrance","effect":"appear","durationMs":500})", std::string(kSmallest)},
      {R"({"durationMs":500,"effect":"appear","kind":"entrance","shape":2,"id":1,"extra":{"a":[1,{}]}})",
       std::string(kSmallest)},
      {base(R"("direction":null,"amount":null,"color":null,"path":null,"repeat":null,"build":null,)"
            R"("iterate":null,"startOn":null)"),
       std::string(kSmallest)},
      {base(R"("autoReverse":false,"rewind":false,"delayMs":0,"trigger":"onClick")"), std::string(kSmallest)},
      {base(R"("autoReverse":true)"), with(R"("autoReverse":true)")},
      {base(R"("path":"M 0 0 L 1 1 E","autoReverse":true)"), with(R"("path":"M 0 0 L 1 1 E","autoReverse":true)")},
      {base(R"("amount":-5)"), with(R"("amount":-5)")},
      {base_without_effect(R"("effect":{"flyIn":null})"),
       R"(ok {"id":1,"shape":2,"kind":"entrance","effect":"flyIn","trigger":"onClick","durationMs":500,"delayMs":0})"},
      {R"({"id":18446744073709551615,"shape":0,"kind":"media","effect":"mediaStop","durationMs":0})",
       R"(ok {"id":18446744073709551615,"shape":0,"kind":"media","effect":"mediaStop","trigger":"onClick",)"
       R"("durationMs":0,"delayMs":0})"},
      // Every member, out of order, comes back in declaration order.
      {R"({"startOn":{"kind":"bookmark","value":{"name":"b","shape":7}},"iterate":{"unit":"letter","delayPct":0},)"
       R"("build":[2,true,true],"rewind":true,"repeat":["times",3],"autoReverse":true,"path":"M 0 0 E","color":"FF0000",)"
       R"("amount":360,"direction":"leftUp","delayMs":9,"durationMs":8,"trigger":"afterPrevious","effect":"spin",)"
       R"("kind":"emphasis","shape":5,"id":4})",
       R"(ok {"id":4,"shape":5,"kind":"emphasis","effect":"spin","trigger":"afterPrevious","durationMs":8,"delayMs":9,)"
       R"("direction":"leftUp","amount":360,"color":"FF0000","path":"M 0 0 E","autoReverse":true,)"
       R"("repeat":{"kind":"times","value":3},"rewind":true,"build":{"level":2,"reverse":true,"animateBackground":true},)"
       R"("iterate":{"unit":"letter","delayPct":0},"startOn":{"kind":"bookmark","value":{"shape":7,"name":"b"}}})"},
      // Array form: six values at least; "trigger" does not count as required.
      {R"([1,2,"exit","fade","withPrevious",100])",
       R"(ok {"id":1,"shape":2,"kind":"exit","effect":"fade","trigger":"withPrevious","durationMs":100,"delayMs":0})"},
      {R"([1,2,"exit","fade"])", "err invalid length 5, expected struct Animation with 17 elements"},
      {R"([1,2,"exit"])", "err invalid length 3, expected struct Animation with 17 elements"},
      {R"([])", "err invalid length 0, expected struct Animation with 17 elements"},
      {R"([1,2,"exit","fade","onClick",1,0,null,null,null,null,false,null,false,null,null,null])",
       R"(ok {"id":1,"shape":2,"kind":"exit","effect":"fade","trigger":"onClick","durationMs":1,"delayMs":0})"},
      {R"([1,2,"exit","fade","onClick",1,0,null,null,null,null,false,null,false,null,null,null,null])",
       "err invalid length 18, expected 17 elements in sequence", "err trailing characters"},
      // Missing, repeated and null members.
      {R"({"id":1,"shape":2,"kind":"entrance","effect":"appear"})", "err missing field `durationMs`"},
      {R"({"id":1,"shape":2,"effect":"appear"})", "err missing field `kind`"},
      {R"({})", "err missing field `id`"},
      {base(R"("id":1)"), "err duplicate field `id`"},
      {base(R"("path":"a","path":"a")"), "err duplicate field `path`"},
      {base(R"("trigger":null)"), "err invalid type: null, expected string or map", "err expected value"},
      {base(R"("delayMs":null)"), "err invalid type: null, expected u32"},
      {base(R"("autoReverse":null)"), "err invalid type: null, expected a boolean"},
      // Numbers.
      {R"({"id":-1,"shape":2,"kind":"entrance","effect":"appear","durationMs":5})",
       "err invalid value: integer `-1`, expected u64"},
      {R"({"id":1,"shape":2,"kind":"entrance","effect":"appear","durationMs":4294967296})",
       "err invalid value: integer `4294967296`, expected u32"},
      {base(R"("delayMs":1.5)"), "err invalid type: floating point `1.5`, expected u32"},
      {base(R"("amount":2147483648)"), "err invalid value: integer `2147483648`, expected i32"},
      {base(R"("color":5)"), "err invalid type: integer `5`, expected a string"},
      // Names.
      {base_without_effect(R"("effect":"FlyIn")"),
       "err unknown variant `FlyIn`, expected one of `appear`, `fade`, `flyIn`, `float`, `split`, `wipe`, "
       "`circle`, `box`, `diamond`, `plus`, `wheel`, `randomBars`, `growTurn`, `zoom`, `swivel`, `bounce`, "
       "`pulse`, `colorPulse`, `teeter`, `spin`, `growShrink`, `desaturate`, `darken`, `lighten`, "
       "`transparency`, `objectColor`, `lineColor`, `fillColor`, `brushColor`, `fontColor`, `underline`, "
       "`boldFlash`, `boldReveal`, `wave`, `pathLines`, `pathArcs`, `pathTurns`, `pathShapes`, `pathLoops`, "
       "`pathCustom`, `mediaPlay`, `mediaPause`, `mediaStop`"},
      {base(R"("trigger":"click")"),
       "err unknown variant `click`, expected one of `onClick`, `withPrevious`, `afterPrevious`"},
      {R"({"id":1,"shape":2,"kind":"Entrance","effect":"appear","durationMs":5})",
       "err unknown variant `Entrance`, expected one of `entrance`, `emphasis`, `exit`, `path`, `media`"},
      {base_without_effect(R"("effect":2)"), "err invalid type: integer `2`, expected string or map", "err expected value"},
      {base_without_effect(R"("effect":{"flyIn":1})"), "err invalid type: integer `1`, expected unit"},
      {base_without_effect(R"("effect":{"flyIn":null,"fade":null})"), "err invalid value: map, expected map with a single key",
       "err expected value"},
      {R"("x")", R"(err invalid type: string "x", expected struct Animation)"},
      {R"(true)", "err invalid type: boolean `true`, expected struct Animation"},
  });
}

// Covers the two small records an animation may hold. They differ in what may be left out: a text
// build needs only its level, an iterate needs both members.
TEST(AnimationJson, TextBuildAndIterate) {
  // Level 6 is read without complaint, because the limit of 5 belongs to check_animation; 256
  // fails since it does not fit a u8. [2] suffices as an array because both flags default to
  // false, and false flags disappear on writing. A flag given as null is still an error.
  check_both_modes<TextBuild>({
      {R"({"level":2})", R"(ok {"level":2})"},
      {R"([2])", R"(ok {"level":2})"},
      {R"({"level":2,"reverse":true,"animateBackground":true})",
       R"(ok {"level":2,"reverse":true,"animateBackground":true})"},
      {R"({"reverse":false,"level":0,"x":1})", R"(ok {"level":0})"},
      {R"({"level":6})", R"(ok {"level":6})"},
      {R"({"level":256})", "err invalid value: integer `256`, expected u8"},
      {R"({"reverse":true})", "err missing field `level`"},
      {R"({"level":1,"level":1})", "err duplicate field `level`"},
      {R"({"level":1,"reverse":null})", "err invalid type: null, expected a boolean"},
      {R"([])", "err invalid length 0, expected struct TextBuild with 3 elements"},
      {R"([1,true,true,true])", "err invalid length 4, expected 3 elements in sequence", "err trailing characters"},
      {R"(1)", "err invalid type: integer `1`, expected struct TextBuild"},
  });
  // Neither member has a default, so ["word"] fails with length 1, and a delay of 0 is written out
  // and not dropped. An unknown name among two choices is answered with "x or y", whereas longer
  // lists elsewhere begin with "one of".
  check_both_modes<Iterate>({
      {R"({"unit":"letter","delayPct":0})", R"(ok {"unit":"letter","delayPct":0})"},
      {R"(["word",100000])", R"(ok {"unit":"word","delayPct":100000})"},
      {R"(["word"])", "err invalid length 1, expected struct Iterate with 2 elements"},
      {R"({"delayPct":1})", "err missing field `unit`"},
      {R"({"unit":"word"})", "err missing field `delayPct`"},
      {R"({})", "err missing field `unit`"},
      {R"({"unit":"Word","delayPct":1})", "err unknown variant `Word`, expected `word` or `letter`"},
      {R"(null)", "err invalid type: null, expected struct Iterate"},
  });
}

// Both types are written as an object with a "kind" and, where the kind carries data, a "value".
// The two-element array is accepted as input but never written back.
TEST(AnimationJson, RepeatAndStartOn) {
  // Shared by three spellings that must mean the same: no value, a null value, and a null value
  // placed before the kind.
  const std::string next = R"(ok {"kind":"untilNextClick"})";
  // The kind decides what the value may be, yet the value may come first, so the reader must cope
  // with either order. "times" requires a value; the other two kinds accept none or null and
  // refuse 2 or {}. The array form is stricter: ["untilEndOfSlide"] fails with length 1, although
  // the object form may omit the value. A count of 0 is read here and refused only by
  // check_animation.
  check_both_modes<Repeat>({
      {R"({"kind":"untilNextClick"})", next},
      {R"({"kind":"untilNextClick","value":null})", next},
      {R"({"value":null,"kind":"untilNextClick"})", next},
      {R"(["untilEndOfSlide",null])", R"(ok {"kind":"untilEndOfSlide"})"},
      {R"(["times",3])", R"(ok {"kind":"times","value":3})"},
      {R"({"kind":"times","value":3,"other":[1]})", R"(ok {"kind":"times","value":3})"},
      {R"({"value":0,"kind":"times"})", R"(ok {"kind":"times","value":0})"},
      {R"({"kind":"untilNextClick","value":2})",
       "err invalid type: integer `2`, expected unit variant Repeat::UntilNextClick"},
      {R"({"kind":"untilEndOfSlide","value":{}})",
       "err invalid type: map, expected unit variant Repeat::UntilEndOfSlide"},
      {R"({"kind":"times"})", "err missing field `value`"},
      {R"({"value":3})", "err missing field `kind`"},
      {R"({"kind":"times","kind":"times","value":1})", "err duplicate field `kind`"},
      {R"({"kind":"times","value":1,"value":1})", "err duplicate field `value`"},
      {R"({"kind":"forever"})",
       "err unknown variant `forever`, expected one of `times`, `untilNextClick`, `untilEndOfSlide`"},
      {R"({"kind":"times","value":-1})", "err invalid value: integer `-1`, expected u32"},
      {R"(["untilEndOfSlide"])", "err invalid length 1, expected adjacently tagged enum Repeat"},
      {R"([])", "err invalid length 0, expected adjacently tagged enum Repeat"},
      {R"(3)", "err invalid type: integer `3`, expected adjacently tagged enum Repeat"},
  });
  // A click carries a bare u64, a bookmark an object with a shape and a name. That inner object
  // has no array form: [7,"intro"] is refused, although ["click",7] is fine for the whole. The
  // shape is written before the name whatever the input order, and is also the first to be
  // reported missing from {}. An empty name passes here, since the demand for one lies in
  // check_animation.
  check_both_modes<StartOn>({
      {R"({"kind":"click","value":7})", R"(ok {"kind":"click","value":7})"},
      {R"(["click",7])", R"(ok {"kind":"click","value":7})"},
      {R"({"kind":"bookmark","value":{"name":"intro","shape":7}})",
       R"(ok {"kind":"bookmark","value":{"shape":7,"name":"intro"}})"},
      {R"({"value":{"shape":7,"name":"","x":0},"kind":"bookmark"})",
       R"(ok {"kind":"bookmark","value":{"shape":7,"name":""}})"},
      {R"({"kind":"bookmark","value":[7,"intro"]})",
       "err invalid type: sequence, expected struct variant StartOn::Bookmark"},
      {R"({"kind":"bookmark","value":{"name":"a"}})", "err missing field `shape`"},
      {R"({"kind":"bookmark","value":{"shape":1}})", "err missing field `name`"},
      {R"({"kind":"bookmark","value":{}})", "err missing field `shape`"},
      {R"({"kind":"bookmark","value":{"shape":1,"shape":1,"name":""}})", "err duplicate field `shape`"},
      {R"({"kind":"click"})", "err missing field `value`"},
      {R"({"kind":"click","value":-7})", "err invalid value: integer `-7`, expected u64"},
      {R"({"kind":"tap","value":1})", "err unknown variant `tap`, expected `click` or `bookmark`"},
      {R"(["click"])", "err invalid length 1, expected adjacently tagged enum StartOn"},
      {R"("click")", R"(err invalid type: string "click", expected adjacently tagged enum StartOn)"},
  });
}

// Calls the writers and lookups themselves, without the table helper.
TEST(AnimationJson, WritersAndNames) {
  // The kind, effect, trigger and delay are not set, so the comparison with kSmallest also pins
  // their defaults: entrance, appear, onClick and 0.
  Animation a;
  a.id = 1;
  a.shape = 2;
  a.duration_ms = 500;
  std::string out;
  write_animation_json(a, out);
  // substr(3) removes the "ok " prefix and leaves the bare JSON.
  EXPECT_EQ(out, kSmallest.substr(3));
  // Reads the written text back; the result must equal the record it came from, which closes the
  // round trip.
  auto tree = json::parse_json(out);
  ASSERT_TRUE(tree);
  EXPECT_EQ(read_animation_json(*tree), a);

  // The writers append to the string they are given. Six calls on one string must therefore yield
  // six texts in a row with nothing between them, and a writer that cleared its output would lose
  // the earlier ones.
  std::string parts;
  write_text_build_json({1, false, false}, parts);
  write_iterate_json({IterateUnit::letter, 5}, parts);
  write_repeat_json(Repeat{RepeatUntilEndOfSlide{}}, parts);
  // The uint64_t alternative of StartOn is the click trigger, so it is written with kind "click".
  write_start_on_json(StartOn{std::uint64_t{7}}, parts);
  write_animation_kind_json(AnimationKind::path, parts);
  write_animation_effect_json(AnimationEffect::float_, parts);
  EXPECT_EQ(parts,
            R"({"level":1}{"unit":"letter","delayPct":5}{"kind":"untilEndOfSlide"}{"kind":"click","value":7})"
            R"("path""float")");

  EXPECT_EQ(animation_kind_from_str("media"), AnimationKind::media);
  EXPECT_EQ(animation_effect_from_str("pathCustom"), AnimationEffect::pathCustom);
  EXPECT_EQ(animation_trigger_from_str("afterPrevious"), AnimationTrigger::afterPrevious);
  EXPECT_EQ(iterate_unit_from_str("letter"), IterateUnit::letter);
  // The lookup is case-sensitive, and a failure carries the same message as the JSON reader's,
  // without the "err " prefix.
  EXPECT_EQ(iterate_unit_from_str("Letter").error(), "unknown variant `Letter`, expected `word` or `letter`");
  EXPECT_EQ(repeat_kind_from_str("untilEndOfSlide"), RepeatKind::untilEndOfSlide);
  EXPECT_EQ(repeat_kind_from_str("x").error(),
            "unknown variant `x`, expected one of `times`, `untilNextClick`, `untilEndOfSlide`");
  EXPECT_EQ(start_on_kind_from_str("bookmark"), StartOnKind::bookmark);
  EXPECT_EQ(start_on_kind_from_str("").error(), "unknown variant ``, expected `click` or `bookmark`");
  // The display name differs from the JSON name only in its first letter; inner capitals stay, so
  // "flyIn" gives "FlyIn".
  EXPECT_EQ(enum_display_name(AnimationKind::entrance), "Entrance");
  EXPECT_EQ(enum_display_name(AnimationEffect::flyIn), "FlyIn");
  EXPECT_EQ(enum_display_name(AnimationEffect::pathCustom), "PathCustom");
}

// Shows where the path in force comes from, changing one record step by step: the effect and
// direction first, then a stored path, then neither.
TEST(AnimationJson, EffectiveMotionPath) {
  Animation a;
  a.kind = AnimationKind::path;
  a.effect = AnimationEffect::pathLines;
  a.direction = EffectDirection::left;
  // No path is stored, so it is derived from the line effect and its direction: left moves x by
  // -0.25 and leaves y at 0.
  EXPECT_EQ(effective_motion_path(a), "M 0 0 L -0.25 0 E");
  // A stored path takes precedence, even though the direction is still set to left.
  a.path = "M 0 0 L 0.5 0.5 E";
  EXPECT_EQ(effective_motion_path(a), "M 0 0 L 0.5 0.5 E");
  // The stored path has to go first, or it would still be the answer. pathCustom then has nothing
  // to derive a path from, so the result is nullopt although the direction is still there.
  a.path.reset();
  a.effect = AnimationEffect::pathCustom;
  EXPECT_EQ(effective_motion_path(a), std::nullopt);
}

// Checks that one registration call makes each listed type reachable by name, and that both entry
// points of a registry entry write the same text.
TEST(TimingMediaJsonTypes, KnownByName) {
  json::Registry r;
  register_timing_media_json_types(r);
  // Here the wanted text is plain JSON without "ok ", because the entry returns either a text or
  // an error object.
  struct Case {
    std::string_view type;
    std::string_view input;
    std::string_view want;
  };
  // Most inputs use a form that is not the written one, such as arrays or {"path":null}, so a row
  // passes only if the text was really read as that type and written again. Some rows show
  // defaults being filled in: the transition gains "advanceOnClick" and the clip gains "start".
  // The media table goes in with ids 5, 2 and comes out ordered as 2, 5.
  const Case cases[] = {
      {"Transition", R"({"kind":"fade","durationMs":700})", R"({"kind":"fade","durationMs":700,"advanceOnClick":true})"},
      {"TransitionSound", R"(["play",{"media":1}])", R"({"kind":"play","value":{"media":1}})"},
      {"TransitionOption", R"("double")", R"("double")"},
      {"Animation", R"([1,2,"exit","fade","onClick",3])",
       R"({"id":1,"shape":2,"kind":"exit","effect":"fade","trigger":"onClick","durationMs":3,"delayMs":0})"},
      {"AnimationKind", R"({"path":null})", R"("path")"},
      {"TextBuild", "[3]", R"({"level":3})"},
      {"Iterate", R"(["word",5])", R"({"unit":"word","delayPct":5})"},
      {"Repeat", R"(["times",2])", R"({"kind":"times","value":2})"},
      {"StartOn", R"(["click",2])", R"({"kind":"click","value":2})"},
      {"MediaClip", R"(["audio",1])", R"({"kind":"audio","media":1,"start":"onClick"})"},
      {"Bookmark", R"(["a",1])", R"({"name":"a","timeMs":1})"},
      {"MediaEntry", R"([1,"a",""])", R"({"id":1,"contentType":"a","data":""})"},
      {"Media", R"(["a","AA=="])", R"({"contentType":"a","data":"AA=="})"},
      {"MediaTable", R"([[5,"a",""],[2,"b",""]])",
       R"([{"id":2,"contentType":"b","data":""},{"id":5,"contentType":"a","data":""}])"},
  };
  for (const auto& c : cases) {
    const auto* entry = r.find(c.type);
    // The assertions in this loop end the whole test at the first failure, because the pointer and
    // the results are dereferenced right after them. The type name in the message tells which row
    // it was.
    ASSERT_NE(entry, nullptr) << c.type;
    auto text = entry->from_text(c.input);
    ASSERT_TRUE(text) << c.type << ": " << text.error().text();
    EXPECT_EQ(*text, c.want) << c.type;
    // The same input takes the second route, parsed into a tree first, and must end in the same
    // text as the direct one.
    auto tree = json::parse_json(c.input);
    ASSERT_TRUE(tree);
    auto from_tree = entry->from_tree(*tree);
    ASSERT_TRUE(from_tree) << c.type;
    EXPECT_EQ(*from_tree, c.want) << c.type;
  }
}

}  // namespace
}  // namespace dravo
