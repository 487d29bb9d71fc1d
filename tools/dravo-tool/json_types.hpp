#pragma once
// Every layer's declared types by name, for json-read and ts-types.

#include "json/registry.hpp"

namespace dravo::tool {

// The model's types, the document core's requests and commands, and, when
// asked, the JSON engine's own sample declarations.
json::Registry json_types(bool with_engine_samples);

}  // namespace dravo::tool
