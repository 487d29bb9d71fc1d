#pragma once
// Routing of elbow (and curved) connectors between two glued shapes: an
// orthogonal polyline that leaves the start site outwards, goes around both
// shapes and enters the end site from outside, with the fewest bends and,
// among those, the shortest length; and the fitting of that polyline to the
// stored form of a connector (frame, bend count, adjust values), accepted
// only when the bent-connector geometry reproduces it.
//
// Pure functions: they read no model records and keep no state.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "coremodel/geometry/connector.hpp"
#include "model/transform/transform.hpp"

namespace dravo {

// An axis-aligned box in slide coordinates (EMU), x0 <= x1 and y0 <= y1.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// 0 right, 1 down, 2 left, 3 up; only the low two bits are used.
using Heading = std::uint8_t;

// The heading nearest to an angle in degrees (0 right, 90 down): -45 to
// under 45 is right, 45 to under 135 down, and so on.
Heading heading_from_angle(double angle_deg);

struct RouteStats {
  std::size_t xs = 0;      // candidate x coordinates after thinning
  std::size_t ys = 0;      // candidate y coordinates after thinning
  std::size_t popped = 0;  // queue entries taken (stale ones included)
  std::size_t settled = 0; // distinct states expanded
};

// The route from start to end, start first, consecutive points differing in
// one coordinate; none when there is none of at most 6 points. `obstacles`
// are the glued shapes' boxes, the start shape's first; the gaps between
// them are only used when exactly two are given.
std::optional<std::vector<Point>> route_elbow(Point start, Heading start_heading, Point end, Heading end_heading,
                                              std::span<const Box> obstacles, RouteStats* stats = nullptr);

struct FittedElbow {
  Transform transform;  // in the connector's parent coordinates
  std::uint8_t bends = 1;
  // "adj1".."adj3" where they differ from 50000, in name order.
  std::map<std::string, std::int64_t> adjust;
  friend bool operator==(const FittedElbow&, const FittedElbow&) = default;
};

// The stored form of an elbow connector between two sites with outward
// angles (degrees, after the shapes' rotations and flips) on two boxes, all
// in slide coordinates; `origin` is the slide position of the connector's
// parent space. None when no route of 1 to 4 bends exists or the
// bent-connector geometry cannot draw it.
std::optional<FittedElbow> fit_elbow_connector(Point start_site, double start_angle_deg, const Box& start_box,
                                               Point end_site, double end_angle_deg, const Box& end_box,
                                               Point origin);

}  // namespace dravo
