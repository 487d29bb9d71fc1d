#pragma once
// Registers every model type declared so far under its type name, for tools
// that read any model type from JSON (`dravo-tool json-read TYPE`).

#include "json/registry.hpp"

namespace dravo {

void register_model_json_types(json::Registry& r);

}  // namespace dravo
