/*
 * Checks the shape tree operations on small hand-built trees, with expected numbers worked out by
 * hand or taken from a second route through the same operations. The helpers build filled
 * rectangles, groups with an explicit frame, connectors and placeholders on top of
 * default_new_shape. A test then runs an operation and looks shapes up again by id, so ids within
 * a tree have to be distinct. The geometry tests lean on one another: mapping a child through one
 * group comes first, then lookups, grouping and ungrouping through several levels.
 */
#include "model/shape/shape_tree.hpp"

#include <gtest/gtest.h>

namespace dravo {
namespace {

Shape rect(NodeId id, Transform t) {
  Shape s = default_new_shape();
  s.id = id;
  s.transform = t;
  s.kind = ShapeAuto{Preset(PresetKind::rect), {}, std::nullopt};
  s.fill = Fill{Color{Rgb{1, 2, 3}}};
  return s;
}

// Takes the frame as given and does not fit it to the children, unlike new_group_shape. The
// children's x and y are therefore already offsets from the corner of `t`.
Shape group(NodeId id, Transform t, std::vector<Shape> children) {
  Shape g = default_new_shape();
  g.id = id;
  g.transform = t;
  g.kind = ShapeGroup{std::move(children)};
  return g;
}

// An empty optional leaves that end loose. An Attach holds the id of the glued shape and then a
// site number.
Shape connector(NodeId id, std::optional<Attach> start, std::optional<Attach> end) {
  Shape s = default_new_shape();
  s.id = id;
  Connector c;
  c.start = start;
  c.end = end;
  s.kind = c;
  return s;
}

// With flip_h the child's left edge is measured from the group's right side: 5000 - 500 - 1000 =
// 3500, plus the group's x of 1000 gives 4500. One mirroring reverses the sense of rotation, so 30
// becomes -30, reduced to 330.
TEST(GroupChildFrame, FlipsAndRotation) {
  Transform g{1000, 2000, 5000, 3000, 0, true, false};
  Transform c{500, 0, 1000, 100, 30, false, false};
  Transform f = group_child_frame(c, g);
  EXPECT_EQ(f.x, 4500);
  EXPECT_EQ(f.y, 2000);
  EXPECT_TRUE(f.flip_h);
  EXPECT_EQ(f.rotation_deg, 330);

  // The turn is about the group's centre (1000, 500). The child's centre (500, 500) lies 500 to
  // its left, and a clockwise quarter turn puts it 500 above, at (1000, 0). Subtracting half the
  // child's size gives the corner (500, -500); the size itself stays unturned.
  Transform turned = group_child_frame({0, 0, 1000, 1000}, {0, 0, 2000, 1000, 90});
  EXPECT_EQ(turned, (Transform{500, -500, 1000, 1000, 90, false, false}));

  // Both flips turn the child by 180 degrees without changing its sense.
  Transform both = group_child_frame({0, 0, 100, 100, 10}, {0, 0, 1000, 1000, 0, true, true});
  EXPECT_EQ(both, (Transform{900, 900, 100, 100, 10, true, true}));
}

// A shape directly in the list gets its stored transform back untouched, so -30 stays. Inside a
// group it passes through group_child_frame, which reduces it to 330. Callers comparing rotations
// must allow for both forms.
TEST(ShapeFrameInTree, RotationIsReducedOnlyInsideGroups) {
  std::vector<Shape> flat = {rect(1, {10, 10, 100, 100, -30})};
  EXPECT_EQ(shape_frame_in_tree(flat, 1)->rotation_deg, -30);
  std::vector<Shape> nested = {group(2, {0, 0, 200, 200}, {rect(1, {10, 10, 100, 100, -30})})};
  EXPECT_EQ(shape_frame_in_tree(nested, 1)->rotation_deg, 330);
  EXPECT_FALSE(shape_frame_in_tree(nested, 9));
  EXPECT_EQ(shape_frame_in_tree(nested, 2), (Transform{0, 0, 200, 200}));
}

TEST(Lookups, DepthFirstAndGroupFirst) {
  std::vector<Shape> tree = {group(1, {}, {group(2, {}, {rect(3, {})}), rect(4, {})}), rect(5, {})};
  for (NodeId id : {1, 2, 3, 4, 5}) {
    ASSERT_TRUE(shape_tree_find(tree, id)) << id;
    EXPECT_EQ(shape_tree_find(tree, id)->id, id);
    // Compares addresses, not values: both searches must land on the same element of the tree.
    EXPECT_EQ(shape_tree_find_mut(tree, id), shape_tree_find(tree, id));
  }
  EXPECT_FALSE(shape_tree_find(tree, 6));
  EnclosingFrames enc = enclosing_group_frames(tree, 3);
  EXPECT_TRUE(enc.found);
  EXPECT_EQ(enc.frames.size(), 2u);
  // The frames exclude the shape's own, so group 2 reports just group 1. `found` is needed because
  // an empty list alone could also mean a shape lying directly in the list.
  EXPECT_TRUE(enclosing_group_frames(tree, 2).found);
  EXPECT_EQ(enclosing_group_frames(tree, 2).frames.size(), 1u);
  EXPECT_FALSE(enclosing_group_frames(tree, 7).found);
}

TEST(Groups, NewGroupAndUngroup) {
  // The extent runs from (100, 100) to (400, 220), hence 300 by 120. The second child's offset is
  // 300 - 100 = 200 and 200 - 100 = 100. As the new group has no rotation or flips, ungrouping
  // adds the corner back and restores the shapes exactly.
  std::vector<Shape> kids = {rect(1, {100, 100, 50, 50}), rect(2, {300, 200, 100, 20})};
  Shape g = new_group_shape(kids);
  EXPECT_EQ(g.transform, (Transform{100, 100, 300, 120}));
  const auto& children = std::get<ShapeGroup>(g.kind).children;
  EXPECT_EQ(children[0].transform, (Transform{0, 0, 50, 50}));
  EXPECT_EQ(children[1].transform, (Transform{200, 100, 100, 20}));
  std::vector<Shape> back = ungroup_children(g);
  EXPECT_EQ(back, kids);
  EXPECT_EQ(new_group_shape({}).transform, Transform{});
  // 12700 EMU are one point.
  EXPECT_EQ(g.line.width, 12700);
  EXPECT_TRUE(std::holds_alternative<FillNone>(g.fill));
}

// Grouping three deep and ungrouping again keeps every shape where it was
// on the slide, rotated and flipped groups included.
TEST(Groups, ThreeDeepKeepsSlidePositions) {
  // Turned, flipped and negative frames are mixed in, since the groups are framed by the unrotated
  // frames and their corner may be negative.
  std::vector<Shape> slide = {rect(1, {1000, 2000, 300, 400, 15}), rect(2, {5000, 700, 100, 900, 0, true}),
                              rect(3, {-250, 3333, 1234, 567, 200, false, true}), rect(4, {7777, 8888, 10, 10})};
  std::map<NodeId, Transform> before;
  for (const Shape& s : slide) before[s.id] = *shape_frame_in_tree(slide, s.id);

  Shape inner = new_group_shape({slide[0], slide[1]});
  inner.id = 10;
  Shape middle = new_group_shape({inner, slide[2]});
  middle.id = 11;
  Shape outer = new_group_shape({middle, slide[3]});
  outer.id = 12;
  std::vector<Shape> grouped = {outer};
  // Shape 1 as an example: the outer group's corner is (-250, 700), the middle one's offset (0,
  // 0), the inner one's (1250, 0) and the shape's (0, 1300), which add up to (1000, 2000) again.
  for (const auto& [id, frame] : before) {
    auto f = shape_frame_in_tree(grouped, id);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->x, frame.x) << id;
    EXPECT_EQ(f->y, frame.y) << id;
    EXPECT_EQ(f->w, frame.w) << id;
    EXPECT_EQ(f->h, frame.h) << id;
  }
  // Ungroup outer, then middle, then inner.
  std::vector<Shape> flat = ungroup_children(outer);
  std::vector<Shape> level2 = ungroup_children(flat[0]);
  std::vector<Shape> level3 = ungroup_children(level2[0]);
  // Stacking order is kept at each level, so index 0 is the nested group and index 1 the shape
  // added beside it. The order of this list does not matter, as the checks go by id.
  std::vector<Shape> all = {level3[0], level3[1], level2[1], flat[1]};
  for (const Shape& s : all) {
    EXPECT_EQ(s.transform.x, before[s.id].x) << s.id;
    EXPECT_EQ(s.transform.y, before[s.id].y) << s.id;
    EXPECT_EQ(s.transform.w, before[s.id].w) << s.id;
    EXPECT_EQ(s.transform.h, before[s.id].h) << s.id;
  }
}

// Ungrouping one level gives group 21 its frame on the slide, so ungrouping that result must yield
// its child's slide frame too. The transforms are compared whole, rotation and flips included,
// which ties ungroup_children to shape_frame_in_tree.
TEST(Groups, RotatedFlippedGroupUngroupsToItsAbsoluteFrames) {
  Shape g = group(20, {1000, 1000, 4000, 2000, 45, true, false},
                  {rect(1, {0, 0, 1000, 1000, 10}), group(21, {2000, 500, 2000, 1500, 0, false, true},
                                                           {rect(2, {100, 200, 300, 400, 5})})});
  std::vector<Shape> tree = {g};
  auto abs1 = *shape_frame_in_tree(tree, 1);
  auto abs2 = *shape_frame_in_tree(tree, 2);
  std::vector<Shape> once = ungroup_children(g);
  EXPECT_EQ(once[0].transform, abs1);
  std::vector<Shape> twice = ungroup_children(once[1]);
  EXPECT_EQ(twice[0].transform, abs2);
}

TEST(Bounds, RotatedAndSelection) {
  // Turned about its centre (100, 50), the 200 by 100 frame becomes 100 wide and 200 high: 50 to
  // 150 across and -50 to 150 down. The tolerance absorbs floating-point error from the rotation.
  Bounds b = rotated_frame_bounds({0, 0, 200, 100, 90});
  EXPECT_NEAR(b.left, 50, 1e-9);
  EXPECT_NEAR(b.top, -50, 1e-9);
  EXPECT_NEAR(b.right, 150, 1e-9);
  EXPECT_NEAR(b.bottom, 150, 1e-9);
  EXPECT_EQ(rotated_frame_bounds({0, 0, 200, 100, 0, true, true}), (Bounds{0, 0, 200, 100}));
  // The 45 degree turn and the flip are ignored. Left is -5, top 20, right 40 and bottom 60, so
  // the box is 45 by 40.
  std::vector<Shape> sel = {rect(1, {10, 20, 30, 40, 45, true}), rect(2, {-5, 50, 10, 10})};
  EXPECT_EQ(selection_bounds(sel), (Transform{-5, 20, 45, 40}));
  EXPECT_EQ(selection_bounds({}), Transform{});
}

TEST(ConnectionSites, RectangleSitesEndWithTheCentre) {
  Shape pic = default_new_shape();
  pic.transform = {0, 0, 200, 100};
  pic.kind = ShapePicture{};
  // Sites run top, left, bottom, right, then centre. Stored site numbers index this order, so it
  // must not change. Angles point outward, clockwise from the right because y grows downwards; the
  // centre has 0.
  auto sites = shape_connection_sites(pic);
  ASSERT_EQ(sites.size(), 5u);
  EXPECT_EQ(sites[0], (ConnectionSite{100, 0, 270}));
  EXPECT_EQ(sites[1], (ConnectionSite{0, 50, 180}));
  EXPECT_EQ(sites[2], (ConnectionSite{100, 100, 90}));
  EXPECT_EQ(sites[3], (ConnectionSite{200, 50, 0}));
  EXPECT_EQ(sites[4], (ConnectionSite{100, 50, 0}));
  EXPECT_TRUE(shape_connection_sites(group(1, {0, 0, 10, 10}, {})).empty());
  EXPECT_TRUE(shape_connection_sites(connector(2, {}, {})).empty());
  Shape ellipse = rect(3, {0, 0, 200, 100});
  std::get<ShapeAuto>(ellipse.kind).geometry = Preset(PresetKind::ellipse);
  EXPECT_EQ(shape_connection_sites(ellipse).back(), (ConnectionSite{100, 50, 0}));
}

TEST(Connectors, DetachInvalidEnds) {
  Shape pic = default_new_shape();
  pic.id = 6;
  pic.kind = ShapePicture{};
  Shape table = default_new_shape();
  table.id = 7;
  table.kind = Table{};
  // Connector 4 is glued to itself and to its own group, 5 has one good end and one to a missing
  // id, 8 holds a picture and a table, and 9 is glued to another connector.
  std::vector<Shape> tree = {
      rect(1, {}), pic, table, group(2, {}, {rect(3, {}), connector(4, Attach{4, 0}, Attach{2, 0})}),
      connector(5, Attach{1, 0}, Attach{99, 0}), connector(8, Attach{6, 1}, Attach{7, 2}),
      connector(9, Attach{5, 0}, std::nullopt)};
  EXPECT_EQ(collect_connector_ids(tree), (std::vector<NodeId>{4, 5, 8, 9}));
  // Connector 8 is left out because nothing about it changed; 5 is listed although it loses just
  // one end. A second pass finds nothing more to detach.
  EXPECT_EQ(detach_invalid_connector_ends(tree), (std::vector<NodeId>{4, 5, 9}));
  const auto& c4 = std::get<Connector>(shape_tree_find(tree, 4)->kind);
  EXPECT_FALSE(c4.start);
  EXPECT_FALSE(c4.end);
  const auto& c5 = std::get<Connector>(shape_tree_find(tree, 5)->kind);
  EXPECT_EQ(c5.start, (Attach{1, 0}));
  EXPECT_FALSE(c5.end);
  const auto& c8 = std::get<Connector>(shape_tree_find(tree, 8)->kind);
  EXPECT_EQ(c8.start, (Attach{6, 1}));
  EXPECT_EQ(c8.end, (Attach{7, 2}));
  EXPECT_TRUE(detach_invalid_connector_ends(tree).empty());
}

TEST(Ids, MaxMediaAndConnectorRemap) {
  Shape pic = default_new_shape();
  pic.id = 40;
  pic.kind = ShapePicture{7, {}};
  Shape media = default_new_shape();
  media.id = 41;
  MediaClip clip;
  clip.media = 3;
  clip.poster = 7;
  media.kind = clip;
  Shape chart = default_new_shape();
  chart.id = 42;
  ChartShape cs;
  cs.workbook = 9;
  chart.kind = cs;
  std::vector<Shape> tree = {group(1, {}, {pic, media}), chart, connector(50, Attach{40, 0}, Attach{2, 1})};
  NodeId max = 0;
  max_node_id(tree, max);
  EXPECT_EQ(max, 50u);
  // The clip's poster 7 was already met as the picture's media, so it is not repeated.
  EXPECT_EQ(collect_media_ids(tree), (std::vector<std::uint32_t>{7, 3, 9}));

  // Only the glued id changes, not the site number or the id of shape 40 itself. The end on 2
  // stays because the map does not name it.
  remap_connector_ends(tree, {{40, 140}});
  const auto& c = std::get<Connector>(shape_tree_find(tree, 50)->kind);
  EXPECT_EQ(c.start, (Attach{140, 0}));
  EXPECT_EQ(c.end, (Attach{2, 1}));

  std::vector<Shape> copy = tree;
  shape_tree_remap_media(copy, {});
  EXPECT_EQ(copy, tree);
  shape_tree_remap_media(copy, {{7, 17}, {9, 19}});
  EXPECT_EQ(std::get<ShapePicture>(std::get<ShapeGroup>(copy[0].kind).children[0].kind).media, 17u);
  const auto& moved = std::get<MediaClip>(std::get<ShapeGroup>(copy[0].kind).children[1].kind);
  EXPECT_EQ(moved.media, 3u);
  EXPECT_EQ(moved.poster, 17u);
  EXPECT_EQ(std::get<ShapeChart>(copy[1].kind)->workbook, 19u);
}

// The map names slide 5 alone: its link moves to 105 and keeps the tooltip, while links to slide 6
// vanish whole. The runs that carried them remain, so run indexes still hold. The keys are slide
// ids, so the table whose shape id is 5 can still be found under that id.
TEST(SlideLinks, RemapAndRemove) {
  auto link_to = [](SlideRef ref) { return Hyperlink{LinkTarget{ref}, std::string("tip")}; };
  Shape a = rect(1, {});
  a.click_action = link_to(SlideRef{std::uint64_t{5}});
  Shape b = rect(2, {});
  b.click_action = link_to(SlideRef{std::uint64_t{6}});
  Shape c = rect(3, {});
  c.click_action = link_to(SlideRef{SlideNext{}});
  Shape text = rect(4, {});
  TextRun run;
  run.text = "x";
  run.hyperlink = link_to(SlideRef{std::uint64_t{6}});
  TextRun url;
  url.text = "y";
  url.hyperlink = Hyperlink{LinkTarget{std::string("https://example.com")}, std::nullopt};
  std::get<ShapeAuto>(text.kind).text = TextBody{{}, {TextParagraph{{}, {run, url}}}};
  Shape table = default_new_shape();
  table.id = 5;
  Table t;
  TableCell cell;
  cell.text.paragraphs = {TextParagraph{{}, {run}}};
  t.cells = {{cell}};
  table.kind = t;
  std::vector<Shape> tree = {a, group(9, {}, {b, c, text}), table};
  shape_tree_remap_slide_links(tree, {{5, 105}});
  EXPECT_EQ(shape_tree_find(tree, 1)->click_action, link_to(SlideRef{std::uint64_t{105}}));
  EXPECT_FALSE(shape_tree_find(tree, 2)->click_action);
  EXPECT_EQ(shape_tree_find(tree, 3)->click_action, link_to(SlideRef{SlideNext{}}));
  const auto& runs = std::get<ShapeAuto>(shape_tree_find(tree, 4)->kind).text->paragraphs[0].runs;
  EXPECT_FALSE(runs[0].hyperlink);
  EXPECT_TRUE(runs[1].hyperlink);
  EXPECT_FALSE(std::get<Table>(shape_tree_find(tree, 5)->kind).cells[0][0].text.paragraphs[0].runs[0].hyperlink);
}

Shape placeholder(PlaceholderKind k) {
  Shape s = rect(0, {});
  s.placeholder = k;
  return s;
}

// A picture placeholder counts as content beside a title, and a lone subtitle is enough for the
// title layout. A title inside a group is not seen, since groups are not entered.
TEST(InferLayoutKind, FromPlaceholders) {
  using P = PlaceholderKind;
  EXPECT_EQ(infer_layout_kind(std::vector{placeholder(P::title), placeholder(P::body), placeholder(P::body)}),
            BuiltinLayout::twoContent);
  EXPECT_EQ(infer_layout_kind(std::vector{placeholder(P::subtitle)}), BuiltinLayout::title);
  EXPECT_EQ(infer_layout_kind(std::vector{placeholder(P::title), placeholder(P::picture)}), BuiltinLayout::titleContent);
  EXPECT_EQ(infer_layout_kind(std::vector{placeholder(P::title)}), BuiltinLayout::titleOnly);
  EXPECT_EQ(infer_layout_kind(std::vector{rect(1, {})}), BuiltinLayout::blank);
  EXPECT_EQ(infer_layout_kind(std::vector{group(1, {}, {placeholder(P::title)})}), BuiltinLayout::blank);
}

TEST(Names, DefaultNames) {
  Shape box = default_new_shape();
  box.id = 5;
  // Without a fill, a rectangle holding a text body is a text box even when the text is empty.
  // Giving the copy a fill turns its name into that of the preset.
  box.kind = ShapeAuto{Preset(PresetKind::rect), {}, TextBody{}};
  ensure_shape_name(box);
  EXPECT_EQ(box.name, "TextBox 5");
  Shape filled = box;
  filled.name.clear();
  filled.fill = Fill{Color{ColorAuto{}}};
  ensure_shape_name(filled);
  EXPECT_EQ(filled.name, std::string(preset_kind_display_name(PresetKind::rect)) + " 5");
  // A single blank is not an empty name and is kept.
  Shape blank = box;
  blank.name = " ";
  ensure_shape_name(blank);
  EXPECT_EQ(blank.name, " ");

  // An arrowhead changes the stem of a straight connector only; elbow and curved ones keep theirs
  // even with the oval head set.
  Connector arrow;
  arrow.tail.kind = ArrowKind::triangle;
  Shape c = default_new_shape();
  c.kind = arrow;
  EXPECT_EQ(shape_kind_display_name(c), "Straight Arrow Connector");
  arrow.tail.kind = ArrowKind::none;
  c.kind = arrow;
  EXPECT_EQ(shape_kind_display_name(c), "Straight Connector");
  arrow.kind = ConnectorKind::elbow;
  arrow.head.kind = ArrowKind::oval;
  c.kind = arrow;
  EXPECT_EQ(shape_kind_display_name(c), "Elbow Connector");
  arrow.kind = ConnectorKind::curved;
  c.kind = arrow;
  EXPECT_EQ(shape_kind_display_name(c), "Curved Connector");

  // The placeholder kind outranks the geometry: these shapes are filled rectangles underneath.
  EXPECT_EQ(shape_kind_display_name(placeholder(PlaceholderKind::centeredTitle)), "Title");
  EXPECT_EQ(shape_kind_display_name(placeholder(PlaceholderKind::slideNumber)), "Slide Number Placeholder");
  Shape audio = default_new_shape();
  MediaClip clip;
  clip.kind = MediaKind::audio;
  audio.kind = clip;
  EXPECT_EQ(shape_kind_display_name(audio), "Audio");
  Shape free = rect(1, {});
  std::get<ShapeAuto>(free.kind).geometry = Preset::custom({});
  EXPECT_EQ(shape_kind_display_name(free), "Freeform");
  EXPECT_EQ(shape_kind_display_name(group(1, {}, {})), "Group");
  Shape chart = new_chart_shape(ChartShape{}, {1, 2, 3, 4});
  EXPECT_EQ(shape_kind_display_name(chart), "Chart");
  EXPECT_EQ(chart.transform, (Transform{1, 2, 3, 4}));
}

}  // namespace
}  // namespace dravo
