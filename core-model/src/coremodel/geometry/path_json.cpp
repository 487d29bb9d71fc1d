// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "coremodel/geometry/path.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::PathCmd);
DRAVO_JSON_COMPILE(dravo::GeomPath);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const PathCmd&, const PathCmd&) = default;
bool operator==(const GeomPath&, const GeomPath&) = default;

}  // namespace dravo
