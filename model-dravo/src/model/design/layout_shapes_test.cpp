/*
 * Checks the shapes made for a new slide against placeholders built by the real layout and master
 * helpers, not by hand. The first test follows title and content placeholders into shapes; the
 * second changes one HeaderFooter step by step, so each of its checks depends on the settings made
 * above it.
 */
#include "model/design/layout_shapes.hpp"

#include <gtest/gtest.h>

#include "model/design/default_text_style.hpp"
#include "model/design/layouts.hpp"

namespace dravo {
namespace {

using enum PlaceholderKind;

// Works just for shapes that hold a ShapeAuto with a text body; std::get throws for another kind
// of shape.
const TextBody& text_of(const Shape& s) { return *std::get<ShapeAuto>(s.kind).text; }

TEST(LayoutShapes, FromPlaceholders) {
  const TextStyles ts = default_text_style();
  auto master = default_master_placeholders(12192000, 6858000);
  auto title_slide = standard_layout_placeholders(LayoutKind{BuiltinLayout::title}, {master, ts}, 12192000, 6858000);
  auto shapes = shapes_from_placeholders(title_slide);
  // The title layout holds five placeholders: centred title, subtitle, date, footer and slide
  // number. The last three are filtered out, which leaves two.
  ASSERT_EQ(shapes.size(), 2u);
  const Shape& t = shapes[0];
  EXPECT_EQ(t.placeholder, centeredTitle);
  EXPECT_FALSE(t.placeholder_idx);
  EXPECT_EQ(shapes[1].placeholder_idx, 1u);
  EXPECT_EQ(t.transform, title_slide[0].transform);
  EXPECT_EQ(t.id, 0u);
  EXPECT_TRUE(t.name.empty());
  EXPECT_EQ(std::get<ShapeAuto>(t.kind).geometry.kind, PresetKind::rect);
  EXPECT_TRUE(std::get<ShapeAuto>(t.kind).adjust.empty());
  EXPECT_EQ(text_of(t).props, title_slide[0].body_defaults);
  ASSERT_EQ(text_of(t).paragraphs.size(), 1u);
  EXPECT_EQ(text_of(t).paragraphs[0], TextParagraph{});
  EXPECT_EQ(t.fill, Fill{std::in_place_index<0>});
  EXPECT_EQ(t.line.fill, Fill{std::in_place_index<0>});
  EXPECT_EQ(t.line.width, 12700);
  EXPECT_FALSE(t.text_color);

  // A blank layout has no rows of its own, so its three placeholders are the date, footer and
  // number, and no shape comes from them.
  auto blank = standard_layout_placeholders(LayoutKind{BuiltinLayout::blank}, {master, ts}, 12192000, 6858000);
  EXPECT_EQ(blank.size(), 3u);
  EXPECT_TRUE(shapes_from_placeholders(blank).empty());
}

TEST(LayoutShapes, HeaderAndFooter) {
  auto master = default_master_placeholders(12192000, 6858000);
  HeaderFooter hf;
  EXPECT_TRUE(header_footer_shapes(hf, LayoutKind{BuiltinLayout::blank}, {}, master, 12192000, 6858000).empty());
  hf.slide_number = true;
  auto one = header_footer_shapes(hf, LayoutKind{BuiltinLayout::blank}, {}, master, 12192000, 6858000);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(text_of(one[0]).paragraphs.size(), 1u);
  ASSERT_EQ(text_of(one[0]).paragraphs[0].runs.size(), 1u);
  const TextRun& run = text_of(one[0]).paragraphs[0].runs[0];
  EXPECT_EQ(run.text, "\u2039#\u203a");
  EXPECT_EQ(run.field, (TextField{FieldSlideNumber{}}));
  EXPECT_EQ(one[0].placeholder, slideNumber);
  EXPECT_EQ(one[0].placeholder_idx, 4u);  // the master's own

  hf.date = HfDateAuto{3};
  hf.footer = "Foot";
  // The title kind still gets all three shapes here because not_on_title is not yet set.
  auto three = header_footer_shapes(hf, LayoutKind{BuiltinLayout::title}, {}, master, 12192000, 6858000);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0].placeholder, dateTime);
  EXPECT_EQ(text_of(three[0]).paragraphs[0].runs[0].field, (TextField{FieldDateTime{3}}));
  EXPECT_EQ(text_of(three[0]).paragraphs[0].runs[0].text, "");
  EXPECT_EQ(text_of(three[1]).paragraphs[0].runs[0].text, "Foot");
  hf.date = HfDateFixed{"May"};
  // The 1 by 1 slide size has no effect, because the master has a date placeholder and the default
  // master is not consulted.
  EXPECT_EQ(text_of(header_footer_shapes(hf, LayoutKind{BuiltinLayout::blank}, {}, master, 1, 1)[0])
                .paragraphs[0].runs[0].text,
            "May");
  // The same settings now give nothing on a title layout and still three shapes on a blank one.
  hf.not_on_title = true;
  EXPECT_TRUE(header_footer_shapes(hf, LayoutKind{BuiltinLayout::title}, {}, master, 12192000, 6858000).empty());
  EXPECT_EQ(header_footer_shapes(hf, LayoutKind{BuiltinLayout::blank}, {}, master, 12192000, 6858000).size(), 3u);

  // No placeholder anywhere: the default master's of the slide's own size.
  auto fallback = header_footer_shapes(HeaderFooter{HfDateOff{}, {}, true, false}, LayoutKind{BuiltinLayout::blank},
                                       {}, {}, 9144000, 6858000);
  ASSERT_EQ(fallback.size(), 1u);
  // With layout and master both empty, the index is the 12 that the fallback assigns, not the 4
  // found on the master's own placeholder above.
  EXPECT_EQ(fallback[0].placeholder_idx, 12u);
  EXPECT_EQ(fallback[0].transform.x, 6457950);
  EXPECT_LE(fallback[0].transform.x + fallback[0].transform.w, 9144000);
}

}  // namespace
}  // namespace dravo
