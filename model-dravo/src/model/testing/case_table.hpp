#pragma once
// A table of inputs, each read both ways. `tree` is what tree reading gives
// ("ok " and the canonical JSON, or "err " and the message); text reading
// gives the same with the failure's position on line 1 (`column`) appended,
// unless `text` states its own outcome.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/testing/json_check.hpp"

namespace dravo::testing {

struct Case {
  std::string input;
  std::string tree;
  int column = 0;
  std::string text = {};
};

inline std::string text_outcome(const Case& c) {
  if (!c.text.empty()) return c.text;
  if (c.tree.starts_with("err ")) return c.tree + " at line 1 column " + std::to_string(c.column);
  return c.tree;
}

template <class T>
void check_cases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(via_tree<T>(c.input), c.tree) << c.input;
    EXPECT_EQ(via_text<T>(c.input), text_outcome(c)) << c.input;
  }
}

}  // namespace dravo::testing
