/*
 * Pins the exact messages and the limits of the animation, transition, bookmark and colour checks.
 * The animation cases start from a minimal record, get one member added by a small helper and are
 * collected in a list that a single loop runs at the end. The other tests call their function
 * directly. Wherever the wanted value is nullopt, the check must find no fault, or no option is in
 * force.
 */
#include "model/animation/animation_rules.hpp"

#include <gtest/gtest.h>

#include "model/motion/motion_path.hpp"

namespace dravo {
namespace {

// The id and the shape are fillers that check_animation does not read. The optional members stay
// unset, so a case fails only through what it adds.
Animation anim(AnimationKind kind, AnimationEffect effect) {
  Animation a;
  a.id = 1;
  a.shape = 2;
  a.kind = kind;
  a.effect = effect;
  return a;
}

using K = AnimationKind;
using E = AnimationEffect;
using D = EffectDirection;

TEST(CheckAnimation, Messages) {
  struct Case {
    Animation a;
    std::optional<std::string> want;
  };
  std::vector<Case> cases;
  // Only stores the case; nothing is checked until the loop at the end of the test.
  auto add = [&](Animation a, std::optional<std::string> want) { cases.push_back({std::move(a), std::move(want)}); };

  add(anim(K::emphasis, E::appear), "effect Appear is not available for Emphasis animations");
  add(anim(K::exit, E::bounce), std::nullopt);
  add(anim(K::entrance, E::pulse), "effect Pulse is not available for Entrance animations");
  add(anim(K::path, E::pathCustom), std::nullopt);
  add(anim(K::media, E::mediaStop), std::nullopt);
  add(anim(K::path, E::mediaPlay), "effect MediaPlay is not available for Path animations");

  // This helper and those like it take the record by value, so they change a copy and can be
  // nested around anim().
  auto with_dir = [](Animation a, D d) { a.direction = d; return a; };
  add(with_dir(anim(K::entrance, E::flyIn), D::in), "direction In does not apply to effect FlyIn");
  add(with_dir(anim(K::entrance, E::flyIn), D::leftUp), std::nullopt);
  add(with_dir(anim(K::entrance, E::wipe), D::leftUp), "direction LeftUp does not apply to effect Wipe");
  add(with_dir(anim(K::path, E::pathTurns), D::rightDown), std::nullopt);
  add(with_dir(anim(K::entrance, E::fade), D::left), "direction Left does not apply to effect Fade");

  auto with_amount = [](Animation a, std::int32_t v) { a.amount = v; return a; };
  // 5 lies in the gap between the allowed 4 and 8, so this case tells a list from a range.
  add(with_amount(anim(K::entrance, E::wheel), 5), "amount 5 does not apply to effect Wheel");
  add(with_amount(anim(K::entrance, E::wheel), 8), std::nullopt);
  add(with_amount(anim(K::emphasis, E::spin), -90), std::nullopt);
  add(with_amount(anim(K::emphasis, E::spin), 0), "amount 0 does not apply to effect Spin");
  // 1000 and 1001 stand on either side of the upper limit.
  add(with_amount(anim(K::emphasis, E::growShrink), 1000), std::nullopt);
  add(with_amount(anim(K::emphasis, E::growShrink), 1001), "amount 1001 does not apply to effect GrowShrink");
  add(with_amount(anim(K::emphasis, E::transparency), -1), "amount -1 does not apply to effect Transparency");
  add(with_amount(anim(K::entrance, E::fade), 50), "amount 50 does not apply to effect Fade");

  auto with_color = [](Animation a, std::string c) { a.color = std::move(c); return a; };
  add(with_color(anim(K::emphasis, E::fillColor), "00FF00"), std::nullopt);
  // Seven characters, so the leading "#" already fails on length.
  add(with_color(anim(K::emphasis, E::fillColor), "#00FF00"), "colour #00FF00 is not RRGGBB");
  add(with_color(anim(K::entrance, E::fade), "00FF00"), "effect Fade takes no colour");

  auto with_path = [](Animation a, std::string p) { a.path = std::move(p); return a; };
  const std::string bad_path = "M 0 0 Q";
  // Makes sure the parser really refuses this text, because the next line reads error() from the
  // result. Taking the wanted message from the parser keeps its wording out of this test.
  ASSERT_FALSE(parse_motion_path(bad_path));
  add(with_path(anim(K::path, E::pathLines), bad_path), parse_motion_path(bad_path).error());
  add(with_path(anim(K::path, E::pathCustom), "M 0 0 L 0.25 0.5 E"), std::nullopt);
  // The path has the same form as the accepted one above, so the fault can only come from the
  // effect.
  add(with_path(anim(K::entrance, E::appear), "M 0 0 L 1 1 E"), "effect Appear takes no motion path");

  auto with_repeat = [](Animation a, Repeat r) { a.repeat = r; return a; };
  // The explicit uint32_t selects the count alternative of Repeat.
  add(with_repeat(anim(K::entrance, E::fade), Repeat{std::uint32_t{0}}), "repeat count must be positive");
  add(with_repeat(anim(K::entrance, E::fade), Repeat{std::uint32_t{1}}), std::nullopt);
  add(with_repeat(anim(K::entrance, E::fade), Repeat{RepeatUntilNextClick{}}), std::nullopt);

  auto with_build = [](Animation a, std::uint8_t level) { a.build = TextBuild{level, false, false}; return a; };
  add(with_build(anim(K::entrance, E::fade), 6), "text build level 6 is above 5");
  add(with_build(anim(K::entrance, E::fade), 5), std::nullopt);
  // Level 0 passes the level test, which comes first, so the media test is the one that answers.
  add(with_build(anim(K::media, E::mediaPlay), 0), "media commands have no text build");

  auto with_delay = [](Animation a, std::uint32_t d) { a.iterate = Iterate{IterateUnit::letter, d}; return a; };
  add(with_delay(anim(K::entrance, E::fade), 100000), std::nullopt);
  add(with_delay(anim(K::entrance, E::fade), 100001), "letter/word delay 100001 is above 100 %");

  Animation bm = anim(K::entrance, E::fade);
  // The trigger has a shape, 4, and lacks only its name.
  bm.start_on = StartOn{StartOnBookmark{4, ""}};
  add(bm, "a bookmark trigger needs a bookmark name");

  // The class fault comes before every later one.
  Animation first = with_amount(anim(K::emphasis, E::appear), 0);
  // The record now has three faults: the class, an amount that appear does not take and a colour
  // that is not hexadecimal. Only the class may be reported.
  first.color = "xyz";
  add(first, "effect Appear is not available for Emphasis animations");

  // The number printed on failure is the position in cases, counted from zero in the order of the
  // add calls.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(check_animation(cases[i].a), cases[i].want) << i;
}

TEST(CheckTransition, DirectionsAndOptions) {
  using T = TransitionKind;
  using O = TransitionOption;
  // Passing {} for the direction or the option leaves that member unset, so each expectation
  // exercises one of the two rules.
  auto tr = [](T k, std::optional<D> d, std::optional<O> o) {
    Transition t;
    t.kind = k;
    t.direction = d;
    t.option = o;
    return t;
  };
  // The same direction is refused for push and accepted for cover, which pins the difference
  // between their sets.
  EXPECT_EQ(check_transition(tr(T::push, D::leftUp, {})), "direction LeftUp does not apply to transition Push");
  EXPECT_EQ(check_transition(tr(T::cover, D::leftUp, {})), std::nullopt);
  EXPECT_EQ(check_transition(tr(T::fade, D::left, {})), "direction Left does not apply to transition Fade");
  EXPECT_EQ(check_transition(tr(T::morph, {}, O::words)), std::nullopt);
  EXPECT_EQ(check_transition(tr(T::glitter, {}, O::words)), "option Words does not apply to transition Glitter");
  EXPECT_EQ(check_transition(tr(T::peelOff, D::right, {})), std::nullopt);
  EXPECT_EQ(check_transition(tr(T::fade, {}, O::smoothly)), "option Smoothly does not apply to transition Fade");
  EXPECT_EQ(check_transition(tr(T::switch_, D::up, {})), "direction Up does not apply to transition Switch");

  // With no option stored the first entry of the kind's table must come back, so these four lines
  // fail if a table is reordered.
  EXPECT_EQ(effective_transition_option(tr(T::glitter, {}, {})), O::diamonds);
  EXPECT_EQ(effective_transition_option(tr(T::shred, {}, {})), O::strips);
  EXPECT_EQ(effective_transition_option(tr(T::reveal, {}, {})), O::smoothly);
  EXPECT_EQ(effective_transition_option(tr(T::pageCurl, {}, {})), O::double_);
  // The stored option wins over the default, which would be objects.
  EXPECT_EQ(effective_transition_option(tr(T::morph, {}, O::characters)), O::characters);
  EXPECT_EQ(effective_transition_option(tr(T::fade, {}, {})), std::nullopt);
}

TEST(CheckBookmarks, EmptyNamesBeforeDuplicates) {
  auto list = [](std::initializer_list<const char*> names) {
    std::vector<Bookmark> out;
    // All bookmarks get the same second value, so equal values there must not count as a
    // repetition.
    for (const char* n : names) out.push_back(Bookmark{n, 0});
    return out;
  };
  EXPECT_EQ(check_bookmarks(list({"a", "", "a"})), "bookmark without a name");
  EXPECT_EQ(check_bookmarks(list({"a", "b", "a"})), "bookmark a is used twice");
  // Names that differ only in case are two different names.
  EXPECT_EQ(check_bookmarks(list({"a", "A"})), std::nullopt);
  EXPECT_EQ(check_bookmarks(list({})), std::nullopt);
}

TEST(IsHexColor6, Texts) {
  EXPECT_TRUE(is_hex_color6("abcdef"));
  EXPECT_TRUE(is_hex_color6("00FF9a"));
  EXPECT_FALSE(is_hex_color6("#FFFFFF"));
  EXPECT_FALSE(is_hex_color6("FFFFF"));
  EXPECT_FALSE(is_hex_color6("12345G"));
  // Two bytes of one accented letter plus four digits make six bytes, so the length test passes
  // and the digit test has to refuse it. The literal is split because a hexadecimal escape would
  // otherwise swallow the F that follows.
  EXPECT_FALSE(is_hex_color6("\xC3\xA9" "FFFF"));
}

}  // namespace
}  // namespace dravo
