/*
 * Checks a table in stages and stops at the first fault: grid size, cell rows against the grid,
 * row and column sizes, then merged regions. The order matters, because the region scan indexes
 * cells by the grid's counts and stays in bounds only once the shape is confirmed.
 */
#include "model/table/table_check.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dravo {

namespace {

std::string num(std::uint64_t v) { return std::to_string(v); }

std::string at(std::size_t r, std::size_t c) { return num(r) + "," + num(c); }

}  // namespace

std::expected<void, std::string> check_table(const Table& t) {
  const std::size_t rows = t.rows.size();
  const std::size_t cols = t.cols.size();
  if (rows == 0 || cols == 0) return std::unexpected("a table needs at least one row and one column");
  bool shape_ok = t.cells.size() == rows;
  for (const auto& row : t.cells) shape_ok = shape_ok && row.size() == cols;
  if (!shape_ok) return std::unexpected("table cells must be " + num(rows) + " \u00d7 " + num(cols));
  for (const RowSpec& r : t.rows)
    if (r.height < 0) return std::unexpected("table sizes must not be negative");
  for (const ColSpec& c : t.cols)
    if (c.width < 0) return std::unexpected("table sizes must not be negative");

  // One flag per position, row by row: with 3 columns, cell 1,2 sits at 1 * 3 + 2 = 5.
  std::vector<bool> claimed(rows * cols, false);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      const TableCell& cell = t.cells[r][c];
      if (cell.row_span == 0 || cell.col_span == 0)
        return std::unexpected("cell " + at(r, c) + ": spans must be at least 1");
      // An uncovered cell claims its whole region, and a plain 1 × 1 cell claims just itself.
      if (!cell.covered) {
        // 64-bit sums: spans are 32-bit and cannot overflow them.
        if (std::uint64_t{r} + cell.row_span > rows || std::uint64_t{c} + cell.col_span > cols)
          return std::unexpected("cell " + at(r, c) + ": merged region leaves the table");
        for (std::size_t u = r; u < r + cell.row_span; ++u) {
          for (std::size_t v = c; v < c + cell.col_span; ++v) {
            if (claimed[u * cols + v]) return std::unexpected("cell " + at(u, v) + " is in two merged regions");
            claimed[u * cols + v] = true;
            if ((u != r || v != c) && !t.cells[u][v].covered)
              return std::unexpected("cell " + at(u, v) + " must be covered");
          }
        }
      } else if (cell.row_span != 1 || cell.col_span != 1) {
        return std::unexpected("covered cell " + at(r, c) + " must not span");
      }
    }
  }
  // Must follow the full scan. Uncovered cells have claimed at least themselves by then, so a
  // position still unclaimed is a covered cell that no region reached.
  for (std::size_t i = 0; i < claimed.size(); ++i)
    if (!claimed[i]) return std::unexpected("covered cell " + at(i / cols, i % cols) + " belongs to no merged region");
  return {};
}

}  // namespace dravo
