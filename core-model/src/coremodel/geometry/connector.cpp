/*
 * Builds connector outlines and rewrites arcs as cubic curves. connector_points lays out the
 * corners from the bend count and adjusts, and connector_path joins them with lines or uses them
 * to shape curves. The two name functions translate between a kind with its bends and a preset
 * name. arc_to_cubics works on any command list and tracks the current point itself, because an
 * ArcTo stores no start or end point.
 */
#include "coremodel/geometry/connector.hpp"

#include <charconv>
#include <cmath>
#include <numbers>
#include <variant>

#include "coremodel/geometry/arc.hpp"

namespace dravo {
namespace {

double adjust_or_half(const AdjustMap& adjust, std::string_view name) {
  auto it = adjust.find(name);
  return it == adjust.end() ? 50000.0 : static_cast<double>(it->second);
}

// An unsigned 8-bit decimal: optional "+", then at least one digit.
std::optional<std::uint8_t> read_u8(std::string_view s) {
  // from_chars does not accept a leading plus, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // Checking for a digit here also rejects a second sign, as in "+-3".
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  std::uint8_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A value such as 256 sets ec, and trailing text leaves p short of the end; leading zeros pass,
  // so "004" reads as 4.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

std::string connector_preset_name(ConnectorKind kind, std::uint8_t bends) {
  if (kind == ConnectorKind::straight) return "straightConnector1";
  int n = bends <= 1 ? 2 : bends <= 3 ? bends + 1 : 5;
  std::string out = kind == ConnectorKind::elbow ? "bentConnector" : "curvedConnector";
  // n stays within 2 to 5, so a single digit character is enough.
  out += static_cast<char>('0' + n);
  return out;
}

std::optional<std::pair<ConnectorKind, std::uint8_t>> connector_kind_from_preset_name(std::string_view name) {
  if (name == "line" || name == "straightConnector1") return std::pair{ConnectorKind::straight, std::uint8_t{0}};
  ConnectorKind kind;
  std::string_view rest;
  if (name.starts_with("bentConnector")) {
    kind = ConnectorKind::elbow;
    // 13 is the length of "bentConnector"; the 15 below is that of "curvedConnector".
    rest = name.substr(13);
  } else if (name.starts_with("curvedConnector")) {
    kind = ConnectorKind::curved;
    rest = name.substr(15);
  } else {
    return std::nullopt;
  }
  auto n = read_u8(rest);
  if (!n || *n < 2 || *n > 5) return std::nullopt;
  // The smallest result is 1 bend, so a connector with 0 bends comes back from its name with 1.
  return std::pair{kind, static_cast<std::uint8_t>(*n - 1)};
}

std::vector<Point> connector_points(ConnectorKind kind, std::uint8_t bends, double w, double h,
                                    const AdjustMap& adjust) {
  if (kind == ConnectorKind::straight) return {{0, 0}, {w, h}};
  // With adj1 at 20000 and w at 1000, x1 is 200. Adjusts are not clamped, so corners may fall
  // outside the frame.
  double x1 = adjust_or_half(adjust, "adj1") / 100000.0 * w;
  double y2 = adjust_or_half(adjust, "adj2") / 100000.0 * h;
  double x3 = adjust_or_half(adjust, "adj3") / 100000.0 * w;
  if (bends <= 1) return {{0, 0}, {w, 0}, {w, h}};
  if (bends == 2) return {{0, 0}, {x1, 0}, {x1, h}, {w, h}};
  if (bends == 3) return {{0, 0}, {x1, 0}, {x1, y2}, {w, y2}, {w, h}};
  return {{0, 0}, {x1, 0}, {x1, y2}, {x3, y2}, {x3, h}, {w, h}};
}

std::vector<PathCmd> connector_path(ConnectorKind kind, std::uint8_t bends, double w, double h,
                                    const AdjustMap& adjust) {
  std::vector<Point> pts = connector_points(kind, bends, w, h, adjust);
  std::vector<PathCmd> out{PathCmd::MoveTo{0, 0}};
  if (kind != ConnectorKind::curved) {
    // Starts at 1 because the MoveTo already covers the first point, (0, 0).
    for (std::size_t i = 1; i < pts.size(); ++i) out.push_back(PathCmd::LineTo{pts[i].x, pts[i].y});
  } else if (bends <= 1) {
    out.push_back(PathCmd::CubicTo{w / 2, 0, w, h / 2, w, h});
  } else if (bends == 2) {
    // The two cubics meet at (x1, h / 2), and both are vertical there, so the join is smooth.
    double x1 = pts[1].x;
    out.push_back(PathCmd::CubicTo{x1 / 2, 0, x1, h / 4, x1, h / 2});
    out.push_back(PathCmd::CubicTo{x1, 3 * h / 4, (w + x1) / 2, h, w, h});
  } else {
    std::size_t m = pts.size() - 1;
    for (std::size_t i = 1; i < m; ++i) {
      // Corners act as control points and the curves meet at midpoints between them, where both
      // run along the shared segment. With 3 bends in 1000 by 400, the curves end at (500, 100),
      // (750, 200) and (1000, 400).
      Point end = i + 1 == m ? pts[m] : midpoint(pts[i], pts[i + 1]);
      out.push_back(PathCmd::QuadTo{pts[i].x, pts[i].y, end.x, end.y});
    }
  }
  return out;
}

std::vector<PathCmd> arc_to_cubics(const std::vector<PathCmd>& commands) {
  constexpr double kRadPerDeg = std::numbers::pi / 180.0;
  constexpr double kQuarter = std::numbers::pi / 2.0;
  std::vector<PathCmd> out;
  out.reserve(commands.size());
  // (cx, cy) is the current point and (x0, y0) the start of the subpath, to which a Close returns.
  double cx = 0, cy = 0, x0 = 0, y0 = 0;
  for (const auto& cmd : commands) {
    if (const auto* a = std::get_if<PathCmd::ArcTo>(&cmd.v)) {
      double wr = a->wr, hr = a->hr;
      double st = a->start_deg * kRadPerDeg;
      // Turns the start angle into the ellipse parameter, which differs when the radii do: 45
      // degrees with radii 30 and 10 gives about 71.6 degrees.
      double t1 = std::atan2(std::sin(st) * wr, std::cos(st) * hr);
      double d = arc_parameter_sweep(t1, wr, hr, st, a->sweep_deg);
      double pieces = std::ceil(std::fabs(d) / kQuarter);
      int n = pieces >= 1 ? static_cast<int>(pieces) : 1;  // NaN and 0 give 1; |d| <= 2π bounds it
      double delta = d / n;
      // The current point lies on the ellipse at parameter t1, which fixes the centre.
      double ox = cx - wr * std::cos(t1), oy = cy - hr * std::sin(t1);
      // Handle length per unit radius, about 0.552 for a quarter turn; it is negative for a
      // negative sweep, which turns the handles round.
      double g = 4.0 / 3.0 * std::tan(delta / 4.0);
      for (int k = 0; k < n; ++k) {
        double a0 = t1 + k * delta, a1 = a0 + delta;
        double p0x = ox + wr * std::cos(a0), p0y = oy + hr * std::sin(a0);
        double p3x = ox + wr * std::cos(a1), p3y = oy + hr * std::sin(a1);
        out.push_back(PathCmd::CubicTo{p0x - g * wr * std::sin(a0), p0y + g * hr * std::cos(a0),
                                       p3x + g * wr * std::sin(a1), p3y - g * hr * std::cos(a1), p3x, p3y});
        cx = p3x;
        cy = p3y;
      }
      continue;
    }
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          // The ArcTo case is excluded at compile time because it has no x and y; arcs were
          // handled above.
          if constexpr (std::is_same_v<T, PathCmd::MoveTo>) {
            cx = x0 = c.x;
            cy = y0 = c.y;
          } else if constexpr (std::is_same_v<T, PathCmd::Close>) {
            cx = x0;
            cy = y0;
          } else if constexpr (!std::is_same_v<T, PathCmd::ArcTo>) {
            cx = c.x;
            cy = c.y;
          }
        },
        cmd.v);
    out.push_back(cmd);
  }
  return out;
}

}  // namespace dravo
