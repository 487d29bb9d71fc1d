// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/background/background.hpp"
#include "model/background/background_fill.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::Background);
DRAVO_JSON_COMPILE(dravo::BgStop);
DRAVO_JSON_COMPILE(dravo::BgGradient);
DRAVO_JSON_COMPILE(dravo::PatternFill);
DRAVO_JSON_COMPILE(dravo::PictureFill);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const BgStop&, const BgStop&) = default;
bool operator==(const BgGradient&, const BgGradient&) = default;
bool operator==(const PatternFill&, const PatternFill&) = default;
bool operator==(const PictureFill&, const PictureFill&) = default;

}  // namespace dravo
