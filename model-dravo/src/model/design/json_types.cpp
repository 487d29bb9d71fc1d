// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "model/design/builtin_designs.hpp"
#include "model/design/color_map.hpp"
#include "model/design/design.hpp"
#include "model/design/header_footer.hpp"
#include "model/design/layout.hpp"
#include "model/design/placeholder_def.hpp"
#include "model/design/slide_master.hpp"
#include "model/design/text_styles.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::PlaceholderDef);
DRAVO_JSON_COMPILE(dravo::SlideMaster);
DRAVO_JSON_COMPILE(dravo::LevelStyle);
DRAVO_JSON_COMPILE(dravo::TextStyles);
DRAVO_JSON_COMPILE(dravo::HeaderFooter);
DRAVO_JSON_COMPILE(dravo::ColorMap);
DRAVO_JSON_COMPILE(dravo::Design);
DRAVO_JSON_COMPILE(dravo::BuiltinDesign);
DRAVO_JSON_COMPILE(dravo::Layout);

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const PlaceholderDef&, const PlaceholderDef&) = default;
bool operator==(const SlideMaster&, const SlideMaster&) = default;
bool operator==(const LevelStyle&, const LevelStyle&) = default;
bool operator==(const TextStyles&, const TextStyles&) = default;
bool operator==(const HeaderFooter&, const HeaderFooter&) = default;
bool operator==(const ColorMap&, const ColorMap&) = default;
bool operator==(const Design&, const Design&) = default;
bool operator==(const BuiltinDesign&, const BuiltinDesign&) = default;
bool operator==(const Layout&, const Layout&) = default;

}  // namespace dravo
