#pragma once
// The one gate for a table's structure: grid and cell rows agree, sizes are
// not negative, and the merged regions tile the grid. Every table edit runs
// it afterwards; it never changes the table.

#include <expected>
#include <string>

#include "model/table/table.hpp"

namespace dravo {

// Success, or the text of the first fault found ("cell 1,0 must be
// covered"). Coordinates are 0-based, row first.
std::expected<void, std::string> check_table(const Table& table);

}  // namespace dravo
