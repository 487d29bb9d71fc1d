/*
 * Checks the table cell patch and the two text body helpers. The cell cases start from copies of
 * one styled cell, patch one aspect and compare other members with the base, so a value written to
 * the wrong member shows up. The helper cases grow a body step by step until it stops being blank.
 */
#include <gtest/gtest.h>

#include "model/patch/table_cell_patch.hpp"
#include "model/patch/text_upkeep.hpp"

namespace dravo {
namespace {

// Differs from a default Line in fill and in width (25400 against 12700), so replacing it with
// Line{} is noticeable.
Line red_line() {
  Line l;
  l.fill = Fill{Color{Rgb{255, 0, 0}}};
  l.width = 25400;
  return l;
}

TableCell styled_cell() {
  TableCell c;
  c.fill = Fill{Color{Rgb{1, 1, 1}}};
  c.borders.left = red_line();
  c.borders.right = red_line();
  c.borders.diag_down = red_line();
  c.row_span = 2;
  c.text.paragraphs = {TextParagraph{{}, {TextRun{{}, "a", std::nullopt, std::nullopt}}}};
  return c;
}

TEST(TableCellPatch, EachMemberOnItsOwn) {
  const TableCell base = styled_cell();

  TableCellPatch left;
  // A default line that is set is not a cleared one: the border exists afterwards, with default
  // values.
  left.left = std::optional<Line>(Line{});
  TableCell c = base;
  apply_table_cell_patch(left, c);
  EXPECT_EQ(c.borders.left, Line{});
  EXPECT_EQ(c.borders.right, base.borders.right);
  EXPECT_EQ(c.fill, base.fill);

  TableCellPatch diag;
  diag.diag_down = cleared<Line>();
  c = base;
  apply_table_cell_patch(diag, c);
  EXPECT_FALSE(c.borders.diag_down);
  EXPECT_EQ(c.borders.left, base.borders.left);

  TableCellPatch none_fill;
  none_fill.fill = std::optional<Fill>(Fill{FillNone{}});
  c = base;
  apply_table_cell_patch(none_fill, c);
  EXPECT_EQ(c.fill, Fill{FillNone{}});
  // Runs on the result of the step before: FillNone is a stored fill, and clearing takes even that
  // away, leaving the member unset.
  TableCellPatch unset_fill;
  unset_fill.fill = cleared<Fill>();
  apply_table_cell_patch(unset_fill, c);
  EXPECT_FALSE(c.fill);

  TableCellPatch text;
  text.margins = Insets{1, 2, 3, 4};
  text.anchor = TextAnchor::bottom;
  text.vert = TextVert::rotate90;
  c = base;
  apply_table_cell_patch(text, c);
  EXPECT_EQ(c.text.props.insets, (Insets{1, 2, 3, 4}));
  EXPECT_EQ(c.text.props.anchor, TextAnchor::bottom);
  EXPECT_EQ(c.text.props.vert, TextVert::rotate90);
  EXPECT_EQ(c.text.paragraphs, base.text.paragraphs);
  EXPECT_EQ(c.row_span, 2u);

  c = base;
  apply_table_cell_patch(TableCellPatch{}, c);
  EXPECT_EQ(c, base);
}

TEST(TextUpkeep, BlankAndOneParagraph) {
  EXPECT_TRUE(text_body_is_blank(TextBody{}));
  TextBody body;
  // Two paragraphs without runs are still blank, and so is a run with empty text. A single space
  // ends that, since text is not trimmed.
  body.paragraphs.resize(2);
  EXPECT_TRUE(text_body_is_blank(body));
  body.paragraphs[1].runs.push_back(TextRun{{}, "", std::nullopt, std::nullopt});
  EXPECT_TRUE(text_body_is_blank(body));
  body.paragraphs[1].runs.push_back(TextRun{{}, " ", std::nullopt, std::nullopt});
  EXPECT_FALSE(text_body_is_blank(body));

  std::vector<TextParagraph> none;
  ensure_one_paragraph(none);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0], TextParagraph{});
  std::vector<TextParagraph> two = body.paragraphs;
  ensure_one_paragraph(two);
  EXPECT_EQ(two, body.paragraphs);
}

}  // namespace
}  // namespace dravo
