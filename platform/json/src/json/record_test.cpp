// Records, unit enumerations, lists and optionals through the sample
// declarations, in both ways of reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "json/detail/names.hpp"
#include "json/json.hpp"
#include "json/sample/sample_types.hpp"

namespace dravo::json {
namespace {

using namespace sample;

// Reads `text` as T by text reading and by tree reading; returns the display
// texts ("ok:" + canonical JSON on success).
template <class T>
std::pair<std::string, std::string> both(std::string_view text) {
  auto show = [](const std::expected<T, JsonError>& v) {
    return v ? "ok:" + to_json(*v) : v.error().text();
  };
  std::string from_text = show(read_json_text<T>(text));
  auto tree = parse_json(text);
  std::string from_tree = tree ? show(read_json_tree<T>(*tree)) : "syntax:" + tree.error().text();
  return {from_text, from_tree};
}

TEST(Record, WritesDeclarationOrderAndRules) {
  Size s{10, 20, std::nullopt, Anchor::Top, 100};
  EXPECT_EQ(to_json(s), R"({"cx":10,"cy":20})");
  s.name = "wide";
  s.anchor = Anchor::Bottom;
  s.zoom = 50;
  EXPECT_EQ(to_json(s), R"({"cx":10,"cy":20,"name":"wide","anchor":"bottom","zoom":50})");
}

TEST(Record, ReadingCases) {
  struct Case {
    std::string_view text;
    const char* text_mode;
    const char* tree_mode;
  } cases[] = {
      {R"({"cy":2,"cx":1})", R"(ok:{"cx":1,"cy":2})", R"(ok:{"cx":1,"cy":2})"},
      {R"({"cx":1,"CY":2,"x":{"deep":[1,{"a":null}]},"cy":3})", R"(ok:{"cx":1,"cy":3})", R"(ok:{"cx":1,"cy":3})"},
      {R"({"cx":1,"cx":1,"cy":2})", "duplicate field `cx` at line 1 column 12", "duplicate field `cx`"},
      // The repeated key is the one expected next in declaration order.
      {R"({"cy":1,"cx":1,"cy":2})", "duplicate field `cy` at line 1 column 19", "duplicate field `cy`"},
      {R"({"cx":1,"cy":2,"name":"a","name":"b"})", "duplicate field `name` at line 1 column 32",
       "duplicate field `name`"},
      // Keys in declaration order, spaced and compact, and a key that only
      // starts like the one expected.
      {R"({ "cx" : 1 , "cy":2,"name" :"n","anchor":"bottom","zoom":5})",
       R"(ok:{"cx":1,"cy":2,"name":"n","anchor":"bottom","zoom":5})",
       R"(ok:{"cx":1,"cy":2,"name":"n","anchor":"bottom","zoom":5})"},
      {R"({"cx":1,"cyy":2,"cy":3})", R"(ok:{"cx":1,"cy":3})", R"(ok:{"cx":1,"cy":3})"},
      {R"({"cx":1,"c":2,"cy":3})", R"(ok:{"cx":1,"cy":3})", R"(ok:{"cx":1,"cy":3})"},
      {R"({"cx":1,"c\u0079":3})", R"(ok:{"cx":1,"cy":3})", R"(ok:{"cx":1,"cy":3})"},
      {R"({"cx":1,"cy")", "EOF while parsing an object at line 1 column 12", "syntax:EOF while parsing an object at line 1 column 12"},
      {"{\"cx\":1\n,\n\"zoom\":3\n}", "missing field `cy` at line 4 column 1", "missing field `cy`"},
      {R"({"cx":1,"cy":2,"name":null,"zoom":7})", R"(ok:{"cx":1,"cy":2,"zoom":7})", R"(ok:{"cx":1,"cy":2,"zoom":7})"},
      {R"({"cx":1,"cy":2,"zoom":null})", "invalid type: null, expected i32 at line 1 column 26",
       "invalid type: null, expected i32"},
      {R"({"cx":1.0,"cy":2})", "invalid type: floating point `1.0`, expected i64 at line 1 column 9",
       "invalid type: floating point `1.0`, expected i64"},
      {R"({"cx":1,"cy":2,"anchor":"Top"})",
       "unknown variant `Top`, expected one of `top`, `middle`, `bottom` at line 1 column 29",
       "unknown variant `Top`, expected one of `top`, `middle`, `bottom`"},
      {R"({"cx":1,"cy":2,"anchor":{"middle":null}})", R"(ok:{"cx":1,"cy":2,"anchor":"middle"})",
       R"(ok:{"cx":1,"cy":2,"anchor":"middle"})"},
      {R"({"cx":1,"cy":2,"anchor":{"middle":1}})", "invalid type: integer `1`, expected unit at line 1 column 35",
       "invalid type: integer `1`, expected unit"},
      {R"({"cx":1,"cy":2,"anchor":{"middle":{}}})", "invalid type: map, expected unit at line 1 column 34",
       R"(ok:{"cx":1,"cy":2,"anchor":"middle"})"},
      {R"({"cx":1,"cy":2,"anchor":{}})", "expected value at line 1 column 26",
       "invalid value: map, expected map with a single key"},
      {R"({"cx":1,"cy":2,"anchor":3})", "expected value at line 1 column 25",
       "invalid type: integer `3`, expected string or map"},
      {"[1,2]", R"(ok:{"cx":1,"cy":2})", R"(ok:{"cx":1,"cy":2})"},
      {"[1,2,\"n\",\"middle\",5]", R"(ok:{"cx":1,"cy":2,"name":"n","anchor":"middle","zoom":5})",
       R"(ok:{"cx":1,"cy":2,"name":"n","anchor":"middle","zoom":5})"},
      {"[1]", "invalid length 1, expected struct Size with 5 elements at line 1 column 3",
       "invalid length 1, expected struct Size with 5 elements"},
      {"[1,2,null,\"top\",100,6]", "trailing characters at line 1 column 21",
       "invalid length 6, expected 5 elements in sequence"},
      {"[1,2,null,\"top\",100,]", "trailing comma at line 1 column 21", "syntax:trailing comma at line 1 column 21"},
      {"null", "invalid type: null, expected struct Size at line 1 column 4", "invalid type: null, expected struct Size"},
      {"\"x\"", "invalid type: string \"x\", expected struct Size at line 1 column 3",
       "invalid type: string \"x\", expected struct Size"},
      {"{}", "missing field `cx` at line 1 column 2", "missing field `cx`"},
      {R"({"cx":4294967296000000000000,"cy":1})",
       "invalid value: integer `4294967296000000000000`, expected i64 at line 1 column 28",
       "invalid value: integer `4294967296000000000000`, expected i64"},
  };
  for (const auto& c : cases) {
    auto [t, j] = both<Size>(c.text);
    EXPECT_EQ(t, c.text_mode) << c.text;
    EXPECT_EQ(j, c.tree_mode) << c.text;
  }
}

// Members in any order, some left out, one given twice or behind a key
// no member has: reading the text takes what reading its tree takes, and
// refuses what that refuses with the same message.
TEST(Record, MembersInEveryOrder) {
  const std::string members[] = {R"("cx":1)", R"("cy":2)", R"("name":"n")", R"("anchor":"bottom")", R"("zoom":5)"};
  std::vector<int> order = {0, 1, 2, 3, 4};
  do {
    for (std::size_t len = 0; len <= order.size(); ++len) {
      std::vector<std::string> keys;
      for (std::size_t i = 0; i < len; ++i) keys.push_back(members[order[i]]);
      std::vector<std::vector<std::string>> variants = {keys};
      if (len > 0) {
        auto twice = keys;
        twice.push_back(keys.front());
        variants.push_back(twice);
        auto unknown = keys;
        unknown.insert(unknown.begin() + static_cast<std::ptrdiff_t>(len / 2), R"("cz":[1,{"cx":2}])");
        variants.push_back(unknown);
      }
      for (const auto& v : variants) {
        std::string text = "{";
        for (std::size_t i = 0; i < v.size(); ++i) text += (i ? "," : "") + v[i];
        text += "}";
        auto [from_text, from_tree] = both<Size>(text);
        if (from_tree.starts_with("ok:"))
          EXPECT_EQ(from_text, from_tree) << text;
        else
          EXPECT_TRUE(from_text.starts_with(from_tree + " at line 1 column ")) << text << ": " << from_text;
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Record, IntegerWidths) {
  EXPECT_EQ(read_json_text<std::uint32_t>("4294967296").error().text(),
            "invalid value: integer `4294967296`, expected u32 at line 1 column 10");
  EXPECT_EQ(read_json_text<std::uint32_t>("-1").error().text(),
            "invalid value: integer `-1`, expected u32 at line 1 column 2");
  EXPECT_EQ(read_json_text<std::uint8_t>("256").error().text(),
            "invalid value: integer `256`, expected u8 at line 1 column 3");
  EXPECT_EQ(*read_json_text<std::int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(read_json_text<std::int64_t>("-9223372036854775809").error().text(),
            "invalid value: integer `-9223372036854775809`, expected i64 at line 1 column 20");
  EXPECT_EQ(*read_json_text<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(read_json_text<std::int32_t>("[1]").error().text(), "invalid type: sequence, expected i32 at line 1 column 0");
  EXPECT_EQ(read_json_text<bool>("1").error().text(), "invalid type: integer `1`, expected a boolean at line 1 column 1");
  EXPECT_EQ(read_json_text<std::string>("true").error().text(),
            "invalid type: boolean `true`, expected a string at line 1 column 4");
  EXPECT_EQ(read_json_text<double>("\"1\"").error().text(),
            "invalid type: string \"1\", expected f64 at line 1 column 3");
  EXPECT_EQ(*read_json_text<double>("5"), 5.0);
  EXPECT_EQ(to_json(*read_json_text<double>("5")), "5.0");
}

TEST(Record, ListsOptionalsPairsArraysMaps) {
  using L = std::vector<std::int32_t>;
  EXPECT_EQ(read_json_text<L>("{}").error().text(), "invalid type: map, expected a sequence at line 1 column 0");
  EXPECT_EQ(read_json_text<L>("null").error().text(), "invalid type: null, expected a sequence at line 1 column 4");
  EXPECT_EQ(read_json_text<L>("[1,2").error().text(), "EOF while parsing a list at line 1 column 4");
  EXPECT_EQ(read_json_text<L>("[1,\"x\"]").error().text(),
            "invalid type: string \"x\", expected i32 at line 1 column 6");
  EXPECT_EQ(to_json(*read_json_text<L>("[]")), "[]");
  using O = std::optional<std::int32_t>;
  EXPECT_EQ(to_json(*read_json_text<O>("null")), "null");
  EXPECT_EQ(read_json_text<O>("nil").error().text(), "expected ident at line 1 column 2");
  using P = std::pair<std::int32_t, std::string>;
  EXPECT_EQ(to_json(*read_json_text<P>("[1,\"a\"]")), "[1,\"a\"]");
  EXPECT_EQ(read_json_text<P>("[1]").error().text(), "invalid length 1, expected a tuple of size 2 at line 1 column 3");
  EXPECT_EQ(read_json_text<P>("{}").error().text(), "invalid type: map, expected a tuple of size 2 at line 1 column 0");
  using A = std::array<double, 4>;
  EXPECT_EQ(read_json_text<A>("[1,2,3]").error().text(),
            "invalid length 3, expected an array of length 4 at line 1 column 7");
  EXPECT_EQ(read_json_text<A>("[1,2,3,4,5]").error().text(), "trailing characters at line 1 column 10");
  EXPECT_EQ(read_json_tree<A>(*parse_json("[1,2,3,4,5]")).error().text(),
            "invalid length 5, expected 4 elements in sequence");
  using M = std::map<std::string, std::int32_t>;
  EXPECT_EQ(to_json(*read_json_text<M>(R"({"b":1,"a":2,"b":3})")), R"({"a":2,"b":3})");
  EXPECT_EQ(to_json(*read_json_tree<M>(*parse_json(R"({"a":1,"a":2})"))), R"({"a":2})");
  EXPECT_EQ(read_json_text<M>("[]").error().text(), "invalid type: sequence, expected a map at line 1 column 0");
}

// Lists of every length around the part of a list read before it is made,
// with a failure at each element placed where it is.
TEST(Record, ListsOfEveryLength) {
  for (std::size_t n = 0; n <= 40; ++n) {
    std::vector<std::string> words;
    std::string text = "[";
    for (std::size_t i = 0; i < n; ++i) {
      words.push_back("a word long enough to be held apart " + std::to_string(i));
      text += (i ? ",\"" : "\"") + words.back() + "\"";
    }
    text += "]";
    auto v = read_json_text<std::vector<std::string>>(text);
    ASSERT_TRUE(v.has_value()) << v.error().text();
    EXPECT_EQ(*v, words);
    EXPECT_EQ(to_json(*v), text);
    for (std::size_t bad = 0; bad < n; ++bad) {
      std::string sizes = "[";
      std::size_t column = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (i) sizes += ",";
        sizes += i == bad ? R"({"cx":1,"cx":2})" : R"({"cx":1,"cy":2})";
        if (i == bad) column = sizes.size();
      }
      sizes += "]";
      EXPECT_EQ(read_json_text<std::vector<Size>>(sizes).error().text(),
                "duplicate field `cx` at line 1 column " + std::to_string(column - 3))
          << n << " " << bad;
      std::string ints = "[";
      for (std::size_t i = 0; i < n; ++i) ints += std::string(i ? "," : "") + (i == bad ? "-1" : "7");
      EXPECT_EQ(read_json_text<std::vector<std::uint32_t>>(ints + "]").error().text(),
                "invalid value: integer `-1`, expected u32 at line 1 column " + std::to_string(2 * bad + 3))
          << n << " " << bad;
    }
  }
}

// Lists of one kind one after another in a text, longer, shorter, as long
// as and empty after the one before: each read whole, a short one into a
// list of its size, and a failure in any element of any of them placed
// where it is.
TEST(Record, ListsAfterListsOfOtherLengths) {
  const std::vector<std::size_t> lengths = {2, 2, 1, 3, 0, 4, 40, 1, 17, 16, 0, 0, 5, 5, 6};
  auto text_of = [&](std::size_t bad_list, std::size_t bad_at, std::size_t& column) {
    std::string text = "[";
    for (std::size_t l = 0; l < lengths.size(); ++l) {
      text += l ? ",[" : "[";
      for (std::size_t i = 0; i < lengths[l]; ++i) {
        if (i) text += ",";
        const bool bad = l == bad_list && i == bad_at;
        text += bad ? R"({"cx":1,"cx":2})" : R"({"cx":)" + std::to_string(l) + R"(,"cy":)" + std::to_string(i) + "}";
        if (bad) column = text.size();
      }
      text += "]";
    }
    return text + "]";
  };
  std::size_t unused = 0;
  const std::string text = text_of(lengths.size(), 0, unused);
  auto v = read_json_text<std::vector<std::vector<Size>>>(text);
  ASSERT_TRUE(v.has_value()) << v.error().text();
  ASSERT_EQ(v->size(), lengths.size());
  for (std::size_t l = 0; l < lengths.size(); ++l) {
    ASSERT_EQ((*v)[l].size(), lengths[l]) << l;
    for (std::size_t i = 0; i < lengths[l]; ++i) {
      EXPECT_EQ((*v)[l][i].cx, static_cast<std::int64_t>(l));
      EXPECT_EQ((*v)[l][i].cy, static_cast<std::int64_t>(i));
    }
    // A short list, whether shorter or longer than the one before, holds
    // no room beyond its elements.
    if (lengths[l] < 16) {
      EXPECT_EQ((*v)[l].capacity(), lengths[l]) << l;
    }
  }
  EXPECT_EQ(to_json(*v), text);
  for (std::size_t l = 0; l < lengths.size(); ++l) {
    for (std::size_t bad = 0; bad < lengths[l]; ++bad) {
      std::size_t column = 0;
      const std::string broken = text_of(l, bad, column);
      EXPECT_EQ(read_json_text<std::vector<std::vector<Size>>>(broken).error().text(),
                "duplicate field `cx` at line 1 column " + std::to_string(column - 3))
          << l << " " << bad;
    }
  }
  // A list cut short after a longer one: the end of the text is met there.
  EXPECT_EQ(read_json_text<std::vector<std::vector<Size>>>(R"([[{"cx":1,"cy":2},{"cx":1,"cy":2}],[{"cx":1,"cy":2})")
                .error()
                .text(),
            "EOF while parsing a list at line 1 column 51");
  // Texts, read the same way, in lists of the same lengths.
  std::string texts = "[";
  for (std::size_t l = 0; l < lengths.size(); ++l) {
    texts += l ? ",[" : "[";
    for (std::size_t i = 0; i < lengths[l]; ++i)
      texts += (i ? ",\"" : "\"") + std::string(20 + l, 'a') + "\\n" + std::to_string(i) + "\"";
    texts += "]";
  }
  texts += "]";
  auto t = read_json_text<std::vector<std::vector<std::string>>>(texts);
  ASSERT_TRUE(t.has_value()) << t.error().text();
  ASSERT_EQ(t->size(), lengths.size());
  for (std::size_t l = 0; l < lengths.size(); ++l) {
    ASSERT_EQ((*t)[l].size(), lengths[l]) << l;
    for (std::size_t i = 0; i < lengths[l]; ++i)
      EXPECT_EQ((*t)[l][i], std::string(20 + l, 'a') + "\n" + std::to_string(i));
    if (lengths[l] < 16) {
      EXPECT_EQ((*t)[l].capacity(), lengths[l]) << l;
    }
  }
  EXPECT_EQ(to_json(*t), texts);
}

// Looking a name up through its table finds what looking at each
// name in turn finds: the first of equal names, nothing for a name absent.
TEST(Record, NamesFoundThroughTheirTable) {
  static constexpr std::array<std::string_view, 9> names = {"right", "left", "b", "", "ab", "left", "aa", "Left", "é"};
  static constexpr auto table = detail::name_table(names);
  const std::string_view probes[] = {"right", "left", "b", "", "ab", "aa", "Left", "é", "a", "lef", "lefts", "c",
                                     "zz", "rightt", "\xff", "LEFT"};
  for (std::string_view p : probes)
    EXPECT_EQ(detail::find_variant(names, table, p), detail::find_variant(names, p)) << p;
  EXPECT_EQ(detail::find_variant(names, table, "left"), 1u);
  EXPECT_EQ(detail::find_variant(names, table, "a"), names.size());

  // Names alike in length and in their first, middle and last bytes share
  // a place in the table and stand one after another from it.
  static constexpr std::array<std::string_view, 12> alike = {"xaQax", "xbQbx", "xcQcx", "xaQbx", "xbQax", "xcQax",
                                                             "xaQcx", "xbQcx", "xcQbx", "yaQay", "xaQax", "x"};
  static constexpr auto alike_table = detail::name_table(alike);
  const std::string_view alike_probes[] = {"xaQax", "xbQbx", "xcQbx", "yaQay", "x", "xdQdx", "xaQay", "", "xQx"};
  for (std::string_view p : alike_probes)
    EXPECT_EQ(detail::find_variant(alike, alike_table, p), detail::find_variant(alike, p)) << p;
  EXPECT_EQ(detail::find_variant(alike, alike_table, "xaQax"), 0u);
}

// Members named by the first 1 to 17 letters of one text: names of whole
// words, of words and a part, and of less than a word.
struct Lengths {
  int m1 = 0, m2 = 0, m3 = 0, m4 = 0, m5 = 0, m6 = 0, m7 = 0, m8 = 0, m9 = 0, m10 = 0, m11 = 0, m12 = 0, m13 = 0,
      m14 = 0, m15 = 0, m16 = 0, m17 = 0;
};
constexpr auto json_declaration(For<Lengths>) {
  return record<Lengths>(
      "Lengths", field("a", &Lengths::m1).defaulted(), field("ab", &Lengths::m2).defaulted(),
      field("abc", &Lengths::m3).defaulted(), field("abcd", &Lengths::m4).defaulted(),
      field("abcde", &Lengths::m5).defaulted(), field("abcdef", &Lengths::m6).defaulted(),
      field("abcdefg", &Lengths::m7).defaulted(), field("abcdefgh", &Lengths::m8).defaulted(),
      field("abcdefghi", &Lengths::m9).defaulted(), field("abcdefghij", &Lengths::m10).defaulted(),
      field("abcdefghijk", &Lengths::m11).defaulted(), field("abcdefghijkl", &Lengths::m12).defaulted(),
      field("abcdefghijklm", &Lengths::m13).defaulted(), field("abcdefghijklmn", &Lengths::m14).defaulted(),
      field("abcdefghijklmno", &Lengths::m15).defaulted(), field("abcdefghijklmnop", &Lengths::m16).defaulted(),
      field("abcdefghijklmnopq", &Lengths::m17).defaulted());
}

// A key names a member only when every one of its bytes is the name's: a
// key one byte away from a name, first, after other keys or after the
// members before it, is an unknown key, as tree reading has it.
TEST(Record, KeysMatchedByEveryByte) {
  const std::string letters = "abcdefghijklmnopq";
  for (std::size_t len = 1; len <= letters.size(); ++len) {
    const std::string name = letters.substr(0, len);
    std::vector<std::string> keys = {name};
    for (std::size_t at = 0; at < len; ++at) {
      std::string key = name;
      key[at] = 'Z';
      keys.push_back(key);
    }
    for (const std::string& key : keys) {
      const std::string member = "\"" + key + "\":7";
      std::vector<std::string> texts = {"{" + member + "}", "{\"zz\":1," + member + "}", "{" + member + ",\"yy\":2}"};
      if (len > 2) texts.push_back("{\"a\":0,\"ab\":0," + member + "}");
      for (const std::string& text : texts) {
        const auto [from_text, from_tree] = both<Lengths>(text);
        EXPECT_EQ(from_text, from_tree) << text;
        EXPECT_EQ(from_text.find(":7") != std::string::npos, key == name) << text;
      }
    }
  }
}

TEST(Record, UnitEnumNames) {
  EXPECT_EQ(read_json_text<Side>("\"x\"").error().text(), "unknown variant `x`, expected `left` or `right` at line 1 column 3");
  EXPECT_EQ(read_json_text<Side>("null").error().text(), "expected value at line 1 column 1");
  EXPECT_EQ(read_json_text<Side>("{\"left\":null,}").error().text(), "expected value at line 1 column 12");
  EXPECT_EQ(read_json_text<Side>("{\"left\"").error().text(), "EOF while parsing an object at line 1 column 7");
  EXPECT_EQ(read_json_text<Side>("{\"left\":null").error().text(), "EOF while parsing an object at line 1 column 12");
  EXPECT_EQ(read_json_text<Side>("{1:null}").error().text(), "key must be a string at line 1 column 2");
  EXPECT_EQ(to_json(*read_json_text<Side>(" {\"right\" : null } ")), "\"right\"");

  // A short list of names is compared in place with the text that stands
  // next; a text that only begins or ends like a name, an escaped name and
  // a name cut short by the end of the input are read in full as before.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("left")", R"("left")"},
      {R"( "right")", R"("right")"},
      {R"("l\u0065ft")", R"("left")"},
      {R"("lef")", "unknown variant `lef`, expected `left` or `right` at line 1 column 5"},
      {R"("leftx")", "unknown variant `leftx`, expected `left` or `right` at line 1 column 7"},
      {R"("left)", "EOF while parsing a string at line 1 column 5"},
      {R"("right"x)", "trailing characters at line 1 column 8"},
  };
  for (const auto& [text, expected] : cases) {
    auto v = read_json_text<Side>(text);
    EXPECT_EQ(v ? to_json(*v) : v.error().text(), expected) << text;
  }
}

TEST(Record, SkipsDeepUnknownValuesWithoutRecursion) {
  constexpr int kDepth = 1000000;
  std::string text = R"({"cx":1,"junk":)" + std::string(kDepth, '[') + std::string(kDepth, ']') + R"(,"cy":2})";
  auto v = read_json_text<Size>(text);
  ASSERT_TRUE(v.has_value()) << v.error().text();
  EXPECT_EQ(v->cy, 2);
  std::string bad = R"({"cx":1,"junk":)" + std::string(1000, '[') + "}";
  EXPECT_EQ(read_json_text<Size>(bad).error().text(), "expected value at line 1 column 1016");
}

}  // namespace
}  // namespace dravo::json
