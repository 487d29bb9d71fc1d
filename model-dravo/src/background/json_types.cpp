// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "background/background.hpp"
#include "background/background_fill.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Background);
DRAVO_JSON_COMPILE(dravo::BgStop);
DRAVO_JSON_COMPILE(dravo::BgGradient);
DRAVO_JSON_COMPILE(dravo::PatternFill);
DRAVO_JSON_COMPILE(dravo::PictureFill);
