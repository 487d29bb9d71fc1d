/*
 * Lays a patch over one table cell in place: the fill and borders can be replaced or unset, while
 * margins, anchor and vert go into the properties of the cell's text and can only be replaced.
 */
#include "model/patch/table_cell_patch.hpp"

namespace dravo {
namespace {

// A cleared member still has its outer optional engaged, so its inner nullopt is copied and unsets
// the target.
template <class T>
void lay(const Clearable<T>& patch, std::optional<T>& target) {
  if (patch) target = *patch;
}

}  // namespace

void apply_table_cell_patch(const TableCellPatch& patch, TableCell& cell) {
  lay(patch.fill, cell.fill);
  lay(patch.left, cell.borders.left);
  lay(patch.right, cell.borders.right);
  lay(patch.top, cell.borders.top);
  lay(patch.bottom, cell.borders.bottom);
  lay(patch.diag_down, cell.borders.diag_down);
  lay(patch.diag_up, cell.borders.diag_up);
  if (patch.margins) cell.text.props.insets = *patch.margins;
  if (patch.anchor) cell.text.props.anchor = *patch.anchor;
  if (patch.vert) cell.text.props.vert = *patch.vert;
}

}  // namespace dravo
