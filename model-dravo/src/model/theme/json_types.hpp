#pragma once
// Registers the colour, fill, outline, theme, background and table-style
// types under their type names, for `dravo-tool json-read TYPE`.

#include "json/registry.hpp"

namespace dravo {

void register_design_json_types(json::Registry& r);

}  // namespace dravo
