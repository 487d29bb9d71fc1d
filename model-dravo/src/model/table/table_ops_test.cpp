/*
 * Tests the table edits on small grids whose cells are named after their position, so moved text
 * can be traced. The region helper marks a merged area by hand, and layout turns spans and covered
 * flags into one string to compare after each edit. Successful structural edits are also passed to
 * check_table, while refused ones are compared with a saved copy.
 */
#include "model/table/table_ops.hpp"

#include <gtest/gtest.h>

#include "json/json.hpp"
#include "model/table/empty_cell.hpp"
#include "model/table/table_check.hpp"
#include "model/table_style/builtin_table_styles.hpp"

namespace dravo {
namespace {

TableCell text_cell(std::string text) {
  TableCell c = empty_table_cell();
  c.text.paragraphs[0].runs.push_back(TextRun{{}, std::move(text), {}, {}});
  return c;
}

// A rows × cols table of cells named "r,c", widths and heights 100.
Table grid(std::size_t rows, std::size_t cols) {
  Table t = new_table(rows, cols, 100 * static_cast<std::int64_t>(cols), 100 * static_cast<std::int64_t>(rows));
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) t.cells[r][c] = text_cell(std::to_string(r) + "," + std::to_string(c));
  return t;
}

// Sets flags and spans directly instead of calling the merge code, so these tests do not depend on
// it. Unlike a real merge, covered cells keep their text.
void region(Table& t, std::size_t r, std::size_t c, std::uint32_t rs, std::uint32_t cs) {
  for (std::size_t i = r; i < r + rs; ++i)
    for (std::size_t j = c; j < c + cs; ++j) t.cells[i][j].covered = (i != r || j != c);
  t.cells[r][c].row_span = rs;
  t.cells[r][c].col_span = cs;
  // A failed ASSERT in a helper leaves only the helper; the calling test records the failure and
  // goes on.
  ASSERT_TRUE(check_table(t)) << check_table(t).error();
}

std::string text(const TableCell& c) {
  std::string s;
  for (const auto& p : c.text.paragraphs)
    for (const auto& r : p.runs) s += r.text;
  return s;
}

// Spans and covered flags of every cell: "2x1 -" for an anchor of 2 × 1
// followed by a covered cell.
std::string layout(const Table& t) {
  std::string s;
  for (const auto& row : t.cells) {
    for (const auto& c : row) s += c.covered ? "- " : std::to_string(c.row_span) + "x" + std::to_string(c.col_span) + " ";
    s += "| ";
  }
  return s;
}

TEST(EmptyTableCell, ValueAndJson) {
  TableCell c = empty_table_cell();
  ASSERT_EQ(c.text.paragraphs.size(), 1u);
  EXPECT_EQ(c.text.paragraphs[0], TextParagraph{});
  EXPECT_EQ(c.text.props.insets, (Insets{91440, 45720, 91440, 45720}));
  EXPECT_EQ(c.text.props.anchor, TextAnchor::top);
  EXPECT_EQ(c.text.props.autofit, Autofit::none);
  EXPECT_TRUE(c.text.props.wrap);
  EXPECT_EQ(c.row_span, 1u);
  EXPECT_FALSE(c.covered);
  EXPECT_TRUE(cell_borders_unset(c.borders));
  // Unset borders and an unset fill are left out of the JSON, and one diagonal line is enough to
  // bring the borders back.
  std::string j = json::to_json(c);
  EXPECT_EQ(j.find("\"borders\""), std::string::npos) << j;
  EXPECT_EQ(j.find("\"fill\""), std::string::npos) << j;
  c.borders.diag_up = Line{};
  EXPECT_FALSE(cell_borders_unset(c.borders));
  EXPECT_NE(json::to_json(c).find("\"borders\""), std::string::npos);
}

TEST(NewTable, SizesStyleAndLook) {
  // Zero rows and columns are raised to one, and that single row and column take the full size.
  Table t = new_table(0, 0, 100, 7);
  ASSERT_EQ(t.rows.size(), 1u);
  ASSERT_EQ(t.cols.size(), 1u);
  EXPECT_EQ(t.rows[0].height, 7);
  EXPECT_EQ(t.cols[0].width, 100);
  EXPECT_EQ(t.style_id, std::string(kDefaultTableStyleId));
  EXPECT_EQ(t.look, (TableLook{true, false, false, false, true, false}));
  EXPECT_EQ(t.cells[0][0], empty_table_cell());

  Table u = new_table(3, 2, 5, 10);
  // 10 over three rows is 3 with remainder 1, hence 4, 3, 3; 5 over two columns is 3, 2.
  EXPECT_EQ(u.rows[0].height, 4);
  EXPECT_EQ(u.rows[1].height, 3);
  EXPECT_EQ(u.rows[2].height, 3);
  EXPECT_EQ(u.cols[0].width, 3);
  EXPECT_EQ(u.cols[1].width, 2);
  EXPECT_TRUE(check_table(u));
}

TEST(EqualSplit, EuclideanForNegativeTotals) {
  EXPECT_EQ(equal_split(10, 3), (std::vector<std::int64_t>{4, 3, 3}));
  // The parts still sum to -7, and as with positive totals the larger ones come first.
  EXPECT_EQ(equal_split(-7, 3), (std::vector<std::int64_t>{-2, -2, -3}));
  EXPECT_EQ(equal_split(-6, 3), (std::vector<std::int64_t>{-2, -2, -2}));
  EXPECT_EQ(equal_split(5, 0), (std::vector<std::int64_t>{5}));
  // The lowest 64-bit value splits evenly, so both halves must come out exact.
  EXPECT_EQ(equal_split(INT64_MIN, 2), (std::vector<std::int64_t>{INT64_MIN / 2, INT64_MIN / 2}));
}

TEST(DistributeSizes, Cases) {
  struct Case {
    std::vector<std::int64_t> sizes;
    std::int64_t total;
    std::vector<std::int64_t> want;
  };
  const Case cases[] = {
      {{100, 100, 100}, 200, {67, 67, 66}},
      {{0, 0}, 5, {3, 2}},
      {{}, 5, {}},
      {{10, -10}, 9, {5, 4}},  // a sum of 0: the equal split
      {{1, 1}, -4, {-2, 0}},       // the last part is never below 0
      {{3, 1}, 8, {6, 2}},
      {{1, 2, 1}, 3, {1, 2, 0}},  // 0.75 rounds to 1, 1.5 to 2, the last takes what is left
  };
  for (const auto& c : cases) {
    // Works on a copy because the sizes are changed in place and the case table is const.
    auto sizes = c.sizes;
    distribute_sizes(sizes, c.total);
    EXPECT_EQ(sizes, c.want);
  }
  // The sum does not fit 64 bits, so this exercises the 128-bit addition. The first size becomes
  // about half the total, and the last must not end up negative.
  std::vector<std::int64_t> big = {INT64_MAX, INT64_MAX};
  distribute_sizes(big, INT64_MAX);
  EXPECT_GE(big[1], 0);
}

TEST(TableGrid, ResizeAndSums) {
  Table t = grid(2, 3);
  table_grid_resize(t, 200, 50);
  // Widths of 300 shrink to 200 as 67, 67, 66, the last taking what rounding left; heights of 200
  // shrink to 50 as 25 and 25.
  EXPECT_EQ(t.cols[0].width, 67);
  EXPECT_EQ(t.cols[2].width, 66);
  EXPECT_EQ(t.rows[0].height, 25);
  EXPECT_EQ(table_width(t), 200);
  EXPECT_EQ(table_height(t), 50);
}

TEST(MergeAnchor, FindsTheRegion) {
  Table t = grid(3, 3);
  region(t, 0, 1, 2, 2);
  // A covered cell leads back to its anchor, one row up and one column left.
  EXPECT_EQ(merge_anchor(t, 1, 2), (std::pair<std::size_t, std::size_t>{0, 1}));
  EXPECT_EQ(merge_anchor(t, 0, 1), (std::pair<std::size_t, std::size_t>{0, 1}));
  // Left of the region: the walk never looks to the right, so the cell finds itself.
  EXPECT_EQ(merge_anchor(t, 1, 0), (std::pair<std::size_t, std::size_t>{1, 0}));
  // The region ends before row 2, so its anchor is passed over although it lies up and to the
  // left.
  EXPECT_EQ(merge_anchor(t, 2, 2), (std::pair<std::size_t, std::size_t>{2, 2}));
  t.cells[2][2].covered = true;  // an orphan: the position itself
  EXPECT_EQ(merge_anchor(t, 2, 2), (std::pair<std::size_t, std::size_t>{2, 2}));
}

TEST(InsertRow, EndsCopyNeighboursAndNeverTouchRegions) {
  Table t = grid(2, 2);
  t.cells[1][0].fill = Fill{std::in_place_index<0>};
  t.rows[1].height = 40;
  // The region ends at the last row, so a row appended after it must not extend it.
  region(t, 0, 0, 2, 1);
  Table before = t;
  ASSERT_TRUE(insert_table_row(t, 2));
  EXPECT_EQ(t.rows[2].height, 40);
  // The fill is copied from (1, 0), itself a covered cell, while its text is not.
  EXPECT_EQ(t.cells[2][0].fill, Fill{std::in_place_index<0>});
  EXPECT_EQ(text(t.cells[2][0]), "");
  EXPECT_EQ(t.cells[0][0].row_span, 2u);
  EXPECT_TRUE(check_table(t));
  t = before;
  ASSERT_TRUE(insert_table_row(t, 0));
  // At index 0 there is no row before, so the height comes from the old first row and not from the
  // one of 40.
  EXPECT_EQ(t.rows[0].height, 100);
  EXPECT_EQ(layout(t), "1x1 1x1 | 2x1 1x1 | - 1x1 | ");
  EXPECT_TRUE(check_table(t));
}

TEST(InsertRow, MiddleOfARegionGrowsIt) {
  Table t = grid(3, 3);
  region(t, 0, 0, 2, 2);  // rows 0-1, cols 0-1
  region(t, 1, 2, 2, 1);  // starts at row 1: pushed down
  ASSERT_TRUE(insert_table_row(t, 1));
  // The first region grows from 2 to 3 rows. The second started at the insertion point, so it
  // moves to row 2 with its span unchanged, and the new cell above it is plain.
  EXPECT_EQ(layout(t), "3x2 - 1x1 | - - 1x1 | - - 2x1 | 1x1 1x1 - | ");
  EXPECT_TRUE(check_table(t));
}

TEST(InsertColumn, MiddleOfARegionGrowsIt) {
  Table t = grid(2, 3);
  region(t, 0, 0, 2, 2);
  t.cols[0].width = 30;
  ASSERT_TRUE(insert_table_column(t, 1));
  // The width comes from column 0, the one before the new column, and not from column 1, which is
  // 100.
  EXPECT_EQ(t.cols[1].width, 30);
  EXPECT_EQ(layout(t), "2x3 - - 1x1 | - - - 1x1 | ");
  EXPECT_TRUE(check_table(t));
}

TEST(DeleteRow, TopOfARegionMovesTheAnchorDown) {
  Table t = grid(3, 2);
  t.cells[0][0].fill = Fill{std::in_place_index<0>};
  region(t, 0, 0, 2, 2);
  // A copy taken before the first deletion lets the same region lose its upper row here and its
  // lower row below.
  Table bottom = t;
  ASSERT_TRUE(delete_table_row(t, 0));
  EXPECT_EQ(layout(t), "1x2 - | 1x1 1x1 | ");
  // The text comes from the deleted row: the anchor was copied down over the cell that held "1,0".
  EXPECT_EQ(text(t.cells[0][0]), "0,0");
  EXPECT_EQ(t.cells[0][0].fill, Fill{std::in_place_index<0>});
  EXPECT_TRUE(check_table(t));
  ASSERT_TRUE(delete_table_row(bottom, 1));
  EXPECT_EQ(layout(bottom), "1x2 - | 1x1 1x1 | ");
  // The old row 2 has moved up, which shows that the region's lower row was the one removed.
  EXPECT_EQ(text(bottom.cells[1][0]), "2,0");
  EXPECT_TRUE(check_table(bottom));
}

TEST(DeleteColumn, LeftOfARegionMovesTheAnchorRight) {
  Table t = grid(3, 3);
  region(t, 0, 0, 2, 2);
  ASSERT_TRUE(delete_table_column(t, 0));
  // The 2×2 region loses its first column and becomes 2x1, its anchor having moved one column
  // right before the erase.
  EXPECT_EQ(layout(t), "2x1 1x1 | - 1x1 | 1x1 1x1 | ");
  EXPECT_EQ(text(t.cells[0][0]), "0,0");
  EXPECT_TRUE(check_table(t));
}

TEST(TableGridEdits, Messages) {
  Table t = grid(3, 1);
  Table before = t;
  // Inserting accepts an index equal to the count, which appends, so the range is inclusive;
  // deleting does not, hence the exclusive form in its messages.
  EXPECT_EQ(insert_table_row(t, 4).error(), "row index 4 out of range 0..=3");
  EXPECT_EQ(insert_table_column(t, 2).error(), "column index 2 out of range 0..=1");
  EXPECT_EQ(delete_table_row(t, 3).error(), "row index 3 out of range 0..3");
  EXPECT_EQ(delete_table_column(t, 1).error(), "column index 1 out of range 0..1");
  // The index is valid here, so the refusal comes from the rule that a table keeps at least one
  // column.
  EXPECT_EQ(delete_table_column(t, 0).error(), "cannot delete the only column");
  Table one = grid(1, 2);
  EXPECT_EQ(delete_table_row(one, 0).error(), "cannot delete the only row");
  EXPECT_EQ(t, before);
}

TEST(EnsureCellParagraphs, FillsEmptyCells) {
  Table t = grid(1, 2);
  // Only the cell without paragraphs may change; its neighbour must keep its text.
  t.cells[0][1].text.paragraphs.clear();
  ensure_cell_paragraphs(t);
  EXPECT_EQ(t.cells[0][1].text.paragraphs.size(), 1u);
  EXPECT_EQ(text(t.cells[0][0]), "0,0");
}

}  // namespace
}  // namespace dravo
