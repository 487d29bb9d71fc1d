#include "model/presentation/presentation_sections.hpp"

#include <gtest/gtest.h>

namespace dravo {
namespace {

std::vector<NodeId> slide_ids(const Presentation& p) {
  std::vector<NodeId> ids;
  for (const Slide& s : p.slides) ids.push_back(s.id);
  return ids;
}

// Three slides with ids 1, 4 and 7 (each new slide takes three ids: the
// slide and its title and subtitle shapes).
Presentation three_slides() {
  Presentation p = new_presentation();
  EXPECT_TRUE(add_layout_slide(p, BuiltinLayout::title));
  EXPECT_TRUE(add_layout_slide(p, BuiltinLayout::title));
  EXPECT_EQ(slide_ids(p), (std::vector<NodeId>{1, 4, 7}));
  return p;
}

TEST(PresentationSections, EditsKeepSectionsInStepWithTheSlides) {
  Presentation p = three_slides();
  auto added = add_section(p, "Later", NodeId{4});
  ASSERT_TRUE(added);
  EXPECT_EQ(*added, 1u);
  ASSERT_EQ(p.sections.size(), 2u);
  EXPECT_EQ(p.sections[0], (Section{"Default Section", {1}}));
  EXPECT_EQ(p.sections[1], (Section{"Later", {4, 7}}));

  // The last slide moved to the front joins the first section.
  ASSERT_TRUE(move_slide(p, 7, 0));
  EXPECT_EQ(slide_ids(p), (std::vector<NodeId>{7, 1, 4}));
  EXPECT_EQ(p.sections[0], (Section{"Default Section", {7, 1}}));
  EXPECT_TRUE(check_sections(p));

  // A new slide joins the section of the slide before it.
  ASSERT_TRUE(add_layout_slide(p, BuiltinLayout::blank));
  EXPECT_EQ(p.sections[1], (Section{"Later", {4, 10}}));

  auto gone = remove_section(p, 1, false);
  ASSERT_TRUE(gone);
  ASSERT_EQ(gone->size(), 2u);
  EXPECT_EQ((*gone)[0].first, 2u);
  EXPECT_EQ((*gone)[0].second.id, 4u);
  EXPECT_EQ((*gone)[1].first, 3u);
  EXPECT_EQ(slide_ids(p), (std::vector<NodeId>{7, 1}));
  EXPECT_TRUE(validate_presentation(p));
}

TEST(PresentationSections, FailuresChangeNothing) {
  Presentation p = three_slides();
  ASSERT_TRUE(add_section(p, "All", std::nullopt));
  const Presentation before = p;
  auto unknown = add_section(p, "X", NodeId{99});
  ASSERT_FALSE(unknown);
  EXPECT_EQ(model_error_message(unknown.error()), model_error_message(ModelError::unknown_slide(99)));
  auto range = move_section(p, 0, 2);
  ASSERT_FALSE(range);
  EXPECT_EQ(model_error_message(range.error()), "invalid sections: section index out of range 0..2");
  auto none = remove_section(p, 5, true);
  ASSERT_FALSE(none);
  EXPECT_EQ(model_error_message(none.error()), "invalid sections: no section 5");
  EXPECT_FALSE(move_slide(p, 1, 3));
  EXPECT_EQ(p, before);

  // A hand-made section list that leaves out a slide fails the check.
  p.sections[0].slide_ids.pop_back();
  auto bad = check_sections(p);
  ASSERT_FALSE(bad);
  EXPECT_EQ(model_error_message(bad.error()), "invalid sections: sections must hold every slide once, in slide order");
}

}  // namespace
}  // namespace dravo
