#pragma once
// One layout of a slide master: its kind (a built-in kind or "custom:" and
// its own name), display name, placeholders, an optional background of its
// own, whether the master's shapes show on it, its other shapes and guides,
// and a colour map of its own that replaces the master's on it and on the
// slides under it (none: the master's).
// No kind may occur twice in one layout list; that is checked when a whole
// document is loaded.

#include <optional>
#include <string>
#include <vector>

#include "model/background/background.hpp"
#include "model/design/color_map.hpp"
#include "model/design/placeholder_def.hpp"
#include "json/declare.hpp"
#include "model/presentation/view_props.hpp"
#include "model/shape/shape.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo {

struct Layout {
  LayoutKind kind;
  std::string name;  // empty: none of its own
  std::vector<PlaceholderDef> placeholders;
  std::optional<Background> background;
  bool show_master_shapes = true;
  std::vector<Shape> shapes;
  std::vector<Guide> guides;
  std::optional<ColorMap> color_map;

  friend bool operator==(const Layout&, const Layout&);
};

template <class = void>
constexpr auto json_declaration(json::For<Layout>) {
  using json::field;
  using L = Layout;
  return json::compiled_apart(json::record<L>("Layout", field("kind", &L::kind), field("name", &L::name).defaulted().omit_if_default(),
                         field("placeholders", &L::placeholders).defaulted(),
                         field("background", &L::background).optional().omit_if_default(),
                         field("showMasterShapes", &L::show_master_shapes).defaulted(true).omit_if(true),
                         field("shapes", &L::shapes).defaulted().omit_if_default(),
                         field("guides", &L::guides).defaulted().omit_if_default(),
                         field("colorMap", &L::color_map).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Layout);
