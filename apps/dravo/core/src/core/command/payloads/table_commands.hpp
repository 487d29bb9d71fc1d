#pragma once
// Payloads of the commands that change a table's rows and columns, merge
// and split cells, set cell properties, the table style and the grid.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/command/payloads/cell_connector_patch_json.hpp"
#include "json/declare.hpp"
#include "model/table/table.hpp"

namespace dravo::core {

// One payload for inserting and deleting a row or a column.
template <int Which>
struct TableLinePayload {
  std::uint64_t shape = 0;
  std::uint32_t index = 0;
  friend bool operator==(const TableLinePayload&, const TableLinePayload&) = default;
};
using InsertTableRow = TableLinePayload<0>;
using InsertTableCol = TableLinePayload<1>;
using DeleteTableRow = TableLinePayload<2>;
using DeleteTableCol = TableLinePayload<3>;

struct MergeTableCells {
  std::uint64_t shape = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::uint32_t row_span = 0;
  std::uint32_t col_span = 0;
  friend bool operator==(const MergeTableCells&, const MergeTableCells&) = default;
};

struct SplitTableCell {
  std::uint64_t shape = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const SplitTableCell&, const SplitTableCell&) = default;
};

struct SplitTableCellGrid {
  std::uint64_t shape = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
  friend bool operator==(const SplitTableCellGrid&, const SplitTableCellGrid&) = default;
};

struct SetTableCellProps {
  std::uint64_t shape = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::uint32_t row_span = 1;
  std::uint32_t col_span = 1;
  TableCellPatch patch;
  friend bool operator==(const SetTableCellProps&, const SetTableCellProps&) = default;
};

struct SetTableStyle {
  std::uint64_t shape = 0;
  std::optional<std::string> style_id;  // none: no table style
  TableLook look;
  friend bool operator==(const SetTableStyle&, const SetTableStyle&) = default;
};

struct SetTableGrid {
  std::uint64_t shape = 0;
  std::optional<std::vector<std::int64_t>> col_widths;  // none: the widths stay
  std::optional<std::vector<std::int64_t>> row_heights;
  friend bool operator==(const SetTableGrid&, const SetTableGrid&) = default;
};

template <int Which>
constexpr auto json_declaration(json::For<TableLinePayload<Which>>) {
  using P = TableLinePayload<Which>;
  constexpr std::string_view names[] = {"InsertTableRow", "InsertTableCol", "DeleteTableRow", "DeleteTableCol"};
  return json::compiled_apart(
      json::record<P>(names[Which], json::field("shape", &P::shape), json::field("index", &P::index)));
}
template <class = void>
constexpr auto json_declaration(json::For<MergeTableCells>) {
  using json::field;
  using P = MergeTableCells;
  return json::compiled_apart(json::record<P>("MergeTableCells", field("shape", &P::shape), field("row", &P::row),
                                              field("col", &P::col), field("rowSpan", &P::row_span),
                                              field("colSpan", &P::col_span)));
}
template <class = void>
constexpr auto json_declaration(json::For<SplitTableCell>) {
  using json::field;
  using P = SplitTableCell;
  return json::compiled_apart(
      json::record<P>("SplitTableCell", field("shape", &P::shape), field("row", &P::row), field("col", &P::col)));
}
template <class = void>
constexpr auto json_declaration(json::For<SplitTableCellGrid>) {
  using json::field;
  using P = SplitTableCellGrid;
  return json::compiled_apart(json::record<P>("SplitTableCellGrid", field("shape", &P::shape), field("row", &P::row),
                                              field("col", &P::col), field("rows", &P::rows),
                                              field("cols", &P::cols)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetTableCellProps>) {
  using json::field;
  using P = SetTableCellProps;
  return json::compiled_apart(json::record<P>("SetTableCellProps", field("shape", &P::shape), field("row", &P::row),
                                              field("col", &P::col), field("rowSpan", &P::row_span).defaulted(1u),
                                              field("colSpan", &P::col_span).defaulted(1u),
                                              field("patch", &P::patch)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetTableStyle>) {
  using json::field;
  using P = SetTableStyle;
  return json::compiled_apart(json::record<P>("SetTableStyle", field("shape", &P::shape),
                                              field("styleId", &P::style_id).optional(), field("look", &P::look)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetTableGrid>) {
  using json::field;
  using P = SetTableGrid;
  return json::compiled_apart(json::record<P>("SetTableGrid", field("shape", &P::shape),
                                              field("colWidths", &P::col_widths).optional().omit_if_default(),
                                              field("rowHeights", &P::row_heights).optional().omit_if_default()));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::InsertTableRow);
DRAVO_JSON_EXTERN(dravo::core::InsertTableCol);
DRAVO_JSON_EXTERN(dravo::core::DeleteTableRow);
DRAVO_JSON_EXTERN(dravo::core::DeleteTableCol);
DRAVO_JSON_EXTERN(dravo::core::MergeTableCells);
DRAVO_JSON_EXTERN(dravo::core::SplitTableCell);
DRAVO_JSON_EXTERN(dravo::core::SplitTableCellGrid);
DRAVO_JSON_EXTERN(dravo::core::SetTableCellProps);
DRAVO_JSON_EXTERN(dravo::core::SetTableStyle);
DRAVO_JSON_EXTERN(dravo::core::SetTableGrid);
