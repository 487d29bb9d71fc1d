// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/slide_background/slide_background.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::BackgroundOrFill);
