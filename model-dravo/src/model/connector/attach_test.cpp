/*
 * Checks the re-layout of connectors, the position and direction of connection sites, and the
 * preset names. The tests build small shape trees by hand, call the function under test and
 * compare exact frames, since the inputs are whole numbers. Several call the re-layout again, or
 * compare the whole tree, because the returned flag must be true only when something changed.
 */
#include "model/connector/attach.hpp"

#include <gtest/gtest.h>

#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

// A rectangle gives five sites at known places, so the expected end points can be worked out by
// hand.
Shape box(NodeId id, Transform t) {
  Shape s = default_new_shape();
  s.id = id;
  s.transform = t;
  s.kind = ShapeAuto{Preset(PresetKind::rect), {}, std::nullopt};
  return s;
}

// Without a transform the connector starts with a default frame, so a first layout between two
// separate boxes has something to change.
Shape connector(NodeId id, ConnectorKind kind, std::optional<Attach> start, std::optional<Attach> end,
                Transform t = {}) {
  Shape s = default_new_shape();
  s.id = id;
  s.transform = t;
  Connector c;
  c.kind = kind;
  c.start = start;
  c.end = end;
  s.kind = c;
  return s;
}

// Returns a reference into the tree, so it is good only while the tree lives and is not rebuilt.
// The id must be present and name a connector.
const Connector& conn(const std::vector<Shape>& tree, NodeId id) {
  return std::get<Connector>(shape_tree_find(tree, id)->kind);
}

// Rectangle sites: 0 top, 1 left, 2 bottom, 3 right, 4 centre.
TEST(RerouteConnector, ElbowBetweenTwoBoxesThenNoChange) {
  // The right site of box 1 is (1000000, 500000) and the left site of box 2 is (3000000, 1500000),
  // which gives the 2000000 by 1000000 frame.
  std::vector<Shape> tree = {box(1, {0, 0, 1000000, 1000000}), box(2, {3000000, 1000000, 1000000, 1000000}),
                             connector(3, ConnectorKind::elbow, Attach{1, 3}, Attach{2, 1})};
  EXPECT_TRUE(reroute_connector(tree, 3));
  EXPECT_EQ(shape_tree_find(tree, 3)->transform, (Transform{1000000, 500000, 2000000, 1000000, 0, false, false}));
  EXPECT_EQ(conn(tree, 3).bends, 2);
  EXPECT_TRUE(conn(tree, 3).adjust.empty());
  EXPECT_FALSE(reroute_connector(tree, 3));
}

TEST(RerouteConnector, StraightFollowsItsShapes) {
  std::vector<Shape> tree = {box(1, {0, 0, 1000, 1000}), box(2, {5000, 3000, 1000, 1000}),
                             connector(3, ConnectorKind::straight, Attach{1, 3}, Attach{2, 1})};
  // A straight layout keeps the corner count, so this value must survive both moves below.
  std::get<Connector>(tree[2].kind).adjust = {{"adj1", 7}};
  EXPECT_TRUE(reroute_connector(tree, 3));
  EXPECT_EQ(tree[2].transform, (Transform{1000, 500, 4000, 3000, 0, false, false}));
  // The end shape moves to the upper left: the frame flips.
  tree[1].transform = {-6000, -4000, 1000, 1000};
  EXPECT_TRUE(reroute_connector(tree, 3));
  // The end is now the left site (-6000, -3500) and the start is still (1000, 500), so both
  // differences are negative and both flips are set.
  EXPECT_EQ(tree[2].transform, (Transform{-6000, -3500, 7000, 4000, 0, true, true}));
  EXPECT_EQ(conn(tree, 3).bends, 2);
  EXPECT_EQ(conn(tree, 3).adjust.size(), 1u);
  EXPECT_FALSE(reroute_connector(tree, 3));
}

TEST(RerouteConnector, DirectLayoutWhenTheRouterHasNothing) {
  // Right site to left site at the same height: a straight run, no fit.
  std::vector<Shape> tree = {box(1, {0, 0, 1000, 1000}), box(2, {3000, 0, 1000, 1000}),
                             connector(3, ConnectorKind::elbow, Attach{1, 3}, Attach{2, 1})};
  // Starts away from the default of 2, so the corner count set by the direct layout can be seen.
  std::get<Connector>(tree[2].kind).bends = 3;
  EXPECT_TRUE(reroute_connector(tree, 3));
  EXPECT_EQ(tree[2].transform, (Transform{1000, 500, 2000, 0, 0, false, false}));
  EXPECT_EQ(conn(tree, 3).bends, 2);
}

TEST(RerouteConnector, BottomToLeftFallbackIsVerticalWithOneBend) {
  // The start's bottom site lies inside the end shape, so every way out is
  // blocked and the router finds nothing; the direct layout is vertical
  // (the start leaves downwards) with one bend (the end faces sideways).
  std::vector<Shape> tree = {box(1, {0, 0, 1000, 1000}), box(2, {-5000, -5000, 20000, 20000}),
                             connector(3, ConnectorKind::elbow, Attach{1, 2}, Attach{2, 1})};
  EXPECT_TRUE(reroute_connector(tree, 3));
  // The ends are (500, 1000) and (-5000, 5000), with midpoint (-2250, 3000). The height difference
  // 4000 becomes the width and 5500 the height, so the corner is (-4250, 250). The end lies to the
  // lower left, which needs no flips.
  EXPECT_EQ(tree[2].transform, (Transform{-4250, 250, 4000, 5500, 90, false, false}));
  EXPECT_EQ(conn(tree, 3).bends, 1);
}

TEST(RerouteConnector, OnlyStartGluedToTopSite) {
  std::vector<Shape> tree = {box(1, {0, 0, 1000, 1000}),
                             connector(3, ConnectorKind::elbow, Attach{1, 0}, std::nullopt, {2000, -3000, 500, 700})};
  auto& c = std::get<Connector>(tree[1].kind);
  // Three corners become two, and that change is what clears the adjust value set next.
  c.bends = 3;
  c.adjust = {{"adj1", 20000}};
  EXPECT_TRUE(reroute_connector(tree, 3));
  // From the top site (500, 0) to the free end (2500, -2300).
  EXPECT_EQ(tree[1].transform, (Transform{350, -2150, 2300, 2000, 90, true, true}));
  EXPECT_EQ(conn(tree, 3).bends, 2);
  EXPECT_TRUE(conn(tree, 3).adjust.empty());
}

TEST(RerouteConnector, LeftAloneInRotatedGroupsOrUnglued) {
  Shape g = default_new_shape();
  g.id = 10;
  g.transform = {0, 0, 5000, 5000, 30};
  g.kind = ShapeGroup{{box(1, {0, 0, 1000, 1000}), box(2, {3000, 0, 1000, 1000}),
                       connector(3, ConnectorKind::straight, Attach{1, 3}, Attach{2, 1}, {5, 5, 5, 5})}};
  std::vector<Shape> tree = {g, connector(4, ConnectorKind::straight, std::nullopt, std::nullopt, {1, 2, 3, 4})};
  const std::vector<Shape> before = tree;
  // The four refusals in turn: a rotated group, no glued end, an unknown id, and a shape that is
  // not a connector.
  EXPECT_FALSE(reroute_connector(tree, 3));
  EXPECT_FALSE(reroute_connector(tree, 4));
  EXPECT_FALSE(reroute_connector(tree, 99));
  EXPECT_FALSE(reroute_connector(tree, 1));
  EXPECT_EQ(tree, before);
}

TEST(RerouteConnector, InsideAMovedGroupUsesTheGroupOrigin) {
  Shape g = default_new_shape();
  g.id = 10;
  g.transform = {10000, 20000, 5000, 5000};
  g.kind = ShapeGroup{{box(1, {0, 0, 1000, 1000}), box(2, {3000, 2000, 1000, 1000}),
                       connector(3, ConnectorKind::straight, Attach{1, 3}, Attach{2, 1})}};
  std::vector<Shape> tree = {g};
  EXPECT_TRUE(reroute_connector(tree, 3));
  // The slide points are (11000, 20500) and (13000, 22500); taking off the group origin (10000,
  // 20000) leaves (1000, 500) and a 2000 by 2000 frame.
  EXPECT_EQ(shape_tree_find(tree, 3)->transform, (Transform{1000, 500, 2000, 2000}));
}

TEST(RerouteConnector, DeletedShapeKeepsThePoint) {
  // The end is glued to a shape that is gone: the end stays at its current
  // corner and the start follows its shape.
  std::vector<Shape> tree = {box(1, {0, 0, 1000, 1000}),
                             connector(3, ConnectorKind::straight, Attach{1, 3}, Attach{77, 0}, {1000, 500, 4000, 100})};
  // The start already sits on the site (1000, 500) and the lost end stays at (5000, 600), so the
  // frame comes out the same.
  EXPECT_FALSE(reroute_connector(tree, 3));
  tree[0].transform.y = 100;
  EXPECT_TRUE(reroute_connector(tree, 3));
  // The start drops to (1000, 600), level with the kept end, so the height becomes 0.
  EXPECT_EQ(tree[1].transform, (Transform{1000, 600, 4000, 0}));
}

TEST(ConnectionSitePosition, FlipsRotationAndIndex) {
  Shape pic = default_new_shape();
  pic.id = 1;
  pic.transform = {1000, 1000, 2000, 1000};
  pic.kind = ShapePicture{};
  std::vector<Shape> tree = {pic};
  auto right = connection_site_position(tree, 1, 3);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->point, (Point{3000, 1500}));
  EXPECT_EQ(right->angle_deg, 0);
  auto centre = connection_site_position(tree, 1, 4);
  // Index 9 is past the five sites, so it gives the same result as the last one, 4.
  auto far = connection_site_position(tree, 1, 9);
  EXPECT_EQ(centre, far);
  EXPECT_EQ(centre->point, (Point{2000, 1500}));

  tree[0].transform.flip_h = true;
  auto flipped = connection_site_position(tree, 1, 3);
  EXPECT_EQ(flipped->point, (Point{1000, 1500}));
  EXPECT_NEAR(flipped->angle_deg, 180, 1e-9);

  // The flip is taken off first so that the turn is checked alone. The right site is 1000 to the
  // right of the centre (2000, 1500), and 90 degrees carries it to 1000 below.
  tree[0].transform.flip_h = false;
  tree[0].transform.rotation_deg = 90;
  auto turned = connection_site_position(tree, 1, 3);
  EXPECT_NEAR(turned->point.x, 2000, 1e-6);
  EXPECT_NEAR(turned->point.y, 2500, 1e-6);
  EXPECT_NEAR(turned->angle_deg, 90, 1e-9);

  EXPECT_FALSE(connection_site_position(tree, 5, 0));
  // A connector is in the tree here but takes no connectors itself, so it has no site to offer.
  std::vector<Shape> with_group = {connector(2, ConnectorKind::straight, std::nullopt, std::nullopt)};
  EXPECT_FALSE(connection_site_position(with_group, 2, 0));
}

TEST(ConnectorShapePresetName, Names) {
  Connector c;
  // The default has two corners, yet the name ends in 1: the count plays no part for straight
  // connectors. For the other kinds the number is the corner count plus one.
  EXPECT_EQ(connector_shape_preset_name(c), "straightConnector1");
  c.kind = ConnectorKind::elbow;
  c.bends = 1;
  EXPECT_EQ(connector_shape_preset_name(c), "bentConnector2");
  c.kind = ConnectorKind::curved;
  c.bends = 4;
  EXPECT_EQ(connector_shape_preset_name(c), "curvedConnector5");
}

}  // namespace
}  // namespace dravo
