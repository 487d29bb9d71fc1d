/*
 * Tests merging, dissolving and grid splitting by comparing compact strings: layout shows the
 * spans and covered cells, texts the paragraphs. The fixed cases pin exact layouts and error
 * messages, and compare with a saved copy to show that a refused edit changed nothing. A random
 * run then mixes these edits with the row and column edits and checks the table after each step.
 */
#include "model/table/table_merge.hpp"

#include <gtest/gtest.h>

#include <random>

#include "model/table/empty_cell.hpp"
#include "model/table/table_check.hpp"

namespace dravo {
namespace {

TableCell text_cell(std::string text) {
  TableCell c = empty_table_cell();
  // An empty argument adds no run at all, so the cell counts as having no text when merged.
  if (!text.empty()) c.text.paragraphs[0].runs.push_back(TextRun{{}, std::move(text), {}, {}});
  return c;
}

// Each column is 100 wide and each row 100 high, and each cell's text names its original position,
// which shows where text ends up after an edit.
Table grid(std::size_t rows, std::size_t cols) {
  Table t = new_table(rows, cols, 100 * static_cast<std::int64_t>(cols), 100 * static_cast<std::int64_t>(rows));
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) t.cells[r][c] = text_cell(std::to_string(r) + "," + std::to_string(c));
  return t;
}

std::string layout(const Table& t) {
  std::string s;
  for (const auto& row : t.cells) {
    for (const auto& c : row) s += c.covered ? "- " : std::to_string(c.row_span) + "x" + std::to_string(c.col_span) + " ";
    s += "| ";
  }
  return s;
}

// Brackets mark paragraph borders, so "[]" is one empty paragraph and an empty string is none.
std::string texts(const TableCell& c) {
  std::string s;
  for (const auto& p : c.text.paragraphs) {
    s += "[";
    for (const auto& r : p.runs) s += r.text;
    s += "]";
  }
  return s;
}

TEST(MergeCells, GathersTextInReadingOrder) {
  Table t = grid(1, 3);
  t.cells[0][0] = text_cell("");
  // The anchor has a fill but no text: its fill must survive while the text comes from the other
  // two cells.
  t.cells[0][0].fill = Fill{std::in_place_index<0>};
  ASSERT_TRUE(merge_table_cells(t, 0, 0, 1, 3));
  EXPECT_EQ(layout(t), "1x3 - - | ");
  EXPECT_EQ(texts(t.cells[0][0]), "[0,1][0,2]");
  EXPECT_EQ(t.cells[0][0].fill, Fill{std::in_place_index<0>});
  EXPECT_EQ(texts(t.cells[0][1]), "[]");
  // With no text anywhere, the anchor still has to end with one empty paragraph.
  Table empty = new_table(2, 2, 2, 2);
  ASSERT_TRUE(merge_table_cells(empty, 0, 0, 2, 2));
  EXPECT_EQ(texts(empty.cells[0][0]), "[]");
  EXPECT_TRUE(check_table(empty));
}

TEST(MergeCells, RegionsInsideAndAcross) {
  Table t = grid(3, 3);
  ASSERT_TRUE(merge_table_cells(t, 1, 1, 2, 2));
  Table before = t;
  // The range covers rows 0 and 1, but the region at (1, 1) reaches row 2, so the scan stops at
  // its anchor.
  EXPECT_EQ(merge_table_cells(t, 0, 0, 2, 2).error(), "cell 1,1 is part of a larger merged region");
  // Here the anchor lies above the range: (2, 1) is a covered cell that belongs to (1, 1).
  EXPECT_EQ(merge_table_cells(t, 2, 0, 1, 2).error(), "cell 2,1 is part of a larger merged region");
  EXPECT_EQ(t, before);
  // The same region is accepted once the range encloses it completely.
  ASSERT_TRUE(merge_table_cells(t, 0, 0, 3, 3));
  EXPECT_EQ(layout(t), "3x3 - - | - - - | - - - | ");
  // The inner region gave its anchor all of its text at the first merge.
  EXPECT_EQ(texts(t.cells[0][0]), "[0,0][0,1][0,2][1,0][1,1][1,2][2,1][2,2][2,0]");
}

TEST(MergeCells, Messages) {
  Table t = grid(2, 2);
  Table before = t;
  // A zero count is reported as a range error, because that test comes before the one for at least
  // two cells.
  EXPECT_EQ(merge_table_cells(t, 0, 0, 0, 2).error(), "cell range 0,0 0\u00d72 out of the table");
  EXPECT_EQ(merge_table_cells(t, 1, 0, 2, 1).error(), "cell range 1,0 2\u00d71 out of the table");
  EXPECT_EQ(merge_table_cells(t, 4000000000u, 0, 4000000000u, 1).error(),
            "cell range 4000000000,0 4000000000\u00d71 out of the table");
  EXPECT_EQ(merge_table_cells(t, 1, 1, 1, 1).error(), "merging needs at least two cells");
  EXPECT_EQ(t, before);
}

TEST(SplitCell, UndoesAMerge) {
  Table t = grid(2, 2);
  ASSERT_TRUE(merge_table_cells(t, 0, 0, 2, 2));
  ASSERT_TRUE(split_table_cell(t, 0, 0));
  EXPECT_EQ(layout(t), "1x1 1x1 | 1x1 1x1 | ");
  // Dissolving does not hand the gathered text back; it stays in the former anchor and the other
  // cells remain empty.
  EXPECT_EQ(texts(t.cells[0][0]), "[0,0][0,1][1,0][1,1]");
  EXPECT_EQ(texts(t.cells[1][1]), "[]");
  EXPECT_EQ(split_table_cell(t, 0, 0).error(), "cell 0,0 is not a merged cell");
  ASSERT_TRUE(merge_table_cells(t, 0, 0, 1, 2));
  // A region can be dissolved only through its anchor, not through a cell it covers.
  EXPECT_EQ(split_table_cell(t, 0, 1).error(), "cell 0,1 is not a merged cell");
  EXPECT_EQ(split_table_cell(t, 2, 0).error(), "cell 2,0 out of the table");
  EXPECT_EQ(split_table_cell(t, 0, 2).error(), "cell 0,2 out of the table");
}

TEST(SplitGrid, PlainCellGrowsTheGrid) {
  Table t = grid(3, 3);
  ASSERT_TRUE(split_table_cell_grid(t, 1, 1, 2, 3));
  // The middle column becomes three, so (0, 1) and the cell below the split widen to 1x3. The
  // middle row becomes two, so its outer cells grow to 2x1.
  EXPECT_EQ(layout(t),
            "1x1 1x3 - - 1x1 | "
            "2x1 1x1 1x1 1x1 2x1 | "
            "- 1x1 1x1 1x1 - | "
            "1x1 1x3 - - 1x1 | ");
  EXPECT_EQ(t.cols.size(), 5u);
  // 100 over three columns is 33 with remainder 1, which goes to the first: 34, 33, 33.
  EXPECT_EQ(t.cols[1].width, 34);
  EXPECT_EQ(t.cols[2].width, 33);
  EXPECT_EQ(t.cols[3].width, 33);
  EXPECT_EQ(t.rows[1].height, 50);
  EXPECT_EQ(t.rows[2].height, 50);
  EXPECT_EQ(texts(t.cells[1][1]), "[1,1]");
  EXPECT_EQ(texts(t.cells[1][2]), "[]");
  EXPECT_TRUE(check_table(t));
}

TEST(SplitGrid, MergedCellIntoBlocks) {
  Table t = grid(4, 2);
  ASSERT_TRUE(merge_table_cells(t, 0, 0, 4, 2));
  Table before = t;
  // 4 rows do not divide by 3, so the region is refused before anything is changed.
  EXPECT_EQ(split_table_cell_grid(t, 0, 0, 3, 1).error(), "a merged cell of 4 \u00d7 2 cannot be split into 3 \u00d7 1");
  EXPECT_EQ(t, before);
  ASSERT_TRUE(split_table_cell_grid(t, 0, 0, 2, 2));
  // Each piece is 4 / 2 = 2 rows by 2 / 2 = 1 column, merged again from plain cells.
  EXPECT_EQ(layout(t), "2x1 2x1 | - - | 2x1 2x1 | - - | ");
  EXPECT_EQ(texts(t.cells[0][0]), texts(before.cells[0][0]));
  // Splitting a merged cell reuses the rows it already spans, so none are inserted.
  EXPECT_EQ(t.rows, before.rows);
  EXPECT_TRUE(check_table(t));
  Table u = before;
  // As many pieces as spanned cells gives 1×1 blocks, the case in which no block is merged again.
  ASSERT_TRUE(split_table_cell_grid(u, 0, 0, 4, 2));
  EXPECT_EQ(layout(u), "1x1 1x1 | 1x1 1x1 | 1x1 1x1 | 1x1 1x1 | ");
}

TEST(SplitGrid, Messages) {
  Table t = grid(2, 2);
  ASSERT_TRUE(merge_table_cells(t, 0, 0, 2, 1));
  Table before = t;
  EXPECT_EQ(split_table_cell_grid(t, 2, 0, 1, 1).error(), "cell 2,0 out of the table");
  // The covered cell is reported even though 1×1 is an allowed piece count.
  EXPECT_EQ(split_table_cell_grid(t, 1, 0, 1, 1).error(), "cell 1,0 is covered by a merged cell");
  EXPECT_EQ(split_table_cell_grid(t, 0, 0, 51, 1).error(), "split into 1\u201350 rows and columns");
  EXPECT_EQ(split_table_cell_grid(t, 0, 0, 2, 0).error(), "split into 1\u201350 rows and columns");
  EXPECT_EQ(t, before);
}

// Random edits on small tables: every edit that succeeds leaves a valid
// table, and every one that fails leaves the table as it was.
TEST(TableEdits, RandomSequencesKeepTablesValid) {
  std::mt19937 rng(20240611);
  // The bound is inclusive: pick(3) gives 0 to 3. This is why index arguments below use rows - 1
  // and cols - 1.
  auto pick = [&](std::size_t n) { return static_cast<std::uint32_t>(std::uniform_int_distribution<std::size_t>(0, n)(rng)); };
  int succeeded = 0;
  for (int round = 0; round < 200; ++round) {
    Table t = grid(1 + pick(3), 1 + pick(3));
    for (int step = 0; step < 30; ++step) {
      const std::size_t rows = t.rows.size(), cols = t.cols.size();
      // Inserts and grid splits can outpace deletions, so a round ends once the table is large.
      if (rows > 12 || cols > 12) break;
      Table before = t;
      TableEdit r;
      std::string what;
      switch (pick(6)) {
        case 0: what = "insert row"; r = insert_table_row(t, pick(rows)); break;
        case 1: what = "insert column"; r = insert_table_column(t, pick(cols)); break;
        case 2: what = "delete row"; r = delete_table_row(t, pick(rows - 1)); break;
        case 3: what = "delete column"; r = delete_table_column(t, pick(cols - 1)); break;
        case 4: {
          // Drawn first because the largest allowed size depends on the start. The range then fits
          // the grid, so refusals come from single cells or from regions that are cut.
          std::uint32_t row = pick(rows - 1), col = pick(cols - 1);
          what = "merge";
          r = merge_table_cells(t, row, col, 1 + pick(rows - row - 1), 1 + pick(cols - col - 1));
          break;
        }
        case 5: what = "split"; r = split_table_cell(t, pick(rows - 1), pick(cols - 1)); break;
        default: {
          what = "split grid";
          r = split_table_cell_grid(t, pick(rows - 1), pick(cols - 1), 1 + pick(2), 1 + pick(2));
          break;
        }
      }
      if (r) {
        ++succeeded;
        auto ok = check_table(t);
        ASSERT_TRUE(ok) << what << ": " << ok.error() << " after " << layout(before) << " now " << layout(t);
      } else {
        // This also covers the plain-cell grid split: a final check failing after the grid has
        // grown would show up here.
        ASSERT_EQ(t, before) << what << ": " << r.error();
      }
    }
  }
  // At most 200 × 30 = 6000 steps run. The bound stops the test from passing with nearly all edits
  // refused.
  EXPECT_GT(succeeded, 1000);
}

}  // namespace
}  // namespace dravo
