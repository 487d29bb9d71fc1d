#pragma once
// Moving a slide's placeholder shapes from one layout's placeholders to
// another's, and putting them back where their layout defines them. Only
// the slide's own list is looked at (children of groups are not).
//
// New placeholder shapes are made by the caller's builder (frame, body
// defaults, kind and index of the definition, id 0); the caller gives them
// ids and names afterwards.

#include <functional>
#include <span>
#include <vector>

#include "model/design/placeholder_def.hpp"
#include "model/shape/shape.hpp"

namespace dravo {

using PlaceholderShapeBuilder = std::function<Shape(const PlaceholderDef&)>;

// Matches the placeholder shapes to `to` (same kind and index, then same
// kind, then same family); matched shapes take the new frame and body
// defaults where they still had the old ones. An unmatched title or content
// placeholder is removed only when it is empty (an auto shape without any
// text); one holding text, a picture, table, chart, media or group stays.
// Unmatched title and content placeholders of `to` become new shapes at the
// back of the stacking order.
void switch_placeholders(std::vector<Shape>& shapes, std::span<const PlaceholderDef> from,
                         std::span<const PlaceholderDef> to, const PlaceholderShapeBuilder& build);

// Every placeholder shape with a definition in `defs` takes its frame and
// body defaults and loses its direct paragraph and run formatting; missing
// title and content placeholders are added at the back.
void reset_placeholders(std::vector<Shape>& shapes, std::span<const PlaceholderDef> defs,
                        const PlaceholderShapeBuilder& build);

// The title family (title, centeredTitle) and the content family
// (subtitle, body, picture, chart, table); the others stand alone.
bool same_placeholder_family(PlaceholderKind a, PlaceholderKind b);
bool is_title_or_content(PlaceholderKind kind);

}  // namespace dravo
