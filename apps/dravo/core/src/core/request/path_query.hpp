#pragma once
// One shape-path query of the request "shapePaths": a geometry (a preset,
// custom paths or a connector), the frame's width and height in EMU, and
// adjust values by guide name.

#include <cstdint>
#include <map>
#include <string>

#include "model/choices/path_kind.hpp"
#include "json/declare.hpp"

namespace dravo::core {

struct PathQuery {
  PathKind kind;
  double w = 0;
  double h = 0;
  std::map<std::string, std::int64_t> adjust;
  friend bool operator==(const PathQuery&, const PathQuery&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<PathQuery>) {
  using json::field;
  return json::record<PathQuery>("PathQuery", field("kind", &PathQuery::kind), field("w", &PathQuery::w),
                                 field("h", &PathQuery::h),
                                 field("adjust", &PathQuery::adjust).defaulted().omit_if_default());
}

}  // namespace dravo::core
