#include "model/values/layout_kind.hpp"

#include <gtest/gtest.h>

namespace dravo {
namespace {

TEST(LayoutKind, EveryBuiltinNameRoundTrips) {
  for (std::size_t i = 0; i < kBuiltinLayoutNames.size(); ++i) {
    auto k = layout_kind_from_str(kBuiltinLayoutNames[i]);
    ASSERT_TRUE(k.has_value()) << kBuiltinLayoutNames[i];
    EXPECT_EQ(k->builtin(), static_cast<BuiltinLayout>(i));
    EXPECT_EQ(layout_kind_text(*k), kBuiltinLayoutNames[i]);
  }
}

TEST(LayoutKind, CustomForms) {
  struct Case {
    std::string_view text;
    std::optional<std::string> custom_name;  // none: a built-in or no kind
  };
  for (const Case& c : {Case{"custom:", ""}, Case{"custom:title", "title"},
                        Case{"custom: a:b ", " a:b "}, Case{"custom:custom:", "custom:"}}) {
    auto k = layout_kind_from_str(c.text);
    ASSERT_TRUE(k.has_value()) << c.text;
    ASSERT_TRUE(k->is_custom()) << c.text;
    EXPECT_EQ(*k->custom_name(), *c.custom_name);
    EXPECT_EQ(layout_kind_text(*k), c.text);
  }
  EXPECT_NE(*layout_kind_from_str("custom:title"), LayoutKind(BuiltinLayout::title));
}

TEST(LayoutKind, UnknownTexts) {
  for (std::string_view t : {"custom", "Title", "", " title", "title ", "Custom:x", "custom"})
    EXPECT_FALSE(layout_kind_from_str(t).has_value()) << t;
  EXPECT_EQ(unknown_layout_message("Title"), "unknown layout Title");
}

}  // namespace
}  // namespace dravo
