#pragma once
// Test helper: a table of inputs, each read from JSON text and from a parsed
// tree. Both ways must give the expected outcome ("ok " and the canonical
// JSON written back, or "err " and the message); text reading may add the
// position (" at line L column C") to a message. Where the two differ (extra
// array elements are trailing characters to the text reader; a number where
// a name belongs is no value to it), the case gives the text outcome too.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/testing/json_check.hpp"

namespace dravo::timing_testing {

struct Case {
  std::string input;
  std::string want;
  std::string text_want = {};  // when reading text differs from reading a tree
};

inline std::string without_position(std::string s) {
  const auto at = s.rfind(" at line ");
  if (s.starts_with("err ") && at != std::string::npos && s.find(" column ", at) != std::string::npos)
    s.resize(at);
  return s;
}

template <class T>
void check_both_modes(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(testing::via_tree<T>(c.input), c.want) << "tree: " << c.input;
    EXPECT_EQ(without_position(testing::via_text<T>(c.input)), c.text_want.empty() ? c.want : c.text_want)
        << "text: " << c.input;
  }
}

}  // namespace dravo::timing_testing
