#pragma once
// The shapes of a new slide from its layout: one shape per title or content
// placeholder, and the date, footer and slide-number shapes that the
// master's header and footer settings ask for.

#include <cstdint>
#include <span>
#include <vector>

#include "model/design/header_footer.hpp"
#include "model/design/placeholder_def.hpp"
#include "model/shape/shape.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo {

// A rectangle standing in the placeholder: its frame, a text body of one
// empty paragraph with its body defaults, no fill, an unfilled line, the
// placeholder's kind and (when not 0) index; id 0 and no name.
Shape shape_from_placeholder(const PlaceholderDef& def);

// shape_from_placeholder of every title and content placeholder, in order.
std::vector<Shape> shapes_from_placeholders(std::span<const PlaceholderDef> placeholders);

// One date, footer or slide-number shape from its placeholder (the layout's,
// else the master's, else the default master's for the slide size), its
// text the one run.
Shape header_footer_shape(std::span<const PlaceholderDef> layout, std::span<const PlaceholderDef> master,
                          PlaceholderKind kind, TextRun run, std::int64_t width, std::int64_t height);

// The date, footer and slide-number shapes, in that order, that the
// settings ask for; none on a title slide when the settings leave them off
// there.
std::vector<Shape> header_footer_shapes(const HeaderFooter& settings, const LayoutKind& layout_kind,
                                        std::span<const PlaceholderDef> layout,
                                        std::span<const PlaceholderDef> master, std::int64_t width,
                                        std::int64_t height);

// The same for layout and master records with `kind` and `placeholders`.
template <class Layout>
std::vector<Shape> shapes_from_layout(const Layout& layout) {
  return shapes_from_placeholders(layout.placeholders);
}

}  // namespace dravo
