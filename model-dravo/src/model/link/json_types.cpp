// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/link/hyperlink.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Hyperlink);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Hyperlink&, const Hyperlink&) = default;

}  // namespace dravo
