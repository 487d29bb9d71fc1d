/*
 * Checks guide evaluation at three levels: whole environments built from the roundRect preset,
 * single operands, and single formulas. The operand and formula tests fill a GuideEnv by hand, so
 * they need no preset. Most numbers are compared exactly, which makes the order of arithmetic
 * steps part of what is tested.
 */
#include "coremodel/geometry/guide.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dravo {
namespace {

// Lets the table rows below deduce a token vector from a braced list. The views point at string
// literals, so they stay valid after the call.
std::vector<std::string_view> toks(std::initializer_list<std::string_view> t) { return t; }

TEST(GuideEnv, RoundRectDefaults) {
  const PresetDef& d = *preset_def_by_name("roundRect");
  GuideEnv env = eval_guide_env(d, 200, 100, {});
  EXPECT_EQ(env.values.at("adj"), 16667);
  EXPECT_EQ(env.values.at("a"), 16667);
  // The factor 100 is the shorter side of the 200 × 100 shape, giving 16.667.
  EXPECT_EQ(env.values.at("x1"), 100.0 * 16667 / 100000);
  EXPECT_NEAR(env.values.at("il"), 4.88159763, 1e-8);
  EXPECT_EQ(env.values.at("il"), env.values.at("x1") * 29289 / 100000);  // not rounded
}

TEST(GuideEnv, AdjustValuesArePinnedByGuidesAndUnknownNamesIgnored) {
  const PresetDef& d = *preset_def_by_name("roundRect");
  GuideEnv env = eval_guide_env(d, 200, 100, {{"adj", 60000}});
  // The guide "a" limits 60000 to 50000, so x1 becomes 100 × 50000 / 100000 = 50, while "adj"
  // itself is not limited.
  EXPECT_EQ(env.values.at("a"), 50000);
  EXPECT_EQ(env.values.at("x1"), 50);
  // Neither name is an adjust here: "adj2" does not exist and "x1" is a guide, which the map
  // cannot replace.
  GuideEnv other = eval_guide_env(d, 200, 100, {{"adj2", 60000}, {"x1", 3}});
  EXPECT_EQ(other.values, eval_guide_env(d, 200, 100, {}).values);
  // The map's 1 must lose to the override, leaving the same values as a map holding 60000.
  GuideEnv over = eval_guide_env_with(d, 200, 100, {{"adj", 1}}, "adj", 60000);
  EXPECT_EQ(over.values, env.values);
}

TEST(GuideOperand, ResolutionOrder) {
  GuideEnv env{200, 100, {{"x1", 7}, {"5", 9}}};
  struct Case {
    std::string_view op;
    double want;
  };
  // Angle constants count 60,000ths of a degree: cd4 is 90 × 60000 = 5400000 and 3cd4 three times
  // that. Near misses such as "wd", "cd3" and "3cd" must give 0 rather than a partial match.
  const Case cases[] = {
      {"x1", 7},        {"5", 9},           // a name in the environment wins over everything
      {"12.5", 12.5},   {"-3", -3},         {"+4", 4},          {"1e3", 1000},
      {"w", 200},       {"r", 200},         {"h", 100},         {"b", 100},
      {"l", 0},         {"t", 0},           {"hc", 100},        {"vc", 50},
      {"ss", 100},      {"ls", 200},        {"cd2", 10800000},  {"cd4", 5400000},
      {"cd8", 2700000}, {"3cd4", 16200000}, {"3cd8", 8100000},  {"5cd8", 13500000},
      {"7cd8", 18900000}, {"wd2", 100},     {"hd10", 10},       {"ssd32", 100.0 / 32},
      {"wd", 0},        {"wdx", 0},         {"cd3", 0},         {"q", 0},
      {"", 0},          {"unknown", 0},     {"+-1", 0},         {"3cd", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(eval_guide_operand(env, c.op), c.want) << c.op;
  EXPECT_TRUE(std::isinf(eval_guide_operand(env, "Infinity")));
  EXPECT_TRUE(std::isinf(eval_guide_operand(env, "1e999")));
  EXPECT_EQ(eval_guide_operand(env, "1e-999"), 0);
  EXPECT_TRUE(std::isnan(eval_guide_operand(env, "NaN")));
  // Guides may shadow built-in names.
  GuideEnv shadow{200, 100, {{"w", 1}}};
  EXPECT_EQ(eval_guide_operand(shadow, "w"), 1);
}

TEST(GuideFormula, Operators) {
  GuideEnv env{200, 100, {}};
  struct Case {
    std::vector<std::string_view> t;
    double want;
  };
  // Worked rows: "+/" is (1 + 2) / 4 = 0.75, "mod" is the root of 9 + 16 + 144 = 13, and "at2"
  // takes x before y, so 0, 1 is a quarter turn. The cosine of 90 degrees keeps its tiny
  // floating-point remainder, and "MAX" gives 0 because operator names are case-sensitive.
  const Case cases[] = {
      {toks({"*/", "5", "3", "2"}), 7.5},
      {toks({"*/", "5", "3", "0"}), 0},
      {toks({"*/", "5", "3"}), 0},
      {toks({"+-", "7"}), 7},
      {toks({"+-", "1", "2", "4"}), -1},
      {toks({"+-", "1", "2", "4", "0"}), -1},
      {toks({"+/", "1", "2", "0"}), 0},
      {toks({"+/", "1", "2", "4"}), 0.75},
      {toks({"?:", "0", "1", "2"}), 2},
      {toks({"?:", "0.5", "1", "2"}), 1},
      {toks({"abs", "-3"}), 3},
      {toks({"sqrt", "-4"}), 0},
      {toks({"sqrt", "16"}), 4},
      {toks({"max", "3", "-2"}), 3},
      {toks({"min", "3", "-2"}), -2},
      {toks({"max", "nan", "-2"}), -2},
      {toks({"min", "4", "nan"}), 4},
      {toks({"val", "wd2"}), 100},
      {toks({"mod", "3", "4", "12"}), 13},
      {toks({"pin", "0", "120000", "100000"}), 100000},
      {toks({"pin", "0", "-5", "100000"}), 0},
      {toks({"pin", "0", "50", "100000"}), 50},
      {toks({"at2", "0", "1"}), 5400000},
      {toks({"at2", "-1", "0"}), 10800000},
      {toks({"at2", "0", "-1"}), -5400000},
      {toks({"sin", "100", "5400000"}), 100},
      {toks({"cos", "100", "5400000"}), 6.123233995736766e-15},
      {toks({"cos", "100", "0"}), 100},
      {toks({"tan", "2", "2700000"}), 2 * std::tan((2700000 / 60000.0) * 0.017453292519943295)},
      {toks({"cat2", "10", "0", "5"}), 10 * std::cos(std::atan2(5.0, 0.0))},
      {toks({"sat2", "10", "3", "4"}), 10 * std::sin(std::atan2(4.0, 3.0))},
      {toks({"MAX", "3", "4"}), 0},
      {toks({"bogus", "3"}), 0},
  };
  for (const auto& c : cases) {
    // Joins the tokens so that a failure shows which row it came from.
    std::string label;
    for (auto s : c.t) label += std::string(s) + " ";
    EXPECT_EQ(eval_guide_formula(env, c.t), c.want) << label;
  }
  // "*/" divides when its divisor is not a number.
  EXPECT_TRUE(std::isnan(eval_guide_formula(env, toks({"*/", "1", "1", "nan"}))));
}

}  // namespace
}  // namespace dravo
