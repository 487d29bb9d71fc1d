#pragma once
// The presentation's table-style part (a:tblStyleLst): reading the file's own
// styles, and writing the default style and every style a table uses, from
// the presentation's list or the built-in one.

#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"
#include "model/table_style/table_style.hpp"

namespace dravo {
struct Presentation;
}

namespace dravo::pptx {

// The styles of the part in document order, built-in ones left out (their
// built-in definition stands for them).
std::vector<TableStyleDef> read_table_styles(const ooxml::XmlElement& list, DrawingReadContext& ctx);

// The ids the tables of the presentation name, upper-cased, with the default
// id, in writing order: the default first, the others byte-wise.
std::vector<std::string> used_table_style_ids(const Presentation& p);

// True when id `a` is written before id `b`.
bool table_style_id_order(std::string_view a, std::string_view b);

// The whole part, declaration first.
Bytes write_table_styles(const Presentation& p);

// The a:tblStyleLst of these styles, for the tool and the tests.
void write_table_style_list(DrawingWriteContext& ctx, const std::vector<const TableStyleDef*>& styles);

}  // namespace dravo::pptx
