#pragma once
// How a text of the chart data grid reads as a sheet cell: as a number when,
// without leading and trailing white space, it is a finite decimal number.

#include <optional>
#include <string_view>

namespace dravo::pptx {

std::optional<double> sheet_number(std::string_view text);

}  // namespace dravo::pptx
