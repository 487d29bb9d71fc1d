// Rules of reading that cut across the codecs: skipped values, the number
// classes of a request's tree, three-state members and texts taken out of a
// tree that belongs to the read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "json/json.hpp"
#include "json/text_reader.hpp"
#include "json/sample/sample_types.hpp"

namespace dravo::json {
namespace {

using namespace sample;

std::string text_result(std::string_view text) {
  auto v = read_json_text<Size>(text);
  return v ? "ok:" + to_json(*v) : v.error().text();
}

// A value under a key the record does not have is skipped whatever number it
// holds; the grammar still binds it.
TEST(ReadingRules, SkippedNumbersFollowOnlyTheGrammar) {
  struct Case {
    std::string_view text;
    std::string_view want;
  } cases[] = {
      {R"({"cx":1,"cy":2,"zz":1e400})", R"(ok:{"cx":1,"cy":2})"},
      {R"({"zz":-1e400,"cx":1,"cy":2})", R"(ok:{"cx":1,"cy":2})"},
      {R"({"cx":1,"zz":[123456789012345678901234567890e99999],"cy":2})", R"(ok:{"cx":1,"cy":2})"},
      {R"({"cx":1,"cy":2,"zz":1e})", "invalid number at line 1 column 23"},
      {R"({"cx":1,"cy":2,"zz":01})", "invalid number at line 1 column 22"},
      {R"({"cx":1,"cy":2,"zz":-})", "invalid number at line 1 column 22"},
      // A skipped number the text ends inside is malformed as well; the
      // same number as a member's value is a value the text ends inside.
      {R"({"zz":1e)", "invalid number at line 1 column 8"},
      {R"({"zz":1e+)", "invalid number at line 1 column 9"},
      {R"({"zz":1E-)", "invalid number at line 1 column 9"},
      {R"({"zz":-)", "invalid number at line 1 column 7"},
      {R"({"zz":1.)", "invalid number at line 1 column 8"},
      {R"({"zz":[{"y":0.5e)", "invalid number at line 1 column 16"},
      {R"({"cx":1e)", "EOF while parsing a value at line 1 column 8"},
      {R"({"cx":1e+)", "EOF while parsing a value at line 1 column 9"},
      {R"({"cx":-)", "EOF while parsing a value at line 1 column 7"},
      {R"({"cx":1.)", "EOF while parsing a value at line 1 column 8"},
      // Ended after a whole number, the object is what the text ends inside.
      {R"({"zz":1e5)", "EOF while parsing an object at line 1 column 9"},
      // A member's own value still has its range.
      {R"({"cx":1,"cy":1e400})", "number out of range at line 1 column 18"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_result(c.text), c.want) << c.text;
}

std::string request_tree(std::string_view text) {
  TextReader r(text);
  r.set_request_numbers(true);
  JsonValue v;
  if (!r.parse_value(v) || !r.finish()) return r.take_error().text();
  return to_json(v) + " " + describe(v);
}

TEST(ReadingRules, RequestTreesClassNumbersByTheirTable) {
  struct Case {
    std::string_view text;
    std::string_view want;
  } cases[] = {
      {"0", "0 integer `0`"},
      {"18446744073709551615", "18446744073709551615 integer `18446744073709551615`"},
      {"-9223372036854775808", "-9223372036854775808 integer `-9223372036854775808`"},
      {"-0", "-0.0 floating point `-0.0`"},
      {"-9223372036854775809", "-9.223372036854776e+18 floating point `-9.223372036854776e+18`"},
      {"18446744073709551616", "1.8446744073709552e+19 floating point `1.8446744073709552e+19`"},
      {"1e400", "number out of range at line 1 column 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(request_tree(c.text), c.want) << c.text;
  // Without the option the tree keeps integers as written.
  EXPECT_EQ(to_json(*parse_json("[-0,18446744073709551616]")), "[-0,18446744073709551616]");
}

// Read straight from a text as it would be read from the request's tree:
// what parsing into that tree refuses (a number out of range or nesting past
// the budget, in a skipped value too), and what reading the tree refuses
// (minus zero or an integer past 64 bits where an integer is wanted), this
// reader refuses as well; what it accepts it reads as the tree does.
TEST(ReadingRules, ReadingAsTheTreeRefusesWhatTheTreeRefuses) {
  auto as_tree = [](std::string_view s) {
    TextReader r(s);
    r.set_request_numbers(true);
    r.set_reading_as_tree(true);
    Size v;
    if (!Codec<Size>::read(r, v) || !r.finish()) return std::string("refused");
    return "ok:" + to_json(v);
  };
  auto through_tree = [](std::string_view s) {
    TextReader r(s);
    r.set_request_numbers(true);
    JsonValue tree;
    if (!r.parse_value(tree) || !r.finish()) return std::string("refused");
    TreeReader t;
    Size v;
    if (!Codec<Size>::read(t, tree, v)) return std::string("refused");
    return "ok:" + to_json(v);
  };
  // The record's object and `levels` arrays under an unknown key.
  auto nested = [](int levels) {
    return R"({"cx":1,"cy":2,"zz":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
  };
  const std::string ok = R"(ok:{"cx":1,"cy":2})";
  struct Case {
    std::string text;
    std::string want;
  } cases[] = {
      {R"({"cx":1,"cy":2})", ok},
      {R"({"cx":1,"cy":2,"zz":1e400})", "refused"},
      {R"({"cx":1,"cy":2,"zz":[true,{"a":-1e400}]})", "refused"},
      {R"({"cx":1,"cy":2,"zz":123456789012345678901234567890})", ok},
      {R"({"cx":1,"cy":2,"zz":-0})", ok},
      {R"({"cx":-0,"cy":2})", "refused"},
      {R"({"cx":18446744073709551616,"cy":2})", "refused"},
      {R"({"cx":-9223372036854775809,"cy":2})", "refused"},
      {R"({"cx":-9223372036854775808,"cy":2})", R"(ok:{"cx":-9223372036854775808,"cy":2})"},
      {nested(126), ok},
      {nested(127), "refused"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(as_tree(c.text), c.want) << c.text;
    EXPECT_EQ(through_tree(c.text), c.want) << c.text;
  }
  // Without the option the skipped values pass.
  EXPECT_EQ(text_result(R"({"cx":1,"cy":2,"zz":1e400})"), ok);
  EXPECT_EQ(text_result(nested(127)), ok);
  EXPECT_EQ(text_result(R"({"cx":-0,"cy":2})"), R"(ok:{"cx":0,"cy":2})");
}

TEST(ReadingRules, TwoOptionalsKeepNullApartFromAbsence) {
  using Three = std::optional<std::optional<std::int32_t>>;
  auto text = [](std::string_view s) {
    auto v = read_json_text<Three>(s);
    if (!v) return v.error().text();
    if (!*v) return std::string("absent");
    return **v ? "set " + std::to_string(***v) : std::string("cleared");
  };
  auto tree = [](std::string_view s) {
    auto v = read_json_tree<Three>(*parse_json(s));
    if (!v) return v.error().text();
    if (!*v) return std::string("absent");
    return **v ? "set " + std::to_string(***v) : std::string("cleared");
  };
  EXPECT_EQ(text("null"), "cleared");
  EXPECT_EQ(tree("null"), "cleared");
  EXPECT_EQ(text("7"), "set 7");
  EXPECT_EQ(tree("7"), "set 7");
  EXPECT_EQ(tree("true"), "invalid type: boolean `true`, expected i32");
  EXPECT_EQ(to_json(Three{}), "null");
  EXPECT_EQ(to_json(Three{std::in_place, 3}), "3");
}

TEST(ReadingRules, ATreeOfTheReadGivesUpItsTexts) {
  JsonValue tree = *parse_json(R"({"size":{"cx":1,"cy":2,"name":"a long enough name to live on the heap"}})");
  TreeReader keep;
  Load copy;
  ASSERT_TRUE(Codec<Load>::read(keep, tree, copy));
  EXPECT_EQ(tree.find("size")->find("name")->as_string(), "a long enough name to live on the heap");

  TreeReader take;
  take.set_takes_from_tree(true);
  Load moved;
  ASSERT_TRUE(Codec<Load>::read(take, tree, moved));
  EXPECT_EQ(moved, copy);
  EXPECT_EQ(tree.find("size")->find("name")->as_string(), "");
}

}  // namespace
}  // namespace dravo::json
