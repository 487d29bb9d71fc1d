#pragma once
// Glued connector ends: where a connection site of a shape lies on the
// slide and which way it faces, and the re-layout of a connector from its
// attachments (straight connectors as a plain frame between the ends,
// elbow and curved ones through the router, with a direct frame when the
// router finds nothing).
//
// A connector runs in its own box from (0, 0) to (w, h); flipH moves the
// start to x = w, flipV to y = h; the box is then rotated about its centre.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/connector/connector.hpp"
#include "coremodel/geometry/connector.hpp"
#include "model/ids/node_id.hpp"
#include "model/shape/shape.hpp"

namespace dravo {

struct SitePosition {
  Point point;             // slide coordinates
  double angle_deg = 0;    // outward direction after the shape's flips and rotation
  friend bool operator==(const SitePosition&, const SitePosition&) = default;
};

// None when the shape is not in the tree or takes no connectors; an index
// past the last site takes the last (the centre).
std::optional<SitePosition> connection_site_position(std::span<const Shape> shapes, NodeId shape, std::uint32_t site);

// Lays the connector out again from its glued ends; true when its frame,
// bends or adjust values changed. Connectors inside rotated or flipped
// groups, and connectors with no glued end, are left alone.
bool reroute_connector(std::vector<Shape>& shapes, NodeId connector);

// "straightConnector1", "bentConnector2".."5" or "curvedConnector2".."5".
std::string connector_shape_preset_name(const Connector& connector);

}  // namespace dravo
