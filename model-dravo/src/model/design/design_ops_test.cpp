#include "model/design/design_ops.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravo {
namespace {

// Stand-ins with the members the templates use.
struct FakeLayout {
  LayoutKind kind;
  int frame = 0;
  friend bool operator==(const FakeLayout&, const FakeLayout&) = default;
};
struct FakeMaster {
  std::string name;
  int text_styles = 0;
  int background = 0;
  int color_map = 0;
  int placeholders = 0;
  friend bool operator==(const FakeMaster&, const FakeMaster&) = default;
};
struct FakeTheme {
  std::string name;
  std::vector<int> accents;
  friend bool operator==(const FakeTheme&, const FakeTheme&) = default;
};
struct FakeDesign {
  std::uint32_t id = 0;
  FakeMaster master;
  std::vector<FakeLayout> layouts;
  FakeTheme theme;
  friend bool operator==(const FakeDesign&, const FakeDesign&) = default;
};
struct FakeSlide {
  std::optional<std::uint32_t> design;
};
struct FakePres {
  FakeMaster master;
  std::vector<FakeLayout> layouts;
  FakeTheme theme;
  std::vector<FakeDesign> designs;
  friend bool operator==(const FakePres&, const FakePres&) = default;
};

FakePres sample() {
  FakePres p;
  p.master.name = "Own";
  p.layouts = {FakeLayout{BuiltinLayout::title}, FakeLayout{BuiltinLayout::blank}};
  p.theme = FakeTheme{"Office", {1, 2}};
  FakeDesign d;
  d.id = 3;
  d.master.name = "Other";
  d.layouts = {FakeLayout{LayoutKind::custom("Photo")}};
  d.theme = FakeTheme{"Facet", {3}};
  p.designs = {d};
  return p;
}

TEST(Designs, SlidesResolveToTheirDesign) {
  const FakePres p = sample();
  auto own = slide_design_refs(p, FakeSlide{});
  EXPECT_FALSE(own.id);
  EXPECT_EQ(own.master, &p.master);
  auto missing = slide_design_refs(p, FakeSlide{9});
  EXPECT_FALSE(missing.id);
  EXPECT_EQ(missing.layouts, &p.layouts);
  auto other = slide_design_refs(p, FakeSlide{3});
  EXPECT_EQ(other.id, 3u);
  EXPECT_EQ(other.theme, &p.designs[0].theme);
  EXPECT_EQ(find_layout_in_design(other, LayoutKind::custom("Photo")), &p.designs[0].layouts[0]);
  EXPECT_EQ(find_layout_in_design(other, LayoutKind::custom("photo")), nullptr);
  EXPECT_EQ(find_layout_in_design(own, BuiltinLayout::blank), &p.layouts[1]);
  EXPECT_EQ(find_layout_in_design(own, BuiltinLayout::twoContent), nullptr);
}

// The first layout a reference names: a built-in kind its first layout of
// that kind, a custom name the first custom layout of exactly that name.
TEST(Designs, LayoutIndexFindsTheFirstMatch) {
  const std::vector<FakeLayout> layouts = {FakeLayout{BuiltinLayout::blank, 1}, FakeLayout{LayoutKind::custom("Photo"), 2},
                                           FakeLayout{BuiltinLayout::blank, 3}, FakeLayout{LayoutKind::custom("Photo"), 4}};
  EXPECT_EQ(find_layout_index(layouts, BuiltinLayout::blank), std::optional<std::size_t>(0));
  EXPECT_EQ(find_layout_index(layouts, LayoutKind::custom("Photo")), std::optional<std::size_t>(1));
  EXPECT_EQ(find_layout_index(layouts, LayoutKind::custom("Photo ")), std::nullopt);
  EXPECT_EQ(find_layout_index(layouts, BuiltinLayout::title), std::nullopt);
  EXPECT_EQ(find_layout_index(std::vector<FakeLayout>{}, BuiltinLayout::blank), std::nullopt);
}

TEST(Designs, ActivateTwiceRestores) {
  const FakePres before = sample();
  FakePres p = before;
  auto* d = activate_design(p, 3);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->id, 3u);
  EXPECT_EQ(p.master.name, "Other");
  EXPECT_EQ(d->master.name, "Own");
  activate_design(p, 3);
  EXPECT_EQ(p, before);
  EXPECT_EQ(activate_design(p, 4), nullptr);
  EXPECT_EQ(p, before);
}

TEST(Designs, Matching) {
  FakeDesign d;
  d.master = FakeMaster{"M", 1, 2, 3, 4};
  d.theme = FakeTheme{"T", {1, 2, 3}};
  FakeMaster moved = d.master;
  moved.placeholders = 99;
  EXPECT_TRUE(design_matches(d, moved, d.theme));
  FakeTheme accent = d.theme;
  accent.accents[2] = 4;
  EXPECT_FALSE(design_matches(d, d.master, accent));
  FakeMaster styled = d.master;
  styled.text_styles = 5;
  EXPECT_FALSE(design_matches(d, styled, d.theme));
}

TEST(Designs, RepeatedLayoutKinds) {
  std::vector<FakeLayout> layouts = {FakeLayout{BuiltinLayout::title}, FakeLayout{LayoutKind::custom("A")},
                                     FakeLayout{BuiltinLayout::blank}};
  EXPECT_EQ(first_repeated_layout(layouts), nullptr);
  layouts.push_back(FakeLayout{LayoutKind::custom("A"), 1});
  EXPECT_EQ(first_repeated_layout(layouts), &layouts[3]);
}

}  // namespace
}  // namespace dravo
