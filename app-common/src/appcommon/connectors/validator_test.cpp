/*
 * Checks that validators survive the trip through text, that matching refuses a changed file, and
 * that HTTP dates come out right and read back. The tests build their values in place and share no
 * state, so they can run in any order.
 */
#include "appcommon/connectors/validator.hpp"

#include <gtest/gtest.h>

#include "appcommon/connectors/multistatus.hpp"

namespace dravo::connectors {
namespace {

TEST(Validator, TextRoundTripsAndTagsStayAsSent) {
  SaveValidator strong;
  strong.strong_tag = "\"a7-3-66\"";
  EXPECT_EQ(validator_text(strong), "\"a7-3-66\"");

  SaveValidator dated;
  dated.since = 784111777000;
  dated.size = 12;
  // The semicolon and equals sign inside the tag would break a parser that split the whole text at
  // semicolons.
  dated.weak_tag = "W/\"a7-c-66;x=1\"";
  const auto text = validator_text(dated);
  ASSERT_EQ(text, "since=784111777000;size=12;tag=W/\"a7-c-66;x=1\"");
  const auto back = parse_validator(*text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->since, 784111777000.0);
  EXPECT_EQ(back->size, 12.0);
  EXPECT_EQ(back->weak_tag, dated.weak_tag);
  EXPECT_FALSE(back->strong_tag.has_value());

  // Tags as a server sent them: never a weak one as strong.
  EXPECT_EQ(parse_validator("W/\"x\"")->weak_tag, "W/\"x\"");
  EXPECT_FALSE(parse_validator("W/\"x\"")->strong_tag.has_value());
  EXPECT_EQ(parse_validator("\"x\"")->strong_tag, "\"x\"");
  EXPECT_EQ(parse_validator("unquoted-tag")->strong_tag, "unquoted-tag");

  SaveValidator nothing;
  nothing.size = 3;  // a size alone tells no version from another of its size
  EXPECT_EQ(validator_text(nothing), std::nullopt);
  // In turn: nothing at all, no digits, a repeated part, a value that is no number, an unknown
  // part after a good one, and an empty tag.
  for (std::string_view bad : {"", "since=", "since=1;since=2", "size=x", "since=1;bogus=2", "tag="})
    EXPECT_FALSE(parse_validator(bad).has_value()) << bad;
}

TEST(Validator, MatchesOnlyTheSameVersion) {
  SaveValidator v;
  v.weak_tag = "W/\"1-a-5\"";
  v.since = 10'000;
  v.size = 10;
  EXPECT_TRUE(validator_matches(v, "W/\"1-a-5\"", 10'000, 10));
  // The stored tag is weak and the server's is strong, so only their opaque parts are compared;
  // the earlier time of 9,000 passes as well.
  EXPECT_TRUE(validator_matches(v, "\"1-a-5\"", 9'000, 10)) << "the same tag once it has become strong";
  EXPECT_FALSE(validator_matches(v, "W/\"2-a-6\"", 10'000, 10));
  // A part the validator holds but the server no longer reports counts as a change, even when the
  // others agree.
  EXPECT_FALSE(validator_matches(v, std::nullopt, 10'000, 10));
  EXPECT_FALSE(validator_matches(v, "W/\"1-a-5\"", 11'000, 10));
  EXPECT_FALSE(validator_matches(v, "W/\"1-a-5\"", std::nullopt, 10));
  EXPECT_FALSE(validator_matches(v, "W/\"1-a-5\"", 10'000, 11));

  SaveValidator date_only;
  date_only.since = 10'000;
  date_only.size = 4;
  EXPECT_TRUE(validator_matches(date_only, std::nullopt, 10'000, 4));
  // One millisecond later is already a different version.
  EXPECT_FALSE(validator_matches(date_only, std::nullopt, 10'001, 4));
  EXPECT_FALSE(validator_matches(date_only, std::nullopt, 10'000, 5));
}

TEST(Validator, HttpDatesReadBack) {
  EXPECT_EQ(format_http_date(784111777000), "Sun, 06 Nov 1994 08:49:37 GMT");
  // The 999 milliseconds are dropped, not rounded up to second 38.
  EXPECT_EQ(format_http_date(784111777999), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(format_http_date(0), "Thu, 01 Jan 1970 00:00:00 GMT");
  // A leap day that also ends a 400-year block counted from March, the edge case of the year
  // calculation.
  EXPECT_EQ(format_http_date(951782400000), "Tue, 29 Feb 2000 00:00:00 GMT");
  // The inputs are whole seconds, since a fraction would be lost in the text and could not compare
  // equal. The negative one, a day before 1970, covers the rounding down of negative times.
  for (double ms : {0.0, 951782400000.0, 1798368000000.0, 4102444799000.0, -86400000.0})
    EXPECT_EQ(parse_http_date(format_http_date(ms)), ms) << format_http_date(ms);
}

}  // namespace
}  // namespace dravo::connectors
