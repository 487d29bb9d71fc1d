#pragma once
// The slide reader: one p:sld part as a Slide appended to the presentation.
// It decides the slide's layout (reading a layout part no master listed on
// demand), reads shapes against that layout, the background, the speaker
// notes, the transition with its sound and the animations, and gives the
// slide, its shapes and animations fresh ids in reading order.
//
// A slide whose layout belongs to a further design is read with that design
// in the presentation's current slot; the swap is undone on every exit.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "model/ids/node_id.hpp"
#include "pptx/package/read_context.hpp"
#include "pptx/warnings/pptx_error.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo::pptx {

// The new slide's id; nothing is appended on failure.
std::expected<NodeId, PptxError> read_slide(ReadContext& ctx, std::string_view part);

// The layout kind a slide with these placeholder types (header and footer
// types already removed) gets: the own layout's when it serves them all,
// else one chosen from the types. `known_kind` is the kind recorded for the
// slide's layout part, `own` the presentation's layout of that kind. Warns
// "pptx.layout.typeMapped" when only a title decides and the known layout
// type is not obj, title or blank.
LayoutKind decide_slide_layout(const std::vector<std::string>& types, const std::optional<LayoutKind>& known_kind,
                               const Layout* own, WarningSink& sink);

}  // namespace dravo::pptx
