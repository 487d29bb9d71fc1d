// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/slide/slide.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Slide);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Slide&, const Slide&) = default;

}  // namespace dravo
