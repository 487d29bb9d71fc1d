#pragma once
// Laying a table-cell patch over one cell: its fill, its six borders and
// the margins, anchor and direction of its text. Text, spans and the
// covered flag are never touched.

#include "model/patch/patches.hpp"
#include "model/table/table.hpp"

namespace dravo {

void apply_table_cell_patch(const TableCellPatch& patch, TableCell& cell);

}  // namespace dravo
