// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "outline/line.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Line);
