#pragma once
// The answer to one shape-path query: the outline of a preset (or custom)
// geometry or of a connector at the query's size, with arcs turned into
// cubic curves, its connection sites, text rectangle and adjust handles.

#include <string>

#include "coremodel/geometry/shape_paths.hpp"
#include "core/request/path_query.hpp"

namespace dravo::core {

ShapePathResult shape_paths_for_query(const PathQuery& query);

// {"paths":[{"fill","stroke","commands","darken"}…],"sites":[…],
// "textRect":{…}} and "handles" only when there are any; numbers that are
// not finite as null.
void write_shape_paths_json(std::string& out, const ShapePathResult& result);

}  // namespace dravo::core
