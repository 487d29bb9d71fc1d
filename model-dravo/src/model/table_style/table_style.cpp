/*
 * Tells the style definition's codec which regions, apart from whole, to leave unwritten.
 */
#include "model/table_style/table_style.hpp"

namespace dravo {

bool table_style_part_is_empty(const TableStylePart& p) {
  return !p.fill && !p.left && !p.right && !p.top && !p.bottom && !p.inside_h && !p.inside_v && !p.bold &&
         !p.italic && !p.text_color;
}

}  // namespace dravo
