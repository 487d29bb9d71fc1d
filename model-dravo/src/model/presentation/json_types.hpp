#pragma once
// Registers the presentation-level records (slide size, view and show
// settings, custom shows, sections, masters' colour maps, header and footer
// settings, placeholders and text styles) under their type names, for
// `dravo-tool json-read TYPE`.

#include "json/registry.hpp"

namespace dravo {

void register_presentation_json_types(json::Registry& r);

}  // namespace dravo
