#include "json/writer.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "json/json.hpp"

namespace dravo::json {
namespace {

std::string f(double v) {
  std::string s;
  append_f64(s, v);
  return s;
}

TEST(Writer, FloatLayout) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {1, "1.0"},           {100, "100.0"},        {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},      {0.00001, "0.00001"},  {0.000001, "1e-6"},
      {-0.0, "-0.0"},       {0.0, "0.0"},          {0.25, "0.25"},
      {0.0001, "0.0001"},   {1500, "1500.0"},      {1.5, "1.5"},
      {123.456, "123.456"}, {1.2345e20, "1.2345e+20"}, {2.5e-7, "2.5e-7"},
      {5e-324, "5e-324"},   {-1.5, "-1.5"},        {45, "45.0"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.1, "0.1"},         {123456789012345680.0, "1.2345678901234568e+17"},
  };
  for (const auto& c : cases) EXPECT_EQ(f(c.v), c.text) << c.text;
  EXPECT_EQ(f(std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(f(-std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(f(std::nan("")), "null");
}

TEST(Writer, StringEscapes) {
  std::string s;
  append_string(s, std::string_view("q\"b\\t\tx\x01/\xc3\xa9\x7f\b\f\n\r\x1f", 17));
  EXPECT_EQ(s, "\"q\\\"b\\\\t\\tx\\u0001/\xc3\xa9\x7f\\b\\f\\n\\r\\u001f\"");
  std::string long_text(100, 'a');
  long_text[70] = '"';
  std::string w;
  append_string(w, long_text);
  EXPECT_EQ(w, "\"" + long_text.substr(0, 70) + "\\\"" + long_text.substr(71) + "\"");
}

TEST(Writer, Integers) {
  std::string s;
  append_i64(s, std::numeric_limits<std::int64_t>::min());
  s += ' ';
  append_u64(s, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(s, "-9223372036854775808 18446744073709551615");
}

// A million random doubles (every bit pattern class: normal, subnormal,
// huge, tiny, negative) survive write then read bit for bit.
TEST(Writer, RandomDoublesRoundTrip) {
  std::mt19937_64 rng(7);
  std::string text;
  for (int i = 0; i < 1000000; ++i) {
    double d;
    do {
      d = std::bit_cast<double>(rng());
    } while (!std::isfinite(d));
    text.clear();
    append_f64(text, d);
    auto back = read_json_text<double>(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(d)) << text;
  }
}

}  // namespace
}  // namespace dravo::json
