#pragma once
// Merging a rectangle of cells into one region, turning a region back into
// plain cells, and splitting one cell into a grid of pieces. A failing edit
// leaves the table unchanged, except that a plain-cell split whose final
// check fails has already grown the grid (the caller rolls the edit back).

#include <cstdint>

#include "model/table/table_ops.hpp"

namespace dravo {

// Joins rowSpan × colSpan cells at (row, col): the anchor gathers the
// paragraphs of every cell that has text, in reading order.
TableEdit merge_table_cells(Table& table, std::uint32_t row, std::uint32_t col, std::uint32_t row_span,
                            std::uint32_t col_span);

// Makes every cell of the region anchored at (row, col) a plain cell again;
// texts stay where they are.
TableEdit split_table_cell(Table& table, std::uint32_t row, std::uint32_t col);

// Splits the cell into rows × cols pieces (each 1 to 50): a merged cell into
// equal sub-regions, a plain cell by inserting rows and columns and
// widening the regions they cut through.
TableEdit split_table_cell_grid(Table& table, std::uint32_t row, std::uint32_t col, std::uint32_t rows,
                                std::uint32_t cols);

}  // namespace dravo
