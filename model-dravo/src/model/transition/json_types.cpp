// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/transition/transition.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Transition);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Transition&, const Transition&) = default;

}  // namespace dravo
