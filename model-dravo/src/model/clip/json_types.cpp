// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/clip/media_clip.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Bookmark);
DRAVO_JSON_COMPILE(dravo::MediaClip);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Bookmark&, const Bookmark&) = default;
bool operator==(const MediaClip&, const MediaClip&) = default;

}  // namespace dravo
