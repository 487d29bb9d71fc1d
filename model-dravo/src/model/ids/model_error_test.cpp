/*
 * Pins the exact wording of error messages and of the node id debug form, building errors through
 * the same factories that callers use.
 */
#include "model/ids/model_error.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dravo {
namespace {

TEST(ModelError, DisplayTexts) {
  struct Case {
    ModelError error;
    std::string_view want;
  };
  const std::vector<Case> cases = {
      {ModelError::unknown_slide(7), "unknown slide NodeId(7)"},
      {ModelError::invalid_slide(3, "m"), "invalid slide NodeId(3): m"},
      {ModelError::slide_index_out_of_range(5, 3), "slide index 5 out of range (0..3)"},
      {ModelError::slide_index_out_of_range(0, 0), "slide index 0 out of range (0..0)"},
      {ModelError::invalid_layouts("layout 2 has no master"), "invalid layouts: layout 2 has no master"},
      {ModelError::invalid_sections("section 1 is empty"), "invalid sections: section 1 is empty"},
      {ModelError::unknown_slide(18446744073709551615u), "unknown slide NodeId(18446744073709551615)"},
      {ModelError::snapshot_json({"missing field `slides`", false, 0, 0}),
       "presentation snapshot JSON: missing field `slides`"},
      {ModelError::snapshot_json({"expected value", true, 1, 4}),
       "presentation snapshot JSON: expected value at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(model_error_message(c.error), c.want);
}

TEST(NodeId, DebugForm) {
  EXPECT_EQ(node_id_debug(0), "NodeId(0)");
  EXPECT_EQ(node_id_debug(42), "NodeId(42)");
}

}  // namespace
}  // namespace dravo
