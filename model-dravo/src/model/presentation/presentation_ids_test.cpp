// The in-memory presentation: ids at the top of their ranges never handed
// out twice, new slides from layouts, layout and shape lookups, upkeep of
// paragraphs and custom shows, and new shapes built in order.
#include "model/presentation/presentation.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/design/standard_records.hpp"
#include "model/presentation/new_shapes.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/testing/presentations.hpp"

namespace dravo {
namespace {

using testing::load_presentation;
using testing::rect_shape;

constexpr NodeId kTop64 = std::numeric_limits<NodeId>::max();

TEST(Ids, TopNodeIdIsNeverHandedOutAgain) {
  // A loaded document naming the largest 64-bit id: the counter saturates,
  // the load check refuses it, and nothing new gets a number.
  PresentationData d;
  d.slides = {Slide{}};
  d.slides[0].id = 1;
  d.slides[0].shapes = {rect_shape(kTop64)};
  Presentation p = presentation_from_data(d);
  EXPECT_EQ(p.next_id, kTop64);
  EXPECT_EQ(check_loaded_presentation(p), "node id 18446744073709551615 is above 9007199254740991");
  const Presentation before = p;
  EXPECT_EQ(add_layout_slide(p, LayoutKind{BuiltinLayout::blank}),
            std::unexpected(IdsExhausted{IdsExhausted::Space::Node}));
  Shape s = rect_shape(0);
  EXPECT_FALSE(assign_shape_ids(p, s));
  EXPECT_EQ(s.id, 0u);
  EXPECT_EQ(p, before);

  // The largest id the page represents is accepted; the counter after it
  // hands out nothing.
  d.slides[0].shapes[0].id = kMaxNodeId;
  p = presentation_from_data(d);
  EXPECT_EQ(check_loaded_presentation(p), std::nullopt);
  EXPECT_EQ(p.next_id, kMaxNodeId + 1);
  EXPECT_FALSE(add_layout_slide(p, LayoutKind{BuiltinLayout::title}));
  EXPECT_EQ(p.slides.size(), 1u);

  // Two ids left: a title slide needs three and is refused whole; a blank
  // slide needs one.
  d.slides[0].shapes[0].id = kMaxNodeId - 2;
  p = presentation_from_data(d);
  EXPECT_FALSE(add_layout_slide(p, LayoutKind{BuiltinLayout::title}));
  EXPECT_EQ(p.next_id, kMaxNodeId - 1);
  EXPECT_EQ(add_layout_slide(p, LayoutKind{BuiltinLayout::blank}), kMaxNodeId - 1);
  EXPECT_EQ(p.next_id, kMaxNodeId);
}

TEST(Ids, TopMediaAndDesignIdsAreNeverReused) {
  // Media id 4294967295 in a loaded document: new content takes a free id.
  Presentation p = load_presentation(R"({"media":[{"id":4294967295,"contentType":"image/png","data":"AQI="},
                                     {"id":1,"contentType":"image/png","data":"AQM="}]})");
  auto id = p.media.insert("image/png", Bytes{9});
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, 2u);
  EXPECT_EQ(p.media.get(4294967295u)->data, (Bytes{1, 2}));
  EXPECT_EQ(p.media.get(1)->data, (Bytes{1, 3}));

  // Design id 4294967295: the next design id is the lowest free one.
  EXPECT_EQ(next_design_id(p), 1u);
  p.designs.push_back(Design{4294967295u, p.master, {}, p.theme});
  p.designs.push_back(Design{1, p.master, {}, p.theme});
  EXPECT_EQ(next_design_id(p), 2u);
  p.designs[1].id = 7;
  p.designs.push_back(Design{3, p.master, {}, p.theme});
  EXPECT_EQ(next_design_id(p), 1u);
}

TEST(Ids, ReserveAndAssign) {
  Presentation p = new_presentation();
  EXPECT_EQ(reserve_shape_id(p, 2), 4u);  // below the counter: unchanged
  EXPECT_EQ(p.next_id, 4u);
  EXPECT_EQ(reserve_shape_id(p, 10), 4u);
  EXPECT_EQ(p.next_id, 11u);
  Shape g = new_group_shape({rect_shape(0), rect_shape(0)});
  g.name = "Mine";
  ASSERT_TRUE(assign_shape_ids(p, g));
  EXPECT_EQ(g.id, 11u);
  EXPECT_EQ(g.name, "Mine");
  const auto& children = std::get<ShapeGroup>(g.kind).children;
  EXPECT_EQ(children[0].id, 12u);
  EXPECT_EQ(children[1].name, "Rectangle 13");
  EXPECT_EQ(p.next_id, 14u);
  EXPECT_EQ(reserve_shape_id(p, kTop64), 14u);
  EXPECT_EQ(p.next_id, kTop64);
}

TEST(AddLayoutSlide, HeaderFooterShapesAndSections) {
  Presentation p = new_presentation();
  p.master.header_footer.footer = "Company";
  p.master.header_footer.slide_number = true;
  p.sections = {Section{"Intro", {1}}, Section{"Rest", {}}};
  auto id = add_layout_slide(p, LayoutKind{BuiltinLayout::titleContent});
  ASSERT_EQ(id, 4u);
  const Slide& s = p.slides.back();
  ASSERT_EQ(s.shapes.size(), 4u);
  EXPECT_EQ(s.shapes[0].placeholder, PlaceholderKind::title);
  EXPECT_EQ(s.shapes[1].placeholder, PlaceholderKind::body);
  EXPECT_EQ(s.shapes[2].placeholder, PlaceholderKind::footer);
  EXPECT_EQ(s.shapes[3].placeholder, PlaceholderKind::slideNumber);
  EXPECT_EQ(s.shapes[3].id, 8u);
  EXPECT_EQ(p.next_id, 9u);
  // The new slide joins the section of the slide before it.
  EXPECT_EQ(p.sections[0].slide_ids, (std::vector<NodeId>{1, 4}));
  EXPECT_EQ(check_loaded_presentation(p), std::nullopt);

  // Left off title slides when the settings say so.
  p.master.header_footer.not_on_title = true;
  ASSERT_TRUE(add_layout_slide(p, LayoutKind{BuiltinLayout::title}));
  EXPECT_EQ(p.slides.back().shapes.size(), 2u);

  // A custom kind the document lacks: a slide without placeholders, and
  // the load check names the missing layout.
  ASSERT_TRUE(add_layout_slide(p, LayoutKind::custom("Nowhere")));
  EXPECT_EQ(check_loaded_presentation(p),
            "invalid layouts: slide " + std::to_string(p.slides.back().id) + " uses the missing layout custom:Nowhere");
}

TEST(Layouts, FindCloneAndSlideLayout) {
  Presentation p = new_presentation();
  p.layouts.erase(p.layouts.begin() + 3);  // twoContent
  EXPECT_EQ(find_layout(p, LayoutKind{BuiltinLayout::twoContent}), nullptr);
  EXPECT_EQ(clone_layout(p, LayoutKind{BuiltinLayout::twoContent}),
            standard_layout(LayoutKind{BuiltinLayout::twoContent}, p.master, 12192000, 6858000));
  p.layouts[0].name = "Opening";
  EXPECT_EQ(clone_layout(p, LayoutKind{BuiltinLayout::title}).name, "Opening");

  // A slide in a design lacking twoContent gets the standard one on that
  // design's master for the document's slide size.
  SlideMaster other = default_master(12192000, 6858000);
  other.placeholders[1].transform.y += 5000;
  p.designs = {Design{2, other, {}, p.theme}};
  Slide& slide = p.slides[0];
  slide.layout = BuiltinLayout::twoContent;
  EXPECT_EQ(slide_layout(p, slide), standard_layout(LayoutKind{BuiltinLayout::twoContent}, p.master, 12192000, 6858000));
  slide.design = 2;
  EXPECT_EQ(slide_layout(p, slide), standard_layout(LayoutKind{BuiltinLayout::twoContent}, other, 12192000, 6858000));
  slide.design = 8;  // missing: the document's own design
  EXPECT_EQ(slide_layout(p, slide).placeholders, clone_layout(p, LayoutKind{BuiltinLayout::twoContent}).placeholders);
}

TEST(Lookups, OnTheDocument) {
  Presentation p = new_presentation();
  ASSERT_TRUE(add_layout_slide(p, LayoutKind{BuiltinLayout::blank}));
  Shape g = new_group_shape({rect_shape(0)});
  ASSERT_TRUE(assign_shape_ids(p, g));
  const NodeId child = std::get<ShapeGroup>(g.kind).children[0].id;
  p.slides[1].shapes.push_back(std::move(g));
  auto found = find_shape_with_slide(p, child);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->slide, &p.slides[1]);
  EXPECT_EQ(found->shape->id, child);
  EXPECT_FALSE(find_shape_with_slide(p, 99));
  EXPECT_EQ(find_shape(p, 3), &p.slides[0].shapes[1]);
  EXPECT_EQ(slide_of_shape(p, child), &p.slides[1]);
  EXPECT_EQ(slide_index_by_id(p, 4), 1u);
  EXPECT_FALSE(slide_index_by_id(p, 5));
}

TEST(Upkeep, ParagraphsAndCustomShows) {
  Presentation p = new_presentation();
  std::get<ShapeAuto>(p.slides[0].shapes[0].kind).text->paragraphs.clear();
  p.layouts[1].shapes = {rect_shape(50)};
  std::get<ShapeAuto>(p.layouts[1].shapes[0].kind).text = TextBody{};
  ensure_text_paragraphs(p);
  EXPECT_EQ(std::get<ShapeAuto>(p.slides[0].shapes[0].kind).text->paragraphs.size(), 1u);
  EXPECT_EQ(std::get<ShapeAuto>(p.layouts[1].shapes[0].kind).text->paragraphs, std::vector<TextParagraph>(1));

  p.custom_shows = {CustomShow{7, "Short", {1, 40}}};
  p.show_settings.custom_show = 7;
  EXPECT_TRUE(prune_custom_shows(p));
  EXPECT_EQ(p.custom_shows[0].slide_ids, (std::vector<NodeId>{1}));
  EXPECT_EQ(p.show_settings.custom_show, 7u);
  EXPECT_FALSE(prune_custom_shows(p));
}

TEST(BuildNewShapes, InOrderUntilTheFirstFailure) {
  Presentation p = new_presentation();
  std::vector<NewShape> specs(3);
  specs[1].name = "refused";
  int calls = 0;
  auto build = [&](const NewShape& spec) -> std::expected<Shape, std::string> {
    ++calls;
    if (spec.name == "refused") return std::unexpected("no " + spec.name);
    Shape s = rect_shape(0);
    if (!assign_shape_ids(p, s)) return std::unexpected(std::string("ids"));
    return s;
  };
  EXPECT_EQ(build_new_shapes(specs, build), std::unexpected(std::string("no refused")));
  EXPECT_EQ(calls, 2);
  specs[1].name.clear();
  auto built = build_new_shapes(specs, build);
  ASSERT_TRUE(built);
  ASSERT_EQ(built->size(), 3u);
  EXPECT_EQ((*built)[2].id, 7u);  // id 4 went to the first, abandoned build
}

}  // namespace
}  // namespace dravo
