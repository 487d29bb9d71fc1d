#pragma once
// The outline asked for by a shape-path query: a preset (or custom) geometry,
// or a connector of a kind and bend count. Only read. Layout as in
// choices/text.hpp.

#include <cstdint>
#include <variant>

#include "model/enums/shape.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "model/geometry_json/preset_json.hpp"
#include "json/declare.hpp"

namespace dravo {

struct PathKindConnector {
  ConnectorKind kind = ConnectorKind::straight;
  std::uint8_t bends = 2;  // what an absent "bends" reads as
  friend bool operator==(const PathKindConnector&, const PathKindConnector&) = default;
};

struct PathKind : std::variant<Preset, PathKindConnector> {
  using variant::variant;
};


// JSON form: {"kind": name, "value": data}; only ever read.
template <class = void>
constexpr auto json_declaration(json::For<PathKind>) {
  using json::field;
  return json::compiled_apart(json::kind_value<PathKind>(
      "PathKind", json::value("preset"),
      json::body("connector", field("kind", &PathKindConnector::kind),
                 field("bends", &PathKindConnector::bends).defaulted(std::uint8_t{2}))));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::PathKind);
