#pragma once
// Registers the connector, link, picture, slide-background and text
// property records under their type names, for `dravo-tool json-read TYPE`.

#include "json/registry.hpp"

namespace dravo {

void register_shape_parts_json_types(json::Registry& r);

}  // namespace dravo
