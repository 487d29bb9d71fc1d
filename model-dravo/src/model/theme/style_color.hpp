#pragma once
// A theme-relative colour as a format scheme uses it: a starting colour (the
// placeholder colour "phClr", a scheme slot or an RGB value) and the
// DrawingML colour modifiers applied to it in order, each carrying the
// modifier's val unchanged (thousandths of a percent).

#include <vector>

#include "model/choices/style_color.hpp"
#include "json/declare.hpp"
#include "model/values/rgb_json.hpp"

namespace dravo {

struct StyleColor {
  ColorBase base;
  std::vector<ColorMod> mods;

  friend bool operator==(const StyleColor&, const StyleColor&);
};

// A style colour of the placeholder colour with the given modifiers.
inline StyleColor placeholder_color(std::vector<ColorMod> mods = {}) {
  return StyleColor{ColorBase{ColorBasePlaceholder{}}, std::move(mods)};
}

template <class = void>
constexpr auto json_declaration(json::For<StyleColor>) {
  using json::field;
  return json::compiled_apart(json::record<StyleColor>("StyleColor", field("base", &StyleColor::base),
                                   field("mods", &StyleColor::mods).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::StyleColor);
