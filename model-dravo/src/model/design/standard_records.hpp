#pragma once
// The default slide master of a slide size and the standard layouts built
// on a master: the records a new presentation, a document read without a
// master or layouts, and a design lacking a layout of some kind start from.

#include <cstdint>
#include <vector>

#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo {

// No name, shapes or guides; the default background, colour map, header
// and footer settings and text styles; the five default placeholders with
// their frames scaled to the slide size.
SlideMaster default_master(std::int64_t width, std::int64_t height);

// The standard layout of the kind for the master and slide size: no name,
// shapes, guides or background of its own, the master's shapes shown, and
// the kind's placeholders followed by the date, footer and slide number.
Layout standard_layout(const LayoutKind& kind, const SlideMaster& master, std::int64_t width, std::int64_t height);

// The standard layout of each of the 11 built-in kinds, in kind order.
std::vector<Layout> standard_layouts(const SlideMaster& master, std::int64_t width, std::int64_t height);

}  // namespace dravo
