// Operations on a whole slide against the standard layouts: switching and
// resetting placeholders, the slide check with the slide's id, and the
// shape-tree operations addressed by slide.
#include "model/slide/slide_ops.hpp"

#include <gtest/gtest.h>

#include "model/design/standard_records.hpp"
#include "model/presentation/presentation.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

// Slide size used for the master and the layouts alike, so that their frames can be compared
// exactly.
constexpr std::int64_t kW = 12192000, kH = 6858000;

Layout standard(BuiltinLayout kind) { return standard_layout(LayoutKind{kind}, default_master(kW, kH), kW, kH); }

// Keeps list order, which is the stacking order from back to front, and gives nullopt for a shape
// that is no placeholder.
std::vector<std::optional<PlaceholderKind>> kinds(const Slide& s) {
  std::vector<std::optional<PlaceholderKind>> out;
  for (const Shape& sh : s.shapes) out.push_back(sh.placeholder);
  return out;
}

// Replaces the whole text with one paragraph of one unformatted run. The shape must be a
// ShapeAuto, or std::get throws, and must already have a text body, which is dereferenced
// unchecked.
void set_text(Shape& s, std::string text) {
  auto& body = *std::get<ShapeAuto>(s.kind).text;
  body.paragraphs = {TextParagraph{{}, {TextRun{{}, std::move(text), std::nullopt, std::nullopt}}}};
}

TEST(SwitchSlideLayout, TitleSlideToTwoContentAndBack) {
  Presentation p = new_presentation();
  // A reference into the presentation, so that assign_shape_ids below sees the switched slide.
  Slide& slide = p.slides[0];
  const Layout title = standard(BuiltinLayout::title);
  const Layout two = standard(BuiltinLayout::twoContent);

  // Centred title and subtitle match the title and first body by family;
  // unmoved, they take the new frames; the second body is added at the back.
  switch_slide_layout(slide, title, two);
  EXPECT_EQ(slide.layout, LayoutKind{BuiltinLayout::twoContent});
  ASSERT_EQ(slide.shapes.size(), 3u);
  // Id 0 marks the added body as not yet numbered. It went in at the front of the list, which is
  // the back of the stack, and pushed the title and first body to indexes 1 and 2.
  EXPECT_EQ(slide.shapes[0].id, 0u);
  EXPECT_EQ(slide.shapes[1].id, 2u);
  EXPECT_EQ(slide.shapes[2].id, 3u);
  EXPECT_EQ(kinds(slide), (std::vector<std::optional<PlaceholderKind>>{PlaceholderKind::body, PlaceholderKind::title,
                                                                        PlaceholderKind::body}));
  // The indexes of the two lists differ: the layout holds title, first body, second body, while
  // the slide now holds second body, title, first body.
  EXPECT_EQ(slide.shapes[1].transform, two.placeholders[0].transform);
  EXPECT_EQ(slide.shapes[2].transform, two.placeholders[1].transform);
  EXPECT_EQ(slide.shapes[2].placeholder_idx, two.placeholders[1].idx);
  EXPECT_EQ(slide.shapes[0].placeholder_idx, two.placeholders[2].idx);
  // The presentation already uses 1 for the slide and 2 and 3 for its shapes, so the new body
  // becomes 4.
  ASSERT_TRUE(assign_shape_ids(p, slide.shapes[0]));
  EXPECT_EQ(slide.shapes[0].id, 4u);

  // Back to the title layout: list order decides, so the added body takes
  // the subtitle's place; the other body, unmatched, stays while it holds
  // text and is removed when it holds none.
  Slide blank_body = slide;
  // The copy is taken before this line, so both slides enter the switch alike except for the text
  // in shape 3.
  set_text(slide.shapes[2], "kept");
  switch_slide_layout(slide, two, title);
  EXPECT_EQ(slide.layout, LayoutKind{BuiltinLayout::title});
  auto ids = [](const Slide& s) {
    std::vector<NodeId> out;
    for (const Shape& sh : s.shapes) out.push_back(sh.id);
    return out;
  };
  // Shape 4 comes first in the list and so becomes the subtitle, although shape 3 held that role
  // at the start. Shape 3 stays a body because of its text.
  EXPECT_EQ(ids(slide), (std::vector<NodeId>{4, 2, 3}));
  EXPECT_EQ(kinds(slide), (std::vector<std::optional<PlaceholderKind>>{PlaceholderKind::subtitle,
                                                                        PlaceholderKind::centeredTitle,
                                                                        PlaceholderKind::body}));
  EXPECT_EQ(slide.shapes[1].transform, title.placeholders[0].transform);
  switch_slide_layout(blank_body, two, title);
  EXPECT_EQ(ids(blank_body), (std::vector<NodeId>{4, 2}));
}

// Shows what a reset clears and what it keeps: the frame and the bold run return to their
// defaults, while the text and the paragraph level survive.
TEST(ResetSlidePlaceholders, MovedBoldTitleReturns) {
  Presentation p = new_presentation();
  Slide& slide = p.slides[0];
  const Layout title = standard(BuiltinLayout::title);
  Shape& t = slide.shapes[0];
  // Shifts the title off its layout frame; unlike a layout switch, a reset brings back moved
  // placeholders too.
  t.transform.x += 12345;
  set_text(t, "Hello");
  std::get<ShapeAuto>(t.kind).text->paragraphs[0].runs[0].props.bold = true;
  std::get<ShapeAuto>(t.kind).text->paragraphs[0].props.level = 2;
  slide.shapes.erase(slide.shapes.begin() + 1);  // the subtitle comes back
  reset_slide_placeholders(slide, title);
  ASSERT_EQ(slide.shapes.size(), 2u);
  // The restored subtitle is inserted at the front, so the title is now at index 1 and is fetched
  // again instead of being read through t.
  EXPECT_EQ(slide.shapes[0].placeholder, PlaceholderKind::subtitle);
  EXPECT_EQ(slide.shapes[0].id, 0u);
  const Shape& back = slide.shapes[1];
  EXPECT_EQ(back.transform, title.placeholders[0].transform);
  const auto& para = std::get<ShapeAuto>(back.kind).text->paragraphs[0];
  EXPECT_EQ(para.runs[0].text, "Hello");
  EXPECT_FALSE(para.runs[0].props.bold);
  EXPECT_EQ(para.props.level, 2);
}

TEST(ValidateSlide, FaultCarriesTheSlideId) {
  Presentation p = new_presentation();
  Slide& slide = p.slides[0];
  // A new presentation passes, so the fault below can come only from the added animation.
  EXPECT_EQ(validate_slide(slide), std::nullopt);
  Animation a;
  a.id = 9;
  a.shape = 77;
  slide.animations = {a};
  EXPECT_EQ(validate_slide(slide), (SlideFault{1, "animation 9 targets shape 77, which is not on the slide"}));
  // The check of the whole presentation reports the same slide id and text, wrapped in a
  // ModelError.
  EXPECT_EQ(validate_presentation(p),
            std::unexpected(ModelError::invalid_slide(1, "animation 9 targets shape 77, which is not on the slide")));
  // Position 0 is a hit; absence is the empty optional, so callers must not test the position
  // itself for zero.
  EXPECT_EQ(animation_index(slide, 9), 0u);
  EXPECT_FALSE(animation_index(slide, 8));
  EXPECT_EQ(prune_animations(slide), 1u);
  EXPECT_TRUE(slide.animations.empty());
}

// Puts a connector inside a group, so the search, frame, id and detach calls all have to descend
// below the top level of the list.
TEST(SlideShapes, FramesConnectorsAndTables) {
  Slide slide;
  slide.id = 1;
  Shape box = new_table_shape(2, 3, Transform{100, 200, 3000, 600});
  EXPECT_EQ(box.id, 0u);
  EXPECT_TRUE(box.name.empty());
  const Table& table = std::get<Table>(box.kind);
  EXPECT_EQ(table.cells.size(), 2u);
  EXPECT_EQ(table.cells[0].size(), 3u);
  box.id = 5;
  Shape connector = default_new_shape();
  connector.id = 6;
  Connector c;
  c.start = Attach{5, 0};
  c.end = Attach{6, 0};  // glued to itself
  connector.kind = c;
  Shape group = new_group_shape({connector});
  group.id = 7;
  // The group fits its only child, so after this shift the connector starts at the group's new
  // left edge on the slide, not at its own stored x.
  group.transform.x += 1000;
  slide.shapes = {box, group};

  EXPECT_EQ(find_shape_in_slide(slide, 6)->id, 6u);
  EXPECT_EQ(find_shape_in_slide(slide, 8), nullptr);
  EXPECT_EQ(shape_frame_in_slide(slide, 6)->x, group.transform.x);
  EXPECT_FALSE(shape_frame_in_slide(slide, 8));
  EXPECT_EQ(slide_connector_ids(slide), (std::vector<NodeId>{6}));
  ASSERT_TRUE(validate_slide(slide));
  // The start, attached to table shape 5, is checked first and passes, so the message is about the
  // end attached to the connector itself.
  EXPECT_EQ(validate_slide(slide)->message, "connector 6 is attached to shape 6, which cannot take it");
  EXPECT_EQ(detach_invalid_connector_ends(slide), (std::vector<NodeId>{6}));
  const auto& kept = std::get<Connector>(std::get<ShapeGroup>(slide.shapes[1].kind).children[0].kind);
  // Only the faulty end is cleared; the connector and its valid start stay, and the slide then
  // passes the check.
  EXPECT_EQ(kept.start, (Attach{5, 0}));
  EXPECT_FALSE(kept.end);
  EXPECT_EQ(validate_slide(slide), std::nullopt);
}

}  // namespace
}  // namespace dravo
