/*
 * Exercises the id functions at the ends of their ranges: the node counter near kMaxNodeId and at
 * the 64-bit maximum, the numbering of a group with its children, design ids when the largest is
 * taken, and the load check. A counter is passed by reference and carried from one expectation to
 * the next, so the order of statements within a test matters.
 */
#include "model/presentation/node_ids.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

constexpr NodeId kMax64 = std::numeric_limits<NodeId>::max();
constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();

TEST(NodeIds, CounterNeverWraps) {
  EXPECT_EQ(node_id_after(0), 1u);
  EXPECT_EQ(node_id_after(41), 42u);
  EXPECT_EQ(node_id_after(kMax64), kMax64);

  NodeId counter = 4;
  // Reserving 2 leaves the counter at 4, reserving 9 lifts it to 10; both calls return the 4 held
  // before.
  EXPECT_EQ(reserve_node_id(counter, 2), 4u);
  EXPECT_EQ(counter, 4u);
  EXPECT_EQ(reserve_node_id(counter, 9), 4u);
  EXPECT_EQ(counter, 10u);
  EXPECT_EQ(allocate_node_id(counter), 10u);
  EXPECT_EQ(counter, 11u);

  // A document naming the largest 64-bit id: the counter saturates there
  // and allocation fails instead of handing out 0 or a live id.
  reserve_node_id(counter, kMax64);
  EXPECT_EQ(counter, kMax64);
  EXPECT_EQ(allocate_node_id(counter), std::unexpected(IdsExhausted{}));
  EXPECT_EQ(counter, kMax64);

  NodeId last = kMaxNodeId;
  // The largest id is itself handed out; the counter then stands one past it, which makes the next
  // call fail.
  EXPECT_EQ(allocate_node_id(last), kMaxNodeId);
  EXPECT_FALSE(allocate_node_id(last));
  EXPECT_EQ(ids_exhausted_message(IdsExhausted{}), "no node id is left in this document");
}

TEST(NodeIds, AssignShapeIdsNamesAndNumbersGroups) {
  Shape a = default_new_shape();
  a.kind = ShapeAuto{Preset(PresetKind::rect), {}, TextBody{}};
  Shape b = default_new_shape();
  b.kind = ShapePicture{};
  b.name = "Logo";
  Shape g = new_group_shape({a, b});
  NodeId counter = 7;
  ASSERT_TRUE(assign_shape_ids(counter, g));
  // The group takes 7 before its children take 8 and 9. Only empty names are filled in, so "Logo"
  // stays.
  EXPECT_EQ(counter, 10u);
  EXPECT_EQ(g.id, 7u);
  EXPECT_EQ(g.name, "Group 7");
  const auto& kids = std::get<ShapeGroup>(g.kind).children;
  EXPECT_EQ(kids[0].id, 8u);
  EXPECT_EQ(kids[0].name, "TextBox 8");
  EXPECT_EQ(kids[1].id, 9u);
  EXPECT_EQ(kids[1].name, "Logo");

  // Two ids left but three needed: nothing changes.
  Shape fresh = new_group_shape({a, b});
  NodeId tight = kMaxNodeId - 1;
  EXPECT_FALSE(assign_shape_ids(tight, fresh));
  EXPECT_EQ(tight, kMaxNodeId - 1);
  EXPECT_EQ(fresh.id, 0u);
  EXPECT_TRUE(fresh.name.empty());
}

TEST(DesignIds, NextAndLowestFree) {
  EXPECT_EQ(next_design_id({}), 1u);
  const std::uint32_t some[] = {3, 7};
  EXPECT_EQ(next_design_id(some), 8u);
  const std::uint32_t top[] = {1, 2, kMax32, 4};
  // One more than kMax32 would wrap to 0, so the first gap below it is taken: 1 and 2 are used, 3
  // is free.
  EXPECT_EQ(next_design_id(top), 3u);
  const std::uint32_t only_top[] = {kMax32};
  EXPECT_EQ(next_design_id(only_top), 1u);
}

TEST(NodeIds, LoadCheck) {
  Shape inner = default_new_shape();
  inner.id = 3;
  Shape g = new_group_shape({inner});
  g.id = 2;
  std::vector<NodeId> ids = {1};
  // Ids are appended: the 1 already there stays in front, and the group's id comes before its
  // child's.
  collect_node_ids(std::vector<Shape>{g}, ids);
  EXPECT_EQ(ids, (std::vector<NodeId>{1, 2, 3}));
  EXPECT_EQ(check_node_ids(ids), std::nullopt);
  ids.push_back(3);
  EXPECT_EQ(check_node_ids(ids), "node id 3 is used twice");
  const NodeId big[] = {1, kMaxNodeId, kMaxNodeId + 1};
  EXPECT_EQ(check_node_ids(big), "node id 9007199254740992 is above 9007199254740991");
  const NodeId huge[] = {kMax64};
  EXPECT_EQ(check_node_ids(huge), "node id 18446744073709551615 is above 9007199254740991");
}

}  // namespace
}  // namespace dravo
