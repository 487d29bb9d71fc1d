#include "core/doc/handlers/table_handlers.hpp"

#include "model/patch/table_cell_patch.hpp"
#include "model/patch/text_upkeep.hpp"
#include "model/table/table_merge.hpp"

namespace dravo::core {
namespace {

using Done = std::expected<void, std::string>;

std::string cell_at(std::uint64_t row, std::uint64_t col) { return decimal(row) + "," + decimal(col); }

}  // namespace

EditResult handle_set_table_cell_text(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetTableCellText& c = std::get<SetTableCellText>(command);
  std::vector<TextParagraph> paragraphs = c.body->paragraphs;
  ensure_one_paragraph(paragraphs);
  return edit_table(p, c.shape, r, [&](Shape&, Table& t) -> Done {
    if (c.row >= t.cells.size() || c.col >= t.cells[c.row].size())
      return std::unexpected("cell " + cell_at(c.row, c.col) + " out of the table");
    TableCell& cell = t.cells[c.row][c.col];
    if (cell.covered) return std::unexpected("cell " + cell_at(c.row, c.col) + " is covered by a merged cell");
    cell.text.paragraphs = std::move(paragraphs);
    return {};
  });
}

EditResult handle_merge_table_cells(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const MergeTableCells& c = std::get<MergeTableCells>(command);
  return edit_table(p, c.shape, r,
                    [&](Shape&, Table& t) { return merge_table_cells(t, c.row, c.col, c.row_span, c.col_span); });
}

EditResult handle_split_table_cell(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SplitTableCell& c = std::get<SplitTableCell>(command);
  return edit_table(p, c.shape, r, [&](Shape&, Table& t) { return split_table_cell(t, c.row, c.col); });
}

EditResult handle_split_table_cell_grid(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SplitTableCellGrid& c = std::get<SplitTableCellGrid>(command);
  return edit_table(p, c.shape, r,
                    [&](Shape&, Table& t) { return split_table_cell_grid(t, c.row, c.col, c.rows, c.cols); });
}

EditResult handle_set_table_cell_props(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetTableCellProps& c = std::get<SetTableCellProps>(command);
  return edit_table(p, c.shape, r, [&](Shape&, Table& t) -> Done {
    // Summed in 64 bits: row 4294967295 with a span of 1 must not wrap to 0.
    const std::uint64_t row_end = std::uint64_t{c.row} + c.row_span;
    const std::uint64_t col_end = std::uint64_t{c.col} + c.col_span;
    if (c.row_span < 1 || c.col_span < 1 || row_end > t.rows.size() || col_end > t.cols.size())
      return std::unexpected("cell range " + cell_at(c.row, c.col) + " " + decimal(c.row_span) + "\u00d7" +
                             decimal(c.col_span) + " out of the table");
    for (std::uint64_t i = c.row; i < row_end && i < t.cells.size(); ++i)
      for (std::uint64_t j = c.col; j < col_end && j < t.cells[i].size(); ++j)
        apply_table_cell_patch(c.patch, t.cells[i][j]);
    return {};
  });
}

EditResult handle_set_table_style(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetTableStyle& c = std::get<SetTableStyle>(command);
  return edit_table(p, c.shape, r, [&](Shape&, Table& t) -> Done {
    if (c.style_id && !c.style_id->empty())
      t.style_id = *c.style_id;
    else
      t.style_id.reset();
    t.look = c.look;
    return {};
  });
}

}  // namespace dravo::core
