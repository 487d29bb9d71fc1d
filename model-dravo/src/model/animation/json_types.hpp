#pragma once
// Registers the transition, animation and media records under their type
// names, for `dravo-tool json-read TYPE`.

#include "json/registry.hpp"

namespace dravo {

void register_timing_media_json_types(json::Registry& r);

}  // namespace dravo
