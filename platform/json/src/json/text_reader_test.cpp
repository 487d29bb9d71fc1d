// Syntax: every message of the text reader with its position.
#include "json/text_reader.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "json/sample/sample_types.hpp"

namespace dravo::json {
namespace {

std::string value_error(std::string_view text) {
  auto v = parse_json(text);
  if (v) return "ok";
  return v.error().text();
}

TEST(TextReader, SyntaxMessages) {
  struct Case {
    std::string_view text;
    const char* want;
  } cases[] = {
      {"[1,2", "EOF while parsing a list at line 1 column 4"},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
      {"\"abc", "EOF while parsing a string at line 1 column 4"},
      {"", "EOF while parsing a value at line 1 column 0"},
      {"[1,", "EOF while parsing a value at line 1 column 3"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"nul", "EOF while parsing a value at line 1 column 3"},
      {"nulx", "expected ident at line 1 column 4"},
      {"tru", "EOF while parsing a value at line 1 column 3"},
      {"x", "expected value at line 1 column 1"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"01", "invalid number at line 1 column 2"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"-a", "invalid number at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1.a", "invalid number at line 1 column 3"},
      {"1e", "EOF while parsing a value at line 1 column 2"},
      {"1ea", "invalid number at line 1 column 3"},
      {"1e400", "number out of range at line 1 column 5"},
      {"-1e400", "number out of range at line 1 column 6"},
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"\"\\uDC00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\\uD800\"", "lone leading surrogate in hex escape at line 1 column 8"},
      {"\"\\uD800x\"", "lone leading surrogate in hex escape at line 1 column 8"},
      {"\"\\uD800\\n\"", "lone leading surrogate in hex escape at line 1 column 9"},
      {"\"\\uD800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
      {"\"\\u12x4\"", "invalid escape at line 1 column 6"},
      {"\"\\u12", "EOF while parsing a string at line 1 column 5"},
      {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
      {"\"\xc3\"", "invalid unicode code point at line 1 column 3"},
      {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 4"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"1 2", "trailing characters at line 1 column 3"},
      {"[1]\n\n x", "trailing characters at line 3 column 2"},
      {"[\n1,\n]", "trailing comma at line 3 column 1"},
      {"[,1]", "expected value at line 1 column 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_error(c.text), c.want) << c.text;
}

// Ill-formed UTF-8 in a string: the failure stands past a byte that starts
// no character, past the first byte of a sequence that is no continuation
// byte, past the whole of an overlong form, a surrogate or a value beyond
// U+10FFFF, and at the end when the text stops inside a sequence.
TEST(TextReader, InvalidUtf8Positions) {
  const std::string bad = "invalid unicode code point at line 1 column ";
  const std::string eof = "EOF while parsing a string at line 1 column ";
  const struct {
    std::string_view text;
    std::string want;
  } cases[] = {
      {"\"\x80\"", bad + "2"},
      {"\"a\xBF\"", bad + "3"},
      {"\"\xC0\x80\"", bad + "2"},
      {"\"\xC1\xBF\"", bad + "2"},
      {"\"\xE0\x80\x80\"", bad + "4"},
      {"\"\xE0\x9F\xBF\"", bad + "4"},
      {"\"\xF0\x80\x80\x80\"", bad + "5"},
      {"\"\xF0\x8F\xBF\xBF\"", bad + "5"},
      {"\"\xED\xA0\x80\"", bad + "4"},
      {"\"\xED\xBF\xBF\"", bad + "4"},
      {"\"\xF4\x90\x80\x80\"", bad + "5"},
      {"\"\xF5\x80\x80\x80\"", bad + "2"},
      {"\"\xF8\x88\x80\x80\x80\"", bad + "2"},
      {"\"\xFC\x84\x80\x80\x80\x80\"", bad + "2"},
      {"\"\xFE\"", bad + "2"},
      {"\"\xC3" "A\"", bad + "3"},
      {"\"\xE2\x82\"", bad + "4"},
      {"\"\xE2" "A\x82\"", bad + "3"},
      {"\"\xF0\x9F\x98" "A\"", bad + "5"},
      {"\"\xE2\x82", eof + "3"},
      {"\"\xE0\x80", eof + "3"},
      {"\"\xF0\x9F\x98", eof + "4"},
      {"\"\xC3", eof + "2"},
      {"{\"\xE2\x82\xAC\xC3\":1}", bad + "7"},
      {"[\"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\"]", "ok"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_error(c.text), c.want) << testing::PrintToString(std::string(c.text));
}

TEST(TextReader, AcceptsWhitespaceAfterValue) {
  EXPECT_EQ(value_error(" [1, {\"a\" : null}] \t\r\n"), "ok");
  EXPECT_EQ(value_error("1.5e3"), "ok");
}

TEST(TextReader, DepthLimit) {
  std::string ok = std::string(127, '[') + std::string(127, ']');
  EXPECT_EQ(value_error(ok), "ok");
  std::string deep = std::string(128, '[') + std::string(128, ']');
  EXPECT_EQ(value_error(deep), "recursion limit exceeded at line 1 column 128");
  std::string objects;
  for (int i = 0; i < 128; ++i) objects += "{\"a\":";
  EXPECT_EQ(value_error(objects), "recursion limit exceeded at line 1 column 636");
}

TEST(TextReader, TreeKeepsOrderRepeatsAndIntegers) {
  auto v = parse_json(R"({"b":1,"a":-2,"b":18446744073709551616,"c":-0,"d":1.0,"e":1e400e})");
  ASSERT_FALSE(v.has_value());
  auto w = parse_json(R"({"b":1,"a":-2,"b":18446744073709551616,"c":-0,"d":1.0,"e":[true,false,null,"\u00e9\ud83d\ude00"]})");
  ASSERT_TRUE(w.has_value()) << w.error().text();
  EXPECT_EQ(to_json(*w),
            "{\"b\":1,\"a\":-2,\"b\":18446744073709551616,\"c\":-0,\"d\":1.0,\"e\":[true,false,null,\"\xc3\xa9\xf0\x9f\x98\x80\"]}");
}

TEST(TextReader, TinyNumbersReadAsZero) {
  auto v = read_json_text<double>("1e-400");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(*v, 0.0);
  auto n = read_json_text<double>("-1e-400");
  ASSERT_TRUE(n.has_value());
  EXPECT_TRUE(std::signbit(*n));
  auto sub = read_json_text<double>("4.9e-324");
  ASSERT_TRUE(sub.has_value());
  EXPECT_EQ(*sub, 5e-324);
  EXPECT_EQ(read_json_text<double>("1e309").error().text(), "number out of range at line 1 column 5");
  EXPECT_EQ(*read_json_text<double>("0.0000000000000000000000000000000000000000000000000001e-300"), 0.0);
}

// Numbers that can be read exactly by a shortcut are; every double read
// is bit for bit what from_chars gives for its token, on either side of
// where the shortcut stops (significands around 2^53 and nineteen digits,
// powers of ten around 22, zeros and signs).
TEST(TextReader, DoublesAsFromChars) {
  std::vector<std::string> tokens = {
      "0.0", "-0.0", "0e5", "-0E-5", "1.5", "-1.50", "0.1", "0.3", "123.456", "1e22", "1e23", "-1e-22", "1e-23",
      "9007199254740992.0", "9007199254740993.0", "9007199254740991e-3", "9007199254740993e-3",
      "1234567890123456789.0", "12345678901234567890.0", "0.000000000000000000001", "4.35e+15", "17e21",
      "123456789e-22", "123456789e-23", "2.2250738585072014e-308", "1.7976931348623157e308", "100.0e-2",
      "0.00000000000000000000000000000000000000000001e44", "5e-324"};
  std::mt19937_64 rng(77);
  for (int i = 0; i < 20000; ++i) {
    // Shortest forms of random doubles, and short decimals with exponents.
    double d;
    std::uint64_t bits = rng();
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
      tokens.emplace_back(buf, r.ptr);
    }
    tokens.push_back(std::to_string(rng() % 100000000) + "." + std::to_string(rng() % 1000) + "e" +
                     std::to_string(static_cast<int>(rng() % 60) - 30));
    tokens.push_back(std::to_string((rng() % 2 ? -1.0 : 1.0) * static_cast<double>(rng() % 2000000) / 997.0));
  }
  for (const auto& t : tokens) {
    double want = 0;
    ASSERT_EQ(std::from_chars(t.data(), t.data() + t.size(), want).ec, std::errc()) << t;
    auto got = read_json_text<double>(t);
    ASSERT_TRUE(got.has_value()) << t << ": " << got.error().text();
    std::uint64_t a, b;
    std::memcpy(&a, &want, sizeof a);
    std::memcpy(&b, &*got, sizeof b);
    EXPECT_EQ(a, b) << t;
  }
}

// A double member reads a plain fraction in one step; everything else
// goes through the general number scanning. Read either way, a text is
// accepted or refused alike, a refusal has the same message and place, and
// a value has the same bits: the double codec against the tree's number,
// which always takes the general way.
std::uint64_t bits_of(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

void expect_doubles_as_tree(const std::string& text) {
  auto tree = parse_json(text);
  const bool list = !text.empty() && text[0] == '[';
  std::vector<double> got;
  std::string error;
  if (list) {
    auto v = read_json_text<std::vector<double>>(text);
    if (v) got = *v;
    else error = v.error().text();
  } else {
    auto v = read_json_text<double>(text);
    if (v) got.push_back(*v);
    else error = v.error().text();
  }
  if (!tree) {
    ASSERT_FALSE(error.empty()) << text << " read as doubles but not as a tree";
    // A value that is no number stops the double reading where the tree
    // goes on; every other refusal is the same.
    if (!error.starts_with("invalid type")) {
      EXPECT_EQ(error, tree.error().text()) << text;
    }
    return;
  }
  std::vector<const JsonValue*> numbers;
  if (list && tree->is_array()) {
    for (const auto& e : tree->as_array()) numbers.push_back(&e);
  } else if (!list) {
    numbers.push_back(&*tree);
  }
  for (const JsonValue* n : numbers)
    if (!n->is_number()) return;  // not a text of doubles
  ASSERT_TRUE(error.empty()) << text << ": " << error;
  ASSERT_EQ(got.size(), numbers.size()) << text;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(bits_of(got[i]), bits_of(numbers[i]->to_double())) << text;
}

TEST(TextReader, PlainFractionsAsTheGeneralWay) {
  std::vector<std::string> tokens = {
      "0.0", "-0.0", "0.5", "-0.5", "1.5", "123.456", "0.1", "0.30000000000000004", "-512.3450351053159",
      "9007199254740992.5", "9007199254740993.0", "900719925474099.3", "1234567890123456789.5",
      "12345678901234567890.12345", "0.0000000000000000000001", "0.00000000000000000000001",
      "0." + std::string(400, '0') + "1", "-0." + std::string(400, '0') + "1", std::string(400, '9') + ".5",
      "1." + std::string(30, '3'), "2.2250738585072014", "1.7976931348623157", "00.5", "01.5", "-01.5", "1.",
      "-1.", ".5", "-.5", "-", "1.2.3", "1.5e3", "1.5E-3", "1.5e", "1.5e+", "1.x", "-x", "1.5x", "0.5-"};
  // Every length of fraction, behind whole parts of every kind, after
  // leading zeros and before a byte that ends no number: up to and past the
  // nineteen digits one step holds and the 2^53 a double holds exactly.
  const std::string fraction = "10203040506070809000102030405";
  for (const std::string whole : {"0", "7", "-0", "-123", "12345678901", "123456789012", "9007199254740993"})
    for (std::size_t len = 1; len <= fraction.size(); ++len) {
      tokens.push_back(whole + "." + fraction.substr(0, len));
      tokens.push_back(whole + ".000000" + fraction.substr(0, len));
      tokens.push_back(whole + "." + fraction.substr(0, len) + "5x");
    }
  std::mt19937_64 rng(11);
  for (int i = 0; i < 5000; ++i) {
    std::string t = rng() % 3 ? "" : "-";
    t += std::to_string(rng() % (rng() % 2 ? 1000 : 100000000000000000ull));
    t += ".";
    std::string frac = std::to_string(rng());
    t += frac.substr(0, 1 + rng() % frac.size());
    tokens.push_back(t);
  }
  for (const auto& t : tokens)
    for (const std::string& text : {t, t + " ", "[" + t + "]", "[" + t + "," + t + "]", "[" + t + " ]", "[" + t + ",1]",
                                    "[" + t + "x]", "[" + t + "e]", "[" + t + "]x", "[" + t, t + "        ",
                                    "[" + t + ",1,2,3,4]", "[" + t + "e5,1,2,3]", "[" + t + ".5,1,2,3]"})
      expect_doubles_as_tree(text);
}

TEST(TextReader, JsonTestSuiteAsDoublesAndAsTree) {
  const std::filesystem::path dir = std::filesystem::path(DRAVO_SHARED_DIR) / "corpus" / "json";
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << "needs the JSONTestSuite files in " << dir;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(e.path().filename().string());
    expect_doubles_as_tree(text);
  }
}

// Whole numbers are read several digits at a time: every length up to
// and past 64 bits, at the end of the text and before what may follow a
// number (near the end and with more text behind it), reads as its digits
// say or fails as out of range.
TEST(TextReader, IntegersOfEveryLength) {
  const std::string digits = "98765432109876543210987";
  for (std::size_t len = 1; len <= digits.size(); ++len) {
    for (const std::string sign : {"", "-"}) {
      const std::string token = sign + digits.substr(0, len);
      std::int64_t want_i = 0;
      std::uint64_t want_u = 0;
      const bool fits_i = std::from_chars(token.data(), token.data() + token.size(), want_i).ec == std::errc();
      const bool fits_u = std::from_chars(token.data(), token.data() + token.size(), want_u).ec == std::errc();
      for (const std::string& text : {token, token + " ", "[" + token + "]", "[" + token + "," + token + "]",
                                      token + "        ", "[" + token + ",1,2,3,4]", "[" + token + "]        "}) {
        const bool list = text[0] == '[';
        if (list) {
          auto got = read_json_text<std::vector<std::int64_t>>(text);
          ASSERT_EQ(got.has_value(), fits_i) << text;
          if (fits_i) {
            EXPECT_EQ(got->front(), want_i) << text;
          }
          continue;
        }
        auto i = read_json_text<std::int64_t>(text);
        ASSERT_EQ(i.has_value(), fits_i) << text;
        if (fits_i) {
          EXPECT_EQ(*i, want_i) << text;
        }
        auto u = read_json_text<std::uint64_t>(text);
        ASSERT_EQ(u.has_value(), fits_u || (fits_i && want_i == 0)) << text;
        if (fits_u) {
          EXPECT_EQ(*u, want_u) << text;
        }
        auto d = read_json_text<double>(text);
        ASSERT_TRUE(d.has_value()) << text;
        double want_d = 0;
        std::from_chars(token.data(), token.data() + token.size(), want_d);
        EXPECT_EQ(*d, want_d) << text;
      }
    }
  }
  // What may not follow or stand inside a number still fails where it did.
  EXPECT_EQ(read_json_text<std::int64_t>("123456789x").error().text(), "trailing characters at line 1 column 10");
  EXPECT_EQ(read_json_text<std::int64_t>("012345678").error().text(), "invalid number at line 1 column 2");
  EXPECT_EQ(read_json_text<std::uint64_t>("-123456789").error().text(),
            "invalid value: integer `-123456789`, expected u64 at line 1 column 10");
  EXPECT_EQ(read_json_text<std::int64_t>("123456789.5").error().text(),
            "invalid type: floating point `123456789.5`, expected i64 at line 1 column 11");
  EXPECT_EQ(*read_json_text<std::int64_t>("-0"), 0);
}

std::string read_string(const std::string& text) {
  auto v = read_json_text<std::string>(text);
  return v ? *v : "error: " + v.error().text();
}

// Strings are scanned a block at a time (a first block, then wider ones,
// then a tail byte by byte); whatever ends a plain stretch (the closing
// quotation mark, an escape, a non-ASCII character, a control byte, a byte
// that starts no character) is found at every offset, in a string that is
// read and in one that is skipped.
TEST(TextReader, StringsEndingAtEveryOffset) {
  auto skipped = [](const std::string& string_text) {
    auto v = read_json_text<sample::Size>(R"({"cx":1,"zz":)" + string_text + R"(,"cy":2})");
    return v ? std::string("ok") : "error: " + v.error().text();
  };
  // Columns in the skipping record are 13 bytes further.
  auto at = [](std::size_t column) { return " at line 1 column " + std::to_string(column); };
  const std::string control = "control character (\\u0000-\\u001F) found while parsing a string";
  for (std::size_t k = 0; k < 200; ++k) {
    const std::string lead(k, 'a');
    EXPECT_EQ(read_string("\"" + lead + "\""), lead) << k;
    EXPECT_EQ(read_string("\"" + lead + "\\n" + lead + "\""), lead + "\n" + lead) << k;
    EXPECT_EQ(read_string("\"" + lead + "\u00e9\u20ac" + lead + "\""),
              lead + "\u00e9\u20ac" + lead)
        << k;
    EXPECT_EQ(read_string("\"" + lead + "\x01" + lead + "\""), "error: " + control + at(k + 2)) << k;
    EXPECT_EQ(read_string("\"" + lead + "\xff" + lead + "\""), "error: invalid unicode code point" + at(k + 2))
        << k;
    EXPECT_EQ(read_string("\"" + lead), "error: EOF while parsing a string" + at(k + 1)) << k;
    EXPECT_EQ(skipped("\"" + lead + "\\\"" + lead + "\""), "ok") << k;
    EXPECT_EQ(skipped("\"" + lead + "\u00e9" + lead + "\""), "ok") << k;
    EXPECT_EQ(skipped("\"" + lead + "\x1f" + lead + "\""), "error: " + control + at(k + 15)) << k;
    EXPECT_EQ(skipped("\"" + lead + "\xc3" + lead + "\""), "error: invalid unicode code point" + at(k + 16))
        << k;
  }
}


// A whole document escaped into one string (a recovery snapshot): long
// escaped texts come out whole, in a tree and in a record, however their
// escapes fall, and a quotation mark behind an even run of backslashes ends
// them.
TEST(TextReader, LongEscapedStrings) {
  const std::string body(3 << 20, 'A');
  // An escape every hundred bytes from the first on, for 2 MiB.
  std::string frequent, frequent_want;
  while (frequent_want.size() < (std::size_t{2} << 20)) {
    frequent += std::string(99, 'c') + "\\n";
    frequent_want += std::string(99, 'c') + "\n";
  }
  struct Case {
    std::string text;  // the string's JSON form, quotes included
    std::string want;
  } cases[] = {
      {"\"" + body + "\\\"" + body + "\"", body + "\"" + body},
      {"\"\\n" + body + "\"", "\n" + body},
      {"\"" + body + "\\\\\"", body + "\\"},
      {"\"" + body + "\\\\\\\"x\\u00e9\"", body + "\\\"x\u00e9"},
      {"\"" + body + "\\t\" ", body + "\t"},
      {"\"" + frequent + "\"", frequent_want},
      {"\"" + frequent + "\\u00e9" + body + "\\/\"", frequent_want + "\u00e9" + body + "/"},
  };
  for (const auto& c : cases) {
    auto tree = parse_json("{\"k\":" + c.text + ",\"n\":1}");
    ASSERT_TRUE(tree.has_value()) << tree.error().text();
    ASSERT_TRUE(tree->as_object()[0].value.is_string());
    EXPECT_TRUE(tree->as_object()[0].value.as_string() == c.want);
    auto list = read_json_text<std::vector<std::string>>("[" + c.text + "," + c.text + "]");
    ASSERT_TRUE(list.has_value()) << list.error().text();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE((*list)[0] == c.want && (*list)[1] == c.want);
  }
  auto open = parse_json("{\"k\":\"" + body + "\\\"");
  ASSERT_FALSE(open.has_value());
  EXPECT_EQ(open.error().text(), "EOF while parsing a string at line 1 column " + std::to_string(body.size() + 8));
}

// A text read into an empty string takes room of its own size, however
// long, plain or escaped (growing an empty string would double its room).
TEST(TextReader, TextsKeptAtTheirSize) {
  for (std::size_t k = 16; k < 80; ++k) {
    const std::string lead(k - 2, 'a');
    const std::pair<std::string, std::size_t> cases[] = {
        {lead + "bc", k},
        {lead + "\\n", k - 1},
        {"\\u00e9" + lead, k},
        {lead + "\u20ac", k + 1},
    };
    for (const auto& [json, size] : cases) {
      auto l = read_json_text<std::vector<std::string>>("[\"" + json + "\",\"" + json + "\"]");
      ASSERT_TRUE(l.has_value()) << json << ": " << l.error().text();
      for (const auto& s : *l) {
        EXPECT_EQ(s.size(), size) << json;
        EXPECT_EQ(s.capacity(), s.size()) << json;
      }
    }
  }
}

// Texts of a few hundred bytes are kept in one pass of their own, which
// hands anything unusual to the general reading: every text comes out, and
// every fault fails, as the tree reads it, wherever it stands, with the text
// going on past it and not, and on either side of the longest such text.
TEST(TextReader, KeptTextsAsTheTreeReadsThem) {
  const std::string bodies[] = {
      "",           "\\n",           "\\\"",         "\\\\",           "\\/",        "\\b\\f\\r\\t",
      "\\u00e9",     "\\ud83d\\ude00", "\u00e9\u20ac",  "\U0001F600",     "\xC2\x80\xDF\xBF", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
      "\\x",         "\\u12",         "\\",            "\x01",           "\x1f",        "\x80",
      "\xC0\x80",     "\xC3(",          "\xE0\x80\x80",   "\xED\xA0\x80",    "\xF0\x9F\x98(", "\xF4\x90\x80\x80",
      "\xF5\x80",     "\xFE",           "\xE2\x82",      "\xC3\\n",        "\xC3\"",      "\xE2\x82\\n\xAC",
  };
  for (const std::size_t k :
       {0u, 1u, 14u, 15u, 16u, 17u, 31u, 33u, 480u, 495u, 496u, 497u, 510u, 511u, 512u, 513u, 600u}) {
    const std::string lead(k, 'a');
    for (const std::string& body : bodies)
      for (const std::string& after : {std::string(), std::string("b"), std::string(40, 'c')})
        for (const std::string& tail : {std::string("]"), std::string(",\"padding after the text\"]")}) {
          const std::string text = "[\"" + lead + body + after + "\"" + tail;
          auto tree = parse_json(text);
          auto typed = read_json_text<std::vector<std::string>>(text);
          if (tree) {
            ASSERT_TRUE(typed.has_value()) << testing::PrintToString(text) << ": " << typed.error().text();
            EXPECT_EQ(typed->front(), tree->as_array()[0].as_string()) << testing::PrintToString(text);
          } else {
            ASSERT_FALSE(typed.has_value()) << testing::PrintToString(text);
            EXPECT_EQ(typed.error().text(), tree.error().text()) << testing::PrintToString(text);
          }
        }
  }
}

// A record whose text member starts out holding text of its own.
struct Titled {
  std::string title = "Untitled deck";
  std::vector<std::string> tags;
};
constexpr auto json_declaration(For<Titled>) {
  return record<Titled>("Titled", field("title", &Titled::title), field("tags", &Titled::tags).defaulted());
}

// A text read into a value's string replaces what it held, decoded where it
// stands: short and long, plain, escaped at every offset and not ASCII, in a
// member with text of its own and in lists read partly on the stack. A
// list of texts that fails half-way fails with the tree's message and place.
TEST(TextReader, TextsReadIntoTheirStrings) {
  for (std::size_t k = 0; k < 40; ++k) {
    const std::string lead(k, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {lead, lead},
        {lead + "\\\"q", lead + "\"q"},
        {"\\n" + lead, "\n" + lead},
        {lead + "\\u00e9" + lead + "\\t", lead + "\u00e9" + lead + "\t"},
        {lead + "\u20ac" + lead, lead + "\u20ac" + lead},
        {"\\ud83d\\ude00" + lead + "\\/", "\U0001F600" + lead + "/"},
    };
    for (const auto& [json, want] : cases) {
      const std::string text = "\"" + json + "\"";
      auto t = read_json_text<Titled>(R"({"title":)" + text + "}");
      ASSERT_TRUE(t.has_value()) << text << ": " << t.error().text();
      EXPECT_EQ(t->title, want) << text;
      std::string list = "[";
      for (int i = 0; i < 20; ++i) list += (i ? "," : "") + text;
      auto l = read_json_text<Titled>(R"({"title":"","tags":)" + list + "]}");
      ASSERT_TRUE(l.has_value()) << list << ": " << l.error().text();
      EXPECT_EQ(l->title, "");
      ASSERT_EQ(l->tags.size(), 20u);
      for (const auto& tag : l->tags) EXPECT_EQ(tag, want) << text;
    }
  }
  // Long escaped texts are decoded where they are kept.
  const std::string body(2 << 20, 'b');
  for (const auto& [json, want] : {std::pair<std::string, std::string>{body + "\\n" + body, body + "\n" + body},
                                   {"\\t" + body + "\\\\", "\t" + body + "\\"}}) {
    auto t = read_json_text<Titled>(R"({"title":")" + json + "\"}");
    ASSERT_TRUE(t.has_value()) << t.error().text();
    EXPECT_TRUE(t->title == want);
  }
  const std::string bads[] = {"\"a\\x\"", "\"a\\u12\"", "\"\xc3(\"", "\"a\x01\"", "\"a\\\"", "3",
                              "\"" + body + "\\n" + body + "\\q\""};
  for (const std::string& bad : bads)
    for (const std::size_t at : {0u, 1u, 5u, 17u, 30u}) {
      std::string list = "[";
      for (std::size_t i = 0; i < at; ++i) list += R"("x\"y",)";
      list += bad + R"(,"z"])";
      auto typed = read_json_text<std::vector<std::string>>(list);
      ASSERT_FALSE(typed.has_value()) << list;
      auto tree = parse_json(list);
      if (!tree) {
        EXPECT_EQ(typed.error().text(), tree.error().text()) << list;
      } else {
        EXPECT_EQ(typed.error().text(), "invalid type: integer `3`, expected a string at line 1 column " +
                                            std::to_string(list.size() - 5))
            << list;
      }
    }
}

}  // namespace
}  // namespace dravo::json
