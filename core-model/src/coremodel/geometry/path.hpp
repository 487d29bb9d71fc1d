#pragma once
// Path records shared by custom geometry (part of the model) and evaluated
// geometry (answers to shape-path requests): a drawing command `PathCmd` and a
// custom-geometry path `GeomPath`.
//
// Coordinates are in the path's own space, origin at the top-left, y growing
// downwards. An ArcTo keeps the DrawingML meaning: the arc starts at the
// current point on an ellipse of radii wr and hr; start_deg is the angle on
// the ellipse at which the current point lies and sweep_deg the angle swept,
// in degrees, positive clockwise on screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "json/declare.hpp"

namespace dravo {

// The six command kinds in their declared order (also the JSON "kind" names).
enum class PathCmdKind : std::uint8_t { moveTo, lineTo, arcTo, quadTo, cubicTo, close };

inline constexpr std::array<std::string_view, 6> kPathCmdKindNames = {
    "moveTo", "lineTo", "arcTo", "quadTo", "cubicTo", "close"};

inline constexpr std::string_view path_cmd_kind_name(PathCmdKind k) {
  return kPathCmdKindNames[static_cast<std::size_t>(k)];
}

// Exact, case-sensitive match of a command name; none for anything else.
inline constexpr std::optional<PathCmdKind> path_cmd_kind_from_str(std::string_view name) {
  for (std::size_t i = 0; i < kPathCmdKindNames.size(); ++i)
    if (kPathCmdKindNames[i] == name) return static_cast<PathCmdKind>(i);
  return std::nullopt;
}

// One drawing command. The alternatives' order is the order of PathCmdKind,
// so `kind()` is the variant index.
struct PathCmd {
  struct MoveTo {
    double x = 0, y = 0;
    friend bool operator==(const MoveTo&, const MoveTo&) = default;
  };
  struct LineTo {
    double x = 0, y = 0;
    friend bool operator==(const LineTo&, const LineTo&) = default;
  };
  struct ArcTo {
    double wr = 0, hr = 0, start_deg = 0, sweep_deg = 0;
    friend bool operator==(const ArcTo&, const ArcTo&) = default;
  };
  struct QuadTo {
    double x1 = 0, y1 = 0, x = 0, y = 0;
    friend bool operator==(const QuadTo&, const QuadTo&) = default;
  };
  struct CubicTo {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
    friend bool operator==(const CubicTo&, const CubicTo&) = default;
  };
  struct Close {
    friend bool operator==(const Close&, const Close&) = default;
  };

  using Variant = std::variant<MoveTo, LineTo, ArcTo, QuadTo, CubicTo, Close>;
  Variant v;

  PathCmd() : v(Close{}) {}
  template <class T>
    requires std::is_constructible_v<Variant, T&&>
  PathCmd(T&& cmd) : v(std::forward<T>(cmd)) {}  // NOLINT: implicit by design

  PathCmdKind kind() const { return static_cast<PathCmdKind>(v.index()); }

  // Equal kinds and equal numbers; a NaN is equal to nothing.
  friend bool operator==(const PathCmd&, const PathCmd&);
};

// One path of a custom geometry: the size of its own coordinate space (0 =
// the shape's units), whether it is filled and outlined, and its commands.
struct GeomPath {
  double w = 0;
  double h = 0;
  bool fill = true;
  bool stroke = true;
  std::vector<PathCmd> commands;

  friend bool operator==(const GeomPath&, const GeomPath&);
};

// JSON: a command is tagged by "kind" among its own numbers
// ({"kind":"moveTo","x":0.0,"y":0.0}, or the array ["moveTo",0,0]); a path is
// {"w","h","fill","stroke","commands"}, "fill" and "stroke" true when absent.
template <class = void>
constexpr auto json_declaration(json::For<PathCmd>) {
  using json::body;
  using json::field;
  using C = PathCmd;
  return json::compiled_apart(json::tagged<PathCmd>(
             "PathCmd", "kind", body(kPathCmdKindNames[0], field("x", &C::MoveTo::x), field("y", &C::MoveTo::y)),
             body(kPathCmdKindNames[1], field("x", &C::LineTo::x), field("y", &C::LineTo::y)),
             body(kPathCmdKindNames[2], field("wr", &C::ArcTo::wr), field("hr", &C::ArcTo::hr),
                  field("startDeg", &C::ArcTo::start_deg), field("sweepDeg", &C::ArcTo::sweep_deg)),
             body(kPathCmdKindNames[3], field("x1", &C::QuadTo::x1), field("y1", &C::QuadTo::y1),
                  field("x", &C::QuadTo::x), field("y", &C::QuadTo::y)),
             body(kPathCmdKindNames[4], field("x1", &C::CubicTo::x1), field("y1", &C::CubicTo::y1),
                  field("x2", &C::CubicTo::x2), field("y2", &C::CubicTo::y2), field("x", &C::CubicTo::x),
                  field("y", &C::CubicTo::y)),
             json::unit(kPathCmdKindNames[5]))
      .held_in(&PathCmd::v));
}

template <class = void>
constexpr auto json_declaration(json::For<GeomPath>) {
  using json::field;
  return json::compiled_apart(json::record<GeomPath>("GeomPath", field("w", &GeomPath::w), field("h", &GeomPath::h),
                                field("fill", &GeomPath::fill).defaulted(true),
                                field("stroke", &GeomPath::stroke).defaulted(true),
                                field("commands", &GeomPath::commands)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::PathCmd);
DRAVO_JSON_EXTERN(dravo::GeomPath);
