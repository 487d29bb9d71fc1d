/*
 * Checks the shared writer helpers one by one, on plain values, on a fresh XML writer and on small
 * shape trees built in memory. The tree tests use nested groups, so they fail if a walk stops at
 * the top level.
 */
#include "pptx/drawing/routines.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/shape/shape.hpp"

namespace dravo::pptx {
namespace {

TEST(FormatI64, DecimalText) {
  EXPECT_EQ(format_i64(0), "0");
  EXPECT_EQ(format_i64(-10), "-10");
  EXPECT_EQ(format_i64(12700), "12700");
  EXPECT_EQ(format_i64(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(format_i64(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(StripControlChars, C0DelAndC1Dropped) {
  EXPECT_EQ(strip_control_chars("a\tb"), "ab");
  // The explicit length is needed because the text starts with a zero byte, which would end a C
  // string at once. The 7 bytes include the literal's own terminator, which is dropped too.
  EXPECT_EQ(strip_control_chars(std::string("\0x\r\n\x1F\x7F", 7)), "x");
  // The literals are split because a hex escape runs on through following hex digits and would
  // swallow the b and the c.
  EXPECT_EQ(strip_control_chars("a\xC2\x80" "b\xC2\x9F" "c"), "abc");  // U+0080, U+009F
  // U+00A0 lies just past the dropped range. The last character contains the byte 82, which must
  // stay because no C2 comes before it.
  EXPECT_EQ(strip_control_chars("\xC2\xA0\xC3\xA9\xE2\x82\xAC"), "\xC2\xA0\xC3\xA9\xE2\x82\xAC");  // kept
  EXPECT_EQ(strip_control_chars("\xC2"), "\xC2");  // a lone lead byte is not a control
  EXPECT_EQ(strip_control_chars(""), "");
}

TEST(WriteGroupTreeStart, TheTreeHeaderStaysOpen) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  write_group_tree_start(w);
  // The expected text has no closing p:spTree, since the shapes still have to follow.
  EXPECT_EQ(w.buffer().substr(ooxml::kXmlDeclaration.size()),
            R"(<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)"
            R"(<p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/><a:chOff x="0" y="0"/>)"
            R"(<a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>)");
}

Shape shape_with(NodeId id, std::vector<Shape> children = {}) {
  Shape s;
  s.id = id;
  if (!children.empty()) s.kind = ShapeGroup{std::move(children)};
  return s;
}

TEST(AssignXmlShapeIds, PreOrderThroughGroups) {
  // Shape 7 comes last although its model id is the smallest: numbers follow the tree, not the
  // ids. Counting from 2, the group 40 and its three descendants take 2 to 5, which leaves 6 for
  // shape 7.
  std::vector<Shape> shapes{shape_with(40, {shape_with(41), shape_with(42, {shape_with(43)})}), shape_with(7)};
  XmlShapeIds ids;
  std::uint32_t counter = 2;
  assign_xml_shape_ids(shapes, counter, ids);
  EXPECT_EQ(ids, (XmlShapeIds{{40, 2}, {41, 3}, {42, 4}, {43, 5}, {7, 6}}));
  EXPECT_EQ(counter, 7u);
}

TEST(CollectPlaceholderIndexes, OnlyPlaceholdersWithAnIndex) {
  Shape indexed = shape_with(1);
  indexed.placeholder = PlaceholderKind::body;
  indexed.placeholder_idx = 3;
  Shape no_index = shape_with(2);
  no_index.placeholder = PlaceholderKind::title;
  Shape not_placeholder = shape_with(3);
  // An index alone is not enough; without a placeholder kind the shape must be left out.
  not_placeholder.placeholder_idx = 9;
  Shape nested = shape_with(5);
  nested.placeholder = PlaceholderKind::footer;
  nested.placeholder_idx = 11;
  // Shape 5 sits inside group 4, which is no placeholder itself, so the walk must enter groups
  // whatever their own state.
  std::vector<Shape> shapes{indexed, no_index, not_placeholder, shape_with(4, {nested})};
  std::map<NodeId, std::uint32_t> indexes;
  collect_placeholder_indexes(shapes, indexes);
  EXPECT_EQ(indexes, (std::map<NodeId, std::uint32_t>{{1, 3}, {5, 11}}));
}

TEST(ConnectorEndAttrs, OnlyShapesOfThePart) {
  XmlShapeIds ids{{10, 4}};
  auto end = connector_end_attrs(ids, "a:endCxn", Attach{10, 2});
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->element, "a:endCxn");
  EXPECT_EQ(end->id, "4");
  EXPECT_EQ(end->idx, "2");
  // Shape 11 was never numbered, so there is no id to point at and no end is returned.
  EXPECT_FALSE(connector_end_attrs(ids, "a:stCxn", Attach{11, 0}).has_value());
}

}  // namespace
}  // namespace dravo::pptx
