/*
 * Joins a rectangle of cells into one region, dissolves a region, and cuts one cell into a grid of
 * pieces. A region is an anchor cell carrying the spans plus covered cells that stay in the table,
 * so merging and dissolving leave the number of rows and columns alone. Merging checks the whole
 * range before its first write. The grid split reuses both edits on a copy for a merged cell; for
 * a plain cell it inserts columns first, then rows, and widens the regions that merge_anchor
 * finds.
 */
#include "model/table/table_merge.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "model/table/empty_cell.hpp"
#include "model/table/table_check.hpp"

namespace dravo {

namespace {

std::string num(std::uint64_t v) { return std::to_string(v); }
std::string at(std::uint64_t r, std::uint64_t c) { return num(r) + "," + num(c); }

bool has_cell(const Table& t, std::uint64_t r, std::uint64_t c) {
  return r < t.cells.size() && c < t.cells[r].size();
}

// Paragraphs whose runs are all empty count as no text, so merging blank cells does not pile up
// blank paragraphs.
bool has_text(const TableCell& c) {
  for (const TextParagraph& p : c.text.paragraphs)
    for (const TextRun& r : p.runs)
      if (!r.text.empty()) return true;
  return false;
}

std::vector<TextParagraph> one_empty_paragraph() { return std::vector<TextParagraph>(1); }

}  // namespace

TableEdit merge_table_cells(Table& t, std::uint32_t row, std::uint32_t col, std::uint32_t rs, std::uint32_t cs) {
  // The sums are taken in 64 bits: 4000000000 + 4000000000 would wrap in 32 bits and could pass
  // for a small end.
  const std::uint64_t r0 = row, c0 = col, r1 = r0 + rs, c1 = c0 + cs;  // end exclusive
  // Zero counts are refused first, which also keeps c1 - 1 below from wrapping. Testing the last
  // column of a row is enough, as a row's cells are contiguous.
  bool inside = rs != 0 && cs != 0 && r1 <= t.rows.size() && c1 <= t.cols.size();
  // Every cell of the range must exist, also in a table whose cell rows do
  // not match its grid.
  for (std::uint64_t r = r0; inside && r < r1; ++r) inside = has_cell(t, r, c1 - 1);
  if (!inside)
    return std::unexpected("cell range " + at(row, col) + " " + num(rs) + "\u00d7" + num(cs) + " out of the table");
  if (std::uint64_t{rs} * cs < 2) return std::unexpected(std::string("merging needs at least two cells"));
  for (std::uint64_t r = r0; r < r1; ++r) {
    for (std::uint64_t c = c0; c < c1; ++c) {
      // A region may lie wholly inside the range but not stick out of it. With a 2×2 region at (1,
      // 1), the range (0, 0) 2×2 ends at row 2 while the region ends at row 3, so the merge is
      // refused.
      auto [ai, aj] = merge_anchor(t, r, c);
      const TableCell* a = has_cell(t, ai, aj) ? &t.cells[ai][aj] : nullptr;
      const bool contained = a && ai >= r0 && aj >= c0 && ai + std::uint64_t{a->row_span} <= r1 &&
                             aj + std::uint64_t{a->col_span} <= c1;
      if (!contained) return std::unexpected("cell " + at(r, c) + " is part of a larger merged region");
    }
  }
  // The text is collected before the reset below, which replaces the paragraphs of every cell but
  // the anchor. Covered cells are skipped, so text held by one is dropped.
  std::vector<TextParagraph> gathered;
  for (std::uint64_t r = r0; r < r1; ++r) {
    for (std::uint64_t c = c0; c < c1; ++c) {
      TableCell& cell = t.cells[r][c];
      if (!cell.covered && has_text(cell))
        for (TextParagraph& p : cell.text.paragraphs) gathered.push_back(std::move(p));
    }
  }
  for (std::uint64_t r = r0; r < r1; ++r) {
    for (std::uint64_t c = c0; c < c1; ++c) {
      TableCell& cell = t.cells[r][c];
      // Spans are reset on each cell because anchors of inner regions become covered cells of the
      // new one.
      cell.row_span = 1;
      cell.col_span = 1;
      if (r == r0 && c == c0) continue;
      cell.text.paragraphs = one_empty_paragraph();
      cell.covered = true;
    }
  }
  TableCell& anchor = t.cells[r0][c0];
  // The anchor keeps its own fill and borders and ends with at least one paragraph even when
  // nothing was gathered.
  anchor.text.paragraphs = gathered.empty() ? one_empty_paragraph() : std::move(gathered);
  anchor.row_span = rs;
  anchor.col_span = cs;
  anchor.covered = false;
  return {};
}

TableEdit split_table_cell(Table& t, std::uint32_t row, std::uint32_t col) {
  if (!has_cell(t, row, col)) return std::unexpected("cell " + at(row, col) + " out of the table");
  const TableCell& cell = t.cells[row][col];
  if (cell.covered || (cell.row_span == 1 && cell.col_span == 1))
    return std::unexpected("cell " + at(row, col) + " is not a merged cell");
  // The ends are computed before the loop, since its first step resets the spans of this very cell
  // through x.
  const std::uint64_t r1 = std::uint64_t{row} + cell.row_span, c1 = std::uint64_t{col} + cell.col_span;
  for (std::uint64_t r = row; r < r1 && r < t.cells.size(); ++r) {
    for (std::uint64_t c = col; c < c1 && c < t.cells[r].size(); ++c) {
      TableCell& x = t.cells[r][c];
      x.covered = false;
      x.row_span = 1;
      x.col_span = 1;
    }
  }
  return {};
}

TableEdit split_table_cell_grid(Table& t, std::uint32_t row, std::uint32_t col, std::uint32_t rows,
                                std::uint32_t cols) {
  if (!has_cell(t, row, col)) return std::unexpected("cell " + at(row, col) + " out of the table");
  const TableCell cell = t.cells[row][col];
  if (cell.covered) return std::unexpected("cell " + at(row, col) + " is covered by a merged cell");
  // The lower bound also keeps the divisions below from dividing by zero.
  if (rows < 1 || rows > 50 || cols < 1 || cols > 50)
    return std::unexpected(std::string("split into 1\u201350 rows and columns"));

  if (cell.row_span >= 2 || cell.col_span >= 2) {
    // Pieces must be equal: 4×2 into 2×2 gives blocks of h = 2, w = 1, while 4×2 into 3×1 leaves 4
    // % 3 = 1 and is refused.
    if (cell.row_span % rows != 0 || cell.col_span % cols != 0)
      return std::unexpected("a merged cell of " + num(cell.row_span) + " \u00d7 " + num(cell.col_span) +
                             " cannot be split into " + num(rows) + " \u00d7 " + num(cols));
    const std::uint32_t h = cell.row_span / rows, w = cell.col_span / cols;
    // Work on a copy so that a failure part way leaves the table as it was.
    Table out = t;
    if (auto r = split_table_cell(out, row, col); !r) return r;
    // Blocks of 1×1 are already plain cells after the split, and merge_table_cells would refuse
    // them as fewer than two cells.
    if (h > 1 || w > 1) {
      for (std::uint32_t d = 0; d < rows; ++d)
        for (std::uint32_t e = 0; e < cols; ++e)
          if (auto r = merge_table_cells(out, row + h * d, col + w * e, h, w); !r) return r;
    }
    t = std::move(out);
    return {};
  }

  if (cols > 1) {
    const std::size_t c = col;
    std::vector<std::int64_t> parts = equal_split(c < t.cols.size() ? t.cols[c].width : 0, cols);
    // The anchors of the split column in the other rows, found before any
    // insertion; each grows once.
    std::set<std::pair<std::size_t, std::size_t>> anchors;
    // The set collapses the rows of one tall region into a single entry, so its span grows once
    // and not once per row.
    for (std::size_t i = 0; i < t.cells.size(); ++i)
      if (i != row && c < t.cells[i].size()) anchors.insert(merge_anchor(t, i, c));
    if (c < t.cols.size()) {
      t.cols[c].width = parts[0];
      for (std::size_t k = 1; k < parts.size(); ++k)
        t.cols.insert(t.cols.begin() + static_cast<std::ptrdiff_t>(c + k), ColSpec{parts[k]});
    }
    for (std::size_t i = 0; i < t.cells.size(); ++i) {
      auto& cells = t.cells[i];
      if (c >= cells.size()) continue;
      // Built before the insertion, which may move the row's cells in memory. Only the split row
      // gets visible pieces; elsewhere the new cells are covered by the widened region.
      TableCell fresh = cell_with_properties_of(cells[c]);
      fresh.covered = i != row;
      cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(c + 1), cols - 1, fresh);
    }
    // The stored positions still hold, because an anchor is never right of column c and the new
    // cells went in after it.
    for (auto [i, j] : anchors) t.cells[i][j].col_span += cols - 1;
  }

  if (rows > 1) {
    const std::size_t r = row;
    std::vector<std::int64_t> parts = equal_split(r < t.rows.size() ? t.rows[r].height : 0, rows);
    // By now the row includes the columns added above. The reference is read only before the
    // insertion into t.cells, which would invalidate it.
    const auto& split_row = t.cells[r];
    std::vector<TableCell> fresh;
    std::set<std::pair<std::size_t, std::size_t>> anchors;
    for (std::size_t i = 0; i < split_row.size(); ++i) {
      TableCell c = cell_with_properties_of(split_row[i]);
      // With col = 1 and cols = 3, positions 1 to 3 get visible pieces; positions 0 and 4 are
      // covered, and their regions grow downwards.
      c.covered = !(col <= i && i < std::size_t{col} + cols);
      if (c.covered) anchors.insert(merge_anchor(t, r, i));
      fresh.push_back(std::move(c));
    }
    if (r < t.rows.size()) {
      t.rows[r].height = parts[0];
      for (std::size_t k = 1; k < parts.size(); ++k)
        t.rows.insert(t.rows.begin() + static_cast<std::ptrdiff_t>(r + k), RowSpec{parts[k]});
    }
    t.cells.insert(t.cells.begin() + static_cast<std::ptrdiff_t>(r + 1), rows - 1, fresh);
    for (auto [i, j] : anchors) t.cells[i][j].row_span += rows - 1;
  }

  return check_table(t);
}

}  // namespace dravo
