#pragma once
// Every layer's declared types by name, for json-read and ts-types.

#include "json/registry.hpp"

namespace dravo::tool {

// The model's types and the document core's requests and commands; for
// json-read also the JSON engine's own sample declarations and the storage
// connectors' records (the page keeps its own types for those).
json::Registry json_types(bool for_json_read);

}  // namespace dravo::tool
