/*
 * Checks that the default master and the standard layouts hold the expected defaults and exactly
 * the placeholders the lower-level builders return. The main checks run for a 16:9 and a 4:3
 * slide, since frames depend on the size; the last ones alter the master or use a custom kind to
 * show what a layout takes from each.
 */
#include "model/design/standard_records.hpp"

#include <gtest/gtest.h>

#include "model/design/default_master.hpp"
#include "model/design/default_text_style.hpp"
#include "model/design/layouts.hpp"
#include "json/json.hpp"

namespace dravo {
namespace {

TEST(DefaultMasterRecord, HoldsTheDefaultsAndTheScaledPlaceholders) {
  for (auto [w, h] : {std::pair<std::int64_t, std::int64_t>{12192000, 6858000}, {9144000, 6858000}}) {
    const SlideMaster m = default_master(w, h);
    EXPECT_TRUE(m.name.empty());
    EXPECT_TRUE(m.shapes.empty());
    EXPECT_TRUE(m.guides.empty());
    EXPECT_EQ(m.background, default_master_background());
    EXPECT_EQ(m.color_map, ColorMap{});
    EXPECT_EQ(m.header_footer, HeaderFooter{});
    EXPECT_EQ(m.text_styles, default_text_style());
    EXPECT_EQ(m.placeholders, default_master_placeholders(w, h));
  }
  // The written master names no header or footer: the default settings.
  const std::string text = json::to_json(default_master(12192000, 6858000));
  // The search covers the whole JSON text, so it would also fail if a nested record wrote a "name"
  // key.
  EXPECT_EQ(text.find("\"name\""), std::string::npos);
  // The comparison is on text, so it fixes the order of the keys as well as their values.
  EXPECT_NE(text.find("\"colorMap\":{\"bg1\":\"light1\",\"tx1\":\"dark1\",\"bg2\":\"light2\",\"tx2\":\"dark2\"}"),
            std::string::npos)
      << text;
}

TEST(StandardLayoutRecords, ElevenKindsInOrderOnTheGivenMaster) {
  for (auto [w, h] : {std::pair<std::int64_t, std::int64_t>{12192000, 6858000}, {9144000, 6858000}}) {
    const SlideMaster master = default_master(w, h);
    const std::vector<Layout> layouts = standard_layouts(master, w, h);
    ASSERT_EQ(layouts.size(), kBuiltinLayoutNames.size());
    for (std::size_t k = 0; k < layouts.size(); ++k) {
      const Layout& l = layouts[k];
      // Ties the enum order to the order of the name table, on which the cast in standard_layouts
      // depends.
      EXPECT_EQ(layout_kind_text(l.kind), kBuiltinLayoutNames[k]);
      EXPECT_TRUE(l.name.empty());
      EXPECT_TRUE(l.shapes.empty());
      EXPECT_TRUE(l.guides.empty());
      EXPECT_FALSE(l.background);
      EXPECT_TRUE(l.show_master_shapes);
      EXPECT_EQ(l.placeholders, standard_layout_placeholders(l.kind, master_placeholders_of(master), w, h));
    }
  }
  // Built on another master, a layout takes that master's placeholders.
  SlideMaster master = default_master(12192000, 6858000);
  // A title-only layout has no frame of its own, so the changed x must come through unscaled as 1.
  master.placeholders[0].transform.x = 1;
  const Layout only = standard_layout(LayoutKind{BuiltinLayout::titleOnly}, master, 12192000, 6858000);
  ASSERT_FALSE(only.placeholders.empty());
  EXPECT_EQ(only.placeholders[0].transform.x, 1);
  // A custom kind keeps its name and gets a title from the master.
  const Layout custom = standard_layout(LayoutKind::custom("Mine"), master, 12192000, 6858000);
  EXPECT_EQ(layout_kind_text(custom.kind), "custom:Mine");
  // The title plus the date, footer and slide number make four.
  ASSERT_EQ(custom.placeholders.size(), 4u);
  EXPECT_EQ(custom.placeholders[0].kind, PlaceholderKind::title);
}

}  // namespace
}  // namespace dravo
