// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/connector/connector.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Attach);
DRAVO_JSON_COMPILE(dravo::ArrowEnd);
DRAVO_JSON_COMPILE(dravo::Connector);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Attach&, const Attach&) = default;
bool operator==(const ArrowEnd&, const ArrowEnd&) = default;
bool operator==(const Connector&, const Connector&) = default;

}  // namespace dravo
