#pragma once
// The patch records by name, for tools that read JSON of a named type.

#include "json/registry.hpp"

namespace dravo::core {

void register_patch_json_types(json::Registry& r);

}  // namespace dravo::core
