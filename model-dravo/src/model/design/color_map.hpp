#pragma once
// A slide master's colour map: the theme colour slot that each of the four
// logical colours bg1, tx1, bg2 and tx2 stands for. All four are required in
// JSON; the member initialisers are the mapping of a master that gives none.

#include "coremodel/color/theme_color_slot.hpp"
#include "model/enums/shape.hpp"
#include "json/declare.hpp"

namespace dravo {

struct ColorMap {
  ThemeColorSlot bg1 = ThemeColorSlot::light1;
  ThemeColorSlot tx1 = ThemeColorSlot::dark1;
  ThemeColorSlot bg2 = ThemeColorSlot::light2;
  ThemeColorSlot tx2 = ThemeColorSlot::dark2;

  friend bool operator==(const ColorMap&, const ColorMap&);
};

template <class = void>
constexpr auto json_declaration(json::For<ColorMap>) {
  using json::field;
  return json::compiled_apart(json::record<ColorMap>("ColorMap", field("bg1", &ColorMap::bg1), field("tx1", &ColorMap::tx1),
                                field("bg2", &ColorMap::bg2), field("tx2", &ColorMap::tx2)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ColorMap);
