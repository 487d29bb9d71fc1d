#include "ooxml/xml/values.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dravo::ooxml {
namespace {

TEST(XmlValues, TrimsUnicodeWhiteSpace) {
  EXPECT_EQ(xml_trim_white_space(" \t\r\n\v\f x y \xC2\xA0\xC2\x85"), "x y");
  EXPECT_EQ(xml_trim_white_space("\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9 z"
                                 "\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80"),
            "z");
  EXPECT_EQ(xml_trim_white_space("\xE2\x80\x8B" "a"), "\xE2\x80\x8B" "a");  // U+200B is not white space
  EXPECT_EQ(xml_trim_white_space("\xC2\xA0"), "");
}

TEST(XmlValues, SplitsAtWhiteSpaceRuns) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(xml_split_white_space("*/ w 1 2"), (V{"*/", "w", "1", "2"}));
  EXPECT_EQ(xml_split_white_space("  +-\t\n a\xC2\xA0" "b\xE3\x80\x80 "), (V{"+-", "a", "b"}));
  EXPECT_EQ(xml_split_white_space("a\xE2\x80\x8B" "b"), (V{"a\xE2\x80\x8B" "b"}));  // U+200B joins
  EXPECT_TRUE(xml_split_white_space(" \t ").empty());
  EXPECT_TRUE(xml_split_white_space("").empty());
}

TEST(XmlValues, Bool) {
  struct Case {
    std::string_view in;
    std::optional<bool> want;
  } cases[] = {
      {"1", true},      {"true", true},   {" true ", true}, {"on", true},   {"0", false},
      {"false", false}, {"off", false},   {"True", {}},     {"yes", {}},    {"", {}},
      {"\xC2\xA0" "0\t", false},
  };
  for (const auto& c : cases) EXPECT_EQ(xml_parse_bool(c.in), c.want) << c.in;
}

TEST(XmlValues, I64) {
  struct Case {
    std::string_view in;
    std::optional<std::int64_t> want;
  } cases[] = {
      {"12", 12},
      {"+12", 12},
      {"-12", -12},
      {" 7 ", 7},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", {}},  // beyond the range, and above 9e15 as a number
      {"2.5", 3},
      {"-2.5", -3},
      {"2.4", 2},
      {"1e3", 1000},
      {"1E+3", 1000},
      {".5", 1},
      {"5.", 5},
      {"9e15", 9'000'000'000'000'000},
      {"-9e15", -9'000'000'000'000'000},
      {"9.5e15", {}},
      {"1e-400", 0},
      {"1e400", {}},
      {"inf", {}},
      {"infinity", {}},
      {"nan", {}},
      {"", {}},
      {"+", {}},
      {"+-5", {}},
      {"--5", {}},
      {"1,5", {}},
      {"0x10", {}},
      {"1e", {}},
      {"12px", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(xml_parse_i64(c.in), c.want) << c.in;
}

TEST(XmlValues, U32) {
  struct Case {
    std::string_view in;
    std::optional<std::uint32_t> want;
  } cases[] = {
      {"4294967295", 4294967295u},
      {"+4294967295", 4294967295u},
      {"4294967296", {}},
      {"4294967294.5", 4294967295u},
      {"4294967295.4", {}},
      {"-0", 0u},
      {"-0.0", 0u},
      {"-1", {}},
      {"-0.4", {}},
      {"7.5", 8u},
      {"0.49", 0u},
      {"1e2", 100u},
      {"nan", {}},
      {"", {}},
      {" 3 ", 3u},
  };
  for (const auto& c : cases) EXPECT_EQ(xml_parse_u32(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace dravo::ooxml
