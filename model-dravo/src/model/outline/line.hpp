#pragma once
// An outline: the stroke along a shape's edge or one side of a table cell.
// Every member has a default, so {} is a valid line (no colour, one point,
// solid, single).

#include <cstdint>

#include "model/enums/shape.hpp"
#include "model/fill/fill.hpp"
#include "json/declare.hpp"

namespace dravo {

inline constexpr std::int64_t kDefaultLineWidth = 12700;  // one point in EMU

struct Line {
  Fill fill;
  std::int64_t width = kDefaultLineWidth;
  LineDash dash = LineDash::solid;
  CompoundLine compound = CompoundLine::single;

  friend bool operator==(const Line&, const Line&);
};

template <class = void>
constexpr auto json_declaration(json::For<Line>) {
  using json::field;
  return json::compiled_apart(json::record<Line>("Line", field("fill", &Line::fill).defaulted(),
                            field("width", &Line::width).defaulted(kDefaultLineWidth),
                            field("dash", &Line::dash).defaulted(),
                            field("compound", &Line::compound).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Line);
