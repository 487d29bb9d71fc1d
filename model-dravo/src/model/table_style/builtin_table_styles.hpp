#pragma once
// The 74 built-in table styles that any document may name by id without
// defining them: eleven families, each in a plain variant and accent
// variants. The list is built once, on first use, and shared read-only.

#include <string>
#include <string_view>
#include <vector>

#include "model/table_style/table_style.hpp"

namespace dravo {

// The style of a new table: Medium Style 2 - Accent 1.
inline constexpr std::string_view kDefaultTableStyleId = "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}";

// The 74 styles, families in order (Themed Style 1, Themed Style 2, Light
// Style 1 to 3, Medium Style 1 to 4, Dark Style 1 and 2), each plain variant
// before its accent variants.
const std::vector<TableStyleDef>& builtin_table_styles();

// The first built-in style whose id equals `id` with ASCII letters compared
// without case (no trimming, no other folding); null when there is none.
const TableStyleDef* builtin_table_style_by_id(std::string_view id);

// The part a DrawingML table-style element name stands for: "wholeTbl" is
// the whole table, "band1H" … "nwCell" the parts of the same name. Names are
// compared exactly; any other name gives null.
const TableStylePart* table_style_part_by_name(const TableStyleDef& style, std::string_view name);
TableStylePart* table_style_part_by_name(TableStyleDef& style, std::string_view name);

// A style with every part empty and no background.
TableStyleDef new_table_style(std::string id, std::string name);

}  // namespace dravo
