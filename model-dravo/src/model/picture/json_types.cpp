// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/picture/picture_props.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Crop);
DRAVO_JSON_COMPILE(dravo::Shadow);
DRAVO_JSON_COMPILE(dravo::PictureProps);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const Crop&, const Crop&) = default;
bool operator==(const Shadow&, const Shadow&) = default;
bool operator==(const PictureProps&, const PictureProps&) = default;

}  // namespace dravo
