// Group nesting depth: measured without recursion, the first group past the
// limit named, and the load check refusing documents whose groups nest
// deeper than the model holds, wherever the groups stand.
#include "model/shape/group_depth.hpp"

#include <gtest/gtest.h>

#include "model/presentation/presentation.hpp"
#include "model/testing/presentations.hpp"

namespace dravo {
namespace {

using testing::rect_shape;

// `levels` groups, each the only child of the one before, ids from `first`,
// the innermost holding a rectangle.
Shape nested_groups(std::size_t levels, NodeId first) {
  Shape inner = rect_shape(first + levels);
  for (std::size_t i = levels; i > 0; --i) {
    Shape g = rect_shape(first + i - 1);
    ShapeGroup group;
    group.children.push_back(std::move(inner));  // moved: a braced list would copy the subtree
    g.kind = std::move(group);
    inner = std::move(g);
  }
  return inner;
}

TEST(GroupDepth, CountsLevelsAndNamesTheFirstGroupTooDeep) {
  std::vector<Shape> shapes{rect_shape(1), nested_groups(3, 10), nested_groups(5, 20)};
  EXPECT_EQ(group_depth(shapes), 5u);
  EXPECT_EQ(group_depth(std::vector<Shape>{rect_shape(1)}), 0u);
  EXPECT_EQ(first_group_deeper_than(shapes, 5), std::nullopt);
  EXPECT_EQ(first_group_deeper_than(shapes, 4), NodeId{24});  // the fifth level of the second tree
  EXPECT_EQ(first_group_deeper_than(shapes, 2), NodeId{12});
}

TEST(GroupDepth, ManyThousandLevelsAreMeasuredWithoutRecursion) {
  Shape deep = nested_groups(20000, 1);
  EXPECT_EQ(group_depth(std::span<const Shape>(&deep, 1)), 20000u);  // no copy: copying recurses too
  // The tree's own destructor recurses; take it apart level by level.
  while (auto* g = std::get_if<ShapeGroup>(&deep.kind)) {
    Shape child = std::move(g->children.front());
    deep = std::move(child);
  }
}

TEST(GroupDepth, TheLoadCheckRefusesGroupsPastTheLimitOnSlidesAndDesigns) {
  PresentationData d;
  d.slides = {Slide{}};
  d.slides[0].id = 1;
  d.slides[0].shapes = {nested_groups(kMaxGroupDepth, 100)};
  EXPECT_EQ(check_loaded_presentation(presentation_from_data(d)), std::nullopt);

  d.slides[0].shapes = {nested_groups(kMaxGroupDepth + 1, 100)};
  EXPECT_EQ(check_loaded_presentation(presentation_from_data(d)),
            "group 125 is nested deeper than 25 levels");

  PresentationData on_layout;
  Presentation standard = new_presentation();
  on_layout.layouts = standard.layouts;
  on_layout.layouts->front().shapes.push_back(nested_groups(kMaxGroupDepth + 1, 500));
  EXPECT_EQ(check_loaded_presentation(presentation_from_data(on_layout)),
            "group 525 is nested deeper than 25 levels");
}

}  // namespace
}  // namespace dravo
