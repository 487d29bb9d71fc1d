#pragma once
// The formatting a built-in table style gives one cell of a table: the
// style's parts that apply to the cell, by the table's look flags, applied
// in rising priority, with borders shared with the neighbouring cells.

#include <cstddef>
#include <optional>

#include "model/fill/color.hpp"
#include "model/fill/fill.hpp"
#include "model/table/table.hpp"

namespace dravo {

struct CellStyle {
  std::optional<Fill> fill;
  std::optional<Color> text_color;
  CellBorders borders;  // left, right, top and bottom; the diagonals stay unset
  bool bold = false;

  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Nothing set when the table names no style or a style that is not built in.
CellStyle builtin_cell_style(const Table& table, std::size_t row, std::size_t col);

}  // namespace dravo
