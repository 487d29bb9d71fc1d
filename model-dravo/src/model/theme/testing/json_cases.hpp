#pragma once
// Case tables for JSON forms: each input is read both straight from its text
// and from a parsed tree, and the result is either the canonical JSON the
// value writes back or the reading error's message.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/json.hpp"

namespace dravo::testing {

struct JsonCase {
  JsonCase(std::string_view in, std::string_view out, std::string_view out_tree = "=")
      : input(in), text(out), tree(out_tree) {}

  std::string input;
  std::string text;        // written-back JSON, or the error message without its position
  std::string tree;        // the same for tree reading; "=" when equal to `text`
};

// Canonical JSON or the message. A text-reading error must carry a position,
// which is stripped so that both ways of reading compare alike.
template <class T>
std::string outcome_from_text(std::string_view input) {
  auto v = json::read_json_text<T>(input);
  if (v) return json::to_json(*v);
  const json::JsonError& e = v.error();
  EXPECT_TRUE(e.has_position) << "text reading error without position: " << e.message << " for " << input;
  return e.message;
}

template <class T>
std::string outcome_from_tree(std::string_view input) {
  auto tree = json::parse_json(input);
  if (!tree) return "unparsable: " + tree.error().text();
  auto v = json::read_json_tree<T>(*tree);
  if (v) return json::to_json(*v);
  EXPECT_FALSE(v.error().has_position);
  return v.error().message;
}

template <class T, std::size_t N>
void check_cases(const JsonCase (&cases)[N]) {
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(outcome_from_text<T>(c.input), c.text) << "text reading";
    const std::string& tree = c.tree == "=" ? c.text : c.tree;
    EXPECT_EQ(outcome_from_tree<T>(c.input), tree) << "tree reading";
  }
}

// The value that reading the text gives; fails the test when it does not read.
template <class T>
T read_ok(std::string_view input) {
  auto v = json::read_json_text<T>(input);
  EXPECT_TRUE(v.has_value()) << input << ": " << (v ? std::string() : v.error().text());
  return v ? *v : T{};
}

}  // namespace dravo::testing
