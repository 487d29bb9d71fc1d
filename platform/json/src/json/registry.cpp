/*
 * Looks types up by exact name in a linear scan, and fills a registry with JsonValue and the
 * sample types.
 */
#include "json/registry.hpp"

#include "json/sample/sample_types.hpp"

namespace dravo::json {

// The pointer leads into entries_, so a later add can leave it dangling. If a name was added
// twice, the first entry wins.
const Registry::Entry* Registry::find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

std::vector<std::string_view> Registry::names() const {
  std::vector<std::string_view> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

void register_json_types(Registry& r) {
  r.add<JsonValue>("JsonValue");
  // The engine's own sample declarations, named apart from the model's types.
  r.add<sample::Sample>("Sample");
  r.add<sample::Size>("SampleSize");
  r.add<sample::Anchor>("SampleAnchor");
  r.add<sample::Color>("SampleColor");
  r.add<sample::Fill>("SampleFill");
  r.add<sample::PathCmd>("SamplePathCmd");
  r.add<sample::Either>("SampleEither");
  r.add<sample::Request>("SampleRequest");
}

}  // namespace dravo::json
