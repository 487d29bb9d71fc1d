#pragma once
// The view state a document keeps: drawing guides, grid and snapping, what is
// shown, the last view, zooms and pane sizes, and the guides of the notes
// view. Reading checks JSON types and widths only; the edit commands that
// set these values check their ranges. A guide's colour is plain text, kept
// exactly as read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/enums/show.hpp"
#include "json/declare.hpp"

namespace dravo {

struct Guide {
  GuideOrient orient = GuideOrient::vertical;
  std::int64_t pos = 0;               // EMU from the slide's left (vertical) or top (horizontal) edge
  std::optional<std::string> color;   // "RRGGBB"; none: the default guide colour

  friend bool operator==(const Guide&, const Guide&);
};

struct ViewProps {
  std::vector<Guide> guides;
  std::int64_t grid_spacing = 76200;  // EMU
  bool snap_to_grid = false;
  bool snap_to_shapes = true;
  bool show_grid = false;
  bool show_guides = false;
  bool show_ruler = false;
  ViewKind last_view = ViewKind::normal;
  std::optional<std::uint32_t> zoom;  // percent; none: fit the slide to the window
  std::uint32_t sorter_zoom = 90;     // percent
  std::uint32_t restored_left = 15620;  // thousandths of a percent of the window width
  std::uint32_t restored_top = 100000;  // thousandths of a percent of the window height
  std::vector<Guide> notes_guides;

  friend bool operator==(const ViewProps&, const ViewProps&);
};

template <class = void>
constexpr auto json_declaration(json::For<Guide>) {
  using json::field;
  return json::compiled_apart(json::record<Guide>("Guide", field("orient", &Guide::orient), field("pos", &Guide::pos),
                             field("color", &Guide::color).optional().omit_if_default()));
}

// Every member defaults to the value of a ViewProps built by default.
template <class = void>
constexpr auto json_declaration(json::For<ViewProps>) {
  using json::field;
  using V = ViewProps;
  return json::compiled_apart(json::record<V>("ViewProps", field("guides", &V::guides).defaulted(),
                         field("gridSpacing", &V::grid_spacing).defaulted(std::int64_t{76200}),
                         field("snapToGrid", &V::snap_to_grid).defaulted(false),
                         field("snapToShapes", &V::snap_to_shapes).defaulted(true),
                         field("showGrid", &V::show_grid).defaulted(false),
                         field("showGuides", &V::show_guides).defaulted(false),
                         field("showRuler", &V::show_ruler).defaulted(false),
                         field("lastView", &V::last_view).defaulted(ViewKind::normal),
                         field("zoom", &V::zoom).optional().omit_if_default(),
                         field("sorterZoom", &V::sorter_zoom).defaulted(std::uint32_t{90}),
                         field("restoredLeft", &V::restored_left).defaulted(std::uint32_t{15620}),
                         field("restoredTop", &V::restored_top).defaulted(std::uint32_t{100000}),
                         field("notesGuides", &V::notes_guides).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Guide);
DRAVO_JSON_EXTERN(dravo::ViewProps);
