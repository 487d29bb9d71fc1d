// Sections: a name and the ids of their slides, read both ways.
#include <gtest/gtest.h>

#include "model/section/section.hpp"
#include "model/testing/case_table.hpp"

namespace dravo {
namespace {

TEST(SectionJson, Forms) {
  // In failing rows the number counts the characters read when the error is raised: a repeated
  // name stops at 18, right after the second key, but a missing one only at 16, the closing brace.
  // Unknown keys are skipped, and an array gives the fields in declared order.
  testing::check_cases<Section>({
      {R"({"name":"x","slideIds":[1,2,3]})", R"(ok {"name":"x","slideIds":[1,2,3]})"},
      {R"({"name":""})", R"(ok {"name":"","slideIds":[]})"},
      {R"(["x"])", R"(ok {"name":"x","slideIds":[]})"},
      {R"({"title":"y","name":"x"})", R"(ok {"name":"x","slideIds":[]})"},
      {R"({"slideIds":[1]})", "err missing field `name`", 16},
      {R"([])", "err invalid length 0, expected struct Section with 2 elements", 2},
      {R"({"name":"x","name":"x"})", "err duplicate field `name`", 18},
      {R"({"name":"x","slideIds":[1.0]})", "err invalid type: floating point `1.0`, expected u64", 27},
      {R"({"name":"x","slideIds":[-1]})", "err invalid value: integer `-1`, expected u64", 26},
      {R"("x")", R"(err invalid type: string "x", expected struct Section)", 3},
  });
}

}  // namespace
}  // namespace dravo
