#pragma once
// The fill of a shape, an outline, a table cell or a table-style part: no
// fill, or one solid colour. Where a record holds an optional fill, absence
// (no fill set at all) differs from the "none" fill.

#include <variant>

#include "model/fill/color.hpp"
#include "json/declare.hpp"

namespace dravo {

struct FillNone {
  friend bool operator==(const FillNone&, const FillNone&) = default;
};

struct Fill : std::variant<FillNone, Color> {
  using variant::variant;
};

inline Fill solid_fill(Color c) { return Fill{std::move(c)}; }

template <class = void>
constexpr auto json_declaration(json::For<Fill>) {
  return json::compiled_apart(json::kind_value<Fill>("Fill", json::unit("none"), json::value("solid")));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Fill);
