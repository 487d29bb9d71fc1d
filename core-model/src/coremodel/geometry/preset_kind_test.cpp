#include "coremodel/geometry/preset_kind.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dravo {
namespace {

TEST(PresetKind, TokensAreUniqueAndIndexed) {
  std::set<std::string_view> seen;
  for (const auto& info : kPresetInfos) EXPECT_TRUE(seen.insert(info.token).second) << info.token;
  EXPECT_EQ(preset_kind_token(PresetKind::rect), "rect");
  EXPECT_EQ(static_cast<int>(PresetKind::line), 38);
  EXPECT_EQ(static_cast<int>(PresetKind::custom), 177);
  EXPECT_EQ(preset_kind_token(PresetKind::chartX), "chartX");
  EXPECT_EQ(preset_kind_token(PresetKind::custom), "custom");
  EXPECT_EQ(preset_kind_display_name(PresetKind::custom), "Freeform");
}

TEST(PresetKind, DisplayNamesAreNotDerivedFromTokens) {
  struct Case {
    PresetKind kind;
    std::string_view display;
  };
  for (auto c : {Case{PresetKind::homePlate, "Pentagon"}, Case{PresetKind::pentagon, "Regular Pentagon"},
                 Case{PresetKind::plus, "Cross"}, Case{PresetKind::mathPlus, "Plus"},
                 Case{PresetKind::ellipse, "Oval"}, Case{PresetKind::line, "Straight Connector"},
                 Case{PresetKind::flowChartInputOutput, "Flowchart: Data"},
                 Case{PresetKind::actionButtonMovie, "Action Button: Video"},
                 Case{PresetKind::noSmoking, "\"No\" Symbol"}})
    EXPECT_EQ(preset_display_name(c.kind), c.display);
  EXPECT_EQ(preset_display_name(PresetKind::noSmoking).size(), 11u);
}

TEST(PresetKind, FromNameFollowsDrawingMlRules) {
  EXPECT_EQ(preset_from_name("line"), PresetKind::line);
  EXPECT_EQ(preset_from_name("straightConnector1"), PresetKind::line);
  EXPECT_EQ(preset_from_name("roundRect"), PresetKind::roundRect);
  EXPECT_EQ(preset_from_name("chartX"), PresetKind::chartX);
  for (std::string_view bad : {"custom", "bentConnector3", "curvedConnector2", "", "RoundRect", "roundrect"})
    EXPECT_EQ(preset_from_name(bad), std::nullopt) << bad;
  EXPECT_EQ(preset_kind_from_str("custom"), PresetKind::custom);
  EXPECT_EQ(preset_kind_from_str("roundRect"), PresetKind::roundRect);
  EXPECT_EQ(preset_kind_from_str("straightConnector1"), std::nullopt);
}

TEST(PresetKind, ConnectorKinds) {
  EXPECT_EQ(connector_kind_from_str("elbow"), ConnectorKind::elbow);
  EXPECT_EQ(connector_kind_from_str("bent"), std::nullopt);
  EXPECT_EQ(connector_kind_name(ConnectorKind::curved), "curved");
}

TEST(PresetKind, CustomKeepsPaths) {
  GeomPath p{.w = 10, .h = 10, .commands = {PathCmd::MoveTo{1, 2}, PathCmd::Close{}}};
  Preset g = Preset::custom({p});
  EXPECT_TRUE(g.is_custom());
  EXPECT_EQ(preset_name(g), "custom");
  ASSERT_EQ(g.paths.size(), 1u);
  EXPECT_EQ(g.paths[0].commands[0].kind(), PathCmdKind::moveTo);
  EXPECT_NE(g, Preset(PresetKind::custom));
}

}  // namespace
}  // namespace dravo
