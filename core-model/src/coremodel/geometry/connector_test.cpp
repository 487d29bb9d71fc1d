/*
 * Checks connector names, corner points and paths, then the conversion of arcs to cubics.
 * Connector results are compared exactly, since the frame sizes and adjusts give simple numbers.
 * Arc end points pass through trigonometry and are mostly compared within 1e-9 by expect_point.
 * Expected arc positions assume y growing downwards, so a positive sweep runs clockwise.
 */
#include "coremodel/geometry/connector.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace dravo {
namespace {

using C = PathCmd;

TEST(Connector, PresetNames) {
  struct Case {
    ConnectorKind kind;
    std::uint8_t bends;
    std::string_view name;
  };
  // Covers both ends of the bend range: 0 and 1 share a name, and 4 or more stop at 5. The bends
  // are streamed as int because a uint8_t would print as a character.
  for (auto c : {Case{ConnectorKind::elbow, 0, "bentConnector2"}, Case{ConnectorKind::elbow, 1, "bentConnector2"},
                 Case{ConnectorKind::elbow, 2, "bentConnector3"}, Case{ConnectorKind::elbow, 3, "bentConnector4"},
                 Case{ConnectorKind::elbow, 4, "bentConnector5"}, Case{ConnectorKind::curved, 9, "curvedConnector5"},
                 Case{ConnectorKind::curved, 255, "curvedConnector5"},
                 Case{ConnectorKind::straight, 3, "straightConnector1"}})
    EXPECT_EQ(connector_preset_name(c.kind, c.bends), c.name) << int(c.bends);
}

TEST(Connector, KindFromPresetName) {
  using R = std::optional<std::pair<ConnectorKind, std::uint8_t>>;
  EXPECT_EQ(connector_kind_from_preset_name("bentConnector3"), (R{{ConnectorKind::elbow, 2}}));
  EXPECT_EQ(connector_kind_from_preset_name("curvedConnector2"), (R{{ConnectorKind::curved, 1}}));
  // An explicit plus and leading zeros are accepted in the number.
  EXPECT_EQ(connector_kind_from_preset_name("bentConnector+5"), (R{{ConnectorKind::elbow, 4}}));
  EXPECT_EQ(connector_kind_from_preset_name("curvedConnector004"), (R{{ConnectorKind::curved, 3}}));
  EXPECT_EQ(connector_kind_from_preset_name("line")->first, ConnectorKind::straight);
  EXPECT_EQ(connector_kind_from_preset_name("straightConnector1")->first, ConnectorKind::straight);
  // These fail for different reasons: 1 and 6 are out of range, 256 overflows eight bits, and a
  // trailing space is left unread.
  for (auto bad : {"bentConnector6", "bentConnector1", "straightConnector2", "bentConnector", "bentConnector+",
                   "bentConnector-3", "bentConnector256", "bentConnector3 ", "rect", ""})
    EXPECT_EQ(connector_kind_from_preset_name(bad), std::nullopt) << bad;
}

TEST(Connector, Points) {
  using P = std::vector<Point>;
  EXPECT_EQ(connector_points(ConnectorKind::elbow, 2, 1000, 400, {}), (P{{0, 0}, {500, 0}, {500, 400}, {1000, 400}}));
  EXPECT_EQ(connector_points(ConnectorKind::elbow, 2, 1000, 400, {{"adj1", 20000}})[1], (Point{200, 0}));
  // A straight connector ignores its bend count.
  EXPECT_EQ(connector_points(ConnectorKind::straight, 4, 10, 20, {}), (P{{0, 0}, {10, 20}}));
  EXPECT_EQ(connector_points(ConnectorKind::curved, 0, 10, 20, {}), (P{{0, 0}, {10, 0}, {10, 20}}));
  // adj2 at 25000 of a height of 400 puts the middle segment at y 100.
  EXPECT_EQ(connector_points(ConnectorKind::elbow, 3, 1000, 400, {{"adj2", 25000}}),
            (P{{0, 0}, {500, 0}, {500, 100}, {1000, 100}, {1000, 400}}));
  // Seven bends are laid out as four. adj2 is absent, so the middle run sits at half the height,
  // 200.
  EXPECT_EQ(connector_points(ConnectorKind::elbow, 7, 1000, 400, {{"adj1", 10000}, {"adj3", 90000}}),
            (P{{0, 0}, {100, 0}, {100, 200}, {900, 200}, {900, 400}, {1000, 400}}));
}

TEST(Connector, Paths) {
  using V = std::vector<PathCmd>;
  EXPECT_EQ(connector_path(ConnectorKind::straight, 0, 10, 20, {}), (V{C::MoveTo{0, 0}, C::LineTo{10, 20}}));
  EXPECT_EQ(connector_path(ConnectorKind::elbow, 1, 10, 20, {}),
            (V{C::MoveTo{0, 0}, C::LineTo{10, 0}, C::LineTo{10, 20}}));
  EXPECT_EQ(connector_path(ConnectorKind::curved, 1, 1000, 400, {}),
            (V{C::MoveTo{0, 0}, C::CubicTo{500, 0, 1000, 200, 1000, 400}}));
  // Both halves meet at (500, 200), with control points straight above and below it.
  EXPECT_EQ(connector_path(ConnectorKind::curved, 2, 1000, 400, {}),
            (V{C::MoveTo{0, 0}, C::CubicTo{250, 0, 500, 100, 500, 200}, C::CubicTo{500, 300, 750, 400, 1000, 400}}));
  EXPECT_EQ(connector_path(ConnectorKind::curved, 3, 1000, 400, {}),
            (V{C::MoveTo{0, 0}, C::QuadTo{500, 0, 500, 100}, C::QuadTo{500, 200, 750, 200},
               C::QuadTo{1000, 200, 1000, 400}}));
  // Four bends have six points; the four inner ones give one quadratic each, after the MoveTo.
  EXPECT_EQ(connector_path(ConnectorKind::curved, 4, 1000, 400, {}).size(), 5u);
}

// Compares the end point only. std::get throws if the command is not a CubicTo, which fails the
// test.
void expect_point(const PathCmd& c, double x, double y) {
  const auto& cu = std::get<C::CubicTo>(c.v);
  EXPECT_NEAR(cu.x, x, 1e-9);
  EXPECT_NEAR(cu.y, y, 1e-9);
}

TEST(ArcToCubics, FullEllipse) {
  double wr = 30, hr = 10;
  // The arc starts at (60, 10), the rightmost point of an ellipse centred on (30, 10), so the
  // quarter ends fall at the bottom, left, top and right.
  auto out = arc_to_cubics({C::MoveTo{2 * wr, hr}, C::ArcTo{wr, hr, 0, 360}, C::LineTo{1, 1}});
  // One MoveTo, four cubics and the LineTo.
  ASSERT_EQ(out.size(), 6u);
  expect_point(out[1], wr, 2 * hr);
  expect_point(out[2], 0, hr);
  expect_point(out[3], wr, 0);
  expect_point(out[4], 2 * wr, hr);
  EXPECT_EQ(out[5], (PathCmd{C::LineTo{1, 1}}));
  // The first control point leaves the start point straight down (the
  // tangent of a clockwise arc at angle 0), by 4/3·tan(π/8)·hr.
  const auto& first = std::get<C::CubicTo>(out[1].v);
  EXPECT_NEAR(first.x1, 2 * wr, 1e-9);
  EXPECT_NEAR(first.y1, hr + 4.0 / 3 * std::tan(std::numbers::pi / 8) * hr, 1e-9);
}

TEST(ArcToCubics, PieceCounts) {
  auto count = [](double sweep) {
    auto out = arc_to_cubics({C::MoveTo{20, 10}, C::ArcTo{10, 10, 0, sweep}});
    // The MoveTo is not counted.
    return out.size() - 1;
  };
  EXPECT_EQ(count(90), 1u);
  // Just over a quarter already needs a second piece.
  EXPECT_EQ(count(91), 2u);
  EXPECT_EQ(count(180), 2u);
  EXPECT_EQ(count(-270), 3u);
  // Two turns are reduced to one, hence four quarters.
  EXPECT_EQ(count(720), 4u);
  EXPECT_EQ(count(std::nan("")), 1u);
  auto zero = arc_to_cubics({C::MoveTo{20, 10}, C::ArcTo{10, 10, 0, 0}});
  // A zero sweep still gives one cubic, with all its points at the current point.
  EXPECT_EQ(zero[1], (PathCmd{C::CubicTo{20, 10, 20, 10, 20, 10}}));
}

TEST(ArcToCubics, NegativeSweepAndCurrentPoint) {
  double wr = 30, hr = 10;
  auto out = arc_to_cubics({C::MoveTo{2 * wr, hr}, C::ArcTo{wr, hr, 0, -90}});
  ASSERT_EQ(out.size(), 2u);
  // A negative quarter from the rightmost point ends at the top, (30, 0).
  expect_point(out[1], wr, 0);
  // The current point follows every command kind: after a close the arc
  // starts at the subpath start.
  auto after = arc_to_cubics({C::MoveTo{20, 10}, C::LineTo{50, 50}, C::QuadTo{0, 0, 7, 7}, C::Close{},
                              C::ArcTo{10, 10, 0, 90}});
  expect_point(after[4], 10, 20);
  // The second arc starts at 90 degrees from (10, 20), where the first ended, so both share the
  // centre (10, 10).
  auto chained = arc_to_cubics({C::MoveTo{20, 10}, C::ArcTo{10, 10, 0, 90}, C::ArcTo{10, 10, 90, 90}});
  expect_point(chained[2], 0, 10);
  // With no MoveTo, the arc must start from the cubic's end point, (20, 10). The half turn takes
  // two pieces, so index 2 holds its end.
  auto cubic = arc_to_cubics({C::CubicTo{0, 0, 0, 0, 20, 10}, C::ArcTo{10, 10, 0, 180}});
  expect_point(cubic[2], 0, 10);
}

}  // namespace
}  // namespace dravo
