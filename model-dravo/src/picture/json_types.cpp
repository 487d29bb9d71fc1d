// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "picture/picture_props.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Crop);
DRAVO_JSON_COMPILE(dravo::Shadow);
DRAVO_JSON_COMPILE(dravo::PictureProps);
