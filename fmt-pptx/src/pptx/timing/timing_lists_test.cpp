/*
 * Checks the delay lookup on small parsed lists and the grouping on four clips with mixed start
 * modes.
 */
#include "pptx/timing/timing_lists.hpp"

#include <gtest/gtest.h>

#include "pptx/transition/timing_test_support.hpp"

namespace dravo::pptx {
namespace {

TEST(TimingLists, FirstCondDelay) {
  struct Case {
    std::string_view xml;
    std::optional<std::uint32_t> want;
  };
  // The cases cover an empty list, reaching 250 past an unreadable and an absent delay without
  // going on to 9, blanks around a number, and the values just outside the unsigned 32-bit range,
  // -1 and 4294967296.
  const Case cases[] = {
      {"<l/>", std::nullopt},
      {"<l><c delay=\"indefinite\"/>text<c/><c delay=\"250\"/><c delay=\"9\"/></l>", 250},
      {"<l><c delay=\" 12 \"/></l>", 12},
      {"<l><c delay=\"-1\"/><c delay=\"4294967296\"/></l>", std::nullopt},
  };
  for (const Case& c : cases) {
    const ooxml::XmlElement list = testing::parse(c.xml);
    EXPECT_EQ(first_cond_delay(&list), c.want) << c.xml;
  }
  EXPECT_EQ(first_cond_delay(nullptr), std::nullopt);
}

TEST(TimingLists, AutoMediaStepGroups) {
  std::vector<ShapeMediaClip> clips(4);
  const MediaStart starts[] = {MediaStart::automatically, MediaStart::onClick, MediaStart::automatically,
                               MediaStart::inClickSequence};
  // The shapes become 10 to 13, of which 10 and 12 start automatically, hence two groups below.
  for (std::size_t i = 0; i < clips.size(); ++i) {
    clips[i].shape = 10 + i;
    clips[i].clip.start = starts[i];
  }
  auto groups = auto_media_step_groups(clips);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0], std::vector<ShapeMediaClip>{clips[0]});
  EXPECT_EQ(groups[1], std::vector<ShapeMediaClip>{clips[2]});
  EXPECT_TRUE(auto_media_step_groups({}).empty());
}

}  // namespace
}  // namespace dravo::pptx
