#pragma once
// Test tables for JSON forms: each case gives an input and what each way of
// reading it yields, "ok " and the canonical JSON written back, or "err "
// and the message. Text reading must place every error (line and column);
// the table holds the message alone, and `Case::same` marks a tree result
// equal to the text result.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace dravo::testing {

struct Case {
  static constexpr std::string_view same = "=";
  std::string_view input;
  std::string_view text;
  std::string_view tree = same;
};

template <class T>
std::string read_text_result(std::string_view input) {
  auto v = json::read_json_text<T>(input);
  if (v) return "ok " + json::to_json(*v);
  if (!v.error().has_position) return "err (no position) " + v.error().message;
  return "err " + v.error().message;
}

template <class T>
std::string read_tree_result(std::string_view input) {
  auto tree = json::parse_json(input);
  if (!tree) return "syntax " + tree.error().message;
  auto v = json::read_json_tree<T>(*tree);
  if (v) return "ok " + json::to_json(*v);
  if (v.error().has_position) return "err (with position) " + v.error().message;
  return "err " + v.error().message;
}

template <class T>
void check_cases(std::span<const Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    EXPECT_EQ(read_text_result<T>(c.input), c.text) << "text reading";
    std::string_view tree = c.tree == Case::same ? c.text : c.tree;
    EXPECT_EQ(read_tree_result<T>(c.input), tree) << "tree reading";
  }
}

// Every written form reads back, by both ways, as the same value.
template <class T>
void check_round_trip(const T& v) {
  std::string once = json::to_json(v);
  SCOPED_TRACE(once);
  auto text = json::read_json_text<T>(once);
  ASSERT_TRUE(text) << text.error().text();
  EXPECT_EQ(*text, v);
  auto tree = json::parse_json(once);
  ASSERT_TRUE(tree);
  auto from_tree = json::read_json_tree<T>(*tree);
  ASSERT_TRUE(from_tree) << from_tree.error().text();
  EXPECT_EQ(*from_tree, v);
}

}  // namespace dravo::testing
