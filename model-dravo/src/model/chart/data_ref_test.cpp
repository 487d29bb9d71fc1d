// Data references, text sources and cell values, read both ways.
#include "model/chart/data_ref.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/chart/testing/chart_cases.hpp"
#include "model/choices/chart.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

using chart_testing::Case;
using chart_testing::check_cases;

// Each row holds an input and the outcome expected of it: ok with the JSON written back, or err
// with the message. A third string is given where reading through a parsed tree ends differently
// from reading the text directly; rows with two strings expect the same from both. The written
// form is compared character by character, so key order, omitted keys and number format are all
// fixed here: 1 comes back as 1.0 and 1e300 as 1e+300, because values are held as doubles.
TEST(DataRef, Cases) {
  // An absent cache and an empty one stay distinct: null reads as no cache and is dropped on
  // writing, while [] is a cache with no values and is written again. In the array form the tag
  // comes first and the fields follow in declared order, so a trailing cache may be left out.
  // Length messages count only what follows the tag: ["ref"] has length 0 and ["ref","a",null,1]
  // has length 3 against the 2 declared fields. A repeated key fails even when its first value was
  // null.
  check_cases<DataRef>({
      // "type" anywhere; written first; no cache written when none.
      {R"({"formula":"Sheet1!$B$2:$B$5","type":"ref"})", R"(ok {"type":"ref","formula":"Sheet1!$B$2:$B$5"})"},
      {R"({"type":"ref","formula":"S!A1","cache":null})", R"(ok {"type":"ref","formula":"S!A1"})"},
      {R"({"type":"ref","formula":"S!A1","cache":[]})", R"(ok {"type":"ref","formula":"S!A1","cache":[]})"},
      {R"({"cache":[1,2.5,"x",null],"type":"ref","formula":"S!A1"})",
       R"(ok {"type":"ref","formula":"S!A1","cache":[1.0,2.5,"x",null]})"},
      {R"({"type":"literal","values":[]})", R"(ok {"type":"literal","values":[]})"},
      {R"({"type":"literal","values":["12",-3,1e300]})", R"(ok {"type":"literal","values":["12",-3.0,1e+300]})"},
      // The other variant's keys and unknown keys are skipped.
      {R"({"type":"literal","values":[],"formula":"S!A1","x":{"y":[1]}})", R"(ok {"type":"literal","values":[]})"},
      {R"(["ref","S!A1"])", R"(ok {"type":"ref","formula":"S!A1"})"},
      {R"(["ref","S!A1",[0]])", R"(ok {"type":"ref","formula":"S!A1","cache":[0.0]})"},
      {R"(["literal",[true]])", "err data did not match any variant of untagged enum ChartValue"},
      {R"({"type":"literal","values":[1,true]})", "err data did not match any variant of untagged enum ChartValue"},
      {R"({"type":"ref","formula":"S!A1","cache":[false]})",
       "err data did not match any variant of untagged enum ChartValue"},
      {R"({"type":"literal","values":[[1]]})", "err data did not match any variant of untagged enum ChartValue"},
      {R"({"type":"literal","values":[{}]})", "err data did not match any variant of untagged enum ChartValue"},
      // Failures.
      {R"({"type":"ref"})", "err missing field `formula`"},
      {R"({"type":"literal"})", "err missing field `values`"},
      {R"({"formula":"S!A1"})", "err missing field `type`"},
      {R"([])", "err missing field `type`"},
      {R"({"type":"ref","type":"ref","formula":"a"})", "err duplicate field `type`"},
      {R"({"type":"ref","formula":"a","formula":"b"})", "err duplicate field `formula`"},
      {R"({"type":"ref","formula":"a","cache":null,"cache":[]})", "err duplicate field `cache`"},
      {R"({"type":"literal","values":[],"values":[]})", "err duplicate field `values`"},
      {R"({"type":"Ref","formula":"a"})", "err unknown variant `Ref`, expected `ref` or `literal`"},
      {R"({"type":"LITERAL"})", "err unknown variant `LITERAL`, expected `ref` or `literal`"},
      {R"(["literal"])", "err invalid length 0, expected struct variant DataRef::Literal with 1 element"},
      {R"(["ref"])", "err invalid length 0, expected struct variant DataRef::Ref with 2 elements"},
      {R"(["ref","a",null,1])", "err invalid length 3, expected 2 elements in sequence"},
      {R"(["literal",[],1])", "err invalid length 2, expected 1 element in sequence"},
      {R"({"type":"ref","formula":5})", "err invalid type: integer `5`, expected a string"},
      {R"({"type":"ref","formula":"a","cache":"x"})", "err invalid type: string \"x\", expected a sequence"},
      {R"({"type":"literal","values":null})", "err invalid type: null, expected a sequence"},
      {"null", "err invalid type: null, expected internally tagged enum DataRef"},
      {R"("ref")", "err invalid type: string \"ref\", expected internally tagged enum DataRef"},
      {"5", "err invalid type: integer `5`, expected internally tagged enum DataRef"},
      {R"({"type":true})", "err invalid type: boolean `true`, expected variant identifier"},
      // The variant index is a tag only in tree reading.
      {R"({"type":1,"values":[]})", "err invalid type: integer `1`, expected variant identifier",
       R"(ok {"type":"literal","values":[]})"},
      {R"([0,"S!A1"])", "err invalid type: integer `0`, expected variant identifier",
       R"(ok {"type":"ref","formula":"S!A1"})"},
      {R"({"type":2})", "err invalid type: integer `2`, expected variant identifier",
       "err invalid value: integer `2`, expected variant index 0 <= i < 2"},
  });
}

// With no tag to go by, the JSON type alone picks the alternative, so "007" stays a text with its
// zeros and is not turned into a number. An integer too long for a double's precision is rounded
// rather than refused: 12345678901234567890123 becomes 1.2345678901234568e+22. Booleans, arrays
// and objects fit no alternative, and all of them end in the same general message.
TEST(ChartValue, Cases) {
  check_cases<ChartValue>({
      {"1", "ok 1.0"},
      {"-0.5", "ok -0.5"},
      {"12345678901234567890123", "ok 1.2345678901234568e+22"},
      {R"("007")", R"(ok "007")"},
      {"null", "ok null"},
      {"true", "err data did not match any variant of untagged enum ChartValue"},
      {"[]", "err data did not match any variant of untagged enum ChartValue"},
      {R"({"a":1})", "err data did not match any variant of untagged enum ChartValue"},
  });
}

// JSON has no notation for infinity or NaN, so the writer puts null in their place, and null is
// also how a blank cell is spelled. The round trip therefore succeeds but changes the value: a
// number goes out and a blank returns.
TEST(ChartValue, NonFiniteNumberIsWrittenAsNullAndReadsBackBlank) {
  // Two numbers that cannot be written, a text and a true blank: the text shows that its
  // neighbours do not affect it, and the blank shows what the first two turn into.
  DataRef r = DataRefLiteral{{ChartValue{std::numeric_limits<double>::infinity()},
                              ChartValue{std::nan("")}, ChartValue{std::string("a")}, ChartValue{std::monostate{}}}};
  std::string json = json::to_json(r);
  // Positions are kept: a value that cannot be written still takes its place in the list, so later
  // values stay lined up with their points.
  EXPECT_EQ(json, R"({"type":"literal","values":[null,null,"a",null]})");
  auto back = json::read_json_text<DataRef>(json);
  // Stops the test here if reading failed, since the next line dereferences the result.
  ASSERT_TRUE(back);
  const auto& values = std::get<DataRefLiteral>(*back).values;
  // Must hold before the indexing below, which has no bounds check of its own.
  ASSERT_EQ(values.size(), 4u);
  // The alternatives are checked one by one because comparing with the original would fail: its
  // first two values hold doubles, and these hold blanks.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(values[0]));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(values[1]));
  EXPECT_TRUE(std::holds_alternative<std::string>(values[2]));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(values[3]));
}

// Same shape as a data reference, but the cache is a single text rather than a list, so a number
// in it is refused, not converted. The alternatives are also declared the other way round: index 0
// from a tree means literal here and ref in DataRef, and the unknown variant message lists literal
// first. Reordering the alternatives would change both. A null cache counts as absent, while a
// null text is an error because that field is required.
TEST(TextSource, Cases) {
  check_cases<TextSource>({
      {R"({"text":"Sales","type":"literal"})", R"(ok {"type":"literal","text":"Sales"})"},
      {R"({"type":"ref","formula":"Sheet1!$B$1"})", R"(ok {"type":"ref","formula":"Sheet1!$B$1"})"},
      {R"({"type":"ref","formula":"S!B1","cache":"Q1"})", R"(ok {"type":"ref","formula":"S!B1","cache":"Q1"})"},
      {R"({"type":"ref","formula":"S!B1","cache":null})", R"(ok {"type":"ref","formula":"S!B1"})"},
      {R"(["literal","x"])", R"(ok {"type":"literal","text":"x"})"},
      {R"({"type":"literal"})", "err missing field `text`"},
      {R"({"type":"ref","cache":"x"})", "err missing field `formula`"},
      {R"({"type":"literal","text":"a","text":"b"})", "err duplicate field `text`"},
      {R"({"type":"Ref"})", "err unknown variant `Ref`, expected `literal` or `ref`"},
      {R"(["literal"])", "err invalid length 0, expected struct variant TextSource::Literal with 1 element"},
      {R"(["ref"])", "err invalid length 0, expected struct variant TextSource::Ref with 2 elements"},
      {R"(["ref","a","b","c"])", "err invalid length 3, expected 2 elements in sequence"},
      {R"({"type":"ref","formula":"a","cache":1})", "err invalid type: integer `1`, expected a string"},
      {R"({"type":"literal","text":null})", "err invalid type: null, expected a string"},
      {"[]", "err missing field `type`"},
      {"null", "err invalid type: null, expected internally tagged enum TextSource"},
      {R"({"type":0,"text":"x"})", "err invalid type: integer `0`, expected variant identifier",
       R"(ok {"type":"literal","text":"x"})"},
  });
}

}  // namespace
}  // namespace dravo
