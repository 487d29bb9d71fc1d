#pragma once
// The JSON form of the table-cell and connector patches: no key required,
// a short array leaving the rest not given. The fill, the six borders and
// the two connector ends tell null (cleared) from absence (not given); in
// every other member null is the same as absence.

#include <expected>
#include <string>
#include <string_view>

#include "json/declare.hpp"
#include "json/value.hpp"
#include "model/patch/patches.hpp"

namespace dravo {

template <class = void>
constexpr auto json_declaration(json::For<TableCellPatch>) {
  using json::field;
  using P = TableCellPatch;
  return json::compiled_apart(json::record<P>(
      "TableCellPatch", field("fill", &P::fill).defaulted().omit_if_default(),
      field("left", &P::left).defaulted().omit_if_default(), field("right", &P::right).defaulted().omit_if_default(),
      field("top", &P::top).defaulted().omit_if_default(), field("bottom", &P::bottom).defaulted().omit_if_default(),
      field("diagDown", &P::diag_down).defaulted().omit_if_default(),
      field("diagUp", &P::diag_up).defaulted().omit_if_default(),
      field("vert", &P::vert).optional().omit_if_default(), field("anchor", &P::anchor).optional().omit_if_default(),
      field("margins", &P::margins).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<ConnectorPatch>) {
  using json::field;
  using P = ConnectorPatch;
  return json::compiled_apart(json::record<P>(
      "ConnectorPatch", field("kind", &P::kind).optional().omit_if_default(),
      field("bends", &P::bends).optional().omit_if_default(), field("start", &P::start).defaulted().omit_if_default(),
      field("end", &P::end).defaulted().omit_if_default(), field("head", &P::head).optional().omit_if_default(),
      field("tail", &P::tail).optional().omit_if_default(), field("adjust", &P::adjust).optional().omit_if_default()));
}

}  // namespace dravo

namespace dravo::core {

// One patch from one buffered value, or the message of a failed reading.
std::expected<TableCellPatch, std::string> read_table_cell_patch(const json::JsonValue& value);
std::expected<ConnectorPatch, std::string> read_connector_patch(const json::JsonValue& value);
// From text (parsed whole first), and back to text.
std::expected<TableCellPatch, std::string> table_cell_patch_from_text(std::string_view text);
std::expected<ConnectorPatch, std::string> connector_patch_from_text(std::string_view text);
std::string table_cell_patch_to_json(const TableCellPatch& patch);
std::string connector_patch_to_json(const ConnectorPatch& patch);

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::TableCellPatch);
DRAVO_JSON_EXTERN(dravo::ConnectorPatch);
