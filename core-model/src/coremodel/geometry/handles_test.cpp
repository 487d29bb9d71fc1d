#include "coremodel/geometry/handles.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "coremodel/geometry/evaluate.hpp"

namespace dravo {
namespace {

TEST(Handles, RoundRect) {
  auto hs = geometry_handles(PresetKind::roundRect, 200, 100, {});
  ASSERT_EQ(hs.size(), 1u);
  const auto& h = hs[0];
  EXPECT_DOUBLE_EQ(h.x, 16.667);
  EXPECT_EQ(h.y, 0);
  EXPECT_FALSE(h.polar);
  EXPECT_FALSE(h.y_axis);
  ASSERT_TRUE(h.x_axis);
  const auto& a = *h.x_axis;
  EXPECT_EQ(a.adj, "adj");
  EXPECT_EQ(a.min, 0);
  EXPECT_EQ(a.max, 50000);
  // 25 samples; the current value 16667 lies within 0.5 of 16666.67.
  ASSERT_EQ(a.samples.size(), 25u);
  EXPECT_EQ(a.samples.front(), (std::pair{0.0, 0.0}));
  EXPECT_EQ(a.samples.back(), (std::pair{50000.0, 50.0}));
  EXPECT_DOUBLE_EQ(a.samples[8].first, 50000.0 * 8 / 24);
  // The sample's coordinate is evaluated at the rounded value.
  EXPECT_DOUBLE_EQ(a.samples[8].second, 100.0 * 16667 / 100000);
  // The fit runs through the sample nearest the current value and the next.
  double k = (a.samples[9].second - a.samples[8].second) / (a.samples[9].first - a.samples[8].first);
  EXPECT_EQ(a.k, k);
  EXPECT_EQ(a.base, a.samples[8].second - a.samples[8].first * k);
}

TEST(Handles, KeepsTheCurrentValueWhenNotNearASample) {
  auto hs = geometry_handles(PresetKind::roundRect, 200, 100, {{"adj", 1000}});
  const auto& s = hs[0].x_axis->samples;
  ASSERT_EQ(s.size(), 26u);
  EXPECT_EQ(s[1], (std::pair{1000.0, 1.0}));  // ss = 100
}

TEST(Handles, DonutIsPolarWithARadiusAxisOnly) {
  auto hs = geometry_handles(PresetKind::donut, 200, 200, {});
  ASSERT_EQ(hs.size(), 1u);
  EXPECT_TRUE(hs[0].polar);
  ASSERT_TRUE(hs[0].x_axis);
  EXPECT_EQ(hs[0].x_axis->adj, "adj");
  EXPECT_FALSE(hs[0].y_axis);
  // The coordinate is the distance from the centre.
  double d = std::hypot(hs[0].x - 100, hs[0].y - 100);
  bool found = false;
  for (auto [v, c] : hs[0].x_axis->samples)
    if (v == 25000) {
      found = true;
      EXPECT_DOUBLE_EQ(c, d);
    }
  EXPECT_TRUE(found);
}

TEST(Handles, PolarAngleAxis) {
  // blockArc's handle drives adj1 by angle and adj2 by radius.
  auto hs = geometry_handles(PresetKind::blockArc, 200, 200, {});
  ASSERT_FALSE(hs.empty());
  const auto& h = hs[0];
  ASSERT_TRUE(h.polar);
  ASSERT_TRUE(h.y_axis);
  EXPECT_EQ(h.y_axis->base, 0);
  EXPECT_EQ(h.y_axis->k, 1);
  EXPECT_TRUE(h.y_axis->samples.empty());
  EXPECT_EQ(h.y_axis->max, 21599999);
}

TEST(Handles, OpenRangesAndClamping) {
  // A callout's handles range over ±2147483647 in the table; a "-" range is
  // reported as ±2e9 but sampled only within ±200,000.
  PresetDef d;
  d.adjusts = {{"adj", 500000}};
  d.handles = {{{"adj", "-", "100000", "-", "-", "-", "adj", "t"}, false}};
  auto hs = preset_handles(d, 100, 100, {});
  ASSERT_EQ(hs.size(), 1u);
  const auto& a = *hs[0].x_axis;
  EXPECT_EQ(a.min, -2000000000);
  EXPECT_EQ(a.max, 100000);
  EXPECT_EQ(a.samples.front().first, -200000);
  EXPECT_EQ(a.samples.back().first, 100000);
  // The position uses the unclamped value; only the fit uses the clamped one.
  EXPECT_EQ(hs[0].x, 500000);
  EXPECT_EQ(a.k, 1);
  EXPECT_EQ(a.base, 0);

  // Swapped bounds are ordered.
  d.handles = {{{"adj", "100", "-100", "-", "-", "-", "adj", "t"}, false}};
  auto swapped = preset_handles(d, 100, 100, {});
  EXPECT_EQ(swapped[0].x_axis->min, -100);
  EXPECT_EQ(swapped[0].x_axis->max, 100);
}

TEST(Handles, SingleSampleAxis) {
  PresetDef d;
  d.adjusts = {{"adj", 5}};
  d.handles = {{{"adj", "5", "5", "-", "-", "-", "adj", "t"}, false}};
  auto a = *preset_handles(d, 100, 100, {})[0].x_axis;
  ASSERT_EQ(a.samples.size(), 1u);
  EXPECT_EQ(a.k, 0);
  EXPECT_EQ(a.base, 5);
}

TEST(Handles, NoneOutsideTheTable) {
  EXPECT_TRUE(geometry_handles(PresetKind::line, 10, 10, {}).empty());
  EXPECT_TRUE(geometry_handles(Preset::custom({}), 10, 10, {}).empty());
  EXPECT_TRUE(geometry_handles(PresetKind::rect, 10, 10, {}).empty());
}

}  // namespace
}  // namespace dravo
