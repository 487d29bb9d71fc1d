/*
 * Checks the motion path reader, the two printers and the preset paths. Most reading cases go
 * through normal, which parses a text and prints it again, so one string comparison covers both
 * directions. A separate test looks at the parsed segments themselves, and the preset test ends by
 * sending the built-in paths through the same round trip.
 */
#include "model/motion/motion_path.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dravo {
namespace {

// Parses and prints back in normal form, or gives the error message.
std::string normal(std::string_view text) {
  auto segments = parse_motion_path(text);
  // The prefix lets one column of the table hold both normal forms and error messages, with no
  // chance of confusing them.
  if (!segments) return "error: " + segments.error();
  return format_motion_path(*segments);
}

TEST(MotionPath, ParseTable) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  // Some messages name a command the text does not contain: in "M 0 0 1" the lone 1 is read as the
  // start of an implied line, so the error speaks of L. After "m" the implied command is "l". "M0
  // 0L.5-.5" shows that separators may be missing wherever a letter, sign or point already ends
  // the token before.
  const std::vector<Case> cases = {
      {"M 0 0 E", "M 0 0 E"},
      {"M 0 0", "M 0 0 E"},
      {"M 0 0 0.25 0.1 E", "M 0 0 L 0.25 0.1 E"},
      {"m 0.1 0.1 l 0.1 0 z", "M 0.1 0.1 L 0.2 0.1 Z E"},
      {"M 0,0 L 1e-1 -2E+1", "M 0 0 L 0.1 -20 E"},
      {"M0 0L.5-.5", "M 0 0 L 0.5 -0.5 E"},
      {"M 1 1 c 1 0 1 1 0 1 E", "M 1 1 C 2 1 2 2 1 2 E"},
      {"M 0 0 C 1 2 3 4 5 6 7 8 9 10 11 12", "M 0 0 C 1 2 3 4 5 6 C 7 8 9 10 11 12 E"},
      // After a close the current point is the subpath's start again.
      {"M 0.5 0.5 l 0.25 0 z l 0 0.25", "M 0.5 0.5 L 0.75 0.5 Z L 0.5 0.75 E"},
      // A relative move repeats as relative lines.
      {"m 0.1 0 0.1 0 0.1 0", "M 0.1 0 L 0.2 0 L 0.3 0 E"},
      // E ends the path: what follows is not read as commands.
      {"M 0 0 E L 1", "M 0 0 E"},
      {"M 0 0 e 0 0 C", "M 0 0 E"},
      {"M 0 0 L 1 2E", "M 0 0 L 1 2 E"},
      {"M 0 0 L +1 2.", "M 0 0 L 1 2 E"},
      {"\tM\u00a00\u3000 0\r\nE", "M 0 0 E"},
      {"M 0 0 L 1e-999 0", "M 0 0 L 0 0 E"},
      {"M 0.123456 -0.000001", "M 0.12346 0 E"},
      // Errors.
      {"", "error: empty motion path"},
      {"E", "error: empty motion path"},
      {" , ", "error: empty motion path"},
      {"L 0 0 E", "error: motion path must start with M"},
      {"Z E", "error: motion path must start with M"},
      {"0 0", "error: motion path must start with a command"},
      {"M 0 0 Z 1 1", "error: motion path must start with a command"},
      {"M 0 0 C 1 2 3 E", "error: motion path command C needs 6 numbers"},
      {"M 0", "error: motion path command M needs 2 numbers"},
      {"M 0 0 1", "error: motion path command L needs 2 numbers"},
      {"m 0 0 1 L 1 1", "error: motion path command l needs 2 numbers"},
      {"M 0 0 H 1", "error: unexpected H in motion path"},
      {"M 0 0 L 1e999 0", "error: bad number 1e999 in motion path"},
      {"M 0 0 L 1.2.3 0", "error: bad number 1.2.3 in motion path"},
      {"M 0 0 L - 0", "error: bad number - in motion path"},
      {"M 0 0 L 1e+ 0", "error: bad number 1e+ in motion path"},
      {"M 0 0 L . 0", "error: bad number . in motion path"},
      // The whole text is tokenized first: a bad character after E still fails.
      {"M 0 0 E \u00e9", "error: unexpected \u00e9 in motion path"},
      {"M 0 0 E 1e999", "error: bad number 1e999 in motion path"},
      {"M 0 0 L 1 1 ;", "error: unexpected ; in motion path"},
  };
  for (const auto& c : cases) EXPECT_EQ(normal(c.text), c.want) << c.text;
}

TEST(MotionPath, SegmentsAreAbsolute) {
  auto s = parse_motion_path("m 0.5 0.25 c 0 0.1 0.1 0.1 0.1 0 z");
  ASSERT_TRUE(s);
  // The points are compared exactly, without a tolerance, so the wanted values must equal the sums
  // the parser forms, such as 0.25 + 0.1 for 0.35. Both control points and the end count from 0.5
  // 0.25, where the move left off.
  const std::vector<MotionSegment> want = {
      MotionMove{{0.5, 0.25}}, MotionCubic{{0.5, 0.35}, {0.6, 0.35}, {0.6, 0.25}}, MotionClose{}};
  EXPECT_EQ(*s, want);
}

TEST(MotionPath, NumberFormat) {
  struct Case {
    double v;
    std::string_view want;
  };
  // The two values of 0.000005 pin down that halves round away from zero on both sides, while
  // 0.000004 drops to zero. 100 guards against stripping zeros from the integer part, and
  // 12345.678901 loses the zero left in its fifth decimal.
  const std::vector<Case> cases = {
      {0.25, "0.25"},    {1, "1"},          {-0.0694444, "-0.06944"}, {0.000004, "0"},
      {0.123456, "0.12346"}, {-0.000001, "0"}, {-0.0, "0"},          {0.000005, "0.00001"},
      {-0.000005, "-0.00001"}, {100, "100"},  {-2.5, "-2.5"},        {12345.678901, "12345.6789"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_path_number(c.v), c.want) << c.v;
}

TEST(MotionPath, Presets) {
  using E = AnimationEffect;
  using D = EffectDirection;
  EXPECT_EQ(preset_motion_path(E::pathLines, D::left), "M 0 0 L -0.25 0 E");
  EXPECT_EQ(preset_motion_path(E::pathLines, std::nullopt), "M 0 0 L 0 0.25 E");
  // leftUp is not among the directions of a line, so it gets the same path as no direction at all.
  EXPECT_EQ(preset_motion_path(E::pathLines, D::leftUp), "M 0 0 L 0 0.25 E");
  EXPECT_EQ(preset_motion_path(E::pathArcs, D::up),
            "M 0 0 C 0 -0.069 0.056 -0.125 0.125 -0.125 C 0.194 -0.125 0.25 -0.069 0.25 0 E");
  EXPECT_EQ(preset_motion_path(E::pathTurns, D::rightUp),
            "M 0 0 L 0 -0.125 C 0 -0.194 0.056 -0.25 0.125 -0.25 L 0.25 -0.25 E");
  // left is no direction of a turn either and gives the default, right and then down.
  EXPECT_EQ(preset_motion_path(E::pathTurns, D::left),
            "M 0 0 L 0.125 0 C 0.194 0 0.25 0.056 0.25 0.125 L 0.25 0.25 E");
  // Shapes have a single path, whatever the direction.
  EXPECT_EQ(preset_motion_path(E::pathShapes, D::left), preset_motion_path(E::pathShapes, std::nullopt));
  EXPECT_EQ(preset_motion_path(E::pathCustom, std::nullopt), std::nullopt);
  EXPECT_EQ(preset_motion_path(E::flyIn, D::left), std::nullopt);

  // Every preset is in normal form: parsing and printing gives it back.
  for (E e : {E::pathLines, E::pathArcs, E::pathTurns, E::pathShapes, E::pathLoops}) {
    // Runs one step past the last name on purpose: that round leaves dir empty and tests the call
    // without a direction. The cast relies on the enumerators being numbered from 0 without gaps,
    // one for each name.
    for (std::size_t d = 0; d <= kEffectDirectionNames.size(); ++d) {
      std::optional<D> dir;
      if (d < kEffectDirectionNames.size()) dir = static_cast<D>(d);
      auto text = preset_motion_path(e, dir);
      ASSERT_TRUE(text);
      // A preset written as "0.250" or with a lower-case command would fail here, since printing
      // gives "0.25" and upper-case letters.
      EXPECT_EQ(normal(*text), *text);
    }
  }
}

}  // namespace
}  // namespace dravo
