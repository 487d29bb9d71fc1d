// A "load" request in the form the front end writes, {"type":"load",
// "presentation":...}, whose document is read straight from the text: it
// must read exactly as the same request read through its tree (the tag
// given last), and fail with the same message, position included, in every
// case where that reading fails.
#include "core/request/request_json.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "json/json.hpp"

namespace dravo::core {
namespace {

std::string fixture() {
  std::ifstream f(std::string(DRAVO_SOURCE_DIR) + "/model-dravo/src/model/presentation/testdata/full_document_shapes.json",
                  std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  std::string text = s.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string read(std::string_view text) {
  auto r = read_request(text);
  if (!r) return "err " + r.error().text();
  return "ok " + request_to_json(*r);
}

// The document with its first `from` replaced by `to`.
std::string edited(std::string doc, std::string_view from, std::string_view to) {
  auto at = doc.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) doc.replace(at, from.size(), to);
  return doc;
}

std::string front_end_form(const std::string& doc) { return R"({"type":"load","presentation":)" + doc + "}"; }
std::string tag_last_form(const std::string& doc) { return R"({"presentation":)" + doc + R"(,"type":"load"})"; }

constexpr std::string_view kFirst = R"({"slideSize":)";
constexpr std::string_view kWidth = R"("width":9144000)";
constexpr std::string_view kTransform = R"("transform":{"x":1,"y":2,"w":3,"h":4})";

std::string unknown_first(std::string_view value) {
  return R"({"zz":)" + std::string(value) + "," + std::string(kFirst.substr(1));
}

TEST(LoadRequest, ReadsAsThroughItsTree) {
  const std::string doc = fixture();
  ASSERT_FALSE(doc.empty());
  const std::string nested_124 = std::string(124, '[') + std::string(124, ']');
  const std::string cases[] = {
      doc,
      edited(doc, kFirst, unknown_first("-0")),
      edited(doc, kFirst, unknown_first("18446744073709551616123")),
      edited(doc, kFirst, unknown_first("[1e300,{\"a\":\"\\u00e9\"}]")),
      edited(doc, kFirst, unknown_first(nested_124)),
      edited(doc, kTransform, R"("transform":{"x":1,"y":2,"w":3,"h":4,"rot":-0})"),
      edited(doc, kTransform, R"("transform":{"x":1,"y":2,"w":3,"h":4,"rot":100000000000000000000})"),
      edited(doc, kTransform, R"("transform":{"x":-9223372036854775808,"y":2,"w":3,"h":4})"),
  };
  for (const auto& d : cases) {
    std::string want = read(tag_last_form(d));
    EXPECT_TRUE(want.starts_with("ok ")) << want;
    EXPECT_EQ(read(front_end_form(d)), want);
  }
  // Whitespace between the members, and the escaped tag.
  EXPECT_EQ(read(" {\n \"type\" : \"load\" ,\n \"presentation\" :\n" + doc + "\n}\n "), read(tag_last_form(doc)));
  EXPECT_EQ(read(R"({"type":"lo\u0061d","presentation":)" + doc + "}"), read(tag_last_form(doc)));
  std::string extra = front_end_form(doc);
  extra.insert(extra.size() - 1, R"(,"extra":[1,2])");
  EXPECT_EQ(read(extra), read(tag_last_form(doc)));
}

TEST(LoadRequest, FailsAsThroughItsTree) {
  const std::string doc = fixture();
  ASSERT_FALSE(doc.empty());
  const std::string text = front_end_form(doc);
  struct Case {
    std::string text;
    std::string want;
  } cases[] = {
      // Refused by parsing the tree, skipped values included.
      {front_end_form(edited(doc, kFirst, unknown_first("1e400"))), "err number out of range at line 1 column 41"},
      {front_end_form(edited(doc, kFirst, unknown_first(std::string(126, '[') + std::string(126, ']')))),
       "err recursion limit exceeded at line 1 column 162"},
      {front_end_form(edited(doc, kTransform,
                             R"("transform":{"x":1,"y":2,"w":3,"h":4,"q":)" + std::string(121, '[') +
                                 std::string(121, ']') + "}")),
       "err recursion limit exceeded at line 1 column 311"},
      // Refused by reading the tree: integers of the floating-point class.
      {front_end_form(edited(doc, kWidth, R"("width":-0)")), "err invalid type: floating point `-0.0`, expected i64"},
      {front_end_form(edited(doc, kWidth, R"("width":18446744073709551616)")),
       "err invalid type: floating point `1.8446744073709552e+19`, expected i64"},
      {front_end_form(edited(doc, R"("durationMs":700)", R"("durationMs":-0)")),
       "err invalid type: floating point `-0.0`, expected u32"},
      // A failure of the document is reported although a syntax error follows.
      {front_end_form(edited(doc, kWidth, R"("width":"x")")) + "x", "err invalid type: string \"x\", expected i64"},
      {front_end_form(R"({"slideSize":{"width":1}})"), "err missing field `height`"},
      {text.substr(0, text.size() - 1) + R"(,"presentation":{}})", "err duplicate field `presentation`"},
      {text + " x", "err trailing characters at line 1 column " + std::to_string(text.size() + 2)},
      {text.substr(0, text.size() - 1), "err EOF while parsing an object at line 1 column " +
                                            std::to_string(text.size() - 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.want) << c.text.substr(0, 80);
}

// The document with edits at places drawn from a fixed sequence: digits
// turned into minus zero or huge numbers, values wrapped in deep nesting,
// bytes dropped or replaced by structural ones. Whatever the edit, the
// front end's form reads as the tree does: the same document, or the same
// failure (a position moved by the tag's place only).
TEST(LoadRequest, EditedDocumentsReadAsThroughTheTree) {
  const std::string doc = fixture();
  ASSERT_FALSE(doc.empty());
  // The tag first moves the document 14 bytes to the right.
  constexpr std::size_t kShift = 14;
  std::mt19937 rng(20);
  const std::string_view inserts[] = {"-0", "1e400", "18446744073709551616", "-9223372036854775809",
                                      "0.5", "\\u00e9", "\"", ",", "[", "{", "}", ":", "null"};
  for (int round = 0; round < 400; ++round) {
    std::string d = doc;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      std::size_t at = rng() % d.size();
      switch (rng() % 4) {
        case 0: d.insert(at, inserts[rng() % std::size(inserts)]); break;
        case 1: d.erase(at, 1 + rng() % 3); break;
        case 2: {
          // A number's digits become another number.
          std::size_t digit = d.find_first_of("0123456789", at);
          if (digit != std::string::npos) d.replace(digit, 1, inserts[rng() % 4]);
          break;
        }
        default: {
          // Deep nesting under a key no record has.
          std::size_t brace = d.find('{', at);
          int levels = 110 + static_cast<int>(rng() % 20);
          if (brace != std::string::npos)
            d.insert(brace + 1, R"("zz":)" + std::string(levels, '[') + std::string(levels, ']') + ",");
          break;
        }
      }
    }
    // Only a document that is still one whole value stands alike in both
    // forms; one that an edit ends early or leaves open runs into what
    // follows it, and that differs.
    if (auto whole = json::parse_json(d); !whole) {
      const auto& e = whole.error();
      if (!e.has_position || e.column >= d.size() || e.message.starts_with("EOF") ||
          e.message == "trailing characters")
        continue;
    }
    auto front = read_request(front_end_form(d));
    auto tree = read_request(tag_last_form(d));
    ASSERT_EQ(front.has_value(), tree.has_value()) << "round " << round;
    if (front) {
      EXPECT_EQ(request_to_json(*front), request_to_json(*tree)) << "round " << round;
      continue;
    }
    const auto& f = front.error();
    const auto& t = tree.error();
    EXPECT_EQ(f.message, t.message) << "round " << round;
    EXPECT_EQ(f.has_position, t.has_position) << "round " << round;
    if (f.has_position && t.has_position && f.line == 1 && t.line == 1 && t.column > 16 &&
        t.column <= 16 + d.size()) {
      EXPECT_EQ(f.column, t.column + kShift) << "round " << round << " " << f.message;
    }
  }
}

}  // namespace
}  // namespace dravo::core
