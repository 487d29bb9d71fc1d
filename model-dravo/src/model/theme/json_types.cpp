/*
 * Instantiates the JSON codecs of this folder's types, enters them under text names in a registry,
 * and defines the record comparisons that the headers only declare. A type marked
 * DRAVO_JSON_EXTERN in its header relies on the matching DRAVO_JSON_COMPILE line here, so the two
 * lists have to change together. Types from other folders are registered without being compiled
 * here.
 */
#include "model/theme/json_types.hpp"

#include "model/background/background.hpp"
#include "model/background/background_fill.hpp"
#include "model/fill/chart_fill.hpp"
#include "model/fill/color.hpp"
#include "model/fill/fill.hpp"
#include "model/outline/line.hpp"
#include "model/table_style/table_style.hpp"
#include "model/theme/format_scheme.hpp"
#include "model/theme/style_color.hpp"
#include "model/theme/style_fill.hpp"
#include "model/theme/theme.hpp"
#include "model/transform/transform.hpp"
#include "json/compile.hpp"

// This folder's records and choices: their codecs are compiled here.
DRAVO_JSON_COMPILE(dravo::GradientStop);
DRAVO_JSON_COMPILE(dravo::Gradient);
DRAVO_JSON_COMPILE(dravo::StyleFill);
DRAVO_JSON_COMPILE(dravo::ColorScheme);
DRAVO_JSON_COMPILE(dravo::FontScheme);
DRAVO_JSON_COMPILE(dravo::Theme);
DRAVO_JSON_COMPILE(dravo::ThemeChoice);
DRAVO_JSON_COMPILE(dravo::StyleLine);
DRAVO_JSON_COMPILE(dravo::StyleShadow);
DRAVO_JSON_COMPILE(dravo::EffectStyle);
DRAVO_JSON_COMPILE(dravo::FormatScheme);
DRAVO_JSON_COMPILE(dravo::StyleColor);

namespace dravo {

// The test beside this file compares the number of registered names with its sample table, so a
// type added here needs a sample row there too.
void register_design_json_types(json::Registry& r) {
  r.add<Color>("Color");
  r.add<Fill>("Fill");
  r.add<ChartFill>("ChartFill");
  r.add<Transform>("Transform");
  r.add<Line>("Line");
  r.add<StyleColor>("StyleColor");
  r.add<GradientStop>("GradientStop");
  r.add<Gradient>("Gradient");
  r.add<StyleFill>("StyleFill");
  r.add<StyleLine>("StyleLine");
  r.add<StyleShadow>("StyleShadow");
  r.add<EffectStyle>("EffectStyle");
  r.add<FormatScheme>("FormatScheme");
  r.add<ColorScheme>("ColorScheme");
  r.add<FontScheme>("FontScheme");
  r.add<Theme>("Theme");
  r.add<ThemeChoice>("ThemeChoice");
  r.add<BgStop>("BgStop");
  r.add<BgGradient>("BgGradient");
  r.add<PatternFill>("PatternFill");
  r.add<PictureFill>("PictureFill");
  r.add<Background>("Background");
  r.add<TableStylePart>("TableStylePart");
  r.add<TableStyleDef>("TableStyleDef");
}

}  // namespace dravo

namespace dravo {

// Equality of the records above, compiled here once.
bool operator==(const GradientStop&, const GradientStop&) = default;
// Vectors compare element by element, so two gradients with the same stops in another order
// differ. The doubles compare by value, so a gradient whose angle is NaN is not even equal to
// itself.
bool operator==(const Gradient&, const Gradient&) = default;
bool operator==(const ColorScheme&, const ColorScheme&) = default;
bool operator==(const FontScheme&, const FontScheme&) = default;
// Names take part as well: two themes with identical colours, fonts and formats but different
// names are unequal.
bool operator==(const Theme&, const Theme&) = default;
bool operator==(const StyleLine&, const StyleLine&) = default;
bool operator==(const StyleShadow&, const StyleShadow&) = default;
bool operator==(const EffectStyle&, const EffectStyle&) = default;
bool operator==(const FormatScheme&, const FormatScheme&) = default;
bool operator==(const StyleColor&, const StyleColor&) = default;

}  // namespace dravo
