// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/section/section.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Section);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Section&, const Section&) = default;

}  // namespace dravo
