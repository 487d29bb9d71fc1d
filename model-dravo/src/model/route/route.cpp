/*
 * Finds a right-angled path between two ends around boxes and expresses it as an elbow connector
 * with a box, rotation, flips and adjustments. Each axis gets a short sorted list of candidate
 * coordinates; their crossings form a grid, and a least-cost search over node and heading picks
 * the path with the fewest bends, then the shortest. The fit searches between points on the box
 * edges, adds the real sites back, turns the points into the connector's own frame, and accepts
 * the result only if connector_points draws nearly the same points. No route, or none that fits,
 * gives an empty optional.
 */
#include "model/route/route.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <queue>
#include <tuple>

#include "coremodel/geometry/rounding.hpp"

namespace dravo {
namespace {

constexpr double kStub = 228600;       // a quarter inch in front of ends and around boxes
constexpr double kSame = 0.5;          // coordinates closer than this are one
constexpr double kInset = 1;           // boxes shrink by this before blocking
constexpr double kBendPenalty = 1e12;  // any turn outweighs every length
constexpr std::size_t kMostPoints = 6;
constexpr double kFitTolerance = 50;
// Adjustments count hundred-thousandths of the box's width or height; the default is the middle.
constexpr double kAdjustScale = 100000;
constexpr std::int64_t kDefaultAdjust = 50000;

// Headings 0 to 3 are +x, +y, -x and -y, so h ^ 2 is the opposite heading and h & 3 brings a
// number into range.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

bool same(double a, double b) { return std::fabs(a - b) < kSame; }

struct Gap {
  double lo, hi;
};

// Candidates of one axis: the ends, their midpoint, the midpoints of open
// gaps between two boxes, and stubs in front of the ends and around the
// boxes unless they fall inside a gap (a stub there would only add a bend).
std::vector<double> candidates(double s, double e, int ds, int de, std::span<const Box> boxes, bool x_axis) {
  auto lo_of = [&](const Box& b) { return x_axis ? b.x0 : b.y0; };
  auto hi_of = [&](const Box& b) { return x_axis ? b.x1 : b.y1; };
  std::vector<double> out = {s, e, (s + e) / 2};
  std::vector<Gap> gaps;
  if (boxes.size() == 2) {
    const Box& a = boxes[0];
    const Box& b = boxes[1];
    // Boxes that overlap on this axis leave no gap in either order. With one ending at 1000000 and
    // the other starting at 1300000, the gap adds 1150000, and the stubs at 1228600 and 1071400
    // fall inside it and are left out.
    for (Gap g : {Gap{hi_of(a), lo_of(b)}, Gap{hi_of(b), lo_of(a)}}) {
      if (g.hi > g.lo) {
        gaps.push_back(g);
        out.push_back((g.lo + g.hi) / 2);
      }
    }
  }
  std::vector<double> extra = {s + ds * kStub, e + de * kStub};
  for (const Box& b : boxes) {
    extra.push_back(lo_of(b) - kStub);
    extra.push_back(hi_of(b) + kStub);
  }
  for (double v : extra) {
    bool in_gap = std::any_of(gaps.begin(), gaps.end(), [&](const Gap& g) { return g.lo < v && v < g.hi; });
    if (!in_gap) out.push_back(v);
  }
  std::sort(out.begin(), out.end());
  std::vector<double> thin;
  for (double v : out) {
    // Compares with the last value kept, so 0, 0.3 and 0.6 thin to 0 and 0.6. A dropped value is
    // within kSame of a kept one, so index_of still finds both ends.
    if (thin.empty() || std::fabs(v - thin.back()) >= kSame) thin.push_back(v);
  }
  return thin;
}

std::optional<std::size_t> index_of(const std::vector<double>& values, double v) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (same(values[i], v)) return i;
  }
  return std::nullopt;
}

bool blocked(Point a, Point b, std::span<const Box> boxes) {
  for (const Box& box : boxes) {
    // Shrinking the box lets a segment run along its edge or leave from it; a box no more than 2
    // wide or high blocks nothing. The range test is exact because segments here follow one axis.
    double x0 = box.x0 + kInset, x1 = box.x1 - kInset, y0 = box.y0 + kInset, y1 = box.y1 - kInset;
    if (!(x0 < x1 && y0 < y1)) continue;
    if (std::max(a.x, b.x) > x0 && std::min(a.x, b.x) < x1 && std::max(a.y, b.y) > y0 && std::min(a.y, b.y) < y1)
      return true;
  }
  return false;
}

// Drops repeated points and merges straight runs into one segment.
std::vector<Point> simplify(const std::vector<Point>& points) {
  std::vector<Point> kept;
  for (Point p : points) {
    if (!kept.empty() && same(p.x, kept.back().x) && same(p.y, kept.back().y)) continue;
    if (kept.size() >= 2) {
      Point a = kept[kept.size() - 2];
      Point b = kept.back();
      // All three pairs are compared because same is not transitive: 0, 0.4 and 0.8 agree as
      // neighbours but not first with last.
      bool on_x = same(a.x, b.x) && same(b.x, p.x) && same(a.x, p.x);
      bool on_y = same(a.y, b.y) && same(b.y, p.y) && same(a.y, p.y);
      if (on_x || on_y) {
        kept.back() = p;
        continue;
      }
    }
    kept.push_back(p);
  }
  return kept;
}

// A site inside its box is moved onto the box edge along its heading.
Point onto_box_edge(Point p, Heading h, const Box& box) {
  // A site on the edge or outside stays put; from deeper inside, the first step could be blocked
  // by the site's own box.
  bool inside = box.x0 + kSame < p.x && p.x < box.x1 - kSame && box.y0 + kSame < p.y && p.y < box.y1 - kSame;
  if (!inside) return p;
  switch (h & 3) {
    case 0: return {box.x1, p.y};
    case 1: return {p.x, box.y1};
    case 2: return {box.x0, p.y};
    default: return {p.x, box.y0};
  }
}

}  // namespace

Heading heading_from_angle(double angle_deg) {
  double r = std::fmod(angle_deg, 360.0);
  if (r < 0) r += 360.0;
  // Picks the nearest quarter turn, halves going up: 350 gives floor(395 / 90) = 4, masked to 0,
  // and -90 becomes 270 and gives 3.
  double q = std::floor((r + 45.0) / 90.0);
  std::uint64_t n = q > 0 ? static_cast<std::uint64_t>(q) : 0;  // NaN and negatives give 0
  return static_cast<Heading>(n & 3);
}

std::optional<std::vector<Point>> route_elbow(Point start, Heading start_heading, Point end, Heading end_heading,
                                              std::span<const Box> obstacles, RouteStats* stats) {
  const Heading sh = start_heading & 3;
  const Heading eh = end_heading & 3;
  const std::vector<double> xs = candidates(start.x, end.x, kDx[sh], kDx[eh], obstacles, true);
  const std::vector<double> ys = candidates(start.y, end.y, kDy[sh], kDy[eh], obstacles, false);
  if (stats) *stats = RouteStats{xs.size(), ys.size(), 0, 0};
  auto si = index_of(xs, start.x), sj = index_of(ys, start.y);
  auto ei = index_of(xs, end.x), ej = index_of(ys, end.y);
  if (!si || !sj || !ei || !ej) return std::nullopt;

  const std::size_t nx = xs.size();
  const std::size_t nodes = nx * ys.size();
  const std::size_t start_node = *sj * nx + *si;
  const std::size_t end_node = *ej * nx + *ei;
  // A node has one state per heading of arrival, because the cost of the next step depends on
  // whether it turns. Dividing by 4 gets the node back.
  auto state = [](std::size_t node, Heading h) { return node * 4 + h; };
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::vector<double> cost(nodes * 4, std::numeric_limits<double>::infinity());
  std::vector<std::size_t> pred(nodes * 4, kNone);

  // Least cost first, then the smaller node; the heading only fixes the
  // order of otherwise equal entries.
  using Entry = std::tuple<double, std::size_t, Heading>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  cost[state(start_node, sh)] = 0;
  queue.emplace(0.0, start_node, sh);
  std::optional<std::size_t> found;
  while (!queue.empty()) {
    auto [c, node, h] = queue.top();
    queue.pop();
    if (stats) ++stats->popped;
    // An improved state is queued again, so its older, dearer entry turns up later and is skipped
    // here; popped counts it, settled does not.
    if (c > cost[state(node, h)]) continue;
    if (stats) ++stats->settled;
    // end_heading points out of the end, so the last step must travel against it. No step has a
    // negative cost, so the first match is the cheapest.
    if (node == end_node && h == (eh ^ 2)) {
      found = state(node, h);
      break;
    }
    const std::size_t i = node % nx, j = node / nx;
    const Point here{xs[i], ys[j]};
    for (Heading nh = 0; nh < 4; ++nh) {
      if (nh == (h ^ 2)) continue;
      if (node == start_node && nh != sh) continue;
      std::size_t ni = i, nj = j;
      if (nh == 0) {
        if (i + 1 >= nx) continue;
        ni = i + 1;
      } else if (nh == 1) {
        if (j + 1 >= ys.size()) continue;
        nj = j + 1;
      } else if (nh == 2) {
        if (i == 0) continue;
        ni = i - 1;
      } else {
        if (j == 0) continue;
        nj = j - 1;
      }
      const Point next{xs[ni], ys[nj]};
      if (blocked(here, next, obstacles)) continue;
      // One bend over 9,000,000 costs 1.000009e12 and two bends over 3,000,000 cost 2.000003e12,
      // so length decides only between equal numbers of bends.
      double nc = c + std::fabs(next.x - here.x) + std::fabs(next.y - here.y) + (nh != h ? kBendPenalty : 0.0);
      const std::size_t nnode = nj * nx + ni;
      const std::size_t ns = state(nnode, nh);
      if (nc < cost[ns]) {
        cost[ns] = nc;
        pred[ns] = state(node, h);
        queue.emplace(nc, nnode, nh);
      }
    }
  }
  if (!found) return std::nullopt;

  std::vector<Point> path;
  // The start state keeps kNone, as nothing improves on its cost of 0, and so ends the walk back.
  for (std::size_t s = *found; s != kNone; s = pred[s]) {
    std::size_t node = s / 4;
    path.push_back({xs[node % nx], ys[node / nx]});
  }
  std::reverse(path.begin(), path.end());
  std::vector<Point> route = simplify(path);
  if (route.size() > kMostPoints) return std::nullopt;
  return route;
}

std::optional<FittedElbow> fit_elbow_connector(Point start_site, double start_angle_deg, const Box& start_box,
                                               Point end_site, double end_angle_deg, const Box& end_box,
                                               Point origin) {
  const Heading sh = heading_from_angle(start_angle_deg);
  const Heading eh = heading_from_angle(end_angle_deg);
  const Box boxes[2] = {start_box, end_box};
  auto route = route_elbow(onto_box_edge(start_site, sh, start_box), sh, onto_box_edge(end_site, eh, end_box), eh,
                           boxes);
  if (!route) return std::nullopt;

  // Where a site was moved to its box edge, this adds the straight lead back to it, which simplify
  // merges into the neighbouring segment. Fewer than three points means no bend, which is not an
  // elbow.
  std::vector<Point> all{start_site};
  all.insert(all.end(), route->begin(), route->end());
  all.push_back(end_site);
  std::vector<Point> pts = simplify(all);
  if (pts.size() < 3 || pts.size() > kMostPoints) return std::nullopt;

  FittedElbow fit;
  fit.bends = static_cast<std::uint8_t>(pts.size() - 2);
  const Point s{start_site.x - origin.x, start_site.y - origin.y};
  const Point e{end_site.x - origin.x, end_site.y - origin.y};
  const double dx = e.x - s.x, dy = e.y - s.y;
  Transform& t = fit.transform;
  // A vertical first segment needs the quarter turn. The box is then |dy| wide and |dx| high
  // around the same centre: from (0,0) to (100,300) it is 300 by 100 at (-100,100), with flip_v
  // set.
  if (same(pts[0].x, pts[1].x)) {
    t.rotation_deg = 90;
    t.x = round_to_i64((s.x + e.x) / 2 - std::fabs(dy) / 2);
    t.y = round_to_i64((s.y + e.y) / 2 - std::fabs(dx) / 2);
    t.w = round_to_i64(std::fabs(dy));
    t.h = round_to_i64(std::fabs(dx));
    t.flip_h = dy < 0;
    t.flip_v = dx > 0;
  } else {
    t.x = round_to_i64(std::min(s.x, e.x));
    t.y = round_to_i64(std::min(s.y, e.y));
    t.w = round_to_i64(std::fabs(dx));
    t.h = round_to_i64(std::fabs(dy));
    t.flip_h = dx < 0;
    t.flip_v = dy < 0;
  }

  const double w = static_cast<double>(t.w), h = static_cast<double>(t.h);
  const double theta = t.rotation_deg * std::numbers::pi / 180.0;
  const double cs = std::cos(theta), sn = std::sin(theta);
  const double cx = static_cast<double>(t.x) + w / 2, cy = static_cast<double>(t.y) + h / 2;
  std::vector<Point> local;
  local.reserve(pts.size());
  for (Point p : pts) {
    // Measured from the rounded box, since the adjustments are shares of it. Rotation is undone
    // first, then the flips: in the example above the start turns to (0,100), and flip_v brings it
    // to (0,0).
    double vx = p.x - origin.x - cx, vy = p.y - origin.y - cy;
    Point q{vx * cs + vy * sn + w / 2, vy * cs - vx * sn + h / 2};
    if (t.flip_h) q.x = w - q.x;
    if (t.flip_v) q.y = h - q.y;
    local.push_back(q);
  }

  // Point 1's x, point 2's y and point 3's x give adj1, adj2 and adj3.
  struct Guide {
    const char* name;
    std::size_t point;
    bool x;
  };
  const Guide guides[3] = {{"adj1", 1, true}, {"adj2", 2, false}, {"adj3", 3, true}};
  // bends is 1 to 4 here, so 0 to 3 guides are used and the index stays within the table.
  const std::size_t used = fit.bends - 1;
  for (std::size_t g = 0; g < used; ++g) {
    const Guide& guide = guides[g];
    double coord = guide.x ? local[guide.point].x : local[guide.point].y;
    std::int64_t dim = guide.x ? t.w : t.h;
    if (dim <= 0) {
      // No share of a zero length can place a point away from 0, so such a shape cannot be
      // described.
      if (!(std::fabs(coord) < 1)) return std::nullopt;
      continue;
    }
    // 75000 along a width of 300000 gives 25000; 150000 gives the default, which is not stored.
    std::int64_t v = round_to_i64(coord / static_cast<double>(dim) * kAdjustScale);
    if (v != kDefaultAdjust) fit.adjust.emplace(guide.name, v);
  }

  // Draws the connector back from the rounded values. One unit of adjustment is 30 across a width
  // of 3,000,000, so the points are compared with a tolerance; the negated test also rejects NaN.
  AdjustMap adjust(fit.adjust.begin(), fit.adjust.end());
  std::vector<Point> drawn = connector_points(ConnectorKind::elbow, fit.bends, w, h, adjust);
  if (drawn.size() != local.size()) return std::nullopt;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (!(std::fabs(drawn[i].x - local[i].x) < kFitTolerance && std::fabs(drawn[i].y - local[i].y) < kFitTolerance))
      return std::nullopt;
  }
  return fit;
}

}  // namespace dravo
