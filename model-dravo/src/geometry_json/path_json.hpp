#pragma once
// JSON form of the geometry path records: a path command tagged by "kind"
// among its own numbers ({"kind":"moveTo","x":0.0,"y":0.0}, or the array
// ["moveTo",0,0]), and a custom-geometry path {"w","h","fill","stroke",
// "commands"} whose "fill" and "stroke" read as true when absent.

#include <string>
#include <variant>

#include "geometry/path.hpp"
#include "json/declare.hpp"

namespace dravo {

// The command's JSON form is declared over namespace-level twins of PathCmd's
// alternatives: GCC takes classes nested in PathCmd for not
// default-constructible outside it (their member initialisers are looked at
// while PathCmd is still incomplete), which a reader that builds each
// alternative in place cannot use. Codec<PathCmd> converts between the two.
namespace path_json {
struct MoveTo {
  double x = 0, y = 0;
};
struct LineTo {
  double x = 0, y = 0;
};
struct ArcTo {
  double wr = 0, hr = 0, start_deg = 0, sweep_deg = 0;
};
struct QuadTo {
  double x1 = 0, y1 = 0, x = 0, y = 0;
};
struct CubicTo {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};
struct Close {};
using Cmd = std::variant<MoveTo, LineTo, ArcTo, QuadTo, CubicTo, Close>;

Cmd to_twin(const PathCmd& c);
PathCmd from_twin(const Cmd& c);

constexpr auto json_declaration(json::For<Cmd>) {
  using json::field;
  return json::tagged<Cmd>(
      "PathCmd", "kind", json::body("moveTo", field("x", &MoveTo::x), field("y", &MoveTo::y)),
      json::body("lineTo", field("x", &LineTo::x), field("y", &LineTo::y)),
      json::body("arcTo", field("wr", &ArcTo::wr), field("hr", &ArcTo::hr),
                 field("startDeg", &ArcTo::start_deg), field("sweepDeg", &ArcTo::sweep_deg)),
      json::body("quadTo", field("x1", &QuadTo::x1), field("y1", &QuadTo::y1),
                 field("x", &QuadTo::x), field("y", &QuadTo::y)),
      json::body("cubicTo", field("x1", &CubicTo::x1), field("y1", &CubicTo::y1),
                 field("x2", &CubicTo::x2), field("y2", &CubicTo::y2), field("x", &CubicTo::x),
                 field("y", &CubicTo::y)),
      json::unit("close"));
}
}  // namespace path_json

constexpr auto json_declaration(json::For<GeomPath>) {
  using json::field;
  return json::record<GeomPath>("GeomPath", field("w", &GeomPath::w), field("h", &GeomPath::h),
                                field("fill", &GeomPath::fill).defaulted(true),
                                field("stroke", &GeomPath::stroke).defaulted(true),
                                field("commands", &GeomPath::commands));
}

}  // namespace dravo

namespace dravo::json {

template <>
struct Codec<PathCmd> {
  using Twin = Codec<path_json::Cmd>;
  static void write(std::string& out, const PathCmd& c) { Twin::write(out, path_json::to_twin(c)); }
  static bool read(TextReader& r, PathCmd& out) {
    path_json::Cmd twin;
    if (!Twin::read(r, twin)) return false;
    out = path_json::from_twin(twin);
    return true;
  }
  static bool read(TreeReader& t, const JsonValue& j, PathCmd& out) {
    path_json::Cmd twin;
    if (!Twin::read(t, j, twin)) return false;
    out = path_json::from_twin(twin);
    return true;
  }
};

}  // namespace dravo::json
