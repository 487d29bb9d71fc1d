#pragma once
// DrawingML tables (a:tbl) and the model's Table: the grid, the cells with
// their text, margins, anchors, directions, borders and fills, the merged
// regions and the style with its look flags. What the model cannot hold is
// dropped with a warning; nothing in a table makes the read fail.

#include <cstddef>
#include <optional>
#include <string_view>

#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/text/text_write.hpp"
#include "model/table/table.hpp"

namespace dravo::pptx {

// The id that a table without a style names in the file.
inline constexpr std::string_view kNoTableStyleId = "{2D5ABB26-0587-4C30-8999-92F81FD0307C}";

// At most this many grid positions (rows × columns) are read; the rows and
// columns past them are dropped with "pptx.table.beyondGrid".
inline constexpr std::size_t kMaxTablePositions = 100000;

// The table of an a:tbl; none (after "pptx.table.empty") when it has no
// columns or no rows. `default_style_id` is the presentation's default
// table style, taken by a table that names none.
std::optional<Table> read_table(const ooxml::XmlElement& tbl, const std::optional<std::string>& default_style_id,
                                DrawingReadContext& ctx);

// The table as an a:tbl; the links of cell text go through `links`.
void write_table(DrawingWriteContext& ctx, const Table& table, const LinkResolver& links);

}  // namespace dravo::pptx
