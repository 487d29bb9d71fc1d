#pragma once
// Structural edits of a table: a new table, inserting and deleting rows and
// columns, and spreading row heights and column widths over a new frame
// size. The edits keep merged regions whole: spans grow, shrink or move, and
// covered cells are made or dropped so that check_table accepts the result.
// An edit that fails leaves the table unchanged.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <utility>
#include <vector>

#include "model/table/table.hpp"

namespace dravo {

using TableEdit = std::expected<void, std::string>;

// max(rows, 1) × max(cols, 1) empty cells; the height and width split
// equally (the remainder one EMU at a time to the first rows or columns);
// the default built-in style with a header row and banded rows.
Table new_table(std::size_t rows, std::size_t cols, std::int64_t width, std::int64_t height);

// A new row or column at `index` (0 to the count), copying the cell
// properties and the size of the row or column before it (of the first one
// at index 0). A region that the new row or column cuts through grows.
TableEdit insert_table_row(Table& table, std::size_t index);
TableEdit insert_table_column(Table& table, std::size_t index);

// Removes the row or column; a region that starts in it moves its anchor,
// text included, to the next row or column; a region crossing it shrinks.
TableEdit delete_table_row(Table& table, std::size_t index);
TableEdit delete_table_column(Table& table, std::size_t index);

// Spreads the widths over `width` and the heights over `height`.
void table_grid_resize(Table& table, std::int64_t width, std::int64_t height);

// Scales the sizes in proportion so that they sum to `total`: every size but
// the last is rounded, the last takes the remainder (not below 0). Sizes
// summing to 0 or less become the equal split of the total.
void distribute_sizes(std::vector<std::int64_t>& sizes, std::int64_t total);

// The equal split of `total` over `parts` (at least 1) parts, with
// Euclidean division: the remainder goes one EMU at a time to the first parts.
std::vector<std::int64_t> equal_split(std::int64_t total, std::size_t parts);

// The sums of the widths and of the heights (saturating at the 64-bit limits).
std::int64_t table_width(const Table& table);
std::int64_t table_height(const Table& table);

// The anchor of the merged region that holds (row, col): the nearest cell
// up and to the left that is not covered and whose region reaches the
// position; the position itself when there is none.
std::pair<std::size_t, std::size_t> merge_anchor(const Table& table, std::size_t row, std::size_t col);

// Gives every cell without a paragraph one empty paragraph.
void ensure_cell_paragraphs(Table& table);

// A cell with one empty paragraph, the body properties, fill and borders of
// `from`, spans 1 × 1 and not covered.
TableCell cell_with_properties_of(const TableCell& from);

}  // namespace dravo
