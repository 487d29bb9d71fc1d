#include "model/route/route.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dravo {
namespace {

const Box kA{0, 0, 1000000, 1000000};
const Box kB{3000000, 1000000, 4000000, 2000000};

TEST(RouteElbow, AroundTwoBoxesThroughTheGap) {
  const Box boxes[2] = {kA, kB};
  RouteStats stats;
  auto route = route_elbow({1000000, 500000}, 0, {3000000, 1500000}, 2, boxes, &stats);
  ASSERT_TRUE(route);
  const std::vector<Point> want = {{1000000, 500000}, {2000000, 500000}, {2000000, 1500000}, {3000000, 1500000}};
  EXPECT_EQ(*route, want);
  // The stubs in front of both ends and A's right stub lie in the gap.
  EXPECT_EQ(stats.xs, 5u);
  EXPECT_LE(stats.ys, 11u);
  EXPECT_LE(stats.settled, stats.xs * stats.ys * 4);
}

TEST(FitElbowConnector, TwoBendsWithoutAdjustValues) {
  auto fit = fit_elbow_connector({1000000, 500000}, 0, kA, {3000000, 1500000}, 180, kB, {0, 0});
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->transform, (Transform{1000000, 500000, 2000000, 1000000, 0, false, false}));
  EXPECT_EQ(fit->bends, 2);
  EXPECT_TRUE(fit->adjust.empty());
}

TEST(FitElbowConnector, FrameIsInTheParentSpace) {
  auto fit = fit_elbow_connector({1000000, 500000}, 0, kA, {3000000, 1500000}, 180, kB, {100, 200});
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->transform, (Transform{999900, 499800, 2000000, 1000000, 0, false, false}));
}

TEST(FitElbowConnector, EndToStartGivesFlips) {
  auto fit = fit_elbow_connector({3000000, 1500000}, 180, kB, {1000000, 500000}, 0, kA, {0, 0});
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->transform, (Transform{1000000, 500000, 2000000, 1000000, 0, true, true}));
  EXPECT_EQ(fit->bends, 2);
  EXPECT_TRUE(fit->adjust.empty());
}

TEST(FitElbowConnector, StraightRunHasNoFit) {
  const Box left{0, 0, 1000000, 1000000};
  const Box right{2000000, 0, 3000000, 1000000};
  const Box boxes[2] = {left, right};
  auto route = route_elbow({1000000, 500000}, 0, {2000000, 500000}, 2, boxes);
  ASSERT_TRUE(route);
  EXPECT_EQ(route->size(), 2u);
  EXPECT_FALSE(fit_elbow_connector({1000000, 500000}, 0, left, {2000000, 500000}, 180, right, {0, 0}));
}

TEST(FitElbowConnector, VerticalFirstLegTurnsTheFrame) {
  const Box start{0, 0, 1000000, 1000000};
  const Box end{3000000, -2000000, 4000000, -1000000};
  auto fit = fit_elbow_connector({500000, 0}, 270, start, {3000000, -1500000}, 180, end, {0, 0});
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->transform, (Transform{1000000, -2000000, 1500000, 2500000, 90, true, true}));
  EXPECT_EQ(fit->bends, 1);
  EXPECT_TRUE(fit->adjust.empty());
}

TEST(FitElbowConnector, OffCentreLegGivesAdjustValue) {
  // Start below the end: the vertical leg runs on the gap's midpoint, which
  // is not halfway between the two sites.
  const Box a{0, 0, 1000000, 1000000};
  const Box b{2000000, 1000000, 3000000, 2000000};
  auto fit = fit_elbow_connector({1000000, 500000}, 0, a, {3000000, 1500000}, 0, b, {0, 0});
  ASSERT_TRUE(fit);
  // Right out of A, down past B's top, and back into B's right side from
  // outside: leg x = 3228600 beyond B.
  EXPECT_EQ(fit->bends, 2);
  EXPECT_EQ(fit->transform.w, 2000000);
  ASSERT_TRUE(fit->adjust.contains("adj1"));
  EXPECT_EQ(fit->adjust.at("adj1"), 111430);
}

TEST(FitElbowConnector, SiteInsideItsBoxMovesToTheEdge) {
  // A site in the middle of a rotated shape's box leaves along its heading
  // to the box edge; that leg merges into the route's first leg.
  const Box a{0, 0, 1000000, 1000000};
  auto fit = fit_elbow_connector({500000, 500000}, 0, a, {3000000, 1500000}, 180, kB, {0, 0});
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->bends, 2);
  EXPECT_EQ(fit->transform, (Transform{500000, 500000, 2500000, 1000000, 0, false, false}));
  EXPECT_EQ(fit->adjust.at("adj1"), 60000);
}

TEST(FitElbowConnector, OnePointRouteIsRejected) {
  const Box a{0, 0, 1000000, 1000000};
  const Box b{1000000, 0, 2000000, 1000000};
  const Box boxes[2] = {a, b};
  auto route = route_elbow({1000000, 500000}, 0, {1000000, 500000}, 2, boxes);
  ASSERT_TRUE(route);
  EXPECT_EQ(route->size(), 1u);
  EXPECT_FALSE(fit_elbow_connector({1000000, 500000}, 0, a, {1000000, 500000}, 180, b, {0, 0}));
}

TEST(RouteElbow, ThinBoxesNeverBlock) {
  // A box 2 EMU wide sits across the straight line; shrunk by 1 it is empty.
  const Box thin{499999, -1000000, 500001, 1000000};
  const Box far{5000000, 5000000, 6000000, 6000000};
  const Box boxes[2] = {thin, far};
  auto route = route_elbow({0, 0}, 0, {1000000, 0}, 2, boxes);
  ASSERT_TRUE(route);
  EXPECT_EQ(route->size(), 2u);
  const Box wide{499998, -1000000, 500002, 1000000};
  const Box boxes2[2] = {wide, far};
  // 4 EMU wide it blocks the straight line (no way around on this grid).
  auto around = route_elbow({0, 0}, 0, {1000000, 0}, 2, boxes2);
  EXPECT_TRUE(!around || around->size() > 2);
}

TEST(RouteElbow, EndsOffTheGridOrEnclosedGiveNoRoute) {
  // The end faces into a box that encloses it from every side it could be
  // entered from.
  const Box cage{-1000000, -1000000, 1000000, 1000000};
  const Box other{3000000, 0, 4000000, 1000000};
  const Box boxes[2] = {other, cage};
  EXPECT_FALSE(route_elbow({3000000, 500000}, 2, {0, 0}, 0, boxes));
}

TEST(HeadingFromAngle, Quadrants) {
  struct Case {
    double angle;
    Heading want;
  };
  const Case cases[] = {{44.9, 0}, {45, 1},   {-90, 3},  {360, 0}, {0, 0},   {134.9, 1},
                        {135, 2},  {224.9, 2}, {225, 3}, {315, 0}, {-45, 0}, {-45.1, 3},
                        {720 + 90, 1}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(heading_from_angle(c.angle), c.want) << c.angle;
}

TEST(RouteElbow, CandidateListsStayWithinElevenPerAxis) {
  // Every placement of two boxes and end headings keeps the grid at 11 x 11
  // at most, so the search has at most 484 states.
  for (int bx = -3; bx <= 3; ++bx) {
    for (int by = -3; by <= 3; ++by) {
      const Box a{0, 0, 1000000, 1000000};
      const Box b{bx * 700000.0, by * 700000.0, bx * 700000.0 + 800000, by * 700000.0 + 600000};
      const Box boxes[2] = {a, b};
      for (Heading sh = 0; sh < 4; ++sh) {
        for (Heading eh = 0; eh < 4; ++eh) {
          RouteStats stats;
          route_elbow({1000000, 500000}, sh, {b.x0, b.y0 + 300000}, eh, boxes, &stats);
          ASSERT_LE(stats.xs, 11u);
          ASSERT_LE(stats.ys, 11u);
          ASSERT_LE(stats.settled, stats.xs * stats.ys * 4);
        }
      }
    }
  }
}

}  // namespace
}  // namespace dravo
