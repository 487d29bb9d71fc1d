// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "connector/connector.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Attach);
DRAVO_JSON_COMPILE(dravo::ArrowEnd);
DRAVO_JSON_COMPILE(dravo::Connector);
