// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/outline/line.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Line);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Line&, const Line&) = default;

}  // namespace dravo
