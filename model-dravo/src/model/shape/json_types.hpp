#pragma once
// Registers the text body, table and shape records and the two shape-kind
// choices under their type names, for `dravo-tool json-read TYPE`.

#include "json/registry.hpp"

namespace dravo {

void register_shape_json_types(json::Registry& r);

}  // namespace dravo
