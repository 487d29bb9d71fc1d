#pragma once
// The handlers of the table commands: a new table, rows and columns,
// merging and splitting cells, cell text and properties, style and grid.

#include <expected>
#include <string>

#include "core/doc/edit_support.hpp"
#include "core/doc/slide_frame.hpp"

namespace dravo::core {

EditResult handle_insert_table(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_insert_table_row(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_insert_table_col(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_delete_table_row(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_delete_table_col(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_table_grid(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

EditResult handle_set_table_cell_text(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_merge_table_cells(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_split_table_cell(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_split_table_cell_grid(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_table_cell_props(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_table_style(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

// The slide holding the table shape: UnknownShape, or "shape {} is not a
// table". A table inside a group counts.
std::expected<NodeId, CoreError> table_shape_slide(const Presentation& p, NodeId shape);

// The live table shape of the slide (found by table_shape_slide before).
Shape& live_table_shape(Presentation& p, NodeId slide, NodeId shape);

// check_table, without its header in every unit.
std::expected<void, std::string> check_table_of(const Table& table);

// Runs the edit (Shape&, Table&) -> std::expected<void, std::string> on the
// table in the slide frame; the edit's refusal, then check_table's, is the
// command's error, and puts the slide back.
template <class Edit>
EditResult edit_table(Presentation& p, NodeId shape, ChangeRecorder& r, Edit&& edit) {
  const NodeId slide = TRY(table_shape_slide(p, shape));
  return in_slide_frame(p, {slide}, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    Shape& s = live_table_shape(live, slide, shape);
    Table& table = std::get<Table>(s.kind);
    if (auto done = edit(s, table); !done) return std::unexpected(invalid_command(std::move(done).error()));
    if (auto ok = check_table_of(table); !ok) return std::unexpected(invalid_command(std::move(ok).error()));
    return {};
  });
}

}  // namespace dravo::core
