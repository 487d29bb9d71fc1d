/*
 * Runs both label tests over one table, so each row shows whether they agree on a label.
 */
#include "shell/session/labels.hpp"

#include <gtest/gtest.h>

namespace dravo::shell {
namespace {

TEST(WindowLabels, DocumentAndCreatableLabels) {
  struct Case {
    const char* label;
    bool document;
    bool creatable;
  };
  // "doc-x" counts as a document window but may not be created, and the valid audience labels are
  // the reverse. "Main" and "main " show that case and a trailing space count.
  const Case cases[] = {
      {"main", true, true},          {"doc-1", true, true},        {"doc-42", true, true},
      {"doc-", false, false},        {"doc", false, false},        {"doc-x", true, false},
      {"audience", false, true},     {"audience-main", false, true}, {"audience-doc-3", false, true},
      {"audience-", false, false},   {"audience-audience", false, false}, {"Main", false, false},
      {"main ", false, false},       {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_document_window_label(c.label), c.document) << c.label;
    EXPECT_EQ(is_window_label(c.label), c.creatable) << c.label;
  }
}

}  // namespace
}  // namespace dravo::shell
