/*
 * Builds the blank cell by setting its body properties, spans and covered flag outright and adding
 * one default paragraph; fill and borders keep their unset defaults.
 */
#include "model/table/empty_cell.hpp"

namespace dravo {

TableCell empty_table_cell() {
  TableCell cell;
  BodyProps& p = cell.text.props;
  p.insets = Insets{91440, 45720, 91440, 45720};
  p.columns = 1;
  p.column_spacing = 0;
  p.font_scale = 100000;
  p.line_reduction = 0;
  p.vert = TextVert::horizontal;
  p.anchor = TextAnchor::top;
  p.autofit = Autofit::none;
  p.wrap = true;
  cell.text.paragraphs.emplace_back();
  cell.row_span = 1;
  cell.col_span = 1;
  cell.covered = false;
  return cell;
}

}  // namespace dravo
