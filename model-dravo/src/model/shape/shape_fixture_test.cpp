// A shape list holding every kind, in its written form, read back by both
// ways of reading; and the depth to which groups nest in outside input.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "model/shape/shape.hpp"

namespace dravo {
namespace {

// Tests run from the repository root.
std::string read_fixture(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

constexpr const char* kAllKinds = "model-dravo/src/model/shape/testdata/all_kinds.json";

TEST(ShapeFixture, EveryKindRoundTripsByteForByte) {
  std::string text = read_fixture(kAllKinds);
  ASSERT_FALSE(text.empty()) << kAllKinds;

  auto from_text = json::read_json_text<std::vector<Shape>>(text);
  ASSERT_TRUE(from_text) << from_text.error().text();
  EXPECT_EQ(json::to_json(*from_text), text);

  auto tree = json::parse_json(text);
  ASSERT_TRUE(tree) << tree.error().text();
  auto from_tree = json::read_json_tree<std::vector<Shape>>(*tree);
  ASSERT_TRUE(from_tree) << from_tree.error().text();
  EXPECT_EQ(json::to_json(*from_tree), text);
  EXPECT_EQ(*from_tree, *from_text);
}

TEST(ShapeFixture, HoldsWhatItClaims) {
  auto shapes = json::read_json_text<std::vector<Shape>>(read_fixture(kAllKinds));
  ASSERT_TRUE(shapes) << shapes.error().text();
  std::set<std::size_t> kinds;
  for (const Shape& s : *shapes) kinds.insert(s.kind.index());
  EXPECT_EQ(kinds.size(), std::variant_size_v<ShapeKind::variant>);

  const auto& a = std::get<ShapeKind::Auto>((*shapes)[0].kind);
  EXPECT_EQ(a.geometry.kind, PresetKind::custom);
  EXPECT_EQ(a.adjust.size(), 2u);
  ASSERT_TRUE(a.text);
  std::set<std::size_t> fields;
  int links = 0;
  for (const auto& p : a.text->paragraphs)
    for (const auto& r : p.runs) {
      if (r.field) fields.insert((*r.field)->index());
      links += r.hyperlink.has_value();
    }
  EXPECT_EQ(fields.size(), 3u);
  EXPECT_EQ(links, 2);

  EXPECT_NE(std::get<ShapeKind::Picture>((*shapes)[1].kind).props, PictureProps{});

  // Three groups, one inside the other.
  const Shape* g = &(*shapes)[2];
  for (int depth = 0; depth < 3; ++depth) {
    ASSERT_TRUE(std::holds_alternative<ShapeKind::Group>(g->kind)) << depth;
    g = &std::get<ShapeKind::Group>(g->kind).children.front();
  }
  EXPECT_TRUE(std::holds_alternative<ShapeKind::Auto>(g->kind));

  const auto& c = std::get<Connector>((*shapes)[3].kind);
  EXPECT_TRUE(c.start && c.end);
  EXPECT_FALSE(c.head.is_plain() || c.tail.is_plain());

  const auto& t = std::get<Table>((*shapes)[4].kind);
  EXPECT_EQ(t.cells[0][0].row_span, 2u);
  EXPECT_EQ(t.cells[0][0].col_span, 2u);
  EXPECT_TRUE(t.cells[1][1].covered);
  EXPECT_FALSE(cell_borders_is_empty(t.cells[0][0].borders));
}

// `levels` groups, each the only child of the one around it.
std::string nested_groups(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i)
    s += R"({"id":1,"transform":{"x":0,"y":0,"w":1,"h":1},"kind":{"kind":"group","value":{"children":[)";
  for (int i = 0; i < levels; ++i) s += "]}}}";
  return s;
}

std::string nested_groups_value_first(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"id":1,"transform":[0,0,1,1],"kind":{"value":{"children":[)";
  for (int i = 0; i < levels; ++i) s += R"(]},"kind":"group"}})";
  return s;
}

// Each group takes four levels of JSON nesting, and the reader allows 127:
// 31 groups read and write back, 32 are refused, and a far deeper text is
// refused as cleanly, without running out of stack.
TEST(ShapeNesting, BoundedByTheReadersDepthLimit) {
  for (auto make : {&nested_groups, &nested_groups_value_first}) {
    std::string ok = make(31);
    auto text = json::read_json_text<Shape>(ok);
    ASSERT_TRUE(text) << text.error().text();
    auto again = json::read_json_text<Shape>(json::to_json(*text));
    ASSERT_TRUE(again) << again.error().text();
    EXPECT_EQ(*again, *text);
    auto tree = json::parse_json(ok);
    ASSERT_TRUE(tree) << tree.error().text();
    auto from_tree = json::read_json_tree<Shape>(*tree);
    ASSERT_TRUE(from_tree) << from_tree.error().text();
    EXPECT_EQ(*from_tree, *text);

    for (int levels : {32, 100000}) {
      std::string deep = make(levels);
      auto refused = json::read_json_text<Shape>(deep);
      ASSERT_FALSE(refused) << levels;
      EXPECT_EQ(refused.error().message, "recursion limit exceeded") << levels;
      auto deep_tree = json::parse_json(deep);
      ASSERT_FALSE(deep_tree) << levels;
      EXPECT_EQ(deep_tree.error().message, "recursion limit exceeded") << levels;
    }
  }
}

}  // namespace
}  // namespace dravo
