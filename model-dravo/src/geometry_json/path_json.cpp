/*
 * Converts path commands between PathCmd's nested alternatives and their namespace-level twins,
 * with one visitor for each direction. Codec<PathCmd> calls to_twin before it writes and from_twin
 * after a successful read, so the two must stay exact inverses for a command to survive a round
 * trip.
 */
#include "geometry_json/path_json.hpp"

namespace dravo::path_json {
namespace {

// Values are passed by position and are all doubles, so reordering members on one side still
// compiles but swaps numbers silently.
struct ToTwin {
  Cmd operator()(const PathCmd::MoveTo& m) const { return MoveTo{m.x, m.y}; }
  Cmd operator()(const PathCmd::LineTo& l) const { return LineTo{l.x, l.y}; }
  Cmd operator()(const PathCmd::ArcTo& a) const {
    return ArcTo{a.wr, a.hr, a.start_deg, a.sweep_deg};
  }
  Cmd operator()(const PathCmd::QuadTo& q) const { return QuadTo{q.x1, q.y1, q.x, q.y}; }
  Cmd operator()(const PathCmd::CubicTo& c) const {
    return CubicTo{c.x1, c.y1, c.x2, c.y2, c.x, c.y};
  }
  Cmd operator()(const PathCmd::Close&) const { return Close{}; }
};

// std::visit needs an overload for each alternative, so a new command must be added here too.
struct FromTwin {
  PathCmd operator()(const MoveTo& m) const { return PathCmd::MoveTo{m.x, m.y}; }
  PathCmd operator()(const LineTo& l) const { return PathCmd::LineTo{l.x, l.y}; }
  PathCmd operator()(const ArcTo& a) const {
    return PathCmd::ArcTo{a.wr, a.hr, a.start_deg, a.sweep_deg};
  }
  PathCmd operator()(const QuadTo& q) const { return PathCmd::QuadTo{q.x1, q.y1, q.x, q.y}; }
  PathCmd operator()(const CubicTo& c) const {
    return PathCmd::CubicTo{c.x1, c.y1, c.x2, c.y2, c.x, c.y};
  }
  PathCmd operator()(const Close&) const { return PathCmd::Close{}; }
};

}  // namespace

Cmd to_twin(const PathCmd& c) { return std::visit(ToTwin{}, c.v); }
PathCmd from_twin(const Cmd& c) { return std::visit(FromTwin{}, c); }

}  // namespace dravo::path_json
