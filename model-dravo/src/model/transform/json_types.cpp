// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/transform/transform.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Transform);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Transform&, const Transform&) = default;

}  // namespace dravo
