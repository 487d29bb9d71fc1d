/*
 * Runs layout switching and resetting on hand-built shape lists and definitions. One helper makes
 * definitions, another serves as the builder passed to the code under test, and a third makes
 * existing placeholder shapes with text. Shapes produced by the builder keep id 0, so in the id
 * sequences a 0 marks an added shape and its place shows the stacking order.
 */
#include "model/slide/layout_switch.hpp"

#include <gtest/gtest.h>

#include "model/ids/node_id.hpp"

namespace dravo {
namespace {

using P = PlaceholderKind;

PlaceholderDef def(P kind, std::uint32_t idx, Transform t) {
  PlaceholderDef d;
  d.kind = kind;
  d.idx = idx;
  d.transform = t;
  return d;
}

// Follows the builder contract: frame, body defaults, kind and index come from the definition, and
// index 0 is left unset just as switching stores it.
Shape built(const PlaceholderDef& d) {
  Shape s;
  s.transform = d.transform;
  s.kind = ShapeAuto{Preset(PresetKind::rect), {}, TextBody{d.body_defaults, {}}};
  s.placeholder = d.kind;
  if (d.idx != 0) s.placeholder_idx = d.idx;
  return s;
}

// There is one paragraph with one run even for empty text, so a shape made with the default counts
// as empty because of its text, not for lack of runs.
Shape ph(NodeId id, P kind, std::optional<std::uint32_t> idx, Transform t, std::string text = "") {
  Shape s;
  s.id = id;
  s.transform = t;
  TextBody body;
  body.paragraphs.push_back(TextParagraph{{}, {TextRun{{}, std::move(text), std::nullopt, std::nullopt}}});
  s.kind = ShapeAuto{Preset(PresetKind::rect), {}, body};
  s.placeholder = kind;
  s.placeholder_idx = idx;
  return s;
}

std::vector<NodeId> ids(const std::vector<Shape>& shapes) {
  std::vector<NodeId> out;
  for (const Shape& s : shapes) out.push_back(s.id);
  return out;
}

// The frames are all different, so an equal transform proves which definition it came from.
const Transform kTitleOld{1, 1, 10, 10}, kBodyOld{2, 2, 20, 20};
const Transform kTitleNew{5, 5, 50, 50}, kBody1New{6, 6, 60, 60}, kBody2New{7, 7, 70, 70};

// The title without an index matches definition 0 and the body matches index 1, both in the first
// pass. Body 2 is left over, so it is built and lands in front of the two existing shapes.
TEST(SwitchPlaceholders, MatchesByIndexThenAddsAtTheBack) {
  const std::vector<PlaceholderDef> from = {def(P::title, 0, kTitleOld), def(P::body, 1, kBodyOld)};
  const std::vector<PlaceholderDef> to = {def(P::title, 0, kTitleNew), def(P::body, 1, kBody1New),
                                          def(P::body, 2, kBody2New)};
  std::vector<Shape> shapes = {ph(1, P::title, std::nullopt, kTitleOld, "T"), ph(2, P::body, 1, kBodyOld)};
  switch_placeholders(shapes, from, to, built);
  EXPECT_EQ(ids(shapes), (std::vector<NodeId>{0, 1, 2}));
  EXPECT_EQ(shapes[0].placeholder_idx, 2u);
  EXPECT_EQ(shapes[0].transform, kBody2New);
  EXPECT_EQ(shapes[1].transform, kTitleNew);
  EXPECT_EQ(shapes[2].transform, kBody1New);
  EXPECT_EQ(shapes[2].placeholder_idx, 1u);
}

// The title still matches its new definition, but its frame differs from the old layout's, so it
// is taken as moved by hand and left where it is.
TEST(SwitchPlaceholders, MovedShapesKeepTheirFrame) {
  const std::vector<PlaceholderDef> from = {def(P::title, 0, kTitleOld)};
  const std::vector<PlaceholderDef> to = {def(P::title, 0, kTitleNew)};
  std::vector<Shape> shapes = {ph(1, P::title, std::nullopt, {99, 99, 10, 10}, "T")};
  switch_placeholders(shapes, from, to, built);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].transform, (Transform{99, 99, 10, 10}));
}

// The target has only a title, so every content placeholder is unmatched and its fate depends on
// whether it is empty. Title 1 is empty too but stays, because it found a match. Body 7 stays
// because its single space counts as text.
TEST(SwitchPlaceholders, EmptyUnmatchedPlaceholdersGoContentStays) {
  const std::vector<PlaceholderDef> from = {def(P::title, 0, kTitleOld), def(P::body, 1, kBodyOld)};
  const std::vector<PlaceholderDef> to = {def(P::title, 0, kTitleNew)};
  Shape picture;
  picture.id = 3;
  picture.kind = ShapePicture{4, {}};
  picture.placeholder = P::picture;
  Shape table;
  table.id = 4;
  table.kind = Table{};
  table.placeholder = P::table;
  Shape no_text;
  no_text.id = 5;
  no_text.kind = ShapeAuto{};
  no_text.placeholder = P::body;
  std::vector<Shape> shapes = {ph(1, P::title, std::nullopt, kTitleOld), ph(2, P::body, 1, kBodyOld), picture,
                               table, no_text, ph(6, P::body, 3, kBodyOld, "kept"), ph(7, P::body, 4, kBodyOld, " ")};
  switch_placeholders(shapes, from, to, built);
  // The empty body (2) and the auto shape without text (5) are removed; the
  // picture, the table and the bodies holding text stay, still
  // placeholders.
  EXPECT_EQ(ids(shapes), (std::vector<NodeId>{1, 3, 4, 6, 7}));
  EXPECT_EQ(shapes[1].placeholder, P::picture);
  EXPECT_EQ(shapes[3].placeholder, P::body);
}

// The footer finds no partner and is kept although it is empty. Of the two unmatched definitions
// only the title is built; a slide number is never added, which leaves two shapes.
TEST(SwitchPlaceholders, FootersStayAndAreNotAdded) {
  const std::vector<PlaceholderDef> from = {def(P::footer, 11, kBodyOld)};
  const std::vector<PlaceholderDef> to = {def(P::title, 0, kTitleNew), def(P::slideNumber, 12, kBody1New)};
  std::vector<Shape> shapes = {ph(1, P::footer, 11, kBodyOld)};
  switch_placeholders(shapes, from, to, built);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].placeholder, P::title);
  EXPECT_EQ(shapes[1].id, 1u);
  EXPECT_EQ(shapes[1].placeholder, P::footer);
}

// No kind is equal between the layouts, so the first two passes find nothing and the families
// decide: centred title to title, subtitle to body. The shapes also take over the new kind, index
// and frame.
TEST(SwitchPlaceholders, FamiliesMatchInTheThirdPass) {
  const std::vector<PlaceholderDef> from = {def(P::centeredTitle, 0, kTitleOld), def(P::subtitle, 1, kBodyOld)};
  const std::vector<PlaceholderDef> to = {def(P::title, 0, kTitleNew), def(P::body, 1, kBody1New)};
  std::vector<Shape> shapes = {ph(1, P::centeredTitle, std::nullopt, kTitleOld), ph(2, P::subtitle, 1, kBodyOld)};
  switch_placeholders(shapes, from, to, built);
  ASSERT_EQ(ids(shapes), (std::vector<NodeId>{1, 2}));
  EXPECT_EQ(shapes[0].placeholder, P::title);
  EXPECT_EQ(shapes[0].transform, kTitleNew);
  EXPECT_EQ(shapes[1].placeholder, P::body);
  EXPECT_EQ(shapes[1].placeholder_idx, 1u);
  EXPECT_EQ(shapes[1].transform, kBody1New);

  // No placeholders in the new layout: nothing matches, empty ones go.
  std::vector<Shape> lone = {ph(1, P::title, std::nullopt, kTitleOld), ph(2, P::body, 1, kBodyOld, "x")};
  // The empty title is dropped, while the body with "x" stays as it was.
  switch_placeholders(lone, from, {}, built);
  EXPECT_EQ(ids(lone), (std::vector<NodeId>{2}));
}

// Two bodies differ only in their anchor. The one still at the old default, middle, moves on to
// bottom; the one set to top no longer equals the old defaults and keeps its own.
TEST(SwitchPlaceholders, BodyDefaultsFollowWhenUnchanged) {
  PlaceholderDef old_body = def(P::body, 1, kBodyOld);
  old_body.body_defaults.anchor = TextAnchor::middle;
  PlaceholderDef new_body = def(P::body, 1, kBody1New);
  new_body.body_defaults.anchor = TextAnchor::bottom;
  Shape same = ph(1, P::body, 1, kBodyOld, "a");
  std::get<ShapeAuto>(same.kind).text->props.anchor = TextAnchor::middle;
  Shape changed = ph(2, P::body, 1, kBodyOld, "b");
  std::get<ShapeAuto>(changed.kind).text->props.anchor = TextAnchor::top;
  std::vector<Shape> a = {same};
  // The temporary vectors live until the end of the full expression, so the spans made from them
  // stay valid during the call.
  switch_placeholders(a, std::vector{old_body}, std::vector{new_body}, built);
  EXPECT_EQ(std::get<ShapeAuto>(a[0].kind).text->props.anchor, TextAnchor::bottom);
  std::vector<Shape> b = {changed};
  switch_placeholders(b, std::vector{old_body}, std::vector{new_body}, built);
  EXPECT_EQ(std::get<ShapeAuto>(b[0].kind).text->props.anchor, TextAnchor::top);
}

// The title was moved and formatted directly, the body is missing and shape 9 is no placeholder.
// The body is added in front, while the missing footer is not, as it is neither title nor content.
TEST(ResetPlaceholders, FrameAndFormattingComeBack) {
  const std::vector<PlaceholderDef> defs = {def(P::title, 0, kTitleNew), def(P::body, 1, kBody1New),
                                            def(P::footer, 11, kBody2New)};
  Shape title = ph(1, P::title, std::nullopt, {500, 500, 5, 5}, "Hello");
  auto& para = std::get<ShapeAuto>(title.kind).text->paragraphs[0];
  para.runs[0].props.bold = true;
  para.props.level = 2;
  para.props.alignment = Alignment::right;
  Shape other;
  other.id = 9;
  other.transform = {1, 2, 3, 4};
  std::vector<Shape> shapes = {title, other};
  reset_placeholders(shapes, defs, built);
  ASSERT_EQ(ids(shapes), (std::vector<NodeId>{0, 1, 9}));
  EXPECT_EQ(shapes[0].placeholder, P::body);
  const Shape& t = shapes[1];
  EXPECT_EQ(t.transform, kTitleNew);
  const auto& p = std::get<ShapeAuto>(t.kind).text->paragraphs[0];
  EXPECT_FALSE(p.runs[0].props.bold);
  EXPECT_EQ(p.runs[0].text, "Hello");
  // The level is structure rather than formatting here: it survives the reset, unlike the
  // alignment.
  EXPECT_EQ(p.props.level, 2);
  EXPECT_FALSE(p.props.alignment);
  EXPECT_EQ(shapes[2].transform, (Transform{1, 2, 3, 4}));

  // Everything present: the list keeps its order.
  std::vector<Shape> again = shapes;
  // The body added by the first reset now counts as present, so nothing is added a second time.
  reset_placeholders(again, defs, built);
  EXPECT_EQ(ids(again), ids(shapes));
}

}  // namespace
}  // namespace dravo
