// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/geometry_json/preset_json.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::PresetCustom);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const PresetCustom&, const PresetCustom&) = default;

}  // namespace dravo
