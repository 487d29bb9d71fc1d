#pragma once
// The empty table cell: where every new cell starts, and what fills the
// grid positions that a table row read from a file leaves out.

#include "model/table/table.hpp"

namespace dravo {

// One paragraph without runs and with nothing set; the standard body
// properties (insets 91440/45720, one column, no autofit, wrapping, anchored
// at the top); no fill, no borders; spans 1 × 1; not covered.
TableCell empty_table_cell();

// True when none of the six borders is set; such a cell's JSON form leaves
// "borders" out.
inline bool cell_borders_unset(const CellBorders& b) { return cell_borders_is_empty(b); }

}  // namespace dravo
