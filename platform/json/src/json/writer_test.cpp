#include "json/writer.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// Short texts are checked and copied a word at a time: every length up to
// past the short limit, with each special byte at each position, gives the
// escaping of the byte-by-byte rule.
TEST(Writer, StringEscapesAtEveryLengthAndPosition) {
  auto reference = [](std::string_view text) {
    std::string r = "\"";
    for (unsigned char c : text) {
      if (c == '"' || c == '\\') {
        r += '\\';
        r += static_cast<char>(c);
      } else if (c == '\n') {
        r += "\\n";
      } else if (c < 0x20) {
        const char hex[] = "0123456789abcdef";
        r += "\\u00";
        r += hex[c >> 4];
        r += hex[c & 15];
      } else {
        r += static_cast<char>(c);
      }
    }
    return r + "\"";
  };
  for (std::size_t n = 0; n <= 80; ++n) {
    const std::string base = [&] {
      std::string b;
      for (std::size_t i = 0; i < n; ++i) b += static_cast<char>(i % 2 ? 'a' + i % 26 : 0xC3 + i % 3);
      return b;
    }();
    std::string out = "x";
    append_string(out, base);
    ASSERT_EQ(out, "x" + reference(base)) << n;
    for (std::size_t at = 0; at < n; ++at) {
      for (char special : {'"', '\\', '\n', '\x01', '\x1f'}) {
        std::string text = base;
        text[at] = special;
        out.clear();
        append_string(out, text);
        ASSERT_EQ(out, reference(text)) << n << " " << at << " " << int(special);
      }
    }
  }
}

// Integral values below 2^53 are written as their own digits: that is also
// the shortest form the general path would find.
TEST(Writer, IntegralFloats) {
  std::mt19937_64 rng(11);
  std::vector<std::uint64_t> values = {1, 9, 10, 1500, 999999999999999, 1000000000000000, 4503599627370497,
                                       9007199254740991};
  for (int i = 0; i < 100000; ++i) values.push_back(1 + rng() % ((std::uint64_t{1} << 53) - 1));
  for (std::uint64_t p = 1; p < (std::uint64_t{1} << 53); p *= 10) values.push_back(p);
  for (std::uint64_t u : values) {
    const double d = static_cast<double>(u);
    char sci[40];
    auto r = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific);
    std::string shortest;
    for (const char* c = sci; c < r.ptr && *c != 'e'; ++c)
      if (*c != '.') shortest += *c;
    std::string digits = std::to_string(u);
    std::string stripped = digits.substr(0, digits.find_last_not_of('0') + 1);
    ASSERT_EQ(shortest, stripped) << u;
    ASSERT_EQ(f(d), digits + ".0") << u;
    ASSERT_EQ(f(-d), "-" + digits + ".0") << u;
  }
  EXPECT_EQ(f(9007199254740992.0), "9007199254740992.0");
  EXPECT_EQ(f(9007199254740994.0), "9007199254740994.0");
  EXPECT_EQ(f(1e16), "1e+16");
  EXPECT_EQ(f(0.5), "0.5");
}

// Output that grows past a MiB moves into larger blocks made ready before the
// copy: every byte written before and after each move is kept, whether it
// came in small pieces or in one long string.
TEST(Writer, LargeOutputKeepsEveryByte) {
  std::vector<std::string> items;
  std::string expected = "prefix[";
  for (int i = 0; i < 300000; ++i) {
    if (i % 50000 == 7) {
      items.push_back(std::string(std::size_t{3} << 20, static_cast<char>('a' + i % 26)) + "\n");
      expected += (i ? "," : "") + ("\"" + items.back().substr(0, items.back().size() - 1) + "\\n\"");
    } else {
      items.push_back("item " + std::to_string(i) + " \"q\"");
      expected += (i ? ",\"item " : "\"item ") + std::to_string(i) + " \\\"q\\\"\"";
    }
  }
  expected += "]";
  std::string out = "prefix";
  write_json(out, items);
  ASSERT_EQ(out.size(), expected.size());
  EXPECT_TRUE(out == expected);
  EXPECT_TRUE(to_json(items) == expected.substr(6));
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
