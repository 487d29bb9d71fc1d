// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "clip/media_clip.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Bookmark);
DRAVO_JSON_COMPILE(dravo::MediaClip);
