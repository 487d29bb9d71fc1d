/*
 * Builds tables, inserts and deletes rows and columns, and spreads sizes over a frame. Each
 * structural edit validates its index first, finds the affected regions with merge_anchor on the
 * unchanged table, then adjusts spans and finally inserts or erases; searching after a change
 * would give wrong anchors. Sizes are summed in 128 bits and brought back to 64 by saturation, and
 * equal_split supplies equal shares for new tables and for sizes without a usable sum.
 */
#include "model/table/table_ops.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/table/empty_cell.hpp"
#include "model/table_style/builtin_table_styles.hpp"

namespace dravo {

namespace {

using Int128 = __int128;

std::int64_t saturate(Int128 v) {
  constexpr Int128 lo = std::numeric_limits<std::int64_t>::min();
  constexpr Int128 hi = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(v, lo, hi));
}

// Rounds half away from zero; NaN gives 0, values out of range saturate.
std::int64_t round_to_i64(double v) {
  if (std::isnan(v)) return 0;
  double r = std::round(v);
  // The bound is 2^63, which a double holds exactly, unlike the largest 64-bit integer. Casting a
  // value at or above it would be undefined behaviour.
  if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (r < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::string num(std::uint64_t v) { return std::to_string(v); }

// Returns null outside the table. Row lengths are checked one by one, as a row may be shorter than
// the column list.
const TableCell* cell_at(const Table& t, std::size_t r, std::size_t c) {
  if (r >= t.cells.size() || c >= t.cells[r].size()) return nullptr;
  return &t.cells[r][c];
}

// A new cell copying the properties of (r, c), or the empty cell's when
// the table has no such cell.
TableCell copy_props(const Table& t, std::size_t r, std::size_t c) {
  const TableCell* from = cell_at(t, r, c);
  return from ? cell_with_properties_of(*from) : empty_table_cell();
}

}  // namespace

TableCell cell_with_properties_of(const TableCell& from) {
  // Starts from the empty cell so that text, spans and the covered flag of the source are not
  // carried over.
  TableCell cell = empty_table_cell();
  cell.text.props = from.text.props;
  cell.fill = from.fill;
  cell.borders = from.borders;
  return cell;
}

std::vector<std::int64_t> equal_split(std::int64_t total, std::size_t parts) {
  // Zero parts are treated as one, which also avoids dividing by zero.
  parts = std::max<std::size_t>(parts, 1);
  const auto n = static_cast<Int128>(parts);
  Int128 q = total / n;
  Int128 k = total % n;
  // C++ division truncates towards zero: -7 / 3 gives q = -2, k = -1. The correction makes it q =
  // -3, k = 2, and the parts -2, -2, -3.
  if (k < 0) {  // Euclidean: the remainder is never negative
    k += n;
    q -= 1;
  }
  std::vector<std::int64_t> out(parts, static_cast<std::int64_t>(q));
  for (Int128 i = 0; i < k; ++i) out[static_cast<std::size_t>(i)] += 1;
  return out;
}

Table new_table(std::size_t rows, std::size_t cols, std::int64_t width, std::int64_t height) {
  const std::size_t n = std::max<std::size_t>(rows, 1);
  const std::size_t m = std::max<std::size_t>(cols, 1);
  Table t;
  for (std::int64_t h : equal_split(height, n)) t.rows.push_back(RowSpec{h});
  for (std::int64_t w : equal_split(width, m)) t.cols.push_back(ColSpec{w});
  t.cells.assign(n, std::vector<TableCell>(m, empty_table_cell()));
  t.style_id = std::string(kDefaultTableStyleId);
  t.look.first_row = true;
  t.look.band_rows = true;
  return t;
}

std::pair<std::size_t, std::size_t> merge_anchor(const Table& t, std::size_t row, std::size_t col) {
  // Walks upwards from the row and leftwards from the column, starting at the position itself, so
  // a visible cell finds itself at once. The clamp allows positions past the end; the result may
  // then lie outside the table, and callers must check it before indexing.
  for (std::size_t i = std::min(row + 1, t.cells.size()); i-- > 0;) {
    const auto& cells = t.cells[i];
    if (cells.empty()) continue;
    for (std::size_t j = std::min(col + 1, cells.size()); j-- > 0;) {
      const TableCell& c = cells[j];
      // The candidate's region must reach the position in both directions. The sum is 64-bit so
      // that a huge span cannot wrap.
      if (!c.covered && row < i + std::uint64_t{c.row_span} && col < j + std::uint64_t{c.col_span}) return {i, j};
    }
  }
  return {row, col};
}

TableEdit insert_table_row(Table& t, std::size_t a) {
  const std::size_t n = t.rows.size();
  if (a > n) return std::unexpected("row index " + num(a) + " out of range 0..=" + num(n));
  // The template is the row before the new one. In a table without rows only a = 0 gets here, so n
  // - 1 is not evaluated.
  const std::size_t tpl = a == 0 ? 0 : std::min(n - 1, a - 1);
  const std::size_t m = t.cols.size();
  std::vector<TableCell> row;
  row.reserve(m);
  for (std::size_t d = 0; d < m; ++d) row.push_back(copy_props(t, tpl, d));
  std::vector<std::pair<std::size_t, std::size_t>> grow;
  // A row added at the very top or bottom cannot cut a region, so no anchors are looked up there.
  if (a > 0 && a < n) {
    for (std::size_t d = 0; d < m; ++d) {
      auto [i, j] = merge_anchor(t, a, d);
      // A region that starts above row a and still holds it is cut by the new row. One that starts
      // at row a is only pushed down.
      if (i < a) {
        row[d].covered = true;
        // A wide region is met once per column; recording it at its first column alone makes its
        // span grow by one.
        if (j == d) grow.emplace_back(i, j);
      }
    }
  }
  for (auto [i, j] : grow) t.cells[i][j].row_span += 1;
  t.rows.insert(t.rows.begin() + static_cast<std::ptrdiff_t>(a), RowSpec{n == 0 ? 0 : t.rows[tpl].height});
  // The cell rows may be fewer than the row list, so the position is clamped to their end.
  t.cells.insert(t.cells.begin() + static_cast<std::ptrdiff_t>(std::min(a, t.cells.size())), std::move(row));
  return {};
}

TableEdit insert_table_column(Table& t, std::size_t a) {
  const std::size_t m = t.cols.size();
  if (a > m) return std::unexpected("column index " + num(a) + " out of range 0..=" + num(m));
  const std::size_t tpl = a == 0 ? 0 : std::min(m - 1, a - 1);
  const std::size_t rows = t.cells.size();
  std::vector<TableCell> fresh;
  fresh.reserve(rows);
  // The properties come from the same row's cell in the template column, so each row keeps its own
  // look.
  for (std::size_t p = 0; p < rows; ++p) fresh.push_back(copy_props(t, p, tpl));
  std::vector<std::pair<std::size_t, std::size_t>> grow;
  if (a > 0 && a < m) {
    for (std::size_t p = 0; p < rows; ++p) {
      auto [i, j] = merge_anchor(t, p, a);
      if (j < a) {
        fresh[p].covered = true;
        // A tall region is met in several rows and recorded only at its first.
        if (i == p) grow.emplace_back(i, j);
      }
    }
  }
  for (auto [i, j] : grow) t.cells[i][j].col_span += 1;
  for (std::size_t p = 0; p < rows; ++p) {
    auto& cells = t.cells[p];
    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(std::min(a, cells.size())), std::move(fresh[p]));
  }
  t.cols.insert(t.cols.begin() + static_cast<std::ptrdiff_t>(a), ColSpec{m == 0 ? 0 : t.cols[tpl].width});
  return {};
}

TableEdit delete_table_row(Table& t, std::size_t a) {
  const std::size_t n = t.rows.size();
  if (a >= n) return std::unexpected("row index " + num(a) + " out of range 0.." + num(n));
  if (n == 1) return std::unexpected(std::string("cannot delete the only row"));
  // Every anchor is found on the table as it was, then the changes are made.
  struct Change {
    std::size_t i, b;
  };
  std::vector<Change> changes;
  const std::size_t width = a < t.cells.size() ? t.cells[a].size() : 0;
  for (std::size_t b = 0; b < width; ++b) {
    auto [i, j] = merge_anchor(t, a, b);
    // Later columns of a wide region are skipped, so each region is changed once.
    if (j < b) continue;
    const TableCell* anchor = cell_at(t, i, b);
    // Regions one row high need no change; they go away with the row.
    if (anchor && anchor->row_span > 1) changes.push_back({i, b});
  }
  for (const Change& ch : changes) {
    TableCell& anchor = t.cells[ch.i][ch.b];
    // The region starts above and only loses a row: deleting row 1 of a 2×2 region at (0, 0)
    // leaves 1×2.
    if (ch.i < a) {
      anchor.row_span -= 1;
    } else if (cell_at(t, a + 1, ch.b)) {
      // The anchor sits in the row being deleted, so it is copied, text and column span included,
      // over the covered cell below before the erase.
      TableCell moved = anchor;
      moved.row_span -= 1;
      moved.covered = false;
      t.cells[a + 1][ch.b] = std::move(moved);
    }
  }
  // Erasing comes last because the recorded positions refer to the table with the row still in
  // place.
  t.rows.erase(t.rows.begin() + static_cast<std::ptrdiff_t>(a));
  if (a < t.cells.size()) t.cells.erase(t.cells.begin() + static_cast<std::ptrdiff_t>(a));
  return {};
}

TableEdit delete_table_column(Table& t, std::size_t a) {
  const std::size_t m = t.cols.size();
  if (a >= m) return std::unexpected("column index " + num(a) + " out of range 0.." + num(m));
  if (m == 1) return std::unexpected(std::string("cannot delete the only column"));
  struct Change {
    std::size_t p, j;
  };
  std::vector<Change> changes;
  for (std::size_t p = 0; p < t.cells.size(); ++p) {
    auto [i, j] = merge_anchor(t, p, a);
    // Only the first row of a region spanning several rows is handled.
    if (i < p) continue;
    const TableCell* anchor = cell_at(t, p, j);
    if (anchor && anchor->col_span > 1) changes.push_back({p, j});
  }
  for (const Change& ch : changes) {
    TableCell& anchor = t.cells[ch.p][ch.j];
    if (ch.j < a) {
      anchor.col_span -= 1;
    } else if (cell_at(t, ch.p, a + 1)) {
      TableCell moved = anchor;
      moved.col_span -= 1;
      moved.covered = false;
      t.cells[ch.p][a + 1] = std::move(moved);
    }
  }
  t.cols.erase(t.cols.begin() + static_cast<std::ptrdiff_t>(a));
  // Rows too short to have this column are left alone.
  for (auto& row : t.cells)
    if (a < row.size()) row.erase(row.begin() + static_cast<std::ptrdiff_t>(a));
  return {};
}

void distribute_sizes(std::vector<std::int64_t>& sizes, std::int64_t total) {
  if (sizes.empty()) return;
  Int128 sum = 0;
  for (std::int64_t s : sizes) sum += s;
  // Such a sum gives no usable proportion: zero would mean dividing by zero, and a negative one
  // would flip signs.
  if (sum <= 0) {
    sizes = equal_split(total, sizes.size());
    return;
  }
  const double factor = static_cast<double>(total) / static_cast<double>(sum);
  Int128 others = 0;
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
    sizes[i] = round_to_i64(static_cast<double>(sizes[i]) * factor);
    others += sizes[i];
  }
  // The last size absorbs the rounding error: 100, 100, 100 over 200 gives 67, 67 and then 200 -
  // 134 = 66. When the others already exceed the total it stops at 0, and the sum differs from the
  // total.
  sizes.back() = std::max<std::int64_t>(saturate(Int128{total} - others), 0);
}

// Changes only the column and row sizes; cells and spans stay as they are.
void table_grid_resize(Table& t, std::int64_t width, std::int64_t height) {
  std::vector<std::int64_t> widths;
  for (const ColSpec& c : t.cols) widths.push_back(c.width);
  distribute_sizes(widths, width);
  for (std::size_t i = 0; i < widths.size(); ++i) t.cols[i].width = widths[i];
  std::vector<std::int64_t> heights;
  for (const RowSpec& r : t.rows) heights.push_back(r.height);
  distribute_sizes(heights, height);
  for (std::size_t i = 0; i < heights.size(); ++i) t.rows[i].height = heights[i];
}

std::int64_t table_width(const Table& t) {
  Int128 s = 0;
  for (const ColSpec& c : t.cols) s += c.width;
  return saturate(s);
}

std::int64_t table_height(const Table& t) {
  Int128 s = 0;
  for (const RowSpec& r : t.rows) s += r.height;
  return saturate(s);
}

void ensure_cell_paragraphs(Table& t) {
  for (auto& row : t.cells)
    for (TableCell& c : row)
      if (c.text.paragraphs.empty()) c.text.paragraphs.emplace_back();
}

}  // namespace dravo
