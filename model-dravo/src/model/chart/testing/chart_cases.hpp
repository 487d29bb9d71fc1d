#pragma once
// Case tables for the chart records: each input is read from JSON text and,
// after parsing it into a tree, from that tree. An outcome is "ok " and the
// canonical JSON written back, or "err " and the message. A text-reading
// failure must carry the reader's position; the table states the message
// without it. `tree` is left empty when both ways give the same outcome.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/testing/json_check.hpp"

namespace dravo::chart_testing {

struct Case {
  std::string input;
  std::string text;
  std::string tree = {};
};

inline std::string without_position(const std::string& s) {
  auto at = s.rfind(" at line ");
  return at == std::string::npos ? s : s.substr(0, at);
}

template <class T>
void check_cases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    std::string text = testing::via_text<T>(c.input);
    if (text.starts_with("err ")) {
      EXPECT_NE(text.find(" at line 1 column "), std::string::npos) << c.input;
    }
    EXPECT_EQ(without_position(text), c.text) << "text reading of " << c.input;
    EXPECT_EQ(testing::via_tree<T>(c.input), c.tree.empty() ? c.text : c.tree) << "tree reading of " << c.input;
  }
}

}  // namespace dravo::chart_testing
