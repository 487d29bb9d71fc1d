// The codecs of this folder's records and choices, compiled here once;
// every other unit calls them.

#include "design/builtin_designs.hpp"
#include "design/color_map.hpp"
#include "design/design.hpp"
#include "design/header_footer.hpp"
#include "design/layout.hpp"
#include "design/placeholder_def.hpp"
#include "design/slide_master.hpp"
#include "design/text_styles.hpp"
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
