/*
 * Checks evaluated paths, connection sites, text rectangles and a few handle lists against values
 * worked out by hand for small frames. The tests call the evaluation functions with a preset or
 * custom geometry, a frame size and an adjust map; two tests go straight to the token and site
 * helpers. Doubles are compared exactly, so the expected expressions must round as the engine
 * does; the arc test alone allows a tolerance. The tests share no state and can run in any order.
 */
#include "coremodel/geometry/evaluate.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "coremodel/geometry/handles.hpp"

namespace dravo {
namespace {

using C = PathCmd;

TEST(Evaluate, Line) {
  auto paths = geometry_paths(PresetKind::line, 100, 50, {});
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], (ResolvedPath{{C::MoveTo{0, 0}, C::LineTo{100, 50}}, false, true, 0}));
  // The start site faces back along the line (180, left) and the end site faces right (0),
  // whatever the slope; the centre follows as the last site.
  EXPECT_EQ(preset_sites(PresetKind::line, 100, 50, {}),
            (std::vector<ConnectionSite>{{0, 0, 180}, {100, 50, 0}, {50, 25, 0}}));
  EXPECT_EQ(geometry_text_rect(PresetKind::line, 100, 50, {}), (TextRect{0, 0, 100, 50}));
  EXPECT_TRUE(geometry_handles(PresetKind::line, 100, 50, {}).empty());
}

TEST(Evaluate, Rect) {
  auto paths = geometry_paths(PresetKind::rect, 100, 50, {});
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], (ResolvedPath{{C::MoveTo{0, 0}, C::LineTo{100, 0}, C::LineTo{100, 50}, C::LineTo{0, 50},
                                     C::Close{}},
                                    true, true, 0}));
  // Order matters, since the vectors are compared element by element: top, left, bottom, right,
  // then the centre. The y axis points down, so 270 means up.
  EXPECT_EQ(preset_sites(PresetKind::rect, 100, 50, {}),
            (std::vector<ConnectionSite>{{50, 0, 270}, {0, 25, 180}, {50, 50, 90}, {100, 25, 0}, {50, 25, 0}}));
  EXPECT_EQ(geometry_text_rect(PresetKind::rect, 100, 50, {}), (TextRect{0, 0, 100, 50}));
}

TEST(Evaluate, FillTokens) {
  // cube: plain front, darkened-less top, lightened-less side; can: lightened top.
  for (auto [kind, index, fill, darken] :
       {std::tuple{PresetKind::cube, 0, true, 0.0}, std::tuple{PresetKind::cube, 1, true, 0.2},
        std::tuple{PresetKind::cube, 2, true, -0.2}, std::tuple{PresetKind::can, 1, true, -0.4},
        std::tuple{PresetKind::flowChartPredefinedProcess, 1, false, 0.0},
        std::tuple{PresetKind::foldedCorner, 1, true, 0.2}}) {
    auto paths = geometry_paths(kind, 100, 100, {});
    ASSERT_GT(paths.size(), static_cast<std::size_t>(index));
    EXPECT_EQ(paths[index].fill, fill) << preset_kind_token(kind) << index;
    EXPECT_EQ(paths[index].darken, darken) << preset_kind_token(kind) << index;
  }
  // An unknown or empty token must not hide a shape: it gives a filled path with no darkening, the
  // same as "n".
  for (auto [tok, fill, darken] : {std::tuple{"d", true, 0.4}, std::tuple{"l", true, -0.4},
                                   std::tuple{"0", false, 0.0}, std::tuple{"n", true, 0.0},
                                   std::tuple{"xy", true, 0.0}, std::tuple{"", true, 0.0},
                                   std::tuple{"abc", true, 0.0}}) {
    PathFill r = path_fill_from_token(tok);
    EXPECT_EQ(r.fill, fill) << tok;
    EXPECT_EQ(r.darken, darken) << tok;
  }
}

TEST(Evaluate, PathSpaceIsStretchedToTheFrame) {
  // lightningBolt draws in a 21600 × 21600 space.
  auto paths = geometry_paths(PresetKind::lightningBolt, 432, 216, {});
  const auto& m = std::get<C::MoveTo>(paths[0].commands[0].v);
  EXPECT_EQ(m.x, 8472 * (432.0 / 21600));
  EXPECT_EQ(m.y, 0);
  const auto& l = std::get<C::LineTo>(paths[0].commands[1].v);
  EXPECT_EQ(l.y, 6080 * (216.0 / 21600));
}

TEST(Evaluate, CustomGeometryUnscaled) {
  // A path size of 0 means the points are already in frame units, so they come back unchanged. The
  // adjust value passed below has nothing to act on.
  GeomPath p{.w = 0, .h = 0, .fill = false, .stroke = true,
             .commands = {C::MoveTo{1, 2}, C::LineTo{3, 4}, C::Close{}}};
  Preset g = Preset::custom({p});
  auto paths = geometry_paths(g, 100, 200, {{"adj", 5}});
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], (ResolvedPath{p.commands, false, true, 0}));
  EXPECT_EQ(preset_sites(g, 100, 200, {}), preset_sites(PresetKind::rect, 100, 200, {}));
  EXPECT_EQ(geometry_text_rect(g, 100, 200, {}), (TextRect{0, 0, 100, 200}));
  EXPECT_TRUE(geometry_handles(g, 100, 200, {}).empty());
}

// A 10 × 10 path space on a 100 × 200 frame scales x by 10 and y by 20, so radius 5 becomes 50 and
// 100. The ray at 45° moves to atan(20 / 10) = 63.43° and the one at 135° to 116.57°, leaving a
// sweep of 53.13°. Angles on the axes stay put, and a full turn must stay 360 rather than collapse
// to 0.
TEST(Evaluate, CustomArcsOnAStretchedFrame) {
  struct Case {
    double start, sweep;
    C::ArcTo want;
  };
  const Case cases[] = {
      {180, 90, {50, 100, 180, 90}},
      {45, 90, {50, 100, 63.43494882292201, 53.13010235415598}},
      {0, 360, {50, 100, 0, 360}},
  };
  for (const auto& c : cases) {
    GeomPath p{.w = 10, .h = 10, .commands = {C::MoveTo{10, 5}, C::ArcTo{5, 5, c.start, c.sweep}}};
    auto paths = scale_custom_paths({p}, 100, 200);
    const auto& a = std::get<C::ArcTo>(paths[0].commands[1].v);
    EXPECT_DOUBLE_EQ(a.wr, c.want.wr);
    EXPECT_DOUBLE_EQ(a.hr, c.want.hr);
    EXPECT_NEAR(a.start_deg, c.want.start_deg, 1e-9) << c.start << " " << c.sweep;
    EXPECT_NEAR(a.sweep_deg, c.want.sweep_deg, 1e-9) << c.start << " " << c.sweep;
  }
}

TEST(Evaluate, SitesAndTextRectEdgeCases) {
  auto funnel = preset_sites(PresetKind::funnel, 100, 60, {});
  EXPECT_EQ(funnel, (std::vector<ConnectionSite>{{50, 30, 0}}));
  EXPECT_EQ(geometry_text_rect(PresetKind::chartPlus, 100, 60, {}), (TextRect{0, 0, 100, 60}));
  // curvedLeftArrow's third site uses the angle "cd3", which is no built-in.
  auto cla = preset_sites(PresetKind::curvedLeftArrow, 100, 60, {});
  ASSERT_GE(cla.size(), 3u);
  EXPECT_EQ(cla[2].angle_deg, 0);
  // Angles are reduced into [0, 360).
  PresetDef d;
  // In 60000ths of a degree these are -90, 360 and 450, which reduce to 270, 0 and 90.
  d.sites = {{"-5400000", "l", "t"}, {"21600000", "l", "t"}, {"27000000", "l", "t"}};
  auto s = eval_preset_sites(d, 10, 10, {});
  EXPECT_EQ(s[0].angle_deg, 270);
  EXPECT_EQ(s[1].angle_deg, 0);
  EXPECT_EQ(s[2].angle_deg, 90);
}

TEST(Evaluate, KindMissingFromTheTableDrawsAsRect) {
  auto missing = static_cast<PresetKind>(200);
  EXPECT_EQ(geometry_paths(missing, 100, 50, {}), geometry_paths(PresetKind::rect, 100, 50, {}));
  EXPECT_EQ(preset_sites(missing, 100, 50, {}), preset_sites(PresetKind::rect, 100, 50, {}));
  EXPECT_EQ(geometry_text_rect(missing, 100, 50, {}), (TextRect{0, 0, 100, 50}));
  // rect has no handles either, so an empty list agrees with the fallback.
  EXPECT_TRUE(geometry_handles(missing, 100, 50, {}).empty());
}

TEST(Evaluate, AdjustValuesChangeTheOutline) {
  auto a = geometry_paths(PresetKind::roundRect, 200, 100, {});
  auto b = geometry_paths(PresetKind::roundRect, 200, 100, {{"adj", 30000}});
  EXPECT_NE(a, b);
  // The corner radius is the shorter side times adj / 100000: 100 × 0.3 = 30, which is where the
  // outline starts on the left edge.
  EXPECT_EQ(std::get<C::MoveTo>(b[0].commands[0].v).y, 30);
}

}  // namespace
}  // namespace dravo
