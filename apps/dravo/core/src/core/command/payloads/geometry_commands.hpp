/*
 * Defines four plain payload structs and, for each, a declaration that ties its members to JSON
 * names. The order of the field() calls matters as much as the names, because a payload can also
 * arrive as an array whose elements are matched by position. Each declaration is wrapped in
 * compiled_apart and has a DRAVO_JSON_EXTERN line at the end, while the codec itself is built in
 * geometry_commands.cpp.
 */
#pragma once
// Payloads of the commands that change shapes' geometry or adjust values,
// change a connector, insert a table and replace one table cell's text.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/indirect.hpp"
#include "core/command/payloads/cell_connector_patch_json.hpp"
#include "model/geometry_json/preset_json.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/text/text_body.hpp"
#include "model/transform/transform.hpp"

namespace dravo::core {

// Either, both or neither; the core decides what each means.
struct SetGeometry {
  std::vector<std::uint64_t> shapes;
  std::optional<Preset> geometry;
  // An empty map is a value and differs from no map. Being ordered, it is written by key, whatever
  // the input order.
  std::optional<std::map<std::string, std::int64_t>> adjust;  // the whole map
  friend bool operator==(const SetGeometry&, const SetGeometry&) = default;
};

struct SetConnector {
  std::uint64_t shape = 0;
  ConnectorPatch patch;
  friend bool operator==(const SetConnector&, const SetConnector&) = default;
};

struct InsertTable {
  std::uint64_t slide = 0;
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
  std::optional<Transform> transform;  // none: the core places the table
  std::int64_t new_id = 0;             // negative: a temporary id
  friend bool operator==(const InsertTable&, const InsertTable&) = default;
};

struct SetTableCellText {
  std::uint64_t shape = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  Indirect<TextBody> body;
  friend bool operator==(const SetTableCellText&, const SetTableCellText&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<SetGeometry>) {
  using json::field;
  using P = SetGeometry;
  // Only shapes is required. The optional fields come last, so the array form may stop early:
  // ["setGeometry",[5],"rect"] leaves adjust unset.
  return json::compiled_apart(json::record<P>("SetGeometry", field("shapes", &P::shapes),
                                              field("geometry", &P::geometry).optional().omit_if_default(),
                                              field("adjust", &P::adjust).optional().omit_if_default()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetConnector>) {
  using json::field;
  using P = SetConnector;
  return json::compiled_apart(json::record<P>("SetConnector", field("shape", &P::shape), field("patch", &P::patch)));
}
template <class = void>
constexpr auto json_declaration(json::For<InsertTable>) {
  using json::field;
  using P = InsertTable;
  // The transform sits before the required newId, so the array form must hold its place with null,
  // as in ["insertTable",1,2,3,null,-1]. The member default of 0 does not make newId optional.
  return json::compiled_apart(json::record<P>("InsertTable", field("slide", &P::slide), field("rows", &P::rows),
                                              field("cols", &P::cols),
                                              field("transform", &P::transform).optional().omit_if_default(),
                                              field("newId", &P::new_id)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetTableCellText>) {
  using json::field;
  using P = SetTableCellText;
  return json::compiled_apart(json::record<P>("SetTableCellText", field("shape", &P::shape), field("row", &P::row),
                                              field("col", &P::col), field("body", &P::body)));
}

}  // namespace dravo::core

// Keep this list in step with the DRAVO_JSON_COMPILE lines in geometry_commands.cpp.
DRAVO_JSON_EXTERN(dravo::core::SetGeometry);
DRAVO_JSON_EXTERN(dravo::core::SetConnector);
DRAVO_JSON_EXTERN(dravo::core::InsertTable);
DRAVO_JSON_EXTERN(dravo::core::SetTableCellText);
