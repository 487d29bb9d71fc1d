#pragma once
// Connector geometry (straight, elbow and curved lines between shapes, the
// DrawingML straightConnector1, bentConnector2-5 and curvedConnector2-5), and
// the conversion of elliptical arcs into cubic Bézier curves applied to every
// path sent to the page.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coremodel/geometry/guide.hpp"
#include "coremodel/geometry/path.hpp"
#include "coremodel/geometry/preset_kind.hpp"

namespace dravo {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// "straightConnector1", or "bentConnector" / "curvedConnector" followed by 2
// to 5 (2 for 0 or 1 bends, bends + 1 for 2 or 3, 5 for 4 or more).
std::string connector_preset_name(ConnectorKind kind, std::uint8_t bends);

// The inverse: "line" and "straightConnector1" give straight; the bent and
// curved names with n from 2 to 5 give n - 1 bends; anything else none.
std::optional<std::pair<ConnectorKind, std::uint8_t>> connector_kind_from_preset_name(std::string_view name);

// The polyline of the connector's corners from (0, 0) to (w, h). Adjusts
// "adj1" and "adj3" (x) and "adj2" (y) are in 100,000ths of the frame; a
// missing one is 50,000.
std::vector<Point> connector_points(ConnectorKind kind, std::uint8_t bends, double w, double h,
                                    const AdjustMap& adjust);

std::vector<PathCmd> connector_path(ConnectorKind kind, std::uint8_t bends, double w, double h,
                                    const AdjustMap& adjust);

// Every ArcTo replaced by cubic curves of at most a quarter of the ellipse
// each; all other commands copied unchanged.
std::vector<PathCmd> arc_to_cubics(const std::vector<PathCmd>& commands);

}  // namespace dravo
