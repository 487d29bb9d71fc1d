#pragma once
// A slide master: name, background, placeholders, other shapes, the title,
// body and other text styles, colour map, header and footer settings and
// guides. Every member may be absent in JSON and reads as the value of a
// new master; null is refused for all of them.

#include <string>
#include <vector>

#include "model/background/background.hpp"
#include "model/design/color_map.hpp"
#include "model/design/default_text_style.hpp"
#include "model/design/header_footer.hpp"
#include "model/design/placeholder_def.hpp"
#include "model/design/text_styles.hpp"
#include "json/declare.hpp"
#include "model/presentation/view_props.hpp"
#include "model/shape/shape.hpp"

namespace dravo {

// The background style reference 1001 in the colour light1.
inline Background default_master_background() {
  return Background{BackgroundStyle{1001, Color{ColorTheme{ThemeColorSlot::light1, 0}}}};
}

struct SlideMaster {
  std::string name;  // empty: none
  Background background = default_master_background();
  std::vector<PlaceholderDef> placeholders;
  std::vector<Shape> shapes;
  TextStyles text_styles = default_text_style();
  ColorMap color_map;
  HeaderFooter header_footer;
  std::vector<Guide> guides;

  friend bool operator==(const SlideMaster&, const SlideMaster&);
};

template <class = void>
constexpr auto json_declaration(json::For<SlideMaster>) {
  using json::field;
  using M = SlideMaster;
  return json::compiled_apart(json::record<M>(
      "SlideMaster", field("name", &M::name).defaulted().omit_if_default(),
      field("background", &M::background).defaulted_with([] { return default_master_background(); }),
      field("placeholders", &M::placeholders).defaulted(),
      field("shapes", &M::shapes).defaulted().omit_if_default(),
      field("textStyles", &M::text_styles).defaulted_with([] { return default_text_style(); }),
      field("colorMap", &M::color_map).defaulted(), field("headerFooter", &M::header_footer).defaulted(),
      field("guides", &M::guides).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::SlideMaster);
