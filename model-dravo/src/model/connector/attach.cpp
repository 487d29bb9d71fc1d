/*
 * Turns a connector's glue points into a new frame, corner count and adjust values. Both ends
 * start at the connector's current corners; a glued end then moves to its site and gains an
 * outward angle if that site can be found. Elbow and curved kinds with two angles try the router
 * first. Otherwise, or when the router has no answer, the frame is spanned directly between the
 * ends. Points are worked out in slide coordinates and brought back to the enclosing group's
 * coordinates before they are stored.
 */
#include "model/connector/attach.hpp"

#include <cmath>
#include <numbers>

#include "coremodel/geometry/rounding.hpp"
#include "model/route/route.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// Slide y grows downwards, so a positive angle turns clockwise: 90 degrees takes the offset (1, 0)
// to (0, 1).
Point rotate_about(Point p, Point centre, double deg) {
  const double t = deg * kRadPerDeg;
  const double cs = std::cos(t), sn = std::sin(t);
  const double vx = p.x - centre.x, vy = p.y - centre.y;
  return {vx * cs - vy * sn + centre.x, vx * sn + vy * cs + centre.y};
}

Box box_of(const Bounds& b) { return Box{b.left, b.top, b.right, b.bottom}; }

// Compares magnitudes, so up and down both count, and the small rounding error of a computed angle
// does not matter.
bool is_vertical(double angle_deg) {
  const double t = angle_deg * kRadPerDeg;
  return std::fabs(std::sin(t)) > std::fabs(std::cos(t));
}

Transform horizontal_frame(Point s, Point e) {
  const double dx = e.x - s.x, dy = e.y - s.y;
  Transform t;
  t.x = round_to_i64(std::min(s.x, e.x));
  t.y = round_to_i64(std::min(s.y, e.y));
  t.w = round_to_i64(std::fabs(dx));
  t.h = round_to_i64(std::fabs(dy));
  t.flip_h = dx < 0;
  t.flip_v = dy < 0;
  return t;
}

// The box is stored unrotated, so width and height are swapped around the shared midpoint. Turned
// by 90 degrees, an unflipped box runs from upper right to lower left, hence the flip tests. From
// (500, 0) to (2500, -2300) the midpoint is (1500, -1150), giving x 350, y -2150, w 2300, h 2000
// and both flips.
Transform vertical_frame(Point s, Point e) {
  const double dx = e.x - s.x, dy = e.y - s.y;
  Transform t;
  t.rotation_deg = 90;
  t.x = round_to_i64((s.x + e.x) / 2 - std::fabs(dy) / 2);
  t.y = round_to_i64((s.y + e.y) / 2 - std::fabs(dx) / 2);
  t.w = round_to_i64(std::fabs(dy));
  t.h = round_to_i64(std::fabs(dx));
  t.flip_h = dy < 0;
  t.flip_v = dx > 0;
  return t;
}

// One end while the layout is worked out. An empty angle covers both a free end and one whose site
// was not found.
struct End {
  Point point;
  std::optional<double> angle;  // set when the glued site was found
};

}  // namespace

std::optional<SitePosition> connection_site_position(std::span<const Shape> shapes, NodeId id, std::uint32_t site) {
  const Shape* s = shape_tree_find(shapes, id);
  if (!s || !shape_takes_connectors(*s)) return std::nullopt;
  std::vector<ConnectionSite> sites = shape_connection_sites(*s);
  if (sites.empty()) return std::nullopt;
  const ConnectionSite& cs = site < sites.size() ? sites[site] : sites.back();
  std::optional<Transform> frame = shape_frame_in_tree(shapes, id);
  if (!frame) return std::nullopt;

  // The site in the shape's own box, after its flips, around the box centre.
  const double w = static_cast<double>(s->transform.w), h = static_cast<double>(s->transform.h);
  const double sx = frame->flip_h ? w - cs.x : cs.x;
  const double sy = frame->flip_v ? h - cs.y : cs.y;
  const Point centre{static_cast<double>(frame->x) + w / 2, static_cast<double>(frame->y) + h / 2};
  const Point point = rotate_about({centre.x + sx - w / 2, centre.y + sy - h / 2}, centre, frame->rotation_deg);

  // A direction has no position, so it is mirrored by sign and turned about (0, 0). The resulting
  // angle lies within -180 to 180.
  double dx = std::cos(cs.angle_deg * kRadPerDeg), dy = std::sin(cs.angle_deg * kRadPerDeg);
  if (frame->flip_h) dx = -dx;
  if (frame->flip_v) dy = -dy;
  const Point dir = rotate_about({dx, dy}, {0, 0}, frame->rotation_deg);
  return SitePosition{point, std::atan2(dir.y, dir.x) / kRadPerDeg};
}

bool reroute_connector(std::vector<Shape>& shapes, NodeId id) {
  Shape* shape = shape_tree_find_mut(shapes, id);
  if (!shape) return false;
  auto* conn = std::get_if<Connector>(&shape->kind);
  if (!conn) return false;
  if (!conn->start && !conn->end) return false;

  EnclosingFrames enc = enclosing_group_frames(shapes, id);
  Point origin{0, 0};
  if (!enc.frames.empty()) {
    // The connector's transform is relative to this frame. Only a plain shift can be undone by
    // subtracting the origin, so a turned or flipped frame ends the work here.
    const Transform& g = enc.frames.back();
    if (g.rotation_deg != 0 || g.flip_h || g.flip_v) return false;
    origin = {static_cast<double>(g.x), static_cast<double>(g.y)};
  }

  // The current end points in slide coordinates.
  const Transform& t = shape->transform;
  const double w = static_cast<double>(t.w), h = static_cast<double>(t.h);
  const Point centre{static_cast<double>(t.x) + w / 2, static_cast<double>(t.y) + h / 2};
  // The flips choose the start corner and the end takes the opposite one: with flip_h alone the
  // start is (w, 0) and the end (0, h).
  const double cx0 = t.flip_h ? w : 0, cy0 = t.flip_v ? h : 0;
  auto current = [&](double cx, double cy) {
    Point p = rotate_about({static_cast<double>(t.x) + cx, static_cast<double>(t.y) + cy}, centre, t.rotation_deg);
    return Point{p.x + origin.x, p.y + origin.y};
  };
  End start{current(cx0, cy0), std::nullopt};
  End end{current(w - cx0, h - cy0), std::nullopt};

  const std::span<const Shape> tree(shapes);
  // When the lookup fails the end keeps its current point and has no angle, so a lost shape acts
  // like a free end.
  auto glue = [&](const std::optional<Attach>& a, End& e) {
    if (!a) return;
    if (auto pos = connection_site_position(tree, a->shape, a->site)) {
      e.point = pos->point;
      e.angle = pos->angle_deg;
    }
  };
  glue(conn->start, start);
  glue(conn->end, end);

  const bool routed_kind = conn->kind == ConnectorKind::elbow || conn->kind == ConnectorKind::curved;
  if (routed_kind && conn->start && conn->end && start.angle && end.angle) {
    auto start_frame = shape_frame_in_tree(tree, conn->start->shape);
    auto end_frame = shape_frame_in_tree(tree, conn->end->shape);
    if (start_frame && end_frame) {
      auto fit = fit_elbow_connector(start.point, *start.angle, box_of(rotated_frame_bounds(*start_frame)), end.point,
                                     *end.angle, box_of(rotated_frame_bounds(*end_frame)), origin);
      if (fit) {
        // Compared before anything is written, so a repeated call with the same result reports no
        // change.
        if (fit->transform == shape->transform && fit->bends == conn->bends && fit->adjust == conn->adjust)
          return false;
        shape->transform = fit->transform;
        conn->bends = fit->bends;
        conn->adjust = std::move(fit->adjust);
        return true;
      }
    }
  }

  // Direct layout between the two end points.
  const Point s{start.point.x - origin.x, start.point.y - origin.y};
  const Point e{end.point.x - origin.x, end.point.y - origin.y};
  bool vertical = false;
  std::uint8_t bends = conn->bends;
  if (routed_kind) {
    if (start.angle && end.angle) {
      const bool sv = is_vertical(*start.angle), ev = is_vertical(*end.angle);
      vertical = sv;
      // Ends on different axes meet with one corner, as from bottom to left; ends on the same axis
      // need two.
      bends = sv != ev ? 1 : 2;
    } else if (start.angle) {
      vertical = is_vertical(*start.angle);
      bends = 2;
    } else if (end.angle) {
      vertical = is_vertical(*end.angle);
      bends = 2;
    }
  }
  const Transform frame = vertical ? vertical_frame(s, e) : horizontal_frame(s, e);
  if (frame == shape->transform && bends == conn->bends) return false;
  shape->transform = frame;
  // The old adjust values go with the old corner count, so they are dropped only when it changes.
  // Straight connectors never get here.
  if (bends != conn->bends) {
    conn->bends = bends;
    conn->adjust.clear();
  }
  return true;
}

std::string connector_shape_preset_name(const Connector& c) { return connector_preset_name(c.kind, c.bends); }

}  // namespace dravo
